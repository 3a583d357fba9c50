// Tick-count arithmetic of the text handler: times are signed 32-bit millisecond counts that
// wrap with the tick counter, so sums and differences are taken modulo 2^32.
#ifndef ZAN_HANDLER_HANDLER_TIME_H
#define ZAN_HANDLER_HANDLER_TIME_H

#include <stdint.h>
#include <windows.h>

#include <zan/base/float_trunc.h>

// The tick counter as the handler stores it.
inline int32_t handler_ticks() {
    return (int32_t)GetTickCount();
}

// a + b on the wrapping clock.
inline int32_t ticks_add(int32_t a, int32_t b) {
    return (int32_t)((uint32_t)a + (uint32_t)b);
}

// a - b on the wrapping clock: the signed distance from b to a, correct across the wrap while
// the two lie less than 2^31 ms apart.
inline int32_t ticks_diff(int32_t a, int32_t b) {
    return (int32_t)((uint32_t)a - (uint32_t)b);
}

#endif  // ZAN_HANDLER_HANDLER_TIME_H
