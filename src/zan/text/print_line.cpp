// Line printing: the layout cores of the single-line printers (direct and off-screen base, left,
// right, centred, justified, aligned) and the 42 named printers, one style record each.
#include <stdint.h>
#include <string.h>

#include <zan/base/debug_log.h>
#include <zan/base/float_trunc.h>
#include <zan/display/ZANBitmap.h>
#include <zan/text/ZANFont.h>
#include <zan/text/font_style.h>

namespace {

const char* const kInvalid3WayTable = "Cprint_horizontal_gradient_3way failed! Invalid table.";

// The pen rule of every line: after a character the pen moves on by its advance width, then by
// the spacing, in float arithmetic and in that order.
inline float pen_after(float pen, int advance, float spacing) {
    return (pen + (float)advance) + spacing;
}

int clamped_length(const ZANText& text) {
    int n = text.length;
    if (n < 0) {
        return 0;
    }
    return n > ZAN_TEXT_MAX ? ZAN_TEXT_MAX : n;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Layout cores
// ---------------------------------------------------------------------------------------------

void ZANFont::draw_glyph_run(ZANBitmap* surface, const ZANText& text, int n, float pen, int offset,
                             int y, const ZANLineStyle& style, ZANColorGradientTable* horizontal,
                             float spacing) {
    // Dual gradient: per-channel integer steps along the top (colour 1 towards 2) and the
    // bottom (colour 3 towards 4); character i runs from top - i * step_top down to
    // bottom - i * step_bottom.
    int top[3] = {0, 0, 0};
    int bottom[3] = {0, 0, 0};
    int step_top[3] = {0, 0, 0};
    int step_bottom[3] = {0, 0, 0};
    ZANColorGradientTable character_table;
    int table_ends[6] = {0, 0, 0, 0, 0, 0};  // the colours character_table was last made from
    bool table_ends_valid = false;
    if (style.kind == ZAN_LINE_DUAL) {
        const ZANFourColors* c = style.four;
        top[0] = c->r1;
        top[1] = c->g1;
        top[2] = c->b1;
        bottom[0] = c->r3;
        bottom[1] = c->g3;
        bottom[2] = c->b3;
        step_top[0] = (c->r1 - c->r2) / n;
        step_top[1] = (c->g1 - c->g2) / n;
        step_top[2] = (c->b1 - c->b2) / n;
        step_bottom[0] = (c->r3 - c->r4) / n;
        step_bottom[1] = (c->g3 - c->g4) / n;
        step_bottom[2] = (c->b3 - c->b4) / n;
    }

    for (int i = 0; i < n; i++) {
        const char c = text.buffer[i];
        const int gx = offset + trunc_to_int(pen);
        switch (style.kind) {
            case ZAN_LINE_OWN:
                draw_glyph(surface, gx, y, c);
                break;
            case ZAN_LINE_SOLID:
                draw_colored_glyph(surface, gx, y, c, style.color);
                break;
            case ZAN_LINE_VERTICAL:
                draw_vertical_gradient_glyph(surface, gx, y, c, style.table);
                break;
            case ZAN_LINE_HORIZONTAL:
            case ZAN_LINE_HORIZONTAL_3WAY:
                draw_colored_glyph(surface, gx, y, c, horizontal->colors[i]);
                break;
            case ZAN_LINE_DUAL: {
                // Every character gets its table, a space or a code without a glyph too (a
                // table that cannot be made, for a font of height 0, logs once per character).
                const int ends[6] = {
                    top[0] - i * step_top[0],       top[1] - i * step_top[1],
                    top[2] - i * step_top[2],       bottom[0] - i * step_bottom[0],
                    bottom[1] - i * step_bottom[1], bottom[2] - i * step_bottom[2]};
                // The table of the previous character is kept when this one's would be the same
                // (all steps 0); a table that could not be made is asked for again.
                const bool same = table_ends_valid && character_table.colors != nullptr &&
                                  character_table.places == height &&
                                  memcmp(ends, table_ends, sizeof(ends)) == 0;
                if (!same) {
                    character_table.create(height, ends[0], ends[1], ends[2], ends[3], ends[4],
                                           ends[5]);
                    memcpy(table_ends, ends, sizeof(ends));
                    table_ends_valid = true;
                }
                draw_vertical_gradient_glyph(surface, gx, y, c, &character_table);
                break;
            }
            default:
                break;
        }
        pen = pen_after(pen, advance_width(c), spacing);
    }
}

// Direct route (offscreen = 0): glyphs go straight into the surface. The sprite draws clip
// glyphs that cross the surface's edge, so nothing is written outside it; text that may cross an
// edge should still take the off-screen route, which clips through the target's clipper.
// Off-screen route (offscreen = 1): glyphs go into a scratch bitmap cleared to the colour key,
// which is then blitted with the key onto the target. The scratch bitmap is the line's width
// W = text width + n * spacing, widened where glyphs reach outside it (a negative spacing
// overlaps glyphs past its right end or left of its start), so that no glyph is cut and every
// glyph lands where the direct route would put it.
void ZANFont::line_base(ZANBitmap* surface, const ZANText& text, int x, int y,
                        const ZANLineStyle& style, float spacing, int offscreen) {
    const int n = clamped_length(text);

    ZANColorGradientTable horizontal;
    const int* ch = style.channels;
    switch (style.kind) {
        case ZAN_LINE_HORIZONTAL:
            horizontal.create(n, ch[0], ch[1], ch[2], ch[3], ch[4], ch[5]);
            if (horizontal.colors == nullptr || horizontal.places < n) {
                return;
            }
            break;
        case ZAN_LINE_HORIZONTAL_3WAY:
            if (!horizontal.create3way(n, ch[0], ch[1], ch[2], ch[3], ch[4], ch[5], ch[6], ch[7],
                                       ch[8])) {
                if (offscreen) {
                    debug_log.write(kInvalid3WayTable);
                }
                return;
            }
            break;
        case ZAN_LINE_DUAL:
            if (offscreen && n < 1) {
                debug_log.write(kInvalid3WayTable);
                return;
            }
            if (style.four == nullptr) {
                return;
            }
            break;
        default:
            break;
    }
    if (n == 0 || surface == nullptr) {
        return;
    }

    if (!offscreen) {
        draw_glyph_run(surface, text, n, (float)x, 0, y, style, &horizontal, spacing);
        return;
    }

    const int line_width = range_width(text, 0, n) + trunc_to_int((float)n * spacing);
    if (line_width <= 0) {
        return;
    }
    // Extent of the glyphs with the pen starting at 0, computed as the drawing will.
    int64_t low = 0;
    int64_t high = line_width;
    float pen = 0.0f;
    for (int i = 0; i < n; i++) {
        const int advance = advance_width(text.buffer[i]);
        if (advance > 0) {
            const int64_t gx = trunc_to_int(pen);
            if (gx < low) {
                low = gx;
            }
            if (gx + advance > high) {
                high = gx + advance;
            }
        }
        pen = pen_after(pen, advance, spacing);
    }
    int64_t scratch_width = high - low;
    if (scratch_width > INT32_MAX) {
        scratch_width = INT32_MAX;
    }

    // A scratch bitmap that cannot be made is cleared, drawn into and blitted all the same: each
    // step logs its complaint and does nothing.
    ZANBitmap scratch(1);
    scratch.create((int)scratch_width, height, 0);
    scratch.clear_to_color(magenta_key());
    draw_glyph_run(&scratch, text, n, 0.0f, (int)-low, 0, style, &horizontal, spacing);
    scratch.draw_full_sprite(surface, (int)(x + low), y);
}

void ZANFont::line_left(ZANBitmap* surface, const ZANText& text, int x, int y,
                        const ZANLineStyle& style, int clip) {
    line_base(surface, text, x, y, style, 0.0f, clip == 1);
}

void ZANFont::line_right(ZANBitmap* surface, const ZANText& text, int x_right, int y,
                         const ZANLineStyle& style, int clip) {
    const int x = x_right - range_width(text, 0, clamped_length(text));
    line_left(surface, text, x, y, style, clip);
}

void ZANFont::line_centered(ZANBitmap* surface, const ZANText& text, int x1, int x2, int y,
                            const ZANLineStyle& style, int clip) {
    // Both halvings truncate towards zero, each on its own.
    const int x = x1 + (x2 - x1) / 2 - range_width(text, 0, clamped_length(text)) / 2;
    line_left(surface, text, x, y, style, clip);
}

void ZANFont::line_justified(ZANBitmap* surface, const ZANText& text, int x1, int x2, int y,
                             const ZANLineStyle& style, int clip) {
    const int n = clamped_length(text);
    if (x2 <= x1 || n == 0) {
        return;
    }
    float extra = 0.0f;
    if (n > 1) {
        extra = ((float)(x2 - x1) - (float)range_width(text, 0, n)) / (float)(n - 1);
    }
    line_base(surface, text, x1, y, style, extra, clip == 1);
}

void ZANFont::line_aligned(ZANBitmap* surface, const ZANText& text, int x1, int x2, int y,
                           const ZANLineStyle& style, int clip, int alignment) {
    switch (alignment) {
        case 0:
            line_left(surface, text, x1, y, style, clip);
            break;
        case 1:
            line_right(surface, text, x2, y, style, clip);
            break;
        case 2:
            line_centered(surface, text, x1, x2, y, style, clip);
            break;
        case 3:
            line_justified(surface, text, x1, x2, y, style, clip);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Own colours
// ---------------------------------------------------------------------------------------------

void ZANFont::print(ZANBitmap* surface, ZANText text, int x, int y, float spacing) {
    line_base(surface, text, x, y, ZANLineStyle::own(), spacing, 0);
}
void ZANFont::Cprint(ZANBitmap* surface, ZANText text, int x, int y, float spacing) {
    line_base(surface, text, x, y, ZANLineStyle::own(), spacing, 1);
}
void ZANFont::print_left(ZANBitmap* surface, ZANText text, int x, int y, int clip) {
    line_left(surface, text, x, y, ZANLineStyle::own(), clip);
}
void ZANFont::print_right(ZANBitmap* surface, ZANText text, int x_right, int y, int clip) {
    line_right(surface, text, x_right, y, ZANLineStyle::own(), clip);
}
void ZANFont::print_centered(ZANBitmap* surface, ZANText text, int x1, int x2, int y, int clip) {
    line_centered(surface, text, x1, x2, y, ZANLineStyle::own(), clip);
}
void ZANFont::print_justified(ZANBitmap* surface, ZANText text, int x1, int x2, int y, int clip) {
    line_justified(surface, text, x1, x2, y, ZANLineStyle::own(), clip);
}
void ZANFont::print_aligned(ZANBitmap* surface, ZANText text, int x1, int x2, int y, int clip,
                            int alignment) {
    line_aligned(surface, text, x1, x2, y, ZANLineStyle::own(), clip, alignment);
}

// ---------------------------------------------------------------------------------------------
// Solid
// ---------------------------------------------------------------------------------------------

void ZANFont::print_solid(ZANBitmap* surface, ZANText text, int x, int y, uint16_t color,
                          float spacing) {
    line_base(surface, text, x, y, ZANLineStyle::solid(color), spacing, 0);
}
void ZANFont::Cprint_solid(ZANBitmap* surface, ZANText text, int x, int y, uint16_t color,
                           float spacing) {
    line_base(surface, text, x, y, ZANLineStyle::solid(color), spacing, 1);
}
void ZANFont::print_left_solid(ZANBitmap* surface, ZANText text, int x, int y, uint16_t color,
                               int clip) {
    line_left(surface, text, x, y, ZANLineStyle::solid(color), clip);
}
void ZANFont::print_right_solid(ZANBitmap* surface, ZANText text, int x_right, int y,
                                uint16_t color, int clip) {
    line_right(surface, text, x_right, y, ZANLineStyle::solid(color), clip);
}
void ZANFont::print_centered_solid(ZANBitmap* surface, ZANText text, int x1, int x2, int y,
                                   uint16_t color, int clip) {
    line_centered(surface, text, x1, x2, y, ZANLineStyle::solid(color), clip);
}
void ZANFont::print_justified_solid(ZANBitmap* surface, ZANText text, int x1, int x2, int y,
                                    uint16_t color, int clip) {
    line_justified(surface, text, x1, x2, y, ZANLineStyle::solid(color), clip);
}
void ZANFont::print_aligned_solid(ZANBitmap* surface, ZANText text, int x1, int x2, int y,
                                  uint16_t color, int clip, int alignment) {
    line_aligned(surface, text, x1, x2, y, ZANLineStyle::solid(color), clip, alignment);
}

// ---------------------------------------------------------------------------------------------
// Vertical gradient
// ---------------------------------------------------------------------------------------------

void ZANFont::print_vertical_gradient(ZANBitmap* surface, ZANText text, int x, int y,
                                      ZANColorGradientTable* table, float spacing) {
    line_base(surface, text, x, y, ZANLineStyle::vertical(table), spacing, 0);
}
void ZANFont::Cprint_vertical_gradient(ZANBitmap* surface, ZANText text, int x, int y,
                                       ZANColorGradientTable* table, float spacing) {
    line_base(surface, text, x, y, ZANLineStyle::vertical(table), spacing, 1);
}
void ZANFont::print_left_vertical_gradient(ZANBitmap* surface, ZANText text, int x, int y,
                                           ZANColorGradientTable* table, int clip) {
    line_left(surface, text, x, y, ZANLineStyle::vertical(table), clip);
}
void ZANFont::print_right_vertical_gradient(ZANBitmap* surface, ZANText text, int x_right, int y,
                                            ZANColorGradientTable* table, int clip) {
    line_right(surface, text, x_right, y, ZANLineStyle::vertical(table), clip);
}
void ZANFont::print_centered_vertical_gradient(ZANBitmap* surface, ZANText text, int x1, int x2,
                                               int y, ZANColorGradientTable* table, int clip) {
    line_centered(surface, text, x1, x2, y, ZANLineStyle::vertical(table), clip);
}
void ZANFont::print_justified_vertical_gradient(ZANBitmap* surface, ZANText text, int x1, int x2,
                                                int y, ZANColorGradientTable* table, int clip) {
    line_justified(surface, text, x1, x2, y, ZANLineStyle::vertical(table), clip);
}
void ZANFont::print_aligned_vertical_gradient(ZANBitmap* surface, ZANText text, int x1, int x2,
                                              int y, ZANColorGradientTable* table, int clip,
                                              int alignment) {
    line_aligned(surface, text, x1, x2, y, ZANLineStyle::vertical(table), clip, alignment);
}

// ---------------------------------------------------------------------------------------------
// Horizontal gradient
// ---------------------------------------------------------------------------------------------

void ZANFont::print_horizontal_gradient(ZANBitmap* surface, ZANText text, int x, int y, uint8_t r1,
                                        uint8_t g1, uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2,
                                        float spacing) {
    line_base(surface, text, x, y, ZANLineStyle::horizontal(r1, g1, b1, r2, g2, b2), spacing, 0);
}
void ZANFont::Cprint_horizontal_gradient(ZANBitmap* surface, ZANText text, int x, int y, uint8_t r1,
                                         uint8_t g1, uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2,
                                         float spacing) {
    line_base(surface, text, x, y, ZANLineStyle::horizontal(r1, g1, b1, r2, g2, b2), spacing, 1);
}
void ZANFont::print_left_horizontal_gradient(ZANBitmap* surface, ZANText text, int x, int y,
                                             uint8_t r1, uint8_t g1, uint8_t b1, uint8_t r2,
                                             uint8_t g2, uint8_t b2, int clip) {
    line_left(surface, text, x, y, ZANLineStyle::horizontal(r1, g1, b1, r2, g2, b2), clip);
}
void ZANFont::print_right_horizontal_gradient(ZANBitmap* surface, ZANText text, int x_right, int y,
                                              uint8_t r1, uint8_t g1, uint8_t b1, uint8_t r2,
                                              uint8_t g2, uint8_t b2, int clip) {
    line_right(surface, text, x_right, y, ZANLineStyle::horizontal(r1, g1, b1, r2, g2, b2), clip);
}
void ZANFont::print_centered_horizontal_gradient(ZANBitmap* surface, ZANText text, int x1, int x2,
                                                 int y, uint8_t r1, uint8_t g1, uint8_t b1,
                                                 uint8_t r2, uint8_t g2, uint8_t b2, int clip) {
    line_centered(surface, text, x1, x2, y, ZANLineStyle::horizontal(r1, g1, b1, r2, g2, b2), clip);
}
void ZANFont::print_justified_horizontal_gradient(ZANBitmap* surface, ZANText text, int x1, int x2,
                                                  int y, uint8_t r1, uint8_t g1, uint8_t b1,
                                                  uint8_t r2, uint8_t g2, uint8_t b2, int clip) {
    line_justified(surface, text, x1, x2, y, ZANLineStyle::horizontal(r1, g1, b1, r2, g2, b2),
                   clip);
}
void ZANFont::print_aligned_horizontal_gradient(ZANBitmap* surface, ZANText text, int x1, int x2,
                                                int y, uint8_t r1, uint8_t g1, uint8_t b1,
                                                uint8_t r2, uint8_t g2, uint8_t b2, int clip,
                                                int alignment) {
    line_aligned(surface, text, x1, x2, y, ZANLineStyle::horizontal(r1, g1, b1, r2, g2, b2), clip,
                 alignment);
}

// ---------------------------------------------------------------------------------------------
// Horizontal three-way gradient
// ---------------------------------------------------------------------------------------------

void ZANFont::print_horizontal_gradient_3way(ZANBitmap* surface, ZANText text, int x, int y,
                                             uint8_t r1, uint8_t g1, uint8_t b1, uint8_t r2,
                                             uint8_t g2, uint8_t b2, uint8_t r3, uint8_t g3,
                                             uint8_t b3, float spacing) {
    line_base(surface, text, x, y, ZANLineStyle::horizontal3(r1, g1, b1, r2, g2, b2, r3, g3, b3),
              spacing, 0);
}
void ZANFont::Cprint_horizontal_gradient_3way(ZANBitmap* surface, ZANText text, int x, int y,
                                              uint8_t r1, uint8_t g1, uint8_t b1, uint8_t r2,
                                              uint8_t g2, uint8_t b2, uint8_t r3, uint8_t g3,
                                              uint8_t b3, float spacing) {
    line_base(surface, text, x, y, ZANLineStyle::horizontal3(r1, g1, b1, r2, g2, b2, r3, g3, b3),
              spacing, 1);
}
void ZANFont::print_left_horizontal_gradient_3way(ZANBitmap* surface, ZANText text, int x, int y,
                                                  uint8_t r1, uint8_t g1, uint8_t b1, uint8_t r2,
                                                  uint8_t g2, uint8_t b2, uint8_t r3, uint8_t g3,
                                                  uint8_t b3, int clip) {
    line_left(surface, text, x, y, ZANLineStyle::horizontal3(r1, g1, b1, r2, g2, b2, r3, g3, b3),
              clip);
}
void ZANFont::print_right_horizontal_gradient_3way(ZANBitmap* surface, ZANText text, int x_right,
                                                   int y, uint8_t r1, uint8_t g1, uint8_t b1,
                                                   uint8_t r2, uint8_t g2, uint8_t b2, uint8_t r3,
                                                   uint8_t g3, uint8_t b3, int clip) {
    line_right(surface, text, x_right, y,
               ZANLineStyle::horizontal3(r1, g1, b1, r2, g2, b2, r3, g3, b3), clip);
}
void ZANFont::print_centered_horizontal_gradient_3way(ZANBitmap* surface, ZANText text, int x1,
                                                      int x2, int y, uint8_t r1, uint8_t g1,
                                                      uint8_t b1, uint8_t r2, uint8_t g2,
                                                      uint8_t b2, uint8_t r3, uint8_t g3,
                                                      uint8_t b3, int clip) {
    line_centered(surface, text, x1, x2, y,
                  ZANLineStyle::horizontal3(r1, g1, b1, r2, g2, b2, r3, g3, b3), clip);
}
void ZANFont::print_justified_horizontal_gradient_3way(ZANBitmap* surface, ZANText text, int x1,
                                                       int x2, int y, uint8_t r1, uint8_t g1,
                                                       uint8_t b1, uint8_t r2, uint8_t g2,
                                                       uint8_t b2, uint8_t r3, uint8_t g3,
                                                       uint8_t b3, int clip) {
    line_justified(surface, text, x1, x2, y,
                   ZANLineStyle::horizontal3(r1, g1, b1, r2, g2, b2, r3, g3, b3), clip);
}
void ZANFont::print_aligned_horizontal_gradient_3way(ZANBitmap* surface, ZANText text, int x1,
                                                     int x2, int y, uint8_t r1, uint8_t g1,
                                                     uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2,
                                                     uint8_t r3, uint8_t g3, uint8_t b3, int clip,
                                                     int alignment) {
    line_aligned(surface, text, x1, x2, y,
                 ZANLineStyle::horizontal3(r1, g1, b1, r2, g2, b2, r3, g3, b3), clip, alignment);
}

// ---------------------------------------------------------------------------------------------
// Dual gradient
// ---------------------------------------------------------------------------------------------

void ZANFont::print_dual_gradient(ZANBitmap* surface, ZANText text, int x, int y,
                                  ZANFourColors* colors, float spacing) {
    line_base(surface, text, x, y, ZANLineStyle::dual(colors), spacing, 0);
}
void ZANFont::Cprint_dual_gradient(ZANBitmap* surface, ZANText text, int x, int y,
                                   ZANFourColors* colors, float spacing) {
    line_base(surface, text, x, y, ZANLineStyle::dual(colors), spacing, 1);
}
void ZANFont::print_left_dual_gradient(ZANBitmap* surface, ZANText text, int x, int y,
                                       ZANFourColors* colors, int clip) {
    line_left(surface, text, x, y, ZANLineStyle::dual(colors), clip);
}
void ZANFont::print_right_dual_gradient(ZANBitmap* surface, ZANText text, int x_right, int y,
                                        ZANFourColors* colors, int clip) {
    line_right(surface, text, x_right, y, ZANLineStyle::dual(colors), clip);
}
void ZANFont::print_centered_dual_gradient(ZANBitmap* surface, ZANText text, int x1, int x2, int y,
                                           ZANFourColors* colors, int clip) {
    line_centered(surface, text, x1, x2, y, ZANLineStyle::dual(colors), clip);
}
void ZANFont::print_justified_dual_gradient(ZANBitmap* surface, ZANText text, int x1, int x2, int y,
                                            ZANFourColors* colors, int clip) {
    line_justified(surface, text, x1, x2, y, ZANLineStyle::dual(colors), clip);
}
void ZANFont::print_aligned_dual_gradient(ZANBitmap* surface, ZANText text, int x1, int x2, int y,
                                          ZANFourColors* colors, int clip, int alignment) {
    line_aligned(surface, text, x1, x2, y, ZANLineStyle::dual(colors), clip, alignment);
}
