// Font picture scan. The format: column 1 gives the cell height h (rows 2..h empty, row h + 1
// marked); cell rows start at y = 1, 1 + P, 1 + 2P, ... with P the smallest multiple of 16 above
// h; in a cell row's top line every run of empty (0) pixels closed by a marked pixel is one cell,
// whose h rows starting at that line are the glyph. Cells take the codes 32, 33, ... in reading
// order up to 255; the scan stops there, at the picture's bottom, or when the cells run out.
//
// Pictures that break the format scan as far as they go, and nothing is read outside the
// picture: without a marked pixel below row 1 in column 1 the cells reach the picture's bottom
// (h = height - 1); a run that reaches the right edge unclosed is not a cell and the scan moves
// on to the next cell row. Each such break is noted as a problem.
#include <zan/text/font_scan.h>

#include <string.h>

#include <zan/color/colors.h>

namespace {

void note(ZANFontScan* scan, ZANFontProblemKind kind, int code, int x, int y, int value) {
    if (scan->problem_count < ZAN_FONT_MAX_PROBLEMS) {
        ZANFontProblem& p = scan->problems[scan->problem_count];
        p.kind = kind;
        p.code = code;
        p.x = x;
        p.y = y;
        p.value = value;
    }
    scan->problem_count++;
}

// A marked pixel in column 1 between the rows below a cell row's glyphs and the next cell row
// marks another cell height than the font's.
void check_row_height(const uint16_t* pixels, int width, int height, int row_top, ZANFontScan* scan,
                      int first_code) {
    if (width < 2) {
        return;
    }
    const int h = scan->height;
    for (int y = row_top + h + 1; y < row_top + scan->pitch && y < height; y++) {
        if (pixels[(size_t)y * width + 1] != 0) {
            note(scan, ZAN_FONT_ROW_HEIGHT_DIFFERS, first_code, 1, y, y - row_top);
            return;
        }
    }
}

// Glyph pixels of one cell in the colour key.
void check_key_colour(const uint16_t* pixels, int width, int height, const ZANFontCell& cell,
                      int code, ZANFontScan* scan) {
    const uint16_t key = RGB16(255, 0, 255);
    int count = 0;
    for (int r = 0; r < scan->height && cell.y + r < height; r++) {
        const uint16_t* row = pixels + (size_t)(cell.y + r) * width + cell.x;
        for (int x = 0; x < cell.width; x++) {
            count += row[x] == key;
        }
    }
    if (count > 0) {
        note(scan, ZAN_FONT_KEY_COLOURED_INK, code, cell.x, cell.y, count);
    }
}

}  // namespace

void scan_font_picture(const uint16_t* pixels, int width, int height, ZANFontScan* scan) {
    scan->height = 0;
    scan->pitch = 16;
    scan->cell_count = 0;
    scan->problem_count = 0;
    if (pixels == nullptr || width < 1 || height < 1) {
        note(scan, ZAN_FONT_NO_CELLS, 0, 0, 0, 0);
        return;
    }

    // Cell height from column 1.
    int first_marked = height;
    if (width > 1) {
        for (int row = 2; row < height; row++) {
            if (pixels[(size_t)row * width + 1] != 0) {
                first_marked = row;
                break;
            }
        }
    }
    if (first_marked == height) {
        note(scan, ZAN_FONT_NO_HEIGHT_MARKER, 0, 1, 1, 0);
    }
    const int h = first_marked - 1 > 0 ? first_marked - 1 : 0;
    scan->height = h;
    scan->pitch = (h / 16 + 1) * 16;

    int code = ZAN_FONT_FIRST_CODE;
    int x = 0;
    int y = 1;
    int row_first_code = code;
    while (code <= ZAN_FONT_LAST_CODE && y < height) {
        const uint16_t* line = pixels + (size_t)y * width;
        if (line[x] == 0) {
            int w = 0;
            while (x + w < width && line[x + w] == 0) {
                w++;
            }
            if (x + w >= width) {
                note(scan, ZAN_FONT_UNCLOSED_RUN, code, x, y, w);
                x = width;
            } else {
                ZANFontCell& cell = scan->cells[scan->cell_count++];
                cell.x = x;
                cell.y = y;
                cell.width = w;
                if (y + h > height) {
                    note(scan, ZAN_FONT_CELL_PAST_BOTTOM, code, x, y, h);
                }
                check_key_colour(pixels, width, height, cell, code, scan);
                x += w;
                code++;
            }
        }
        x++;
        if (x >= width) {
            if (code > row_first_code && y > 1) {
                check_row_height(pixels, width, height, y, scan, row_first_code);
            }
            x = 0;
            y += scan->pitch;
            row_first_code = code;
        }
    }
    if (scan->cell_count == 0) {
        note(scan, ZAN_FONT_NO_CELLS, 0, 0, 0, 0);
    }
}
