// Test support: the opacity blend worked out one 8-bit channel at a time, the reference the
// blended draws are checked against: (ink * w + under * (256 - w)) >> 8 with w = o + (o >> 7),
// so opacity 0 leaves what is under and 255 gives the ink.
#ifndef ZAN_TESTS_BLEND_REFERENCE_H
#define ZAN_TESTS_BLEND_REFERENCE_H

#include <stdint.h>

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

}  // namespace zantest

#endif  // ZAN_TESTS_BLEND_REFERENCE_H
