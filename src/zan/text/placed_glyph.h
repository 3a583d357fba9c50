/// \file
/// Placed glyphs and the per-glyph hook. Every line the printers draw (a single line, each line of
/// a paragraph, and a paragraph's initial capital) is first laid out as a list of placed glyphs
/// (which character, where, how wide, how its colour style paints it and how opaque it is), then
/// drawn from that list by one drawing step on either route. Between the two, an optional hook may
/// change each glyph: move it, give it colours of its own, make it translucent, or hide it.
/// Without a hook nothing is changed and nothing is spent on it; with one, the off-screen route's
/// scratch bitmap grows to hold the moved glyphs, so a letter raised above its line is drawn whole
/// rather than cut.
///
/// A hook is a plain function and a pointer of the caller's (its effect's state):
///
///     void wave(ZANPlacedGlyph* glyph, void* user) {
///         const float phase = *(const float*)user;
///         glyph->offset_y = (int)(6.0f * sinf(phase + 0.5f * (float)glyph->index));
///     }
///     float phase = 0.0f;
///     font.glyph_hook = ZANGlyphHook{wave, &phase};   // every printer of this font, or
///     node->glyph_hook = ZANGlyphHook{wave, &phase};  // one text of the text handler
///
/// It runs once per glyph per print, in text order, before any glyph of that line is drawn. It
/// must not print from inside the hook (the printers' list of placed glyphs is one, reused line
/// by line).
#ifndef ZAN_TEXT_PLACED_GLYPH_H
#define ZAN_TEXT_PLACED_GLYPH_H

#include <stdint.h>

#include <zan/color/colors.h>

/// How a placed glyph's ink is coloured when it is drawn.
enum ZANGlyphPaint {
    ZAN_PAINT_OWN = 0,    ///< the glyph's own colours, as cut from the font picture
    ZAN_PAINT_SOLID = 1,  ///< every inked pixel in `color`
    ZAN_PAINT_ROWS = 2,   ///< ink in glyph row r in entry r of `table` (its last entry below its
                          ///< end; nothing is drawn when it has no entries)
    ZAN_PAINT_NONE = 3    ///< no ink at all (a colouring that has no colours to give)
};

/// Where a placed glyph comes from.
enum ZANGlyphPart {
    ZAN_PART_LINE = 0,    ///< a character of a single line or of a paragraph's line
    ZAN_PART_INITIAL = 1  ///< a paragraph's initial capital (drawn scaled to span its lines)
};

/// One glyph of a line as the layout placed it: which character, where, how wide and how its
/// colour style paints it, and what a hook changed.
struct ZANPlacedGlyph {
    // ---- Set by the layout; a hook reads them ----
    int32_t index;  ///< the character's position in the printed text (in a paragraph: in the
                    ///< whole paragraph's text, the initial being 0)
    int32_t count;  ///< the number of characters of the printed text (the whole paragraph's)
    int32_t line;   ///< 0 for a single line; a paragraph's line, counted from the top
    int32_t part;   ///< a ZANGlyphPart
    uint8_t code;   ///< the character (Windows-1252 code)
    int32_t x;      ///< its left edge on the target surface, before the offset
    int32_t y;      ///< its top on the target surface, before the offset
    int32_t advance;  ///< its advance width in the font (an initial: its width once scaled)
    int32_t height;   ///< its height on the target (the font's, or the scaled initial's)

    // ---- Set by the colour style; a hook may change them ----
    int32_t paint;  ///< a ZANGlyphPaint
    /// ZAN_PAINT_SOLID: an engine colour value (<zan/color/colors.h>): a 16-bit pixel as RGB16
    /// packs it, or 8-bit channels as zan_rgb24 makes them. The styles give the second kind
    /// when the line is drawn for a 32-bit target, the first otherwise; a hook may set either
    /// (RGB16 loses the low bits of each channel on a 32-bit target, zan_rgb24 keeps them).
    uint32_t color;
    /// ZAN_PAINT_ROWS: the rows' pixel values (with their 8-bit entries when the table was built
    /// wide, as the styles build them for a 32-bit target). A hook that brings a table of its own
    /// keeps it alive until the print call returns.
    ZANColorGradientTable* table;
    /// How much of the glyph shows over what is under it: 0 (nothing) to 255 (opaque, the plain
    /// draw), the print's opacity unless a hook changes it (values outside 0..255 count as the
    /// nearer end). A glyph below 255 is blended over what is under it (see ZANFont::opacity).
    int32_t opacity;

    // ---- A hook's own: 0, 0 and 1 until a hook changes them ----
    int32_t offset_x;  ///< pixels right of x (negative: left)
    int32_t offset_y;  ///< pixels below y (negative: above)
    int32_t visible;   ///< 0: the glyph is not drawn at all (it still takes its place in the line)
};

/// A per-glyph hook: `apply` is called with each placed glyph and `user`. A null `apply` is no
/// hook.
struct ZANGlyphHook {
    void (*apply)(ZANPlacedGlyph* glyph, void* user);  ///< the hook's function, or null for none
    void* user;  ///< handed to `apply` as it is (the effect's state)
};

#endif  // ZAN_TEXT_PLACED_GLYPH_H
