// The colour-style table of the printers: every ZANColorStyle has a row with every function, and
// every row is the one its style reaches (each style, through the styled entries of the three
// layout families, draws ink, and no two styles draw alike). A style whose row is missing, or a
// row with a function left out, fails here.
#include <gtest/gtest.h>
#include <vector>

#include <zan/text/ZANFont.h>
#include <zan/text/font_style.h>
#include <zan/text/style_args.h>

#include "text/font_fixture.h"

using fonttest::FontTest;

namespace {

// A record of each style with distinct colours (a vertical style made of colours draws a
// paragraph's lines; a single line of it takes a table, and draws nothing here).
ZANStyleArgs args_for(int style, const ZANFourColors* four) {
    switch (style) {
        case ZAN_STYLE_OWN:
            return ZANStyleArgs::own();
        case ZAN_STYLE_SOLID:
            return ZANStyleArgs::solid(RGB16(200, 100, 50));
        case ZAN_STYLE_VERTICAL_GRADIENT_3WAY:
        case ZAN_STYLE_HORIZONTAL_GRADIENT_3WAY:
            return ZANStyleArgs::three_colors(style, 250, 0, 0, 0, 250, 0, 0, 0, 250);
        case ZAN_STYLE_DUAL_GRADIENT:
            return ZANStyleArgs::dual(four);
        default:  // the styles of two colours
            return ZANStyleArgs::two_colors(style, 250, 0, 0, 0, 0, 250);
    }
}

TEST(StyleTable, EveryStyleHasARowWithEveryFunction) {
    for (int style = 0; style < ZAN_STYLE_COUNT; style++) {
        SCOPED_TRACE(style);
        const ZANStyleRow& row = zan_style_rows[style];
        EXPECT_NE(row.line_begin, nullptr);
        EXPECT_NE(row.line_paint, nullptr);
        EXPECT_NE(row.paragraph_begin, nullptr);
        EXPECT_NE(row.paragraph_line, nullptr);
        EXPECT_NE(row.initial_paint, nullptr);
    }
}

class StyleRows : public FontTest {};

TEST_F(StyleRows, EveryStyleReachesItsOwnRow) {
    ZANFourColors four;
    four.set(250, 0, 30, 0, 240, 60, 40, 50, 230, 220, 210, 20);
    const char* const text = "Hi We. WiH eW iH. We Hi";
    for (int clip = 0; clip <= 1; clip++) {
        std::vector<std::vector<uint16_t>> images;
        for (int style = 0; style < ZAN_STYLE_COUNT; style++) {
            SCOPED_TRACE(testing::Message() << "style " << style << " clip " << clip);
            const ZANStyleArgs args = args_for(style, &four);
            EXPECT_EQ(args.row, &zan_style_rows[style]);
            auto t = target(80, 40);
            font.print_paragraph_initial_styled(t.get(), text, 3, 60, 2, args, &font, 2, clip,
                                                ZAN_ALIGN_JUSTIFIED);
            font.print_line_styled(t.get(), "He.W", 2, 78, 33, args, clip, ZAN_ALIGN_RIGHT);
            EXPECT_GT(fonttest::ink_count(*t), 100);
            images.push_back(zantest::surface_pixels(t->image));
        }
        for (size_t i = 0; i < images.size(); i++)
            for (size_t j = i + 1; j < images.size(); j++)
                EXPECT_FALSE(images[i] == images[j]) << "styles " << i << " and " << j;
    }
}

}  // namespace
