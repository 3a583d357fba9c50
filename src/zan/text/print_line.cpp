// Line printing: the layout cores of the single-line printers (direct and off-screen base, left,
// right, centred, justified, aligned) and the 42 named printers over them. The cores place the
// glyphs; each character's colour comes from the style's row of the descriptor table
// (print_styles.cpp).
//
// Index of this file (each part begins at its "[SECTION]" line):
//   Layout cores                   placed glyphs, their drawing; base, left, right, centred, ...
//   Own colours                    the printers in the font's own colours
//   Solid                          the printers in one colour
//   Vertical gradient              the printers with a vertical gradient table
//   Horizontal gradient            the printers with a two-colour horizontal gradient
//   Horizontal three-way gradient  the printers with a three-colour horizontal gradient
//   Dual gradient                  the printers with a four-colour dual gradient
#include <stdint.h>
#include <string.h>

#include <zan/base/float_trunc.h>
#include <zan/display/ZANBitmap.h>
#include <zan/text/ZANFont.h>
#include <zan/text/font_style.h>

namespace {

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

// A pen position truncated towards zero in 64 bits (trunc_to_int for every pen within the int
// range), so that a glyph pen past 2^31 on the off-screen route, which starts the pen at 0,
// still lands where the direct route puts it. NaN gives 0; beyond +-2^62 it is saturated.
int64_t trunc64(float v) {
    if (v != v) {
        return 0;
    }
    const float limit = 4.6116860e18f;  // 2^62
    if (v <= -limit) {
        return -((int64_t)1 << 62);
    }
    if (v >= limit) {
        return (int64_t)1 << 62;
    }
    return (int64_t)v;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] Layout cores
// ---------------------------------------------------------------------------------------------

namespace {

// The placed glyphs of the line being printed and each one's pen position, truncated: kept from
// line to line and frame to frame (lines never nest, so one list serves every printer).
struct GlyphList {
    ZANPlacedGlyph glyphs[ZAN_TEXT_MAX];
    int64_t pen[ZAN_TEXT_MAX];
};
GlyphList g_list;

}  // namespace

// Draws the placed glyphs, glyph i at offset + its pen position (plus the hook's offsets, when a
// hook ran), the glyph's top at y, as each is painted.
void ZANFont::draw_placed(ZANBitmap* surface, int n, int64_t offset, int64_t y, bool hooked) {
    const ZANPlacedGlyph* placed = g_list.glyphs;
    const int64_t* pen = g_list.pen;
    for (int i = 0; i < n; i++) {
        const ZANPlacedGlyph& g = placed[i];
        int64_t gx = offset + pen[i];
        int64_t gy = y;
        if (hooked) {
            if (!g.visible) {
                continue;
            }
            gx += g.offset_x;
            gy += g.offset_y;
        }
        // The paint switch is written out here rather than through zan_paint_glyph: this is the
        // loop of every opaque line, and the shared form measured 0.5 % more instructions on the
        // workload frame.
        ZANRLE& sprite = glyphs[g.code];
        switch (g.paint) {
            case ZAN_PAINT_OWN:
                sprite.draw_full_sprite(surface, clamp_int(gx), clamp_int(gy));
                break;
            case ZAN_PAINT_SOLID:
                sprite.draw_full_colored_sprite(surface, clamp_int(gx), clamp_int(gy), g.color);
                break;
            case ZAN_PAINT_ROWS:
                sprite.draw_vertical_gradient_sprite(surface, clamp_int(gx), clamp_int(gy),
                                                     g.table);
                break;
            default:
                break;
        }
    }
}

// As draw_placed, each glyph at its opacity: left out at 0, drawn plainly at 255 (unless the
// draw must be cut to the clip rectangle, which the blended draws alone do), blended between.
void ZANFont::draw_placed_blended(ZANBitmap* surface, int n, int64_t offset, int64_t y,
                                  bool hooked, int opacity, int clipped) {
    const ZANPlacedGlyph* placed = g_list.glyphs;
    const int64_t* pen = g_list.pen;
    for (int i = 0; i < n; i++) {
        const ZANPlacedGlyph& g = placed[i];
        int64_t gx = offset + pen[i];
        int64_t gy = y;
        int o = opacity;
        if (hooked) {
            if (!g.visible) {
                continue;
            }
            gx += g.offset_x;
            gy += g.offset_y;
            o = zan_opacity_in_range(g.opacity);
        }
        if (o == 0) {
            continue;
        }
        ZANRLE& sprite = glyphs[g.code];
        const int px = clamp_int(gx);
        const int py = clamp_int(gy);
        if (o == 255 && !clipped) {
            zan_paint_glyph(sprite, surface, g, px, py);
            continue;
        }
        zan_blend_glyph(sprite, surface, g, px, py, o, clipped);
    }
}

// Direct route (any route but ZAN_ROUTE_CLIPPED): glyphs go straight into the surface. The sprite
// draws clip glyphs that cross the surface's edge, so nothing is written outside it; text that may
// cross an edge should still take the off-screen route, which clips through the target's clipper.
// Off-screen route (ZAN_ROUTE_CLIPPED): glyphs go into a scratch bitmap cleared to the colour key,
// which is then blitted with the key onto the target. The line spans W = text width +
// n * spacing, widened where glyphs reach outside it (a negative spacing overlaps glyphs past its
// right end or left of its start, a hook moves glyphs anywhere), so that every glyph lands where
// the direct route would put it. The scratch bitmap covers only the part of that span that can
// land on the target (the surface, cut to its clip rectangle when it has one), so a line far
// wider than any surface still shows its visible part, and a line wholly outside makes no
// scratch bitmap at all.
//
// Both routes lay the line out as placed glyphs first (the pen starting at x on the direct route,
// at 0 on the off-screen one), let the style paint them, run the hook when there is one, and draw
// them in one step.
void ZANFont::line_base(ZANBitmap* surface, const ZANText& text, int x, int y,
                        const ZANStyleArgs& style, float spacing, int route,
                        const ZANLineSetup* setup) {
    const int offscreen = route == ZAN_ROUTE_CLIPPED;
    const int n = clamped_length(text);
    ZANLineRun run;
    run.n = n;
    run.font_height = height;
    run.wide = zan_wide_target(surface);
    if (!style.row->line_begin(style, &run, offscreen)) {
        return;
    }
    if (n == 0 || surface == nullptr) {
        return;
    }
    const ZANGlyphHook* hook = setup != nullptr ? setup->hook : &glyph_hook;
    const bool hooked = hook != nullptr && hook->apply != nullptr;
    const int opacity = zan_opacity_in_range(setup != nullptr ? setup->opacity : this->opacity);
    // Some glyph below full opacity: the line is drawn by draw_placed_blended.
    bool translucent = opacity != 255;

    // Layout: each glyph's code and truncated pen position.
    ZANPlacedGlyph* placed = g_list.glyphs;
    int64_t* pens = g_list.pen;
    float pen = offscreen ? 0.0f : (float)x;
    for (int i = 0; i < n; i++) {
        const char c = text.buffer[i];
        placed[i].code = (uint8_t)c;
        pens[i] = trunc64(pen);
        pen = pen_after(pen, advance_width(c), spacing);
    }
    // With a hook, the glyphs are painted and handed to it with their places on the target.
    const int64_t target_offset = offscreen ? x : 0;
    if (hooked) {
        style.row->line_paint(style, &run, placed, n);
        const int first = setup != nullptr ? setup->first_index : 0;
        for (int i = 0; i < n; i++) {
            ZANPlacedGlyph& g = placed[i];
            g.index = first + i;
            g.count = setup != nullptr ? setup->count : n;
            g.line = setup != nullptr ? setup->line : 0;
            g.part = ZAN_PART_LINE;
            g.x = clamp_int(target_offset + pens[i]);
            g.y = y;
            g.advance = advance_width((char)g.code);
            g.height = height;
            g.offset_x = 0;
            g.offset_y = 0;
            g.visible = 1;
            g.opacity = opacity;
            hook->apply(&g, hook->user);
        }
        translucent = false;
        for (int i = 0; i < n; i++) {
            translucent = translucent || (placed[i].visible && placed[i].opacity != 255);
        }
    }

    if (!offscreen) {
        if (!hooked) {
            style.row->line_paint(style, &run, placed, n);
        }
        if (translucent) {
            draw_placed_blended(surface, n, 0, y, hooked, opacity, 0);
        } else {
            draw_placed(surface, n, 0, y, hooked);
        }
        return;
    }

    const int64_t line_width = (int64_t)range_width(text, 0, n) + trunc64((float)n * spacing);
    if (line_width <= 0) {
        return;
    }
    // Extent of the glyphs with the pen starting at 0. Without spacing the pen only adds whole
    // advances, exactly while it stays below 2^24, so the glyphs lie within 0..line_width and the
    // walk can be skipped (unless a hook may have moved them).
    int64_t low = 0;
    int64_t high = line_width;
    int64_t rise = 0;  // rows above and below the line that moved glyphs reach
    int64_t fall = 0;
    const bool plain = spacing == 0.0f && line_width < (1 << 24) && !hooked;
    for (int i = 0; i < n && !plain; i++) {
        const int advance = advance_width((char)placed[i].code);
        if (advance <= 0 || (hooked && !placed[i].visible)) {
            continue;
        }
        int64_t gx = pens[i];
        if (hooked) {
            gx += placed[i].offset_x;
            const int64_t dy = placed[i].offset_y;
            rise = -dy > rise ? -dy : rise;
            fall = dy > fall ? dy : fall;
        }
        if (gx < low) {
            low = gx;
        }
        if (gx + advance > high) {
            high = gx + advance;
        }
    }

    // The target columns and rows the scratch bitmap covers.
    int64_t left = (int64_t)x + low;
    int64_t right = (int64_t)x + high;
    int64_t top = (int64_t)y - rise;
    int64_t bottom = (int64_t)y + height + fall;
    // Only what can land on the target: the surface, and its clip rectangle when it has one.
    // (An invalid target is left to the blit, which reports it.)
    if (surface->valid) {
        const RECT reach = surface->reachable_rect();
        left = left > reach.left ? left : reach.left;
        right = right < reach.right ? right : reach.right;
        top = top > reach.top ? top : reach.top;
        bottom = bottom < reach.bottom ? bottom : reach.bottom;
        if (right <= left || bottom <= top) {
            return;  // nothing of the line can land on the target
        }
    }
    // Translucent glyphs are blended straight into the target, cut to what the scratch bitmap
    // would cover (the surface and its clip rectangle): blending them into the scratch bitmap
    // would blend them over its colour key, not over what the target holds. (A target that is
    // not valid takes the scratch route, whose blit says so once rather than once a glyph.)
    if (translucent && surface->valid) {
        if (!hooked) {
            style.row->line_paint(style, &run, placed, n);
        }
        draw_placed_blended(surface, n, x, y, hooked, opacity, 1);
        return;
    }
    int64_t scratch_width = right - left;
    if (scratch_width > INT32_MAX) {
        scratch_width = INT32_MAX;
    }
    int64_t scratch_height = bottom - top;
    if (scratch_height > INT32_MAX) {
        scratch_height = INT32_MAX;
    }

    ZANBitmap scratch(ZAN_SCRATCH_OWNS_SURFACE);
    open_scratch(&scratch, (int)scratch_width, (int)scratch_height);
    if (!hooked) {
        style.row->line_paint(style, &run, placed, n);
    }
    draw_placed(&scratch, n, (int64_t)x - left, (int64_t)y - top, hooked);
    scratch.draw_full_sprite(surface, clamp_int(left), clamp_int(top));
}

void ZANFont::line_left(ZANBitmap* surface, const ZANText& text, int x, int y,
                        const ZANStyleArgs& style, int clip, const ZANLineSetup* setup) {
    line_base(surface, text, x, y, style, 0.0f, clip, setup);
}

void ZANFont::line_right(ZANBitmap* surface, const ZANText& text, int x_right, int y,
                         const ZANStyleArgs& style, int clip, const ZANLineSetup* setup) {
    const int x = clamp_int((int64_t)x_right - range_width(text, 0, clamped_length(text)));
    line_left(surface, text, x, y, style, clip, setup);
}

void ZANFont::line_centered(ZANBitmap* surface, const ZANText& text, int x1, int x2, int y,
                            const ZANStyleArgs& style, int clip, const ZANLineSetup* setup) {
    // Both halvings truncate towards zero, each on its own.
    const int x = clamp_int((int64_t)x1 + ((int64_t)x2 - x1) / 2 -
                            range_width(text, 0, clamped_length(text)) / 2);
    line_left(surface, text, x, y, style, clip, setup);
}

void ZANFont::line_justified(ZANBitmap* surface, const ZANText& text, int x1, int x2, int y,
                             const ZANStyleArgs& style, int clip, const ZANLineSetup* setup) {
    const int n = clamped_length(text);
    if (x2 <= x1 || n == 0) {
        return;
    }
    float extra = 0.0f;
    if (n > 1) {
        extra = ((float)((int64_t)x2 - x1) - (float)range_width(text, 0, n)) / (float)(n - 1);
    }
    line_base(surface, text, x1, y, style, extra, clip, setup);
}

void ZANFont::line_aligned(ZANBitmap* surface, const ZANText& text, int x1, int x2, int y,
                           const ZANStyleArgs& style, int clip, int alignment,
                           const ZANLineSetup* setup) {
    switch (alignment) {
        case ZAN_ALIGN_LEFT:
            line_left(surface, text, x1, y, style, clip, setup);
            break;
        case ZAN_ALIGN_RIGHT:
            line_right(surface, text, x2, y, style, clip, setup);
            break;
        case ZAN_ALIGN_CENTERED:
            line_centered(surface, text, x1, x2, y, style, clip, setup);
            break;
        case ZAN_ALIGN_JUSTIFIED:
            line_justified(surface, text, x1, x2, y, style, clip, setup);
            break;
        default:
            break;
    }
}

void ZANFont::print_line_styled(ZANBitmap* surface, const ZANText& text, int x1, int x2, int y,
                                const ZANStyleArgs& style, int clip, int alignment,
                                const ZANGlyphHook* hook, int opacity) {
    ZANLineSetup setup;
    setup.hook = hook != nullptr ? hook : &glyph_hook;
    setup.first_index = 0;
    setup.count = clamped_length(text);
    setup.line = 0;
    setup.opacity = opacity < 0 ? this->opacity : opacity;
    line_aligned(surface, text, x1, x2, y, style, clip, alignment, &setup);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Own colours
// ---------------------------------------------------------------------------------------------

void ZANFont::print(ZANBitmap* surface, ZANText text, int x, int y, float spacing) {
    line_base(surface, text, x, y, ZANStyleArgs::own(), spacing, ZAN_ROUTE_DIRECT);
}
void ZANFont::Cprint(ZANBitmap* surface, ZANText text, int x, int y, float spacing) {
    line_base(surface, text, x, y, ZANStyleArgs::own(), spacing, ZAN_ROUTE_CLIPPED);
}
void ZANFont::print_left(ZANBitmap* surface, ZANText text, int x, int y, int clip) {
    line_left(surface, text, x, y, ZANStyleArgs::own(), clip);
}
void ZANFont::print_right(ZANBitmap* surface, ZANText text, int x_right, int y, int clip) {
    line_right(surface, text, x_right, y, ZANStyleArgs::own(), clip);
}
void ZANFont::print_centered(ZANBitmap* surface, ZANText text, int x1, int x2, int y, int clip) {
    line_centered(surface, text, x1, x2, y, ZANStyleArgs::own(), clip);
}
void ZANFont::print_justified(ZANBitmap* surface, ZANText text, int x1, int x2, int y, int clip) {
    line_justified(surface, text, x1, x2, y, ZANStyleArgs::own(), clip);
}
void ZANFont::print_aligned(ZANBitmap* surface, ZANText text, int x1, int x2, int y, int clip,
                            int alignment) {
    line_aligned(surface, text, x1, x2, y, ZANStyleArgs::own(), clip, alignment);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Solid
// ---------------------------------------------------------------------------------------------

void ZANFont::print_solid(ZANBitmap* surface, ZANText text, int x, int y, uint32_t color,
                          float spacing) {
    line_base(surface, text, x, y, ZANStyleArgs::solid(color), spacing, ZAN_ROUTE_DIRECT);
}
void ZANFont::Cprint_solid(ZANBitmap* surface, ZANText text, int x, int y, uint32_t color,
                           float spacing) {
    line_base(surface, text, x, y, ZANStyleArgs::solid(color), spacing, ZAN_ROUTE_CLIPPED);
}
void ZANFont::print_left_solid(ZANBitmap* surface, ZANText text, int x, int y, uint32_t color,
                               int clip) {
    line_left(surface, text, x, y, ZANStyleArgs::solid(color), clip);
}
void ZANFont::print_right_solid(ZANBitmap* surface, ZANText text, int x_right, int y,
                                uint32_t color, int clip) {
    line_right(surface, text, x_right, y, ZANStyleArgs::solid(color), clip);
}
void ZANFont::print_centered_solid(ZANBitmap* surface, ZANText text, int x1, int x2, int y,
                                   uint32_t color, int clip) {
    line_centered(surface, text, x1, x2, y, ZANStyleArgs::solid(color), clip);
}
void ZANFont::print_justified_solid(ZANBitmap* surface, ZANText text, int x1, int x2, int y,
                                    uint32_t color, int clip) {
    line_justified(surface, text, x1, x2, y, ZANStyleArgs::solid(color), clip);
}
void ZANFont::print_aligned_solid(ZANBitmap* surface, ZANText text, int x1, int x2, int y,
                                  uint32_t color, int clip, int alignment) {
    line_aligned(surface, text, x1, x2, y, ZANStyleArgs::solid(color), clip, alignment);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Vertical gradient
// ---------------------------------------------------------------------------------------------

void ZANFont::print_vertical_gradient(ZANBitmap* surface, ZANText text, int x, int y,
                                      ZANColorGradientTable* table, float spacing) {
    line_base(surface, text, x, y, ZANStyleArgs::vertical(table), spacing, ZAN_ROUTE_DIRECT);
}
void ZANFont::Cprint_vertical_gradient(ZANBitmap* surface, ZANText text, int x, int y,
                                       ZANColorGradientTable* table, float spacing) {
    line_base(surface, text, x, y, ZANStyleArgs::vertical(table), spacing, ZAN_ROUTE_CLIPPED);
}
void ZANFont::print_left_vertical_gradient(ZANBitmap* surface, ZANText text, int x, int y,
                                           ZANColorGradientTable* table, int clip) {
    line_left(surface, text, x, y, ZANStyleArgs::vertical(table), clip);
}
void ZANFont::print_right_vertical_gradient(ZANBitmap* surface, ZANText text, int x_right, int y,
                                            ZANColorGradientTable* table, int clip) {
    line_right(surface, text, x_right, y, ZANStyleArgs::vertical(table), clip);
}
void ZANFont::print_centered_vertical_gradient(ZANBitmap* surface, ZANText text, int x1, int x2,
                                               int y, ZANColorGradientTable* table, int clip) {
    line_centered(surface, text, x1, x2, y, ZANStyleArgs::vertical(table), clip);
}
void ZANFont::print_justified_vertical_gradient(ZANBitmap* surface, ZANText text, int x1, int x2,
                                                int y, ZANColorGradientTable* table, int clip) {
    line_justified(surface, text, x1, x2, y, ZANStyleArgs::vertical(table), clip);
}
void ZANFont::print_aligned_vertical_gradient(ZANBitmap* surface, ZANText text, int x1, int x2,
                                              int y, ZANColorGradientTable* table, int clip,
                                              int alignment) {
    line_aligned(surface, text, x1, x2, y, ZANStyleArgs::vertical(table), clip, alignment);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Horizontal gradient
// ---------------------------------------------------------------------------------------------

void ZANFont::print_horizontal_gradient(ZANBitmap* surface, ZANText text, int x, int y, uint8_t r1,
                                        uint8_t g1, uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2,
                                        float spacing) {
    line_base(surface, text, x, y,
              ZANStyleArgs::two_colors(ZAN_STYLE_HORIZONTAL_GRADIENT, r1, g1, b1, r2, g2, b2),
              spacing, ZAN_ROUTE_DIRECT);
}
void ZANFont::Cprint_horizontal_gradient(ZANBitmap* surface, ZANText text, int x, int y, uint8_t r1,
                                         uint8_t g1, uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2,
                                         float spacing) {
    line_base(surface, text, x, y,
              ZANStyleArgs::two_colors(ZAN_STYLE_HORIZONTAL_GRADIENT, r1, g1, b1, r2, g2, b2),
              spacing, ZAN_ROUTE_CLIPPED);
}
void ZANFont::print_left_horizontal_gradient(ZANBitmap* surface, ZANText text, int x, int y,
                                             uint8_t r1, uint8_t g1, uint8_t b1, uint8_t r2,
                                             uint8_t g2, uint8_t b2, int clip) {
    line_left(surface, text, x, y,
              ZANStyleArgs::two_colors(ZAN_STYLE_HORIZONTAL_GRADIENT, r1, g1, b1, r2, g2, b2),
              clip);
}
void ZANFont::print_right_horizontal_gradient(ZANBitmap* surface, ZANText text, int x_right, int y,
                                              uint8_t r1, uint8_t g1, uint8_t b1, uint8_t r2,
                                              uint8_t g2, uint8_t b2, int clip) {
    line_right(surface, text, x_right, y,
               ZANStyleArgs::two_colors(ZAN_STYLE_HORIZONTAL_GRADIENT, r1, g1, b1, r2, g2, b2),
               clip);
}
void ZANFont::print_centered_horizontal_gradient(ZANBitmap* surface, ZANText text, int x1, int x2,
                                                 int y, uint8_t r1, uint8_t g1, uint8_t b1,
                                                 uint8_t r2, uint8_t g2, uint8_t b2, int clip) {
    line_centered(surface, text, x1, x2, y,
                  ZANStyleArgs::two_colors(ZAN_STYLE_HORIZONTAL_GRADIENT, r1, g1, b1, r2, g2, b2),
                  clip);
}
void ZANFont::print_justified_horizontal_gradient(ZANBitmap* surface, ZANText text, int x1, int x2,
                                                  int y, uint8_t r1, uint8_t g1, uint8_t b1,
                                                  uint8_t r2, uint8_t g2, uint8_t b2, int clip) {
    line_justified(surface, text, x1, x2, y,
                   ZANStyleArgs::two_colors(ZAN_STYLE_HORIZONTAL_GRADIENT, r1, g1, b1, r2, g2, b2),
                   clip);
}
void ZANFont::print_aligned_horizontal_gradient(ZANBitmap* surface, ZANText text, int x1, int x2,
                                                int y, uint8_t r1, uint8_t g1, uint8_t b1,
                                                uint8_t r2, uint8_t g2, uint8_t b2, int clip,
                                                int alignment) {
    line_aligned(surface, text, x1, x2, y,
                 ZANStyleArgs::two_colors(ZAN_STYLE_HORIZONTAL_GRADIENT, r1, g1, b1, r2, g2, b2),
                 clip, alignment);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Horizontal three-way gradient
// ---------------------------------------------------------------------------------------------

void ZANFont::print_horizontal_gradient_3way(ZANBitmap* surface, ZANText text, int x, int y,
                                             uint8_t r1, uint8_t g1, uint8_t b1, uint8_t r2,
                                             uint8_t g2, uint8_t b2, uint8_t r3, uint8_t g3,
                                             uint8_t b3, float spacing) {
    line_base(surface, text, x, y,
              ZANStyleArgs::three_colors(ZAN_STYLE_HORIZONTAL_GRADIENT_3WAY, r1, g1, b1, r2, g2, b2,
                                         r3, g3, b3),
              spacing, ZAN_ROUTE_DIRECT);
}
void ZANFont::Cprint_horizontal_gradient_3way(ZANBitmap* surface, ZANText text, int x, int y,
                                              uint8_t r1, uint8_t g1, uint8_t b1, uint8_t r2,
                                              uint8_t g2, uint8_t b2, uint8_t r3, uint8_t g3,
                                              uint8_t b3, float spacing) {
    line_base(surface, text, x, y,
              ZANStyleArgs::three_colors(ZAN_STYLE_HORIZONTAL_GRADIENT_3WAY, r1, g1, b1, r2, g2, b2,
                                         r3, g3, b3),
              spacing, ZAN_ROUTE_CLIPPED);
}
void ZANFont::print_left_horizontal_gradient_3way(ZANBitmap* surface, ZANText text, int x, int y,
                                                  uint8_t r1, uint8_t g1, uint8_t b1, uint8_t r2,
                                                  uint8_t g2, uint8_t b2, uint8_t r3, uint8_t g3,
                                                  uint8_t b3, int clip) {
    line_left(surface, text, x, y,
              ZANStyleArgs::three_colors(ZAN_STYLE_HORIZONTAL_GRADIENT_3WAY, r1, g1, b1, r2, g2, b2,
                                         r3, g3, b3),
              clip);
}
void ZANFont::print_right_horizontal_gradient_3way(ZANBitmap* surface, ZANText text, int x_right,
                                                   int y, uint8_t r1, uint8_t g1, uint8_t b1,
                                                   uint8_t r2, uint8_t g2, uint8_t b2, uint8_t r3,
                                                   uint8_t g3, uint8_t b3, int clip) {
    line_right(surface, text, x_right, y,
               ZANStyleArgs::three_colors(ZAN_STYLE_HORIZONTAL_GRADIENT_3WAY, r1, g1, b1, r2, g2,
                                          b2, r3, g3, b3),
               clip);
}
void ZANFont::print_centered_horizontal_gradient_3way(ZANBitmap* surface, ZANText text, int x1,
                                                      int x2, int y, uint8_t r1, uint8_t g1,
                                                      uint8_t b1, uint8_t r2, uint8_t g2,
                                                      uint8_t b2, uint8_t r3, uint8_t g3,
                                                      uint8_t b3, int clip) {
    line_centered(surface, text, x1, x2, y,
                  ZANStyleArgs::three_colors(ZAN_STYLE_HORIZONTAL_GRADIENT_3WAY, r1, g1, b1, r2, g2,
                                             b2, r3, g3, b3),
                  clip);
}
void ZANFont::print_justified_horizontal_gradient_3way(ZANBitmap* surface, ZANText text, int x1,
                                                       int x2, int y, uint8_t r1, uint8_t g1,
                                                       uint8_t b1, uint8_t r2, uint8_t g2,
                                                       uint8_t b2, uint8_t r3, uint8_t g3,
                                                       uint8_t b3, int clip) {
    line_justified(surface, text, x1, x2, y,
                   ZANStyleArgs::three_colors(ZAN_STYLE_HORIZONTAL_GRADIENT_3WAY, r1, g1, b1, r2,
                                              g2, b2, r3, g3, b3),
                   clip);
}
void ZANFont::print_aligned_horizontal_gradient_3way(ZANBitmap* surface, ZANText text, int x1,
                                                     int x2, int y, uint8_t r1, uint8_t g1,
                                                     uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2,
                                                     uint8_t r3, uint8_t g3, uint8_t b3, int clip,
                                                     int alignment) {
    line_aligned(surface, text, x1, x2, y,
                 ZANStyleArgs::three_colors(ZAN_STYLE_HORIZONTAL_GRADIENT_3WAY, r1, g1, b1, r2, g2,
                                            b2, r3, g3, b3),
                 clip, alignment);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Dual gradient
// ---------------------------------------------------------------------------------------------

void ZANFont::print_dual_gradient(ZANBitmap* surface, ZANText text, int x, int y,
                                  ZANFourColors* colors, float spacing) {
    line_base(surface, text, x, y, ZANStyleArgs::dual(colors), spacing, ZAN_ROUTE_DIRECT);
}
void ZANFont::Cprint_dual_gradient(ZANBitmap* surface, ZANText text, int x, int y,
                                   ZANFourColors* colors, float spacing) {
    line_base(surface, text, x, y, ZANStyleArgs::dual(colors), spacing, ZAN_ROUTE_CLIPPED);
}
void ZANFont::print_left_dual_gradient(ZANBitmap* surface, ZANText text, int x, int y,
                                       ZANFourColors* colors, int clip) {
    line_left(surface, text, x, y, ZANStyleArgs::dual(colors), clip);
}
void ZANFont::print_right_dual_gradient(ZANBitmap* surface, ZANText text, int x_right, int y,
                                        ZANFourColors* colors, int clip) {
    line_right(surface, text, x_right, y, ZANStyleArgs::dual(colors), clip);
}
void ZANFont::print_centered_dual_gradient(ZANBitmap* surface, ZANText text, int x1, int x2, int y,
                                           ZANFourColors* colors, int clip) {
    line_centered(surface, text, x1, x2, y, ZANStyleArgs::dual(colors), clip);
}
void ZANFont::print_justified_dual_gradient(ZANBitmap* surface, ZANText text, int x1, int x2, int y,
                                            ZANFourColors* colors, int clip) {
    line_justified(surface, text, x1, x2, y, ZANStyleArgs::dual(colors), clip);
}
void ZANFont::print_aligned_dual_gradient(ZANBitmap* surface, ZANText text, int x1, int x2, int y,
                                          ZANFourColors* colors, int clip, int alignment) {
    line_aligned(surface, text, x1, x2, y, ZANStyleArgs::dual(colors), clip, alignment);
}
