// Colour at 8 bits a channel on 32-bit targets, through the printers: a gradient of every
// gradient style over a tall glyph or a long line shows far more than the 32 levels of red that
// 5-6-5 has (and exactly 5-6-5's levels at 16 bits), on both routes; and a font read from a
// 24-bit picture on a 32-bit display draws its glyphs in the picture's exact colours, whole or
// cut by the surface's edge, while at 16 bits the same glyphs stay the packed colours they were.
#include <set>
#include <stdio.h>
#include <string>
#include <vector>

#include <zan/text/ZANFont.h>
#include <zan/text/style_args.h>

#include "support/depth_display.h"
#include "text/font_fixture.h"

namespace {

using zantest::bitmap_rgb;
using zantest::Rgb;

const int kTall = 80;  // glyph rows: more than 32, so one glyph's gradient can show more levels

// A font of solid blocks kTall rows high and 3 pixels wide (2 inked), every code alike.
void build_block_font(ZANFont* font) {
    std::vector<int> widths(96, 3);
    fonttest::Picture p =
        fonttest::make_picture(kTall, widths, 16, [](int index, int col, int, int) -> uint16_t {
            return index == 0 || col == 2 ? 0 : 0xFFFF;
        });
    font->build_from_image(p.pixels.data(), p.width, p.height);
}

// The distinct red levels of a picture's lit pixels.
std::set<int> red_levels(const std::vector<Rgb>& picture) {
    std::set<int> levels;
    for (Rgb p : picture) {
        if (p != 0)
            levels.insert((int)(p >> 16));
    }
    return levels;
}

// One gradient print of red 0 to 255 (green and blue 0) onto the back buffer.
struct GradientPrint {
    const char* name;
    void (*print)(ZANFont* font, int route);
};

const std::string kLine(150, 'A');  // 450 pixels of the block font
const std::string kParagraph = [] {
    std::string words;
    for (int i = 0; i < 40; i++)
        words += "AAAA ";
    return words;
}();

ZANFourColors g_four;

const GradientPrint kGradientPrints[] = {
    {"line vertical (a wide table)",
     [](ZANFont* f, int route) {
         ZANColorGradientTable table;
         table.wide = 1;
         table.create(kTall, 0, 0, 0, 255, 0, 0);
         f->print_left_vertical_gradient(&back_buffer, kLine.c_str(), 10, 10, &table, route);
     }},
    {"paragraph vertical",
     [](ZANFont* f, int route) {
         f->print_paragraph_vertical_gradient(&back_buffer, kParagraph.c_str(), 10, 200, 10, 0, 0,
                                              0, 255, 0, 0, route, 0);
     }},
    {"paragraph vertical three-way",
     [](ZANFont* f, int route) {
         f->print_paragraph_vertical_gradient_3way(&back_buffer, kParagraph.c_str(), 10, 200, 10, 0,
                                                   0, 0, 255, 0, 0, 0, 0, 0, route, 0);
     }},
    {"line horizontal",
     [](ZANFont* f, int route) {
         f->print_left_horizontal_gradient(&back_buffer, kLine.c_str(), 10, 10, 0, 0, 0, 255, 0, 0,
                                           route);
     }},
    {"line horizontal three-way",
     [](ZANFont* f, int route) {
         f->print_left_horizontal_gradient_3way(&back_buffer, kLine.c_str(), 10, 10, 0, 0, 0, 255,
                                                0, 0, 0, 0, 0, route);
     }},
    {"line dual",
     [](ZANFont* f, int route) {
         g_four.set(0, 0, 0, 40, 0, 0, 255, 0, 0, 200, 0, 0);
         f->print_left_dual_gradient(&back_buffer, kLine.c_str(), 10, 10, &g_four, route);
     }},
    {"paragraph dual",
     [](ZANFont* f, int route) {
         g_four.set(0, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0);
         f->print_paragraph_dual_gradient(&back_buffer, kParagraph.c_str(), 10, 200, 10, &g_four,
                                          route, 0);
     }},
    {"paragraph with initial, vertical",
     [](ZANFont* f, int route) {
         f->print_paragraph_initial_vertical_gradient(&back_buffer, kParagraph.c_str(), 10, 300, 10,
                                                      0, 0, 0, 255, 0, 0, f, 2, route, 0);
     }},
};

class FullPrecisionTest : public zantest::DepthDisplayTest {
protected:
    ZANFont font;
};

TEST_F(FullPrecisionTest, EveryGradientStyleShowsMoreThan32RedLevelsAt32Bits) {
    build_block_font(&font);
    for (const GradientPrint& g : kGradientPrints) {
        for (int route = 0; route < 2; route++) {
            SCOPED_TRACE(std::string(g.name) + (route ? ", off-screen" : ", direct"));
            set_depth(32);
            g.print(&font, route);
            const std::vector<Rgb> wide = bitmap_rgb(back_buffer);
            const std::set<int> wide_levels = red_levels(wide);
            EXPECT_GT(wide_levels.size(), 32u);
            // Green and blue stay 0 (nothing spills between channels).
            for (Rgb p : wide)
                ASSERT_EQ(p & 0xFFFF, 0u);

            set_depth(16);
            g.print(&font, route);
            const std::vector<Rgb> packed = bitmap_rgb(back_buffer);
            EXPECT_LE(red_levels(packed).size(), 32u);
            // At each pixel the 16-bit red is the 32-bit red cut to 5 bits: the same entries.
            ASSERT_EQ(wide.size(), packed.size());
            for (size_t i = 0; i < wide.size(); i++) {
                ASSERT_EQ((wide[i] >> 19) & 31, (packed[i] >> 19) & 31) << "pixel " << i;
            }
        }
    }
}

// The solid colour of a print keeps 8-bit channels given as zan_rgb24, and is packed at 16 bits.
TEST_F(FullPrecisionTest, ASolidColourOfEightBitChannelsIsDrawnExactly) {
    build_block_font(&font);
    for (int depth : {32, 16}) {
        for (int route = 0; route < 2; route++) {
            SCOPED_TRACE(testing::Message() << depth << " bits, route " << route);
            set_depth(depth);
            font.print_left_solid(&back_buffer, "AB", 20, 20, zan_rgb24(201, 77, 3), route);
            const Rgb expected = depth == 32 ? 0xC94D03u : [] {
                uint8_t c[3];
                zan_pixel_to_rgb(zan_pixel_formats[ZAN_PIXEL_R5G6B5], RGB16(201, 77, 3), c);
                return (Rgb)c[0] << 16 | (Rgb)c[1] << 8 | c[2];
            }();
            EXPECT_EQ(bitmap_rgb(back_buffer)[(size_t)30 * 640 + 20], expected);
        }
    }
}

// ---- A 24-bit font picture ----

// Colours 5-6-5 cannot hold (each packs to a non-zero 16-bit value, so each is ink).
const Rgb kInk[4] = {0x0102F3u, 0xFA0781u, 0x39C6A5u, 0x7F7F7Fu};

// Writes a bottom-up 24-bit bitmap file of width x height pixels of 0xRRGGBB.
void write_bmp24(const char* path, int width, int height, const std::vector<Rgb>& rgb) {
    const int stride = (width * 3 + 3) & ~3;
    const uint32_t size = 54 + (uint32_t)stride * (uint32_t)height;
    std::vector<uint8_t> file(size, 0);
    auto u16 = [&](size_t at, uint32_t v) { file[at] = v & 255, file[at + 1] = (v >> 8) & 255; };
    auto u32 = [&](size_t at, uint32_t v) { u16(at, v & 0xFFFF), u16(at + 2, v >> 16); };
    u16(0, 0x4D42), u32(2, size), u32(10, 54), u32(14, 40), u32(18, (uint32_t)width),
        u32(22, (uint32_t)height), u16(26, 1), u16(28, 24), u32(34, size - 54);
    for (int y = 0; y < height; y++) {
        uint8_t* row = file.data() + 54 + (size_t)stride * (height - 1 - y);
        for (int x = 0; x < width; x++) {
            const Rgb p = rgb[(size_t)y * width + x];
            row[3 * x] = p & 255, row[3 * x + 1] = (p >> 8) & 255, row[3 * x + 2] = p >> 16;
        }
    }
    FILE* f = fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fwrite(file.data(), 1, file.size(), f), file.size());
    fclose(f);
}

// A font picture of 8-row glyphs 6 pixels wide whose ink cycles through kInk by row and
// column, with the marks green; written as "rgb24.bmp".
void write_rgb_font() {
    const int h = 8;
    std::vector<int> widths(96, 6);
    fonttest::Picture p =
        fonttest::make_picture(h, widths, 16, [](int index, int col, int row, int) -> uint16_t {
            return index == 0 || col == 5 ? 0 : (uint16_t)(1 + (row + col) % 4);
        });
    std::vector<Rgb> rgb(p.pixels.size());
    for (size_t i = 0; i < rgb.size(); i++) {
        const uint16_t v = p.pixels[i];
        rgb[i] = v == 0 ? 0 : (v == fonttest::kMark ? 0x00FF00u : kInk[v - 1]);
    }
    write_bmp24("rgb24.bmp", p.width, p.height, rgb);
}

// Glyph 'A' drawn at (x, y): each pixel of its 5 x 7 inked block against the picture's colour
// (or that colour packed to 5-6-5 and widened, at 16 bits). `columns` of them lie on the surface.
void expect_glyph(int x, int y, int depth, int columns) {
    const std::vector<Rgb> shown = bitmap_rgb(back_buffer);
    for (int row = 1; row < 8; row++) {
        for (int col = 0; col < columns; col++) {
            Rgb want = kInk[(row + col) % 4];
            if (depth == 16) {
                uint8_t c[3];
                zan_pixel_to_rgb(zan_pixel_formats[ZAN_PIXEL_R5G6B5],
                                 RGB16(want >> 16, (want >> 8) & 255, want & 255), c);
                want = (Rgb)c[0] << 16 | (Rgb)c[1] << 8 | c[2];
            }
            ASSERT_EQ(shown[(size_t)(y + row) * 640 + x + col], want)
                << "glyph column " << col << ", row " << row;
        }
    }
}

TEST_F(FullPrecisionTest, GlyphsOfATwentyFourBitPictureKeepItsColoursAt32Bits) {
    write_rgb_font();
    for (int depth : {32, 16}) {
        SCOPED_TRACE(testing::Message() << depth << " bits");
        set_depth(depth);
        ZANFont rgb_font;
        ASSERT_EQ(rgb_font.load_file("rgb24.bmp"), 1);
        ASSERT_EQ(rgb_font.advance_width('A'), 6);
        // Whole (the ink spans), through both printer routes.
        for (int route = 0; route < 2; route++) {
            back_buffer.clear();
            rgb_font.print_left(&back_buffer, "A", 100, 50, route);
            expect_glyph(100, 50, depth, 5);
        }
        // Cut by the right edge (the rows of runs): the three columns that land.
        back_buffer.clear();
        rgb_font.draw_glyph(&back_buffer, 637, 50, 'A');
        expect_glyph(637, 50, depth, 3);
        // Blended at full opacity: the plain draw's pixels.
        back_buffer.clear();
        EXPECT_EQ(rgb_font.glyphs['A'].blend_full_sprite(&back_buffer, 200, 60, 255), 1);
        expect_glyph(200, 60, depth, 5);
    }
}

}  // namespace
