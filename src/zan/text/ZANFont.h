/// \file
/// ZANFont: a proportional bitmap font cut out of a picture (one run-length sprite and one advance
/// width per character code), its glyph draws, text measuring and the line and paragraph printers.
#ifndef ZAN_TEXT_ZANFONT_H
#define ZAN_TEXT_ZANFONT_H

#include <stdint.h>

#include <zan/base/ZANText.h>
#include <zan/color/colors.h>
#include <zan/display/ZANRLE.h>
#include <zan/text/placed_glyph.h>
#include <zan/text/print_codes.h>

class ZANBitmap;
struct ZANStyleArgs;
struct ZANLineRun;
struct ZANParagraphColors;
struct ZANWrappedLines;
struct ZANInitial;
struct ZANLineSetup;

/// Number of glyph slots: codes 0 to 255 (characters taken as unsigned bytes). Codes 32 to 255 can
/// be filled from a picture (32 to 127 ASCII, 128 to 255 Windows-1252); codes without a glyph
/// draw nothing and measure 0.
#define ZAN_FONT_GLYPHS 256

/// Most memory the glyphs of a font read from a file may take (the five fonts here take well
/// under 1 MB; a picture of the loader's largest size with the busiest ink would take 180 MB).
#define ZAN_FONT_MOST_GLYPH_BYTES ((uint64_t)24 << 20)

/// The styled entries' opacity argument that stands for the font's own ZANFont::opacity.
#define ZAN_OPACITY_OF_FONT (-1)

/// A proportional bitmap font cut out of a picture: one run-length sprite and one advance width
/// per character code, its glyph draws, text measuring and the line and paragraph printers.
///
/// The line printers come in one family per colour style, each with the same seven placements:
/// `print` and `Cprint` start the line at (x, y) with `spacing` extra pixels after each
/// character, `print` drawing straight into the surface and `Cprint` composing it off-screen and
/// blitting it through the surface's clipper; `print_left` starts it at x, `print_right` ends it
/// at x_right, `print_centered` centres it between x1 and x2, `print_justified` spreads it from
/// x1 to x2 (nothing for x2 <= x1), and `print_aligned` places it between x1 and x2 by
/// `alignment` (a ZANAlignment, 0 to 3; any other value prints nothing). For the last five
/// `clip` is a ZANPrintRoute. y is the line's top in every printer. The paragraph printers wrap
/// the text into lines between left and right, downwards from y, and place each line by
/// `alignment` (0 to 4; any other value prints no line). The colour arguments' channels are
/// 0..255; a `color` is an engine colour value (<zan/color/colors.h>): a 16-bit pixel as RGB16
/// packs it, or 8-bit channels as zan_rgb24 makes them.
class ZANFont {
public:
    ZANRLE glyphs[ZAN_FONT_GLYPHS];   ///< one sprite per character code (empty: no glyph)
    int32_t widths[ZAN_FONT_GLYPHS];  ///< the advance width of each code in pixels (0: no glyph)
    int32_t max_width;                ///< the widest glyph's width in pixels
    int32_t height;                   ///< the height of every glyph in pixels (0: no glyphs)
    int32_t loaded;                   ///< 1 when load_file read the picture, else 0
    /// Run on every glyph this font's printers place (placed_glyph.h); none at first. The text
    /// handler hands each text's own hook to the styled entries instead.
    ZANGlyphHook glyph_hook;
    /// How much of what this font's printers draw shows over what is under it: 0 (nothing) to
    /// 255 (opaque, the default: the plain drawing, at no extra cost); values outside count as
    /// the nearer end. Every named printer and every styled entry that is given no opacity of its
    /// own uses it; a hook may change it glyph by glyph (ZANPlacedGlyph::opacity). The glyphs are
    /// blended over what is there, on both routes alike: at 8 bits a channel on a 32-bit target
    /// (X8R8G8B8, A8R8G8B8), in each channel's own bits on a 16-bit one (5-6-5, 5-5-5).
    int32_t opacity;

    /// A font without glyphs; load_file fills it.
    ZANFont();
    /// Frees the glyphs.
    ~ZANFont();
    /// Not copyable: its glyphs own their encodings.
    ///@{
    ZANFont(const ZANFont&) = delete;
    ZANFont& operator=(const ZANFont&) = delete;
    ///@}

    // ---- Loading ----
    /// Reads the picture and cuts the glyphs out of it; 0 (and no glyphs) when it cannot be read
    /// or its glyphs would take more than ZAN_FONT_MOST_GLYPH_BYTES.
    int load_file(const char* filename);
    /// Scans a width x height picture of 16-bit pixels (rows top first) for glyph cells
    /// (scan_font_picture) and builds a glyph from each. Gives 1.
    int build_from_image(const uint16_t* pixels, int width, int height);
    /// The same, the glyphs also keeping the picture's 8-bit channels for 32-bit targets:
    /// `rgb` is the same picture as 0x??RRGGBB (null: 16-bit glyphs only), and each pixel of
    /// `pixels` should be RGB16 of its channels (cells, runs and transparency come from
    /// `pixels`). load_file does this on a 32-bit display. Gives 1.
    int build_from_image(const uint16_t* pixels, const uint32_t* rgb, int width, int height);

    // ---- One glyph, top-left corner at (x, y) ----
    /// Draws the glyph of `c` in its own colours with its top-left corner at (x, y). Always 1
    /// (a null surface draws nothing).
    int draw_glyph(ZANBitmap* surface, int x, int y, char c);
    /// Draws the glyph of `c` with every inked pixel in `color`. Always 1.
    int draw_colored_glyph(ZANBitmap* surface, int x, int y, char c, uint32_t color);
    /// Draws the glyph of `c` with the ink of glyph row r in entry r of the table (its last entry
    /// below its end; nothing for a table without entries). Always 1.
    int draw_vertical_gradient_glyph(ZANBitmap* surface, int x, int y, char c,
                                     ZANColorGradientTable* table);

    /// Advance width of a character: its glyph's width, 0 for codes without a glyph. Every measure
    /// and pen step of the printers goes through it.
    int advance_width(char c) const {
        const unsigned code = (unsigned char)c;
        return code < ZAN_FONT_GLYPHS ? widths[code] : 0;
    }

    /// Sum of the advance widths of the text's characters, without spacing.
    int text_width(ZANText text);

    // ---- Line printers: own colours ----
    /// One line in the glyphs' own colours (ZAN_STYLE_OWN), placed as the class describes.
    ///@{
    void print(ZANBitmap* surface, ZANText text, int x, int y, float spacing);
    void Cprint(ZANBitmap* surface, ZANText text, int x, int y, float spacing);
    void print_left(ZANBitmap* surface, ZANText text, int x, int y, int clip);
    void print_right(ZANBitmap* surface, ZANText text, int x_right, int y, int clip);
    void print_centered(ZANBitmap* surface, ZANText text, int x1, int x2, int y, int clip);
    void print_justified(ZANBitmap* surface, ZANText text, int x1, int x2, int y, int clip);
    void print_aligned(ZANBitmap* surface, ZANText text, int x1, int x2, int y, int clip,
                       int alignment);
    ///@}

    // ---- Line printers: solid ----
    /// One line with every inked pixel in `color` (ZAN_STYLE_SOLID), placed as the class
    /// describes.
    ///@{
    void print_solid(ZANBitmap* surface, ZANText text, int x, int y, uint32_t color, float spacing);
    void Cprint_solid(ZANBitmap* surface, ZANText text, int x, int y, uint32_t color,
                      float spacing);
    void print_left_solid(ZANBitmap* surface, ZANText text, int x, int y, uint32_t color, int clip);
    void print_right_solid(ZANBitmap* surface, ZANText text, int x_right, int y, uint32_t color,
                           int clip);
    void print_centered_solid(ZANBitmap* surface, ZANText text, int x1, int x2, int y,
                              uint32_t color, int clip);
    void print_justified_solid(ZANBitmap* surface, ZANText text, int x1, int x2, int y,
                               uint32_t color, int clip);
    void print_aligned_solid(ZANBitmap* surface, ZANText text, int x1, int x2, int y,
                             uint32_t color, int clip, int alignment);
    ///@}

    // ---- Line printers: vertical gradient (table of at least `height` entries) ----
    /// One line whose glyph row r takes entry r of `table` (a table of at least `height`
    /// entries), placed as the class describes.
    ///@{
    void print_vertical_gradient(ZANBitmap* surface, ZANText text, int x, int y,
                                 ZANColorGradientTable* table, float spacing);
    void Cprint_vertical_gradient(ZANBitmap* surface, ZANText text, int x, int y,
                                  ZANColorGradientTable* table, float spacing);
    void print_left_vertical_gradient(ZANBitmap* surface, ZANText text, int x, int y,
                                      ZANColorGradientTable* table, int clip);
    void print_right_vertical_gradient(ZANBitmap* surface, ZANText text, int x_right, int y,
                                       ZANColorGradientTable* table, int clip);
    void print_centered_vertical_gradient(ZANBitmap* surface, ZANText text, int x1, int x2, int y,
                                          ZANColorGradientTable* table, int clip);
    void print_justified_vertical_gradient(ZANBitmap* surface, ZANText text, int x1, int x2, int y,
                                           ZANColorGradientTable* table, int clip);
    void print_aligned_vertical_gradient(ZANBitmap* surface, ZANText text, int x1, int x2, int y,
                                         ZANColorGradientTable* table, int clip, int alignment);
    ///@}

    // ---- Line printers: horizontal gradient (colour 1 at the first character) ----
    /// One line running from colour 1 (r1, g1, b1) at the first character to colour 2 at the last
    /// (ZAN_STYLE_HORIZONTAL_GRADIENT), placed as the class describes.
    ///@{
    void print_horizontal_gradient(ZANBitmap* surface, ZANText text, int x, int y, uint8_t r1,
                                   uint8_t g1, uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2,
                                   float spacing);
    void Cprint_horizontal_gradient(ZANBitmap* surface, ZANText text, int x, int y, uint8_t r1,
                                    uint8_t g1, uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2,
                                    float spacing);
    void print_left_horizontal_gradient(ZANBitmap* surface, ZANText text, int x, int y, uint8_t r1,
                                        uint8_t g1, uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2,
                                        int clip);
    void print_right_horizontal_gradient(ZANBitmap* surface, ZANText text, int x_right, int y,
                                         uint8_t r1, uint8_t g1, uint8_t b1, uint8_t r2, uint8_t g2,
                                         uint8_t b2, int clip);
    void print_centered_horizontal_gradient(ZANBitmap* surface, ZANText text, int x1, int x2, int y,
                                            uint8_t r1, uint8_t g1, uint8_t b1, uint8_t r2,
                                            uint8_t g2, uint8_t b2, int clip);
    void print_justified_horizontal_gradient(ZANBitmap* surface, ZANText text, int x1, int x2,
                                             int y, uint8_t r1, uint8_t g1, uint8_t b1, uint8_t r2,
                                             uint8_t g2, uint8_t b2, int clip);
    void print_aligned_horizontal_gradient(ZANBitmap* surface, ZANText text, int x1, int x2, int y,
                                           uint8_t r1, uint8_t g1, uint8_t b1, uint8_t r2,
                                           uint8_t g2, uint8_t b2, int clip, int alignment);
    ///@}

    // ---- Line printers: horizontal three-way gradient (colour 2 at the middle character) ----
    /// One line running from colour 1 at the first character through colour 2 at the middle one
    /// to colour 3 at the last (ZAN_STYLE_HORIZONTAL_GRADIENT_3WAY), placed as the class
    /// describes.
    ///@{
    void print_horizontal_gradient_3way(ZANBitmap* surface, ZANText text, int x, int y, uint8_t r1,
                                        uint8_t g1, uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2,
                                        uint8_t r3, uint8_t g3, uint8_t b3, float spacing);
    void Cprint_horizontal_gradient_3way(ZANBitmap* surface, ZANText text, int x, int y, uint8_t r1,
                                         uint8_t g1, uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2,
                                         uint8_t r3, uint8_t g3, uint8_t b3, float spacing);
    void print_left_horizontal_gradient_3way(ZANBitmap* surface, ZANText text, int x, int y,
                                             uint8_t r1, uint8_t g1, uint8_t b1, uint8_t r2,
                                             uint8_t g2, uint8_t b2, uint8_t r3, uint8_t g3,
                                             uint8_t b3, int clip);
    void print_right_horizontal_gradient_3way(ZANBitmap* surface, ZANText text, int x_right, int y,
                                              uint8_t r1, uint8_t g1, uint8_t b1, uint8_t r2,
                                              uint8_t g2, uint8_t b2, uint8_t r3, uint8_t g3,
                                              uint8_t b3, int clip);
    void print_centered_horizontal_gradient_3way(ZANBitmap* surface, ZANText text, int x1, int x2,
                                                 int y, uint8_t r1, uint8_t g1, uint8_t b1,
                                                 uint8_t r2, uint8_t g2, uint8_t b2, uint8_t r3,
                                                 uint8_t g3, uint8_t b3, int clip);
    void print_justified_horizontal_gradient_3way(ZANBitmap* surface, ZANText text, int x1, int x2,
                                                  int y, uint8_t r1, uint8_t g1, uint8_t b1,
                                                  uint8_t r2, uint8_t g2, uint8_t b2, uint8_t r3,
                                                  uint8_t g3, uint8_t b3, int clip);
    void print_aligned_horizontal_gradient_3way(ZANBitmap* surface, ZANText text, int x1, int x2,
                                                int y, uint8_t r1, uint8_t g1, uint8_t b1,
                                                uint8_t r2, uint8_t g2, uint8_t b2, uint8_t r3,
                                                uint8_t g3, uint8_t b3, int clip, int alignment);
    ///@}

    // ---- Line printers: dual gradient (colours 1, 2 along the top, 3, 4 along the bottom) ----
    /// One line in the four colours of `colors`, 1 and 2 along the top and 3 and 4 along the
    /// bottom (ZAN_STYLE_DUAL_GRADIENT), placed as the class describes.
    ///@{
    void print_dual_gradient(ZANBitmap* surface, ZANText text, int x, int y, ZANFourColors* colors,
                             float spacing);
    void Cprint_dual_gradient(ZANBitmap* surface, ZANText text, int x, int y, ZANFourColors* colors,
                              float spacing);
    void print_left_dual_gradient(ZANBitmap* surface, ZANText text, int x, int y,
                                  ZANFourColors* colors, int clip);
    void print_right_dual_gradient(ZANBitmap* surface, ZANText text, int x_right, int y,
                                   ZANFourColors* colors, int clip);
    void print_centered_dual_gradient(ZANBitmap* surface, ZANText text, int x1, int x2, int y,
                                      ZANFourColors* colors, int clip);
    void print_justified_dual_gradient(ZANBitmap* surface, ZANText text, int x1, int x2, int y,
                                       ZANFourColors* colors, int clip);
    void print_aligned_dual_gradient(ZANBitmap* surface, ZANText text, int x1, int x2, int y,
                                     ZANFourColors* colors, int clip, int alignment);
    ///@}

    // ---- Styled entries ----
    /// The printers of each layout family with the colour style given as a record
    /// (<zan/text/style_args.h>, made once by the caller), a hook of the caller's for this print
    /// (null: the font's glyph_hook) and an opacity of 0 to 255 for this print
    /// (ZAN_OPACITY_OF_FONT or any negative value: the font's `opacity`): a line between x1 and x2
    /// placed by `alignment`, a paragraph, and a paragraph with an initial capital from `cap_font`
    /// spanning `cap_lines` lines. The named printers are these with the record made from their
    /// arguments.
    ///@{
    void print_line_styled(ZANBitmap* surface, const ZANText& text, int x1, int x2, int y,
                           const ZANStyleArgs& style, int clip, int alignment,
                           const ZANGlyphHook* hook = nullptr, int opacity = ZAN_OPACITY_OF_FONT);
    void print_paragraph_styled(ZANBitmap* surface, const ZANText& text, int left, int right, int y,
                                const ZANStyleArgs& style, int clip, int alignment,
                                const ZANGlyphHook* hook = nullptr,
                                int opacity = ZAN_OPACITY_OF_FONT);
    void print_paragraph_initial_styled(ZANBitmap* surface, const ZANText& text, int left,
                                        int right, int y, const ZANStyleArgs& style,
                                        ZANFont* cap_font, int cap_lines, int clip, int alignment,
                                        const ZANGlyphHook* hook = nullptr,
                                        int opacity = ZAN_OPACITY_OF_FONT);
    ///@}

    // ---- Paragraph printers ----
    /// A paragraph word-wrapped between left and right, downwards from y, its lines placed by
    /// `alignment` (0 left, 1 right, 2 centred, 3 justified with a left-aligned last line,
    /// 4 justified throughout; other values print no line), in one colour style each: the glyphs'
    /// own colours, `color`, and the styles ZAN_STYLE_VERTICAL_GRADIENT (colours 1, 2),
    /// ZAN_STYLE_VERTICAL_GRADIENT_3WAY (1, 2, 3), ZAN_STYLE_HORIZONTAL_GRADIENT (1, 2),
    /// ZAN_STYLE_HORIZONTAL_GRADIENT_3WAY (1, 2, 3) and ZAN_STYLE_DUAL_GRADIENT (`colors`), as the
    /// printers' names say. A word wider than its line prints nothing of the paragraph.
    ///@{
    void print_paragraph(ZANBitmap* surface, ZANText text, int left, int right, int y, int clip,
                         int alignment);
    void print_paragraph_solid(ZANBitmap* surface, ZANText text, int left, int right, int y,
                               uint32_t color, int clip, int alignment);
    void print_paragraph_vertical_gradient(ZANBitmap* surface, ZANText text, int left, int right,
                                           int y, uint8_t r1, uint8_t g1, uint8_t b1, uint8_t r2,
                                           uint8_t g2, uint8_t b2, int clip, int alignment);
    void print_paragraph_vertical_gradient_3way(ZANBitmap* surface, ZANText text, int left,
                                                int right, int y, uint8_t r1, uint8_t g1,
                                                uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2,
                                                uint8_t r3, uint8_t g3, uint8_t b3, int clip,
                                                int alignment);
    void print_paragraph_horizontal_gradient(ZANBitmap* surface, ZANText text, int left, int right,
                                             int y, uint8_t r1, uint8_t g1, uint8_t b1, uint8_t r2,
                                             uint8_t g2, uint8_t b2, int clip, int alignment);
    void print_paragraph_horizontal_gradient_3way(ZANBitmap* surface, ZANText text, int left,
                                                  int right, int y, uint8_t r1, uint8_t g1,
                                                  uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2,
                                                  uint8_t r3, uint8_t g3, uint8_t b3, int clip,
                                                  int alignment);
    void print_paragraph_dual_gradient(ZANBitmap* surface, ZANText text, int left, int right, int y,
                                       ZANFourColors* colors, int clip, int alignment);
    ///@}

    // ---- Paragraph printers with an initial capital from cap_font spanning cap_lines lines ----
    /// The paragraph printers above, the paragraph opened by an initial capital from `cap_font`
    /// spanning `cap_lines` lines, the first lines wrapped beside it.
    ///@{
    void print_paragraph_initial(ZANBitmap* surface, ZANText text, int left, int right, int y,
                                 ZANFont* cap_font, int cap_lines, int clip, int alignment);
    void print_paragraph_initial_solid(ZANBitmap* surface, ZANText text, int left, int right, int y,
                                       uint32_t color, ZANFont* cap_font, int cap_lines, int clip,
                                       int alignment);
    void print_paragraph_initial_vertical_gradient(ZANBitmap* surface, ZANText text, int left,
                                                   int right, int y, uint8_t r1, uint8_t g1,
                                                   uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2,
                                                   ZANFont* cap_font, int cap_lines, int clip,
                                                   int alignment);
    void print_paragraph_initial_vertical_gradient_3way(ZANBitmap* surface, ZANText text, int left,
                                                        int right, int y, uint8_t r1, uint8_t g1,
                                                        uint8_t b1, uint8_t r2, uint8_t g2,
                                                        uint8_t b2, uint8_t r3, uint8_t g3,
                                                        uint8_t b3, ZANFont* cap_font,
                                                        int cap_lines, int clip, int alignment);
    void print_paragraph_initial_horizontal_gradient(ZANBitmap* surface, ZANText text, int left,
                                                     int right, int y, uint8_t r1, uint8_t g1,
                                                     uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2,
                                                     ZANFont* cap_font, int cap_lines, int clip,
                                                     int alignment);
    void print_paragraph_initial_horizontal_gradient_3way(ZANBitmap* surface, ZANText text,
                                                          int left, int right, int y, uint8_t r1,
                                                          uint8_t g1, uint8_t b1, uint8_t r2,
                                                          uint8_t g2, uint8_t b2, uint8_t r3,
                                                          uint8_t g3, uint8_t b3, ZANFont* cap_font,
                                                          int cap_lines, int clip, int alignment);
    void print_paragraph_initial_dual_gradient(ZANBitmap* surface, ZANText text, int left,
                                               int right, int y, ZANFourColors* colors,
                                               ZANFont* cap_font, int cap_lines, int clip,
                                               int alignment);
    ///@}

private:
    // Reaches the layout cores below from outside the class; defined only where the named
    // printers are checked against their cores.
    friend struct ZANFontCores;

    // One layout core per layer; the style record is the only thing the named printers vary.
    // `setup` (null: the font's own hook over the whole text) is how a paragraph's line stands in
    // its paragraph.
    void line_base(ZANBitmap* surface, const ZANText& text, int x, int y, const ZANStyleArgs& style,
                   float spacing, int route, const ZANLineSetup* setup = nullptr);
    void line_left(ZANBitmap* surface, const ZANText& text, int x, int y, const ZANStyleArgs& style,
                   int clip, const ZANLineSetup* setup = nullptr);
    void line_right(ZANBitmap* surface, const ZANText& text, int x_right, int y,
                    const ZANStyleArgs& style, int clip, const ZANLineSetup* setup = nullptr);
    void line_centered(ZANBitmap* surface, const ZANText& text, int x1, int x2, int y,
                       const ZANStyleArgs& style, int clip, const ZANLineSetup* setup = nullptr);
    void line_justified(ZANBitmap* surface, const ZANText& text, int x1, int x2, int y,
                        const ZANStyleArgs& style, int clip, const ZANLineSetup* setup = nullptr);
    void line_aligned(ZANBitmap* surface, const ZANText& text, int x1, int x2, int y,
                      const ZANStyleArgs& style, int clip, int alignment,
                      const ZANLineSetup* setup = nullptr);
    // The drawing step: the line's n placed glyphs, each at offset + its pen position, its top
    // at y (plus the hook's offsets when one ran), hidden ones left out.
    void draw_placed(ZANBitmap* surface, int n, int64_t offset, int64_t y, bool hooked);
    // The same for a line with a glyph below full opacity: each glyph at its opacity (`opacity`
    // for all of them without a hook), blended over the surface (cut to its clip rectangle when
    // `clipped`).
    void draw_placed_blended(ZANBitmap* surface, int n, int64_t offset, int64_t y, bool hooked,
                             int opacity, int clipped);
    // The paragraph core (with_initial: ZAN_PARAGRAPH_PLAIN or ZAN_PARAGRAPH_WITH_INITIAL) and
    // its parts: the initial's size, the word wrap, the initial, and the two ways of printing
    // the lines. `hook`: null for the font's own.
    void paragraph(ZANBitmap* surface, const ZANText& text, int left, int right, int y,
                   const ZANStyleArgs& style, ZANFont* cap_font, int cap_lines, int clip,
                   int alignment, int with_initial, const ZANGlyphHook* hook = nullptr,
                   int opacity = ZAN_OPACITY_OF_FONT);
    ZANInitial paragraph_initial_size(const ZANText& text, ZANFont* cap_font, int cap_lines);
    // 0 when a word is wider than its line.
    int paragraph_wrap(const ZANText& text, int64_t box, int cap_width, int cap_lines,
                       int with_initial, ZANWrappedLines* out);
    void paragraph_draw_initial(ZANBitmap* surface, ZANFont* cap_font, const ZANInitial& cap,
                                int left, int y, ZANParagraphColors* colors, int line_count,
                                int cap_lines, const ZANLineSetup& setup);
    void paragraph_lines(ZANBitmap* surface, const ZANText& text, const ZANWrappedLines& wrapped,
                         int left, int right, int y, ZANParagraphColors* colors, int clip,
                         int alignment, const ZANLineSetup& setup);
    void paragraph_lines_beside_initial(ZANBitmap* surface, const ZANText& text,
                                        const ZANWrappedLines& wrapped, int left, int right, int y,
                                        int cap_width, int cap_lines, ZANParagraphColors* colors,
                                        int clip, int alignment, const ZANLineSetup& setup);
    int range_width(const ZANText& text, int start, int end);
};

#endif  // ZAN_TEXT_ZANFONT_H
