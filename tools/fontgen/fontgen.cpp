// fontgen: renders a TrueType/OpenType face with FreeType into a font picture (glyph cells on a
// grid, marked separators, the height marker in column 1) and writes it as an 8-bit palette BMP;
// with --check, reports on an existing font picture instead (font_check.cpp).
//
// Index of this file (each part begins at its "[SECTION]" line):
//   Layout     cell layout of a font picture, palette indices, colour packing
//   Options    options, the glyph record, help text and command-line parsing
//   Rendering  glyphs rendered with FreeType, ink extent, cell widths, codes 128..255
//   Picture    cells laid out on the grid and checked as the loader will scan them
//   Files      the 8-bit palette BMP writer
//   Colours    ink colours per glyph row and their check against the keys
//   Main       the run: --check, face, size, rendering, picture, file
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <zan/base/cp1252.h>

#include "font_check.h"

namespace {

// [SECTION] Layout
// Cell rows start at y = 1, 1 + P, 1 + 2P, ... with P the smallest multiple of 16 above the
// cell height h. The top line of a cell row holds the cells as runs of empty (black) pixels
// closed by marked separator pixels; a cell's glyph is the w x h block below its run, so its
// first line is always blank. Pixel (1, h + 1) is marked: the loader reads h from column 1.
// Cells are given the codes 32..127 in reading order (--charset ascii), or 32..255 with codes
// 128..255 in the Windows-1252 order (--charset cp1252).
constexpr int kFirstCode = 32;
constexpr int kAsciiCount = 96;    // codes 32..127
constexpr int kCp1252Count = 224;  // codes 32..255

constexpr uint8_t kEmpty = 0;   // palette index of black: empty (transparent) pixels
constexpr uint8_t kMarker = 1;  // palette index of the separators and the height marker
constexpr uint8_t kInk0 = 2;    // first of the ink indices, one per glyph row below the top line

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// 16-bit packing for the two display layouts the loader meets (channel shifted right by
// 8 - bits, then left by its position).
uint16_t pack565(const Rgb& c) {
    return (uint16_t)(((c.r >> 3) << 11) + ((c.g >> 2) << 5) + (c.b >> 3));
}
uint16_t pack555(const Rgb& c) {
    return (uint16_t)(((c.r >> 3) << 10) + ((c.g >> 3) << 5) + (c.b >> 3));
}
constexpr uint16_t kKey565 = 0xF81F;  // magenta (255, 0, 255), the off-screen colour key
constexpr uint16_t kKey555 = 0x7C1F;

// [SECTION] Options
struct Options {
    std::string font;
    std::string output;
    int face_index = 0;
    int size = 0;          // nominal pixel size, or 0 when the cell height is given
    int height = 0;        // wanted cell height, or 0 when the pixel size is given
    int width = 512;       // picture width
    int spacing = 0;       // blank columns added to the right of every cell
    bool fit_ink = false;  // cell = ink box only, instead of advance and ink box together
    double bold = 0.0;     // outline emboldening in pixels
    Rgb top{255, 255, 255};
    Rgb bottom{160, 160, 160};
    Rgb marker{0, 255, 0};
    bool blank_missing = true;
    bool verbose = false;
    int code_count = kAsciiCount;  // --charset
    std::string check;             // --check FILE
    std::string preview;           // --preview FILE.png
    std::string label_font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

struct Glyph {
    int code = 0;
    int width = 0;     // cell width = advance width the loader will measure
    int ink_left = 0;  // column of the bitmap's left edge inside the cell
    int ink_top = 0;   // bitmap_top (rows above the baseline)
    int rows = 0, cols = 0;
    std::vector<uint8_t> mask;  // rows x cols, 1 = ink
    bool missing = false;
};

void print_help() {
    std::printf(
        "Usage: fontgen --font FILE --output FILE.bmp (--height H | --size PX) [options]\n"
        "       fontgen --check FILE [--preview FILE.png] [--label-font FILE]\n"
        "\n"
        "Renders the 96 ASCII characters of codes 32 to 127 (the 95 printable ones and DEL) of a\n"
        "TrueType or OpenType face, or with --charset cp1252 those and the characters of codes\n"
        "128 to 255 in the Windows-1252 order (224 in all), into a font picture: an 8-bit palette\n"
        "Windows bitmap (uncompressed, 256-entry palette, bottom-up rows, pixel array at offset\n"
        "1078) holding one cell per character.\n"
        "\n"
        "Picture layout: cell rows begin at y = 1, 1+P, 1+2P, ... where P is the smallest\n"
        "multiple of 16 larger than the cell height h. The top line of a cell row holds the\n"
        "cells as runs of black pixels, each closed by a marked separator pixel; the rest of\n"
        "that line is marked too. A cell's glyph is the w x h block under its run (so its first\n"
        "line stays blank) and w is also its advance width. Pixel (1, h+1) is marked, which is\n"
        "how a reader finds h. Black is transparent; every other colour is ink or marker.\n"
        "\n"
        "Glyphs are rendered as crisp monochrome masks (no antialiasing). A cell is as wide as\n"
        "the glyph's advance, widened where the ink overhangs the advance on the left or the\n"
        "right, so that no ink is cut off (or, with --fit-ink, exactly as wide as the ink); a\n"
        "reader advances the pen by the cell width. Code 127 (DEL) has no glyph and gets a\n"
        "blank cell as wide as the space, and so do the five codes Windows-1252 leaves unassigned\n"
        "(129, 141, 143, 144, 157). The pixel size is chosen by the ASCII characters alone, so\n"
        "that adding codes 128 to 255 changes none of the first 96 cells; a character of those\n"
        "codes whose ink would leave the cell (accented capitals, mostly) is drawn at the largest\n"
        "smaller pixel size at which it fits.\n"
        "\n"
        "Options:\n"
        "  --charset SET      ascii (codes 32 to 127, the default) or cp1252 (codes 32 to 255)\n"
        "  --font FILE        TrueType/OpenType face to render (required)\n"
        "  --face-index N     face inside a collection file (default 0)\n"
        "  --output FILE      BMP file to write (required)\n"
        "  --height H         cell height in pixels, top blank line included; the largest pixel\n"
        "                     size whose ink of all 95 glyphs fits in H-1 rows is used, and the\n"
        "                     ink is centred vertically in the spare rows (3 to 120)\n"
        "  --size PX          nominal pixel size instead; the cell height is then 1 + the ink\n"
        "                     height of all 95 glyphs (ascent of the tallest + deepest descent)\n"
        "  --top COLOUR       ink colour of the cell row under the blank top line (default "
        "ffffff)\n"
        "  --bottom COLOUR    ink colour of the cell's last row (default a0a0a0); the rows "
        "between\n"
        "                     run linearly from one to the other\n"
        "  --marker COLOUR    colour of the separators and the height marker (default 00ff00)\n"
        "  --fit-ink          make each cell exactly as wide as the glyph's ink (the space keeps\n"
        "                     its advance); suits script faces whose strokes reach far past the\n"
        "                     advance on both sides, combined with --spacing\n"
        "  --spacing N        blank columns added to the right of every cell (default 0)\n"
        "  --bold PX          thicken the outlines by PX pixels before rendering (default 0);\n"
        "                     the advance grows by the same amount\n"
        "  --width W          picture width in pixels (default 512); cells wrap onto new rows\n"
        "  --notdef           draw the face's placeholder glyph for characters the face lacks\n"
        "                     (default: a blank cell as wide as the space, with a warning)\n"
        "  --verbose          print the pixel size, cell height, pitch and every cell width\n"
        "  --help             show this text\n"
        "\n"
        "Checking a font picture:\n"
        "  --check FILE       read FILE as the font loader does (any picture the loader reads)\n"
        "                     and report its format and size, the cells and the codes they\n"
        "                     cover, each cell's width and row, and every problem by cell and\n"
        "                     code: a run of empty pixels that reaches the right edge unclosed,\n"
        "                     no height marker in column 1, no cells, a cell past the bottom\n"
        "                     edge, a cell row marking another height, ink in the colour key\n"
        "                     (magenta) in either 16-bit layout. Exits 1 when there is a problem.\n"
        "  --preview FILE     where the preview PNG goes (default: the picture's name with\n"
        "                     -preview.png); every glyph is shown on grey with its cell outlined\n"
        "                     and labelled by its character and code\n"
        "  --label-font FILE  face of the labels (default DejaVu Sans)\n"
        "\n"
        "COLOUR is RRGGBB or #RRGGBB in hex. Ink colours must stay visible and distinct from\n"
        "the colour key in both 16-bit layouts (5-6-5 and 5-5-5): none may pack to 0 (black,\n"
        "the transparent value), none may pack to magenta (the colour key), and the marker must\n"
        "pack to a value no ink colour packs to. fontgen refuses colours that break this.\n"
        "\n"
        "The output depends only on the inputs: the same face, options and FreeType version\n"
        "give the same bytes.\n");
}

bool parse_colour(const char* text, Rgb* out) {
    if (*text == '#')
        ++text;
    if (std::strlen(text) != 6)
        return false;
    for (int i = 0; i < 6; ++i) {
        if (!std::isxdigit((unsigned char)text[i]))
            return false;
    }
    unsigned long v = std::strtoul(text, nullptr, 16);
    out->r = (int)((v >> 16) & 0xFF);
    out->g = (int)((v >> 8) & 0xFF);
    out->b = (int)(v & 0xFF);
    return true;
}

bool parse_int(const char* text, int lo, int hi, int* out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < lo || v > hi)
        return false;
    *out = (int)v;
    return true;
}

bool parse_options(int argc, char** argv, Options* o, bool* help) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            *help = true;
            return true;
        }
        if (a == "--notdef") {
            o->blank_missing = false;
            continue;
        }
        if (a == "--fit-ink") {
            o->fit_ink = true;
            continue;
        }
        if (a == "--verbose") {
            o->verbose = true;
            continue;
        }
        static const char* const kValueOptions[] = {
            "--font",    "--check",      "--preview", "--label-font", "--charset",
            "--output",  "--face-index", "--height",  "--size",       "--width",
            "--spacing", "--top",        "--bottom",  "--marker",     "--bold"};
        bool known = false;
        for (const char* name : kValueOptions)
            known |= a == name;
        if (!known) {
            std::fprintf(stderr, "fontgen: unknown option %s (see --help)\n", a.c_str());
            return false;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "fontgen: %s needs a value (see --help)\n", a.c_str());
            return false;
        }
        const char* v = argv[++i];
        bool ok = true;
        if (a == "--font")
            o->font = v;
        else if (a == "--check")
            o->check = v;
        else if (a == "--preview")
            o->preview = v;
        else if (a == "--label-font")
            o->label_font = v;
        else if (a == "--charset") {
            std::string set = v;
            ok = set == "ascii" || set == "cp1252";
            o->code_count = set == "cp1252" ? kCp1252Count : kAsciiCount;
        } else if (a == "--output")
            o->output = v;
        else if (a == "--face-index")
            ok = parse_int(v, 0, 1000, &o->face_index);
        else if (a == "--height")
            ok = parse_int(v, 3, 120, &o->height);
        else if (a == "--size")
            ok = parse_int(v, 1, 200, &o->size);
        else if (a == "--width")
            ok = parse_int(v, 16, 8192, &o->width);
        else if (a == "--spacing")
            ok = parse_int(v, 0, 64, &o->spacing);
        else if (a == "--top")
            ok = parse_colour(v, &o->top);
        else if (a == "--bottom")
            ok = parse_colour(v, &o->bottom);
        else if (a == "--marker")
            ok = parse_colour(v, &o->marker);
        else if (a == "--bold") {
            char* end = nullptr;
            o->bold = std::strtod(v, &end);
            ok = end != v && *end == '\0' && o->bold >= 0.0 && o->bold <= 8.0;
        } else {
            std::fprintf(stderr, "fontgen: unknown option %s (see --help)\n", a.c_str());
            return false;
        }
        if (!ok) {
            std::fprintf(stderr, "fontgen: bad value '%s' for %s (see --help)\n", v, a.c_str());
            return false;
        }
    }
    if (!o->check.empty()) {
        return true;
    }
    if (o->font.empty() || o->output.empty()) {
        std::fprintf(stderr, "fontgen: --font and --output are required (see --help)\n");
        return false;
    }
    if ((o->height == 0) == (o->size == 0)) {
        std::fprintf(stderr, "fontgen: give exactly one of --height and --size (see --help)\n");
        return false;
    }
    return true;
}

// [SECTION] Rendering
// Renders the character of one code (Windows-1252 above 127) as a monochrome mask with its
// metrics. Code 127, the unassigned codes and characters the face lacks (unless --notdef) come
// back as blank cells; their width is set by the caller.
bool render_glyph(FT_Face face, int code, const Options& o, Glyph* g) {
    g->code = code;
    g->mask.clear();
    g->rows = g->cols = 0;
    g->ink_left = g->ink_top = 0;
    g->missing = false;
    const uint32_t character = cp1252_to_unicode((uint8_t)code);
    if (code == 127 || character == 0) {
        g->width = -1;
        return true;
    }
    FT_UInt index = FT_Get_Char_Index(face, (FT_ULong)character);
    if (index == 0 && o.blank_missing) {
        g->missing = true;
        g->width = -1;
        return true;
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO))
        return false;
    FT_GlyphSlot slot = face->glyph;
    long advance = slot->advance.x;  // 26.6, rounded to whole pixels by the mono hinting
    if (o.bold > 0.0 && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Pos strength = (FT_Pos)std::lround(o.bold * 64.0);
        FT_Outline_Embolden(&slot->outline, strength);
        advance += strength;
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO))
        return false;
    const FT_Bitmap& bm = slot->bitmap;
    int adv = (int)((advance + 32) >> 6);
    g->rows = (int)bm.rows;
    g->cols = (int)bm.width;
    g->mask.assign((size_t)g->rows * g->cols, 0);
    int first_col = g->cols, last_col = -1;
    for (int y = 0; y < g->rows; ++y) {
        const uint8_t* row = bm.buffer + (ptrdiff_t)y * bm.pitch;
        for (int x = 0; x < g->cols; ++x) {
            bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1)
                                                          : row[x] >= 128;
            if (on) {
                g->mask[(size_t)y * g->cols + x] = 1;
                first_col = std::min(first_col, x);
                last_col = std::max(last_col, x);
            }
        }
    }
    if (last_col < 0) {  // no ink at all (the space)
        g->rows = g->cols = 0;
        g->mask.clear();
        g->width = std::max(adv, 1);
        return true;
    }
    // Trim blank columns so that only real ink decides the overhang.
    std::vector<uint8_t> trimmed;
    int cols = last_col - first_col + 1;
    trimmed.reserve((size_t)g->rows * cols);
    for (int y = 0; y < g->rows; ++y) {
        for (int x = first_col; x <= last_col; ++x)
            trimmed.push_back(g->mask[(size_t)y * g->cols + x]);
    }
    g->mask.swap(trimmed);
    int ink_left = slot->bitmap_left + first_col;
    g->cols = cols;
    g->ink_top = slot->bitmap_top;
    // Cell spans from the leftmost of pen origin and ink to the rightmost of advance and ink,
    // or just the ink when fitting tightly.
    int left = o.fit_ink ? ink_left : std::min(0, ink_left);
    int right = o.fit_ink ? ink_left + cols : std::max(adv, ink_left + cols);
    g->ink_left = ink_left - left;
    g->width = std::max(right - left, 1);
    return true;
}

// Trims every glyph's blank rows; gives the ink extent above and below the baseline over the
// first `counted` glyphs (the ASCII ones, which alone decide the size and the baseline).
void ink_extent(std::vector<Glyph>& glyphs, size_t counted, int* ascent, int* descent) {
    *ascent = 0;
    *descent = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        Glyph& g = glyphs[i];
        if (g.rows == 0)
            continue;
        int first = g.rows, last = -1;
        for (int y = 0; y < g.rows; ++y) {
            for (int x = 0; x < g.cols; ++x) {
                if (g.mask[(size_t)y * g.cols + x]) {
                    first = std::min(first, y);
                    last = std::max(last, y);
                }
            }
        }
        if (first > 0 || last < g.rows - 1) {
            std::vector<uint8_t> m(g.mask.begin() + (ptrdiff_t)first * g.cols,
                                   g.mask.begin() + (ptrdiff_t)(last + 1) * g.cols);
            g.mask.swap(m);
            g.ink_top -= first;
            g.rows = last - first + 1;
        }
        if (i >= counted)
            continue;
        *ascent = std::max(*ascent, g.ink_top);
        *descent = std::max(*descent, g.rows - g.ink_top);
    }
}

bool render_all(FT_Face face, int pixel_size, const Options& o, std::vector<Glyph>* glyphs,
                int* ascent, int* descent) {
    if (FT_Set_Pixel_Sizes(face, 0, (FT_UInt)pixel_size))
        return false;
    glyphs->assign((size_t)o.code_count, Glyph());
    for (int i = 0; i < o.code_count; ++i) {
        if (!render_glyph(face, kFirstCode + i, o, &(*glyphs)[i])) {
            std::fprintf(stderr, "fontgen: cannot render character %d\n", kFirstCode + i);
            return false;
        }
    }
    int space = std::max((*glyphs)[0].width, 1);
    for (Glyph& g : *glyphs) {
        if (g.width < 0)
            g.width = space;
        g.width += o.spacing;
    }
    ink_extent(*glyphs, kAsciiCount, ascent, descent);
    return true;
}

// Codes 128..255 are drawn at the ASCII characters' pixel size when their ink fits the cell
// (rows 1 to h - 1 around the common baseline), else at the largest smaller size at which it does.
bool fit_extended(FT_Face face, int pixel_size, const Options& o, int baseline, int h,
                  std::vector<Glyph>* glyphs) {
    auto fits = [&](const Glyph& g) {
        const int top = baseline - g.ink_top;
        return g.rows == 0 || (top >= 1 && top + g.rows - 1 <= h - 1);
    };
    bool ok = true;
    for (size_t i = kAsciiCount; ok && i < glyphs->size(); ++i) {
        Glyph& g = (*glyphs)[i];
        for (int size = pixel_size - 1; ok && !fits(g) && size >= 1; --size) {
            std::vector<Glyph> smaller(1);
            ok = FT_Set_Pixel_Sizes(face, 0, (FT_UInt)size) == 0 &&
                 render_glyph(face, g.code, o, &smaller[0]);
            int a = 0, d = 0;
            ink_extent(smaller, 0, &a, &d);
            smaller[0].width += o.spacing;
            if (ok)
                g = smaller[0];
            if (ok && o.verbose && fits(g)) {
                std::printf("character %d drawn at pixel size %d to fit the cell\n", g.code, size);
            }
        }
        if (ok && !fits(g)) {
            std::fprintf(stderr, "fontgen: character %d fits the cell at no pixel size\n", g.code);
            ok = false;
        }
    }
    return FT_Set_Pixel_Sizes(face, 0, (FT_UInt)pixel_size) == 0 && ok;
}

// [SECTION] Picture
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // palette indices, top row first
    uint8_t& at(int x, int y) { return pixels[(size_t)y * width + x]; }
};

// Lays the cells out row by row: a separator at x = 0, then each cell followed by its
// separator; the rest of each top line is marked so that it holds no further cells.
bool build_picture(const std::vector<Glyph>& glyphs, int h, int baseline, const Options& o,
                   Picture* pic, int* pitch) {
    const int P = (h / 16 + 1) * 16;
    *pitch = P;
    // Assign cells to rows.
    std::vector<int> row_of(glyphs.size()), x_of(glyphs.size());
    int row = 0, x = 1;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        int w = glyphs[i].width;
        if (w + 2 > o.width) {
            std::fprintf(stderr, "fontgen: character %d (%d px) does not fit in a %d px picture\n",
                         glyphs[i].code, w, o.width);
            return false;
        }
        if (x + w + 1 > o.width) {  // cell plus its closing separator must fit
            ++row;
            x = 1;
        }
        row_of[i] = row;
        x_of[i] = x;
        x += w + 1;
    }
    const int rows = row + 1;
    pic->width = o.width;
    pic->height = 1 + rows * P;
    pic->pixels.assign((size_t)pic->width * pic->height, kEmpty);
    for (int r = 0; r < rows; ++r) {
        for (int px = 0; px < pic->width; ++px)
            pic->at(px, 1 + r * P) = kMarker;
    }
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        const int cx = x_of[i], cy = 1 + row_of[i] * P;
        const int w = g.width;
        for (int px = cx; px < cx + w; ++px)
            pic->at(px, cy) = kEmpty;
        for (int y = 0; y < g.rows; ++y) {
            int cell_row = baseline - g.ink_top + y;  // row inside the cell, 0 = top line
            for (int xx = 0; xx < g.cols; ++xx) {
                if (!g.mask[(size_t)y * g.cols + xx])
                    continue;
                if (cell_row < 1 || cell_row >= h) {
                    std::fprintf(stderr, "fontgen: ink of character %d leaves its cell\n", g.code);
                    return false;
                }
                pic->at(cx + g.ink_left + xx, cy + cell_row) = (uint8_t)(kInk0 + cell_row - 1);
            }
        }
    }
    pic->at(1, h + 1) = kMarker;  // the height marker below the first cell
    return true;
}

// Reads the picture back the way the font loader does (height from column 1, runs of empty
// pixels on each cell row's top line) and compares with what was laid out.
bool check_scan(const Picture& pic, const std::vector<Glyph>& glyphs, int h) {
    auto empty = [&](int x, int y) { return pic.pixels[(size_t)y * pic.width + x] == kEmpty; };
    int found_h = 1;  // rows from row 1 down to the first marked pixel below it
    for (int y = 2; y < pic.height && empty(1, y); ++y)
        ++found_h;
    if (found_h != h) {
        std::fprintf(stderr, "fontgen: self-check: height reads %d, laid out %d\n", found_h, h);
        return false;
    }
    const int P = (found_h / 16 + 1) * 16;
    int code = kFirstCode, x = 0, y = 1;
    const int end = kFirstCode + (int)glyphs.size();
    while (code < end && y < pic.height) {
        if (empty(x, y)) {
            int w = 0;
            while (x + w < pic.width && empty(x + w, y))
                ++w;
            if (x + w == pic.width) {
                std::fprintf(stderr, "fontgen: self-check: cell %d not closed\n", code);
                return false;
            }
            if (y + found_h > pic.height || w != glyphs[code - kFirstCode].width) {
                std::fprintf(stderr, "fontgen: self-check: cell %d reads %d wide\n", code, w);
                return false;
            }
            x += w;
            ++code;
        }
        ++x;
        if (x == pic.width) {
            x = 0;
            y += P;
        }
    }
    if (code != end) {
        std::fprintf(stderr, "fontgen: self-check: only %d cells found\n", code - kFirstCode);
        return false;
    }
    return true;
}

// [SECTION] Files
void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back((uint8_t)(v & 0xFF));
    b.push_back((uint8_t)((v >> 8) & 0xFF));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// Writes the bytes to a new file beside `path`, flushes it to the disk and only then renames it
// over `path`, so that a full disk or a failed write leaves the old picture as it was (and no
// temporary file behind). The new file gets the permissions a plain create would give it.
bool write_file_atomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    const size_t slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    std::string temp = path + ".XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back(0);
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        std::fprintf(stderr, "fontgen: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    temp = name.data();
    const mode_t mask = umask(0);
    umask(mask);
    bool ok = fchmod(fd, 0666 & ~mask) == 0;
    size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += (size_t)n;
    }
    int error = ok ? 0 : errno;
    if (ok && fsync(fd) != 0) {
        ok = false;
        error = errno;
    }
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        std::fprintf(stderr, "fontgen: error writing %s: %s (nothing written)\n", path.c_str(),
                     std::strerror(error != 0 ? error : EIO));
        unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the directory.
    const int dir_fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir_fd >= 0) {
        fsync(dir_fd);
        close(dir_fd);
    }
    return true;
}

bool write_bmp(const std::string& path, const Picture& pic, const std::vector<Rgb>& palette) {
    const uint32_t stride = ((uint32_t)pic.width + 3u) & ~3u;
    const uint32_t image_size = stride * (uint32_t)pic.height;
    const uint32_t offset = 14 + 40 + 256 * 4;
    std::vector<uint8_t> b;
    b.reserve(offset + image_size);
    put16(b, 0x4D42);  // "BM"
    put32(b, offset + image_size);
    put16(b, 0);
    put16(b, 0);
    put32(b, offset);
    put32(b, 40);  // information header size
    put32(b, (uint32_t)pic.width);
    put32(b, (uint32_t)pic.height);  // positive: bottom row first
    put16(b, 1);                     // planes
    put16(b, 8);                     // bits per pixel
    put32(b, 0);                     // uncompressed
    put32(b, image_size);
    put32(b, 2835);  // 72 dpi
    put32(b, 2835);
    put32(b, 256);  // colours used: the full palette
    put32(b, 0);
    for (int i = 0; i < 256; ++i) {
        Rgb c = i < (int)palette.size() ? palette[i] : Rgb{};
        b.push_back((uint8_t)c.b);
        b.push_back((uint8_t)c.g);
        b.push_back((uint8_t)c.r);
        b.push_back(0);
    }
    for (int y = pic.height - 1; y >= 0; --y) {
        const uint8_t* row = pic.pixels.data() + (size_t)y * pic.width;
        b.insert(b.end(), row, row + pic.width);
        b.insert(b.end(), stride - (uint32_t)pic.width, 0);
    }
    return write_file_atomically(path, b);
}

// [SECTION] Colours
// One colour per glyph row below the top line, from the top colour to the bottom colour.
std::vector<Rgb> gradient(const Rgb& a, const Rgb& b, int rows) {
    std::vector<Rgb> out;
    for (int i = 0; i < rows; ++i) {
        // Integer interpolation with rounding keeps the result independent of floating point.
        int den = std::max(rows - 1, 1);
        auto mix = [&](int p, int q) { return (p * (den - i) + q * i + den / 2) / den; };
        out.push_back(Rgb{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)});
    }
    return out;
}

bool check_colours(const std::vector<Rgb>& ink, const Rgb& marker) {
    bool ok = true;
    auto bad = [](const Rgb& c) {
        uint16_t p = pack565(c), q = pack555(c);
        return p == 0 || q == 0 || p == kKey565 || q == kKey555;
    };
    if (bad(marker)) {
        std::fprintf(stderr, "fontgen: marker colour %02x%02x%02x packs to black or magenta\n",
                     marker.r, marker.g, marker.b);
        ok = false;
    }
    for (size_t i = 0; i < ink.size(); ++i) {
        const Rgb& c = ink[i];
        if (bad(c)) {
            std::fprintf(stderr,
                         "fontgen: ink colour %02x%02x%02x of glyph row %zu packs to black or "
                         "magenta in a 16-bit layout\n",
                         c.r, c.g, c.b, i + 1);
            ok = false;
        }
        if (pack565(c) == pack565(marker) || pack555(c) == pack555(marker)) {
            std::fprintf(
                stderr, "fontgen: ink colour %02x%02x%02x of glyph row %zu packs like the marker\n",
                c.r, c.g, c.b, i + 1);
            ok = false;
        }
    }
    return ok;
}

}  // namespace

// [SECTION] Main
int main(int argc, char** argv) {
    // Past a file-size limit a write fails like one on a full disk (and is reported as such)
    // instead of killing the program.
    signal(SIGXFSZ, SIG_IGN);
    Options o;
    bool help = false;
    if (!parse_options(argc, argv, &o, &help))
        return 2;
    if (help) {
        print_help();
        return 0;
    }
    if (!o.check.empty()) {
        std::string preview = o.preview;
        if (preview.empty()) {
            std::string base = o.check.substr(o.check.find_last_of('/') + 1);
            preview = base.substr(0, base.rfind('.')) + "-preview.png";
        }
        return check_font_picture(o.check.c_str(), preview.c_str(), o.label_font.c_str());
    }

    FT_Library lib;
    if (FT_Init_FreeType(&lib)) {
        std::fprintf(stderr, "fontgen: FreeType did not start\n");
        return 1;
    }
    FT_Face face;
    if (FT_New_Face(lib, o.font.c_str(), o.face_index, &face)) {
        std::fprintf(stderr, "fontgen: cannot open face %s\n", o.font.c_str());
        FT_Done_FreeType(lib);
        return 1;
    }

    std::vector<Glyph> glyphs;
    int ascent = 0, descent = 0, pixel_size = 0, h = 0;
    bool ok = true;
    if (o.size > 0) {
        pixel_size = o.size;
        ok = render_all(face, pixel_size, o, &glyphs, &ascent, &descent);
        h = 1 + ascent + descent;
    } else {
        // Largest pixel size whose ink fits below the blank top line.
        for (int s = 1; ok && s <= 4 * o.height; ++s) {
            std::vector<Glyph> trial;
            int a = 0, d = 0;
            ok = render_all(face, s, o, &trial, &a, &d);
            if (!ok)
                break;
            if (a + d > o.height - 1)
                break;
            glyphs.swap(trial);
            ascent = a;
            descent = d;
            pixel_size = s;
        }
        h = o.height;
        if (ok && pixel_size == 0) {
            std::fprintf(stderr, "fontgen: no pixel size fits a cell height of %d\n", o.height);
            ok = false;
        }
    }
    // Baseline row inside the cell: spare rows split above and below the ink.
    int spare = h - 1 - (ascent + descent);
    int baseline = 1 + spare / 2 + ascent;
    if (ok && o.code_count > kAsciiCount) {
        ok = fit_extended(face, pixel_size, o, baseline, h, &glyphs);
    }

    std::vector<Rgb> palette;
    Picture pic;
    int pitch = 0;
    if (ok) {
        for (const Glyph& g : glyphs) {
            if (g.missing)
                std::fprintf(stderr, "fontgen: warning: face has no glyph for %d\n", g.code);
        }
        std::vector<Rgb> ink = gradient(o.top, o.bottom, h - 1);
        ok = check_colours(ink, o.marker);
        if (ok && kInk0 + ink.size() > 256) {
            std::fprintf(stderr, "fontgen: cell height %d needs too many palette entries\n", h);
            ok = false;
        }
        palette.push_back(Rgb{0, 0, 0});
        palette.push_back(o.marker);
        palette.insert(palette.end(), ink.begin(), ink.end());
    }
    if (ok)
        ok = build_picture(glyphs, h, baseline, o, &pic, &pitch);
    if (ok)
        ok = check_scan(pic, glyphs, h);
    if (ok)
        ok = write_bmp(o.output, pic, palette);
    if (ok && o.verbose) {
        std::printf(
            "%s: pixel size %d, cell height %d, pitch %d, ascent %d, descent %d, "
            "picture %dx%d\n",
            o.output.c_str(), pixel_size, h, pitch, ascent, descent, pic.width, pic.height);
        for (const Glyph& g : glyphs) {
            std::printf("%3d '%c' %d\n", g.code, g.code < 127 ? g.code : ' ', g.width);
        }
    }

    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return ok ? 0 : 1;
}
