// How the sprite draws turn colours into pixels of one size (internal to the display floor):
// ZANPixel16 and ZANPixel32 say, for 16-bit and 32-bit surfaces, what a sprite's 16-bit run
// value, an engine colour value and a gradient table's entry become. The plain draws
// (ZANRLE.cpp) write these pixels; the blended draws (ZANRLE_blend.cpp) blend them.
#ifndef ZAN_DISPLAY_PIXEL_INK_H
#define ZAN_DISPLAY_PIXEL_INK_H

#include <stdint.h>

#include <zan/base/pixel_format.h>
#include <zan/color/colors.h>

// Pixels of 16 bits: the sprite's values are taken as they are; colour values of 8-bit
// channels are packed (once per glyph).
struct ZANPixel16 {
    typedef uint16_t Type;
    static const bool kWide = false;  // no use for a sprite's wide ink
    static inline uint16_t from(uint16_t v) { return v; }
    static inline uint16_t color(uint32_t v) { return zan_color_to_16(v); }
    static inline uint16_t entry(const uint16_t* entries, const uint32_t*, int i) {
        return entries[i];
    }
};

// Pixels of 32 bits (X8R8G8B8, A8R8G8B8): colours of 8-bit channels (a sprite's wide ink, a
// wide table's entries, a zan_rgb24 colour) are taken as they are; 16-bit values are widened
// from 5-6-5, opaque.
struct ZANPixel32 {
    typedef uint32_t Type;
    static const bool kWide = true;  // takes a sprite's wide ink
    static inline uint32_t from(uint16_t v) { return widen_565(v); }
    static inline uint32_t color(uint32_t v) { return zan_color_to_32(v); }
    static inline uint32_t entry(const uint16_t* entries, const uint32_t* entries32, int i) {
        return entries32 != nullptr ? entries32[i] : widen_565(entries[i]);
    }
};

#endif  // ZAN_DISPLAY_PIXEL_INK_H
