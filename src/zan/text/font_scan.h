// The scan of a font picture: where its cells are, which codes they take, and what is wrong with
// the picture. The font loader builds its glyphs from this scan, and the font checker reports it,
// so both read a picture the same way.
#ifndef ZAN_TEXT_FONT_SCAN_H
#define ZAN_TEXT_FONT_SCAN_H

#include <stdint.h>

// Cells take the codes 32, 33, ... in reading order, up to code 255: ASCII first, then codes
// 128 to 255 in the Windows-1252 order.
#define ZAN_FONT_FIRST_CODE 32
#define ZAN_FONT_LAST_CODE 255
#define ZAN_FONT_MAX_CELLS (ZAN_FONT_LAST_CODE - ZAN_FONT_FIRST_CODE + 1)
// Problems kept in detail (the count goes on past them).
#define ZAN_FONT_MAX_PROBLEMS 64

// A cell: its glyph is the width x height block whose top-left corner is (x, y), the first pixel
// of the cell's run of empty pixels on its cell row's top line.
struct ZANFontCell {
    int32_t x;
    int32_t y;
    int32_t width;
};

// What can be wrong with a font picture. Each problem names the code of the cell it concerns (for
// a run that never closes: the code it would have taken; 0 for the whole picture).
enum ZANFontProblemKind {
    ZAN_FONT_NO_HEIGHT_MARKER,    // column 1 has no marked pixel below row 1
    ZAN_FONT_NO_CELLS,            // no run of empty pixels is closed by a marked one
    ZAN_FONT_UNCLOSED_RUN,        // a run reaches the picture's right edge without a separator
    ZAN_FONT_CELL_PAST_BOTTOM,    // a cell's glyph rows run past the picture's bottom edge
    ZAN_FONT_ROW_HEIGHT_DIFFERS,  // column 1 marks another height below a later cell row
    ZAN_FONT_KEY_COLOURED_INK,    // glyph pixels in the colour key (they would vanish when drawn)
};

struct ZANFontProblem {
    int32_t kind;  // a ZANFontProblemKind
    int32_t code;
    int32_t x;  // where: the cell's or the run's first pixel, or the marker found
    int32_t y;
    int32_t value;  // unclosed run: its width; height differs: the height marked; key colour:
                    // the number of such pixels
};

struct ZANFontScan {
    int32_t height;      // cell height h, from column 1
    int32_t pitch;       // rows from one cell row to the next
    int32_t cell_count;  // cells found; cell i takes code ZAN_FONT_FIRST_CODE + i
    ZANFontCell cells[ZAN_FONT_MAX_CELLS];
    int32_t problem_count;  // all problems found; the first ZAN_FONT_MAX_PROBLEMS are kept
    ZANFontProblem problems[ZAN_FONT_MAX_PROBLEMS];
};

// Scans a width x height picture of 16-bit pixels (rows top first; 0 is empty, any other value
// marked) for its cells, and notes every problem. Reads nothing outside the picture; a null or
// empty picture gives no cells.
void scan_font_picture(const uint16_t* pixels, int width, int height, ZANFontScan* scan);

#endif  // ZAN_TEXT_FONT_SCAN_H
