// The one float-to-int conversion of the engine: truncation toward zero to a signed 32-bit
// integer, saturating outside the range and 0 for NaN, so that a far-travelled pen, position or
// colour component never converts with undefined behaviour. Every value inside the range
// converts exactly as a plain cast would.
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

#endif  // ZAN_BASE_FLOAT_TRUNC_H
