// The blending rules of the translucent draws (internal to the display floor).
// 32-bit pixels: one ink pixel laid over one pixel at a weight w of 0 to 256, each channel
// becoming (ink * w + under * (256 - w)) >> 8, red and blue worked on together in one 32-bit
// product, alpha and green in another. A weight is made from an opacity of 0 to 255 as
// w = opacity + (opacity >> 7), so that 0 and 255 give exactly the pixel under and the ink.
// 16-bit pixels (5-6-5 or 5-5-5): the same at a weight of 0 to 32, w16 = (w + 4) >> 3, each
// channel becoming (ink * w16 + under * (32 - w16)) >> 5 in its own bits; the three channels are
// worked on in one 32-bit product, green moved 16 bits above red and blue so that no channel's
// product reaches the next.
#ifndef ZAN_DISPLAY_BLEND_PIXEL_H
#define ZAN_DISPLAY_BLEND_PIXEL_H

#include <stdint.h>

// The weight of an opacity of 0 to 255.
inline uint32_t zan_blend_weight(int opacity) {
    return (uint32_t)(opacity + (opacity >> 7));
}

// One ink colour at one weight, its products worked out once.
struct ZANWeightedInk {
    uint32_t rb;    // red and blue times w
    uint32_t ag;    // alpha and green times w
    uint32_t rest;  // 256 - w, the share of the pixel under
};

inline ZANWeightedInk zan_weigh(uint32_t ink, uint32_t w) {
    return ZANWeightedInk{(ink & 0x00FF00FFu) * w, ((ink >> 8) & 0x00FF00FFu) * w, 256 - w};
}

// One pixel of weighted ink over `under`.
inline uint32_t zan_blend_pixel(const ZANWeightedInk& ink, uint32_t under) {
    const uint32_t rb = (ink.rb + (under & 0x00FF00FFu) * ink.rest) >> 8;
    const uint32_t ag = ink.ag + ((under >> 8) & 0x00FF00FFu) * ink.rest;
    return (rb & 0x00FF00FFu) | (ag & 0xFF00FF00u);
}

// The weight of an opacity of 0 to 255 on a 16-bit pixel: 0 to 32.
inline uint32_t zan_blend_weight16(int opacity) {
    return (zan_blend_weight(opacity) + 4) >> 3;
}

// The 16-bit rule for one format: its channels spread apart in a 32-bit word by `spread_mask`
// (green_mask << 16 | red_mask | blue_mask), at one weight.
struct ZANBlend16 {
    uint32_t spread_mask;
    uint32_t w;  // 0 to 32

    uint32_t spread(uint32_t pixel) const { return (pixel | pixel << 16) & spread_mask; }

    // The ink's channels times w, worked out once for a run of pixels.
    uint32_t weigh(uint32_t ink) const { return spread(ink) * w; }

    // One pixel of weighted ink over `under`.
    uint16_t blend(uint32_t weighted_ink, uint16_t under) const {
        const uint32_t s = ((weighted_ink + spread(under) * (32 - w)) >> 5) & spread_mask;
        return (uint16_t)(s | s >> 16);
    }
};

// The 16-bit rule of a format whose red, green and blue masks are given, at an opacity.
inline ZANBlend16 zan_blend16(uint32_t red_mask, uint32_t green_mask, uint32_t blue_mask,
                              int opacity) {
    return ZANBlend16{green_mask << 16 | red_mask | blue_mask, zan_blend_weight16(opacity)};
}

#endif  // ZAN_DISPLAY_BLEND_PIXEL_H
