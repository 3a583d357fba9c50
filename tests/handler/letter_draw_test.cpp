// Letter effects as drawn: pixel for pixel against the plain printers. A wave whose letters all
// share one phase lifts the whole text, and a rainbow whose letters share one hue turns every
// pixel, in every layout family (line, paragraph, paragraph with its initial) and colour style;
// on a single line each letter lands exactly where its look puts it (wave, shake, drop-in,
// rise-in, fades by opacity, {color}), through the handler and through a font's hook on both
// routes.
#include <memory>

#include <zan/handler/letter_look.h>
#include <zan/handler/text_handler.h>
#include <zan/handler/text_markup.h>
#include <zan/text/ZANFont.h>
#include <zan/text/placed_glyph.h>

#include "support/blend_reference.h"
#include "support/text_pair_fixture.h"

namespace {

const char* const kLine = "Waves 0123";
const char* const kParagraph =
    "Every letter of this paragraph moves on its own, and the paragraph wraps over several "
    "lines of the box.";

class LetterDrawTest : public zantest::TextPairTest {
protected:
    void SetUp() override {
        zantest::TextPairTest::SetUp();
        zanheadless::set_time(50000);
    }

    ZANTextCommand command(int group, int style, int y, ZANBitmap* surface) {
        ZANTextCommand c;
        c.duration = 100000;
        c.font = &body;
        c.cap_font = &capital;
        c.cap_lines = 2;
        c.surface = surface;
        c.style_group = group;
        c.style = style;
        c.alignment = group == ZAN_GROUP_LINE ? ZAN_ALIGN_LEFT : ZAN_ALIGN_JUSTIFIED;
        c.position[ZAN_AXIS_LEFT_X] = 12;
        c.position[ZAN_AXIS_RIGHT_X] = 300;
        c.position[ZAN_AXIS_Y] = y;
        c.start_colors.set(250, 200, 40, 40, 120, 250, 200, 60, 90, 90, 240, 120);
        return c;
    }

    // Draws one node running `c` once, at `ms` after it was added.
    void draw(const ZANTextCommand& c, const char* text, uint32_t ms, bool marked = false) {
        ZANTextQueue* q = new ZANTextQueue;
        q->add_command(&c);
        uint32_t start = 50000;
        zanheadless::set_time(start);
        if (marked)
            handler.add_marked_text(ZANText(text), q, 0);
        else
            handler.add_text(ZANText(text), q, 0);
        zanheadless::set_time(start + ms);
        handler.update();
        handler.clear();
    }

    const char* text_of(int group) { return group == ZAN_GROUP_LINE ? kLine : kParagraph; }
};

TEST_F(LetterDrawTest, AWaveInOnePhaseLiftsTheWholeTextInEveryFamilyAndStyle) {
    for (int group = 0; group < ZAN_GROUP_COUNT; group++) {
        for (int style = 0; style < ZAN_STYLE_COUNT; style++) {
            SCOPED_TRACE(testing::Message() << "group " << group << " style " << style);
            clear_both();
            ZANTextCommand c = command(group, style, 60, drawn.get());
            c.effects.apply = ZAN_EFFECT_WAVE;
            c.effects.wave_amplitude = 12;
            c.effects.wave_length = 1;  // every letter a whole wave on: one phase for all
            c.effects.wave_period = 1000;
            draw(c, text_of(group), 250);  // a quarter period: raised by the amplitude
            draw(command(group, style, 48, expected.get()), text_of(group), 250);
            std::vector<uint16_t> got = pixels(drawn.get());
            ASSERT_EQ(got, pixels(expected.get()));
            int ink = 0;
            for (uint16_t p : got)
                ink += p != 0;
            EXPECT_GT(ink, 50);
        }
    }
}

TEST_F(LetterDrawTest, ARainbowInOneHueTurnsEveryPixelOfEveryColourStyle) {
    for (int group = 0; group < ZAN_GROUP_COUNT; group++) {
        for (int style = ZAN_STYLE_SOLID; style < ZAN_STYLE_COUNT; style++) {
            SCOPED_TRACE(testing::Message() << "group " << group << " style " << style);
            clear_both();
            ZANTextCommand c = command(group, style, 60, drawn.get());
            c.effects.apply = ZAN_EFFECT_RAINBOW;
            c.effects.rainbow_period = 3600;
            c.effects.rainbow_step = 360;  // every letter a whole turn on: one hue for all
            draw(c, text_of(group), 900);  // 90 degrees
            draw(command(group, style, 60, expected.get()), text_of(group), 900);
            std::vector<uint16_t> plain = pixels(expected.get());
            ZANLetterLook turn = {0, 0, 1, 90, 256, -1};
            int changed = 0;
            for (uint16_t& p : plain) {
                uint16_t q = zan_look_pixel(p, turn);
                changed += q != p;
                p = q;
            }
            EXPECT_GT(changed, 50);
            ASSERT_EQ(pixels(drawn.get()), plain);
        }
    }
}

TEST_F(LetterDrawTest, OwnColoursTakeTheRainbowsHueAndAppearOnceFadedIn) {
    ZANTextCommand c = command(ZAN_GROUP_LINE, ZAN_STYLE_OWN, 60, drawn.get());
    c.effects.apply = ZAN_EFFECT_RAINBOW;
    c.effects.rainbow_period = 3600;
    c.effects.rainbow_step = 360;
    draw(c, kLine, 900);
    ZANTextCommand solid = command(ZAN_GROUP_LINE, ZAN_STYLE_SOLID, 60, expected.get());
    int32_t rgb = zan_turn_hue(0xFFFFFF, 90);
    solid.start_colors.set((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255, 0, 0, 0, 0, 0, 0, 0,
                           0, 0);
    draw(solid, kLine, 900);
    EXPECT_EQ(pixels(drawn.get()), pixels(expected.get()));

    clear_both();
    c.effects.apply = ZAN_EFFECT_FADE;
    c.effects.fade_time = 1000;
    c.effects.stagger = 1;
    draw(c, kLine, 1100);  // all faded in: the font's own colours
    draw(command(ZAN_GROUP_LINE, ZAN_STYLE_OWN, 60, expected.get()), kLine, 1100);
    const std::vector<uint16_t> full = pixels(expected.get());
    EXPECT_EQ(pixels(drawn.get()), full);
    // Half way every letter is at an opacity of 124 to 127 (its fade of 125 to 128 of 256),
    // each the 16-bit weight of 16 of 32: its own colours blended half over the black surface.
    clear_both();
    draw(c, kLine, 500);
    const std::vector<uint16_t> half = pixels(drawn.get());
    const ZANPixelFormat& format = zan_pixel_formats[ZAN_PIXEL_R5G6B5];
    int shown = 0;
    for (size_t i = 0; i < full.size(); i++) {
        ASSERT_EQ(half[i], zantest::reference_blend16(full[i], 0, 127, format)) << i;
        shown += half[i] != 0;
    }
    EXPECT_GT(shown, 50);
}

// Each letter of a solid line printed alone where its look puts it, in its look's colour.
class LetterByLetterTest : public LetterDrawTest {
protected:
    void expect_letters(const ZANTextCommand& c, const char* text, uint32_t ms, bool marked) {
        clear_both();
        draw(c, text, ms, marked);
        // The node's state at that moment, without drawing it.
        ZANTextQueue* q = new ZANTextQueue;
        q->add_command(&c);
        zanheadless::set_time(50000);
        if (marked)
            handler.add_marked_text(ZANText(text), q, 0);
        else
            handler.add_text(ZANText(text), q, 0);
        ZANTextNode* node = handler.tail->node;
        node->draw = nullptr;
        zanheadless::set_time(50000 + ms);
        handler.update();
        ZANLetterFrame frame;
        zan_letter_frame(node, &frame);
        const uint16_t color = RGB16(250, 200, 40);
        int x = c.position[ZAN_AXIS_LEFT_X];
        for (int k = 0; k < node->text.length; k++) {
            ZANLetterLook look;
            zan_letter_look(frame, k, &look);
            char one[2] = {node->text.buffer[k], 0};
            uint16_t letter_color = look.rgb >= 0 ? zan_rgb_pixel(look.rgb) : color;
            // A letter fading in is drawn at its fade's share of full opacity.
            body.opacity = 255 * look.fade >> 8;
            look.fade = 256;
            if (look.visible)
                body.print_left_solid(expected.get(), ZANText(one), x + look.dx,
                                      c.position[ZAN_AXIS_Y] + look.dy,
                                      zan_look_pixel(letter_color, look), ZAN_ROUTE_CLIPPED);
            body.opacity = 255;
            x += body.advance_width(one[0]);
        }
        handler.clear();
        EXPECT_EQ(pixels(drawn.get()), pixels(expected.get())) << text << " at " << ms;
    }
};

TEST_F(LetterByLetterTest, EachEffectPutsEachLetterWhereItsLookSays) {
    struct Case {
        const char* name;
        int apply;
        int offset;  // arrivals
        uint32_t ms;
    };
    const Case cases[] = {
        {"wave", ZAN_EFFECT_WAVE, 0, 130},
        {"shake", ZAN_EFFECT_SHAKE, 0, 777},
        {"drop-in", ZAN_EFFECT_ARRIVE, 30, 190},
        {"rise-in", ZAN_EFFECT_ARRIVE, -30, 190},
        {"fade", ZAN_EFFECT_FADE, 0, 150},
        {"rainbow", ZAN_EFFECT_RAINBOW, 0, 333},
        {"all", ZAN_EFFECT_WAVE | ZAN_EFFECT_SHAKE | ZAN_EFFECT_ARRIVE | ZAN_EFFECT_FADE |
                    ZAN_EFFECT_RAINBOW,
         20, 260},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ZANTextCommand c = command(ZAN_GROUP_LINE, ZAN_STYLE_SOLID, 60, drawn.get());
        c.effects.apply = k.apply;
        c.effects.wave_amplitude = 7;
        c.effects.shake_amplitude = 3;
        c.effects.shake_seed = 99;
        c.effects.arrive_offset = k.offset;
        c.effects.arrive_time = 300;
        c.effects.arrive_ease = ZAN_EASE_BACK_OUT;
        c.effects.fade_time = 200;
        c.effects.stagger = 25;
        expect_letters(c, "Letters in motion", k.ms, false);
    }
}

TEST_F(LetterByLetterTest, MarkupChoosesTheLettersAndTheirColours) {
    ZANTextCommand c = command(ZAN_GROUP_LINE, ZAN_STYLE_SOLID, 60, drawn.get());
    expect_letters(c, "a {wave}wavy{/wave} {color=20E0FF}blue{/color} {shake}x{/shake}", 310,
                   true);
    expect_letters(c, "{rainbow}hue{/rainbow} and {fade}fading{/fade} {{z", 180, true);
}

// The effects' hook set on a font: both routes of its printers draw the same moved letters.
TEST_F(LetterDrawTest, TheHookMovesLettersOnBothRoutes) {
    ZANTextNode node;
    node.text = ZANText(kLine);
    node.full_length = node.text.length;
    node.effects.apply = ZAN_EFFECT_WAVE | ZAN_EFFECT_SHAKE;
    node.effects.wave_amplitude = 9;
    node.effects.shake_seed = 5;
    node.now = 1300;
    zan_letter_frame(&node, &node.letter_frame);
    body.glyph_hook.apply = zan_letter_hook;
    body.glyph_hook.user = &node;
    body.print_left_solid(drawn.get(), ZANText(kLine), 20, 50, RGB16(255, 255, 255),
                          ZAN_ROUTE_DIRECT);
    body.print_left_solid(expected.get(), ZANText(kLine), 20, 50, RGB16(255, 255, 255),
                          ZAN_ROUTE_CLIPPED);
    body.glyph_hook.apply = nullptr;
    std::vector<uint16_t> moved = pixels(drawn.get());
    EXPECT_EQ(moved, pixels(expected.get()));
    zantest::fill_surface(expected->image, 0);
    body.print_left_solid(expected.get(), ZANText(kLine), 20, 50, RGB16(255, 255, 255),
                          ZAN_ROUTE_DIRECT);
    EXPECT_NE(moved, pixels(expected.get()));
}

}  // namespace
