// Checks of the five committed font pictures with a scan of their own (file header, palette,
// cell height, cells and widths, ink colours in both 16-bit layouts) and against the picture loader.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <zan/color/colors.h>
#include <zan/display/bmp_loader.h>

namespace {

struct Rgb {
    int r, g, b;
};

// An 8-bit palette bitmap, decoded here without the program's loader.
struct Bmp8 {
    int width = 0, height = 0;
    std::vector<Rgb> palette;        // 256 entries
    std::vector<uint8_t> index;      // palette index per pixel, top row first
    std::vector<uint8_t> bytes;      // the whole file
    const Rgb& at(int x, int y) const { return palette[index[(size_t)y * width + x]]; }
};

uint32_t le32(const std::vector<uint8_t>& b, size_t o) {
    return (uint32_t)b[o] | ((uint32_t)b[o + 1] << 8) | ((uint32_t)b[o + 2] << 16) |
           ((uint32_t)b[o + 3] << 24);
}
uint16_t le16(const std::vector<uint8_t>& b, size_t o) {
    return (uint16_t)(b[o] | (b[o + 1] << 8));
}

std::vector<uint8_t> read_bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Decodes the file, insisting on the exact header form the loader reads in sequence.
::testing::AssertionResult decode(const std::string& path, Bmp8* out) {
    out->bytes = read_bytes(path);
    const std::vector<uint8_t>& b = out->bytes;
    if (b.size() < 1078) return ::testing::AssertionFailure() << path << ": too short";
    if (le16(b, 0) != 0x4D42) return ::testing::AssertionFailure() << "no BM signature";
    if (le32(b, 2) != b.size()) return ::testing::AssertionFailure() << "file size field wrong";
    if (le32(b, 10) != 1078) return ::testing::AssertionFailure() << "pixel offset not 1078";
    if (le32(b, 14) != 40) return ::testing::AssertionFailure() << "info header not 40 bytes";
    int32_t w = (int32_t)le32(b, 18), h = (int32_t)le32(b, 22);
    if (w < 1 || h < 1) return ::testing::AssertionFailure() << "not a bottom-up picture";
    if (le16(b, 26) != 1 || le16(b, 28) != 8 || le32(b, 30) != 0)
        return ::testing::AssertionFailure() << "not 1 plane, 8 bits, uncompressed";
    uint32_t stride = ((uint32_t)w + 3u) & ~3u;
    uint32_t image = le32(b, 34);
    if (image != stride * (uint32_t)h || b.size() != 1078u + image)
        return ::testing::AssertionFailure() << "image size " << image << " does not match";
    out->width = w;
    out->height = h;
    out->palette.clear();
    for (int i = 0; i < 256; ++i) {
        out->palette.push_back(Rgb{b[54 + 4 * i + 2], b[54 + 4 * i + 1], b[54 + 4 * i]});
    }
    out->index.assign((size_t)w * h, 0);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = b.data() + 1078 + (size_t)(h - 1 - y) * stride;
        std::copy(row, row + w, out->index.begin() + (ptrdiff_t)y * w);
    }
    return ::testing::AssertionSuccess();
}

enum Layout { k565, k555 };
uint16_t pack(const Rgb& c, Layout l) {
    if (l == k565) return (uint16_t)(((c.r >> 3) << 11) + ((c.g >> 2) << 5) + (c.b >> 3));
    return (uint16_t)(((c.r >> 3) << 10) + ((c.g >> 3) << 5) + (c.b >> 3));
}
uint16_t key(Layout l) { return l == k565 ? 0xF81F : 0x7C1F; }

std::vector<uint16_t> packed(const Bmp8& bmp, Layout l) {
    std::vector<uint16_t> px;
    for (uint8_t i : bmp.index) px.push_back(pack(bmp.palette[i], l));
    return px;
}

struct Cell {
    int x, y, w;
};

// Cells of codes 32 to 255: ASCII, then Windows-1252.
const size_t kCells = 224;

// The font-picture reading: the height from column 1, the pitch, the runs of empty pixels on each
// cell row's top line taken as cells in reading order for codes 32 to 255.
struct Scan {
    int h = 0, pitch = 0;
    std::vector<Cell> cells;
    bool unclosed = false;  // a run reached the right edge
};

Scan scan(const std::vector<uint16_t>& px, int width, int height) {
    Scan s;
    auto empty = [&](int x, int y) { return px[(size_t)y * width + x] == 0; };
    int y = 2;
    while (y < height && empty(1, y)) ++y;
    s.h = y - 1;  // (1, y) is the first marked pixel below row 1
    s.pitch = (s.h / 16 + 1) * 16;
    for (int row = 1; row < height && s.cells.size() < kCells; row += s.pitch) {
        int x = 0;
        while (x < width && s.cells.size() < kCells) {
            if (!empty(x, row)) {
                ++x;
                continue;
            }
            int w = 0;
            while (x + w < width && empty(x + w, row)) ++w;
            if (x + w == width) {
                s.unclosed = true;
                break;
            }
            s.cells.push_back(Cell{x, row, w});
            x += w;
        }
    }
    return s;
}

struct FontCase {
    const char* file;
    int min_height, max_height;  // cell height wanted
};

void PrintTo(const FontCase& c, std::ostream* os) { *os << c.file; }

const FontCase kFonts[] = {
    {"arial.bmp", 16, 18},      // body text, lines 20 pixels apart
    {"magik.bmp", 40, 48},      // titles and menu entries, 50 to 60 pixels apart
    {"swirlfont.bmp", 20, 40},  // the other three are loaded but not drawn by the demo
    {"jungle.bmp", 20, 40},
    {"oldcaps.bmp", 20, 40},
};

std::string asset(const char* file) { return std::string(ZAN_SOURCE_DIR) + "/assets/" + file; }

class FontPicture : public ::testing::TestWithParam<FontCase> {
protected:
    void SetUp() override { ASSERT_TRUE(decode(asset(GetParam().file), &bmp)); }

    // Ink of one glyph: rows (from the cell's top line) holding a non-empty pixel.
    struct Ink {
        int pixels = 0, top = -1, bottom = -1;
    };
    Ink ink(const Scan& s, int code) const {
        Ink k;
        const Cell& c = s.cells[code - 32];
        for (int y = 0; y < s.h; ++y) {
            for (int x = 0; x < c.w; ++x) {
                const Rgb& p = bmp.at(c.x + x, c.y + y);
                if (p.r || p.g || p.b) {
                    ++k.pixels;
                    if (k.top < 0) k.top = y;
                    k.bottom = y;
                }
            }
        }
        return k;
    }

    Bmp8 bmp;
};

TEST_P(FontPicture, ScanFindsAllCellsWithTheSameResultInBothLayouts) {
    Scan s565 = scan(packed(bmp, k565), bmp.width, bmp.height);
    Scan s555 = scan(packed(bmp, k555), bmp.width, bmp.height);
    EXPECT_GE(s565.h, GetParam().min_height);
    EXPECT_LE(s565.h, GetParam().max_height);
    ASSERT_EQ(s565.cells.size(), kCells);
    EXPECT_FALSE(s565.unclosed);
    for (size_t i = 0; i < s565.cells.size(); ++i) {
        const Cell& c = s565.cells[i];
        SCOPED_TRACE("code " + std::to_string(32 + i));
        EXPECT_GT(c.w, 0);
        EXPECT_LE(c.y + s565.h, bmp.height);  // the whole glyph block lies inside the picture
    }
    ASSERT_EQ(s555.h, s565.h);
    ASSERT_EQ(s555.cells.size(), s565.cells.size());
    for (size_t i = 0; i < s565.cells.size(); ++i) {
        EXPECT_EQ(s555.cells[i].x, s565.cells[i].x);
        EXPECT_EQ(s555.cells[i].y, s565.cells[i].y);
        EXPECT_EQ(s555.cells[i].w, s565.cells[i].w);
    }
}

TEST_P(FontPicture, InkIsNeverBlackNorTheColourKeyInEitherLayout) {
    Scan s = scan(packed(bmp, k565), bmp.width, bmp.height);
    ASSERT_EQ(s.cells.size(), kCells);
    for (const Cell& c : s.cells) {
        for (int y = 0; y < s.h; ++y) {
            for (int x = 0; x < c.w; ++x) {
                const Rgb& p = bmp.at(c.x + x, c.y + y);
                if (!p.r && !p.g && !p.b) continue;
                for (Layout l : {k565, k555}) {
                    uint16_t v = pack(p, l);
                    ASSERT_NE(v, 0) << "ink that vanishes at (" << c.x + x << ", " << c.y + y << ")";
                    ASSERT_NE(v, key(l)) << "ink that is the colour key at (" << c.x + x << ", "
                                         << c.y + y << ")";
                }
            }
        }
    }
}

// Everything marked outside the cells is a top line or the height marker: no glyph ink was
// left outside its cell, where the reader would never see it.
TEST_P(FontPicture, NoInkOutsideTheCells) {
    Scan s = scan(packed(bmp, k565), bmp.width, bmp.height);
    ASSERT_EQ(s.cells.size(), kCells);
    std::vector<uint8_t> in_cell((size_t)bmp.width * bmp.height, 0);
    for (const Cell& c : s.cells) {
        for (int y = 0; y < s.h; ++y) {
            for (int x = 0; x < c.w; ++x) in_cell[(size_t)(c.y + y) * bmp.width + c.x + x] = 1;
        }
    }
    for (int y = 0; y < bmp.height; ++y) {
        bool top_line = y >= 1 && (y - 1) % s.pitch == 0;
        for (int x = 0; x < bmp.width; ++x) {
            if (in_cell[(size_t)y * bmp.width + x] || top_line || (x == 1 && y == s.h + 1)) continue;
            const Rgb& p = bmp.at(x, y);
            ASSERT_TRUE(!p.r && !p.g && !p.b) << "stray pixel at (" << x << ", " << y << ")";
        }
    }
}

// The cells hold the characters in code order: a blank space and DEL, ink for every printable
// ASCII character, and shapes that only the right characters have.
TEST_P(FontPicture, CellsHoldTheCharactersInCodeOrder) {
    Scan s = scan(packed(bmp, k565), bmp.width, bmp.height);
    ASSERT_EQ(s.cells.size(), kCells);
    EXPECT_EQ(ink(s, ' ').pixels, 0);
    EXPECT_EQ(ink(s, 127).pixels, 0);
    for (int code = 33; code <= 126; ++code) {
        EXPECT_GT(ink(s, code).pixels, 0) << "no ink for code " << code;
    }
    EXPECT_GT(ink(s, '_').bottom, ink(s, '^').bottom);  // underscore sits below the caret
    EXPECT_LT(ink(s, '\'').bottom, ink(s, '.').top);    // apostrophe wholly above the period
    EXPECT_LT(ink(s, 'T').top, ink(s, ',').top);        // capitals rise above the comma
    EXPECT_LT(ink(s, '.').pixels, ink(s, 'M').pixels);
    EXPECT_LT(s.cells['i' - 32].w, s.cells['m' - 32].w);
    EXPECT_LT(s.cells['.' - 32].w, s.cells['W' - 32].w);
    // Windows-1252: the unassigned codes are blank; the euro sign, the Western European letters
    // and the copyright sign have ink; accents sit above their letters.
    for (int code : {129, 141, 143, 144, 157}) {
        EXPECT_EQ(ink(s, code).pixels, 0) << "ink for unassigned code " << code;
    }
    for (int code : {0x80, 0xA9, 0xC4, 0xC9, 0xDF, 0xE4, 0xE9, 0xEF, 0xFC}) {
        EXPECT_GT(ink(s, code).pixels, 0) << "no ink for code " << code;
    }
    EXPECT_LT(ink(s, 0xE9).top, ink(s, 'e').top);  // é
    EXPECT_LT(ink(s, 0xFC).top, ink(s, 'u').top);  // ü
    EXPECT_LE(ink(s, 0xC9).top, ink(s, 'E').top);  // É (drawn smaller where it would not fit)
    EXPECT_EQ(s.cells[0x81 - 32].w, s.cells[0].w);  // blank cells are as wide as the space
}

// The program's loader turns the file into the same 16-bit pixels as the decoding above.
TEST_P(FontPicture, LoaderReadsTheSamePixels) {
    struct Masks {
        uint32_t r, g, b;
        Layout layout;
    };
    for (Masks m : {Masks{0xF800, 0x07E0, 0x001F, k565}, Masks{0x7C00, 0x03E0, 0x001F, k555}}) {
        detect_pixel_format(m.r, m.g, m.b);
        int w = 0, h = 0;
        uint16_t* px = read_bmp_file(asset(GetParam().file).c_str(), &w, &h);
        ASSERT_NE(px, nullptr);
        ASSERT_EQ(w, bmp.width);
        ASSERT_EQ(h, bmp.height);
        std::vector<uint16_t> got(px, px + (size_t)w * h);
        free(px);
        EXPECT_TRUE(got == packed(bmp, m.layout)) << "layout " << (m.layout == k565 ? "565" : "555");
    }
}

// The build puts the pictures beside the programs, where the program reads them.
TEST_P(FontPicture, CopiedBesideThePrograms) {
    std::vector<uint8_t> copy = read_bytes(std::string(ZAN_BINARY_DIR) + "/run/" + GetParam().file);
    EXPECT_TRUE(copy == bmp.bytes);
}

INSTANTIATE_TEST_SUITE_P(Assets, FontPicture, ::testing::ValuesIn(kFonts),
                         [](const ::testing::TestParamInfo<FontCase>& info) {
                             std::string n = info.param.file;
                             return n.substr(0, n.find('.'));
                         });

int text_width(const Scan& s, const std::string& text) {
    int w = 0;
    for (unsigned char c : text) w += s.cells[c - 32].w;
    return w;
}

// The demo's longest lines and its titles fit the 640-pixel screen with these pictures.
TEST(FontPictureUse, DemoTextsFitTheScreen) {
    Bmp8 arial, magik;
    ASSERT_TRUE(decode(asset("arial.bmp"), &arial));
    ASSERT_TRUE(decode(asset("magik.bmp"), &magik));
    Scan a = scan(packed(arial, k565), arial.width, arial.height);
    Scan m = scan(packed(magik, k565), magik.width, magik.height);
    ASSERT_EQ(a.cells.size(), kCells);
    ASSERT_EQ(m.cells.size(), kCells);
    for (const char* line :
         {"Basically, any color style (solid, 2/3 way gradients and dual gradients) can have",
          "I call this Phosphor burn. Its a combination of color fading and delayed printing.",
          "Welcome to Extra Effects. There are an infinite number of combinations of text",
          "warning: coding this demo just became very boring, so here's the finale."}) {
        EXPECT_LE(text_width(a, line), 640) << line;
    }
    for (const char* title : {"Matters with Motion", "Delayed Reactions", "Fun with colors",
                              "Extra Effects", "A Font Library", "Seasons.", "Presents"}) {
        EXPECT_LE(text_width(m, title), 600) << title;
    }
    EXPECT_LE(text_width(m, "For"), 315);        // right-aligned to x = 315
    EXPECT_LE(text_width(m, "All"), 640 - 325);  // left-aligned from x = 325
}

}  // namespace
