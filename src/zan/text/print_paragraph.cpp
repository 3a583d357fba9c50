// Paragraph printing: the layout core (word wrap, the initial capital's size and placement, the
// lines below or beside it) and the 14 named paragraph printers over it. The colours of the lines
// and of the initial come from the style's row of the descriptor table (print_styles.cpp).
#include <string.h>

#include <zan/base/debug_log.h>
#include <zan/base/float_trunc.h>
#include <zan/display/ZANBitmap.h>
#include <zan/text/ZANFont.h>
#include <zan/text/font_style.h>

namespace {

ZANText line_text(const ZANText& text, ZANWrappedLine range) {
    ZANText out;
    int length = range.length;
    if (length < 0) {
        length = 0;
    }
    memcpy(out.buffer, text.buffer + range.start, (size_t)length);
    out.buffer[length] = 0;
    out.length = length;
    return out;
}

// How a wrapped line stands in its paragraph, for the hook: its first character and its number.
ZANLineSetup line_setup(const ZANLineSetup& paragraph, ZANWrappedLine range, int line) {
    ZANLineSetup s = paragraph;
    s.first_index = range.start;
    s.line = line;
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Layout core: wrap, initial, lines
// ---------------------------------------------------------------------------------------------

void ZANFont::paragraph(ZANBitmap* surface, const ZANText& text, int left, int right, int y,
                        const ZANStyleArgs& style, ZANFont* cap_font, int cap_lines, int clip,
                        int alignment, int with_initial, const ZANGlyphHook* hook,
                        int opacity) {
    if (surface == nullptr) {
        return;
    }
    if (with_initial && cap_font == nullptr) {
        debug_log.write(
            "print_paragraph - ZANFont::print_paragraph_initial():  No font for the initial, "
            "paragraph not printed");
        return;
    }
    // A body font without cells (one whose picture did not load) can draw nothing: its lines are
    // 0 high and the initial is scaled to 0 lines. The paragraph stops here rather than asking
    // every line and glyph to draw and log (its load already said what went wrong).
    if (height < 1) {
        return;
    }
    if (cap_lines < 0) {
        cap_lines = 0;
    }
    ZANInitial cap = {0, 0, 0, 0};
    if (with_initial) {
        cap = paragraph_initial_size(text, cap_font, cap_lines);
    }
    ZANWrappedLines wrapped;
    if (!paragraph_wrap(text, (int64_t)right - left, cap.width, cap_lines, with_initial,
                        &wrapped)) {
        return;  // a word wider than its line: nothing of the paragraph is printed
    }
    ZANParagraphColors colors(style, wrapped.count + 1, height, zan_wide_target(surface));
    ZANLineSetup setup;
    setup.hook = hook != nullptr ? hook : &glyph_hook;
    setup.first_index = 0;
    setup.count = text.length < 0 ? 0 : (text.length > ZAN_TEXT_MAX ? ZAN_TEXT_MAX : text.length);
    setup.line = 0;
    setup.opacity = opacity < 0 ? this->opacity : opacity;
    if (!with_initial) {
        paragraph_lines(surface, text, wrapped, left, right, y, &colors, clip, alignment, setup);
        return;
    }
    if (wrapped.count > 0) {
        // The first line beside the initial loses its leading and trailing spaces.
        ZANWrappedLine& first = wrapped.lines[0];
        while (first.length > 0 && text.buffer[first.start] == ' ') {
            first.start++;
            first.length--;
        }
        while (first.length > 0 && text.buffer[first.start + first.length - 1] == ' ') {
            first.length--;
        }
    }
    // A capital font without cells (its picture did not load) has nothing to draw: there is no
    // initial at all, and the lines beside it start at `left` (its width is 0).
    if (cap_font->height >= 1) {
        paragraph_draw_initial(surface, cap_font, cap, left, y, &colors, wrapped.count, cap_lines,
                               setup);
    }
    paragraph_lines_beside_initial(surface, text, wrapped, left, right, y, cap.width, cap_lines,
                                   &colors, clip, alignment, setup);
}

ZANInitial ZANFont::paragraph_initial_size(const ZANText& text, ZANFont* cap_font, int cap_lines) {
    ZANInitial cap;
    cap.c = text[0];
    cap.glyph_width = cap_font->advance_width(cap.c);
    float scale = 0.0f;
    if (cap_font->height > 0) {
        scale = ((float)height * (float)cap_lines) / (float)cap_font->height;
    }
    cap.width = trunc_to_int((float)cap.glyph_width * scale);
    cap.height = trunc_to_int((float)cap_font->height * scale);
    return cap;
}

// Position n is read through the clamped index: it is the terminator, or the next character
// still hidden while a text is being typed in, which keeps a word being typed on its line until
// the character after it shows. With an initial, the text starts at 1 and the first cap_lines
// lines are wrapped to the box less the initial's width.
int ZANFont::paragraph_wrap(const ZANText& text, int64_t box, int cap_width, int cap_lines,
                            int with_initial, ZANWrappedLines* out) {
    int n = text.length;
    if (n < 0) {
        n = 0;
    }
    if (n > ZAN_TEXT_MAX) {
        n = ZAN_TEXT_MAX;
    }
    out->count = 0;
    int line_start = with_initial ? 1 : 0;
    int last_break = 0;
    int64_t current_box = with_initial ? box - cap_width : box;
    int beside = cap_lines;
    // Width of characters line_start .. measured_to - 1, carried on from break to break.
    int measured_to = line_start;
    int64_t measured = 0;
    for (int i = line_start; i <= n; i++) {
        const char c = text[i];
        if (c != ' ' && c != 0) {
            continue;
        }
        measured += range_width(text, measured_to, i);
        measured_to = i;
        if (measured > current_box) {
            if (last_break - line_start <= 0) {
                return 0;
            }
            if (out->count < ZAN_WRAPPED_LINES_MAX) {
                out->lines[out->count].start = line_start;
                out->lines[out->count].length = last_break - line_start;
                out->count++;
            }
            i = last_break;
            line_start = last_break + 1;
            measured_to = line_start;
            measured = 0;
            if (with_initial) {
                beside--;
                if (beside == 0) {
                    current_box = box;
                }
            }
        }
        last_break = i;
    }
    out->final_line.start = line_start;
    out->final_line.length = n - line_start < 0 ? 0 : n - line_start;
    return 1;
}

// Alignment ZAN_ALIGN_JUSTIFIED: justified wrapped lines and a left-aligned final line;
// ZAN_ALIGN_JUSTIFIED_ALL: every line justified; any other value is every line's.
static int wrapped_alignment(int alignment) {
    return alignment == ZAN_ALIGN_JUSTIFIED_ALL ? ZAN_ALIGN_JUSTIFIED : alignment;
}
static int final_alignment(int alignment) {
    if (alignment == ZAN_ALIGN_JUSTIFIED) {
        return ZAN_ALIGN_LEFT;
    }
    return alignment == ZAN_ALIGN_JUSTIFIED_ALL ? ZAN_ALIGN_JUSTIFIED : alignment;
}

// The wrapped lines downwards from y, until y passes the surface's bottom, then the final line
// at the y reached.
void ZANFont::paragraph_lines(ZANBitmap* surface, const ZANText& text,
                              const ZANWrappedLines& wrapped, int left, int right, int y,
                              ZANParagraphColors* colors, int clip, int alignment,
                              const ZANLineSetup& setup) {
    const ZANStyleRow* row = colors->args.row;
    int j = 0;
    for (int k = 0; k < wrapped.count; k++) {
        const ZANLineSetup line = line_setup(setup, wrapped.lines[k], j);
        line_aligned(surface, line_text(text, wrapped.lines[k]), left, right, y,
                     row->paragraph_line(colors, j, ZAN_COLORS_ADVANCE), clip,
                     wrapped_alignment(alignment), &line);
        j++;
        y = clamp_int((int64_t)y + height);
        if (y > surface->height) {
            break;
        }
    }
    const ZANLineSetup line = line_setup(setup, wrapped.final_line, j);
    line_aligned(surface, line_text(text, wrapped.final_line), left, right, y,
                 row->paragraph_line(colors, j, ZAN_COLORS_ADVANCE), clip,
                 final_alignment(alignment), &line);
}

// The initial, drawn unscaled into a scratch bitmap in the style's initial colour and stretched
// onto the surface at (left, y), the colour key transparent (an empty text's initial is the
// terminator, 0 wide: its scratch bitmap cannot be made and each step logs its complaint). A hook
// sees it as glyph 0 of the text (part ZAN_PART_INITIAL, its scaled size) and may move, recolour,
// hide it or change its opacity. A translucent initial is stretched into a second scratch bitmap
// and blended from there (ZANBitmap::blend_sprite).
void ZANFont::paragraph_draw_initial(ZANBitmap* surface, ZANFont* cap_font, const ZANInitial& cap,
                                     int left, int y, ZANParagraphColors* colors, int line_count,
                                     int cap_lines, const ZANLineSetup& setup) {
    ZANBitmap scratch(ZAN_SCRATCH_OWNS_SURFACE);
    open_scratch(&scratch, cap.glyph_width, cap_font->height);
    ZANPlacedGlyph g;
    g.code = (uint8_t)cap.c;
    g.paint = ZAN_PAINT_NONE;
    g.color = 0;
    g.table = nullptr;
    g.offset_x = 0;
    g.offset_y = 0;
    g.visible = 1;
    g.opacity = zan_opacity_in_range(setup.opacity);
    ZANColorGradientTable store;
    colors->args.row->initial_paint(cap_font, &g, colors, line_count, cap_lines, &store);
    if (setup.hook != nullptr && setup.hook->apply != nullptr) {
        g.index = 0;
        g.count = setup.count;
        g.line = 0;
        g.part = ZAN_PART_INITIAL;
        g.x = left;
        g.y = y;
        g.advance = cap.width;
        g.height = cap.height;
        setup.hook->apply(&g, setup.hook->user);
        if (!g.visible) {
            return;
        }
    }
    const int opacity = zan_opacity_in_range(g.opacity);
    if (opacity == 0) {
        return;
    }
    ZANRLE& sprite = cap_font->glyphs[g.code];
    zan_paint_glyph(sprite, &scratch, g, 0, 0);
    const int x = clamp_int((int64_t)left + g.offset_x);
    const int top = clamp_int((int64_t)y + g.offset_y);
    if (opacity == 255) {
        scratch.stretch_sprite(surface, x, top, cap.width, cap.height);
        return;
    }
    // Translucent: stretched into a second scratch bitmap first, then blended over the surface.
    ZANBitmap stretched(ZAN_SCRATCH_OWNS_SURFACE);
    open_scratch(&stretched, cap.width, cap.height);
    scratch.stretch_sprite(&stretched, 0, 0, cap.width, cap.height);
    stretched.blend_sprite(surface, x, top, opacity);
}

// cap_lines rows beside the initial (taken even when the paragraph has fewer lines), the other
// wrapped lines at the full width, then the final line below them all.
void ZANFont::paragraph_lines_beside_initial(ZANBitmap* surface, const ZANText& text,
                                             const ZANWrappedLines& wrapped, int left, int right,
                                             int y, int cap_width, int cap_lines,
                                             ZANParagraphColors* colors, int clip, int alignment,
                                             const ZANLineSetup& setup) {
    const ZANStyleRow* row = colors->args.row;
    const int line_count = wrapped.count;
    const int beside_left = clamp_int((int64_t)left + cap_width);
    int k = 0;
    for (; k < cap_lines && k < line_count; k++) {
        const ZANLineSetup line = line_setup(setup, wrapped.lines[k], k);
        line_aligned(surface, line_text(text, wrapped.lines[k]), beside_left, right, y,
                     row->paragraph_line(colors, k, ZAN_COLORS_ADVANCE), clip,
                     wrapped_alignment(alignment), &line);
        y = clamp_int((int64_t)y + height);
    }
    if (k < cap_lines) {
        // The rows left hold empty texts and draw nothing. Those that cross the surface still go
        // through the line printer (which logs what it logs for an empty text); those above or
        // below it are passed over in one step, so that a huge cap_lines costs no time.
        const ZANText empty;
        const int64_t rows = (int64_t)cap_lines - k;
        const int64_t above = (int64_t)y + height > 0 ? 0 : -(int64_t)y / height;
        for (int64_t r = above < rows ? above : rows; r < rows; r++) {
            const int64_t row_y = (int64_t)y + r * height;
            if (row_y >= surface->height) {
                break;
            }
            line_aligned(surface, empty, beside_left, right, (int)row_y,
                         row->paragraph_line(colors, line_count, ZAN_COLORS_HOLD), clip,
                         wrapped_alignment(alignment), &setup);
        }
        y = clamp_int((int64_t)y + rows * height);
    }
    for (k = cap_lines; k < line_count; k++) {
        const ZANLineSetup line = line_setup(setup, wrapped.lines[k], k);
        line_aligned(surface, line_text(text, wrapped.lines[k]), left, right, y,
                     row->paragraph_line(colors, k, ZAN_COLORS_ADVANCE), clip,
                     wrapped_alignment(alignment), &line);
        y = clamp_int((int64_t)y + height);
    }
    const ZANLineSetup line = line_setup(setup, wrapped.final_line, line_count);
    line_aligned(surface, line_text(text, wrapped.final_line), left, right, y,
                 row->paragraph_line(colors, line_count, ZAN_COLORS_ADVANCE), clip,
                 final_alignment(alignment), &line);
}

// ---------------------------------------------------------------------------------------------
// Paragraphs
// ---------------------------------------------------------------------------------------------

void ZANFont::print_paragraph_styled(ZANBitmap* surface, const ZANText& text, int left, int right,
                                     int y, const ZANStyleArgs& style, int clip, int alignment,
                                     const ZANGlyphHook* hook, int opacity) {
    paragraph(surface, text, left, right, y, style, nullptr, 0, clip, alignment,
              ZAN_PARAGRAPH_PLAIN, hook, opacity);
}
void ZANFont::print_paragraph_initial_styled(ZANBitmap* surface, const ZANText& text, int left,
                                             int right, int y, const ZANStyleArgs& style,
                                             ZANFont* cap_font, int cap_lines, int clip,
                                             int alignment, const ZANGlyphHook* hook,
                                             int opacity) {
    paragraph(surface, text, left, right, y, style, cap_font, cap_lines, clip, alignment,
              ZAN_PARAGRAPH_WITH_INITIAL, hook, opacity);
}

void ZANFont::print_paragraph(ZANBitmap* surface, ZANText text, int left, int right, int y,
                              int clip, int alignment) {
    paragraph(surface, text, left, right, y, ZANStyleArgs::own(), nullptr, 0, clip, alignment,
              ZAN_PARAGRAPH_PLAIN);
}
void ZANFont::print_paragraph_solid(ZANBitmap* surface, ZANText text, int left, int right, int y,
                                    uint32_t color, int clip, int alignment) {
    paragraph(surface, text, left, right, y, ZANStyleArgs::solid(color), nullptr, 0, clip,
              alignment, ZAN_PARAGRAPH_PLAIN);
}
void ZANFont::print_paragraph_vertical_gradient(ZANBitmap* surface, ZANText text, int left,
                                                int right, int y, uint8_t r1, uint8_t g1,
                                                uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2,
                                                int clip, int alignment) {
    paragraph(surface, text, left, right, y,
              ZANStyleArgs::two_colors(ZAN_STYLE_VERTICAL_GRADIENT, r1, g1, b1, r2, g2, b2),
              nullptr, 0, clip, alignment, ZAN_PARAGRAPH_PLAIN);
}
void ZANFont::print_paragraph_vertical_gradient_3way(ZANBitmap* surface, ZANText text, int left,
                                                     int right, int y, uint8_t r1, uint8_t g1,
                                                     uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2,
                                                     uint8_t r3, uint8_t g3, uint8_t b3, int clip,
                                                     int alignment) {
    paragraph(surface, text, left, right, y,
              ZANStyleArgs::three_colors(ZAN_STYLE_VERTICAL_GRADIENT_3WAY, r1, g1, b1, r2, g2, b2,
                                         r3, g3, b3),
              nullptr, 0, clip, alignment, ZAN_PARAGRAPH_PLAIN);
}
void ZANFont::print_paragraph_horizontal_gradient(ZANBitmap* surface, ZANText text, int left,
                                                  int right, int y, uint8_t r1, uint8_t g1,
                                                  uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2,
                                                  int clip, int alignment) {
    paragraph(surface, text, left, right, y,
              ZANStyleArgs::two_colors(ZAN_STYLE_HORIZONTAL_GRADIENT, r1, g1, b1, r2, g2, b2),
              nullptr, 0, clip, alignment, ZAN_PARAGRAPH_PLAIN);
}
void ZANFont::print_paragraph_horizontal_gradient_3way(ZANBitmap* surface, ZANText text, int left,
                                                       int right, int y, uint8_t r1, uint8_t g1,
                                                       uint8_t b1, uint8_t r2, uint8_t g2,
                                                       uint8_t b2, uint8_t r3, uint8_t g3,
                                                       uint8_t b3, int clip, int alignment) {
    paragraph(surface, text, left, right, y,
              ZANStyleArgs::three_colors(ZAN_STYLE_HORIZONTAL_GRADIENT_3WAY, r1, g1, b1, r2, g2, b2,
                                         r3, g3, b3),
              nullptr, 0, clip, alignment, ZAN_PARAGRAPH_PLAIN);
}
void ZANFont::print_paragraph_dual_gradient(ZANBitmap* surface, ZANText text, int left, int right,
                                            int y, ZANFourColors* colors, int clip, int alignment) {
    paragraph(surface, text, left, right, y, ZANStyleArgs::dual(colors), nullptr, 0, clip,
              alignment, ZAN_PARAGRAPH_PLAIN);
}

// ---------------------------------------------------------------------------------------------
// Paragraphs with an initial capital
// ---------------------------------------------------------------------------------------------

void ZANFont::print_paragraph_initial(ZANBitmap* surface, ZANText text, int left, int right, int y,
                                      ZANFont* cap_font, int cap_lines, int clip, int alignment) {
    paragraph(surface, text, left, right, y, ZANStyleArgs::own(), cap_font, cap_lines, clip,
              alignment, ZAN_PARAGRAPH_WITH_INITIAL);
}
void ZANFont::print_paragraph_initial_solid(ZANBitmap* surface, ZANText text, int left, int right,
                                            int y, uint32_t color, ZANFont* cap_font, int cap_lines,
                                            int clip, int alignment) {
    paragraph(surface, text, left, right, y, ZANStyleArgs::solid(color), cap_font, cap_lines, clip,
              alignment, ZAN_PARAGRAPH_WITH_INITIAL);
}
void ZANFont::print_paragraph_initial_vertical_gradient(ZANBitmap* surface, ZANText text, int left,
                                                        int right, int y, uint8_t r1, uint8_t g1,
                                                        uint8_t b1, uint8_t r2, uint8_t g2,
                                                        uint8_t b2, ZANFont* cap_font,
                                                        int cap_lines, int clip, int alignment) {
    paragraph(surface, text, left, right, y,
              ZANStyleArgs::two_colors(ZAN_STYLE_VERTICAL_GRADIENT, r1, g1, b1, r2, g2, b2),
              cap_font, cap_lines, clip, alignment, ZAN_PARAGRAPH_WITH_INITIAL);
}
void ZANFont::print_paragraph_initial_vertical_gradient_3way(
    ZANBitmap* surface, ZANText text, int left, int right, int y, uint8_t r1, uint8_t g1,
    uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2, uint8_t r3, uint8_t g3, uint8_t b3,
    ZANFont* cap_font, int cap_lines, int clip, int alignment) {
    paragraph(surface, text, left, right, y,
              ZANStyleArgs::three_colors(ZAN_STYLE_VERTICAL_GRADIENT_3WAY, r1, g1, b1, r2, g2, b2,
                                         r3, g3, b3),
              cap_font, cap_lines, clip, alignment, ZAN_PARAGRAPH_WITH_INITIAL);
}
void ZANFont::print_paragraph_initial_horizontal_gradient(ZANBitmap* surface, ZANText text,
                                                          int left, int right, int y, uint8_t r1,
                                                          uint8_t g1, uint8_t b1, uint8_t r2,
                                                          uint8_t g2, uint8_t b2, ZANFont* cap_font,
                                                          int cap_lines, int clip, int alignment) {
    paragraph(surface, text, left, right, y,
              ZANStyleArgs::two_colors(ZAN_STYLE_HORIZONTAL_GRADIENT, r1, g1, b1, r2, g2, b2),
              cap_font, cap_lines, clip, alignment, ZAN_PARAGRAPH_WITH_INITIAL);
}
void ZANFont::print_paragraph_initial_horizontal_gradient_3way(
    ZANBitmap* surface, ZANText text, int left, int right, int y, uint8_t r1, uint8_t g1,
    uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2, uint8_t r3, uint8_t g3, uint8_t b3,
    ZANFont* cap_font, int cap_lines, int clip, int alignment) {
    paragraph(surface, text, left, right, y,
              ZANStyleArgs::three_colors(ZAN_STYLE_HORIZONTAL_GRADIENT_3WAY, r1, g1, b1, r2, g2, b2,
                                         r3, g3, b3),
              cap_font, cap_lines, clip, alignment, ZAN_PARAGRAPH_WITH_INITIAL);
}
void ZANFont::print_paragraph_initial_dual_gradient(ZANBitmap* surface, ZANText text, int left,
                                                    int right, int y, ZANFourColors* colors,
                                                    ZANFont* cap_font, int cap_lines, int clip,
                                                    int alignment) {
    paragraph(surface, text, left, right, y, ZANStyleArgs::dual(colors), cap_font, cap_lines, clip,
              alignment, ZAN_PARAGRAPH_WITH_INITIAL);
}
