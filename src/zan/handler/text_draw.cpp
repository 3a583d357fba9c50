// The 21 draw routines of a text node, one per (style group, colour style): each turns the node's
// float state into the arguments of one print routine of its font, and its selection.
#include <zan/base/float_trunc.h>
#include <zan/display/ZANBitmap.h>
#include <zan/handler/text_handler.h>
#include <zan/text/ZANFont.h>

namespace {

// The clip argument the handler always hands over: compose off-screen and blit through the
// target's clipper, so that texts may lie partly off the surface.
const int kClip = ZAN_ROUTE_CLIPPED;

// read_state's flag: whether the print routine also needs the capital's font.
const int kNoCapFont = 0;
const int kNeedsCapFont = 1;

// A node's integer view for one draw: the truncated position and the 12 truncated colour
// components.
struct DrawState {
    int x1;
    int x2;
    int y;
    int c[12];
};

// Fills the state; 0 when the node lacks the font or surface its print routine needs (or the
// capital's font in the paragraph-with-initial group), in which case it draws nothing.
inline int read_state(const ZANTextNode* n, DrawState* s, int needs_cap_font) {
    if (n->font == nullptr || n->surface == nullptr) {
        return 0;
    }
    if (needs_cap_font && n->cap_font == nullptr) {
        return 0;
    }
    s->x1 = trunc_to_int(n->position[ZAN_AXIS_LEFT_X]);
    s->x2 = trunc_to_int(n->position[ZAN_AXIS_RIGHT_X]);
    s->y = trunc_to_int(n->position[ZAN_AXIS_Y]);
    for (int i = 0; i < 12; i++) {
        s->c[i] = trunc_to_int(n->colors[i]);
    }
    return 1;
}

// Channel k of the state as the print routines take it: its low 8 bits.
inline uint8_t ch(const DrawState& s, int k) {
    return (uint8_t)s.c[k];
}

// Colour 1 packed into a pixel, each channel narrowed to 8 bits first so that a component run
// past 0..255 cannot spill into its neighbour's bits.
inline uint16_t solid_color(const DrawState& s) {
    return RGB16(ch(s, 0), ch(s, 1), ch(s, 2));
}

inline void set_four(ZANFourColors* f, const DrawState& s) {
    f->set(ch(s, 0), ch(s, 1), ch(s, 2), ch(s, 3), ch(s, 4), ch(s, 5), ch(s, 6), ch(s, 7), ch(s, 8),
           ch(s, 9), ch(s, 10), ch(s, 11));
}

// ---- Group 0: one aligned line ----

void draw_line_own(ZANTextNode* n) {
    DrawState s;
    if (!read_state(n, &s, kNoCapFont))
        return;
    n->font->print_aligned(n->surface, n->text, s.x1, s.x2, s.y, kClip, n->alignment);
}

void draw_line_solid(ZANTextNode* n) {
    DrawState s;
    if (!read_state(n, &s, kNoCapFont))
        return;
    n->font->print_aligned_solid(n->surface, n->text, s.x1, s.x2, s.y, solid_color(s), kClip,
                                 n->alignment);
}

void draw_line_vertical_gradient(ZANTextNode* n) {
    DrawState s;
    if (!read_state(n, &s, kNoCapFont))
        return;
    ZANColorGradientTable table;
    table.create(n->font->height, s.c[0], s.c[1], s.c[2], s.c[3], s.c[4], s.c[5]);
    // A font without cell height gives no table; the printer must not read a missing one.
    if (table.colors == nullptr)
        return;
    n->font->print_aligned_vertical_gradient(n->surface, n->text, s.x1, s.x2, s.y, &table, kClip,
                                             n->alignment);
}

void draw_line_vertical_gradient_3way(ZANTextNode* n) {
    DrawState s;
    if (!read_state(n, &s, kNoCapFont))
        return;
    ZANColorGradientTable table;
    if (!table.create3way(n->font->height, s.c[0], s.c[1], s.c[2], s.c[3], s.c[4], s.c[5], s.c[6],
                          s.c[7], s.c[8])) {
        return;
    }
    n->font->print_aligned_vertical_gradient(n->surface, n->text, s.x1, s.x2, s.y, &table, kClip,
                                             n->alignment);
}

void draw_line_horizontal_gradient(ZANTextNode* n) {
    DrawState s;
    if (!read_state(n, &s, kNoCapFont))
        return;
    n->font->print_aligned_horizontal_gradient(n->surface, n->text, s.x1, s.x2, s.y, ch(s, 0),
                                               ch(s, 1), ch(s, 2), ch(s, 3), ch(s, 4), ch(s, 5),
                                               kClip, n->alignment);
}

void draw_line_horizontal_gradient_3way(ZANTextNode* n) {
    DrawState s;
    if (!read_state(n, &s, kNoCapFont))
        return;
    n->font->print_aligned_horizontal_gradient_3way(
        n->surface, n->text, s.x1, s.x2, s.y, ch(s, 0), ch(s, 1), ch(s, 2), ch(s, 3), ch(s, 4),
        ch(s, 5), ch(s, 6), ch(s, 7), ch(s, 8), kClip, n->alignment);
}

void draw_line_dual_gradient(ZANTextNode* n) {
    DrawState s;
    if (!read_state(n, &s, kNoCapFont))
        return;
    ZANFourColors four;
    set_four(&four, s);
    n->font->print_aligned_dual_gradient(n->surface, n->text, s.x1, s.x2, s.y, &four, kClip,
                                         n->alignment);
}

// ---- Group 1: word-wrapped paragraph ----

void draw_paragraph_own(ZANTextNode* n) {
    DrawState s;
    if (!read_state(n, &s, kNoCapFont))
        return;
    n->font->print_paragraph(n->surface, n->text, s.x1, s.x2, s.y, kClip, n->alignment);
}

void draw_paragraph_solid(ZANTextNode* n) {
    DrawState s;
    if (!read_state(n, &s, kNoCapFont))
        return;
    n->font->print_paragraph_solid(n->surface, n->text, s.x1, s.x2, s.y, solid_color(s), kClip,
                                   n->alignment);
}

void draw_paragraph_vertical_gradient(ZANTextNode* n) {
    DrawState s;
    if (!read_state(n, &s, kNoCapFont))
        return;
    n->font->print_paragraph_vertical_gradient(n->surface, n->text, s.x1, s.x2, s.y, ch(s, 0),
                                               ch(s, 1), ch(s, 2), ch(s, 3), ch(s, 4), ch(s, 5),
                                               kClip, n->alignment);
}

void draw_paragraph_vertical_gradient_3way(ZANTextNode* n) {
    DrawState s;
    if (!read_state(n, &s, kNoCapFont))
        return;
    n->font->print_paragraph_vertical_gradient_3way(
        n->surface, n->text, s.x1, s.x2, s.y, ch(s, 0), ch(s, 1), ch(s, 2), ch(s, 3), ch(s, 4),
        ch(s, 5), ch(s, 6), ch(s, 7), ch(s, 8), kClip, n->alignment);
}

void draw_paragraph_horizontal_gradient(ZANTextNode* n) {
    DrawState s;
    if (!read_state(n, &s, kNoCapFont))
        return;
    n->font->print_paragraph_horizontal_gradient(n->surface, n->text, s.x1, s.x2, s.y, ch(s, 0),
                                                 ch(s, 1), ch(s, 2), ch(s, 3), ch(s, 4), ch(s, 5),
                                                 kClip, n->alignment);
}

void draw_paragraph_horizontal_gradient_3way(ZANTextNode* n) {
    DrawState s;
    if (!read_state(n, &s, kNoCapFont))
        return;
    n->font->print_paragraph_horizontal_gradient_3way(
        n->surface, n->text, s.x1, s.x2, s.y, ch(s, 0), ch(s, 1), ch(s, 2), ch(s, 3), ch(s, 4),
        ch(s, 5), ch(s, 6), ch(s, 7), ch(s, 8), kClip, n->alignment);
}

void draw_paragraph_dual_gradient(ZANTextNode* n) {
    DrawState s;
    if (!read_state(n, &s, kNoCapFont))
        return;
    ZANFourColors four;
    set_four(&four, s);
    n->font->print_paragraph_dual_gradient(n->surface, n->text, s.x1, s.x2, s.y, &four, kClip,
                                           n->alignment);
}

// ---- Group 2: paragraph opened by an initial capital ----

void draw_initial_own(ZANTextNode* n) {
    DrawState s;
    if (!read_state(n, &s, kNeedsCapFont))
        return;
    n->font->print_paragraph_initial(n->surface, n->text, s.x1, s.x2, s.y, n->cap_font,
                                     n->cap_lines, kClip, n->alignment);
}

void draw_initial_solid(ZANTextNode* n) {
    DrawState s;
    if (!read_state(n, &s, kNeedsCapFont))
        return;
    n->font->print_paragraph_initial_solid(n->surface, n->text, s.x1, s.x2, s.y, solid_color(s),
                                           n->cap_font, n->cap_lines, kClip, n->alignment);
}

void draw_initial_vertical_gradient(ZANTextNode* n) {
    DrawState s;
    if (!read_state(n, &s, kNeedsCapFont))
        return;
    n->font->print_paragraph_initial_vertical_gradient(
        n->surface, n->text, s.x1, s.x2, s.y, ch(s, 0), ch(s, 1), ch(s, 2), ch(s, 3), ch(s, 4),
        ch(s, 5), n->cap_font, n->cap_lines, kClip, n->alignment);
}

void draw_initial_vertical_gradient_3way(ZANTextNode* n) {
    DrawState s;
    if (!read_state(n, &s, kNeedsCapFont))
        return;
    n->font->print_paragraph_initial_vertical_gradient_3way(
        n->surface, n->text, s.x1, s.x2, s.y, ch(s, 0), ch(s, 1), ch(s, 2), ch(s, 3), ch(s, 4),
        ch(s, 5), ch(s, 6), ch(s, 7), ch(s, 8), n->cap_font, n->cap_lines, kClip, n->alignment);
}

void draw_initial_horizontal_gradient(ZANTextNode* n) {
    DrawState s;
    if (!read_state(n, &s, kNeedsCapFont))
        return;
    n->font->print_paragraph_initial_horizontal_gradient(
        n->surface, n->text, s.x1, s.x2, s.y, ch(s, 0), ch(s, 1), ch(s, 2), ch(s, 3), ch(s, 4),
        ch(s, 5), n->cap_font, n->cap_lines, kClip, n->alignment);
}

void draw_initial_horizontal_gradient_3way(ZANTextNode* n) {
    DrawState s;
    if (!read_state(n, &s, kNeedsCapFont))
        return;
    n->font->print_paragraph_initial_horizontal_gradient_3way(
        n->surface, n->text, s.x1, s.x2, s.y, ch(s, 0), ch(s, 1), ch(s, 2), ch(s, 3), ch(s, 4),
        ch(s, 5), ch(s, 6), ch(s, 7), ch(s, 8), n->cap_font, n->cap_lines, kClip, n->alignment);
}

void draw_initial_dual_gradient(ZANTextNode* n) {
    DrawState s;
    if (!read_state(n, &s, kNeedsCapFont))
        return;
    ZANFourColors four;
    set_four(&four, s);
    n->font->print_paragraph_initial_dual_gradient(n->surface, n->text, s.x1, s.x2, s.y, &four,
                                                   n->cap_font, n->cap_lines, kClip, n->alignment);
}

// Indexed by (style_group, style).
const ZANTextDrawRoutine kDrawRoutines[ZAN_GROUP_COUNT][ZAN_STYLE_COUNT] = {
    {draw_line_own, draw_line_solid, draw_line_vertical_gradient, draw_line_vertical_gradient_3way,
     draw_line_horizontal_gradient, draw_line_horizontal_gradient_3way, draw_line_dual_gradient},
    {draw_paragraph_own, draw_paragraph_solid, draw_paragraph_vertical_gradient,
     draw_paragraph_vertical_gradient_3way, draw_paragraph_horizontal_gradient,
     draw_paragraph_horizontal_gradient_3way, draw_paragraph_dual_gradient},
    {draw_initial_own, draw_initial_solid, draw_initial_vertical_gradient,
     draw_initial_vertical_gradient_3way, draw_initial_horizontal_gradient,
     draw_initial_horizontal_gradient_3way, draw_initial_dual_gradient},
};

}  // namespace

void ZANTextNode::select_draw_routine(const ZANTextCommand* command) {
    int group = command->style_group;
    int style = command->style;
    // Outside the table the previous command's routine stays in force (none for a first
    // command: the node then draws nothing).
    if (group < 0 || group >= ZAN_GROUP_COUNT || style < 0 || style >= ZAN_STYLE_COUNT) {
        return;
    }
    draw = kDrawRoutines[group][style];
}
