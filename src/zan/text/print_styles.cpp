// How each colour style colours text: the routines of the colour-style descriptor table and the
// table itself, one row per style (line colouring, paragraph colouring, initial colouring). The
// layout cores in print_line.cpp and print_paragraph.cpp place glyphs and lines; every colour
// decision of the printers is made here.
//
// Index of this file (each part begins at its "[SECTION]" line):
//   Arguments   the colour arguments of a call
//   Lines       line colouring per style
//   Paragraphs  the colours of a paragraph's lines
//   Initials    the initial capital's colour
//   Table       the descriptor table
#include <string.h>

#include <zan/base/debug_log.h>
#include <zan/base/float_trunc.h>
#include <zan/display/ZANBitmap.h>
#include <zan/text/ZANFont.h>
#include <zan/text/font_style.h>

// ---------------------------------------------------------------------------------------------
// [SECTION] Arguments
// ---------------------------------------------------------------------------------------------

namespace {

ZANStyleArgs blank_args(int style) {
    ZANStyleArgs a;
    a.row = &zan_style_rows[style];
    a.color = 0;
    a.table = nullptr;
    for (int i = 0; i < 9; i++) {
        a.channels[i] = 0;
    }
    a.four = nullptr;
    return a;
}

}  // namespace

ZANStyleArgs ZANStyleArgs::own() {
    return blank_args(ZAN_STYLE_OWN);
}

ZANStyleArgs ZANStyleArgs::solid(uint32_t color) {
    ZANStyleArgs a = blank_args(ZAN_STYLE_SOLID);
    a.color = color;
    return a;
}

ZANStyleArgs ZANStyleArgs::vertical(ZANColorGradientTable* table) {
    ZANStyleArgs a = blank_args(ZAN_STYLE_VERTICAL_GRADIENT);
    a.table = table;
    return a;
}

ZANStyleArgs ZANStyleArgs::two_colors(int style, int r1, int g1, int b1, int r2, int g2, int b2) {
    return three_colors(style, r1, g1, b1, r2, g2, b2, 0, 0, 0);
}

ZANStyleArgs ZANStyleArgs::three_colors(int style, int r1, int g1, int b1, int r2, int g2, int b2,
                                        int r3, int g3, int b3) {
    ZANStyleArgs a = blank_args(style);
    const int ch[9] = {r1, g1, b1, r2, g2, b2, r3, g3, b3};
    memcpy(a.channels, ch, sizeof(ch));
    return a;
}

ZANStyleArgs ZANStyleArgs::dual(const ZANFourColors* colors) {
    ZANStyleArgs a = blank_args(ZAN_STYLE_DUAL_GRADIENT);
    a.four = colors;
    return a;
}

ZANLineRun::ZANLineRun() : n(0), font_height(0), wide(0), table_ends_valid(false), tables(nullptr) {
    for (int k = 0; k < 3; k++) {
        top[k] = bottom[k] = step_top[k] = step_bottom[k] = 0;
    }
    for (int k = 0; k < 6; k++) {
        table_ends[k] = 0;
    }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Lines
// ---------------------------------------------------------------------------------------------

namespace {

const char* const kInvalid3WayTable = "Cprint_horizontal_gradient_3way failed! Invalid table.";

int line_begin_plain(const ZANStyleArgs&, ZANLineRun*, int) {
    return 1;
}

// Character i is solid in entry i of a table of n entries from colour 1 to colour 2.
int line_begin_horizontal(const ZANStyleArgs& args, ZANLineRun* run, int) {
    const int* ch = args.channels;
    run->horizontal.wide = run->wide;
    run->horizontal.create(run->n, ch[0], ch[1], ch[2], ch[3], ch[4], ch[5]);
    return run->horizontal.colors != nullptr && run->horizontal.places >= run->n;
}

// The same through colour 2 at the middle character; fewer than 2 characters make no table,
// which the off-screen route reports.
int line_begin_horizontal_3way(const ZANStyleArgs& args, ZANLineRun* run, int offscreen) {
    const int* ch = args.channels;
    run->horizontal.wide = run->wide;
    if (!run->horizontal.create3way(run->n, ch[0], ch[1], ch[2], ch[3], ch[4], ch[5], ch[6], ch[7],
                                    ch[8])) {
        if (offscreen) {
            debug_log.write(kInvalid3WayTable);
        }
        return 0;
    }
    return 1;
}

// Per-channel integer steps: along the top colour 1 towards 2, along the bottom 3 towards 4;
// character i runs from top - i * step_top down to bottom - i * step_bottom. The off-screen route
// reports an empty text with the three-way printer's line.
int line_begin_dual(const ZANStyleArgs& args, ZANLineRun* run, int offscreen) {
    const int n = run->n;
    if (offscreen && n < 1) {
        debug_log.write(kInvalid3WayTable);
        return 0;
    }
    const ZANFourColors* c = args.four;
    if (c == nullptr) {
        return 0;
    }
    if (n < 1) {
        return 1;
    }
    const int c1[3] = {c->r1, c->g1, c->b1};
    const int c2[3] = {c->r2, c->g2, c->b2};
    const int c3[3] = {c->r3, c->g3, c->b3};
    const int c4[3] = {c->r4, c->g4, c->b4};
    for (int k = 0; k < 3; k++) {
        run->top[k] = c1[k];
        run->bottom[k] = c3[k];
        run->step_top[k] = (c1[k] - c2[k]) / n;
        run->step_bottom[k] = (c3[k] - c4[k]) / n;
    }
    return 1;
}

void line_paint_own(const ZANStyleArgs&, ZANLineRun*, ZANPlacedGlyph* glyphs, int n) {
    for (int i = 0; i < n; i++) {
        glyphs[i].paint = ZAN_PAINT_OWN;
    }
}

// The caller's colour as it is: a 16-bit value is widened by a 32-bit target's draws.
void line_paint_solid(const ZANStyleArgs& args, ZANLineRun*, ZANPlacedGlyph* glyphs, int n) {
    for (int i = 0; i < n; i++) {
        glyphs[i].paint = ZAN_PAINT_SOLID;
        glyphs[i].color = args.color;
    }
}

void line_paint_vertical(const ZANStyleArgs& args, ZANLineRun*, ZANPlacedGlyph* glyphs, int n) {
    for (int i = 0; i < n; i++) {
        glyphs[i].paint = ZAN_PAINT_ROWS;
        glyphs[i].table = args.table;
    }
}

void line_paint_horizontal(const ZANStyleArgs&, ZANLineRun* run, ZANPlacedGlyph* glyphs, int n) {
    const uint32_t* wide = run->horizontal.colors32;
    if (wide != nullptr) {
        for (int i = 0; i < n; i++) {
            glyphs[i].paint = ZAN_PAINT_SOLID;
            glyphs[i].color = wide[i];
        }
        return;
    }
    for (int i = 0; i < n; i++) {
        glyphs[i].paint = ZAN_PAINT_SOLID;
        glyphs[i].color = run->horizontal.colors[i];
    }
}

// The character tables of a line, made once and kept from line to line (each keeps its entries'
// room), so that a dual-gradient line costs no heap allocation once they exist.
ZANColorGradientTable* line_tables() {
    static ZANColorGradientTable* tables = new ZANColorGradientTable[ZAN_TEXT_MAX];
    return tables;
}

// Every character gets its table, a space or a code without a glyph too. Character i runs from
// top - i * step_top down to bottom - i * step_bottom. A font of height 1 or more has all the
// line's tables built in one pass; for a font of height 0 each character asks for its table
// (which cannot be made: each build logs once) and the previous character's is kept when this
// one's would be the same (as it is for every character when all the steps are 0).
void line_paint_dual(const ZANStyleArgs&, ZANLineRun* run, ZANPlacedGlyph* glyphs, int n) {
    const bool steps = run->step_top[0] | run->step_top[1] | run->step_top[2] |
                       run->step_bottom[0] | run->step_bottom[1] | run->step_bottom[2];
    if (run->font_height >= 1 && n >= 1 && !steps) {
        // Every character's table is the same: one serves them all.
        run->character_table.wide = run->wide;
        run->character_table.create(run->font_height, run->top[0], run->top[1], run->top[2],
                                    run->bottom[0], run->bottom[1], run->bottom[2]);
        for (int i = 0; i < n; i++) {
            glyphs[i].paint = ZAN_PAINT_ROWS;
            glyphs[i].table = &run->character_table;
        }
        return;
    }
    if (run->font_height >= 1 && n >= 1) {
        ZANColorGradientTable* tables = line_tables();
        if (!run->wide) {
            // Tables built wide for an earlier line stay wide until told otherwise.
            for (int i = 0; i < n; i++) {
                tables[i].wide = 0;
            }
        }
        ZANColorGradientTable::create_line(tables, n, run->font_height, run->top, run->step_top,
                                           run->bottom, run->step_bottom, run->wide);
        for (int i = 0; i < n; i++) {
            glyphs[i].paint = ZAN_PAINT_ROWS;
            glyphs[i].table = &tables[i];
        }
        return;
    }
    for (int i = 0; i < n; i++) {
        const int ends[6] = {
            run->top[0] - i * run->step_top[0],       run->top[1] - i * run->step_top[1],
            run->top[2] - i * run->step_top[2],       run->bottom[0] - i * run->step_bottom[0],
            run->bottom[1] - i * run->step_bottom[1], run->bottom[2] - i * run->step_bottom[2]};
        ZANColorGradientTable& table = run->character_table;
        table.wide = run->wide;
        const bool same = run->table_ends_valid && table.colors != nullptr &&
                          table.places == run->font_height &&
                          memcmp(ends, run->table_ends, sizeof(ends)) == 0;
        if (!same) {
            table.create(run->font_height, ends[0], ends[1], ends[2], ends[3], ends[4], ends[5]);
            memcpy(run->table_ends, ends, sizeof(ends));
            run->table_ends_valid = true;
        }
        glyphs[i].paint = ZAN_PAINT_ROWS;
        glyphs[i].table = &table;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] Paragraphs
// ---------------------------------------------------------------------------------------------

namespace {

int clamp_channel(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// lines x line height, worked out in 64 bits and kept to the int range (a table that large
// cannot be made, and its build says so).
int table_places(int64_t lines, int64_t line_height) {
    const int64_t places = lines * line_height;
    return places > INT32_MAX ? INT32_MAX : (places < INT32_MIN ? INT32_MIN : (int)places);
}

void paragraph_begin_plain(ZANParagraphColors*, int) {}

// One table of line_total * h entries over the whole paragraph.
void paragraph_begin_vertical(ZANParagraphColors* pc, int line_total) {
    const int* ch = pc->args.channels;
    pc->whole.wide = pc->wide;
    pc->whole.create(table_places(line_total, pc->line_height), ch[0], ch[1], ch[2], ch[3], ch[4],
                     ch[5]);
}

void paragraph_begin_vertical_3way(ZANParagraphColors* pc, int line_total) {
    const int* ch = pc->args.channels;
    pc->whole.wide = pc->wide;
    pc->whole.create3way(table_places(line_total, pc->line_height), ch[0], ch[1], ch[2], ch[3],
                         ch[4], ch[5], ch[6], ch[7], ch[8]);
}

// Float steps per line down the left edge (colour 1 towards 3) and the right (2 towards 4).
void paragraph_begin_dual(ZANParagraphColors* pc, int line_total) {
    const ZANFourColors* c = pc->args.four;
    if (c == nullptr) {
        return;
    }
    const int c1[3] = {c->r1, c->g1, c->b1};
    const int c2[3] = {c->r2, c->g2, c->b2};
    const int c3[3] = {c->r3, c->g3, c->b3};
    const int c4[3] = {c->r4, c->g4, c->b4};
    for (int k = 0; k < 3; k++) {
        pc->step_left[k] = (float)(c1[k] - c3[k]) / (float)line_total;
        pc->step_right[k] = (float)(c2[k] - c4[k]) / (float)line_total;
        pc->left[k] = (float)c1[k];
        pc->right[k] = (float)c2[k];
    }
}

// Every line in the paragraph's own colouring (own colours, solid, horizontal gradients).
ZANStyleArgs paragraph_line_same(ZANParagraphColors* pc, int, int) {
    return pc->args;
}

// Whether the vertical table holds the h entries of line j.
bool has_slice(const ZANParagraphColors* pc, int j) {
    const int h = pc->line_height;
    return pc->whole.colors != nullptr && h > 0 && j >= 0 &&
           ((int64_t)j + 1) * h <= pc->whole.places;
}

// Line j takes entries j * h .. j * h + h - 1 of the paragraph's table.
ZANStyleArgs paragraph_line_vertical(ZANParagraphColors* pc, int j, int) {
    const int h = pc->line_height;
    if (has_slice(pc, j)) {
        pc->slice.create_sub(j * h, h, &pc->whole);
        return ZANStyleArgs::vertical(&pc->slice);
    }
    if (h < 1) {
        // A font of height 0: the slice of no entries is asked for all the same, and its build
        // logs that it was given too few places.
        pc->slice.create_sub(j * h, h, &pc->whole);
    }
    return ZANStyleArgs::vertical(pc->whole.colors != nullptr ? &pc->whole : nullptr);
}

// Top colours are the running ones, bottom colours one step further on, so each line's bottom
// is the next line's top.
ZANStyleArgs paragraph_line_dual(ZANParagraphColors* pc, int, int advance) {
    if (pc->args.four == nullptr) {
        return ZANStyleArgs::dual(nullptr);
    }
    ZANFourColors& f = pc->four;
    f.r1 = (uint8_t)trunc_to_int(pc->left[0]);
    f.g1 = (uint8_t)trunc_to_int(pc->left[1]);
    f.b1 = (uint8_t)trunc_to_int(pc->left[2]);
    f.r2 = (uint8_t)trunc_to_int(pc->right[0]);
    f.g2 = (uint8_t)trunc_to_int(pc->right[1]);
    f.b2 = (uint8_t)trunc_to_int(pc->right[2]);
    f.r3 = (uint8_t)trunc_to_int(pc->left[0] - pc->step_left[0]);
    f.g3 = (uint8_t)trunc_to_int(pc->left[1] - pc->step_left[1]);
    f.b3 = (uint8_t)trunc_to_int(pc->left[2] - pc->step_left[2]);
    f.r4 = (uint8_t)trunc_to_int(pc->right[0] - pc->step_right[0]);
    f.g4 = (uint8_t)trunc_to_int(pc->right[1] - pc->step_right[1]);
    f.b4 = (uint8_t)trunc_to_int(pc->right[2] - pc->step_right[2]);
    if (advance) {
        for (int k = 0; k < 3; k++) {
            pc->left[k] -= pc->step_left[k];
            pc->right[k] -= pc->step_right[k];
        }
    }
    return ZANStyleArgs::dual(&f);
}

}  // namespace

ZANParagraphColors::ZANParagraphColors(const ZANStyleArgs& paragraph, int line_total, int height,
                                       int wide_target)
    : args(paragraph), line_height(height), wide(wide_target) {
    for (int k = 0; k < 3; k++) {
        left[k] = right[k] = step_left[k] = step_right[k] = 0.0f;
    }
    four = ZANFourColors();
    args.row->paragraph_begin(this, line_total);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Initials
// ---------------------------------------------------------------------------------------------

namespace {

void initial_own(ZANFont*, ZANPlacedGlyph* g, ZANParagraphColors*, int, int,
                 ZANColorGradientTable*) {
    g->paint = ZAN_PAINT_OWN;
}

void initial_solid(ZANFont*, ZANPlacedGlyph* g, ZANParagraphColors* pc, int, int,
                   ZANColorGradientTable*) {
    g->paint = ZAN_PAINT_SOLID;
    g->color = pc->args.color;
}

// Horizontal gradients: the initial is solid in colour 1.
void initial_color_1(ZANFont*, ZANPlacedGlyph* g, ZANParagraphColors* pc, int, int,
                     ZANColorGradientTable*) {
    const int* ch = pc->args.channels;
    g->paint = ZAN_PAINT_SOLID;
    g->color = zan_color_for(pc->wide, ch[0], ch[1], ch[2]);
}

// Fills `table` with `rows` entries: entry r of the slice of the paragraph's first `slice_lines`
// lines, the slice's last entry repeated below its end (a slice of no lines gives the
// paragraph's first entry to every row). 0 when the paragraph has no table.
int initial_slice(ZANParagraphColors* pc, ZANColorGradientTable* table, int slice_lines, int rows) {
    const int h = pc->line_height;
    const int slice_places = table_places(slice_lines, h);
    if (slice_places < 1) {
        // No wrapped line (or a font of height 0): the slice of no entries is asked for all the
        // same, and its build logs that it was given too few places.
        ZANColorGradientTable none;
        none.create_sub(0, slice_places, &pc->whole);
    }
    if (pc->whole.colors == nullptr || pc->whole.places < 1 || rows < 1) {
        return 0;
    }
    int slice = slice_places;
    if (slice > pc->whole.places) {
        slice = pc->whole.places;
    }
    if (slice < 1) {
        slice = 1;
    }
    // A table of the right size; its entries are then taken from the paragraph's table.
    const uint32_t* whole32 = pc->whole.colors32;
    table->wide = whole32 != nullptr;
    table->create(rows, 0, 0, 0, 0, 0, 0);
    if (table->colors == nullptr || table->places < rows) {
        return 0;
    }
    for (int r = 0; r < rows; r++) {
        table->colors[r] = pc->whole.colors[r < slice ? r : slice - 1];
    }
    if (whole32 != nullptr && table->colors32 != nullptr) {
        for (int r = 0; r < rows; r++) {
            table->colors32[r] = whole32[r < slice ? r : slice - 1];
        }
    }
    return 1;
}

// Vertical gradients: row r of the unscaled glyph takes entry r of the wrapped lines' slice.
void initial_vertical(ZANFont* cap_font, ZANPlacedGlyph* g, ZANParagraphColors* pc, int line_count,
                      int, ZANColorGradientTable* store) {
    g->paint = ZAN_PAINT_NONE;
    if (initial_slice(pc, store, line_count, cap_font->height)) {
        g->paint = ZAN_PAINT_ROWS;
        g->table = store;
    }
}

// Dual gradient: from colour 1 at the top to the left colour reached after the lines beside the
// initial (the bottom-left colour of the last of them), each channel kept within 0..255, so that
// the initial matches the left edge of those lines.
void initial_dual(ZANFont* cap_font, ZANPlacedGlyph* g, ZANParagraphColors* pc, int, int cap_lines,
                  ZANColorGradientTable* store) {
    const ZANFourColors* f = pc->args.four;
    g->paint = ZAN_PAINT_NONE;
    if (f == nullptr) {
        return;
    }
    float left[3] = {pc->left[0], pc->left[1], pc->left[2]};
    for (int s = 0; s < cap_lines; s++) {
        for (int k = 0; k < 3; k++) {
            left[k] -= pc->step_left[k];
        }
    }
    int bottom[3];
    for (int k = 0; k < 3; k++) {
        bottom[k] = clamp_channel(trunc_to_int(left[k]));
    }
    store->wide = pc->wide;
    store->create(cap_font->height, f->r1, f->g1, f->b1, bottom[0], bottom[1], bottom[2]);
    g->paint = ZAN_PAINT_ROWS;
    g->table = store;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] Table
// ---------------------------------------------------------------------------------------------

// Sized by its rows, so that a style without a row (or a row too many) stops the build.
const ZANStyleRow zan_style_rows[] = {
    // ZAN_STYLE_OWN
    {line_begin_plain, line_paint_own, paragraph_begin_plain, paragraph_line_same, initial_own},
    // ZAN_STYLE_SOLID
    {line_begin_plain, line_paint_solid, paragraph_begin_plain, paragraph_line_same, initial_solid},
    // ZAN_STYLE_VERTICAL_GRADIENT
    {line_begin_plain, line_paint_vertical, paragraph_begin_vertical, paragraph_line_vertical,
     initial_vertical},
    // ZAN_STYLE_VERTICAL_GRADIENT_3WAY: a line takes its table as the two-colour style does
    {line_begin_plain, line_paint_vertical, paragraph_begin_vertical_3way, paragraph_line_vertical,
     initial_vertical},
    // ZAN_STYLE_HORIZONTAL_GRADIENT
    {line_begin_horizontal, line_paint_horizontal, paragraph_begin_plain, paragraph_line_same,
     initial_color_1},
    // ZAN_STYLE_HORIZONTAL_GRADIENT_3WAY
    {line_begin_horizontal_3way, line_paint_horizontal, paragraph_begin_plain, paragraph_line_same,
     initial_color_1},
    // ZAN_STYLE_DUAL_GRADIENT
    {line_begin_dual, line_paint_dual, paragraph_begin_dual, paragraph_line_dual, initial_dual},
};
static_assert(sizeof(zan_style_rows) / sizeof(zan_style_rows[0]) == ZAN_STYLE_COUNT,
              "one colour-style row per ZANColorStyle");
