/// \file
/// PNG files of frames: conversion of pixels of any format of the pixel-format table to 8-bit
/// RGB, writing to a file or to memory with fixed bytes for fixed input, and reading a PNG back as
/// 8-bit RGB.
#ifndef ZAN_PLATFORM_PNG_WRITER_H
#define ZAN_PLATFORM_PNG_WRITER_H

#include <stdint.h>
#include <string>
#include <vector>

#include <zan/base/pixel_format.h>

namespace zanpng {

/// Widening of a channel to 8 bits by repeating its top bits below it, so that 0 stays 0, the
/// channel's maximum becomes 255 and the steps are as even as 8 bits allow:
///   5 bits: v << 3 | v >> 2        6 bits: v << 2 | v >> 4
/// Bits of `v` above the channel's width are ignored.
///@{
inline uint8_t expand5(unsigned v) {
    v &= 31u;
    return static_cast<uint8_t>((v << 3) | (v >> 2));
}
inline uint8_t expand6(unsigned v) {
    v &= 63u;
    return static_cast<uint8_t>((v << 2) | (v >> 4));
}
///@}

/// Converts a frame (rows pitch_bytes apart, pixels in `format`; channels widened as
/// zan_pixel_to_rgb does) into packed 8-bit RGB rows of width * 3 bytes. rgb must hold
/// width * height * 3 bytes.
void frame_to_rgb(const void* pixels, int pitch_bytes, int width, int height,
                  const ZANPixelFormat* format, uint8_t* rgb);

/// Encodes packed 8-bit RGB rows (width * 3 bytes each) as a PNG: 8-bit RGB, no interlace, no
/// time or text chunks, fixed compression settings, so equal input gives equal bytes.
/// Returns true on success; on failure false with a one-line reason in *error (when given).
bool encode_rgb(const uint8_t* rgb, int width, int height, std::vector<uint8_t>* out,
                std::string* error = nullptr);
/// The same, written to the file `path` (replaced when it exists).
bool write_rgb(const char* path, const uint8_t* rgb, int width, int height,
               std::string* error = nullptr);

/// The same for a frame in a pixel format, converted with frame_to_rgb.
bool encode_frame(const void* pixels, int pitch_bytes, int width, int height,
                  const ZANPixelFormat* format, std::vector<uint8_t>* out,
                  std::string* error = nullptr);
/// The same, written to the file `path` (replaced when it exists).
bool write_frame(const char* path, const void* pixels, int pitch_bytes, int width, int height,
                 const ZANPixelFormat* format, std::string* error = nullptr);

/// Reads any PNG that libpng reads (palette, grey, 16-bit and alpha are converted; alpha is
/// dropped) into packed 8-bit RGB rows. Returns true on success; on failure false with a
/// one-line reason in *error (when given).
bool read_rgb(const char* path, std::vector<uint8_t>* rgb, int* width, int* height,
              std::string* error = nullptr);
/// The same, over the bytes of a PNG file held in memory.
bool decode_rgb(const uint8_t* data, size_t size, std::vector<uint8_t>* rgb, int* width,
                int* height, std::string* error = nullptr);

}  // namespace zanpng

#endif  // ZAN_PLATFORM_PNG_WRITER_H
