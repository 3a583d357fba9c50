// Tests of the font picture scan: cell height and row pitch, cell runs and widths, glyph images,
// pictures with few or many cells, broken pictures, text widths, loading from files.
#include <gtest/gtest.h>
#include <memory>
#include <stdlib.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

#include <zan/base/cp1252.h>
#include <zan/display/bmp_loader.h>
#include <zan/text/ZANFont.h>
#include <zan/text/font_scan.h>

#include "text/font_fixture.h"

using fonttest::kMark;
using fonttest::make_picture;
using fonttest::Picture;

namespace {

// Ink that tells cells apart: every glyph pixel below the top line holds 0x1000 + its index.
uint16_t index_ink(int index, int, int, int) {
    return index == 0 ? 0 : (uint16_t)(0x1000 + index);
}

// The sprite decoded back into pixels (row by row, its width per row).
std::vector<uint16_t> decode(const ZANRLE& s) {
    std::vector<uint16_t> out;
    for (int r = 0; r < s.height; r++) {
        int total = 0;
        for (int j = 0; j < s.lines[r].run_count; j++) {
            out.insert(out.end(), s.lines[r].lengths[j], s.lines[r].colors[j]);
            total += s.lines[r].lengths[j];
        }
        EXPECT_EQ(total, s.width) << "row " << r;
    }
    return out;
}

int glyph_count(const ZANFont& f) {
    int n = 0;
    for (int c = 0; c < ZAN_FONT_GLYPHS; c++)
        n += f.widths[c] != 0;
    return n;
}

}  // namespace

TEST(FontScan, HeightFromColumnOneAndPitch) {
    // Column 1 empty from row 2 to row 14 and marked at row 15: height 14, pitch 16.
    struct Case {
        int h;
        int pitch;
    };
    const Case cases[] = {{14, 16}, {15, 16}, {16, 32}, {20, 32}, {1, 16}, {31, 32}, {32, 48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        // Two cell rows of three cells: the second row is found only at the right pitch.
        Picture p = make_picture(c.h, {4, 4, 4, 6, 2, 3}, 3, index_ink);
        ASSERT_EQ(p.cell_y[3], 1 + c.pitch);
        ZANFont f;
        EXPECT_EQ(f.build_from_image(p.pixels.data(), p.width, p.height), 1);
        EXPECT_EQ(f.height, c.h);
        EXPECT_EQ(glyph_count(f), 6);
        EXPECT_EQ(f.widths['#'], 6);  // first cell of the second row: code 32 + 3
        EXPECT_EQ(f.widths['$'], 2);
        EXPECT_EQ(f.widths['%'], 3);
        EXPECT_EQ(f.glyphs['#'].height, c.h);
    }
}

TEST(FontScan, CellRunsGiveWidthsInOrder) {
    // Top line: marked, 5 empty, marked, 3 empty, marked.
    Picture p = make_picture(14, {5, 3}, 16, index_ink);
    ASSERT_EQ(p.width, 11);
    ZANFont f;
    f.build_from_image(p.pixels.data(), p.width, p.height);
    EXPECT_EQ(f.widths[' '], 5);
    EXPECT_EQ(f.widths['!'], 3);
    EXPECT_EQ(f.widths['"'], 0);
    EXPECT_EQ(f.max_width, 5);
    EXPECT_EQ(f.glyphs[' '].width, 5);
    EXPECT_EQ(f.glyphs['!'].width, 3);
    // Codes without a cell keep empty sprites.
    EXPECT_EQ(f.glyphs['"'].lines, nullptr);
    EXPECT_EQ(f.glyphs[10].lines, nullptr);
}

TEST(FontScan, SeveralSeparatorsAndGlyphImages) {
    // Cells separated by runs of two or three marked pixels still follow one another.
    Picture p = make_picture(10, {4, 7, 2}, 16, index_ink, 4);
    // Widen the separators: move cell 2 one pixel right by marking its first column's top line.
    p.at(p.cell_x[2], p.cell_y[2]) = kMark;
    ZANFont f;
    f.build_from_image(p.pixels.data(), p.width, p.height);
    EXPECT_EQ(f.widths[' '], 4);
    EXPECT_EQ(f.widths['!'], 7);
    EXPECT_EQ(f.widths['"'], 1);
    EXPECT_EQ(f.widths['#'], 0);  // the 4 marked pixels at the end are no cell

    // The glyph of '!' is the 7 x 10 block at its cell, top line included.
    std::vector<uint16_t> expected;
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 7; x++)
            expected.push_back(p.at(p.cell_x[1] + x, p.cell_y[1] + y));
    EXPECT_EQ(decode(f.glyphs['!']), expected);
    EXPECT_EQ(expected[7], 0x1001);  // row 1 carries the ink
}

TEST(FontScan, FortyCellsFillCodes32To71) {
    std::vector<int> widths(40, 4);
    widths[39] = 9;  // 'G'
    Picture p = make_picture(12, widths, 16, index_ink);
    ZANFont f;
    f.build_from_image(p.pixels.data(), p.width, p.height);
    EXPECT_EQ(glyph_count(f), 40);
    EXPECT_EQ(f.widths['G'], 9);
    EXPECT_EQ(f.widths['H'], 0);
    EXPECT_EQ(f.widths['Z'], 0);
    EXPECT_EQ(f.max_width, 9);
    EXPECT_EQ(f.text_width("Z"), 0);
    EXPECT_EQ(f.text_width("AZG"), 4 + 0 + 9);
}

// Cells after the 96th go on with codes 128, 129, ... (the Windows-1252 codes).
TEST(FontScan, CellsAfterCode127TakeCodes128On) {
    std::vector<int> widths(110, 3);
    widths[95] = 8;   // code 127
    widths[96] = 20;  // the 97th cell: code 128
    Picture p = make_picture(8, widths, 10, index_ink);
    ZANFont f;
    f.build_from_image(p.pixels.data(), p.width, p.height);
    EXPECT_EQ(glyph_count(f), 110);
    EXPECT_EQ(f.widths[127], 8);
    EXPECT_EQ(f.widths[128], 20);
    EXPECT_EQ(f.widths[141], 3);
    EXPECT_EQ(f.widths[142], 0);
    EXPECT_EQ(f.max_width, 20);
    for (int c = 0; c < 32; c++)
        EXPECT_EQ(f.widths[c], 0) << c;
    // The glyph of code 127 is the 96th cell's block, that of 128 the 97th's.
    std::vector<uint16_t> g = decode(f.glyphs[127]);
    ASSERT_EQ(g.size(), 8u * 8u);
    EXPECT_EQ(g[8], 0x1000 + 95);
    EXPECT_EQ(decode(f.glyphs[128])[20], 0x1000 + 96);
    // A text of those codes measures them; "\x80" is the euro sign's code.
    EXPECT_EQ(f.text_width("\x7F\x80\x8D"), 8 + 20 + 3);
}

TEST(FontScan, MoreThan224CellsStopAfterCode255) {
    std::vector<int> widths(240, 3);
    widths[223] = 8;   // code 255
    widths[224] = 20;  // a 225th cell: ignored, so it does not raise max_width
    Picture p = make_picture(8, widths, 20, index_ink);
    ZANFont f;
    f.build_from_image(p.pixels.data(), p.width, p.height);
    EXPECT_EQ(glyph_count(f), 224);
    EXPECT_EQ(f.widths[255], 8);
    EXPECT_EQ(f.max_width, 8);
    std::vector<uint16_t> g = decode(f.glyphs[255]);
    ASSERT_EQ(g.size(), 8u * 8u);
    EXPECT_EQ(g[8], 0x1000 + 223);
}

TEST(FontScan, UnclosedRunAtTheRightEdgeIsNoCell) {
    // First row: two cells, then an empty run up to the right edge without a separator.
    Picture p = make_picture(6, {3, 3, 3, 3, 4}, 3, index_ink, 5);
    const int y = p.cell_y[0];
    for (int x = p.width - 5; x < p.width; x++)
        p.at(x, y) = 0;  // first row's tail: empty
    // Also in the second row, whose last cell now runs to the edge unclosed.
    const int y2 = p.cell_y[3];
    for (int x = p.cell_x[4]; x < p.width; x++)
        p.at(x, y2) = 0;
    ZANFont f;
    f.build_from_image(p.pixels.data(), p.width, p.height);
    // Row 1 gives three cells (the unclosed tail is none), row 2 one (its last run is unclosed).
    EXPECT_EQ(f.widths[' '], 3);
    EXPECT_EQ(f.widths['!'], 3);
    EXPECT_EQ(f.widths['"'], 3);
    EXPECT_EQ(f.widths['#'], 3);
    EXPECT_EQ(f.widths['$'], 0);
    EXPECT_EQ(glyph_count(f), 4);
}

TEST(FontScan, NoHeightMarkerLoadsToThePictureBottom) {
    Picture p = make_picture(6, {3, 4}, 16, index_ink);
    p.at(1, 7) = 0;  // remove the marker: column 1 has nothing below row 1
    ZANFont f;
    f.build_from_image(p.pixels.data(), p.width, p.height);
    EXPECT_EQ(f.height, p.height - 1);
    EXPECT_EQ(f.widths['!'], 4);
    // The glyph runs to the picture's bottom; its rows are the picture's, nothing beyond.
    std::vector<uint16_t> g = decode(f.glyphs['!']);
    ASSERT_EQ(g.size(), (size_t)4 * (p.height - 1));
    EXPECT_EQ(g[4], 0x1001);
}

TEST(FontScan, GlyphRowsBelowThePictureAreBlank) {
    // A picture cut off two rows into its second cell row: the cells of that row are read, and
    // their rows below the picture's bottom stay blank.
    Picture p = make_picture(10, {3, 3, 5, 5}, 2, index_ink);
    const int cut = p.cell_y[2] + 2;
    std::vector<uint16_t> cut_pixels(p.pixels.begin(), p.pixels.begin() + (size_t)cut * p.width);
    ZANFont f;
    f.build_from_image(cut_pixels.data(), p.width, cut);
    EXPECT_EQ(glyph_count(f), 4);
    std::vector<uint16_t> g = decode(f.glyphs['"']);
    ASSERT_EQ(g.size(), 5u * 10u);
    EXPECT_EQ(g[5], 0x1002);  // row 1: inside the picture
    EXPECT_EQ(g[2 * 5], 0);   // row 2: below it
    EXPECT_EQ(g[9 * 5 + 4], 0);
}

TEST(FontScan, DegeneratePicturesLoadNothing) {
    ZANFont f;
    const uint16_t one[1] = {0};
    EXPECT_EQ(f.build_from_image(one, 1, 1), 1);
    EXPECT_EQ(glyph_count(f), 0);
    EXPECT_EQ(f.build_from_image(nullptr, 10, 10), 1);
    EXPECT_EQ(glyph_count(f), 0);
    const uint16_t black[4 * 3] = {};
    f.build_from_image(black, 4, 3);  // all empty: no marker, every top line unclosed
    EXPECT_EQ(glyph_count(f), 0);
    const uint16_t column[1 * 5] = {};
    f.build_from_image(column, 1, 5);  // no column 1 at all
    EXPECT_EQ(glyph_count(f), 0);
}

TEST(FontScan, SecondBuildReplacesTheFirst) {
    ZANFont f;
    Picture a = make_picture(6, std::vector<int>(96, 4), 16, index_ink);
    f.build_from_image(a.pixels.data(), a.width, a.height);
    Picture b = make_picture(9, {2, 7}, 16, index_ink);
    f.build_from_image(b.pixels.data(), b.width, b.height);
    EXPECT_EQ(f.height, 9);
    EXPECT_EQ(glyph_count(f), 2);
    EXPECT_EQ(f.max_width, 7);
    EXPECT_EQ(f.glyphs['A'].lines, nullptr);
}

TEST(FontScan, TextWidthCountsGlyphsOnly) {
    ZANFont f;
    fonttest::build_probe_font(&f);
    EXPECT_EQ(f.text_width(""), 0);
    EXPECT_EQ(f.text_width("\x01\x02\t\n"), 0);
    EXPECT_EQ(f.text_width("Hi"), 10);
    EXPECT_EQ(f.text_width("WWW."), 31);
    // Codes 128 to 255 without glyphs count 0 and do not disturb their neighbours.
    ZANText high("H\xC3\xA9i\xFF");
    EXPECT_EQ(high.length, 5);
    EXPECT_EQ(f.text_width(high), 10);
    // Only `length` characters count.
    ZANText t("HiHi");
    t.length = 2;
    EXPECT_EQ(f.text_width(t), 10);
}

// ---- Loading from files ----

namespace {

// Writes the picture as a 24-bit bitmap file (rows bottom-up, padded to 4 bytes); pixel value
// v is written as grey-free colours: 0 black, the mark green, ink a fixed orange.
void write_bmp24(const char* path, const Picture& p) {
    const int row_bytes = (p.width * 3 + 3) & ~3;
    const int data = row_bytes * p.height;
    unsigned char header[54] = {};
    auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; i++)
            header[at + i] = (unsigned char)(v >> (8 * i));
    };
    header[0] = 'B';
    header[1] = 'M';
    put32(2, 54 + data);
    put32(10, 54);
    put32(14, 40);
    put32(18, p.width);
    put32(22, p.height);
    header[26] = 1;
    header[28] = 24;
    put32(34, data);
    FILE* f = fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    fwrite(header, 1, 54, f);
    std::vector<unsigned char> row(row_bytes, 0);
    for (int y = p.height - 1; y >= 0; y--) {
        for (int x = 0; x < p.width; x++) {
            uint16_t v = p.pixels[(size_t)y * p.width + x];
            unsigned char b = 0, g = 0, r = 0;
            if (v == kMark)
                g = 255;
            else if (v != 0) {
                r = 255;
                g = 128;
            }
            row[x * 3] = b;
            row[x * 3 + 1] = g;
            row[x * 3 + 2] = r;
        }
        fwrite(row.data(), 1, row_bytes, f);
    }
    fclose(f);
}

}  // namespace

class FontLoad : public zantest::DisplayTest {};

TEST_F(FontLoad, FileGivesTheSameGlyphsAsThePixels) {
    Picture p = make_picture(11, {3, 5, 2, 8, 4}, 3, index_ink);
    write_bmp24("font.bmp", p);
    ZANFont f;
    EXPECT_EQ(f.load_file("font.bmp"), 1);
    EXPECT_EQ(f.loaded, 1);
    EXPECT_EQ(f.height, 11);
    const int expected[] = {3, 5, 2, 8, 4};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(f.widths[32 + i], expected[i]) << i;
    // Ink converted to the display's layout: orange RGB16(255, 128, 0).
    std::vector<uint16_t> g = decode(f.glyphs['!']);
    EXPECT_EQ(g[5], RGB16(255, 128, 0));
}

TEST_F(FontLoad, MissingFileLoadsNothing) {
    ZANFont f;
    EXPECT_EQ(f.load_file("no-such-font.bmp"), 0);
    EXPECT_EQ(f.loaded, 0);
    EXPECT_EQ(glyph_count(f), 0);
    EXPECT_EQ(f.text_width("abc"), 0);
}

// The five pictures of the program each give the 224 glyphs of codes 32 to 255, at the cell
// heights they were made with.
TEST_F(FontLoad, ProgramPicturesGive224Glyphs) {
    struct Case {
        const char* file;
        int height;
    };
    const Case cases[] = {{"arial.bmp", 17},
                          {"magik.bmp", 46},
                          {"swirlfont.bmp", 31},
                          {"jungle.bmp", 31},
                          {"oldcaps.bmp", 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string path = std::string(ZAN_SOURCE_DIR) + "/assets/" + c.file;
        ZANFont f;
        ASSERT_EQ(f.load_file(path.c_str()), 1);
        EXPECT_EQ(f.height, c.height);
        EXPECT_EQ(glyph_count(f), 224);
        for (int code = 32; code < 256; code++) {
            EXPECT_GT(f.widths[code], 0) << code;
            EXPECT_EQ(f.glyphs[code].height, c.height) << code;
        }
    }
}

// A Windows-1252 font prints "Café naïve €5 ©" (converted from UTF-8) with the glyphs of its
// cells: each character's block of the picture appears at its pen position, and é, ï, € and ©
// are cells of their own, distinct from e, i and the space.
TEST_F(FontLoad, WesternEuropeanTextPrintsWithItsCells) {
    const std::string path = std::string(ZAN_SOURCE_DIR) + "/assets/arial.bmp";
    ZANFont f;
    ASSERT_EQ(f.load_file(path.c_str()), 1);
    int width = 0, height = 0;
    uint16_t* picture = read_bmp_file(path.c_str(), &width, &height);
    ASSERT_NE(picture, nullptr);
    ZANFontScan scan;
    scan_font_picture(picture, width, height, &scan);
    ASSERT_EQ(scan.cell_count, 224);

    ZANText text = text_from_utf8(
        "Caf\xC3\xA9 na\xC3\xAFve \xE2\x82\xAC"
        "5 \xC2\xA9");
    ASSERT_TRUE(text ==
                "Caf\xE9 na\xEFve \x80"
                "5 \xA9");
    std::unique_ptr<ZANBitmap> target(new ZANBitmap(1));
    ASSERT_EQ(target->create(200, 30, 0), 1);
    ASSERT_EQ(target->set_clipper(0, 0, 200, 30), 1);
    target->clear();
    f.print(target.get(), text, 3, 2, 0.0f);

    int pen = 3;
    for (int i = 0; i < text.length; i++) {
        const int code = (unsigned char)text.buffer[i];
        SCOPED_TRACE("code " + std::to_string(code));
        const ZANFontCell& cell = scan.cells[code - ZAN_FONT_FIRST_CODE];
        ASSERT_EQ(f.widths[code], cell.width);
        int ink = 0;
        for (int y = 0; y < scan.height; y++) {
            for (int x = 0; x < cell.width; x++) {
                const uint16_t want = picture[(size_t)(cell.y + y) * width + cell.x + x];
                ink += want != 0;
                if (want != 0) {
                    ASSERT_EQ(fonttest::px(*target, pen + x, 2 + y), want) << x << ", " << y;
                }
            }
        }
        EXPECT_EQ(ink > 0, code != ' ');
        pen += cell.width;
    }
    EXPECT_EQ(f.text_width(text), pen - 3);
    auto block = [&](int code) {
        const ZANFontCell& cell = scan.cells[code - ZAN_FONT_FIRST_CODE];
        std::vector<uint16_t> pixels;
        for (int y = 0; y < scan.height; y++) {
            const uint16_t* row = picture + (size_t)(cell.y + y) * width + cell.x;
            pixels.insert(pixels.end(), row, row + cell.width);
        }
        return pixels;
    };
    EXPECT_NE(block(0xE9), block('e'));
    EXPECT_NE(block(0xEF), block('i'));
    EXPECT_NE(block(0x80), block(' '));
    EXPECT_NE(block(0xA9), block('c'));
    free(picture);
}
