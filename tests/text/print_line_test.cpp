// Tests of the line printers, read back from rendered pixels: glyph positions of every layer on
// both routes, the colour of each character in every style, clipping at the target's edges, and
// what empty or too short texts log.
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <zan/platform/test_controls.h>
#include <zan/text/ZANFont.h>

#include "text/font_fixture.h"

using fonttest::FontTest;
using fonttest::ink_count;
using fonttest::ink_starts;
using fonttest::px;

namespace {

const std::string kCreateTooFew =
    "colors - ZANColorGradientTable::create():  passed in too little places.";
const std::string kInvalid3Way = "Cprint_horizontal_gradient_3way failed! Invalid table.";

int count_line(const std::vector<std::string>& lines, const std::string& wanted) {
    int n = 0;
    for (const std::string& l : lines)
        n += l == wanted;
    return n;
}

}  // namespace

// 'H' is 7 wide and 'i' 3: 'i' starts at 10 + 7; with spacing 1.5 at trunc(17 + 1.5) = 18.
TEST_F(FontTest, PrintSolidPlacesGlyphsByTheFloatPen) {
    auto t = target(60, 40);
    font.print_solid(t.get(), "Hi", 10, 20, 0xFFFF, 0.0f);
    EXPECT_EQ(ink_starts(*t, 21), (std::vector<int>{10, 17}));
    EXPECT_TRUE(ink_starts(*t, 20).empty());  // every glyph's top line is blank
    EXPECT_EQ(ink_starts(*t, 25), (std::vector<int>{10, 17}));
    EXPECT_TRUE(ink_starts(*t, 26).empty());

    auto u = target(60, 40);
    font.print_solid(u.get(), "Hi", 10, 20, 0xFFFF, 1.5f);
    EXPECT_EQ(ink_starts(*u, 21), (std::vector<int>{10, 18}));

    // Pen truncation accumulates in float: three 'i' with spacing 0.4 start at 10, 13.4 -> 13,
    // 16.8 -> 16.
    auto v = target(60, 40);
    font.print_solid(v.get(), "i.i", 10, 20, 0xFFFF, 0.4f);
    // 'i' at 10 (ink 10..11), '.' at trunc(13.4) = 13, 'i' at trunc(14.8) = 14 (touching '.').
    EXPECT_EQ(ink_starts(*v, 21), (std::vector<int>{10, 13}));
    EXPECT_EQ(px(*v, 14, 21), 0xFFFF);
    EXPECT_EQ(px(*v, 16, 21), 0);
}

// Every layer on both routes: the worked examples, read as the columns where glyph ink starts.
TEST_F(FontTest, LayerPositionsOnBothRoutes) {
    using Draw = std::function<void(ZANBitmap*, int clip)>;
    struct Case {
        const char* name;
        Draw draw;
        std::vector<int> starts;
    };
    const uint16_t c = 0xFFE0;
    const Case cases[] = {
        {"left",
         [&](ZANBitmap* s, int clip) { font.print_left_solid(s, "Hi", 12, 4, c, clip); },
         {12, 19}},
        // A text 30 wide ending at 100 starts at 70.
        {"right",
         [&](ZANBitmap* s, int clip) { font.print_right_solid(s, "WWW", 100, 4, c, clip); },
         {70, 80, 90}},
        // x1 = 0, x2 = 101, a text 31 wide: 0 + 101 / 2 - 31 / 2 = 50 - 15 = 35.
        {"centred",
         [&](ZANBitmap* s, int clip) { font.print_centered_solid(s, "WWW.", 0, 101, 4, c, clip); },
         {35, 45, 55, 65}},
        // Each halving truncates on its own: 0 + 100 / 2 - 31 / 2 = 35, not (100 - 31) / 2 = 34.
        {"centred, even box",
         [&](ZANBitmap* s, int clip) { font.print_centered_solid(s, "WWW.", 0, 100, 4, c, clip); },
         {35, 45, 55, 65}},
        // Five characters 40 wide between 0 and 100: spacing (100 - 40) / 4 = 15.
        {"justified",
         [&](ZANBitmap* s, int clip) {
             font.print_justified_solid(s, "eeeee", 0, 100, 4, c, clip);
         },
         {0, 23, 46, 69, 92}},
        {"justified one character",
         [&](ZANBitmap* s, int clip) { font.print_justified_solid(s, "H", 30, 90, 4, c, clip); },
         {30}},
        {"justified empty box",
         [&](ZANBitmap* s, int clip) { font.print_justified_solid(s, "Hi", 30, 30, 4, c, clip); },
         {}},
        {"justified inverted box",
         [&](ZANBitmap* s, int clip) { font.print_justified_solid(s, "Hi", 40, 30, 4, c, clip); },
         {}},
        {"aligned 0",
         [&](ZANBitmap* s, int clip) { font.print_aligned_solid(s, "Hi", 12, 90, 4, c, clip, 0); },
         {12, 19}},
        {"aligned 1",
         [&](ZANBitmap* s, int clip) { font.print_aligned_solid(s, "WWW", 5, 100, 4, c, clip, 1); },
         {70, 80, 90}},
        {"aligned 2",
         [&](ZANBitmap* s, int clip) {
             font.print_aligned_solid(s, "WWW.", 0, 101, 4, c, clip, 2);
         },
         {35, 45, 55, 65}},
        {"aligned 3",
         [&](ZANBitmap* s, int clip) {
             font.print_aligned_solid(s, "eeeee", 0, 100, 4, c, clip, 3);
         },
         {0, 23, 46, 69, 92}},
        {"aligned 7",
         [&](ZANBitmap* s, int clip) { font.print_aligned_solid(s, "Hi", 0, 100, 4, c, clip, 7); },
         {}},
        {"aligned -1",
         [&](ZANBitmap* s, int clip) { font.print_aligned_solid(s, "Hi", 0, 100, 4, c, clip, -1); },
         {}},
    };
    for (const Case& k : cases) {
        for (int clip = 0; clip <= 2; clip++) {  // 2: any value but 1 takes the direct route
            SCOPED_TRACE(std::string(k.name) + " clip " + std::to_string(clip));
            auto t = target(110, 12);
            k.draw(t.get(), clip);
            EXPECT_EQ(ink_starts(*t, 5), k.starts);
            if (k.starts.empty()) {
                EXPECT_EQ(ink_count(*t), 0);
            }
        }
    }
}

// The justified layer ends the last glyph at x2: 'e' is 8 wide, its last column blank, so the
// ink of the last 'e' ends at x2 - 2 and the glyph cell at x2 - 1.
TEST_F(FontTest, JustifiedLastGlyphEndsAtTheRightEdge) {
    auto t = target(110, 12);
    font.print_justified_solid(t.get(), "eeeee", 0, 100, 4, 0xFFFF, 0);
    EXPECT_EQ(px(*t, 98, 5), 0xFFFF);
    EXPECT_EQ(px(*t, 99, 5), 0);
}

// Every style lays its glyphs out alike: the same ink pixels in all six, on both routes.
TEST_F(FontTest, AllStylesShareTheLayout) {
    ZANColorGradientTable vertical;
    vertical.create(fonttest::kProbeHeight, 255, 255, 0, 0, 255, 255);
    ZANFourColors four;
    four.set(255, 255, 255, 40, 200, 40, 200, 40, 40, 40, 40, 200);
    using Draw = std::function<void(ZANBitmap*, int clip, int alignment)>;
    const ZANText text("Hi We.e");
    const Draw styles[] = {
        [&](ZANBitmap* s, int clip, int a) { font.print_aligned(s, text, 3, 107, 2, clip, a); },
        [&](ZANBitmap* s, int clip, int a) {
            font.print_aligned_solid(s, text, 3, 107, 2, 0x1234, clip, a);
        },
        [&](ZANBitmap* s, int clip, int a) {
            font.print_aligned_vertical_gradient(s, text, 3, 107, 2, &vertical, clip, a);
        },
        [&](ZANBitmap* s, int clip, int a) {
            font.print_aligned_horizontal_gradient(s, text, 3, 107, 2, 255, 255, 0, 0, 255, 255,
                                                   clip, a);
        },
        [&](ZANBitmap* s, int clip, int a) {
            font.print_aligned_horizontal_gradient_3way(s, text, 3, 107, 2, 255, 255, 0, 0, 255,
                                                        255, 255, 255, 255, clip, a);
        },
        [&](ZANBitmap* s, int clip, int a) {
            font.print_aligned_dual_gradient(s, text, 3, 107, 2, &four, clip, a);
        },
    };
    for (int alignment = 0; alignment < 4; alignment++) {
        std::vector<bool> reference;
        for (int style = 0; style < 6; style++) {
            for (int clip = 0; clip <= 1; clip++) {
                SCOPED_TRACE("alignment " + std::to_string(alignment) + " style " +
                             std::to_string(style) + " clip " + std::to_string(clip));
                auto t = target(112, 10);
                styles[style](t.get(), clip, alignment);
                std::vector<bool> mask;
                for (uint16_t v : zantest::surface_pixels(t->image))
                    mask.push_back(v != 0);
                if (reference.empty()) {
                    reference = mask;
                    EXPECT_GT(ink_count(*t), 0);
                } else {
                    EXPECT_EQ(mask, reference);
                }
            }
        }
    }
}

// Own colours keep each glyph's pixels; codes 128 to 255 without a glyph draw nothing and advance
// nothing.
TEST_F(FontTest, OwnColoursAndHighCodes) {
    auto t = target(60, 10);
    font.print(t.get(), "H\xFFi\x80", 10, 2, 0.0f);
    EXPECT_EQ(ink_starts(*t, 3), (std::vector<int>{10, 17}));
    EXPECT_EQ(px(*t, 10, 3), fonttest::probe_color('H'));
    EXPECT_EQ(px(*t, 17, 3), fonttest::probe_color('i'));
    EXPECT_EQ(ink_count(*t), 6 * 5 + 2 * 5);  // 'H': 6 inked columns, 'i': 2, over 5 rows
}

// A horizontal gradient over 'abc' gives the characters entries 0, 1 and 2 of a 3-entry table
// from colour 1 to colour 2: red 255, 170, 85 and blue 0, 85, 170 (the end colour is never
// reached).
TEST_F(FontTest, HorizontalGradientEntryPerCharacter) {
    for (int clip = 0; clip <= 1; clip++) {
        SCOPED_TRACE(clip);
        auto t = target(40, 10);
        font.print_left_horizontal_gradient(t.get(), "abc", 0, 0, 255, 0, 0, 0, 0, 255, clip);
        EXPECT_EQ(px(*t, 0, 1), RGB16(255, 0, 0));
        EXPECT_EQ(px(*t, 5, 1), RGB16(170, 0, 85));
        EXPECT_EQ(px(*t, 10, 3), RGB16(85, 0, 170));
    }
    // Every character takes an entry, the space included: 'a c' gives 'c' entry 2.
    auto u = target(40, 10);
    font.print_horizontal_gradient(u.get(), "a c", 0, 0, 255, 0, 0, 0, 0, 255, 0.0f);
    EXPECT_EQ(px(*u, 10, 1), RGB16(85, 0, 170));
}

// Three-way over five characters: red 0, 127, 255, 170, 85 (pivot 2: the middle character is
// exactly colour 2).
TEST_F(FontTest, HorizontalThreeWayEntryPerCharacter) {
    for (int clip = 0; clip <= 1; clip++) {
        SCOPED_TRACE(clip);
        auto t = target(40, 10);
        font.print_left_horizontal_gradient_3way(t.get(), "abcde", 0, 0, 0, 255, 255, 255, 255, 255,
                                                 0, 255, 255, clip);
        const int reds[] = {0, 127, 255, 170, 85};
        for (int i = 0; i < 5; i++)
            EXPECT_EQ(px(*t, 5 * i, 2), RGB16(reds[i], 255, 255)) << i;
    }
}

TEST_F(FontTest, ThreeWayNeedsTwoCharacters) {
    auto t = target(40, 10);
    zantest::clear_log();
    font.print_horizontal_gradient_3way(t.get(), "a", 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0.0f);
    EXPECT_EQ(ink_count(*t), 0);
    EXPECT_EQ(count_line(zantest::log_lines(), kInvalid3Way), 0);
    font.Cprint_horizontal_gradient_3way(t.get(), "a", 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0.0f);
    EXPECT_EQ(ink_count(*t), 0);
    EXPECT_EQ(count_line(zantest::log_lines(), kInvalid3Way), 1);
}

TEST_F(FontTest, EmptyTextLogsAsTheTablesDo) {
    auto t = target(40, 10);
    zantest::clear_log();
    font.print_left_horizontal_gradient(t.get(), "", 0, 0, 1, 2, 3, 4, 5, 6, 0);
    EXPECT_EQ(count_line(zantest::log_lines(), kCreateTooFew), 1);
    font.print_justified_horizontal_gradient(t.get(), "", 0, 30, 0, 1, 2, 3, 4, 5, 6, 1);
    EXPECT_EQ(count_line(zantest::log_lines(), kCreateTooFew), 1);  // justified returns first
    font.print_left_horizontal_gradient_3way(t.get(), "", 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1);
    EXPECT_EQ(count_line(zantest::log_lines(), kInvalid3Way), 1);
    ZANFourColors four;
    four.set(255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255);
    font.Cprint_dual_gradient(t.get(), "", 0, 0, &four, 0.0f);
    EXPECT_EQ(count_line(zantest::log_lines(), kInvalid3Way), 2);
    font.print_dual_gradient(t.get(), "", 0, 0, &four, 0.0f);
    EXPECT_EQ(count_line(zantest::log_lines(), kInvalid3Way), 2);
    font.print_solid(t.get(), "", 0, 0, 0xFFFF, 0.0f);
    EXPECT_EQ(ink_count(*t), 0);
}

// Vertical gradient: ink in glyph row r takes entry r of the caller's table, for every glyph.
TEST_F(FontTest, VerticalGradientRowEntries) {
    ZANColorGradientTable table;
    table.create(fonttest::kProbeHeight, 255, 0, 0, 0, 0, 255);
    for (int clip = 0; clip <= 1; clip++) {
        SCOPED_TRACE(clip);
        auto t = target(40, 20);
        font.print_left_vertical_gradient(t.get(), "He", 3, 7, &table, clip);
        for (int r = 1; r < fonttest::kProbeHeight; r++) {
            EXPECT_EQ(px(*t, 3, 7 + r), table.colors[r]) << r;
            EXPECT_EQ(px(*t, 12, 7 + r), table.colors[r]) << r;
        }
    }
}

// Dual gradient, per character: integer steps (colour 1 - colour 2) div n along the top and
// (colour 3 - colour 4) div n along the bottom. Green 200 -> 0 over 3 characters: step 66, so
// the characters' tops are 200, 134 and 68 (a float step would give 133 and 66).
TEST_F(FontTest, DualGradientPerCharacterColours) {
    ZANFourColors flat;
    flat.set(0, 200, 0, 0, 0, 0, 0, 200, 0, 0, 0, 0);  // top and bottom alike: one colour each
    for (int clip = 0; clip <= 1; clip++) {
        SCOPED_TRACE(clip);
        auto t = target(40, 10);
        font.print_left_dual_gradient(t.get(), "aaa", 0, 0, &flat, clip);
        EXPECT_EQ(px(*t, 0, 3), RGB16(0, 200, 0));
        EXPECT_EQ(px(*t, 5, 3), RGB16(0, 134, 0));
        EXPECT_EQ(px(*t, 10, 3), RGB16(0, 68, 0));
        EXPECT_NE(RGB16(0, 68, 0), RGB16(0, 66, 0));
    }
    // Top to bottom within a character: a table of `height` entries from its top colour to its
    // bottom colour. Character 1 of 2: top red 255 - 127 = 128, bottom blue 200 - 100 = 100.
    ZANFourColors four;
    four.set(255, 0, 0, 0, 0, 0, 0, 0, 200, 0, 0, 0);
    auto u = target(40, 10);
    font.print_dual_gradient(u.get(), "aa", 0, 0, &four, 0.0f);
    ZANColorGradientTable first, second;
    first.create(fonttest::kProbeHeight, 255, 0, 0, 0, 0, 200);
    second.create(fonttest::kProbeHeight, 128, 0, 0, 0, 0, 100);
    for (int r = 1; r < fonttest::kProbeHeight; r++) {
        EXPECT_EQ(px(*u, 0, r), first.colors[r]) << r;
        EXPECT_EQ(px(*u, 5, r), second.colors[r]) << r;
    }
}

// The off-screen route keeps what lies under the glyphs: the colour key never reaches the
// target.
TEST_F(FontTest, OffScreenRouteIsTransparentAroundTheInk) {
    auto t = target(60, 12);
    t->clear_to_color(0x0821);
    font.Cprint_solid(t.get(), "H iW", 4, 3, 0xFFFF, 2.0f);
    int ink = 0;
    for (uint16_t v : zantest::surface_pixels(t->image)) {
        EXPECT_TRUE(v == 0x0821 || v == 0xFFFF) << v;
        ink += v == 0xFFFF;
    }
    EXPECT_EQ(ink, (6 + 2 + 9) * 5);
}

// Text crossing the target's edges: both routes show exactly the part inside, the same pixels a
// larger surface shows there.
TEST_F(FontTest, ClippingAtTheTargetEdges) {
    struct Case {
        int x, y;
    };
    const Case cases[] = {{-7, -2}, {20, 4}, {-30, 3}, {5, -5}, {-4, 6}};
    ZANFourColors four;
    four.set(250, 250, 0, 0, 250, 250, 250, 60, 200, 30, 30, 30);
    for (const Case& c : cases) {
        for (int clip = 0; clip <= 1; clip++) {
            SCOPED_TRACE("at " + std::to_string(c.x) + "," + std::to_string(c.y) + " clip " +
                         std::to_string(clip));
            auto small = target(30, 8);
            auto big = target(130, 48);
            font.print_left_dual_gradient(small.get(), "WHeWi", c.x, c.y, &four, clip);
            font.print_left_dual_gradient(big.get(), "WHeWi", c.x + 50, c.y + 20, &four, clip);
            int inside = 0;
            for (int y = 0; y < 8; y++) {
                for (int x = 0; x < 30; x++) {
                    ASSERT_EQ(px(*small, x, y), px(*big, x + 50, y + 20)) << x << "," << y;
                    inside += px(*small, x, y) != 0;
                }
            }
            EXPECT_GT(inside, 0);
        }
    }
}

// Justifying a text wider than its box overlaps the glyphs (negative spacing); the off-screen
// route still shows every glyph where the direct route puts it.
TEST_F(FontTest, NegativeSpacingOnTheOffScreenRoute) {
    auto direct = target(60, 10);
    auto offscreen = target(60, 10);
    font.print_justified(direct.get(), "WHWHW", 10, 30, 2, 0);  // 44 wide in 20: spacing -6
    font.print_justified(offscreen.get(), "WHWHW", 10, 30, 2, 1);
    EXPECT_EQ(zantest::surface_pixels(offscreen->image), zantest::surface_pixels(direct->image));
    // The last 'W' starts at 10 + 10 + 7 + 10 + 7 - 4 * 6 = 20 and inks 9 columns.
    EXPECT_EQ(px(*direct, 28, 3), fonttest::probe_color('W'));
    EXPECT_EQ(px(*direct, 29, 3), 0);
    // Spacing so negative that the pen runs left of x: '..WW' with spacing -5 puts the glyphs
    // at 30, 26, 22 and 27; the line is 22 - 20 = 2 wide, the scratch grows to hold them all.
    auto d2 = target(60, 10);
    auto o2 = target(60, 10);
    font.print(d2.get(), "..WW", 30, 2, -5.0f);
    font.Cprint(o2.get(), "..WW", 30, 2, -5.0f);
    EXPECT_EQ(ink_starts(*d2, 3), (std::vector<int>{22}));
    EXPECT_EQ(zantest::surface_pixels(o2->image), zantest::surface_pixels(d2->image));
    // A line width of 40 - 4 * 14 < 0: the off-screen route draws nothing.
    auto o3 = target(60, 10);
    font.Cprint(o3.get(), "WWWW", 30, 2, -14.0f);
    EXPECT_EQ(ink_count(*o3), 0);
}

// The dual gradient keeps one table per line and refills it per character: every character must
// still show exactly the table a fresh create(height, top, bottom) gives for its own colours,
// with top = colour 1 - i * ((colour 1 - colour 2) div n) and the bottom alike, whether the
// colours rise, fall, stay the same (the table kept from the previous character) or mix, and
// whatever lies between (spaces, codes without a glyph).
TEST_F(FontTest, DualGradientEveryCharacterAsAFreshTable) {
    struct Case {
        const char* text;
        uint8_t c[12];
    };
    const Case cases[] = {
        {"abcdefgh", {255, 200, 7, 0, 13, 250, 40, 0, 255, 250, 255, 0}},
        {"a b\x01"
         "cWe.H",
         {0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0}},
        {"aaaaaaa", {90, 90, 90, 90, 90, 90, 10, 20, 30, 10, 20, 30}},  // all steps 0
        {"aaaaaaa", {90, 91, 90, 90, 90, 90, 10, 20, 30, 10, 20, 30}},  // one step of 0 in 1 way
        {"ab", {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
    };
    for (const Case& k : cases) {
        ZANFourColors four;
        four.set(k.c[0], k.c[1], k.c[2], k.c[3], k.c[4], k.c[5], k.c[6], k.c[7], k.c[8], k.c[9],
                 k.c[10], k.c[11]);
        const ZANText text(k.text);
        const int n = text.length;
        for (int clip = 0; clip <= 1; clip++) {
            SCOPED_TRACE(std::string(k.text) + " clip " + std::to_string(clip));
            auto t = target(120, 10);
            font.print_left_dual_gradient(t.get(), text, 2, 1, &four, clip);
            int x = 2;
            for (int i = 0; i < n; i++) {
                const int code = (unsigned char)text.buffer[i];
                const int top[3] = {k.c[0] - i * ((k.c[0] - k.c[3]) / n),
                                    k.c[1] - i * ((k.c[1] - k.c[4]) / n),
                                    k.c[2] - i * ((k.c[2] - k.c[5]) / n)};
                const int bottom[3] = {k.c[6] - i * ((k.c[6] - k.c[9]) / n),
                                       k.c[7] - i * ((k.c[7] - k.c[10]) / n),
                                       k.c[8] - i * ((k.c[8] - k.c[11]) / n)};
                ZANColorGradientTable fresh;
                fresh.create(fonttest::kProbeHeight, top[0], top[1], top[2], bottom[0], bottom[1],
                             bottom[2]);
                if (code > ' ' && code < 128) {
                    for (int r = 1; r < fonttest::kProbeHeight; r++)
                        EXPECT_EQ(px(*t, x, 1 + r), fresh.colors[r]) << i << "," << r;
                }
                x += code >= ' ' && code < 128 ? fonttest::probe_width(code) : 0;
            }
        }
    }
}

// Every code reaches the sprite draws even without a glyph (control codes, and codes 128 to 255
// of a font without them), which check the surface and log an invalid one.
TEST_F(FontTest, GlyphlessCodesStillReachTheSpriteDraws) {
    const std::string own =
        "ZANRLE - ZANRLE::draw_full_sprite() - Error blitting: Destination surface invalid!";
    const std::string colored =
        "ZANRLE - ZANRLE::draw_full_colored_sprite() - Error blitting: Destination surface "
        "invalid!";
    const std::string gradient =
        "ZANRLE - ZANRLE::draw_vertical_gradient_sprite() - Error blitting: Destination surface "
        "invalid!";
    ZANColorGradientTable table;
    table.create(fonttest::kProbeHeight, 255, 0, 0, 0, 0, 255);
    ZANBitmap invalid(1);  // never created: not valid
    ZANFont unloaded;
    struct Case {
        const char* name;
        std::function<void()> draw;
        const std::string* line;
        int count;
    };
    const Case cases[] = {
        {"own, control codes", [&] { font.print(&invalid, "\x01\x1F", 0, 0, 0.0f); }, &own, 2},
        {"solid, control codes",
         [&] { font.print_solid(&invalid, "\x02\x80\x03", 0, 0, 0xFFFF, 0.0f); }, &colored, 3},
        {"vertical, control code",
         [&] { font.print_vertical_gradient(&invalid, "\x05\xC8", 0, 0, &table, 0.0f); }, &gradient,
         2},
        {"unloaded font", [&] { unloaded.print_solid(&invalid, "ab c", 0, 0, 0xFFFF, 0.0f); },
         &colored, 4},
        {"high codes only", [&] { font.print(&invalid, "\x80\xFF", 0, 0, 0.0f); }, &own, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        zantest::clear_log();
        k.draw();
        EXPECT_EQ(count_line(zantest::log_lines(), *k.line), k.count);
    }
}

// A font of height 0 (one that did not load) cannot make the dual gradient's per-character
// table: the table's complaint is logged for every character of the direct route.
TEST_F(FontTest, DualGradientTableOfAnUnloadedFontLogsPerCharacter) {
    ZANFont unloaded;
    ZANFourColors four;
    four.set(255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255);
    auto t = target(40, 10);
    zantest::clear_log();
    unloaded.print_dual_gradient(t.get(), "ab c", 0, 0, &four, 0.0f);
    EXPECT_EQ(count_line(zantest::log_lines(), kCreateTooFew), 4);
    EXPECT_EQ(ink_count(*t), 0);
}

// A scratch bitmap the off-screen route cannot make is still cleared, drawn into glyph by glyph
// and blitted: each step finds it invalid and logs so, and nothing reaches the target.
TEST_F(FontTest, OffScreenScratchThatCannotBeMade) {
    const std::string clear =
        "ZANBitmap - ZANBitmap::clear_to_color() - Error clearing: Surface invalid!";
    const std::string glyph =
        "ZANRLE - ZANRLE::draw_full_colored_sprite() - Error blitting: Destination surface "
        "invalid!";
    const std::string blit =
        "ZANBitmap - ZANBitmap::draw_full_sprite() - Error blitting: Destination or Source "
        "surface invalid!";
    auto t = target(40, 10);
    zantest::clear_log();
    zan_dd_inject_fault("CreateSurface", DDERR_OUTOFVIDEOMEMORY, 1);
    font.Cprint_solid(t.get(), "a b", 0, 0, 0xFFFF, 0.0f);
    zan_dd_clear_faults();
    const std::vector<std::string> lines = zantest::log_lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 5, lines.end()),
              (std::vector<std::string>{clear, glyph, glyph, glyph, blit}));
    EXPECT_EQ(ink_count(*t), 0);
}

// A line far wider than any surface can be (4096 pixels) on the off-screen route: the scratch
// bitmap covers only the part of the line that can land inside the target (and its clip
// rectangle, when it has one), so that part is drawn exactly as the direct route draws it, and
// nothing is logged. Under a clip rectangle smaller than the target only the rectangle's part is
// drawn.
TEST_F(FontTest, OffScreenLineWiderThanAnySurface) {
    // 96 glyphs 70 pixels wide in their own colours: 100 of them make a 7000-pixel line.
    ZANFont wide;
    fonttest::Picture p = fonttest::make_picture(fonttest::kProbeHeight, std::vector<int>(96, 70),
                                                 16, fonttest::probe_ink);
    wide.build_from_image(p.pixels.data(), p.width, p.height);
    std::string line;
    for (int i = 0; i < 100; i++)
        line += (char)('!' + i % 90);
    struct Case {
        int x;
        RECT clip;
        bool clipped;  // false: the target has no clip rectangle at all
    };
    const Case cases[] = {
        {-3000, {0, 0, 40, 10}, true},     // the middle of the line on screen
        {-6990, {0, 0, 40, 10}, true},     // its last glyph partly on screen
        {5, {0, 0, 40, 10}, true},         // its start
        {-3013, {7, 2, 33, 5}, true},      // a small clip rectangle
        {-3000, {-50, -9, 90, 30}, true},  // a clip rectangle larger than the target
        {-3000, {0, 0, 40, 10}, false},    // no clip rectangle: cut to the surface
        {-6990, {0, 0, 40, 10}, false},
        {5, {0, 0, 40, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + (c.clipped ? "" : ", no clip rectangle"));
        auto direct = target(40, 10);
        std::unique_ptr<ZANBitmap> off(new ZANBitmap(1));
        ASSERT_EQ(off->create(40, 10, 0), 1);
        off->clear();
        if (c.clipped) {
            ASSERT_EQ(off->set_clipper(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom), 1);
        }
        zantest::clear_log();
        wide.print(direct.get(), line.c_str(), c.x, 1, 0.0f);
        wide.Cprint(off.get(), line.c_str(), c.x, 1, 0.0f);
        EXPECT_EQ(zantest::log_lines(), std::vector<std::string>{});
        int inked = 0;
        for (int y = 0; y < 10; y++) {
            for (int x = 0; x < 40; x++) {
                const bool inside =
                    x >= c.clip.left && x < c.clip.right && y >= c.clip.top && y < c.clip.bottom;
                ASSERT_EQ(px(*off, x, y), inside ? px(*direct, x, y) : 0) << x << "," << y;
                inked += px(*off, x, y) != 0;
            }
        }
        EXPECT_GT(inked, 0);
    }
}

// A line wholly outside the target's clip rectangle makes no scratch bitmap at all: a failure
// waiting for the next surface creation is not met, and nothing is logged.
TEST_F(FontTest, OffScreenLineOutsideTheClipMakesNoScratch) {
    auto t = target(40, 10);
    zantest::clear_log();
    zan_dd_inject_fault("CreateSurface", DDERR_OUTOFVIDEOMEMORY, 1);
    font.Cprint_solid(t.get(), "a b", -100, 0, 0xFFFF, 0.0f);  // left of it
    font.Cprint_solid(t.get(), "a b", 0, 10, 0xFFFF, 0.0f);    // below it
    font.Cprint_solid(t.get(), "a b", 40, 0, 0xFFFF, 0.0f);    // right of it
    EXPECT_EQ(zantest::log_lines(), std::vector<std::string>{});
    // The failure is still pending: the next line that shows meets it.
    font.Cprint_solid(t.get(), "a b", 0, 0, 0xFFFF, 0.0f);
    zan_dd_clear_faults();
    EXPECT_GE(count_line(zantest::log_lines(),
                         "ZANBitmap - ZANBitmap::create():  Couldn't create the surface"),
              1);
    EXPECT_EQ(ink_count(*t), 0);
}

// Extreme positions and spacings keep the arithmetic defined (the sanitizer build stops on a
// signed overflow) and give what the exact sums give, on both routes.
TEST_F(FontTest, ExtremeArgumentsStayDefined) {
    struct Case {
        const char* name;
        std::function<void(ZANFont&, ZANBitmap*, int clip)> draw;
        std::vector<int> starts;  // ink starts of row 1
    };
    const Case cases[] = {
        // x1 + (x2 - x1) / 2 = 0: 'Hi' (10 wide) starts at -5, its 'i' at 2.
        {"centred on 0",
         [](ZANFont& f, ZANBitmap* t, int clip) {
             f.print_centered_solid(t, "Hi", -2000000000, 2000000000, 0, 0xFFFF, clip);
         },
         {0, 2}},
        // A spacing of 3e9: the second glyph lies far to the right, the first at 0.
        {"huge spacing",
         [](ZANFont& f, ZANBitmap* t, int clip) {
             if (clip == 1)
                 f.Cprint_solid(t, "ab", 0, 0, 0xFFFF, 3e9f);
             else
                 f.print_solid(t, "ab", 0, 0, 0xFFFF, 3e9f);
         },
         {0}},
        // Right-aligned at the left end of the int range, justified over the whole range.
        {"right edge at INT_MIN",
         [](ZANFont& f, ZANBitmap* t, int clip) {
             f.print_right_solid(t, "Hi", -2147483647 - 1, 0, 0xFFFF, clip);
         },
         {}},
        {"justified over the int range",
         [](ZANFont& f, ZANBitmap* t, int clip) {
             f.print_justified_solid(t, "Hi", -2147483647 - 1, 2147483647, 0, 0xFFFF, clip);
         },
         {}},
    };
    for (const Case& c : cases) {
        for (int clip = 0; clip <= 1; clip++) {
            SCOPED_TRACE(std::string(c.name) + (clip ? ", off-screen" : ", direct"));
            auto t = target(40, 10);
            c.draw(font, t.get(), clip);
            EXPECT_EQ(ink_starts(*t, 1), c.starts);
        }
    }
}
