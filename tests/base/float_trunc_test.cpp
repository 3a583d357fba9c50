// Tests of the engine's float-to-int conversion: truncation toward zero inside the range,
// saturation at and beyond both ends (the float values next to the ends included), 0 for NaN.
#include <gtest/gtest.h>
#include <limits>
#include <stdint.h>

#include <zan/base/float_trunc.h>

TEST(FloatTrunc, TruncatesTowardZeroAndSaturates) {
    struct Case {
        float in;
        int32_t out;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {0.0f, 0},
        {-0.0f, 0},
        {1.99f, 1},
        {-1.99f, -1},
        {17.5f, 17},
        {-400.75f, -400},
        // The largest floats inside the range convert exactly.
        {2147483520.0f, 2147483520},
        {-2147483520.0f, -2147483520},
        // 2^31 and beyond saturate; -2^31 is INT32_MIN itself.
        {2147483648.0f, INT32_MAX},
        {-2147483648.0f, INT32_MIN},
        {1e30f, INT32_MAX},
        {-1e30f, INT32_MIN},
        {inf, INT32_MAX},
        {-inf, INT32_MIN},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trunc_to_int(c.in), c.out) << c.in;
    }
}
