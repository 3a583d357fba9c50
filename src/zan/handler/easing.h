// Easing curves: one table of small pure functions of t in [0, 1], each giving the share of the
// way covered at that moment (0 at t = 0, 1 at t = 1; back and elastic overshoot in between).
// A curve is one row of the table; its code is its index. Linear, code 0, is the handler's own
// even motion, so a command that names no curve moves and fades exactly as before.
#ifndef ZAN_HANDLER_EASING_H
#define ZAN_HANDLER_EASING_H

// The curves' codes, in the order of the table's rows.
enum ZANEase {
    ZAN_EASE_LINEAR = 0,
    ZAN_EASE_QUAD_IN,
    ZAN_EASE_QUAD_OUT,
    ZAN_EASE_QUAD_IN_OUT,
    ZAN_EASE_CUBIC_IN,
    ZAN_EASE_CUBIC_OUT,
    ZAN_EASE_CUBIC_IN_OUT,
    ZAN_EASE_SINE_IN,
    ZAN_EASE_SINE_OUT,
    ZAN_EASE_SINE_IN_OUT,
    ZAN_EASE_BACK_IN,
    ZAN_EASE_BACK_OUT,
    ZAN_EASE_BACK_IN_OUT,
    ZAN_EASE_ELASTIC_IN,
    ZAN_EASE_ELASTIC_OUT,
    ZAN_EASE_ELASTIC_IN_OUT,
    ZAN_EASE_BOUNCE_IN,
    ZAN_EASE_BOUNCE_OUT,
    ZAN_EASE_BOUNCE_IN_OUT,
    ZAN_EASE_COUNT
};

typedef float (*ZANEaseFunction)(float t);

// One row: the curve's name (as the builder and the logs spell it) and its function.
struct ZANEaseRow {
    const char* name;
    ZANEaseFunction function;
};

// The table, ZAN_EASE_COUNT rows indexed by ZANEase.
extern const ZANEaseRow zan_ease_table[ZAN_EASE_COUNT];

// The curve `curve` at t: t is held to [0, 1] first, and a code outside the table is linear.
float zan_ease(int curve, float t);

#endif  // ZAN_HANDLER_EASING_H
