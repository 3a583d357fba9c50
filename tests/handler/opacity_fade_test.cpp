// A text's opacity in the text handler: the builder's opacity steps fill the command; a fade runs
// from its start to its target along its easing curve (values checked frame by frame against the
// curve), ends exactly on its target, which later commands keep until one sets another; the text
// is drawn at its opacity, rounded, on a 32-bit surface (its opaque pixels blended by the rule);
// per-letter fades on 32 bits go by opacity; a 16-bit surface blends by its own rule.
#include <gtest/gtest.h>
#include <memory>
#include <stdint.h>
#include <string>
#include <vector>

#include <zan/display/ZANBitmap.h>
#include <zan/display/surface_format.h>
#include <zan/handler/easing.h>
#include <zan/handler/text_handler.h>
#include <zan/handler/text_script.h>
#include <zan/text/ZANFont.h>

#include "support/blend_reference.h"
#include "support/display_fixture.h"

using zantest::reference_blend;

namespace {

const int kW = 200, kH = 90;
const uint32_t kStart = 50000;

uint32_t background(int x, int y) {
    return 0x80000000u | (uint32_t)(3 * x + y) % 256 << 16 | (uint32_t)(x * y) % 180 << 8 |
           (uint32_t)(60 + 2 * y) % 256;
}

class OpacityFadeTest : public zantest::DisplayTest {
protected:
    ZANFont body;
    ZANFont capital;
    ZANTextHandler handler;
    std::vector<uint32_t> memory;
    std::unique_ptr<ZANBitmap> wide;    // A8R8G8B8 over `memory`

    void SetUp() override {
        zantest::DisplayTest::SetUp();
        ASSERT_EQ(body.load_file(ZAN_SOURCE_DIR "/assets/arial.bmp"), 1);
        ASSERT_EQ(capital.load_file(ZAN_SOURCE_DIR "/assets/magik.bmp"), 1);
        memory.assign((size_t)kW * kH, 0);
        wide.reset(new ZANBitmap(1));
        ASSERT_EQ(wide->create_over_memory(memory.data(), kW, kH, kW * 4,
                                           &zan_pixel_formats[ZAN_PIXEL_A8R8G8B8]),
                  1);
        ASSERT_EQ(wide->set_clipper(0, 0, kW, kH), 1);
        reset_wide();
    }

    void TearDown() override {
        handler.clear();
        wide.reset();
        set_display_pixel_format(&zan_pixel_formats[ZAN_PIXEL_R5G6B5]);
        zantest::DisplayTest::TearDown();
    }

    void reset_wide() {
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kW; x++)
                memory[(size_t)y * kW + x] = background(x, y);
    }

    std::vector<uint32_t> blended(const std::vector<uint32_t>& opaque, int opacity) {
        std::vector<uint32_t> out(opaque.size());
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kW; x++) {
                const size_t i = (size_t)y * kW + x;
                out[i] = reference_blend(opaque[i], background(x, y), opacity);
            }
        return out;
    }

    int changed(const std::vector<uint32_t>& pixels) {
        int n = 0;
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kW; x++)
                n += pixels[(size_t)y * kW + x] != background(x, y);
        return n;
    }

    ZANTextCommand command(int group, int style, ZANBitmap* surface) {
        ZANTextCommand c;
        c.duration = 1000;
        c.font = &body;
        c.cap_font = &capital;
        c.cap_lines = 2;
        c.surface = surface;
        c.style_group = group;
        c.style = style;
        c.alignment = group == ZAN_GROUP_LINE ? ZAN_ALIGN_LEFT : ZAN_ALIGN_JUSTIFIED;
        c.position[ZAN_AXIS_LEFT_X] = 6;
        c.position[ZAN_AXIS_RIGHT_X] = 190;
        c.position[ZAN_AXIS_Y] = 8;
        c.start_colors.set(250, 200, 40, 40, 120, 250, 200, 60, 90, 90, 240, 120);
        return c;
    }

    // The 32-bit pixels of one node running `c`, drawn once `ms` after it was added.
    std::vector<uint32_t> draw_wide(const ZANTextCommand& c, uint32_t ms, const char* text) {
        reset_wide();
        ZANTextQueue* q = new ZANTextQueue;
        q->add_command(&c);
        zanheadless::set_time(kStart);
        handler.add_text(ZANText(text), q, 0);
        zanheadless::set_time(kStart + ms);
        handler.update();
        handler.clear();
        return memory;
    }
};

// The builder's steps fill the command, and each frame's opacity follows the curve from the
// start to the target; the fade ends on its target exactly, a command that keeps the opacity
// holds it, one that sets it sets it.
TEST_F(OpacityFadeTest, FadeFollowsItsCurveAndEndsOnItsTarget) {
    struct Case {
        int curve, from, to;
    };
    const Case cases[] = {{ZAN_EASE_LINEAR, 0, 255},
                          {ZAN_EASE_QUAD_IN, 255, 0},
                          {ZAN_EASE_BACK_OUT, 0, 200},
                          {ZAN_EASE_SINE_IN_OUT, 40, 180}};
    for (const Case& k : cases) {
        SCOPED_TRACE(zan_ease_table[k.curve].name);
        ZANScript s;
        s.style(9, 0);  // no draw routine: the values alone
        s.cmd(1000).fade_opacity(k.from, k.to, k.curve);
        s.cmd(500).keep_opacity();
        s.cmd(500).opacity(77);
        ZANTextQueue* q = s.take_queue();
        ASSERT_NE(q, nullptr);
        const ZANTextCommand* first = q->head->command;
        EXPECT_EQ(first->opacity_mode, ZAN_OPACITY_FADE);
        EXPECT_EQ(first->start_opacity, k.from);
        EXPECT_EQ(first->target_opacity, k.to);
        EXPECT_EQ(first->opacity_ease, k.curve);
        EXPECT_EQ(q->head->next->command->opacity_mode, ZAN_OPACITY_KEEP);
        zanheadless::set_time(kStart);
        handler.add_text(ZANText("fade"), q, 0);
        ZANTextNode* node = handler.tail->node;
        EXPECT_EQ(node->opacity, (float)k.from);
        for (int ms = 0; ms < 1000; ms += 37) {
            zanheadless::set_time(kStart + (uint32_t)ms);
            handler.update();
            const float want =
                (float)k.from + (float)(k.to - k.from) * zan_ease(k.curve, (float)ms / 1000.0f);
            EXPECT_NEAR(node->opacity, want, 0.01f) << ms;
        }
        for (int ms : {1003, 1250, 1499}) {
            zanheadless::set_time(kStart + (uint32_t)ms);
            handler.update();
            EXPECT_EQ(node->opacity, (float)k.to) << ms;
        }
        zanheadless::set_time(kStart + 1600);
        handler.update();
        EXPECT_EQ(node->opacity, 77.0f);
        handler.clear();
    }
    // A text whose commands name no opacity stays opaque.
    ZANTextCommand plain = command(9, 0, wide.get());
    ZANTextQueue* q = new ZANTextQueue;
    q->add_command(&plain);
    handler.add_text(ZANText("plain"), q, 0);
    handler.update();
    EXPECT_EQ(handler.tail->node->opacity, 255.0f);
}

// On a 32-bit surface the text is drawn at its opacity, rounded to the nearest whole value: its
// opaque pixels blended over the background, in every family; a fade half way draws at 128, and
// a text at 0 draws nothing.
TEST_F(OpacityFadeTest, DrawnAtItsOpacityInEveryFamily) {
    const char* const text = "Opacity over a picture, fading in and out over anything there.";
    for (int group = 0; group < ZAN_GROUP_COUNT; group++) {
        for (int style : {ZAN_STYLE_OWN, ZAN_STYLE_SOLID, ZAN_STYLE_DUAL_GRADIENT}) {
            SCOPED_TRACE(testing::Message() << "group " << group << " style " << style);
            ZANTextCommand c = command(group, style, wide.get());
            const std::vector<uint32_t> opaque = draw_wide(c, 100, text);
            EXPECT_GT(changed(opaque), 100);
            c.opacity_mode = ZAN_OPACITY_SET;
            c.start_opacity = 90;
            EXPECT_EQ(draw_wide(c, 100, text), blended(opaque, 90));
            c.opacity_mode = ZAN_OPACITY_FADE;
            c.start_opacity = 0;
            c.target_opacity = 255;
            EXPECT_EQ(draw_wide(c, 500, text), blended(opaque, 128));  // 127.5 rounds up
            c.opacity_mode = ZAN_OPACITY_SET;
            c.start_opacity = 0;
            EXPECT_EQ(changed(draw_wide(c, 100, text)), 0);
        }
    }
    EXPECT_TRUE(zantest::log_lines().empty());
}

// Per-letter fades on a 32-bit surface: a letter half way through its fade is drawn at half its
// opacity in its own colours (the font's own colours too, no longer hidden until faded in).
TEST_F(OpacityFadeTest, LetterFadesGoByOpacityOnThirtyTwoBits) {
    const char* const text = "Letters fade";
    for (int style : {ZAN_STYLE_OWN, ZAN_STYLE_SOLID, ZAN_STYLE_VERTICAL_GRADIENT}) {
        SCOPED_TRACE(style);
        ZANTextCommand c = command(ZAN_GROUP_LINE, style, wide.get());
        const std::vector<uint32_t> opaque = draw_wide(c, 200, text);
        c.effects.apply = ZAN_EFFECT_FADE;
        c.effects.fade_time = 400;
        c.effects.stagger = 1000000;  // only letter 0 has started at 200 ms
        // Letter 0 alone, half way: fade 128/256 of opacity 255 is 127.
        c.opacity_mode = ZAN_OPACITY_SET;
        c.start_opacity = 255;
        const std::vector<uint32_t> half = draw_wide(c, 200, text);
        EXPECT_GT(changed(half), 5);
        const std::vector<uint32_t> want = blended(opaque, 127);
        int letter_zero = 0;
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kW; x++) {
                const size_t i = (size_t)y * kW + x;
                if (half[i] != background(x, y)) {
                    ASSERT_EQ(half[i], want[i]) << x << ", " << y;
                    letter_zero++;
                }
            }
        EXPECT_LT(letter_zero, changed(opaque) / 3);
        // The letter's fade takes the text's own opacity with it.
        c.start_opacity = 100;
        const std::vector<uint32_t> dim = draw_wide(c, 200, text);
        const std::vector<uint32_t> dim_want = blended(opaque, 100 * 128 >> 8);
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kW; x++) {
                const size_t i = (size_t)y * kW + x;
                ASSERT_EQ(dim[i], half[i] != background(x, y) ? dim_want[i] : background(x, y))
                    << x << ", " << y;
            }
    }
}

// A 16-bit surface blends too, each channel in its own bits: through a fade the text is its
// opaque print blended over the background by the 5-6-5 rule at the fade's opacity, and at 255
// it is drawn as ever; nothing is logged.
TEST_F(OpacityFadeTest, SixteenBitSurfacesBlendEachChannelInItsBits) {
    const ZANPixelFormat& format = zan_pixel_formats[ZAN_PIXEL_R5G6B5];
    std::vector<uint16_t> pixels((size_t)kW * kH);
    ZANBitmap narrow16(1);
    ASSERT_EQ(narrow16.create_over_memory(pixels.data(), kW, kH, kW * 2, &format), 1);
    ASSERT_EQ(narrow16.set_clipper(0, 0, kW, kH), 1);
    auto under = [](int x, int y) {
        return (uint16_t)((x * 7 + y * 3) % 32 << 11 | (x * y) % 64 << 5 | (60 + 2 * y) % 32);
    };
    // The pixels of the queue's text drawn once `ms` after it was added.
    auto run = [&](const std::vector<ZANTextCommand>& commands, uint32_t ms) {
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kW; x++)
                pixels[(size_t)y * kW + x] = under(x, y);
        ZANTextQueue* q = new ZANTextQueue;
        for (const ZANTextCommand& c : commands)
            q->add_command(&c);
        zanheadless::set_time(kStart);
        handler.add_text(ZANText("Sixteen bits a pixel, blended"), q, 0);
        zanheadless::set_time(kStart + ms);
        handler.update();
        handler.clear();
        return pixels;
    };
    const ZANTextCommand plain = command(ZAN_GROUP_PARAGRAPH, ZAN_STYLE_SOLID, &narrow16);
    const std::vector<uint16_t> opaque = run({plain}, 100);
    int ink = 0;
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++)
            ink += opaque[(size_t)y * kW + x] != under(x, y);
    EXPECT_GT(ink, 100);

    ZANTextCommand fade = plain;
    fade.opacity_mode = ZAN_OPACITY_FADE;
    fade.start_opacity = 0;
    fade.target_opacity = 255;
    ZANTextCommand hold = plain;
    hold.opacity_mode = ZAN_OPACITY_KEEP;
    // A straight fade over 1000 ms: 255 * ms / 1000, whole at these moments.
    for (uint32_t ms : {200u, 400u, 600u, 800u}) {
        const int o = (int)(255 * ms / 1000);
        SCOPED_TRACE(o);
        const std::vector<uint16_t> drawn = run({fade, hold}, ms);
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kW; x++) {
                const size_t i = (size_t)y * kW + x;
                ASSERT_EQ(drawn[i], zantest::reference_blend16(opaque[i], under(x, y), o, format))
                    << x << ", " << y;
            }
    }
    EXPECT_EQ(run({fade, hold}, 1200), opaque);
    EXPECT_TRUE(zantest::log_lines().empty());
}

}  // namespace
