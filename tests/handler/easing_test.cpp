// The easing table against the curves' closed forms at the ends, the middle and a quarter, the
// symmetry of each in / out / in-out family, the clamping of t, and eased motion and fades on the
// virtual clock (a command that names no curve still moves and fades evenly).
#include <math.h>

#include <zan/handler/easing.h>
#include <zan/handler/text_script.h>

#include "handler_fixture.h"

namespace {

// One row per curve: `quarter` and `half` are the expected values, and `curve` must equal the
// row's index, as the first test checks.
struct Expected {
    int curve;
    const char* name;
    double quarter;  // the closed form at t = 0.25 and 0.5, worked out in double precision
    double half;
};

// sqrt(1/2), which is cos(pi/4) and sin(pi/4): sine-in at the middle is 1 - cos(pi/4), and
// sine-out there is sin(pi/4).
const double kSqrtHalf = 0.70710678118654752;
const double kCos8 = 0.92387953251128676;  // cos(pi / 8)
const double kSin8 = 0.38268343236508977;  // sin(pi / 8)

// Rows in curve code order. For example, quad-in at 0.25 is 0.25^2 = 0.0625, and quad-out is 1 -
// 0.75^2 = 0.4375. Every in-out row has 0.5 at the middle because of its point symmetry.
const Expected kCurves[] = {
    {ZAN_EASE_LINEAR, "linear", 0.25, 0.5},
    {ZAN_EASE_QUAD_IN, "quad-in", 0.0625, 0.25},
    {ZAN_EASE_QUAD_OUT, "quad-out", 0.4375, 0.75},
    {ZAN_EASE_QUAD_IN_OUT, "quad-in-out", 0.125, 0.5},
    {ZAN_EASE_CUBIC_IN, "cubic-in", 0.015625, 0.125},
    {ZAN_EASE_CUBIC_OUT, "cubic-out", 0.578125, 0.875},
    {ZAN_EASE_CUBIC_IN_OUT, "cubic-in-out", 0.0625, 0.5},
    {ZAN_EASE_SINE_IN, "sine-in", 1.0 - kCos8, 1.0 - kSqrtHalf},
    {ZAN_EASE_SINE_OUT, "sine-out", kSin8, kSqrtHalf},
    {ZAN_EASE_SINE_IN_OUT, "sine-in-out", (1.0 - kSqrtHalf) / 2.0, 0.5},
    {ZAN_EASE_BACK_IN, "back-in", -0.06413656250000001, -0.0876975},
    {ZAN_EASE_BACK_OUT, "back-out", 0.8174096875, 1.0876975},
    {ZAN_EASE_BACK_IN_OUT, "back-in-out", -0.09968184375, 0.5},
    {ZAN_EASE_ELASTIC_IN, "elastic-in", -0.005524271728019903, -0.015625},
    {ZAN_EASE_ELASTIC_OUT, "elastic-out", 0.9116116523516816, 1.015625},
    {ZAN_EASE_ELASTIC_IN_OUT, "elastic-in-out", 0.011969444423734044, 0.5},
    {ZAN_EASE_BOUNCE_IN, "bounce-in", 0.02734375, 0.234375},
    {ZAN_EASE_BOUNCE_OUT, "bounce-out", 0.47265625, 0.765625},
    {ZAN_EASE_BOUNCE_IN_OUT, "bounce-in-out", 0.1171875, 0.5},
};

TEST(EasingTable, EveryCurveHasOneRowInCodeOrder) {
    // ASSERT rather than EXPECT, so a short table stops the test before the loop reads past its
    // end.
    ASSERT_EQ(sizeof(kCurves) / sizeof(kCurves[0]), (size_t)ZAN_EASE_COUNT);
    for (int i = 0; i < ZAN_EASE_COUNT; i++) {
        EXPECT_EQ(kCurves[i].curve, i);
        EXPECT_STREQ(zan_ease_table[i].name, kCurves[i].name);
        EXPECT_NE(zan_ease_table[i].function, nullptr) << kCurves[i].name;
    }
}

TEST(EasingTable, CurvesMatchTheirClosedFormsAtEndsQuarterAndMiddle) {
    for (const Expected& e : kCurves) {
        SCOPED_TRACE(e.name);
        // Only t = 0 is compared exactly. The other points allow for float results against double
        // expectations.
        EXPECT_EQ(zan_ease(e.curve, 0.0f), 0.0f);
        EXPECT_NEAR(zan_ease(e.curve, 1.0f), 1.0f, 1e-6);
        EXPECT_NEAR(zan_ease(e.curve, 0.25f), e.quarter, 2e-6);
        EXPECT_NEAR(zan_ease(e.curve, 0.5f), e.half, 2e-6);
    }
}

TEST(EasingTable, OutIsInRunBackwardsAndInOutIsPointSymmetric) {
    // Steps by 3 from quad-in, so this relies on each family sitting in the table as in, out,
    // in-out. Example: quad-out(0.25) = 1 - quad-in(0.75) = 1 - 0.5625 = 0.4375.
    for (int in = ZAN_EASE_QUAD_IN; in < ZAN_EASE_COUNT; in += 3) {
        SCOPED_TRACE(zan_ease_table[in].name);
        for (int step = 0; step <= 20; step++) {
            float t = step / 20.0f;
            EXPECT_NEAR(zan_ease(in + 1, t), 1.0f - zan_ease(in, 1.0f - t), 2e-6) << t;
            EXPECT_NEAR(zan_ease(in + 2, t), 1.0f - zan_ease(in + 2, 1.0f - t), 2e-6) << t;
        }
    }
}

TEST(EasingTable, TimeIsHeldToItsRangeAndUnknownCodesAreLinear) {
    const float outside[] = {-0.5f, 1.5f, NAN, INFINITY, -INFINITY};
    for (int c = 0; c < ZAN_EASE_COUNT; c++) {
        for (float t : outside) {
            // A NaN fails `t > 0.5`, so it is expected to behave like t = 0. Infinity is expected
            // to behave like 1, and minus infinity like 0.
            float held = t > 0.5f ? 1.0f : 0.0f;
            EXPECT_NEAR(zan_ease(c, t), zan_ease(c, held), 1e-6) << zan_ease_table[c].name;
        }
    }
    // Codes outside the table give t back unchanged, so an exact comparison holds.
    EXPECT_EQ(zan_ease(-1, 0.3f), 0.3f);
    EXPECT_EQ(zan_ease(ZAN_EASE_COUNT, 0.3f), 0.3f);
}

class EasedMotionTest : public HandlerTest {
protected:
    ZANTextHandler handler;

    // The handler is cleared before the base TearDown changes the directory back.
    void TearDown() override {
        handler.clear();
        HandlerTest::TearDown();
    }

    // The tail node is the one just added. Its draw routine is replaced by the recorder, so
    // updates record the node instead of painting it.
    ZANTextNode* add(ZANTextQueue* queue) {
        handler.add_text(ZANText("eased"), queue, 0);
        ZANTextNode* node = handler.tail->node;
        node->draw = record_draw;
        return node;
    }
};

TEST_F(EasedMotionTest, ByAndToFollowTheCurveAndEndExactly) {
    ZANTextCommand c = hold_command(1000, 100);
    // x moves by 400 from 0, and y moves to 300 from 100. Quad-in gives a share of t^2.
    c.motion_ease = ZAN_EASE_QUAD_IN;
    c.velocity_mode[ZAN_AXIS_LEFT_X] = ZAN_VELOCITY_MOVE_BY;
    c.velocity[ZAN_AXIS_LEFT_X] = 400;
    c.velocity_mode[ZAN_AXIS_Y] = ZAN_VELOCITY_MOVE_TO;
    c.velocity[ZAN_AXIS_Y] = 300;
    // KEEP on every axis stops the second command from placing the text at its own y of 0.
    ZANTextCommand after = hold_command(1000, 0);
    for (int a = 0; a < 3; a++)
        after.position_mode[a] = ZAN_POSITION_KEEP;
    ZANTextQueue* q = new ZANTextQueue;
    q->add_command(&c);
    q->add_command(&after);
    ZANTextNode* node = add(q);
    at(500);
    handler.update();
    EXPECT_FLOAT_EQ(node->position[ZAN_AXIS_LEFT_X], 100.0f);  // 400 * 0.5^2
    EXPECT_FLOAT_EQ(node->position[ZAN_AXIS_Y], 150.0f);       // 100 + 200 * 0.25
    at(750);
    handler.update();
    // At 750 ms the share is 0.75^2 = 0.5625, and 400 * 0.5625 = 225.
    EXPECT_FLOAT_EQ(node->position[ZAN_AXIS_LEFT_X], 225.0f);
    // A late frame: the command ends exactly at its target, the next one holds it there.
    at(1300);
    handler.update();
    EXPECT_FLOAT_EQ(node->position[ZAN_AXIS_LEFT_X], 400.0f);
    EXPECT_FLOAT_EQ(node->position[ZAN_AXIS_Y], 300.0f);
}

// `plain` names no curve. The `linear` queue must match it on the move-by axis. The `cubic` queue
// eases only motion, so its speed axis must still match `plain`.
TEST_F(EasedMotionTest, SpeedIsNotEasedAndLinearKeepsTheEvenSteps) {
    // Two nodes with the same motion, one naming the linear curve: the same positions.
    ZANTextCommand c = hold_command(1000, 0);
    c.velocity_mode[ZAN_AXIS_LEFT_X] = ZAN_VELOCITY_MOVE_BY;
    c.velocity[ZAN_AXIS_LEFT_X] = 333;
    c.velocity_mode[ZAN_AXIS_RIGHT_X] = ZAN_VELOCITY_SPEED;
    c.velocity[ZAN_AXIS_RIGHT_X] = 100;
    ZANTextQueue* plain = new ZANTextQueue;
    plain->add_command(&c);
    c.motion_ease = ZAN_EASE_LINEAR;
    c.fade_ease = ZAN_EASE_LINEAR;
    ZANTextQueue* linear = new ZANTextQueue;
    linear->add_command(&c);
    c.motion_ease = ZAN_EASE_CUBIC_OUT;
    ZANTextQueue* cubic = new ZANTextQueue;
    cubic->add_command(&c);
    ZANTextNode* a = add(plain);
    ZANTextNode* b = add(linear);
    ZANTextNode* d = add(cubic);
    for (uint32_t t : {17u, 290u, 611u, 999u}) {
        at(t);
        handler.update();
        EXPECT_EQ(a->position[ZAN_AXIS_LEFT_X], b->position[ZAN_AXIS_LEFT_X]);
        EXPECT_EQ(a->position[ZAN_AXIS_RIGHT_X], d->position[ZAN_AXIS_RIGHT_X]);  // speed: even
    }
    // Cubic-out at t = 0.999 is 1 - 0.001^3, which leaves almost nothing of the 333 to go.
    EXPECT_NEAR(d->position[ZAN_AXIS_LEFT_X], 333.0f, 0.01f);  // cubic-out nearly there at 999
}

TEST_F(EasedMotionTest, FadeFollowsTheCurve) {
    ZANScript s;
    ZANScriptColor black = {0, 0, 0};
    ZANScriptColor white = {200, 100, 40};
    // Fades every channel from black to (200, 100, 40) over 1000 ms.
    s.cmd(1000).ease_fade(ZAN_EASE_SINE_IN_OUT).fade(black, white);
    ZANTextNode* node = add(s.take_queue());
    at(250);
    handler.update();
    // Sine-in-out at t = 0.25, which is about 0.146, so red is near 29.3.
    float share = (1.0f - sqrtf(0.5f)) / 2.0f;
    EXPECT_NEAR(node->colors[0], 200.0f * share, 1e-3);
    EXPECT_NEAR(node->colors[1], 100.0f * share, 1e-3);
    at(500);
    handler.update();
    // At the middle the share is 0.5, so blue is 40 * 0.5 = 20.
    EXPECT_NEAR(node->colors[2], 20.0f, 1e-4);
}

}  // namespace
