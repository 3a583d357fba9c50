// The five committed font pictures loaded through ZANFont in both 16-bit layouts, compared with
// a scan of the same file done here: cell height, 224 glyphs (codes 32 to 255), advance widths and
// glyph pixels.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <zan/base/ZANText.h>
#include <zan/color/colors.h>
#include <zan/display/bmp_loader.h>
#include <zan/text/ZANFont.h>

namespace {

struct Layout {
    const char* name;
    uint32_t r, g, b;
};
void PrintTo(const Layout& l, std::ostream* os) { *os << l.name; }

const Layout kLayouts[] = {{"565", 0xF800, 0x07E0, 0x001F}, {"555", 0x7C00, 0x03E0, 0x001F}};
const char* const kFiles[] = {"arial.bmp", "magik.bmp", "swirlfont.bmp", "jungle.bmp",
                              "oldcaps.bmp"};

// Cells of codes 32 to 255: ASCII, then Windows-1252.
const size_t kCells = 224;

std::string asset(const char* file) { return std::string(ZAN_SOURCE_DIR) + "/assets/" + file; }

struct Cell {
    int x, y, w;
};

// The picture read straight from the layout rules: height from column 1, then runs of empty
// pixels on the top line of each cell row.
struct Reference {
    std::vector<uint16_t> px;
    int width = 0, height = 0, h = 0;
    std::vector<Cell> cells;
};

Reference reference(const char* file) {
    Reference r;
    uint16_t* px = read_bmp_file(asset(file).c_str(), &r.width, &r.height);
    if (!px) return r;
    r.px.assign(px, px + (size_t)r.width * r.height);
    free(px);
    auto empty = [&](int x, int y) { return r.px[(size_t)y * r.width + x] == 0; };
    int y = 2;
    while (y < r.height && empty(1, y)) ++y;
    r.h = y - 1;
    const int pitch = (r.h / 16 + 1) * 16;
    for (int row = 1; row < r.height && r.cells.size() < kCells; row += pitch) {
        for (int x = 0; x < r.width && r.cells.size() < kCells; ++x) {
            if (!empty(x, row)) continue;
            int w = 0;
            while (x + w < r.width && empty(x + w, row)) ++w;
            if (x + w == r.width) break;
            r.cells.push_back(Cell{x, row, w});
            x += w;
        }
    }
    return r;
}

class FontLoad : public ::testing::TestWithParam<std::tuple<const char*, Layout>> {};

TEST_P(FontLoad, GlyphsMatchTheCellsOfThePicture) {
    const char* file = std::get<0>(GetParam());
    const Layout& layout = std::get<1>(GetParam());
    detect_pixel_format(layout.r, layout.g, layout.b);
    Reference ref = reference(file);
    ASSERT_EQ(ref.cells.size(), (size_t)kCells);

    ZANFont font;
    ASSERT_EQ(font.load_file(asset(file).c_str()), 1);
    EXPECT_EQ(font.loaded, 1);
    EXPECT_EQ(font.height, ref.h);
    int widest = 0;
    for (int code = 0; code < 32; ++code) EXPECT_EQ(font.widths[code], 0) << "code " << code;
    for (int code = 32; code < 256; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        const Cell& c = ref.cells[code - 32];
        widest = std::max(widest, c.w);
        ASSERT_EQ(font.widths[code], c.w);
        const ZANRLE& g = font.glyphs[code];
        ASSERT_EQ(g.width, c.w);
        ASSERT_EQ(g.height, ref.h);
        ASSERT_NE(g.lines, nullptr);
        // Expand the runs of every row and compare with the block under the cell's run.
        for (int y = 0; y < ref.h; ++y) {
            std::vector<uint16_t> row;
            const ZANRLELine& line = g.lines[y];
            for (int i = 0; i < line.run_count; ++i) {
                row.insert(row.end(), line.lengths[i], line.colors[i]);
            }
            ASSERT_EQ(row.size(), (size_t)c.w) << "row " << y;
            const uint16_t* src = ref.px.data() + (size_t)(c.y + y) * ref.width + c.x;
            ASSERT_TRUE(std::equal(row.begin(), row.end(), src)) << "row " << y;
        }
    }
    EXPECT_EQ(font.max_width, widest);

    // A line measures the sum of its cells, Windows-1252 codes too.
    const char* line = "Matters with Motion: 0123456789 (solid, 2/3 way) {x|y} ~";
    int expected = 0;
    for (const char* p = line; *p; ++p) expected += ref.cells[(unsigned char)*p - 32].w;
    EXPECT_EQ(font.text_width(ZANText(line)), expected);
    EXPECT_EQ(font.text_width(ZANText("A\xE9Z")),
              ref.cells['A' - 32].w + ref.cells[0xE9 - 32].w + ref.cells['Z' - 32].w);
}

INSTANTIATE_TEST_SUITE_P(Assets, FontLoad,
                         ::testing::Combine(::testing::ValuesIn(kFiles),
                                            ::testing::ValuesIn(kLayouts)),
                         [](const ::testing::TestParamInfo<FontLoad::ParamType>& info) {
                             std::string n = std::get<0>(info.param);
                             return n.substr(0, n.find('.')) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
