// Sample sheets of the five program fonts: one line per colour style and a paragraph with an
// initial, rendered to PNG beside the build (font-samples/) and compared with the references of
// tests/golden/fonts/ (ZAN_UPDATE_GOLDEN=1 rewrites the references).
#include <filesystem>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>
#include <vector>

#include <zan/platform/png/png_writer.h>
#include <zan/text/ZANFont.h>

#include "text/font_fixture.h"

namespace {

// Each font in kSheets is drawn twice by draw_sheet: first onto a 1200-row probe bitmap to get the
// sheet's height, then onto a bitmap of exactly that height. The second sheet's 5-6-5 pixels are
// written as PNG under font-samples in the build directory. For sheets marked golden, the PNG
// either replaces the reference in the source tree (when ZAN_UPDATE_GOLDEN starts with '1') or is
// read back and compared pixel by pixel as 8-bit RGB.
const int kSheetWidth = 640;
const ZANPixelFormat* const kRGB565 = &zan_pixel_formats[ZAN_PIXEL_R5G6B5];

std::string asset(const char* name) {
    return std::string(ZAN_SOURCE_DIR) + "/assets/" + name;
}

// Draws the sheet of `font` (initial capitals from `caps`) and gives its height.
int draw_sheet(ZANFont& font, ZANFont& caps, ZANBitmap* sheet) {
    const ZANText line("The quick brown fox jumps over the lazy dog. 0123456789 !?&");
    // Each line moves down by the font's height plus 4 rows of gap.
    const int step = font.height + 4;
    int y = 4;
    ZANColorGradientTable vertical;
    vertical.create(font.height, 255, 240, 64, 200, 40, 40);
    ZANFourColors four;
    four.set(255, 255, 120, 80, 200, 255, 255, 80, 40, 40, 255, 80);

    font.print_left(sheet, line, 8, y, 1);
    y += step;
    font.print_left_solid(sheet, line, 8, y, RGB16(120, 220, 255), 1);
    y += step;
    font.print_left_vertical_gradient(sheet, line, 8, y, &vertical, 1);
    y += step;
    font.print_left_horizontal_gradient(sheet, line, 8, y, 255, 64, 64, 64, 128, 255, 1);
    y += step;
    font.print_left_horizontal_gradient_3way(sheet, line, 8, y, 255, 255, 64, 64, 255, 128, 200, 64,
                                             255, 1);
    y += step;
    font.print_left_dual_gradient(sheet, line, 8, y, &four, 1);
    y += step;
    font.print_centered_solid(sheet, "Centred between 0 and 640", 0, kSheetWidth, y, 0xFFFF, 0);
    y += step;
    font.print_justified_solid(sheet, "Justified from 8 to 632", 8, kSheetWidth - 8, y,
                               RGB16(255, 200, 120), 1);
    // The paragraph gets 4 more rows of gap than the lines above it.
    y += step + 4;
    font.print_paragraph_initial_dual_gradient(
        sheet,
        "Once upon a time, text was cut out of pictures glyph by glyph and set in "
        "justified paragraphs, with an initial capital two lines high beside the first "
        "lines and the colours running from corner to corner of the whole paragraph.",
        8, kSheetWidth - 8, y, &four, &caps, 2, 1, 3);
    // The height comes only from font.height, not from what was drawn. The paragraph starts at y =
    // 8 + 8 * step and is given six font heights, so the result is 40 + 14 * height; a 16-row font
    // gives 264.
    return y + 6 * font.height;
}

struct Sheet {
    const char* name;
    const char* file;
    // When false, the sheet is only written as a sample and never compared.
    bool golden;
};

const Sheet kSheets[] = {
    {"arial", "arial.bmp", true},         {"magik", "magik.bmp", true},
    {"swirlfont", "swirlfont.bmp", true}, {"jungle", "jungle.bmp", false},
    {"oldcaps", "oldcaps.bmp", false},
};

}  // namespace

class FontSheet : public zantest::DisplayTest {};

TEST_F(FontSheet, SamplesMatchTheReferences) {
    ZANFont caps;
    ASSERT_EQ(caps.load_file(asset("magik.bmp").c_str()), 1);
    const std::string out_dir = std::string(ZAN_BINARY_DIR) + "/font-samples";
    std::filesystem::create_directories(out_dir);
    const char* update = getenv("ZAN_UPDATE_GOLDEN");
    // Only a value whose first character is '1' rewrites the references; any other value compares.
    const bool rewrite = update != nullptr && update[0] == '1';

    for (const Sheet& s : kSheets) {
        SCOPED_TRACE(s.name);
        ZANFont font;
        ASSERT_EQ(font.load_file(asset(s.file).c_str()), 1);

        // Measure on a tall sheet, then draw on one of the measured height.
        int height;
        {
            // The probe has 1200 rows, so the first pass draws inside it before the height is
            // known.
            ZANBitmap probe(1);
            ASSERT_EQ(probe.create(kSheetWidth, 1200, 0), 1);
            probe.set_clipper(0, 0, kSheetWidth, 1200);
            probe.clear();
            height = draw_sheet(font, caps, &probe);
        }
        ZANBitmap sheet(1);
        ASSERT_EQ(sheet.create(kSheetWidth, height, 0), 1);
        sheet.set_clipper(0, 0, kSheetWidth, height);
        sheet.clear();
        draw_sheet(font, caps, &sheet);

        // surface_pixels drops the pitch's padding, so the size is exactly width times height, as
        // checked next.
        std::vector<uint16_t> pixels = zantest::surface_pixels(sheet.image);
        ASSERT_EQ(pixels.size(), (size_t)kSheetWidth * height);
        const std::string png = out_dir + "/" + s.name + ".png";
        // The packed 16-bit rows are kSheetWidth * 2 bytes apart.
        ASSERT_TRUE(zanpng::write_frame(png.c_str(), pixels.data(), kSheetWidth * 2, kSheetWidth,
                                        height, kRGB565));
        if (!s.golden)
            continue;

        const std::string golden =
            std::string(ZAN_SOURCE_DIR) + "/tests/golden/fonts/" + s.name + ".png";
        // When rewriting, the sheet is not compared with the reference it has just replaced.
        if (rewrite) {
            ASSERT_TRUE(zanpng::write_frame(golden.c_str(), pixels.data(), kSheetWidth * 2,
                                            kSheetWidth, height, kRGB565));
            continue;
        }
        std::vector<uint8_t> expected;
        int gw = 0, gh = 0;
        ASSERT_TRUE(zanpng::read_rgb(golden.c_str(), &expected, &gw, &gh)) << golden;
        // A reference of another size fails here, before any pixels are compared.
        ASSERT_EQ(gw, kSheetWidth);
        ASSERT_EQ(gh, height);
        // The render is widened to 3 bytes a pixel, like the reference, so both are compared as
        // the same RGB.
        std::vector<uint8_t> actual((size_t)kSheetWidth * height * 3);
        zanpng::frame_to_rgb(pixels.data(), kSheetWidth * 2, kSheetWidth, height, kRGB565,
                             actual.data());
        size_t differing = 0;
        // Counts whole pixels that differ in any channel, not differing bytes.
        for (size_t i = 0; i < actual.size(); i += 3) {
            differing += actual[i] != expected[i] || actual[i + 1] != expected[i + 1] ||
                         actual[i + 2] != expected[i + 2];
        }
        EXPECT_EQ(differing, 0u) << "pixels differ from " << golden << "; the render is " << png;
    }
}
