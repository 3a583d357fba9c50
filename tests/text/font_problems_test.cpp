// Tests of the problems the font picture scan notes: one broken picture for each kind, each
// naming the cell's code and place, and none for a sound picture.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <zan/color/colors.h>
#include <zan/text/font_scan.h>

#include "text/font_fixture.h"

using fonttest::kMark;
using fonttest::make_picture;
using fonttest::Picture;

namespace {

uint16_t ink(int index, int, int, int) {
    return index == 0 ? 0 : (uint16_t)0x1234;
}

std::vector<ZANFontProblem> problems_of(const Picture& p, ZANFontScan* scan) {
    scan_font_picture(p.pixels.data(), p.width, p.height, scan);
    return std::vector<ZANFontProblem>(
        scan->problems, scan->problems + std::min(scan->problem_count, ZAN_FONT_MAX_PROBLEMS));
}

TEST(FontScanProblems, SoundPictureHasNone) {
    detect_pixel_format(0xF800, 0x07E0, 0x001F);
    Picture p = make_picture(9, std::vector<int>(96, 4), 16, ink);
    ZANFontScan scan;
    EXPECT_TRUE(problems_of(p, &scan).empty());
    EXPECT_EQ(scan.cell_count, 96);
    EXPECT_EQ(scan.height, 9);
    EXPECT_EQ(scan.pitch, 16);
    EXPECT_EQ(scan.cells[17].x, p.cell_x[17]);
    EXPECT_EQ(scan.cells[17].y, p.cell_y[17]);
    EXPECT_EQ(scan.cells[17].width, 4);
}

struct Case {
    const char* what;
    void (*spoil)(Picture&);
    ZANFontProblemKind kind;
    int code;
    int value;
};

TEST(FontScanProblems, EachBreakIsNamedByItsCell) {
    detect_pixel_format(0xF800, 0x07E0, 0x001F);
    const Case cases[] = {
        // Cells 0..7 in the first row (codes 32..39), 8..15 in the second (40..47).
        {"separator after the row's last cell removed",
         [](Picture& p) {
             for (int x = p.cell_x[7]; x < p.width; x++)
                 p.at(x, p.cell_y[7]) = 0;
         },
         ZAN_FONT_UNCLOSED_RUN, 39, 6},
        {"second row marks a taller cell", [](Picture& p) { p.at(1, p.cell_y[8] + 10) = kMark; },
         ZAN_FONT_ROW_HEIGHT_DIFFERS, 40, 10},
        {"ink in the colour key",
         [](Picture& p) {
             p.at(p.cell_x[10], p.cell_y[10] + 3) = RGB16(255, 0, 255);  // code 42
             p.at(p.cell_x[10] + 1, p.cell_y[10] + 2) = RGB16(255, 0, 255);
         },
         ZAN_FONT_KEY_COLOURED_INK, 42, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 16 cells, 8 to a row of width 3 + separators: the last separator is at 1 + 8 * 4 - 1.
        Picture p = make_picture(7, std::vector<int>(16, 3), 8, ink, 2);
        c.spoil(p);
        ZANFontScan scan;
        std::vector<ZANFontProblem> found = problems_of(p, &scan);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].kind, c.kind);
        EXPECT_EQ(found[0].code, c.code);
        EXPECT_EQ(found[0].value, c.value);
    }
}

// A picture cut off inside its last cell row: those cells run past the bottom edge.
TEST(FontScanProblems, CellsPastTheBottomEdge) {
    Picture p = make_picture(7, std::vector<int>(6, 3), 3, ink);
    const int cut = p.cell_y[3] + 4;
    ZANFontScan scan;
    scan_font_picture(p.pixels.data(), p.width, cut, &scan);
    EXPECT_EQ(scan.cell_count, 6);
    ASSERT_EQ(scan.problem_count, 3);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(scan.problems[i].kind, ZAN_FONT_CELL_PAST_BOTTOM);
        EXPECT_EQ(scan.problems[i].code, 35 + i);
    }
}

// Without the height marker the cells reach the picture's bottom: one problem, cells still read.
TEST(FontScanProblems, HeightMarkerMissing) {
    Picture p = make_picture(7, std::vector<int>(8, 3), 8, ink);  // one row: column 1 is the space
    p.at(1, 8) = 0;
    ZANFontScan scan;
    std::vector<ZANFontProblem> found = problems_of(p, &scan);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, ZAN_FONT_NO_HEIGHT_MARKER);
    EXPECT_EQ(scan.height, p.height - 1);
    EXPECT_EQ(scan.cell_count, 8);
}

// A picture without markers: no height, the top line an unclosed run, no cells.
TEST(FontScanProblems, PictureWithoutMarkers) {
    const std::vector<uint16_t> black(20 * 40, 0);
    ZANFontScan scan;
    scan_font_picture(black.data(), 20, 40, &scan);
    EXPECT_EQ(scan.cell_count, 0);
    std::vector<int> kinds;
    for (int i = 0; i < scan.problem_count; i++)
        kinds.push_back(scan.problems[i].kind);
    EXPECT_EQ(kinds, (std::vector<int>{ZAN_FONT_NO_HEIGHT_MARKER, ZAN_FONT_UNCLOSED_RUN,
                                       ZAN_FONT_NO_CELLS}));
}

}  // namespace
