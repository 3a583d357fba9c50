// The easing table: the classic in / out / in-out equations, each written for t in [0, 1]. The
// "out" curves are the "in" curves run backwards (out(t) = 1 - in(1 - t)) and the "in-out" curves
// run the "in" curve over the first half and the "out" curve over the second.
#include <zan/handler/easing.h>

#include <math.h>

namespace {

const float kPi = 3.14159265358979f;
// The overshoot of the back curves (about 10 %), and the larger one of their in-out form.
const float kBack = 1.70158f;
const float kBackInOut = kBack * 1.525f;

float linear(float t) {
    return t;
}

float quad_in(float t) {
    return t * t;
}
float quad_out(float t) {
    return t * (2.0f - t);
}
float quad_in_out(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
}

float cubic_in(float t) {
    return t * t * t;
}
float cubic_out(float t) {
    float u = 1.0f - t;
    return 1.0f - u * u * u;
}
float cubic_in_out(float t) {
    if (t < 0.5f)
        return 4.0f * t * t * t;
    float u = 1.0f - t;
    return 1.0f - 4.0f * u * u * u;
}

float sine_in(float t) {
    return 1.0f - cosf(t * kPi * 0.5f);
}
float sine_out(float t) {
    return sinf(t * kPi * 0.5f);
}
float sine_in_out(float t) {
    return 0.5f * (1.0f - cosf(kPi * t));
}

float back_in(float t) {
    return t * t * ((kBack + 1.0f) * t - kBack);
}
float back_out(float t) {
    float u = t - 1.0f;
    return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
}
float back_in_out(float t) {
    if (t < 0.5f) {
        float u = 2.0f * t;
        return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
    }
    float u = 2.0f * t - 2.0f;
    return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
}

// The elastic curves swing about their end with a decaying sine; the ends are exact.
float elastic_in(float t) {
    if (t <= 0.0f || t >= 1.0f)
        return t <= 0.0f ? 0.0f : 1.0f;
    return -powf(2.0f, 10.0f * t - 10.0f) * sinf((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
}
float elastic_out(float t) {
    if (t <= 0.0f || t >= 1.0f)
        return t <= 0.0f ? 0.0f : 1.0f;
    return powf(2.0f, -10.0f * t) * sinf((10.0f * t - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
}
float elastic_in_out(float t) {
    if (t <= 0.0f || t >= 1.0f)
        return t <= 0.0f ? 0.0f : 1.0f;
    const float k = 2.0f * kPi / 4.5f;
    if (t < 0.5f)
        return -0.5f * powf(2.0f, 20.0f * t - 10.0f) * sinf((20.0f * t - 11.125f) * k);
    return 0.5f * powf(2.0f, -20.0f * t + 10.0f) * sinf((20.0f * t - 11.125f) * k) + 1.0f;
}

// Four parabolic bounces of falling height, the last ending at 1.
float bounce_out(float t) {
    const float n = 7.5625f;
    const float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float bounce_in(float t) {
    return 1.0f - bounce_out(1.0f - t);
}
float bounce_in_out(float t) {
    return t < 0.5f ? 0.5f * (1.0f - bounce_out(1.0f - 2.0f * t))
                    : 0.5f * (1.0f + bounce_out(2.0f * t - 1.0f));
}

}  // namespace

const ZANEaseRow zan_ease_table[ZAN_EASE_COUNT] = {
    {"linear", linear},
    {"quad-in", quad_in},
    {"quad-out", quad_out},
    {"quad-in-out", quad_in_out},
    {"cubic-in", cubic_in},
    {"cubic-out", cubic_out},
    {"cubic-in-out", cubic_in_out},
    {"sine-in", sine_in},
    {"sine-out", sine_out},
    {"sine-in-out", sine_in_out},
    {"back-in", back_in},
    {"back-out", back_out},
    {"back-in-out", back_in_out},
    {"elastic-in", elastic_in},
    {"elastic-out", elastic_out},
    {"elastic-in-out", elastic_in_out},
    {"bounce-in", bounce_in},
    {"bounce-out", bounce_out},
    {"bounce-in-out", bounce_in_out},
};

float zan_ease(int curve, float t) {
    // NaN fails both tests below and is taken as the start.
    if (!(t > 0.0f))
        t = 0.0f;
    else if (t > 1.0f)
        t = 1.0f;
    if (curve <= ZAN_EASE_LINEAR || curve >= ZAN_EASE_COUNT)
        return t;
    return zan_ease_table[curve].function(t);
}
