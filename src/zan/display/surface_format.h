// Pixel formats of DirectDraw surfaces as the engine sees them: the row of the pixel-format table
// that a DirectDraw pixel format names (as any DirectDraw, the system's or ours, describes it),
// the description of a row, and the format of the display, which the surfaces the engine makes
// without naming a format take.
#ifndef ZAN_DISPLAY_SURFACE_FORMAT_H
#define ZAN_DISPLAY_SURFACE_FORMAT_H

#include <ddraw.h>

#include <zan/base/pixel_format.h>

// The row named by an RGB pixel format's bit count and masks (its alpha mask counted only with
// DDPF_ALPHAPIXELS); null for a format that is not RGB or has no row.
const ZANPixelFormat* pixel_format_of(const DDPIXELFORMAT& pf);

// The DirectDraw pixel format of a row (DDPF_RGB, with DDPF_ALPHAPIXELS when it has alpha).
void describe_pixel_format(const ZANPixelFormat& format, DDPIXELFORMAT* pf);

// The display's format: R5G6B5 until Set_Video_Mode reads the primary surface's.
const ZANPixelFormat* display_pixel_format();
void set_display_pixel_format(const ZANPixelFormat* format);

// An engine colour value (a 16-bit pixel of the colour globals' layout, as RGB16 packs it) as a
// pixel of `format`: unchanged for 16-bit formats; for 32-bit formats read as 5-6-5 (the layout
// the colour globals take on a 32-bit display) and widened, opaque. A null format: unchanged.
inline uint32_t engine_pixel(const ZANPixelFormat* format, uint16_t value) {
    return format != nullptr && format->bytes == 4 ? widen_565(value) : value;
}

#endif  // ZAN_DISPLAY_SURFACE_FORMAT_H
