// The text handler's colour changes at 8 bits a channel on a 32-bit display: a colour fade of
// each kind (the command's fade in a solid colour, in a line's vertical gradient, and a letter
// fading in) steps through far more than the 32 levels of red 5-6-5 has, each level never below
// the one before; at 16 bits the same run shows 5-6-5's levels, each the 32-bit one cut to 5
// bits or one step from it.
#include <set>
#include <stdlib.h>
#include <string>
#include <vector>

#include <zan/handler/text_handler.h>
#include <zan/text/ZANFont.h>

#include "support/depth_display.h"
#include "text/font_fixture.h"

namespace {

using zantest::bitmap_rgb;
using zantest::Rgb;

const int kFontHeight = 12;
const int kX = 20, kY = 20;  // where the text is drawn
const uint32_t kStart = 50000;
const int kDuration = 2560;

struct Fade {
    const char* name;
    void (*set_up)(ZANTextCommand* c);
};

const Fade kFades[] = {
    {"solid colour fade",
     [](ZANTextCommand* c) {
         c->style = ZAN_STYLE_SOLID;
         c->start_colors.set(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
         c->target_colors.set(255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
         c->fade = 1;
     }},
    {"vertical gradient fade",
     [](ZANTextCommand* c) {
         c->style = ZAN_STYLE_VERTICAL_GRADIENT;
         c->start_colors.set(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
         c->target_colors.set(255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0);
         c->fade = 1;
     }},
    {"letter fading in",
     [](ZANTextCommand* c) {
         c->style = ZAN_STYLE_SOLID;
         c->start_colors.set(255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
         c->effects.apply = ZAN_EFFECT_FADE;
         c->effects.fade_time = kDuration;
     }},
};

class FadePrecisionTest : public zantest::DepthDisplayTest {
protected:
    ZANFont font;

    void SetUp() override {
        zantest::DepthDisplayTest::SetUp();
        std::vector<int> widths(96, 4);
        fonttest::Picture p = fonttest::make_picture(kFontHeight, widths, 16,
                                                     [](int index, int col, int, int) -> uint16_t {
                                                         return index == 0 || col == 3 ? 0 : 0xFFFF;
                                                     });
        font.build_from_image(p.pixels.data(), p.width, p.height);
    }

    // The red of the first letter's top inked pixel, every 10 ms through the fade.
    std::vector<int> reds(const Fade& fade, int depth) {
        set_depth(depth);
        ZANTextCommand c;
        c.font = &font;
        c.surface = &back_buffer;
        c.style_group = ZAN_GROUP_LINE;
        c.position[ZAN_AXIS_LEFT_X] = kX;
        c.position[ZAN_AXIS_RIGHT_X] = 600;
        c.position[ZAN_AXIS_Y] = kY;
        c.duration = kDuration;
        fade.set_up(&c);
        ZANTextQueue* q = new ZANTextQueue;
        q->add_command(&c);
        ZANTextHandler handler;
        zanheadless::set_time(kStart);
        handler.add_text(ZANText("AB"), q, 0);
        std::vector<int> out;
        for (int t = 0; t < kDuration; t += 10) {
            zanheadless::set_time(kStart + (uint32_t)t);
            back_buffer.clear();
            handler.update();
            out.push_back((int)(bitmap_rgb(back_buffer)[(size_t)(kY + 1) * 640 + kX] >> 16));
        }
        handler.clear();
        return out;
    }
};

TEST_F(FadePrecisionTest, FadesStepInEightBitChannelsAt32Bits) {
    for (const Fade& fade : kFades) {
        SCOPED_TRACE(fade.name);
        const std::vector<int> wide = reds(fade, 32);
        const std::vector<int> packed = reds(fade, 16);
        ASSERT_EQ(wide.size(), packed.size());
        EXPECT_GT(std::set<int>(wide.begin(), wide.end()).size(), 200u);
        EXPECT_LE(std::set<int>(packed.begin(), packed.end()).size(), 32u);
        for (size_t i = 0; i < wide.size(); i++) {
            SCOPED_TRACE(testing::Message() << "at " << i * 10 << " ms");
            if (i > 0) {
                EXPECT_GE(wide[i], wide[i - 1]);
            }
            EXPECT_LE(abs((wide[i] >> 3) - (packed[i] >> 3)), 1);
        }
        EXPECT_GE(wide.back(), 250);
    }
}

}  // namespace
