// Tests of the paragraph printers, read back from rendered pixels: word wrapping and the
// alignments, the colour slices per line, the initial capital's rows, size and colours.
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <zan/text/ZANFont.h>

#include "text/font_fixture.h"

using fonttest::FontTest;
using fonttest::ink_count;
using fonttest::ink_starts;
using fonttest::probe_color;
using fonttest::px;

namespace {

const int h = fonttest::kProbeHeight;  // body line height

// Cap font: cell height 12, every glyph 6 wide but 'T' (9), inked like the probe font.
void build_cap_font(ZANFont* f, bool full_ink) {
    std::vector<int> widths;
    for (int code = 32; code < 128; code++)
        widths.push_back(code == 'T' ? 9 : 6);
    fonttest::Picture p = fonttest::make_picture(
        12, widths, 16, [full_ink](int index, int col, int row, int w) -> uint16_t {
            if (index == 0)
                return 0;
            if (full_ink)
                return (uint16_t)(0x2000 + index);
            return fonttest::probe_ink(index, col, row, w);
        });
    f->build_from_image(p.pixels.data(), p.width, p.height);
}

}  // namespace

class ParagraphTest : public FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        build_cap_font(&cap, false);
    }
    ZANFont cap;
};

// 'aaa bbb ccc' in a box 38 wide (7 glyphs of 5 fit, 8 do not) wraps after 'aaa bbb'. Glyph
// starts of both lines for every alignment.
TEST_F(ParagraphTest, WrapAndAlignments) {
    struct Case {
        int alignment;
        std::vector<int> first, second;
    };
    const Case cases[] = {
        // Justified: spacing (38 - 35) / 6 = 0.5; final line left-aligned.
        {3, {10, 15, 21, 32, 37, 43}, {10, 15, 20}},
        // Final line justified too: spacing (38 - 15) / 2 = 11.5.
        {4, {10, 15, 21, 32, 37, 43}, {10, 26, 43}},
        {0, {10, 15, 20, 30, 35, 40}, {10, 15, 20}},
        {1, {13, 18, 23, 33, 38, 43}, {33, 38, 43}},
        // Centred: 10 + 38 / 2 - 35 / 2 = 12; 10 + 19 - 15 / 2 = 22.
        {2, {12, 17, 22, 32, 37, 42}, {22, 27, 32}},
        {5, {}, {}},
        {-1, {}, {}},
    };
    for (const Case& c : cases) {
        for (int clip = 0; clip <= 1; clip++) {
            SCOPED_TRACE("alignment " + std::to_string(c.alignment) + " clip " +
                         std::to_string(clip));
            auto t = target(70, 30);
            font.print_paragraph(t.get(), "aaa bbb ccc", 10, 48, 4, clip, c.alignment);
            EXPECT_EQ(ink_starts(*t, 5), c.first);
            EXPECT_EQ(ink_starts(*t, 5 + h), c.second);
            EXPECT_TRUE(ink_starts(*t, 5 + 2 * h).empty());
            if (!c.first.empty()) {
                EXPECT_EQ(px(*t, c.first[0], 5), probe_color('a'));
                EXPECT_EQ(px(*t, c.first[5], 5), probe_color('b'));
                EXPECT_EQ(px(*t, c.second[0], 5 + h), probe_color('c'));
            } else {
                EXPECT_EQ(ink_count(*t), 0);
            }
        }
    }
}

TEST_F(ParagraphTest, TextThatFitsIsOneFinalLine) {
    auto t = target(70, 30);
    font.print_paragraph_solid(t.get(), "aaa bbb", 10, 48, 4, 0xFFFF, 0, 3);
    EXPECT_EQ(ink_starts(*t, 5), (std::vector<int>{10, 15, 20, 30, 35, 40}));  // left-aligned
    EXPECT_TRUE(ink_starts(*t, 5 + h).empty());
}

TEST_F(ParagraphTest, WordTooWideDrawsNothing) {
    const char* texts[] = {"aaaaaaaa bb", "aa bbbbbbbbb", "aa bb cc dddddddddd ee"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        auto t = target(70, 40);
        font.print_paragraph(t.get(), text, 10, 48, 4, 1, 0);
        font.print_paragraph_initial(t.get(), ZANText("X") + text, 10, 48, 4, &cap, 2, 1, 0);
        EXPECT_EQ(ink_count(*t), 0);
    }
}

// While a text is typed in, the character after the shown ones is read as position n: a word
// still being typed stays on its line until a space or the end follows it.
TEST_F(ParagraphTest, WordBeingTypedStaysOnItsLine) {
    ZANText typing("aaa bbb ccc");
    typing.length = 9;  // 'aaa bbb c' shown, the next 'c' hidden
    auto t = target(70, 30);
    font.print_paragraph(t.get(), typing, 10, 48, 4, 0, 0);
    EXPECT_EQ(ink_starts(*t, 5), (std::vector<int>{10, 15, 20, 30, 35, 40, 50}));
    EXPECT_TRUE(ink_starts(*t, 5 + h).empty());

    auto u = target(70, 30);
    font.print_paragraph(u.get(), "aaa bbb c", 10, 48, 4, 0, 0);  // the terminator follows
    EXPECT_EQ(ink_starts(*u, 5), (std::vector<int>{10, 15, 20, 30, 35, 40}));
    EXPECT_EQ(ink_starts(*u, 5 + h), (std::vector<int>{10}));
}

// More wrapped lines than any fixed handful: all of them are printed.
TEST_F(ParagraphTest, ManyWrappedLines) {
    std::string text;
    for (int i = 0; i < 120; i++)
        text += "aa ";
    text += "bb";
    auto t = target(40, 121 * h + 10);
    font.print_paragraph_solid(t.get(), text.c_str(), 0, 12, 0, 0xFFFF, 0, 0);
    for (int k = 0; k < 121; k++) {
        ASSERT_EQ(ink_starts(*t, 1 + k * h), (std::vector<int>{0, 5})) << "line " << k;
    }
}

// The paragraph stops printing wrapped lines once y passes the surface's height and prints the
// final line at the y reached.
TEST_F(ParagraphTest, StopsBelowTheSurface) {
    auto t = target(40, 60);
    t->height = 2 * h;  // the printers see a surface two lines high; the pixels lie beyond
    font.print_paragraph(t.get(), "aa bb cc dd ff", 0, 12, 0, 0, 0);
    t->height = 60;
    EXPECT_EQ(px(*t, 0, 1), probe_color('a'));
    EXPECT_EQ(px(*t, 0, 1 + h), probe_color('b'));
    // After 'cc' y = 18 > 12: the wrapped lines stop, and the final line 'ff' takes y = 18.
    EXPECT_EQ(px(*t, 0, 1 + 2 * h), probe_color('c'));
    EXPECT_EQ(px(*t, 0, 1 + 3 * h), probe_color('f'));
    EXPECT_TRUE(ink_starts(*t, 1 + 4 * h).empty());
}

// A vertical gradient over 3 lines of a 6-pixel font uses an 18-entry table: line j shows
// entries 6j to 6j + 5.
TEST_F(ParagraphTest, VerticalGradientSlicePerLine) {
    ZANColorGradientTable whole;
    whole.create(3 * h, 255, 0, 0, 0, 0, 255);
    ZANColorGradientTable whole3;
    whole3.create3way(3 * h, 255, 0, 0, 0, 255, 0, 0, 0, 255);
    for (int clip = 0; clip <= 1; clip++) {
        auto t = target(40, 30);
        font.print_paragraph_vertical_gradient(t.get(), "aaa bbb ccc", 0, 20, 2, 255, 0, 0, 0, 0,
                                               255, clip, 0);
        auto u = target(40, 30);
        font.print_paragraph_vertical_gradient_3way(u.get(), "aaa bbb ccc", 0, 20, 2, 255, 0, 0, 0,
                                                    255, 0, 0, 0, 255, clip, 0);
        for (int j = 0; j < 3; j++) {
            for (int r = 1; r < h; r++) {
                EXPECT_EQ(px(*t, 5, 2 + j * h + r), whole.colors[j * h + r]) << j << "," << r;
                EXPECT_EQ(px(*u, 5, 2 + j * h + r), whole3.colors[j * h + r]) << j << "," << r;
            }
        }
    }
}

// Horizontal styles restart their gradient on every line: each line's first character is
// exactly colour 1.
TEST_F(ParagraphTest, HorizontalGradientPerLine) {
    auto t = target(40, 30);
    font.print_paragraph_horizontal_gradient(t.get(), "aaa bbb ccc", 0, 20, 2, 255, 0, 0, 0, 0, 255,
                                             0, 0);
    for (int j = 0; j < 3; j++) {
        EXPECT_EQ(px(*t, 0, 3 + j * h), RGB16(255, 0, 0));
        EXPECT_EQ(px(*t, 10, 3 + j * h), RGB16(85, 0, 170));  // entry 2 of 3
    }
}

// Dual gradient over 3 lines: red 240 -> 0 down the left edge in float steps of 80; line j
// runs from 240 - 80j at its top to 240 - 80(j + 1) at its bottom.
TEST_F(ParagraphTest, DualGradientLinesContinueOneAnother) {
    ZANFourColors four;
    four.set(240, 100, 0, 0, 100, 240, 0, 100, 0, 0, 100, 0);
    auto t = target(40, 30);
    font.print_paragraph_dual_gradient(t.get(), "aaa bbb ccc", 0, 20, 2, &four, 1, 0);
    for (int j = 0; j < 3; j++) {
        ZANColorGradientTable first_character;
        first_character.create(h, 240 - 80 * j, 100, 0, 240 - 80 * (j + 1), 100, 0);
        for (int r = 1; r < h; r++) {
            EXPECT_EQ(px(*t, 0, 2 + j * h + r), first_character.colors[r]) << j << "," << r;
        }
    }
}

// ---- Initial capital ----

// cap_lines 3 with a body 6 high and a cap font 12 high: scale 1.5, so 'T' (9 wide) spans
// 13 x 18 pixels; a one-line paragraph leaves three empty rows beside it and prints its line
// below them at `left`.
TEST_F(ParagraphTest, InitialScaledSizeAndShortParagraph) {
    ZANFont full;
    build_cap_font(&full, true);
    for (int clip = 0; clip <= 1; clip++) {
        SCOPED_TRACE(clip);
        auto t = target(80, 60);
        font.print_paragraph_initial(t.get(), "Tab", 10, 70, 5, &full, 3, clip, 0);
        const uint16_t cap_ink = 0x2000 + ('T' - 32);
        int min_x = 1000, max_x = -1, max_y = -1;
        for (int y = 0; y < 60; y++) {
            for (int x = 0; x < 80; x++) {
                if (px(*t, x, y) != cap_ink)
                    continue;
                min_x = std::min(min_x, x);
                max_x = std::max(max_x, x);
                max_y = std::max(max_y, y);
            }
        }
        EXPECT_EQ(min_x, 10);
        EXPECT_EQ(max_x, 10 + 13 - 1);
        EXPECT_EQ(max_y, 5 + 18 - 1);
        // 'ab' below the initial's three rows, at the left edge.
        EXPECT_EQ(ink_starts(*t, 5 + 3 * h + 1), (std::vector<int>{10, 15}));
        EXPECT_EQ(px(*t, 10, 5 + 3 * h + 1), probe_color('a'));
        for (int y = 5; y < 5 + 18; y++) {
            for (int x = 23; x < 80; x++)
                ASSERT_EQ(px(*t, x, y), 0) << x << "," << y;
        }
    }
}

// Lines beside the initial are wrapped to the box less the initial's width and start right of
// it; once cap_lines lines are set, the box is the full width again. The first line is trimmed.
TEST_F(ParagraphTest, InitialRowsAndWrapWidths) {
    // Scale 2 * 6 / 12 = 1: 'T' 9 wide. Box 25: 16 beside the initial, 25 below it.
    auto t = target(60, 40);
    font.print_paragraph_initial(t.get(), "T aa bb cc dd ff", 10, 35, 2, &cap, 2, 0, 0);
    // Row 1: the initial's ink (8 columns), then 'aa' right of it, trimmed of its space.
    EXPECT_EQ(ink_starts(*t, 3), (std::vector<int>{10, 19, 24}));
    EXPECT_EQ(px(*t, 19, 3), probe_color('a'));
    EXPECT_EQ(ink_starts(*t, 3 + h), (std::vector<int>{10, 19, 24}));
    EXPECT_EQ(px(*t, 19, 3 + h), probe_color('b'));
    // Below the initial: 'cc dd' (25 wide) fits the full box; 'ff' is the final line.
    EXPECT_EQ(ink_starts(*t, 3 + 2 * h), (std::vector<int>{10, 15, 25, 30}));
    EXPECT_EQ(px(*t, 25, 3 + 2 * h), probe_color('d'));
    EXPECT_EQ(ink_starts(*t, 3 + 3 * h), (std::vector<int>{10, 15}));
    EXPECT_EQ(px(*t, 10, 3 + 3 * h), probe_color('f'));
    // The initial in its own colours, unscaled.
    EXPECT_EQ(px(*t, 10, 3), probe_color('T'));
    EXPECT_EQ(px(*t, 17, 2 + 11), probe_color('T'));
    EXPECT_EQ(px(*t, 18, 3), 0);
}

// The initial's vertical gradient is the slice of the wrapped lines (line_count x h entries);
// rows below a slice shorter than the capital repeat its last entry, and a paragraph without
// wrapped lines gives the initial the table's first entry throughout.
TEST_F(ParagraphTest, InitialVerticalGradientSlice) {
    // 'aa' beside the initial, 'bb' final: 2 lines, a 12-entry table, a 6-entry slice.
    ZANColorGradientTable whole;
    whole.create(2 * h, 255, 0, 0, 0, 0, 255);
    auto t = target(60, 40);
    font.print_paragraph_initial_vertical_gradient(t.get(), "Taa bb", 10, 31, 2, 255, 0, 0, 0, 0,
                                                   255, &cap, 2, 1, 0);
    for (int r = 1; r < 12; r++) {
        EXPECT_EQ(px(*t, 10, 2 + r), whole.colors[r < h ? r : h - 1]) << r;
    }
    for (int r = 1; r < h; r++) {
        EXPECT_EQ(px(*t, 19, 2 + r), whole.colors[r]) << r;              // 'aa', line 0
        EXPECT_EQ(px(*t, 10, 2 + 2 * h + r), whole.colors[h + r]) << r;  // 'bb', line 1
    }

    auto u = target(60, 40);
    font.print_paragraph_initial_vertical_gradient_3way(u.get(), "Tab", 10, 31, 2, 255, 0, 0, 0,
                                                        255, 0, 0, 0, 255, &cap, 2, 1, 0);
    for (int r = 1; r < 12; r++)
        EXPECT_EQ(px(*u, 10, 2 + r), RGB16(255, 0, 0)) << r;
}

// Dual gradient initial: from colour 1 at its top to the left colour after cap_lines lines at its
// bottom, so that it meets the left edge of the lines beside it.
TEST_F(ParagraphTest, InitialDualGradient) {
    ZANFourColors four;
    four.set(200, 100, 0, 0, 100, 200, 0, 100, 0, 0, 100, 0);
    auto t = target(60, 40);
    font.print_paragraph_initial_dual_gradient(t.get(), "Taa bb", 10, 31, 2, &four, &cap, 2, 1, 0);
    // Two lines: steps of 100 down the left edge; after two lines the left colour is 0.
    ZANColorGradientTable initial, line0, line1;
    initial.create(12, 200, 100, 0, 0, 100, 0);
    line0.create(h, 200, 100, 0, 100, 100, 0);
    line1.create(h, 100, 100, 0, 0, 100, 0);
    for (int r = 1; r < 12; r++)
        EXPECT_EQ(px(*t, 10, 2 + r), initial.colors[r]) << r;
    for (int r = 1; r < h; r++) {
        EXPECT_EQ(px(*t, 19, 2 + r), line0.colors[r]) << r;
        EXPECT_EQ(px(*t, 10, 2 + 2 * h + r), line1.colors[r]) << r;
    }
}

// Solid and horizontal styles draw the initial in one colour: the colour, or colour 1.
TEST_F(ParagraphTest, InitialSolidColours) {
    auto t = target(60, 40);
    font.print_paragraph_initial_solid(t.get(), "Tab", 10, 31, 2, 0x1234, &cap, 2, 0, 0);
    EXPECT_EQ(px(*t, 10, 3), 0x1234);
    auto u = target(60, 40);
    font.print_paragraph_initial_horizontal_gradient(u.get(), "Tab", 10, 31, 2, 0, 255, 0, 0, 0,
                                                     255, &cap, 2, 0, 0);
    EXPECT_EQ(px(*u, 10, 3), RGB16(0, 255, 0));
    auto v = target(60, 40);
    font.print_paragraph_initial_horizontal_gradient_3way(v.get(), "Tab", 10, 31, 2, 0, 255, 0, 255,
                                                          0, 0, 0, 0, 255, &cap, 2, 0, 0);
    EXPECT_EQ(px(*v, 10, 3), RGB16(0, 255, 0));
}

// Alignment outside 0..4 prints no line, but the initial is still drawn.
TEST_F(ParagraphTest, InitialWithoutLines) {
    auto t = target(60, 40);
    font.print_paragraph_initial(t.get(), "Taa bb", 10, 31, 2, &cap, 2, 1, 9);
    EXPECT_EQ(ink_starts(*t, 3), (std::vector<int>{10}));
    EXPECT_EQ(ink_count(*t), 8 * 11);  // the initial alone: 8 inked columns over 11 rows
}

// Degenerate initials: an empty text (the initial is the terminator, no glyph) and a missing
// cap font print no initial and do not crash.
TEST_F(ParagraphTest, InitialDegenerateCases) {
    auto t = target(60, 40);
    font.print_paragraph_initial_dual_gradient(t.get(), "", 10, 31, 2, nullptr, &cap, 2, 1, 3);
    font.print_paragraph_initial_vertical_gradient(t.get(), "", 10, 31, 2, 1, 2, 3, 4, 5, 6, &cap,
                                                   2, 1, 3);
    font.print_paragraph_initial(t.get(), "Tab", 10, 31, 2, nullptr, 2, 1, 0);
    EXPECT_EQ(ink_count(*t), 0);
    // A capital spanning more lines than the paragraph has, in a vertical gradient.
    font.print_paragraph_initial_vertical_gradient(t.get(), "Tx", 10, 59, 2, 255, 0, 0, 0, 0, 255,
                                                   &cap, 5, 1, 0);
    EXPECT_GT(ink_count(*t), 0);
}

// The vertical styles cut a slice per line with create_sub, and the initial's slice spans the
// wrapped lines: a slice of no entries (a paragraph without wrapped lines for the initial) is
// asked for all the same and logs its complaint.
TEST_F(ParagraphTest, EmptySlicesLogTheirComplaint) {
    const std::string sub_too_few =
        "colors - ZANColorGradientTable::create_sub():  passed in too little places.";
    const std::string too_few =
        "colors - ZANColorGradientTable::create():  passed in too little places.";
    ZANFont unloaded;
    struct Case {
        const char* name;
        std::function<void(ZANBitmap*)> draw;
        int sub_lines, create_lines;
    };
    const Case cases[] = {
        // 'ab' beside the initial is the final line: no wrapped line, a slice of 0 entries.
        {"initial, one line",
         [&](ZANBitmap* s) {
             font.print_paragraph_initial_vertical_gradient(s, "Tab", 10, 31, 2, 255, 0, 0, 0, 0,
                                                            255, &cap, 2, 1, 0);
         },
         1, 0},
        {"initial 3-way, one line",
         [&](ZANBitmap* s) {
             font.print_paragraph_initial_vertical_gradient_3way(s, "Tab", 10, 31, 2, 255, 0, 0, 0,
                                                                 255, 0, 0, 0, 255, &cap, 2, 1, 0);
         },
         1, 0},
        // 'aa' wrapped beside the initial: a slice of 6 entries, no complaint.
        {"initial, two lines",
         [&](ZANBitmap* s) {
             font.print_paragraph_initial_vertical_gradient(s, "Taa bb", 10, 31, 2, 255, 0, 0, 0, 0,
                                                            255, &cap, 2, 1, 0);
         },
         0, 0},
        {"paragraph",
         [&](ZANBitmap* s) {
             font.print_paragraph_vertical_gradient(s, "aaa bbb ccc", 0, 20, 2, 255, 0, 0, 0, 0,
                                                    255, 1, 0);
         },
         0, 0},
        // A body font of height 0 can draw nothing: the paragraph stops before any table.
        {"paragraph, unloaded font",
         [&](ZANBitmap* s) {
             unloaded.print_paragraph_vertical_gradient(s, "aaa bbb", 0, 20, 2, 255, 0, 0, 0, 0,
                                                        255, 1, 0);
         },
         0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto t = target(60, 40);
        zantest::clear_log();
        k.draw(t.get());
        const std::vector<std::string> lines = zantest::log_lines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), sub_too_few), k.sub_lines);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), too_few), k.create_lines);
    }
}

// An empty text's initial is its terminator, 0 wide: the scratch bitmap cannot be made, and it
// is cleared, drawn into and stretched all the same, each step logging that it is invalid.
TEST_F(ParagraphTest, InitialOfAnEmptyText) {
    const std::string created =
        "ZANBitmap - ZANBitmap::create():  One of the parameters was less than 1, surface not "
        "created.";
    const std::string clear =
        "ZANBitmap - ZANBitmap::clear_to_color() - Error clearing: Surface invalid!";
    const std::string glyph =
        "ZANRLE - ZANRLE::draw_full_colored_sprite() - Error blitting: Destination surface "
        "invalid!";
    const std::string stretch =
        "ZANBitmap - ZANBitmap::stretch_sprite() - Error blitting: Destination or Source "
        "surface invalid!";
    auto t = target(60, 40);
    zantest::clear_log();
    // Justified lines (alignment 4) return before their printers: only the initial logs.
    font.print_paragraph_initial_solid(t.get(), "", 10, 31, 2, 0xFFFF, &cap, 2, 1, 4);
    EXPECT_EQ(zantest::log_lines(), (std::vector<std::string>{created, clear, glyph, stretch}));
    EXPECT_EQ(ink_count(*t), 0);
}

// The three-way horizontal style restarts on every line too: each line of three characters runs
// colour 1, colour 2 (entry 3 div 2 = 1), then half way from colour 2 to colour 3 (truncated).
TEST_F(ParagraphTest, HorizontalThreeWayPerLine) {
    for (int with_initial = 0; with_initial <= 1; with_initial++) {
        SCOPED_TRACE(with_initial);
        auto t = target(60, 40);
        if (with_initial) {
            font.print_paragraph_initial_horizontal_gradient_3way(
                t.get(), "Taaa bbb ccc", 10, 39, 2, 255, 0, 0, 0, 255, 0, 0, 0, 255, &cap, 2, 1, 0);
        } else {
            font.print_paragraph_horizontal_gradient_3way(t.get(), "aaa bbb ccc", 19, 39, 2, 255, 0,
                                                          0, 0, 255, 0, 0, 0, 255, 1, 0);
        }
        // Beside the initial (9 wide) or not, every line starts at x = 19.
        for (int j = 0; j < 3; j++) {
            const int x = j < 2 || !with_initial ? 19 : 10;
            EXPECT_EQ(px(*t, x, 3 + j * h), RGB16(255, 0, 0)) << j;
            EXPECT_EQ(px(*t, x + 5, 3 + j * h), RGB16(0, 255, 0)) << j;
            EXPECT_EQ(px(*t, x + 10, 3 + j * h), RGB16(0, 127, 127)) << j;
        }
    }
}

// A body font that did not load (height 0, no glyphs) can draw nothing, so every paragraph
// printer, with or without an initial, returns before drawing: no pixel and no log line, for
// every style, alignment and clip setting (the line printers would each log per line or glyph).
TEST_F(ParagraphTest, UnloadedBodyFontDrawsAndLogsNothing) {
    ZANFont unloaded;
    ZANFourColors four;
    four.set(255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255);
    const ZANText text = "Upon the pane the winter sets its letters thin and white";
    auto t = target(60, 40);
    zantest::clear_log();
    for (int clip = 0; clip <= 1; clip++) {
        for (int a = 0; a <= 4; a++) {
            unloaded.print_paragraph(t.get(), text, 0, 60, 2, clip, a);
            unloaded.print_paragraph_solid(t.get(), text, 0, 60, 2, 0xFFFF, clip, a);
            unloaded.print_paragraph_vertical_gradient(t.get(), text, 0, 60, 2, 1, 2, 3, 4, 5, 6,
                                                       clip, a);
            unloaded.print_paragraph_vertical_gradient_3way(t.get(), text, 0, 60, 2, 1, 2, 3, 4, 5,
                                                            6, 7, 8, 9, clip, a);
            unloaded.print_paragraph_horizontal_gradient(t.get(), text, 0, 60, 2, 1, 2, 3, 4, 5, 6,
                                                         clip, a);
            unloaded.print_paragraph_horizontal_gradient_3way(t.get(), text, 0, 60, 2, 1, 2, 3, 4,
                                                              5, 6, 7, 8, 9, clip, a);
            unloaded.print_paragraph_dual_gradient(t.get(), text, 0, 60, 2, &four, clip, a);
            unloaded.print_paragraph_initial(t.get(), text, 0, 60, 2, &cap, 3, clip, a);
            unloaded.print_paragraph_initial_solid(t.get(), text, 0, 60, 2, 0xFFFF, &cap, 3, clip,
                                                   a);
            unloaded.print_paragraph_initial_vertical_gradient(t.get(), text, 0, 60, 2, 1, 2, 3, 4,
                                                               5, 6, &cap, 3, clip, a);
            unloaded.print_paragraph_initial_vertical_gradient_3way(
                t.get(), text, 0, 60, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, &cap, 3, clip, a);
            unloaded.print_paragraph_initial_horizontal_gradient(t.get(), text, 0, 60, 2, 1, 2, 3,
                                                                 4, 5, 6, &cap, 3, clip, a);
            unloaded.print_paragraph_initial_horizontal_gradient_3way(
                t.get(), text, 0, 60, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, &cap, 3, clip, a);
            unloaded.print_paragraph_initial_dual_gradient(t.get(), text, 0, 60, 2, &four, &cap, 3,
                                                           clip, a);
        }
    }
    EXPECT_EQ(zantest::log_lines(), std::vector<std::string>{});
    EXPECT_EQ(ink_count(*t), 0);
}

// A capital font that did not load has no initial to draw: the paragraph prints its lines as
// with an initial 0 wide (the first lines beside it start at `left`) and logs nothing, where the
// initial's scratch bitmap would log four lines on every call. An empty text's initial with a
// loaded capital font still logs them (InitialOfAnEmptyText).
TEST_F(ParagraphTest, UnloadedCapitalFontPrintsTheLinesAlone) {
    ZANFont unloaded;
    ZANFourColors four;
    four.set(255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255);
    auto with_initial = target(60, 40);
    auto plain = target(60, 40);
    zantest::clear_log();
    unloaded.print_paragraph_initial_dual_gradient(with_initial.get(), "xaaa bbb ccc", 10, 48, 2,
                                                   &four, &unloaded, 3, 1, 3);
    font.print_paragraph_initial_dual_gradient(with_initial.get(), "xaaa bbb ccc", 10, 48, 2, &four,
                                               &unloaded, 3, 1, 3);
    font.print_paragraph_initial_solid(plain.get(), "xaaa bbb ccc", 10, 48, 2, 0xFFFF, &unloaded, 3,
                                       1, 0);
    EXPECT_EQ(zantest::log_lines(), std::vector<std::string>{});
    // 'aaa bbb' beside the (empty) initial from x = 10, then two empty rows, then 'ccc'.
    EXPECT_EQ(ink_starts(*plain, 3), (std::vector<int>{10, 15, 20, 30, 35, 40}));
    EXPECT_EQ(ink_starts(*plain, 3 + h), (std::vector<int>{}));
    EXPECT_EQ(ink_starts(*plain, 3 + 3 * h), (std::vector<int>{10, 15, 20}));
    EXPECT_GT(ink_count(*with_initial), 0);
}

// Extreme edges and positions keep their arithmetic defined (the sanitizer build stops on a
// signed overflow) and give what the exact sums give: a box from -2e9 to 2e9 centres its line on
// x = 0, and a capital spanning more lines than fit the int range is passed over quickly.
TEST_F(ParagraphTest, ExtremeEdgesStayDefined) {
    auto t = target(60, 40);
    // 'aaa bbb' (35 wide) centred on 0 starts at -17: its 'b's start at 3, 8 and 13.
    font.print_paragraph_solid(t.get(), "aaa bbb", -2000000000, 2000000000, 2, 0xFFFF, 1, 2);
    EXPECT_EQ(ink_starts(*t, 3), (std::vector<int>{3, 8, 13}));
    auto u = target(60, 40);
    font.print_paragraph_initial_solid(u.get(), "", 2147483600, 2147483647, 2147483600, 0xFFFF,
                                       &cap, 2147483647, 1, 4);
    font.print_paragraph_initial_solid(u.get(), "Ta b", -2147483647, 2147483647, -2147483600,
                                       0xFFFF, &cap, 1000000, 0, 1);
    font.print_paragraph_initial_solid(u.get(), "Ta b", 0, 60, 2147483000, 0xFFFF, &cap, 2, 1, 0);
    EXPECT_EQ(ink_count(*u), 0);
}
