// The engine's conversions to a signed 32-bit integer: trunc_to_int, the one float-to-int
// conversion (truncation toward zero, saturating outside the range and 0 for NaN), and
// clamp_int, the narrowing of a 64-bit position or width (saturating), so that a far-travelled
// pen, position or colour component never converts with undefined behaviour. Every value inside
// the range converts exactly as a plain cast would.
#ifndef ZAN_BASE_FLOAT_TRUNC_H
#define ZAN_BASE_FLOAT_TRUNC_H

#include <stdint.h>

inline int32_t trunc_to_int(float f) {
    if (!(f == f)) {
        return 0;
    }
    if (f >= 2147483648.0f) {
        return INT32_MAX;
    }
    if (f <= -2147483648.0f) {
        return INT32_MIN;
    }
    return (int32_t)f;
}

// A position or width worked out in 64 bits, kept to the int range: sums of extreme arguments
// stay defined and land far outside any surface.
inline int clamp_int(int64_t v) {
    return v < INT32_MIN ? INT32_MIN : (v > INT32_MAX ? INT32_MAX : (int)v);
}

#endif  // ZAN_BASE_FLOAT_TRUNC_H
