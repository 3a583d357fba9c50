// The colour-style descriptor table of the print routines (internal to the text floor): one row
// per colour style, saying how the style paints the placed glyphs of a line, how it hands colours
// to the lines of a paragraph, and how it paints a paragraph's initial capital. The layout cores
// of ZANFont look the row up and never decode a style themselves; the named printers and the
// styled entries only pick a row and pass their colour arguments. A new style is one row (and its
// colouring routines in print_styles.cpp); the table is checked against ZAN_STYLE_COUNT.
#ifndef ZAN_TEXT_FONT_STYLE_H
#define ZAN_TEXT_FONT_STYLE_H

#include <stdint.h>

#include <zan/base/ZANText.h>
#include <zan/color/colors.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/ZANRLE.h>
#include <zan/text/placed_glyph.h>
#include <zan/text/print_codes.h>
#include <zan/text/style_args.h>

class ZANFont;

// What a line's colouring keeps while its glyphs are drawn.
struct ZANLineRun {
    int n;            // characters printed
    int font_height;  // the printing font's height
    int wide;         // 1 when the target is a 32-bit bitmap: colours are made at 8 bits a channel
    ZANColorGradientTable horizontal;  // horizontal styles: character i is solid in entry i
    // Dual gradient: per-channel integer steps along the top and the bottom, and the table of
    // the last character with the colours it was made from.
    int top[3];
    int bottom[3];
    int step_top[3];
    int step_bottom[3];
    ZANColorGradientTable character_table;
    int table_ends[6];
    bool table_ends_valid;
    ZANColorGradientTable* tables;  // the line's character tables when built in one pass

    ZANLineRun();
};

// The colours of a paragraph's lines, handed out line by line from the top.
struct ZANParagraphColors {
    ZANStyleArgs args;            // the paragraph's own colour arguments
    int line_height;              // the body font's height
    int wide;                     // 1: drawn for a 32-bit target (tables built wide)
    ZANColorGradientTable whole;  // vertical styles: one table over the whole paragraph
    ZANColorGradientTable slice;  // the current line's part of it
    float left[3];  // dual gradient: running colours of the left and right edges and their steps
    float right[3];
    float step_left[3];
    float step_right[3];
    ZANFourColors four;  // the current line's four colours

    ZANParagraphColors(const ZANStyleArgs& paragraph, int line_total, int height, int wide);
};

struct ZANStyleRow {
    // ---- Line colouring ----
    // Prepares run->n characters for the route (offscreen 1: the off-screen route); 0 when the
    // line prints nothing.
    int (*line_begin)(const ZANStyleArgs& args, ZANLineRun* run, int offscreen);
    // Paints the n placed glyphs of the line (character i is glyphs[i]): sets paint, color and
    // table. Called once per line, after the layout and before the hook and the drawing.
    void (*line_paint)(const ZANStyleArgs& args, ZANLineRun* run, ZANPlacedGlyph* glyphs, int n);

    // ---- Paragraph colouring ----
    // Sets up the colours of a paragraph of colors->line_total lines (the constructor's work).
    void (*paragraph_begin)(ZANParagraphColors* colors, int line_total);
    // The line colouring of printed line j (counted from the top over the lines of the text); a
    // line that holds text moves the colours on to the next line's (advance: ZAN_COLORS_ADVANCE).
    ZANStyleArgs (*paragraph_line)(ZANParagraphColors* colors, int j, int advance);

    // ---- Initial colouring ----
    // Paints the initial of cap_font (its glyph drawn unscaled, then stretched); the paragraph
    // has line_count wrapped lines and the initial spans cap_lines of them. A table the paint
    // needs is built in `store`.
    void (*initial_paint)(ZANFont* cap_font, ZANPlacedGlyph* glyph, ZANParagraphColors* colors,
                          int line_count, int cap_lines, ZANColorGradientTable* store);
};

// What a line core is told beyond its text: the hook to run on its glyphs (null: none) and how
// its characters stand in the printed text (a paragraph's line is a part of a longer text).
struct ZANLineSetup {
    const ZANGlyphHook* hook;
    int first_index;  // index of the line's first character in the printed text
    int count;        // characters of the printed text
    int line;         // the line's number, from the top
    int opacity;      // the glyphs' opacity, 0 to 255
};

// 1 when glyphs printed for `surface` are drawn at 8 bits a channel: a 32-bit target.
inline int zan_wide_target(const ZANBitmap* surface) {
    return surface != nullptr && surface->pixel_bytes == 4;
}

// An opacity held to 0..255.
inline int zan_opacity_in_range(int opacity) {
    return opacity < 0 ? 0 : (opacity > 255 ? 255 : opacity);
}

// One placed glyph drawn opaque at (x, y) as its paint says.
inline void zan_paint_glyph(ZANRLE& sprite, ZANBitmap* surface, const ZANPlacedGlyph& g, int x,
                            int y) {
    switch (g.paint) {
        case ZAN_PAINT_OWN:
            sprite.draw_full_sprite(surface, x, y);
            break;
        case ZAN_PAINT_SOLID:
            sprite.draw_full_colored_sprite(surface, x, y, g.color);
            break;
        case ZAN_PAINT_ROWS:
            sprite.draw_vertical_gradient_sprite(surface, x, y, g.table);
            break;
        default:
            break;
    }
}

// The same blended at `opacity` over the surface (cut to its clip rectangle when `clipped`).
inline void zan_blend_glyph(ZANRLE& sprite, ZANBitmap* surface, const ZANPlacedGlyph& g, int x,
                            int y, int opacity, int clipped) {
    switch (g.paint) {
        case ZAN_PAINT_OWN:
            sprite.blend_full_sprite(surface, x, y, opacity, clipped);
            break;
        case ZAN_PAINT_SOLID:
            sprite.blend_colored_sprite(surface, x, y, g.color, opacity, clipped);
            break;
        case ZAN_PAINT_ROWS:
            sprite.blend_gradient_sprite(surface, x, y, g.table, opacity, clipped);
            break;
        default:
            break;
    }
}

// The printers' scratch bitmaps own their surface (ZANBitmap's owns_surface flag).
const int ZAN_SCRATCH_OWNS_SURFACE = 1;

// Makes `scratch` an off-screen surface of w x h pixels with no extra surface capabilities,
// cleared to the colour key. A surface that cannot be made is cleared, drawn into and blitted
// all the same: each step logs its complaint and does nothing.
inline void open_scratch(ZANBitmap* scratch, int w, int h) {
    const DWORD no_extra_caps = 0;
    scratch->create(w, h, no_extra_caps);
    scratch->clear_to_color(scratch->colour_key());
}

// paragraph_line's flag: whether the line moves the colours on to the next line's.
enum ZANLineColorStep { ZAN_COLORS_HOLD = 0, ZAN_COLORS_ADVANCE = 1 };

// The paragraph core's flag: a plain paragraph, or one opened by an initial capital.
enum ZANParagraphKind { ZAN_PARAGRAPH_PLAIN = 0, ZAN_PARAGRAPH_WITH_INITIAL = 1 };

// A wrapped line: characters start .. start + length - 1 of the paragraph's text.
struct ZANWrappedLine {
    int start;
    int length;
};

// Every wrapped line holds at least one character and is followed by its break, so a text of at
// most 1023 characters yields at most 512 wrapped lines: the array never overflows, and a
// paragraph is never cut short for want of room.
#define ZAN_WRAPPED_LINES_MAX (ZAN_TEXT_BUFFER / 2 + 1)

struct ZANWrappedLines {
    ZANWrappedLine lines[ZAN_WRAPPED_LINES_MAX];
    int count;
    ZANWrappedLine final_line;  // the rest of the text, never measured against the box
};

// The initial capital: its character, its glyph's width in the capital's font, and its size once
// scaled to span the lines beside it.
struct ZANInitial {
    char c;
    int glyph_width;
    int width;
    int height;
};

// Indexed by ZANColorStyle: one row per style, every function present. The bound is left to the
// definition, whose row count is checked against ZAN_STYLE_COUNT where the rows are written.
extern const ZANStyleRow zan_style_rows[];

#endif  // ZAN_TEXT_FONT_STYLE_H
