/// \file
/// Easing curves: one table of small pure functions of t in [0, 1], each giving the share of the
/// way covered at that moment (0 at t = 0, 1 at t = 1; back and elastic overshoot in between).
/// A curve is one row of the table; its code is its index. Linear, code 0, is the handler's own
/// even motion, so a command that names no curve moves and fades exactly as before.
#ifndef ZAN_HANDLER_EASING_H
#define ZAN_HANDLER_EASING_H

/// The curves' codes, in the order of the table's rows. "In" curves start slowly, "out" curves
/// end slowly, "in-out" curves do both; back and elastic overshoot, bounce rebounds at the end
/// ("out") or the start ("in").
enum ZANEase {
    ZAN_EASE_LINEAR = 0,      ///< even motion: t
    ZAN_EASE_QUAD_IN,         ///< t squared: starts slowly
    ZAN_EASE_QUAD_OUT,        ///< 1 - (1 - t) squared: ends slowly
    ZAN_EASE_QUAD_IN_OUT,     ///< quad-in to the middle, quad-out after it
    ZAN_EASE_CUBIC_IN,        ///< t cubed: starts slowly
    ZAN_EASE_CUBIC_OUT,       ///< 1 - (1 - t) cubed: ends slowly
    ZAN_EASE_CUBIC_IN_OUT,    ///< cubic-in to the middle, cubic-out after it
    ZAN_EASE_SINE_IN,         ///< 1 - cos(t pi / 2): starts slowly
    ZAN_EASE_SINE_OUT,        ///< sin(t pi / 2): ends slowly
    ZAN_EASE_SINE_IN_OUT,     ///< (1 - cos(t pi)) / 2: slow at both ends
    ZAN_EASE_BACK_IN,         ///< backs off below 0 before it goes
    ZAN_EASE_BACK_OUT,        ///< overshoots past 1 and comes back
    ZAN_EASE_BACK_IN_OUT,     ///< backs off at the start and overshoots at the end
    ZAN_EASE_ELASTIC_IN,      ///< swings round 0 like a spring, wider and wider, then goes
    ZAN_EASE_ELASTIC_OUT,     ///< swings round 1 like a spring, narrower and narrower
    ZAN_EASE_ELASTIC_IN_OUT,  ///< swings round 0 at the start and round 1 at the end
    ZAN_EASE_BOUNCE_IN,       ///< bounce-out run backwards: rebounds off 0 at the start
    ZAN_EASE_BOUNCE_OUT,      ///< falls to 1 and bounces there like a dropped ball
    ZAN_EASE_BOUNCE_IN_OUT,   ///< bounce-in to the middle, bounce-out after it
    ZAN_EASE_COUNT            ///< the number of curves (not a curve)
};

/// A curve: the share of the way covered (0 at t = 0, 1 at t = 1) at time share t in [0, 1].
typedef float (*ZANEaseFunction)(float t);

/// One row of the curve table.
struct ZANEaseRow {
    const char* name;          ///< the curve's name, as the builder and the logs spell it
    ZANEaseFunction function;  ///< the curve itself
};

/// The table, ZAN_EASE_COUNT rows indexed by ZANEase.
extern const ZANEaseRow zan_ease_table[ZAN_EASE_COUNT];

/// The curve `curve` at t: t is held to [0, 1] first, and a code outside the table is linear.
float zan_ease(int curve, float t);

#endif  // ZAN_HANDLER_EASING_H
