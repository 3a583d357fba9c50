// Texts at an opacity: on X8R8G8B8, A8R8G8B8 and R5G6B5 targets every colour style and layout
// family (line, paragraph, paragraph with an initial) printed at an opacity equals, pixel for
// pixel, its opaque print blended over the background by the format's rule, worked out here
// channel by channel (support/blend_reference.h); the direct and off-screen routes agree, the
// off-screen route cuts to the clip rectangle and never writes the rows' padding; a hook's
// opacity per glyph is each glyph's own; 255 draws the plain pixels; nothing is logged.
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdint.h>
#include <string>
#include <vector>

#include <zan/color/colors.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/surface_format.h>
#include <zan/text/ZANFont.h>
#include <zan/text/placed_glyph.h>
#include <zan/text/style_args.h>

#include "support/blend_reference.h"
#include "support/padded_memory.h"
#include "text/font_fixture.h"
#include "text/style_cases.h"

using fonttest::FontTest;
using fonttest::apply_change;
using fonttest::Change;
using fonttest::kLine;
using fonttest::kParagraph;
using fonttest::Print;
using fonttest::style_cases;
using fonttest::StyleCase;


namespace {

// A surface over memory whose rows are 5 pixels longer than the surface (the padding holds a
// marker), of a 32-bit or 16-bit format, a background of many colours (alpha and X bytes varied
// too on 32 bits, no magenta), and a clip rectangle, the whole surface unless one is given.
// Pixels are read back as 32-bit values whatever the format.
class Surface {
public:
    static constexpr int W = 80, H = 40;

    Surface(ZANPixelFormatId id, RECT clip = {0, 0, W, H}) : format_(zan_pixel_formats[id]) {
        if (format_.bytes == 4)
            wide_.reset(new zantest::PaddedMemory<uint32_t>(W, H, 5, 0xDEADBEEFu, id, clip));
        else
            narrow_.reset(new zantest::PaddedMemory<uint16_t>(W, H, 5, 0xBEEF, id, clip));
        reset();
    }

    ZANBitmap* get() { return wide_ ? wide_->get() : narrow_->get(); }

    uint32_t background(int x, int y) const {
        const uint32_t a = 0x20 + 3 * y, r = (17 * x + 5 * y) % 200, g = (90 + 2 * x) % 256,
                       b = (40 + 11 * y) % 256;
        if (format_.bytes == 4)
            return a << 24 | r << 16 | g << 8 | b;
        return (r >> (8 - format_.red_bits)) << format_.red_shift |
               (g >> (8 - format_.green_bits)) << format_.green_shift |
               (b >> (8 - format_.blue_bits)) << format_.blue_shift;
    }

    void reset() {
        if (wide_)
            wide_->paint([this](int x, int y) { return background(x, y); });
        else
            narrow_->paint([this](int x, int y) { return (uint16_t)background(x, y); });
    }

    std::vector<uint32_t> visible() const {
        if (wide_)
            return wide_->visible();
        const std::vector<uint16_t> narrow = narrow_->visible();
        return std::vector<uint32_t>(narrow.begin(), narrow.end());
    }

    int padding_changed() const {
        return wide_ ? wide_->padding_changed() : narrow_->padding_changed();
    }

    // Pixels of the background.
    std::vector<uint32_t> background_pixels() const {
        std::vector<uint32_t> out;
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++)
                out.push_back(background(x, y));
        return out;
    }

    // One ink pixel over one pixel at `opacity`, by the format's rule.
    uint32_t blend(uint32_t ink, uint32_t under, int opacity) const {
        return zantest::reference_blend_in(format_, ink, under, opacity);
    }

    // Each pixel of `opaque` blended over the background at `opacity`.
    std::vector<uint32_t> blended(const std::vector<uint32_t>& opaque, int opacity) const {
        std::vector<uint32_t> out = background_pixels();
        for (size_t i = 0; i < out.size(); i++)
            out[i] = blend(opaque[i], out[i], opacity);
        return out;
    }

    // How many pixels differ from the background.
    int changed(const std::vector<uint32_t>& pixels) const {
        const std::vector<uint32_t> under = background_pixels();
        int n = 0;
        for (size_t i = 0; i < pixels.size(); i++)
            n += pixels[i] != under[i];
        return n;
    }

private:
    const ZANPixelFormat& format_;
    std::unique_ptr<zantest::PaddedMemory<uint32_t>> wide_;
    std::unique_ptr<zantest::PaddedMemory<uint16_t>> narrow_;
};

// Equal pixel lists, or where the first difference lies and how many there are.
::testing::AssertionResult same(const std::vector<uint32_t>& got,
                                const std::vector<uint32_t>& want) {
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << "sizes " << got.size() << " and " << want.size();
    int differ = 0;
    size_t first = 0;
    for (size_t i = 0; i < got.size(); i++)
        if (got[i] != want[i] && differ++ == 0)
            first = i;
    if (differ == 0)
        return ::testing::AssertionSuccess();
    char line[160];
    snprintf(line, sizeof(line), "%d pixels differ, the first at (%d, %d): %08X, not %08X", differ,
             (int)(first % Surface::W), (int)(first / Surface::W), got[first], want[first]);
    return ::testing::AssertionFailure() << line;
}

// The 16-bit format is the fixture font's own (its glyphs' colours are 5-6-5).
const ZANPixelFormatId kFormats[] = {ZAN_PIXEL_X8R8G8B8, ZAN_PIXEL_A8R8G8B8, ZAN_PIXEL_R5G6B5};

class OpacityTest : public FontTest {
protected:
    void TearDown() override {
        font.opacity = 255;
        font.glyph_hook = ZANGlyphHook{nullptr, nullptr};
        // The 32-bit surfaces over memory made their format the engine's; later tests draw 16.
        set_display_pixel_format(&zan_pixel_formats[ZAN_PIXEL_R5G6B5]);
        FontTest::TearDown();
    }

    // The pixels of one print at the font's opacity `opacity`.
    std::vector<uint32_t> print_at(Surface& s, const Print& print, int clip, int opacity) {
        s.reset();
        font.opacity = opacity;
        print(font, s.get(), clip);
        font.opacity = 255;
        EXPECT_EQ(s.padding_changed(), 0);
        return s.visible();
    }
};

// Every style, family and route at several opacities is its opaque print blended by the rule;
// the routes agree wherever their opaque prints agree (the line: always), and 255 is the plain
// print itself.
TEST_F(OpacityTest, EveryStyleFamilyAndRouteAgainstTheRule) {
    const int opacities[] = {0, 1, 77, 100, 128, 254, 255};
    for (ZANPixelFormatId id : kFormats) {
        Surface surface(id);
        for (const StyleCase& sc : style_cases()) {
            for (int family = 0; family < 3; family++) {
                SCOPED_TRACE(std::string(sc.name) + " family " + std::to_string(family) +
                             " format " + std::to_string(id));
                const Print& print = sc.families[family];
                // The opaque prints, with no opacity given at all (the font's default).
                std::vector<uint32_t> opaque[2];
                for (int clip = 0; clip <= 1; clip++) {
                    surface.reset();
                    print(font, surface.get(), clip);
                    opaque[clip] = surface.visible();
                    EXPECT_GT(surface.changed(opaque[clip]), 20);
                }
                if (family == 0) {
                    EXPECT_TRUE(same(opaque[1], opaque[0]));
                }
                for (int o : opacities) {
                    SCOPED_TRACE("opacity " + std::to_string(o));
                    std::vector<uint32_t> drawn[2];
                    for (int clip = 0; clip <= 1; clip++) {
                        drawn[clip] = print_at(surface, print, clip, o);
                        EXPECT_TRUE(same(drawn[clip], surface.blended(opaque[clip], o)))
                            << "clip " << clip;
                    }
                    if (opaque[0] == opaque[1]) {
                        EXPECT_TRUE(same(drawn[1], drawn[0]));
                    }
                    if (o == 255) {
                        EXPECT_TRUE(same(drawn[0], opaque[0]));
                    }
                }
            }
        }
    }
    EXPECT_TRUE(zantest::log_lines().empty());
}

// The styled entries take an opacity of their own over the font's; a negative one is the font's.
TEST_F(OpacityTest, StyledEntriesTakeAnOpacityOfTheirOwn) {
    Surface surface(ZAN_PIXEL_X8R8G8B8);
    const Print by_font = [](ZANFont& f, ZANBitmap* s, int c) {
        f.print_aligned_solid(s, kLine, 4, 70, 7, RGB16(250, 250, 0), c, ZAN_ALIGN_LEFT);
    };
    const ZANStyleArgs style = ZANStyleArgs::solid(RGB16(250, 250, 0));
    for (int clip = 0; clip <= 1; clip++) {
        const std::vector<uint32_t> want = print_at(surface, by_font, clip, 90);
        surface.reset();
        font.opacity = 200;
        font.print_line_styled(surface.get(), kLine, 4, 70, 7, style, clip, ZAN_ALIGN_LEFT,
                               nullptr, 90);
        EXPECT_TRUE(same(surface.visible(), want));
        surface.reset();
        font.opacity = 90;
        font.print_line_styled(surface.get(), kLine, 4, 70, 7, style, clip, ZAN_ALIGN_LEFT,
                               nullptr, ZAN_OPACITY_OF_FONT);
        EXPECT_TRUE(same(surface.visible(), want));
        font.opacity = 255;
    }
}

// A hook's opacity is each glyph's own: the line equals its glyphs printed one by one, each
// opaque and blended at its opacity; glyphs moved across the edges keep to the surface, and the
// off-screen route keeps to the clip rectangle, outside which the direct route's pixels are not
// drawn (the direct route ignores clippers, as the plain draws do).
TEST_F(OpacityTest, EachGlyphAtTheOpacityItsHookGives) {
    const int kOpacity[] = {255, 30, 128, 0, 200, 254};  // by glyph index
    const RECT clip = {9, 3, 61, 31};
    for (ZANPixelFormatId id : kFormats) {
        for (int dy : {0, -9, 33}) {
            SCOPED_TRACE("format " + std::to_string(id) + " dy " + std::to_string(dy));
            Surface surface(id, clip);
            // Each glyph alone, opaque, where the line puts it: hidden all but one.
            std::vector<uint32_t> want = surface.background_pixels();
            for (int k = 0; k < 6; k++) {
                Change only_k = [&](ZANPlacedGlyph* g) {
                    g->visible = g->index == k;
                    g->offset_y = dy + (g->index % 2) * 4;
                    g->offset_x = g->index == 0 ? -8 : 0;
                };
                font.glyph_hook = ZANGlyphHook{apply_change, &only_k};
                surface.reset();
                font.print_left_solid(surface.get(), kLine, 3, 10, RGB16(60, 250, 200), 0);
                const std::vector<uint32_t> alone = surface.visible();
                const std::vector<uint32_t> under = surface.background_pixels();
                for (size_t i = 0; i < want.size(); i++)
                    if (alone[i] != under[i])
                        want[i] = surface.blend(alone[i], want[i], kOpacity[k]);
            }
            Change per_glyph = [&](ZANPlacedGlyph* g) {
                EXPECT_EQ(g->opacity, 255);
                g->opacity = kOpacity[g->index];
                g->offset_y = dy + (g->index % 2) * 4;
                g->offset_x = g->index == 0 ? -8 : 0;
            };
            font.glyph_hook = ZANGlyphHook{apply_change, &per_glyph};
            surface.reset();
            font.print_left_solid(surface.get(), kLine, 3, 10, RGB16(60, 250, 200), 0);
            EXPECT_TRUE(same(surface.visible(), want));
            surface.reset();
            font.print_left_solid(surface.get(), kLine, 3, 10, RGB16(60, 250, 200), 1);
            std::vector<uint32_t> cut = surface.background_pixels();
            for (int y = clip.top; y < clip.bottom; y++)
                for (int x = clip.left; x < clip.right; x++)
                    cut[(size_t)y * Surface::W + x] = want[(size_t)y * Surface::W + x];
            EXPECT_TRUE(same(surface.visible(), cut));
            EXPECT_EQ(surface.padding_changed(), 0);
            if (dy == 0) {
                EXPECT_GT(surface.changed(cut), 20);
            }
        }
    }
    font.glyph_hook = ZANGlyphHook{nullptr, nullptr};
    EXPECT_TRUE(zantest::log_lines().empty());
}

}  // namespace
