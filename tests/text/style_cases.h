// Test support for the font tests that print in every colour style: the seven styles through
// the named printers, each in three layout families (a centred line, a justified paragraph, the
// same paragraph opened by a two-line initial of the same font), with distinct colours; and a
// per-glyph hook made of a std::function.
#ifndef ZAN_TESTS_TEXT_STYLE_CASES_H
#define ZAN_TESTS_TEXT_STYLE_CASES_H

#include <functional>
#include <vector>

#include <zan/color/colors.h>
#include <zan/display/ZANBitmap.h>
#include <zan/text/ZANFont.h>
#include <zan/text/placed_glyph.h>

namespace fonttest {

// The single line that every style's centred family prints, always with the same arguments, so
// images of one family differ only by colour style.
inline const char* const kLine = "Hi We.";
// The paragraph shared by the justified family and the family with the initial; its words reuse
// the letters of kLine in other orders and spread over several lines.
inline const char* const kParagraph = "Hi We. WiH eW iH. We Hi";

// One print of a layout family in one colour style onto a surface by a route (clip 0: direct,
// 1: off-screen).
using Print = std::function<void(ZANFont&, ZANBitmap*, int clip)>;

// One colour style's printers; index 0, 1 and 2 of families mean the same layout family in every
// case, so a test can compare one family across all seven styles.
struct StyleCase {
    const char* name;
    Print families[3];  // a centred line, a justified paragraph, the same with a 2-line initial
};

// Returns one function-local static, so every dual case gets the same object; set runs on each
// call with the same twelve values, so its contents never drift between calls.
inline ZANFourColors* four_colors() {
    static ZANFourColors four;
    four.set(250, 0, 30, 0, 240, 60, 40, 50, 230, 220, 210, 20);
    return &four;
}

// Holds one static table per kind, and each call rebuilds the chosen one for places entries, so a
// pointer from an earlier call sees the table of the latest call of that kind.
inline ZANColorGradientTable* line_table(int places, bool three_way) {
    static ZANColorGradientTable two, three;
    if (three_way) {
        // Three colour stops, the same red, green and blue as the paragraph 3-way cases take as
        // separate values.
        three.create3way(places, 250, 0, 0, 0, 250, 0, 0, 0, 250);
        return &three;
    }
    // The two-colour table uses its own end colours, unlike the paragraph vertical cases, which
    // take red to blue directly.
    two.create(places, 250, 10, 40, 20, 200, 90);
    return &two;
}

// The seven colour styles through the named printers.
inline std::vector<StyleCase> style_cases() {
    // Every line case is centred and every paragraph case justified, so the alignment never
    // differs between styles.
    const int A = ZAN_ALIGN_CENTERED, P = ZAN_ALIGN_JUSTIFIED;
    // One 16-bit colour serves all three solid families.
    const uint16_t solid = RGB16(200, 100, 50);
    return {
        {"own",
         {[=](ZANFont& f, ZANBitmap* s, int c) { f.print_aligned(s, kLine, 4, 70, 7, c, A); },
          [=](ZANFont& f, ZANBitmap* s, int c) { f.print_paragraph(s, kParagraph, 3, 60, 2, c, P); },
          [=](ZANFont& f, ZANBitmap* s, int c) {
              // The font passes itself as the initial font with the two-line size, so the initial
              // is drawn in the same font as the text.
              f.print_paragraph_initial(s, kParagraph, 3, 60, 2, &f, 2, c, P);
          }}},
        {"solid",
         {[=](ZANFont& f, ZANBitmap* s, int c) {
              f.print_aligned_solid(s, kLine, 4, 70, 7, solid, c, A);
          },
          [=](ZANFont& f, ZANBitmap* s, int c) {
              f.print_paragraph_solid(s, kParagraph, 3, 60, 2, solid, c, P);
          },
          [=](ZANFont& f, ZANBitmap* s, int c) {
              f.print_paragraph_initial_solid(s, kParagraph, 3, 60, 2, solid, &f, 2, c, P);
          }}},
        {"vertical",
         {[=](ZANFont& f, ZANBitmap* s, int c) {
              // A single vertical line takes a ready table with one place per font row, built from
              // f.height at call time, while the paragraph printers take the end colours as
              // values.
              f.print_aligned_vertical_gradient(s, kLine, 4, 70, 7, line_table(f.height, false), c,
                                                A);
          },
          [=](ZANFont& f, ZANBitmap* s, int c) {
              f.print_paragraph_vertical_gradient(s, kParagraph, 3, 60, 2, 250, 0, 0, 0, 0, 250, c,
                                                  P);
          },
          [=](ZANFont& f, ZANBitmap* s, int c) {
              f.print_paragraph_initial_vertical_gradient(s, kParagraph, 3, 60, 2, 250, 0, 0, 0, 0,
                                                          250, &f, 2, c, P);
          }}},
        {"vertical 3-way",
         {[=](ZANFont& f, ZANBitmap* s, int c) {
              // The 3-way line reuses the two-way line printer; only the table from line_table(…,
              // true) makes it three-way.
              f.print_aligned_vertical_gradient(s, kLine, 4, 70, 7, line_table(f.height, true), c,
                                                A);
          },
          [=](ZANFont& f, ZANBitmap* s, int c) {
              // The colour stops red, green and blue, passed as three RGB triples.
              f.print_paragraph_vertical_gradient_3way(s, kParagraph, 3, 60, 2, 250, 0, 0, 0, 250,
                                                       0, 0, 0, 250, c, P);
          },
          [=](ZANFont& f, ZANBitmap* s, int c) {
              f.print_paragraph_initial_vertical_gradient_3way(s, kParagraph, 3, 60, 2, 250, 0, 0,
                                                               0, 250, 0, 0, 0, 250, &f, 2, c, P);
          }}},
        {"horizontal",
         {[=](ZANFont& f, ZANBitmap* s, int c) {
              // Horizontal lines need no table: the two end colours, red then blue, go straight to
              // the printer.
              f.print_aligned_horizontal_gradient(s, kLine, 4, 70, 7, 250, 0, 0, 0, 0, 250, c, A);
          },
          [=](ZANFont& f, ZANBitmap* s, int c) {
              f.print_paragraph_horizontal_gradient(s, kParagraph, 3, 60, 2, 250, 0, 0, 0, 0, 250,
                                                    c, P);
          },
          [=](ZANFont& f, ZANBitmap* s, int c) {
              f.print_paragraph_initial_horizontal_gradient(s, kParagraph, 3, 60, 2, 250, 0, 0, 0,
                                                            0, 250, &f, 2, c, P);
          }}},
        {"horizontal 3-way",
         {[=](ZANFont& f, ZANBitmap* s, int c) {
              f.print_aligned_horizontal_gradient_3way(s, kLine, 4, 70, 7, 250, 0, 0, 0, 250, 0, 0,
                                                       0, 250, c, A);
          },
          [=](ZANFont& f, ZANBitmap* s, int c) {
              f.print_paragraph_horizontal_gradient_3way(s, kParagraph, 3, 60, 2, 250, 0, 0, 0, 250,
                                                         0, 0, 0, 250, c, P);
          },
          [=](ZANFont& f, ZANBitmap* s, int c) {
              f.print_paragraph_initial_horizontal_gradient_3way(s, kParagraph, 3, 60, 2, 250, 0, 0,
                                                                 0, 250, 0, 0, 0, 250, &f, 2, c, P);
          }}},
        {"dual",
         {[=](ZANFont& f, ZANBitmap* s, int c) {
              // All three dual families share the same four_colors() object.
              f.print_aligned_dual_gradient(s, kLine, 4, 70, 7, four_colors(), c, A);
          },
          [=](ZANFont& f, ZANBitmap* s, int c) {
              f.print_paragraph_dual_gradient(s, kParagraph, 3, 60, 2, four_colors(), c, P);
          },
          [=](ZANFont& f, ZANBitmap* s, int c) {
              f.print_paragraph_initial_dual_gradient(s, kParagraph, 3, 60, 2, four_colors(), &f, 2,
                                                      c, P);
          }}},
    };
}

// A hook made of a std::function.
using Change = std::function<void(ZANPlacedGlyph*)>;
// Relays a plain callback with a void pointer to a Change; user must point to a live Change for
// the whole print, because it is cast back unchecked and called with each glyph.
inline void apply_change(ZANPlacedGlyph* g, void* user) {
    (*static_cast<Change*>(user))(g);
}

}  // namespace fonttest

#endif  // ZAN_TESTS_TEXT_STYLE_CASES_H
