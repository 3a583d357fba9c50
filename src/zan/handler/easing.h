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
    ZAN_EASE_LINEAR = 0,  ///< even motion: the share covered is t
    /// t squared, its mirror, and the two joined at t = 0.5.
    ///@{
    ZAN_EASE_QUAD_IN,
    ZAN_EASE_QUAD_OUT,
    ZAN_EASE_QUAD_IN_OUT,
    ///@}
    /// t cubed, its mirror, and the two joined at t = 0.5.
    ///@{
    ZAN_EASE_CUBIC_IN,
    ZAN_EASE_CUBIC_OUT,
    ZAN_EASE_CUBIC_IN_OUT,
    ///@}
    /// A quarter sine wave, its mirror, and a half cosine wave over the whole way.
    ///@{
    ZAN_EASE_SINE_IN,
    ZAN_EASE_SINE_OUT,
    ZAN_EASE_SINE_IN_OUT,
    ///@}
    /// Backs off a little before going (in), overshoots and comes back (out), or both.
    ///@{
    ZAN_EASE_BACK_IN,
    ZAN_EASE_BACK_OUT,
    ZAN_EASE_BACK_IN_OUT,
    ///@}
    /// Swings like a spring round the start (in), round the end (out), or both.
    ///@{
    ZAN_EASE_ELASTIC_IN,
    ZAN_EASE_ELASTIC_OUT,
    ZAN_EASE_ELASTIC_IN_OUT,
    ///@}
    /// Bounces like a dropped ball off the start (in), the end (out), or both.
    ///@{
    ZAN_EASE_BOUNCE_IN,
    ZAN_EASE_BOUNCE_OUT,
    ZAN_EASE_BOUNCE_IN_OUT,
    ///@}
    ZAN_EASE_COUNT  ///< the number of curves (not a curve)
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
