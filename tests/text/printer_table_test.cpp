// Every one of the 56 named printers against the layout core it stands for: each named printer
// must draw the same pixels as its layer's core called with the matching colour-style row, the
// same colour arguments in the same order, the same route and the same alignment. Distinct
// colour channels and asymmetric positions make swapped or dropped arguments show.
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <zan/text/ZANFont.h>
#include <zan/text/font_style.h>

#include "text/font_fixture.h"

using fonttest::FontTest;

// The layout cores, reached through ZANFont's friend declaration.
struct ZANFontCores {
    // Forwards to line_base, the only core that takes a spacing and a route. The DIRECT and
    // OFFSCREEN layers both come here and differ only in passing ZAN_ROUTE_DIRECT or
    // ZAN_ROUTE_CLIPPED.
    static void base(ZANFont& f, ZANBitmap* s, const ZANText& t, int x, int y,
                     const ZANStyleArgs& style, float spacing, int route) {
        f.line_base(s, t, x, y, style, spacing, route);
    }
    // Left and right lines take a single anchor x. The table gives the right one kXRight, so a
    // right printer that forwarded to the left core would draw elsewhere.
    static void left(ZANFont& f, ZANBitmap* s, const ZANText& t, int x, int y,
                     const ZANStyleArgs& style, int clip) {
        f.line_left(s, t, x, y, style, clip);
    }
    static void right(ZANFont& f, ZANBitmap* s, const ZANText& t, int x, int y,
                      const ZANStyleArgs& style, int clip) {
        f.line_right(s, t, x, y, style, clip);
    }
    // Centred and justified lines take a span x1..x2 instead of an anchor. Both layers use
    // kX1..kX2.
    static void centered(ZANFont& f, ZANBitmap* s, const ZANText& t, int x1, int x2, int y,
                         const ZANStyleArgs& style, int clip) {
        f.line_centered(s, t, x1, x2, y, style, clip);
    }
    static void justified(ZANFont& f, ZANBitmap* s, const ZANText& t, int x1, int x2, int y,
                          const ZANStyleArgs& style, int clip) {
        f.line_justified(s, t, x1, x2, y, style, clip);
    }
    // Like the span cores, plus an alignment code. The test tries codes 0 to 3 on this core.
    static void aligned(ZANFont& f, ZANBitmap* s, const ZANText& t, int x1, int x2, int y,
                        const ZANStyleArgs& style, int clip, int alignment) {
        f.line_aligned(s, t, x1, x2, y, style, clip, alignment);
    }
    // One core serves both paragraph layers. with_initial selects the plain paragraph or the one
    // with an initial capital, and the plain call passes no cap font and zero cap lines.
    static void paragraph(ZANFont& f, ZANBitmap* s, const ZANText& t, int left, int right, int y,
                          const ZANStyleArgs& style, ZANFont* cap_font, int cap_lines, int clip,
                          int alignment, int with_initial) {
        f.paragraph(s, t, left, right, y, style, cap_font, cap_lines, clip, alignment,
                    with_initial);
    }
};

namespace {

// The layer a named printer belongs to, which fixes its core and the codes it is tried with.
enum Layer { DIRECT, OFFSCREEN, LEFT, RIGHT, CENTERED, JUSTIFIED, ALIGNED, PARAGRAPH, INITIAL };

// The arguments every printer is given (the same in the named call and in the core call).
const char* const kLine = "Hi We.";
// Line layers print kLine. Paragraph layers print this longer text in the box kLeft..kRight,
// starting at row kTop.
const char* const kParagraph = "Hi We. WiH eW iH. We Hi";
// kX and kXRight anchor the single-edge lines. The span kX1..kX2 sits off-centre in the 200-wide
// target, so swapping or replacing an edge moves the ink.
const int kX = 13, kY = 7, kXRight = 150, kX1 = 9, kX2 = 170;
const int kLeft = 4, kRight = 70, kTop = 3, kCapLines = 2;
// Only the base cores receive a spacing. A fractional value lets a spacing that was dropped or
// passed as an int show up as different pixels.
const float kSpacing = 1.5f;
// Colours 1, 2, 3 as nine distinct channels; colour 4 of the dual gradient.
const int c[9] = {200, 40, 90, 10, 220, 130, 70, 160, 250};
// Colour 4 is used only by the dual gradient. Its channels differ from all nine in c, so a colour
// taken from the wrong slot changes the result.
const int c4[3] = {250, 5, 60};

using Draw = std::function<void(ZANBitmap* s, int clip, int alignment)>;

// One row of the table: a named printer, the layer whose core it must equal, and the style it must
// hand to that core.
struct Printer {
    const char* name;
    Layer layer;
    // Receives the surface, a route value used as the clip argument, and an alignment. Lambdas for
    // layers without a clip or alignment ignore the arguments they don't take.
    Draw named;
    // The style row and colour arguments the printer must hand to its core.
    std::function<ZANStyleArgs()> style;
};

class PrinterTable : public FontTest {
protected:
    // The base SetUp must run first: it builds font, and the gradient table below is sized from
    // font.height.
    void SetUp() override {
        FontTest::SetUp();
        // The second probe font is used only by the INITIAL layer, as the capital font.
        fonttest::build_probe_font(&cap_font, 9);
        // Colour 1 packed into one RGB16 value. It goes both to the solid printers and to
        // ZANStyleArgs::solid, so both sides get the same word.
        solid = RGB16(c[0], c[1], c[2]);
        // One table from colour 1 to colour 2 with one entry per font row. The named vertical line
        // printers and ZANStyleArgs::vertical both receive its address, so both read the same
        // entries.
        table.create(font.height, c[0], c[1], c[2], c[3], c[4], c[5]);
        // Colours 1 to 3 in their nine channels, then colour 4 from c4.
        four.set(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c4[0], c4[1], c4[2]);
    }

    // The core call matching a printer of `layer`.
    void core(Layer layer, ZANBitmap* s, const ZANStyleArgs& style, int clip, int alignment) {
        // Each layer fixes its text, positions and core. clip reaches every core except base, and
        // alignment reaches only the aligned and paragraph cores.
        switch (layer) {
            case DIRECT:
                // Both base layers use the same position and spacing. Only the route differs,
                // which the clipped target turns into different pixels.
                ZANFontCores::base(font, s, kLine, kX, kY, style, kSpacing, ZAN_ROUTE_DIRECT);
                break;
            case OFFSCREEN:
                ZANFontCores::base(font, s, kLine, kX, kY, style, kSpacing, ZAN_ROUTE_CLIPPED);
                break;
            case LEFT:
                ZANFontCores::left(font, s, kLine, kX, kY, style, clip);
                break;
            case RIGHT:
                // The right core gets kXRight, matching the named right printers rather than kX.
                ZANFontCores::right(font, s, kLine, kXRight, kY, style, clip);
                break;
            case CENTERED:
                ZANFontCores::centered(font, s, kLine, kX1, kX2, kY, style, clip);
                break;
            case JUSTIFIED:
                ZANFontCores::justified(font, s, kLine, kX1, kX2, kY, style, clip);
                break;
            case ALIGNED:
                ZANFontCores::aligned(font, s, kLine, kX1, kX2, kY, style, clip, alignment);
                break;
            case PARAGRAPH:
                // A plain paragraph has no capital: null font, zero cap lines and the plain flag.
                ZANFontCores::paragraph(font, s, kParagraph, kLeft, kRight, kTop, style, nullptr, 0,
                                        clip, alignment, ZAN_PARAGRAPH_PLAIN);
                break;
            case INITIAL:
                // The initial paragraphs pass the fixture's cap font and kCapLines, the same
                // values the named initial printers receive through cap.
                ZANFontCores::paragraph(font, s, kParagraph, kLeft, kRight, kTop, style, &cap_font,
                                        kCapLines, clip, alignment, ZAN_PARAGRAPH_WITH_INITIAL);
                break;
        }
    }

    // Builds the 56 rows afresh on each call. The lambdas hold pointers into this fixture, so the
    // rows must not outlive it.
    std::vector<Printer> printers();

    // A target whose clipper ends at row 10, through the first line's glyphs (rows 7 to 12) and
    // above the paragraphs' later lines, so that the two routes draw different pixels: the
    // off-screen route is cut by the clipper, the direct one only by the surface's edges.
    std::unique_ptr<ZANBitmap> clipped_target() {
        // The target is 200 wide and 80 high, wide enough for the span up to kX2 = 170 and the
        // right anchor at 150.
        std::unique_ptr<ZANBitmap> b = target(200, 80);
        // set_clipper is expected to return 1. On failure the test records it but still returns
        // the target.
        EXPECT_EQ(b->set_clipper(0, 0, 200, 10), 1);
        return b;
    }

    // Set up in SetUp and read through pointers or references by the printer lambdas and by
    // core(), so every row draws with the same font and colour objects.
    ZANFont cap_font;
    uint16_t solid = 0;
    ZANColorGradientTable table;
    ZANFourColors four;
};

// The 56 named printers. Channel arguments are passed from c[] in order; the style each must
// reach is written out beside it.
std::vector<Printer> PrinterTable::printers() {
    // Converted once. The lambdas capture these ZANText objects by value.
    const ZANText t = kLine;
    const ZANText p = kParagraph;
    // Each factory builds the style a row expects. The test calls it anew for every comparison
    // through pr.style().
    auto own = [] { return ZANStyleArgs::own(); };
    // Captures this, so the factory reads solid when it runs, after SetUp has set it.
    auto sol = [this] { return ZANStyleArgs::solid(solid); };
    auto ver = [this] { return ZANStyleArgs::vertical(&table); };
    // The named line and paragraph horizontal printers both expect this style, with the six
    // channels of colours 1 and 2 in order.
    auto hor = [] {
        return ZANStyleArgs::two_colors(ZAN_STYLE_HORIZONTAL_GRADIENT, c[0], c[1], c[2], c[3], c[4],
                                        c[5]);
    };
    auto hor3 = [] {
        return ZANStyleArgs::three_colors(ZAN_STYLE_HORIZONTAL_GRADIENT_3WAY, c[0], c[1], c[2],
                                          c[3], c[4], c[5], c[6], c[7], c[8]);
    };
    // Unlike ver, which passes the prebuilt table, the paragraph vertical styles carry the raw
    // channels. This matches the paragraph printers, which take channels rather than a table.
    auto pver = [] {
        return ZANStyleArgs::two_colors(ZAN_STYLE_VERTICAL_GRADIENT, c[0], c[1], c[2], c[3], c[4],
                                        c[5]);
    };
    auto pver3 = [] {
        return ZANStyleArgs::three_colors(ZAN_STYLE_VERTICAL_GRADIENT_3WAY, c[0], c[1], c[2], c[3],
                                          c[4], c[5], c[6], c[7], c[8]);
    };
    auto dual = [this] { return ZANStyleArgs::dual(&four); };
    // Shorthands for the colour argument lists.
#define C6 c[0], c[1], c[2], c[3], c[4], c[5]
// C6 and C9 expand to the colour arguments in slot order. They are undefined right after the table
// so they don't leak into later code.
#define C9 c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]
    // The lambdas capture f by reference with &f. Under a plain [=] the reference would be
    // captured by copy, copying the whole ZANFont.
    ZANFont& f = font;
    // These pointers and the copied solid value are captured by value. They point at fixture
    // members that live for the whole test.
    ZANFont* cap = &cap_font;
    ZANColorGradientTable* tb = &table;
    ZANFourColors* fc = &four;
    const uint16_t so = solid;
    // Six colour styles times seven line printers give 42 rows. Seven plain and seven initial
    // paragraph printers bring the total to 56.
    std::vector<Printer> v = {
        // ---- own colours ----
        {"print", DIRECT, [=, &f](ZANBitmap* s, int, int) { f.print(s, t, kX, kY, kSpacing); }, own},
        {"Cprint", OFFSCREEN, [=, &f](ZANBitmap* s, int, int) { f.Cprint(s, t, kX, kY, kSpacing); }, own},
        {"print_left", LEFT, [=, &f](ZANBitmap* s, int k, int) { f.print_left(s, t, kX, kY, k); }, own},
        {"print_right", RIGHT, [=, &f](ZANBitmap* s, int k, int) { f.print_right(s, t, kXRight, kY, k); }, own},
        {"print_centered", CENTERED, [=, &f](ZANBitmap* s, int k, int) { f.print_centered(s, t, kX1, kX2, kY, k); }, own},
        {"print_justified", JUSTIFIED, [=, &f](ZANBitmap* s, int k, int) { f.print_justified(s, t, kX1, kX2, kY, k); }, own},
        {"print_aligned", ALIGNED, [=, &f](ZANBitmap* s, int k, int a) { f.print_aligned(s, t, kX1, kX2, kY, k, a); }, own},
        // ---- solid ----
        {"print_solid", DIRECT, [=, &f](ZANBitmap* s, int, int) { f.print_solid(s, t, kX, kY, so, kSpacing); }, sol},
        {"Cprint_solid", OFFSCREEN, [=, &f](ZANBitmap* s, int, int) { f.Cprint_solid(s, t, kX, kY, so, kSpacing); }, sol},
        {"print_left_solid", LEFT, [=, &f](ZANBitmap* s, int k, int) { f.print_left_solid(s, t, kX, kY, so, k); }, sol},
        {"print_right_solid", RIGHT, [=, &f](ZANBitmap* s, int k, int) { f.print_right_solid(s, t, kXRight, kY, so, k); }, sol},
        {"print_centered_solid", CENTERED, [=, &f](ZANBitmap* s, int k, int) { f.print_centered_solid(s, t, kX1, kX2, kY, so, k); }, sol},
        {"print_justified_solid", JUSTIFIED, [=, &f](ZANBitmap* s, int k, int) { f.print_justified_solid(s, t, kX1, kX2, kY, so, k); }, sol},
        {"print_aligned_solid", ALIGNED, [=, &f](ZANBitmap* s, int k, int a) { f.print_aligned_solid(s, t, kX1, kX2, kY, so, k, a); }, sol},
        // ---- vertical gradient ----
        {"print_vertical_gradient", DIRECT, [=, &f](ZANBitmap* s, int, int) { f.print_vertical_gradient(s, t, kX, kY, tb, kSpacing); }, ver},
        {"Cprint_vertical_gradient", OFFSCREEN, [=, &f](ZANBitmap* s, int, int) { f.Cprint_vertical_gradient(s, t, kX, kY, tb, kSpacing); }, ver},
        {"print_left_vertical_gradient", LEFT, [=, &f](ZANBitmap* s, int k, int) { f.print_left_vertical_gradient(s, t, kX, kY, tb, k); }, ver},
        {"print_right_vertical_gradient", RIGHT, [=, &f](ZANBitmap* s, int k, int) { f.print_right_vertical_gradient(s, t, kXRight, kY, tb, k); }, ver},
        {"print_centered_vertical_gradient", CENTERED, [=, &f](ZANBitmap* s, int k, int) { f.print_centered_vertical_gradient(s, t, kX1, kX2, kY, tb, k); }, ver},
        {"print_justified_vertical_gradient", JUSTIFIED, [=, &f](ZANBitmap* s, int k, int) { f.print_justified_vertical_gradient(s, t, kX1, kX2, kY, tb, k); }, ver},
        {"print_aligned_vertical_gradient", ALIGNED, [=, &f](ZANBitmap* s, int k, int a) { f.print_aligned_vertical_gradient(s, t, kX1, kX2, kY, tb, k, a); }, ver},
        // ---- horizontal gradient ----
        {"print_horizontal_gradient", DIRECT, [=, &f](ZANBitmap* s, int, int) { f.print_horizontal_gradient(s, t, kX, kY, C6, kSpacing); }, hor},
        {"Cprint_horizontal_gradient", OFFSCREEN, [=, &f](ZANBitmap* s, int, int) { f.Cprint_horizontal_gradient(s, t, kX, kY, C6, kSpacing); }, hor},
        {"print_left_horizontal_gradient", LEFT, [=, &f](ZANBitmap* s, int k, int) { f.print_left_horizontal_gradient(s, t, kX, kY, C6, k); }, hor},
        {"print_right_horizontal_gradient", RIGHT, [=, &f](ZANBitmap* s, int k, int) { f.print_right_horizontal_gradient(s, t, kXRight, kY, C6, k); }, hor},
        {"print_centered_horizontal_gradient", CENTERED, [=, &f](ZANBitmap* s, int k, int) { f.print_centered_horizontal_gradient(s, t, kX1, kX2, kY, C6, k); }, hor},
        {"print_justified_horizontal_gradient", JUSTIFIED, [=, &f](ZANBitmap* s, int k, int) { f.print_justified_horizontal_gradient(s, t, kX1, kX2, kY, C6, k); }, hor},
        {"print_aligned_horizontal_gradient", ALIGNED, [=, &f](ZANBitmap* s, int k, int a) { f.print_aligned_horizontal_gradient(s, t, kX1, kX2, kY, C6, k, a); }, hor},
        // ---- horizontal three-way gradient ----
        {"print_horizontal_gradient_3way", DIRECT, [=, &f](ZANBitmap* s, int, int) { f.print_horizontal_gradient_3way(s, t, kX, kY, C9, kSpacing); }, hor3},
        {"Cprint_horizontal_gradient_3way", OFFSCREEN, [=, &f](ZANBitmap* s, int, int) { f.Cprint_horizontal_gradient_3way(s, t, kX, kY, C9, kSpacing); }, hor3},
        {"print_left_horizontal_gradient_3way", LEFT, [=, &f](ZANBitmap* s, int k, int) { f.print_left_horizontal_gradient_3way(s, t, kX, kY, C9, k); }, hor3},
        {"print_right_horizontal_gradient_3way", RIGHT, [=, &f](ZANBitmap* s, int k, int) { f.print_right_horizontal_gradient_3way(s, t, kXRight, kY, C9, k); }, hor3},
        {"print_centered_horizontal_gradient_3way", CENTERED, [=, &f](ZANBitmap* s, int k, int) { f.print_centered_horizontal_gradient_3way(s, t, kX1, kX2, kY, C9, k); }, hor3},
        {"print_justified_horizontal_gradient_3way", JUSTIFIED, [=, &f](ZANBitmap* s, int k, int) { f.print_justified_horizontal_gradient_3way(s, t, kX1, kX2, kY, C9, k); }, hor3},
        {"print_aligned_horizontal_gradient_3way", ALIGNED, [=, &f](ZANBitmap* s, int k, int a) { f.print_aligned_horizontal_gradient_3way(s, t, kX1, kX2, kY, C9, k, a); }, hor3},
        // ---- dual gradient ----
        {"print_dual_gradient", DIRECT, [=, &f](ZANBitmap* s, int, int) { f.print_dual_gradient(s, t, kX, kY, fc, kSpacing); }, dual},
        {"Cprint_dual_gradient", OFFSCREEN, [=, &f](ZANBitmap* s, int, int) { f.Cprint_dual_gradient(s, t, kX, kY, fc, kSpacing); }, dual},
        {"print_left_dual_gradient", LEFT, [=, &f](ZANBitmap* s, int k, int) { f.print_left_dual_gradient(s, t, kX, kY, fc, k); }, dual},
        {"print_right_dual_gradient", RIGHT, [=, &f](ZANBitmap* s, int k, int) { f.print_right_dual_gradient(s, t, kXRight, kY, fc, k); }, dual},
        {"print_centered_dual_gradient", CENTERED, [=, &f](ZANBitmap* s, int k, int) { f.print_centered_dual_gradient(s, t, kX1, kX2, kY, fc, k); }, dual},
        {"print_justified_dual_gradient", JUSTIFIED, [=, &f](ZANBitmap* s, int k, int) { f.print_justified_dual_gradient(s, t, kX1, kX2, kY, fc, k); }, dual},
        {"print_aligned_dual_gradient", ALIGNED, [=, &f](ZANBitmap* s, int k, int a) { f.print_aligned_dual_gradient(s, t, kX1, kX2, kY, fc, k, a); }, dual},
        // ---- paragraphs ----
        {"print_paragraph", PARAGRAPH, [=, &f](ZANBitmap* s, int k, int a) { f.print_paragraph(s, p, kLeft, kRight, kTop, k, a); }, own},
        {"print_paragraph_solid", PARAGRAPH, [=, &f](ZANBitmap* s, int k, int a) { f.print_paragraph_solid(s, p, kLeft, kRight, kTop, so, k, a); }, sol},
        {"print_paragraph_vertical_gradient", PARAGRAPH, [=, &f](ZANBitmap* s, int k, int a) { f.print_paragraph_vertical_gradient(s, p, kLeft, kRight, kTop, C6, k, a); }, pver},
        {"print_paragraph_vertical_gradient_3way", PARAGRAPH, [=, &f](ZANBitmap* s, int k, int a) { f.print_paragraph_vertical_gradient_3way(s, p, kLeft, kRight, kTop, C9, k, a); }, pver3},
        {"print_paragraph_horizontal_gradient", PARAGRAPH, [=, &f](ZANBitmap* s, int k, int a) { f.print_paragraph_horizontal_gradient(s, p, kLeft, kRight, kTop, C6, k, a); }, hor},
        {"print_paragraph_horizontal_gradient_3way", PARAGRAPH, [=, &f](ZANBitmap* s, int k, int a) { f.print_paragraph_horizontal_gradient_3way(s, p, kLeft, kRight, kTop, C9, k, a); }, hor3},
        {"print_paragraph_dual_gradient", PARAGRAPH, [=, &f](ZANBitmap* s, int k, int a) { f.print_paragraph_dual_gradient(s, p, kLeft, kRight, kTop, fc, k, a); }, dual},
        // ---- paragraphs with an initial capital ----
        {"print_paragraph_initial", INITIAL, [=, &f](ZANBitmap* s, int k, int a) { f.print_paragraph_initial(s, p, kLeft, kRight, kTop, cap, kCapLines, k, a); }, own},
        {"print_paragraph_initial_solid", INITIAL, [=, &f](ZANBitmap* s, int k, int a) { f.print_paragraph_initial_solid(s, p, kLeft, kRight, kTop, so, cap, kCapLines, k, a); }, sol},
        {"print_paragraph_initial_vertical_gradient", INITIAL, [=, &f](ZANBitmap* s, int k, int a) { f.print_paragraph_initial_vertical_gradient(s, p, kLeft, kRight, kTop, C6, cap, kCapLines, k, a); }, pver},
        {"print_paragraph_initial_vertical_gradient_3way", INITIAL, [=, &f](ZANBitmap* s, int k, int a) { f.print_paragraph_initial_vertical_gradient_3way(s, p, kLeft, kRight, kTop, C9, cap, kCapLines, k, a); }, pver3},
        {"print_paragraph_initial_horizontal_gradient", INITIAL, [=, &f](ZANBitmap* s, int k, int a) { f.print_paragraph_initial_horizontal_gradient(s, p, kLeft, kRight, kTop, C6, cap, kCapLines, k, a); }, hor},
        {"print_paragraph_initial_horizontal_gradient_3way", INITIAL, [=, &f](ZANBitmap* s, int k, int a) { f.print_paragraph_initial_horizontal_gradient_3way(s, p, kLeft, kRight, kTop, C9, cap, kCapLines, k, a); }, hor3},
        {"print_paragraph_initial_dual_gradient", INITIAL, [=, &f](ZANBitmap* s, int k, int a) { f.print_paragraph_initial_dual_gradient(s, p, kLeft, kRight, kTop, fc, cap, kCapLines, k, a); }, dual},
    };
#undef C6
#undef C9
    // The vector holds lambdas capturing this, so it is valid only while the fixture lives.
    return v;
}

}  // namespace

// Counting runs: 12 base rows run once each. 24 left, right, centred and justified rows run twice
// (48). 6 aligned rows run 8 times (48), and 14 paragraph rows run 10 times (140), for 248
// comparisons in all.
TEST_F(PrinterTable, EveryNamedPrinterDrawsAsItsCore) {
    const std::vector<Printer> all = printers();
    // The count catches a row dropped from or added to the table.
    ASSERT_EQ(all.size(), 56u);
    // The route constants themselves are passed as the clip argument of the named printers and of
    // the line cores.
    const int routes[] = {ZAN_ROUTE_DIRECT, ZAN_ROUTE_CLIPPED};
    for (const Printer& pr : all) {
        // The base layers have a fixed route and no alignment; the line layers take both routes;
        // the aligned lines add the four alignments, the paragraphs the five.
        int alignments = 1;
        // Aligned lines take codes 0 to 3 and paragraphs codes 0 to 4. Codes outside those ranges
        // are not tried here.
        if (pr.layer == ALIGNED)
            alignments = 4;
        if (pr.layer == PARAGRAPH || pr.layer == INITIAL)
            alignments = 5;
        // The base layers fix their route inside the core, so a second route would repeat the same
        // call.
        const int route_count = (pr.layer == DIRECT || pr.layer == OFFSCREEN) ? 1 : 2;
        for (int r = 0; r < route_count; r++) {
            for (int a = 0; a < alignments; a++) {
                SCOPED_TRACE(std::string(pr.name) + " route " + std::to_string(routes[r]) +
                             " alignment " + std::to_string(a));
                // Two fresh targets with the same clipper, so each side starts blank and is cut at
                // the same row.
                auto named = clipped_target();
                auto expected = clipped_target();
                pr.named(named.get(), routes[r], a);
                // The core receives a freshly built style with the same clip and alignment as the
                // named call.
                core(pr.layer, expected.get(), pr.style(), routes[r], a);
                // Checks that the expected image has ink, since two blank images would match
                // whatever the printers do. The ASSERT stops the whole test at the first such
                // case.
                ASSERT_GT(fonttest::ink_count(*expected), 0);
                // Compares the whole surface, so ink anywhere, including below the clipper on the
                // direct route, must match.
                EXPECT_EQ(zantest::surface_pixels(named->image),
                          zantest::surface_pixels(expected->image));
            }
        }
    }
}
