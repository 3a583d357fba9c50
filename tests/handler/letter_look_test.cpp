// Per-letter effects worked out letter by letter: the wave's sine, the shake's bounds and
// repeatability, arrivals and fades along their curves and their typewriter, the rainbow's hue,
// which letters the command's range and the markup reach, and the colour helpers.
#include <set>

#include <zan/color/colors.h>
#include <zan/handler/letter_look.h>
#include <zan/handler/text_markup.h>

#include "handler_fixture.h"

namespace {

class LetterLookTest : public ::testing::Test {
protected:
    ZANTextNode node;
    ZANLetterFrame frame;

    void SetUp() override {
        node.text = ZANText("abcdefghijklmnop");
        node.full_length = node.text.length;
        node.born = 1000;
        node.now = 1000;
    }

    ZANLetterLook look(int index) {
        zan_letter_frame(&node, &frame);
        ZANLetterLook l;
        zan_letter_look(frame, index, &l);
        return l;
    }
};

TEST_F(LetterLookTest, NoEffectTouchesNoLetter) {
    ZANLetterLook l = look(3);
    EXPECT_EQ(frame.active, 0);
    EXPECT_EQ(l.dx, 0);
    EXPECT_EQ(l.dy, 0);
    EXPECT_EQ(l.visible, 1);
    EXPECT_EQ(l.hue, -1);
    EXPECT_EQ(l.fade, 256);
    EXPECT_EQ(l.rgb, -1);
}

TEST_F(LetterLookTest, WaveRaisesLettersBySineOfTimeAndIndex) {
    node.effects.apply = ZAN_EFFECT_WAVE;
    node.effects.wave_amplitude = 10;
    node.effects.wave_length = 8;
    node.effects.wave_period = 1000;
    // At age 0: letter 2 is a quarter wave on (raised by the amplitude), letter 6 three quarters.
    const int dy_at_0[] = {0, -7, -10, -7, 0, 7, 10, 7, 0};
    for (int k = 0; k <= 8; k++)
        EXPECT_EQ(look(k).dy, dy_at_0[k]) << k;
    node.now = 1250;  // a quarter period later every letter is a quarter wave on
    EXPECT_EQ(look(0).dy, -10);
    EXPECT_EQ(look(2).dy, 0);
    node.effects.wave_period = -1000;  // a negative period runs the other way
    EXPECT_EQ(look(0).dy, 10);
    EXPECT_EQ(look(0).dx, 0);
}

TEST_F(LetterLookTest, ShakeStaysWithinItsAmplitudeAndRepeats) {
    node.effects.apply = ZAN_EFFECT_SHAKE;
    node.effects.shake_amplitude = 3;
    node.effects.shake_seed = 42;
    node.effects.shake_rate = 40;
    std::set<int> xs, ys;
    std::vector<int> first_run;
    for (int run = 0; run < 2; run++) {
        for (uint32_t t = 0; t < 2000; t += 20) {
            node.now = 1000 + t;
            for (int k = 0; k < 16; k++) {
                ZANLetterLook l = look(k);
                xs.insert(l.dx);
                ys.insert(l.dy);
                if (run == 0)
                    first_run.push_back(l.dx * 100 + l.dy);
                else
                    ASSERT_EQ(first_run[(t / 20) * 16 + k], l.dx * 100 + l.dy);
            }
        }
    }
    EXPECT_EQ(xs, std::set<int>({-3, -2, -1, 0, 1, 2, 3}));
    EXPECT_EQ(ys, std::set<int>({-3, -2, -1, 0, 1, 2, 3}));
    // New offsets only every `rate` ms, and another seed gives other offsets.
    node.now = 1000;
    ZANLetterLook a = look(5);
    node.now = 1039;
    ZANLetterLook b = look(5);
    EXPECT_EQ(a.dx * 100 + a.dy, b.dx * 100 + b.dy);
    int same = 0;
    for (int k = 0; k < 16; k++) {
        node.effects.shake_seed = 42;
        ZANLetterLook p = look(k);
        node.effects.shake_seed = 43;
        ZANLetterLook q = look(k);
        same += p.dx == q.dx && p.dy == q.dy;
    }
    EXPECT_LT(same, 8);
}

TEST_F(LetterLookTest, DropInFollowsItsCurveLetterAfterLetter) {
    node.effects.apply = ZAN_EFFECT_ARRIVE;
    node.effects.arrive_offset = 40;
    node.effects.arrive_time = 400;
    node.effects.arrive_ease = ZAN_EASE_QUAD_OUT;
    node.effects.stagger = 100;
    node.elapsed = 300;
    EXPECT_EQ(look(0).dy, -2);  // 300 of 400 ms: quad-out 0.9375 of the way, 2.5 px left
    EXPECT_EQ(look(3).dy, -40);       // starts now, from 40 px above
    EXPECT_EQ(look(4).visible, 0);    // not started
    node.elapsed = 1000;
    EXPECT_EQ(look(3).dy, 0);
    node.effects.arrive_offset = -40;  // rise-in: from below
    node.elapsed = 100;
    EXPECT_EQ(look(1).dy, 40);
    // While typing in, a letter starts when the typewriter shows it.
    node.typed = 0;
    node.duration = 1600;  // 100 ms per letter
    node.elapsed = 250;
    EXPECT_EQ(look(1).visible, 1);
    EXPECT_EQ(look(2).visible, 0);
}

TEST_F(LetterLookTest, LetterFadeAndRainbow) {
    node.effects.apply = ZAN_EFFECT_FADE | ZAN_EFFECT_RAINBOW;
    node.effects.fade_time = 200;
    node.effects.stagger = 50;
    node.effects.rainbow_period = 3600;
    node.effects.rainbow_step = 100;
    node.elapsed = 150;
    node.now = 1000 + 900;  // a quarter of the rainbow's period: 90 degrees
    EXPECT_EQ(look(0).fade, 192);
    EXPECT_EQ(look(1).fade, 128);
    EXPECT_EQ(look(3).visible, 0);
    EXPECT_EQ(look(0).hue, 90);
    EXPECT_EQ(look(3).hue, 30);  // 90 + 300 - 360
    node.elapsed = 400;
    EXPECT_EQ(look(0).fade, 256);
}

TEST_F(LetterLookTest, RangeAndMarkupChooseTheLetters) {
    node.effects.apply = ZAN_EFFECT_WAVE;
    node.effects.first = 4;
    node.effects.count = 2;
    node.now = 1250;
    EXPECT_EQ(look(3).dy, 0);
    EXPECT_NE(look(4).dy, 0);
    EXPECT_NE(look(5).dy, 0);
    EXPECT_EQ(look(6).dy, 0);
    // The markup's tags reach their letters whatever the command's range, with the defaults.
    node.effects.apply = 0;
    node.markup = new ZANTextMarkup;
    node.markup->parse(ZANText("ab{shake}cd{/shake}{color=123456}e{/color}f"));
    EXPECT_EQ(look(0).dx | look(0).dy, 0);
    bool moved = false;
    for (uint32_t t = 0; t < 500; t += 50) {
        node.now = 1000 + t;
        ZANLetterLook l = look(2);
        moved |= l.dx != 0 || l.dy != 0;
        EXPECT_LE(abs(l.dx), ZAN_SHAKE_AMPLITUDE);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(look(4).rgb, 0x123456);
    EXPECT_EQ(look(5).rgb, -1);
    EXPECT_EQ(frame.active, 1);
}

TEST(LetterColors, HueTurnsKeepBrightnessAndColourGreys) {
    EXPECT_EQ(zan_turn_hue(0xFF0000, 0), 0xFF0000);
    EXPECT_EQ(zan_turn_hue(0xFF0000, 120), 0x00FF00);
    EXPECT_EQ(zan_turn_hue(0xFF0000, 240), 0x0000FF);
    EXPECT_EQ(zan_turn_hue(0xFF0000, 60), 0xFFFF00);
    EXPECT_EQ(zan_turn_hue(0x00FF00, -120), 0xFF0000);
    EXPECT_EQ(zan_turn_hue(0x000000, 90), 0x000000);
    // White takes the hue at three quarters' saturation, its brightness kept.
    EXPECT_EQ(zan_turn_hue(0xFFFFFF, 0), 0xFF3F3F);
    EXPECT_EQ(zan_turn_hue(0xFFFFFF, 240), 0x3F3FFF);
}

TEST(LetterColors, PixelsRoundTripAndFadeFromBlack) {
    detect_pixel_format(0xF800, 0x07E0, 0x001F);
    EXPECT_EQ(zan_pixel_rgb(RGB16(248, 252, 8)), 0xF8FC08);
    EXPECT_EQ(zan_rgb_pixel(0xF8FC08), RGB16(248, 252, 8));
    ZANLetterLook half = {0, 0, 1, -1, 128, -1};
    EXPECT_EQ(zan_look_pixel(RGB16(200, 100, 40), half), RGB16(100, 50, 20));
    ZANLetterLook turned = {0, 0, 1, 120, 256, -1};
    EXPECT_EQ(zan_look_pixel(RGB16(248, 0, 0), turned), RGB16(0, 248, 0));
}

}  // namespace
