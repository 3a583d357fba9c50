// fontgen --check. The picture goes through the same loader and the same cell scan as a font
// load, once in each 16-bit layout (the colour key differs between them); the loader's refusal
// lines are caught from the diagnostic log, pointed at a scratch file for the run. The preview
// puts code c in column c mod 16 of row (c - 32) div 16, each glyph on a grey field as wide as its
// advance, with a label drawn by FreeType.
#include "font_check.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <zan/base/cp1252.h>
#include <zan/base/debug_log.h>
#include <zan/color/colors.h>
#include <zan/display/bmp_loader.h>
#include <zan/platform/png/png_writer.h>
#include <zan/text/font_scan.h>

namespace {

uint32_t le32(const uint8_t* p) {
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

// True when the file starts as a bitmap or a PNG file does.
bool known_signature(const char* path) {
    uint8_t head[8] = {};
    FILE* f = std::fopen(path, "rb");
    size_t got = f != nullptr ? std::fread(head, 1, sizeof(head), f) : 0;
    if (f != nullptr)
        std::fclose(f);
    return (got >= 2 && head[0] == 'B' && head[1] == 'M') ||
           (got == 8 && std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0);
}

// The file's form in words, from its first bytes (the loader decides what it accepts).
std::string describe_format(const char* path) {
    uint8_t head[64] = {};
    FILE* f = std::fopen(path, "rb");
    size_t got = f != nullptr ? std::fread(head, 1, sizeof(head), f) : 0;
    if (f != nullptr)
        std::fclose(f);
    char text[160];
    if (got >= 26 && std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0) {
        static const char* const kTypes[] = {"grey",         "?", "RGB", "palette",
                                             "grey + alpha", "?", "RGBA"};
        const int type = head[25] <= 6 ? head[25] : 1;
        std::snprintf(text, sizeof(text), "PNG, %d-bit %s%s", head[24], kTypes[type],
                      head[28] ? ", interlaced" : "");
        return text;
    }
    if (got >= 34 && head[0] == 'B' && head[1] == 'M') {
        static const char* const kCodings[] = {"uncompressed", "run-length 8-bit",
                                               "run-length 4-bit", "bit fields"};
        const uint32_t coding = le32(head + 30);
        const int bits = head[28] | (head[29] << 8);
        std::snprintf(text, sizeof(text), "bitmap, %d bits a pixel%s, %s, %u-byte header", bits,
                      bits <= 8 ? " with a palette" : "", coding < 4 ? kCodings[coding] : "?",
                      le32(head + 14));
        return text;
    }
    return "unknown";
}

// The character of a code, for the report: 'A', space, DEL, or the Windows-1252 character.
std::string utf8_of(uint32_t c) {
    std::string s;
    if (c < 0x80) {
        s += (char)c;
    } else if (c < 0x800) {
        s += (char)(0xC0 | (c >> 6));
        s += (char)(0x80 | (c & 0x3F));
    } else {
        s += (char)(0xE0 | (c >> 12));
        s += (char)(0x80 | ((c >> 6) & 0x3F));
        s += (char)(0x80 | (c & 0x3F));
    }
    return s;
}

std::string character_name(int code) {
    if (code == 32)
        return "space";
    if (code == 127)
        return "DEL";
    if (code == 160)
        return "no-break space";
    const uint32_t c = cp1252_to_unicode((uint8_t)code);
    if (c == 0)
        return "unassigned";
    return "'" + utf8_of(c) + "'";
}

std::string describe(const ZANFontProblem& p, int cell_height) {
    char text[320];
    const std::string who = "cell " + character_name(p.code) + " (code " + std::to_string(p.code) +
                            ") at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    switch (p.kind) {
        case ZAN_FONT_NO_HEIGHT_MARKER:
            std::snprintf(text, sizeof(text),
                          "no height marker: column 1 has no marked pixel below row 1, so the "
                          "cells reach the picture's bottom (%d rows)",
                          cell_height);
            break;
        case ZAN_FONT_NO_CELLS:
            std::snprintf(text, sizeof(text),
                          "no cells: no run of empty pixels on a cell row's top line is closed "
                          "by a marked pixel");
            break;
        case ZAN_FONT_UNCLOSED_RUN:
            std::snprintf(text, sizeof(text),
                          "%s: its run of %d empty pixels reaches the right edge without a "
                          "separator; the scan moves on to the next cell row",
                          who.c_str(), p.value);
            break;
        case ZAN_FONT_CELL_PAST_BOTTOM:
            std::snprintf(text, sizeof(text),
                          "%s: its %d rows run past the picture's bottom edge (blank there)",
                          who.c_str(), p.value);
            break;
        case ZAN_FONT_ROW_HEIGHT_DIFFERS:
            std::snprintf(text, sizeof(text),
                          "cell row starting with %s (code %d): column 1 is marked at (1, %d), a "
                          "cell height of %d, but the font's cells are %d high",
                          character_name(p.code).c_str(), p.code, p.y, p.value, cell_height);
            break;
        case ZAN_FONT_KEY_COLOURED_INK:
            std::snprintf(text, sizeof(text),
                          "%s: %d glyph pixels in the colour key (magenta), which vanish when "
                          "drawn",
                          who.c_str(), p.value);
            break;
        default:
            std::snprintf(text, sizeof(text), "%s: unknown problem %d", who.c_str(), p.kind);
    }
    return text;
}

// The cell counts of the two character sets a font picture is drawn for: codes 32 to 127
// (ASCII) and 32 to 255 (ASCII and Windows-1252).
const int kAsciiCells = 96;
const int kCp1252Cells = 224;

// A picture whose cell count is neither set's has a separator missing or one too many. The
// lines name the cells at least twice as wide as each neighbour and as the font's median cell:
// the likeliest places of an erased separator (two glyphs in one cell). Such cells are common
// enough in sound fonts ('Q' in a swash face) that they are named only beside a wrong count.
std::vector<std::string> cell_count_problems(const ZANFontScan& scan) {
    std::vector<std::string> lines;
    const int n = scan.cell_count;
    if (n == 0 || n == kAsciiCells || n == kCp1252Cells)
        return lines;
    const int expected =
        n < kAsciiCells || n - kAsciiCells < kCp1252Cells - n ? kAsciiCells : kCp1252Cells;
    char text[320];
    std::snprintf(text, sizeof(text),
                  "%d cells, but a font picture holds %d (ASCII, codes 32 to 127) or %d (with "
                  "Windows-1252, codes 32 to 255): %d separator%s %s, and every glyph after it "
                  "is taken for another code",
                  n, kAsciiCells, kCp1252Cells, std::abs(expected - n),
                  std::abs(expected - n) == 1 ? "" : "s",
                  n < expected ? "missing (erased between two cells)" : "too many");
    lines.push_back(text);
    std::vector<int> widths;
    for (int i = 0; i < n; ++i)
        widths.push_back(scan.cells[i].width);
    std::vector<int> sorted = widths;
    std::sort(sorted.begin(), sorted.end());
    const int median = sorted[(size_t)n / 2];
    for (int i = 0; i < n; ++i) {
        const int left = i > 0 ? widths[(size_t)i - 1] : 0;
        const int right = i + 1 < n ? widths[(size_t)i + 1] : 0;
        if (widths[(size_t)i] < 2 * std::max(left, right) || widths[(size_t)i] < 2 * median)
            continue;
        const ZANFontCell& c = scan.cells[i];
        const int code = ZAN_FONT_FIRST_CODE + i;
        std::snprintf(text, sizeof(text),
                      "cell %s (code %d) at (%d, %d): %d pixels wide, twice its neighbours and "
                      "the font's median cell (%d): two glyphs with the separator between them "
                      "erased?",
                      character_name(code).c_str(), code, c.x, c.y, c.width, median);
        lines.push_back(text);
    }
    return lines;
}

// Loads the picture in one layout; on failure gives null and the loader's lines in *refusal.
uint16_t* load(const char* path, uint32_t r, uint32_t g, uint32_t b, int* width, int* height,
               std::string* refusal) {
    char log_path[] = "/tmp/fontgen-check-XXXXXX";
    const int fd = mkstemp(log_path);
    if (fd >= 0)
        close(fd);
    const ZANText kept = debug_log.file_name;
    debug_log.file_name = fd >= 0 ? log_path : "";
    detect_pixel_format(r, g, b);
    uint16_t* pixels = read_bmp_file(path, width, height);
    debug_log.file_name = kept;
    if (fd >= 0) {
        FILE* f = std::fopen(log_path, "rb");
        int c;
        while (f != nullptr && (c = std::fgetc(f)) != EOF) {
            if (c != '\r')
                *refusal += (char)c;
        }
        if (f != nullptr)
            std::fclose(f);
        unlink(log_path);
    }
    return pixels;
}

// ---- Preview ----

struct Canvas {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    void fill(int x0, int y0, int w, int h, const uint8_t* c) {
        for (int y = std::max(y0, 0); y < std::min(y0 + h, height); ++y) {
            for (int x = std::max(x0, 0); x < std::min(x0 + w, width); ++x) {
                std::memcpy(&rgb[((size_t)y * width + x) * 3], c, 3);
            }
        }
    }
};

// Draws `text` (UTF-8 of one character and a number) with its top-left near (x, y) in light grey.
void draw_label(FT_Face face, Canvas* canvas, int x, int y, int line_height, uint32_t character,
                int code) {
    std::vector<uint32_t> chars;
    if (character > 32 && character != 127 && character != 160)
        chars.push_back(character);
    if (!chars.empty())
        chars.push_back(' ');
    for (char d : std::to_string(code))
        chars.push_back((uint32_t)d);
    int pen = x;
    const int baseline = y + line_height - line_height / 4;
    for (uint32_t c : chars) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER))
            continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        for (unsigned r = 0; r < bm.rows; ++r) {
            for (unsigned col = 0; col < bm.width; ++col) {
                const int px = pen + slot->bitmap_left + (int)col;
                const int py = baseline - slot->bitmap_top + (int)r;
                if (px < 0 || py < 0 || px >= canvas->width || py >= canvas->height)
                    continue;
                const int a = bm.buffer[(ptrdiff_t)r * bm.pitch + col];
                uint8_t* out = &canvas->rgb[((size_t)py * canvas->width + px) * 3];
                for (int k = 0; k < 3; ++k)
                    out[k] = (uint8_t)((out[k] * (255 - a) + 220 * a) / 255);
            }
        }
        pen += (int)(slot->advance.x >> 6);
    }
}

// Most bytes of the preview's canvas: glyphs of a font too big for it are shown reduced.
const size_t kMostPreviewBytes = (size_t)24 << 20;

bool write_preview(const char* out_path, const char* label_font, const uint16_t* pixels, int width,
                   int height, const ZANFontScan& scan, int* reduced) {
    const int h = scan.height;
    const int scale = h <= 24 ? 2 : 1;
    int widest = 1;
    for (int i = 0; i < scan.cell_count; ++i)
        widest = std::max(widest, (int)scan.cells[i].width);
    const int label_h = 16, pad = 4, columns = 16;
    const int last_code = ZAN_FONT_FIRST_CODE + scan.cell_count - 1;
    const int rows = (last_code - ZAN_FONT_FIRST_CODE) / columns + 1;
    // Every `step`th pixel of every `step`th row of a glyph is shown, the smallest step that
    // keeps the canvas within its bound.
    int step = 1, box_w = 0, box_h = 0;
    for (;; ++step) {
        box_w = std::max((widest + step - 1) / step * scale, 44) + 2 * pad;
        box_h = label_h + (h + step - 1) / step * scale + 3 * pad;
        if ((size_t)columns * box_w * (size_t)rows * box_h * 3 <= kMostPreviewBytes)
            break;
    }
    *reduced = step;
    Canvas canvas;
    canvas.width = columns * box_w;
    canvas.height = rows * box_h;
    canvas.rgb.assign((size_t)canvas.width * canvas.height * 3, 0);
    const uint8_t background[3] = {36, 36, 44}, field[3] = {72, 72, 84};
    canvas.fill(0, 0, canvas.width, canvas.height, background);

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, label_font, 0, &face) ||
        FT_Set_Pixel_Sizes(face, 0, 12)) {
        std::fprintf(stderr, "fontgen: cannot use the label face %s; the preview has no labels\n",
                     label_font);
        face = nullptr;
    }
    for (int i = 0; i < scan.cell_count; ++i) {
        const ZANFontCell& cell = scan.cells[i];
        const int code = ZAN_FONT_FIRST_CODE + i;
        const int bx = (code % columns) * box_w + pad;
        const int by = ((code - ZAN_FONT_FIRST_CODE) / columns) * box_h + pad;
        if (face != nullptr) {
            draw_label(face, &canvas, bx, by, label_h, cp1252_to_unicode((uint8_t)code), code);
        }
        const int gy = by + label_h + pad;
        canvas.fill(bx, gy, (cell.width + step - 1) / step * scale, (h + step - 1) / step * scale,
                    field);
        for (int r = 0; r < h && cell.y + r < height; r += step) {
            for (int x = 0; x < cell.width; x += step) {
                const uint16_t p = pixels[(size_t)(cell.y + r) * width + cell.x + x];
                if (p == 0)
                    continue;
                uint8_t rgb[3];
                zan_pixel_to_rgb(zan_pixel_formats[ZAN_PIXEL_R5G6B5], p, rgb);
                canvas.fill(bx + x / step * scale, gy + r / step * scale, scale, scale, rgb);
            }
        }
    }
    if (face != nullptr)
        FT_Done_Face(face);
    if (library != nullptr)
        FT_Done_FreeType(library);
    std::string error;
    if (!zanpng::write_rgb(out_path, canvas.rgb.data(), canvas.width, canvas.height, &error)) {
        std::fprintf(stderr, "fontgen: cannot write the preview %s: %s\n", out_path, error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int check_font_picture(const char* path, const char* preview_path, const char* label_font) {
    // A file that is not there is named as such; a FIFO or a device is refused before anything
    // opens it (an open could wait for ever).
    struct stat st;
    if (stat(path, &st) != 0) {
        std::printf("%s: cannot be read: %s\n", path,
                    errno == ENOENT ? "no such file" : std::strerror(errno));
        return 1;
    }
    if (!S_ISREG(st.st_mode)) {
        std::fprintf(stderr, "fontgen: %s is not a regular file\n", path);
        return 1;
    }
    ZANFontScan* scan = (ZANFontScan*)std::malloc(sizeof(ZANFontScan));
    ZANFontScan* scan555 = (ZANFontScan*)std::malloc(sizeof(ZANFontScan));
    if (scan == nullptr || scan555 == nullptr) {
        std::free(scan);
        std::free(scan555);
        std::printf("%s: cannot be checked: out of memory\n", path);
        return 1;
    }
    // The colour key of the other layout first, its picture released before the one kept for
    // the preview is read: only one picture is held at a time.
    int w555 = 0, h555 = 0;
    std::string ignored;
    uint16_t* pixels555 = load(path, 0x7C00, 0x03E0, 0x001F, &w555, &h555, &ignored);
    const bool have555 = pixels555 != nullptr;
    if (have555) {
        scan_font_picture(pixels555, w555, h555, scan555);
        std::free(pixels555);
    }
    std::string refusal;
    int width = 0, height = 0;
    uint16_t* pixels = load(path, 0xF800, 0x07E0, 0x001F, &width, &height, &refusal);
    if (pixels == nullptr) {
        // The loader is silent only about files it does not know, and about running out of
        // memory on those it does.
        if (refusal.empty())
            refusal = known_signature(path)
                          ? "out of memory while reading it\n"
                          : "not a picture the loader reads (neither a bitmap nor PNG)\n";
        std::printf("%s: cannot be read:\n%s", path, refusal.c_str());
        std::free(scan);
        std::free(scan555);
        return 1;
    }
    scan_font_picture(pixels, width, height, scan);
    // The other layout's key-coloured ink is a problem too.
    std::vector<ZANFontProblem> problems(
        scan->problems, scan->problems + std::min(scan->problem_count, ZAN_FONT_MAX_PROBLEMS));
    if (have555) {
        for (int i = 0; i < std::min(scan555->problem_count, ZAN_FONT_MAX_PROBLEMS); ++i) {
            const ZANFontProblem& p = scan555->problems[i];
            bool known = false;
            for (const ZANFontProblem& q : problems)
                known |= q.kind == p.kind && q.code == p.code;
            if (p.kind == ZAN_FONT_KEY_COLOURED_INK && !known)
                problems.push_back(p);
        }
    }

    std::printf("%s: %s, %d x %d pixels\n", path, describe_format(path).c_str(), width, height);
    std::printf("cell height %d, row pitch %d, %d cells", scan->height, scan->pitch,
                scan->cell_count);
    if (scan->cell_count > 0) {
        const int last = ZAN_FONT_FIRST_CODE + scan->cell_count - 1;
        std::printf(": codes %d to %d (%s)\n", ZAN_FONT_FIRST_CODE, last,
                    last <= 127 ? "ASCII" : "ASCII and Windows-1252");
    } else {
        std::printf("\n");
    }
    for (int i = 0; i < scan->cell_count; ++i) {
        const ZANFontCell& c = scan->cells[i];
        const int code = ZAN_FONT_FIRST_CODE + i;
        // Padded by characters, not bytes, so that the columns line up in a UTF-8 terminal.
        std::string name = character_name(code);
        int shown = 0;
        for (unsigned char b : name)
            shown += (b & 0xC0) != 0x80;
        name.append((size_t)std::max(16 - shown, 1), ' ');
        std::printf("  code %3d %s width %3d  row %2d  x %4d\n", code, name.c_str(), c.width,
                    (c.y - 1) / scan->pitch + 1, c.x);
    }
    // A separator erased between two cells (or one drawn inside a cell) leaves the scan sound but
    // shifts every later glyph by a code: the number of cells must be that of a character set.
    std::vector<std::string> extra = cell_count_problems(*scan);
    const int hidden = std::max(scan->problem_count - ZAN_FONT_MAX_PROBLEMS, 0);
    if (problems.empty() && extra.empty()) {
        std::printf("problems: none\n");
    } else {
        std::printf("problems: %zu\n", problems.size() + extra.size() + (size_t)hidden);
        for (const std::string& line : extra)
            std::printf("  %s\n", line.c_str());
        for (const ZANFontProblem& p : problems) {
            std::printf("  %s\n", describe(p, scan->height).c_str());
        }
        if (hidden > 0)
            std::printf("  ... and %d more\n", hidden);
    }
    bool written = false;
    if (scan->cell_count > 0) {
        int reduced = 1;
        written = write_preview(preview_path, label_font, pixels, width, height, *scan, &reduced);
        if (written && reduced > 1)
            std::printf("preview: %s (glyphs at 1/%d of their size)\n", preview_path, reduced);
        else if (written)
            std::printf("preview: %s\n", preview_path);
    }
    const int status = problems.empty() && extra.empty() && written ? 0 : 1;
    std::free(pixels);
    std::free(scan);
    std::free(scan555);
    return status;
}
