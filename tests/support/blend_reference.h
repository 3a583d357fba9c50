// Test support: the opacity blend worked out one channel at a time, the reference the blended
// draws are checked against. 32-bit pixels: (ink * w + under * (256 - w)) >> 8 per byte with
// w = o + (o >> 7); 16-bit pixels: (ink * v + under * (32 - v)) >> 5 per channel of the format
// with v = (w + 4) >> 3. Opacity 0 leaves what is under and 255 gives the ink.
#ifndef ZAN_TESTS_BLEND_REFERENCE_H
#define ZAN_TESTS_BLEND_REFERENCE_H

#include <stdint.h>

#include <zan/base/pixel_format.h>

namespace zantest {

inline uint32_t reference_blend(uint32_t ink, uint32_t under, int opacity) {
    const uint32_t w = (uint32_t)(opacity + (opacity >> 7));
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t a = (ink >> shift) & 0xFF, b = (under >> shift) & 0xFF;
        out |= ((a * w + b * (256 - w)) >> 8) << shift;
    }
    return out;
}

// A 16-bit pixel of `format`: each of its three channels blended in its own bits (bits of no
// channel come out 0).
inline uint32_t reference_blend16(uint32_t ink, uint32_t under, int opacity,
                                  const ZANPixelFormat& format) {
    const uint32_t v = ((uint32_t)(opacity + (opacity >> 7)) + 4) >> 3;
    const uint32_t masks[3] = {format.red_mask, format.green_mask, format.blue_mask};
    const int32_t shifts[3] = {format.red_shift, format.green_shift, format.blue_shift};
    uint32_t out = 0;
    for (int c = 0; c < 3; c++) {
        const uint32_t a = (ink & masks[c]) >> shifts[c], b = (under & masks[c]) >> shifts[c];
        out |= ((a * v + b * (32 - v)) >> 5) << shifts[c];
    }
    return out;
}

// The rule of `format`'s pixel size.
inline uint32_t reference_blend_in(const ZANPixelFormat& format, uint32_t ink, uint32_t under,
                                   int opacity) {
    return format.bytes == 4 ? reference_blend(ink, under, opacity)
                             : reference_blend16(ink, under, opacity, format);
}

}  // namespace zantest

#endif  // ZAN_TESTS_BLEND_REFERENCE_H
