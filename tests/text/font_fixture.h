// Test support for the font tests: hand-made font pictures in memory (cells, separators, height
// marker), a probe font with known widths and ink, target bitmaps and pixel readers.
#ifndef ZAN_TESTS_FONTS_FONT_FIXTURE_H
#define ZAN_TESTS_FONTS_FONT_FIXTURE_H

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdint.h>
#include <stdio.h>
#include <string>
#include <vector>

#include <zan/color/colors.h>
#include <zan/display/ZANBitmap.h>
#include <zan/text/ZANFont.h>

#include "support/display_fixture.h"

namespace fonttest {

// Separator and height-marker value of the hand-made pictures (any non-zero value marks).
const uint16_t kMark = 0x07E0;

// A font picture: the pixels, and where each cell's top-left pixel lies.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;
    std::vector<int> cell_x;
    std::vector<int> cell_y;

    uint16_t& at(int x, int y) { return pixels[(size_t)y * width + x]; }
};

// Ink of cell `index` (0 = the space) at glyph column `col`, glyph row `row` (row 0 is the blank
// top line and never inked); 0 for none.
using InkFn = std::function<uint16_t(int index, int col, int row, int cell_width)>;

// Lays the cells out the way the format describes: cell rows at y = 1 + k * P, each top line
// marked except the cells' runs, a separator before the first cell and after every cell, the
// height marker at (1, h + 1). `per_row` cells to a row; `extra_width` marked pixels after the
// last separator of the widest row.
inline Picture make_picture(int h, const std::vector<int>& widths, int per_row, const InkFn& ink,
                            int extra_width = 0) {
    const int pitch = (h / 16 + 1) * 16;
    const int rows = ((int)widths.size() + per_row - 1) / per_row;
    int width = 0;
    for (int r = 0; r < rows; r++) {
        int x = 1;
        for (int c = r * per_row; c < (int)widths.size() && c < (r + 1) * per_row; c++) {
            x += widths[c] + 1;
        }
        if (x > width)
            width = x;
    }
    Picture p;
    p.width = width + extra_width;
    p.height = 1 + rows * pitch;
    if (p.height < h + 2)
        p.height = h + 2;
    p.pixels.assign((size_t)p.width * p.height, 0);
    for (int r = 0; r < rows; r++) {
        const int y = 1 + r * pitch;
        for (int x = 0; x < p.width; x++)
            p.at(x, y) = kMark;
        int x = 1;
        for (int c = r * per_row; c < (int)widths.size() && c < (r + 1) * per_row; c++) {
            p.cell_x.push_back(x);
            p.cell_y.push_back(y);
            for (int gx = 0; gx < widths[c]; gx++) {
                p.at(x + gx, y) = 0;
                for (int gy = 1; gy < h; gy++) {
                    p.at(x + gx, y + gy) = ink(c, gx, gy, widths[c]);
                }
            }
            x += widths[c] + 1;
        }
    }
    p.at(1, h + 1) = kMark;
    return p;
}

// Own colour of the probe font's glyph of `code`.
inline uint16_t probe_color(int code) {
    return (uint16_t)(0x0100 + code);
}

// Probe ink: every glyph but the space is a block over rows 1 .. h-1 and its columns but the
// last (a one-column glyph inks its only column), in the glyph's own colour, so that glyph
// starts show as blank-to-ink steps and glyphs are told apart by colour.
inline uint16_t probe_ink(int index, int col, int /*row*/, int cell_width) {
    if (index == 0)
        return 0;
    if (col < cell_width - 1 || cell_width == 1)
        return probe_color(32 + index);
    return 0;
}

// Advance widths of the probe font: 5 by default, a few others to give the layouts numbers.
inline int probe_width(int code) {
    switch (code) {
        case 'H':
            return 7;
        case 'i':
            return 3;
        case 'W':
            return 10;
        case '.':
            return 1;
        case 'e':
            return 8;
        default:
            return 5;
    }
}

const int kProbeHeight = 6;

inline std::vector<int> probe_widths() {
    std::vector<int> w;
    for (int code = 32; code < 128; code++)
        w.push_back(probe_width(code));
    return w;
}

inline void build_probe_font(ZANFont* font, int h = kProbeHeight) {
    Picture p = make_picture(h, probe_widths(), 16, probe_ink);
    font->build_from_image(p.pixels.data(), p.width, p.height);
}

// Pixel of a bitmap (through Lock, not through the code under test).
inline uint16_t px(ZANBitmap& b, int x, int y) {
    return zantest::pixel_at(b.image, x, y);
}

// Columns of row y where ink starts (a non-zero pixel whose left neighbour is 0 or the edge).
inline std::vector<int> ink_starts(ZANBitmap& b, int y) {
    std::vector<uint16_t> all = zantest::surface_pixels(b.image);
    std::vector<int> starts;
    const uint16_t* row = all.data() + (size_t)y * b.width;
    for (int x = 0; x < b.width; x++) {
        if (row[x] != 0 && (x == 0 || row[x - 1] == 0))
            starts.push_back(x);
    }
    return starts;
}

// Number of non-zero pixels of the whole bitmap.
inline int ink_count(ZANBitmap& b) {
    int n = 0;
    for (uint16_t v : zantest::surface_pixels(b.image))
        n += v != 0;
    return n;
}

// Fixture: a DirectDraw object, the 5-6-5 layout, the log in a temporary directory, and the
// probe font.
class FontTest : public zantest::DisplayTest {
protected:
    void SetUp() override {
        zantest::DisplayTest::SetUp();
        build_probe_font(&font);
    }

    // A black target with a clip rectangle over all of it, as the back buffer has.
    std::unique_ptr<ZANBitmap> target(int w, int h) {
        std::unique_ptr<ZANBitmap> b(new ZANBitmap(1));
        EXPECT_EQ(b->create(w, h, 0), 1);
        EXPECT_EQ(b->set_clipper(0, 0, w, h), 1);
        b->clear();
        return b;
    }

    ZANFont font;
};

}  // namespace fonttest

#endif  // ZAN_TESTS_FONTS_FONT_FIXTURE_H
