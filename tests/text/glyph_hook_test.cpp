// The per-glyph hook between layout and drawing: a hook that changes nothing draws what no hook
// draws, on every layout family, style and route; offsets move glyphs across every edge and
// corner of a surface whose rows are padded (the padding stays untouched) and the off-screen
// route draws a moved glyph whole, as the direct route does; hidden glyphs are not drawn; and a
// hook's own colours replace those of every style.
#include <algorithm>
#include <functional>
#include <string.h>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <stdint.h>
#include <string>
#include <vector>

#include <zan/color/colors.h>
#include <zan/display/ZANBitmap.h>
#include <zan/text/ZANFont.h>
#include <zan/text/placed_glyph.h>

#include "support/padded_memory.h"
#include "text/font_fixture.h"
#include "text/style_cases.h"

using fonttest::apply_change;
using fonttest::Change;
using fonttest::FontTest;
using fonttest::ink_count;
using fonttest::kLine;
using fonttest::kParagraph;
using fonttest::Print;
using fonttest::style_cases;
using fonttest::StyleCase;

namespace {

// What a hook saw, glyph by glyph.
struct Seen {
    std::vector<ZANPlacedGlyph> glyphs;
};

void record(ZANPlacedGlyph* g, void* user) {
    static_cast<Seen*>(user)->glyphs.push_back(*g);
}

// A 5-6-5 surface over memory whose rows are `pad` pixels longer than the surface, the padding
// filled with a marker, and a clip rectangle over the whole surface.
class PaddedSurface : public zantest::PaddedMemory<uint16_t> {
public:
    PaddedSurface(int w, int h, int pad)
        : zantest::PaddedMemory<uint16_t>(w, h, pad, 0xDEAD, ZAN_PIXEL_R5G6B5) {}

    void clear() { fill(0); }
};

class GlyphHookTest : public FontTest {
protected:
    // The pixels of one print onto a fresh 80 x 40 target.
    std::vector<uint16_t> pixels_of(const Print& print, int clip) {
        auto t = target(80, 40);
        print(font, t.get(), clip);
        return zantest::surface_pixels(t->image);
    }

    void set_hook(Change* change) { font.glyph_hook = ZANGlyphHook{apply_change, change}; }
    void clear_hook() { font.glyph_hook = ZANGlyphHook{nullptr, nullptr}; }
};

// A hook that only looks draws exactly what no hook draws, and sees every character once, in
// order, where the layout put it.
TEST_F(GlyphHookTest, HookThatChangesNothingChangesNothing) {
    for (const StyleCase& sc : style_cases()) {
        const Print* families = sc.families;
        for (int family = 0; family < 3; family++) {
            for (int clip = 0; clip <= 1; clip++) {
                SCOPED_TRACE(std::string(sc.name) + " family " + std::to_string(family) + " clip " +
                             std::to_string(clip));
                clear_hook();
                const std::vector<uint16_t> plain = pixels_of(families[family], clip);
                Seen seen;
                font.glyph_hook = ZANGlyphHook{record, &seen};
                EXPECT_EQ(pixels_of(families[family], clip), plain);
                EXPECT_GT(plain.size() - std::count(plain.begin(), plain.end(), 0), 0u);
                const std::string text = family == 0 ? kLine : kParagraph;
                std::set<int> indexes;
                for (const ZANPlacedGlyph& g : seen.glyphs) {
                    ASSERT_GE(g.index, 0);
                    ASSERT_LT(g.index, (int)text.size());
                    EXPECT_EQ(g.code, (uint8_t)text[g.index]);
                    EXPECT_EQ(g.count, (int)text.size());
                    EXPECT_EQ(g.part,
                              family == 2 && g.index == 0 ? ZAN_PART_INITIAL : ZAN_PART_LINE);
                    EXPECT_TRUE(indexes.insert(g.index).second) << "glyph seen twice";
                }
                // A line shows every character; a paragraph every one but the spaces it wraps at.
                if (family == 0)
                    EXPECT_EQ(seen.glyphs.size(), text.size());
                else
                    EXPECT_GE(seen.glyphs.size(), text.size() - 3);
                EXPECT_EQ(indexes.count(0), 1u);
            }
        }
    }
    clear_hook();
}

// A line's glyphs, handed to the hook: x steps by the advance on a left-aligned line, both routes
// give the target's places, and a paragraph's lines number from the top.
TEST_F(GlyphHookTest, PlacesAndLinesSeenByTheHook) {
    for (int clip = 0; clip <= 1; clip++) {
        Seen seen;
        font.glyph_hook = ZANGlyphHook{record, &seen};
        auto t = target(80, 40);
        font.print_left_solid(t.get(), kLine, 11, 9, 0xFFFF, clip);
        ASSERT_EQ(seen.glyphs.size(), strlen(kLine));
        int x = 11;
        for (const ZANPlacedGlyph& g : seen.glyphs) {
            EXPECT_EQ(g.x, x);
            EXPECT_EQ(g.y, 9);
            EXPECT_EQ(g.line, 0);
            EXPECT_EQ(g.height, fonttest::kProbeHeight);
            EXPECT_EQ(g.advance, fonttest::probe_width(g.code));
            EXPECT_EQ(g.paint, ZAN_PAINT_SOLID);
            EXPECT_EQ(g.color, 0xFFFF);
            x += g.advance;
        }
        seen.glyphs.clear();
        font.print_paragraph_solid(t.get(), kParagraph, 3, 40, 2, 0xFFFF, clip, 0);
        ASSERT_FALSE(seen.glyphs.empty());
        int last_line = 0;
        for (const ZANPlacedGlyph& g : seen.glyphs) {
            EXPECT_GE(g.line, last_line);
            EXPECT_EQ(g.y, 2 + g.line * fonttest::kProbeHeight) << g.index;
            last_line = g.line;
        }
        EXPECT_GE(last_line, 2);
    }
    clear_hook();
}

// Every glyph moved by the same offset lands where the line printed that much further lands,
// across every edge and corner of a surface with padded rows, on both routes; the padding is
// never written.
TEST_F(GlyphHookTest, OffsetsAcrossEveryEdgeAndCorner) {
    const int kX = 10, kY = 7;
    const int offsets_x[] = {-60, -45, -12, 0, 9, 25, 40};
    const int offsets_y[] = {-14, -10, -3, 0, 4, 8, 12};
    PaddedSurface expected(48, 20, 6);
    PaddedSurface moved(48, 20, 6);
    for (int dx : offsets_x) {
        for (int dy : offsets_y) {
            SCOPED_TRACE("offset " + std::to_string(dx) + ", " + std::to_string(dy));
            clear_hook();
            expected.clear();
            font.print_left_solid(expected.get(), kLine, kX + dx, kY + dy, 0xFBE0, 0);
            Change shift = [&](ZANPlacedGlyph* g) {
                g->offset_x = dx;
                g->offset_y = dy;
            };
            for (int clip = 0; clip <= 1; clip++) {
                SCOPED_TRACE(clip);
                set_hook(&shift);
                moved.clear();
                font.print_left_solid(moved.get(), kLine, kX, kY, 0xFBE0, clip);
                EXPECT_EQ(moved.visible(), expected.visible());
                EXPECT_EQ(moved.padding_changed(), 0);
            }
            EXPECT_EQ(expected.padding_changed(), 0);
        }
    }
    clear_hook();
}

// Glyphs moved each by its own offset (a wave, a letter raised 12 pixels above the line): the
// off-screen route draws them whole, exactly as the direct route does, in every style.
TEST_F(GlyphHookTest, MovedGlyphsAreNotCutOffScreen) {
    Change wave = [](ZANPlacedGlyph* g) {
        g->offset_y = g->index % 2 ? -12 : 3 * (g->index % 3);
        g->offset_x = g->index == 2 ? -4 : 0;
    };
    for (const StyleCase& sc : style_cases()) {
        SCOPED_TRACE(sc.name);
        set_hook(&wave);
        // A line low enough for its raised letters to stay on the surface.
        auto direct = target(80, 40);
        auto offscreen = target(80, 40);
        font.print_left_solid(direct.get(), kLine, 5, 20, 0x07FF, 0);
        font.print_left_solid(offscreen.get(), kLine, 5, 20, 0x07FF, 1);
        EXPECT_EQ(zantest::surface_pixels(offscreen->image),
                  zantest::surface_pixels(direct->image));
        // Ink above the line's top row: the raised letters were drawn.
        int above = 0;
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 80; x++)
                above += fonttest::px(*offscreen, x, y) != 0;
        EXPECT_GT(above, 0);
        // The style's own line (centred, so without spacing: both routes place it alike).
        EXPECT_EQ(pixels_of(sc.families[0], 1), pixels_of(sc.families[0], 0));
    }
    clear_hook();
}

// Hidden glyphs are not drawn: the line with every other glyph hidden is the visible glyphs
// printed one by one where the line put them; a line wholly hidden leaves no ink.
TEST_F(GlyphHookTest, HiddenGlyphs) {
    Seen seen;
    font.glyph_hook = ZANGlyphHook{record, &seen};
    auto probe = target(80, 40);
    font.print_left(probe.get(), kLine, 6, 9, 0);
    ASSERT_EQ(seen.glyphs.size(), strlen(kLine));
    clear_hook();
    auto expected = target(80, 40);
    for (const ZANPlacedGlyph& g : seen.glyphs)
        if (g.index % 2 == 0)
            font.print_left(expected.get(), std::string(1, (char)g.code).c_str(), g.x, g.y, 0);
    ASSERT_GT(ink_count(*expected), 0);

    Change odd_hidden = [](ZANPlacedGlyph* g) { g->visible = g->index % 2 == 0; };
    Change all_hidden = [](ZANPlacedGlyph* g) { g->visible = 0; };
    for (int clip = 0; clip <= 1; clip++) {
        SCOPED_TRACE(clip);
        set_hook(&odd_hidden);
        auto t = target(80, 40);
        font.print_left(t.get(), kLine, 6, 9, clip);
        EXPECT_EQ(zantest::surface_pixels(t->image), zantest::surface_pixels(expected->image));
        for (const StyleCase& sc : style_cases()) {
            set_hook(&all_hidden);
            SCOPED_TRACE(sc.name);
            for (const Print& p : sc.families) {
                auto none = target(80, 40);
                p(font, none.get(), clip);
                EXPECT_EQ(ink_count(*none), 0);
            }
        }
    }
    clear_hook();
}

// A hook's own colours win over every style's: each glyph solid in a colour of its index, or in
// rows of a table of the hook's own, draws the same in all seven styles, on both routes and in
// every layout family, and each visible glyph shows its own colour.
TEST_F(GlyphHookTest, OwnColoursWithEveryStyle) {
    ZANColorGradientTable rows;
    rows.create(fonttest::kProbeHeight, 10, 250, 10, 250, 10, 250);
    Change rainbow = [](ZANPlacedGlyph* g) {
        g->paint = ZAN_PAINT_SOLID;
        g->color = RGB16(40 + 9 * g->index, 255 - 7 * g->index, 16 * (g->index % 16));
    };
    Change own_rows = [&](ZANPlacedGlyph* g) {
        g->paint = g->index % 2 ? ZAN_PAINT_ROWS : ZAN_PAINT_SOLID;
        g->table = &rows;
        g->color = RGB16(255, 255, 255);
    };
    const std::vector<StyleCase> cases = style_cases();
    for (Change* change : {&rainbow, &own_rows}) {
        for (int family = 0; family < 3; family++) {
            for (int clip = 0; clip <= 1; clip++) {
                SCOPED_TRACE("family " + std::to_string(family) + " clip " + std::to_string(clip));
                set_hook(change);
                const Print* solid_family = cases[1].families;
                const std::vector<uint16_t> reference = pixels_of(solid_family[family], clip);
                std::set<uint16_t> colors(reference.begin(), reference.end());
                colors.erase(0);
                EXPECT_GE(colors.size(), change == &rainbow ? 4u : 2u);
                for (const StyleCase& sc : cases) {
                    SCOPED_TRACE(sc.name);
                    const Print* families = sc.families;
                    EXPECT_EQ(pixels_of(families[family], clip), reference);
                }
            }
        }
    }
    clear_hook();
}

}  // namespace
