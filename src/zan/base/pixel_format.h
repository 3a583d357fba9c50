/// \file
/// Pixel formats as data: one row per format of surface memory the engine and its software
/// DirectDraw know (bytes per pixel, channel masks, and the shifts and widths that follow from the
/// masks), the lookup of a row by the bit count and masks a DirectDraw pixel format gives, and the
/// reading of one pixel of any row as 8-bit red, green and blue. Everything that depends on how
/// pixels are laid out asks a row here; adding a format is one row in zan_pixel_formats (plus the
/// writers of its pixel size where those do not exist yet).
#ifndef ZAN_BASE_PIXEL_FORMAT_H
#define ZAN_BASE_PIXEL_FORMAT_H

#include <stdint.h>
#include <string.h>

/// The rows of zan_pixel_formats, in order.
enum ZANPixelFormatId {
    ZAN_PIXEL_R5G6B5 = 0,    ///< 16 bits: red 11-15, green 5-10, blue 0-4
    ZAN_PIXEL_X1R5G5B5 = 1,  ///< 16 bits: red 10-14, green 5-9, blue 0-4, bit 15 unused
    ZAN_PIXEL_X8R8G8B8 = 2,  ///< 32 bits: red 16-23, green 8-15, blue 0-7, bits 24-31 unused
    ZAN_PIXEL_A8R8G8B8 = 3,  ///< 32 bits: as X8R8G8B8 with alpha in bits 24-31
    ZAN_PIXEL_FORMAT_COUNT   ///< the number of formats (not a format)
};

/// One format of surface memory: its size, channel masks, and the shifts and widths that follow
/// from the masks.
struct ZANPixelFormat {
    int32_t id;         ///< its row in zan_pixel_formats
    const char* name;   ///< as in the enum, for messages
    int32_t bytes;      ///< bytes per pixel: 2 or 4
    int32_t bit_count;  ///< dwRGBBitCount of its DirectDraw pixel format
    /// The bits of a pixel that hold red, green and blue.
    ///@{
    uint32_t red_mask;
    uint32_t green_mask;
    uint32_t blue_mask;
    ///@}
    uint32_t alpha_mask;  ///< 0 when the format has no alpha channel (DDPF_ALPHAPIXELS unset)
    /// Position of each channel's lowest bit (0 for a missing channel).
    ///@{
    int32_t red_shift, green_shift, blue_shift, alpha_shift;
    ///@}
    /// Width of each channel in bits (0 for a missing channel).
    ///@{
    int32_t red_bits, green_bits, blue_bits, alpha_bits;
    ///@}
    /// The bits of a pixel that carry colour: colour keys compare only these.
    uint32_t colour_mask;
    /// All the bits of one pixel (what a fill value or a key is cut to).
    uint32_t pixel_mask;
};

/// Every format there is, indexed by ZANPixelFormatId.
extern const ZANPixelFormat zan_pixel_formats[ZAN_PIXEL_FORMAT_COUNT];

/// The row of a format id; null for an id that names none.
const ZANPixelFormat* zan_pixel_format(int id);

/// The row whose bit count and masks are exactly these (alpha_mask 0 for a format without alpha);
/// null when no row matches.
const ZANPixelFormat* zan_find_pixel_format(uint32_t bit_count, uint32_t red_mask,
                                            uint32_t green_mask, uint32_t blue_mask,
                                            uint32_t alpha_mask);

/// One pixel of `format` read from memory (any alignment).
inline uint32_t zan_load_pixel(const uint8_t* at, int32_t bytes) {
    if (bytes == 4) {
        uint32_t v;
        memcpy(&v, at, 4);
        return v;
    }
    uint16_t v;
    memcpy(&v, at, 2);
    return v;
}

/// A channel of `bits` bits widened to 8 by repeating its top bits below it, so that 0 stays 0,
/// the channel's maximum becomes 255 and the steps are as even as 8 bits allow (5 bits:
/// v << 3 | v >> 2; 6 bits: v << 2 | v >> 4; 8 bits: v). A missing channel reads 0.
inline uint8_t zan_widen_channel(uint32_t v, int32_t bits) {
    if (bits <= 0)
        return 0;
    if (bits >= 8)
        return (uint8_t)(v >> (bits - 8));
    uint32_t out = v << (8 - bits);
    for (int32_t filled = bits; filled < 8; filled += bits)
        out |= v << (8 - bits) >> filled;
    return (uint8_t)out;
}

/// One pixel of `format` as 8-bit red, green, blue (alpha is left out).
inline void zan_pixel_to_rgb(const ZANPixelFormat& format, uint32_t pixel, uint8_t* rgb) {
    rgb[0] = zan_widen_channel((pixel & format.red_mask) >> format.red_shift, format.red_bits);
    rgb[1] =
        zan_widen_channel((pixel & format.green_mask) >> format.green_shift, format.green_bits);
    rgb[2] = zan_widen_channel((pixel & format.blue_mask) >> format.blue_shift, format.blue_bits);
}

/// A 5-6-5 value as an opaque 32-bit A8R8G8B8 pixel (alpha 255), each channel widened as
/// zan_widen_channel does. The X8R8G8B8 and A8R8G8B8 rows share it.
inline uint32_t widen_565(uint16_t v) {
    const uint32_t r = v >> 11, g = (v >> 5) & 0x3Fu, b = v & 0x1Fu;
    return 0xFF000000u | ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

#endif  // ZAN_BASE_PIXEL_FORMAT_H
