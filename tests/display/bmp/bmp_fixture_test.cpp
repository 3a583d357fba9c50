// Tests of the picture loader on bitmap files written by ImageMagick (8 and 24 bits, 40- and
// 124-byte headers, every row padding), compared pixel by pixel with PPMs of the same pictures.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

#include <zan/color/colors.h>
#include <zan/display/bmp_loader.h>

#include "display/bmp/bmp_test_util.h"
#include "support/log_capture.h"

namespace {

const std::string fixture_dir = std::string(ZAN_SOURCE_DIR) + "/tests/fixtures/bmp/";

// Layouts of the comparison: the two display layouts, and two probe layouts that carry whole
// 8-bit channels (red and green, then blue and green) so that no bit of a channel goes unchecked.
struct Layout {
    const char* name;
    uint32_t red_mask, green_mask, blue_mask;
};
const Layout layouts[] = {
    {"5-6-5", 0xF800, 0x07E0, 0x001F},
    {"5-5-5", 0x7C00, 0x03E0, 0x001F},
    {"red|green probe", 0xFF00, 0x00FF, 0x10000},
    {"blue|green probe", 0x10000, 0x00FF, 0xFF00},
};

const char* fixtures[] = {
    "rgb24_13x7", "rgb24_14x6", "rgb24_15x5", "rgb24_16x4", "rgb24_v5_9x5",
    "pal8_13x7",  "pal8_14x6",  "pal8_15x5",  "pal8_16x4",  "pal8_v5_11x6",
};

class BmpFixture : public ::testing::TestWithParam<const char*> {};

TEST_P(BmpFixture, MatchesTheReferencePixels) {
    std::string base = fixture_dir + GetParam();
    bmptest::Ppm reference;
    ASSERT_TRUE(bmptest::read_ppm(base + ".ppm", &reference)) << base << ".ppm";
    LogCapture log;
    ASSERT_TRUE(log.ready());
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        detect_pixel_format(layout.red_mask, layout.green_mask, layout.blue_mask);
        int width = -1, height = -1;
        uint16_t* pixels = read_bmp_file((base + ".bmp").c_str(), &width, &height);
        ASSERT_NE(pixels, nullptr);
        ASSERT_EQ(width, reference.width);
        ASSERT_EQ(height, reference.height);
        int mismatches = 0;
        for (int y = 0; y < height; y++) {
            for (int x = 0; x < width; x++) {
                const uint8_t* rgb = &reference.rgb[((size_t)y * width + x) * 3];
                uint16_t expected = RGB16(rgb[0], rgb[1], rgb[2]);
                uint16_t got = pixels[(size_t)y * width + x];
                if (got != expected && mismatches++ < 5) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << "): got " << got
                                  << ", expected " << expected;
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
        free(pixels);
    }
    detect_pixel_format(0xF800, 0x07E0, 0x001F);
    EXPECT_EQ(log.contents(), "");
}

INSTANTIATE_TEST_SUITE_P(ImageMagick, BmpFixture, ::testing::ValuesIn(fixtures));

// The memory entry point decodes the same bytes to the same pixels.
TEST(BmpFixtureMemory, MemoryAndFileAgree) {
    detect_pixel_format(0xF800, 0x07E0, 0x001F);
    for (const char* name : {"rgb24_13x7", "pal8_14x6"}) {
        std::string path = fixture_dir + name + ".bmp";
        FILE* f = fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr) << path;
        std::vector<uint8_t> bytes;
        int c;
        while ((c = fgetc(f)) != EOF) {
            bytes.push_back((uint8_t)c);
        }
        fclose(f);
        int fw = 0, fh = 0, mw = 0, mh = 0;
        uint16_t* from_file = read_bmp_file(path.c_str(), &fw, &fh);
        uint16_t* from_memory = read_bmp_memory(bytes.data(), bytes.size(), &mw, &mh);
        ASSERT_NE(from_file, nullptr);
        ASSERT_NE(from_memory, nullptr);
        ASSERT_EQ(fw, mw);
        ASSERT_EQ(fh, mh);
        EXPECT_EQ(memcmp(from_file, from_memory, (size_t)fw * fh * 2), 0) << name;
        free(from_file);
        free(from_memory);
    }
}

// Larger pictures made by ImageMagick during the run (skipped where it is not installed): a
// 24-bit one and a 256-colour one, each compared with ImageMagick's PPM of the same picture.
TEST(BmpFixtureGenerated, LargerPicturesMatch) {
    if (system("convert -version >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    }
    LogCapture log;
    ASSERT_TRUE(log.ready());
    const char* commands[] = {
        "convert -size 259x131 -seed 5 plasma:fractal -depth 8 src24.png && "
        "convert src24.png -compress none BMP3:big24.bmp && convert src24.png big24.ppm",
        "convert -size 258x133 -seed 6 plasma:fractal -depth 8 -colors 256 big8.ppm && "
        "convert big8.ppm -type Palette -compress none BMP3:big8.bmp",
    };
    for (const char* command : commands) {
        ASSERT_EQ(system(command), 0) << command;
    }
    detect_pixel_format(0xF800, 0x07E0, 0x001F);
    for (const char* name : {"big24", "big8"}) {
        SCOPED_TRACE(name);
        bmptest::Ppm reference;
        ASSERT_TRUE(bmptest::read_ppm(log.dir() + "/" + name + ".ppm", &reference));
        int width = 0, height = 0;
        uint16_t* pixels = read_bmp_file((std::string(name) + ".bmp").c_str(), &width, &height);
        ASSERT_NE(pixels, nullptr);
        ASSERT_EQ(width, reference.width);
        ASSERT_EQ(height, reference.height);
        int mismatches = 0;
        for (size_t i = 0; i < (size_t)width * height; i++) {
            const uint8_t* rgb = &reference.rgb[i * 3];
            if (pixels[i] != RGB16(rgb[0], rgb[1], rgb[2])) {
                mismatches++;
            }
        }
        EXPECT_EQ(mismatches, 0);
        free(pixels);
    }
    EXPECT_EQ(log.contents(), "");
}

// ImageMagick's run-length compressed 8-bit file is refused with its line.
TEST(BmpFixtureRefusal, CompressedFileIsRefused) {
    std::string path = fixture_dir + "pal8_rle.bmp";
    LogCapture log;
    ASSERT_TRUE(log.ready());
    int width = -7, height = -7;
    EXPECT_EQ(read_bmp_file(path.c_str(), &width, &height), nullptr);
    EXPECT_EQ(width, -7);
    EXPECT_EQ(height, -7);
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"bmp_loader - read_bmp_file():  Unsupported format: " + path});
}

}  // namespace
