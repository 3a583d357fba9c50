// Drawing a text node: its float state truncated once, its 12 colour channels turned into the
// colour-style record of its style in one place (one row per style), and the styled entry of its
// layout family (line, paragraph, paragraph with an initial) called with them and the node's
// opacity (a text that is not drawn at its opacity this frame calls nothing; text_opacity.cpp).
#include <zan/base/float_trunc.h>
#include <zan/display/ZANBitmap.h>
#include <zan/handler/text_handler.h>
#include <zan/text/ZANFont.h>
#include <zan/text/style_args.h>

namespace {

// The clip argument the handler always hands over: compose off-screen and blit through the
// target's clipper, so that texts may lie partly off the surface.
const int kClip = ZAN_ROUTE_CLIPPED;

// A node's integer view for one draw: the truncated position and the 12 truncated colour
// components.
struct DrawState {
    int x1;
    int x2;
    int y;
    int c[12];
    int wide;     // 1: the surface is a 32-bit bitmap, colours are made at 8 bits a channel
    int opacity;  // 0-255
};

// Fills the state; 0 when the node lacks the font or surface its family needs (or the capital's
// font for a paragraph with an initial) or is not drawn at its opacity this frame, in which case
// it draws nothing.
int read_state(ZANTextNode* n, DrawState* s, int group) {
    if (n->font == nullptr || n->surface == nullptr) {
        return 0;
    }
    s->opacity = n->drawn_opacity();
    if (s->opacity < 0) {
        return 0;
    }
    if (group == ZAN_GROUP_INITIAL && n->cap_font == nullptr) {
        return 0;
    }
    s->x1 = trunc_to_int(n->position[ZAN_AXIS_LEFT_X]);
    s->x2 = trunc_to_int(n->position[ZAN_AXIS_RIGHT_X]);
    s->y = trunc_to_int(n->position[ZAN_AXIS_Y]);
    for (int i = 0; i < 12; i++) {
        s->c[i] = trunc_to_int(n->colors[i]);
    }
    s->wide = n->surface->pixel_bytes == 4;
    return 1;
}

// Channel k of the state as the print routines take it: its low 8 bits.
inline uint8_t ch(const DrawState& s, int k) {
    return (uint8_t)s.c[k];
}

// A node's colour-style record and what it points at.
struct NodeStyle {
    ZANStyleArgs args;
    ZANColorGradientTable table;  // a line's vertical table
    ZANFourColors four;
};

// ---- The colour styles: each makes the record of a line and of a paragraph (a paragraph with
// an initial takes the paragraph's). 0: the style has nothing to draw with. ----

int own(const DrawState&, const ZANFont*, NodeStyle* out) {
    out->args = ZANStyleArgs::own();
    return 1;
}

// Colour 1 packed into a pixel (kept at 8 bits a channel on a 32-bit surface), each channel
// narrowed to 8 bits first so that a component run past 0..255 cannot spill into its
// neighbour's bits.
int solid(const DrawState& s, const ZANFont*, NodeStyle* out) {
    out->args = ZANStyleArgs::solid(zan_color_for(s.wide, ch(s, 0), ch(s, 1), ch(s, 2)));
    return 1;
}

// A line's vertical gradients take a table of the font's height; a font without cell height
// gives no table, and the line is not drawn.
int vertical_line(const DrawState& s, const ZANFont* font, NodeStyle* out) {
    out->table.wide = s.wide;
    out->table.create(font->height, s.c[0], s.c[1], s.c[2], s.c[3], s.c[4], s.c[5]);
    out->args = ZANStyleArgs::vertical(&out->table);
    return out->table.colors != nullptr;
}

int vertical_3way_line(const DrawState& s, const ZANFont* font, NodeStyle* out) {
    out->args = ZANStyleArgs::vertical(&out->table);
    out->table.wide = s.wide;
    return out->table.create3way(font->height, s.c[0], s.c[1], s.c[2], s.c[3], s.c[4], s.c[5],
                                 s.c[6], s.c[7], s.c[8]);
}

template <int style>
int two_colors(const DrawState& s, const ZANFont*, NodeStyle* out) {
    out->args =
        ZANStyleArgs::two_colors(style, ch(s, 0), ch(s, 1), ch(s, 2), ch(s, 3), ch(s, 4), ch(s, 5));
    return 1;
}

template <int style>
int three_colors(const DrawState& s, const ZANFont*, NodeStyle* out) {
    out->args = ZANStyleArgs::three_colors(style, ch(s, 0), ch(s, 1), ch(s, 2), ch(s, 3), ch(s, 4),
                                           ch(s, 5), ch(s, 6), ch(s, 7), ch(s, 8));
    return 1;
}

int dual(const DrawState& s, const ZANFont*, NodeStyle* out) {
    out->four.set(ch(s, 0), ch(s, 1), ch(s, 2), ch(s, 3), ch(s, 4), ch(s, 5), ch(s, 6), ch(s, 7),
                  ch(s, 8), ch(s, 9), ch(s, 10), ch(s, 11));
    out->args = ZANStyleArgs::dual(&out->four);
    return 1;
}

typedef int (*StyleMaker)(const DrawState& s, const ZANFont* font, NodeStyle* out);

struct NodeStyleRow {
    StyleMaker line;
    StyleMaker paragraph;
};

// Indexed by ZANColorStyle; sized by its rows, so that a style without a row stops the build.
const NodeStyleRow kNodeStyles[] = {
    {own, own},                                                // ZAN_STYLE_OWN
    {solid, solid},                                            // ZAN_STYLE_SOLID
    {vertical_line, two_colors<ZAN_STYLE_VERTICAL_GRADIENT>},  // ZAN_STYLE_VERTICAL_GRADIENT
    {vertical_3way_line, three_colors<ZAN_STYLE_VERTICAL_GRADIENT_3WAY>},
    {two_colors<ZAN_STYLE_HORIZONTAL_GRADIENT>, two_colors<ZAN_STYLE_HORIZONTAL_GRADIENT>},
    {three_colors<ZAN_STYLE_HORIZONTAL_GRADIENT_3WAY>,
     three_colors<ZAN_STYLE_HORIZONTAL_GRADIENT_3WAY>},
    {dual, dual},  // ZAN_STYLE_DUAL_GRADIENT
};
static_assert(sizeof(kNodeStyles) / sizeof(kNodeStyles[0]) == ZAN_STYLE_COUNT,
              "one node style row per ZANColorStyle");

// The node's own hook, or none (the font's then applies).
inline const ZANGlyphHook* hook_of(const ZANTextNode* n) {
    return n->glyph_hook.apply != nullptr ? &n->glyph_hook : nullptr;
}

// ---- The layout families: one entry each ----

void draw_line(ZANTextNode* n) {
    DrawState s;
    NodeStyle style;
    if (!read_state(n, &s, ZAN_GROUP_LINE) || !kNodeStyles[n->style].line(s, n->font, &style)) {
        return;
    }
    n->font->print_line_styled(n->surface, n->text, s.x1, s.x2, s.y, style.args, kClip,
                               n->alignment, hook_of(n), s.opacity);
}

void draw_paragraph(ZANTextNode* n) {
    DrawState s;
    NodeStyle style;
    if (!read_state(n, &s, ZAN_GROUP_PARAGRAPH) ||
        !kNodeStyles[n->style].paragraph(s, n->font, &style)) {
        return;
    }
    n->font->print_paragraph_styled(n->surface, n->text, s.x1, s.x2, s.y, style.args, kClip,
                                    n->alignment, hook_of(n), s.opacity);
}

void draw_initial(ZANTextNode* n) {
    DrawState s;
    NodeStyle style;
    if (!read_state(n, &s, ZAN_GROUP_INITIAL) ||
        !kNodeStyles[n->style].paragraph(s, n->font, &style)) {
        return;
    }
    n->font->print_paragraph_initial_styled(n->surface, n->text, s.x1, s.x2, s.y, style.args,
                                            n->cap_font, n->cap_lines, kClip, n->alignment,
                                            hook_of(n), s.opacity);
}

// Indexed by ZANStyleGroup.
const ZANTextDrawRoutine kFamilies[] = {draw_line, draw_paragraph, draw_initial};
static_assert(sizeof(kFamilies) / sizeof(kFamilies[0]) == ZAN_GROUP_COUNT,
              "one draw entry per ZANStyleGroup");

}  // namespace

void ZANTextNode::select_draw_routine(const ZANTextCommand* command) {
    int group = command->style_group;
    int style = command->style;
    // Outside the tables the previous command's routine and style stay in force (none for a
    // first command: the node then draws nothing).
    if (group < 0 || group >= ZAN_GROUP_COUNT || style < 0 || style >= ZAN_STYLE_COUNT) {
        return;
    }
    draw = kFamilies[group];
    this->style = style;
}
