/// \file
/// Reader of picture files (Windows bitmaps of every common form, and PNG files) into buffers of
/// 16-bit pixels in the display's layout, top row first, and the row reversal it uses.
#ifndef ZAN_DISPLAY_BMP_LOADER_H
#define ZAN_DISPLAY_BMP_LOADER_H

#include <stddef.h>
#include <stdint.h>

/// The longest side of a picture the loader reads: the longest a surface takes, so a longer one
/// could never be shown or cut into sprites. Such a picture is refused as too large before
/// anything is allocated for it, which bounds a picture's buffer at 32 MB.
const int ZAN_PICTURE_MOST_SIDE = 4096;

/// Reads a picture file, chosen by its first bytes: a bitmap of 1, 4 or 8 bits with a palette
/// (8 and 4 bits also run-length compressed), of 16 or 32 bits (5-5-5 and 8-8-8 by default, any
/// channel masks with bit fields; alpha ignored) or of 24 bits; or a PNG file. Gives a malloc'd
/// buffer of width x height pixels, top row first (the caller frees it), or null: a file that
/// cannot be opened or is refused writes one log line, a file that is neither a bitmap nor a PNG
/// file none, and neither does running out of memory. The width and height are written only on
/// success. Besides the result, reading costs at most about 1 MB, or the run-length data of a
/// compressed bitmap (no more than the file holds).
uint16_t* read_bmp_file(const char* filename, int* width, int* height);

/// The same decoding over the bytes of a bitmap file held in memory (log lines name the file
/// "(memory)").
uint16_t* read_bmp_memory(const void* data, size_t size, int* width, int* height);

/// The same reading (the same files, refusals and log lines) with every pixel kept at 8 bits a
/// channel, as 0x00RRGGBB: what a sprite needs to keep a picture's colours for 32-bit targets.
/// Packing each pixel's channels with RGB16 gives read_bmp_file's pixels. The buffer is twice
/// the size (at most 64 MB).
uint32_t* read_picture_rgb(const char* filename, int* width, int* height);
/// read_picture_rgb over the bytes of a picture file held in memory.
uint32_t* read_picture_rgb_memory(const void* data, size_t size, int* width, int* height);

/// Reverses the order of the rows in place; 0 when no scratch copy could be had (the buffer is
/// then unchanged).
int flip_rows(uint16_t* pixels, int width, int height);

#endif  // ZAN_DISPLAY_BMP_LOADER_H
