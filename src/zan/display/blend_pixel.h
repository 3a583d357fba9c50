// The blending rule of the translucent draws (internal to the display floor): one 32-bit ink
// pixel laid over one 32-bit pixel at a weight w of 0 to 256, each channel becoming
// (ink * w + under * (256 - w)) >> 8, red and blue worked on together in one 32-bit product,
// alpha and green in another. A weight is made from an opacity of 0 to 255 as
// w = opacity + (opacity >> 7), so that 0 and 255 give exactly the pixel under and the ink.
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

#endif  // ZAN_DISPLAY_BLEND_PIXEL_H
