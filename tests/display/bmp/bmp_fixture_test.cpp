// Tests of the picture loader on files written by ImageMagick and netpbm (bitmaps of 1, 4, 8, 16,
// 24 and 32 bits, run-length compressed, 40- and 124-byte headers, every row padding; PNG files of
// every colour type), compared pixel by pixel with PPMs of the same pictures.
#include <ctype.h>
#include <dirent.h>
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

// A picture file and the PPM of the same picture (the file's own name when empty).
struct Fixture {
    const char* file;
    const char* reference;
};
const Fixture fixtures[] = {
    {"rgb24_13x7.bmp", ""},
    {"rgb24_14x6.bmp", ""},
    {"rgb24_15x5.bmp", ""},
    {"rgb24_16x4.bmp", ""},
    {"rgb24_v5_9x5.bmp", ""},
    {"pal8_13x7.bmp", ""},
    {"pal8_14x6.bmp", ""},
    {"pal8_15x5.bmp", ""},
    {"pal8_16x4.bmp", ""},
    {"pal8_v5_11x6.bmp", ""},
    {"pal8_rle.bmp", "pal8_v5_11x6"},
    {"pal8_rle_37x9.bmp", ""},
    {"pal1_13x7.bmp", ""},
    {"pal1_netpbm_13x7.bmp", "pal1_13x7"},
    {"pal4_14x5.bmp", ""},
    {"pal4_netpbm_14x5.bmp", "pal4_14x5"},
    {"rgb565_15x6.bmp", ""},
    {"rgb555_15x6.bmp", ""},
    {"argb32_13x5.bmp", ""},
    {"xrgb32_13x5.bmp", "argb32_13x5"},
    {"png_rgb_17x6.png", ""},
    {"png_rgba_17x6.png", "png_rgb_17x6"},
    {"png_interlaced_17x6.png", "png_rgb_17x6"},
    {"png_netpbm_17x6.png", "png_rgb_17x6"},
    {"png_rgb16_17x6.png", ""},
    {"png_pal_17x6.png", ""},
    {"png_grey_17x6.png", ""},
    {"png_grey1_17x6.png", ""},
};

void PrintTo(const Fixture& f, std::ostream* os) {
    *os << f.file;
}

std::string reference_path(const Fixture& f) {
    std::string file = f.file;
    std::string stem = f.reference[0] != '\0' ? f.reference : file.substr(0, file.rfind('.'));
    return fixture_dir + stem + ".ppm";
}

class BmpFixture : public ::testing::TestWithParam<Fixture> {};

TEST_P(BmpFixture, MatchesTheReferencePixels) {
    if (bmptest::skips_png(GetParam().file))
        GTEST_SKIP() << "this build reads no PNG files";
    const std::string path = fixture_dir + GetParam().file;
    bmptest::Ppm reference;
    ASSERT_TRUE(bmptest::read_ppm(reference_path(GetParam()), &reference));
    LogCapture log;
    ASSERT_TRUE(log.ready());
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        detect_pixel_format(layout.red_mask, layout.green_mask, layout.blue_mask);
        int width = -1, height = -1;
        uint16_t* pixels = read_bmp_file(path.c_str(), &width, &height);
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

// The reader of 8-bit channels gives the reference's channels exactly, from the file and from
// memory alike, whatever the display's layout.
TEST_P(BmpFixture, KeepsEightBitChannelsExactly) {
    if (bmptest::skips_png(GetParam().file))
        GTEST_SKIP() << "this build reads no PNG files";
    const std::string path = fixture_dir + GetParam().file;
    bmptest::Ppm reference;
    ASSERT_TRUE(bmptest::read_ppm(reference_path(GetParam()), &reference));
    LogCapture log;
    ASSERT_TRUE(log.ready());
    detect_pixel_format(0x7C00, 0x03E0, 0x001F);  // the layout plays no part
    int width = -1, height = -1;
    uint32_t* rgb = read_picture_rgb(path.c_str(), &width, &height);
    ASSERT_NE(rgb, nullptr);
    ASSERT_EQ(width, reference.width);
    ASSERT_EQ(height, reference.height);
    int mismatches = 0;
    for (int i = 0; i < width * height; i++) {
        const uint8_t* want = &reference.rgb[(size_t)i * 3];
        const uint32_t expected = (uint32_t)want[0] << 16 | (uint32_t)want[1] << 8 | want[2];
        if (rgb[i] != expected && mismatches++ < 5) {
            ADD_FAILURE() << "pixel " << i << ": got " << std::hex << rgb[i] << ", expected "
                          << expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
    std::vector<uint8_t> bytes;
    FILE* f = fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    for (int c; (c = fgetc(f)) != EOF;) {
        bytes.push_back((uint8_t)c);
    }
    fclose(f);
    int mw = -1, mh = -1;
    uint32_t* from_memory = read_picture_rgb_memory(bytes.data(), bytes.size(), &mw, &mh);
    ASSERT_NE(from_memory, nullptr);
    ASSERT_EQ(mw, width);
    ASSERT_EQ(mh, height);
    EXPECT_EQ(memcmp(from_memory, rgb, (size_t)width * height * sizeof(uint32_t)), 0);
    free(from_memory);
    free(rgb);
    detect_pixel_format(0xF800, 0x07E0, 0x001F);
    EXPECT_EQ(log.contents(), "");
}

std::string fixture_name(const ::testing::TestParamInfo<Fixture>& info) {
    std::string name = info.param.file;
    for (char& c : name) {
        if (!isalnum((unsigned char)c)) {
            c = '_';
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Writers, BmpFixture, ::testing::ValuesIn(fixtures), fixture_name);

std::vector<uint8_t> read_all(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr) {
        ADD_FAILURE() << "cannot read " << path;
        return bytes;
    }
    int c;
    while ((c = fgetc(f)) != EOF) {
        bytes.push_back((uint8_t)c);
    }
    fclose(f);
    return bytes;
}

// The memory entry point decodes the same bytes to the same pixels.
TEST(BmpFixtureMemory, MemoryAndFileAgree) {
    detect_pixel_format(0xF800, 0x07E0, 0x001F);
    for (const char* name :
         {"rgb24_13x7.bmp", "pal8_14x6.bmp", "pal8_rle_37x9.bmp", "png_interlaced_17x6.png"}) {
        if (bmptest::skips_png(name))
            continue;
        std::string path = fixture_dir + name;
        std::vector<uint8_t> bytes = read_all(path);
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

// The reader is chosen by the file's first bytes: a PNG file named .bmp and a bitmap named .png
// load as what they are.
TEST(BmpFixtureSignature, ChosenByContentNotName) {
    LogCapture log;
    ASSERT_TRUE(log.ready());
    detect_pixel_format(0xF800, 0x07E0, 0x001F);
    const char* pairs[][2] = {{"png_rgb_17x6.png", "really_png.bmp"},
                              {"rgb24_13x7.bmp", "really_bmp.png"}};
    for (auto& pair : pairs) {
        if (bmptest::skips_png(pair[0]))
            continue;
        std::vector<uint8_t> bytes = read_all(fixture_dir + pair[0]);
        ASSERT_TRUE(bmptest::write_file(pair[1], bytes));
        int fw = 0, fh = 0, rw = 0, rh = 0;
        uint16_t* original = read_bmp_file((fixture_dir + pair[0]).c_str(), &fw, &fh);
        uint16_t* renamed = read_bmp_file(pair[1], &rw, &rh);
        ASSERT_NE(original, nullptr);
        ASSERT_NE(renamed, nullptr);
        ASSERT_EQ(fw, rw);
        ASSERT_EQ(fh, rh);
        EXPECT_EQ(memcmp(original, renamed, (size_t)fw * fh * 2), 0) << pair[1];
        free(original);
        free(renamed);
    }
    EXPECT_EQ(log.contents(), "");
}

// The fuzz target's seeds (one for each form the loader reads) all load, so that fuzzing starts
// from inside every decoder rather than at its first refusal; the decompression bombs among them
// (bomb_*) load or are refused with their one line, never silently (as when memory ran out).
TEST(BmpFixtureSeeds, EverySeedLoads) {
    LogCapture log;
    ASSERT_TRUE(log.ready());
    detect_pixel_format(0xF800, 0x07E0, 0x001F);
    const std::string dir = std::string(ZAN_SOURCE_DIR) + "/fuzz/corpus/fuzz_bmp_loader/";
    DIR* listing = opendir(dir.c_str());
    ASSERT_NE(listing, nullptr);
    int seeds = 0;
    int bombs = 0;
    while (dirent* entry = readdir(listing)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        const bool bomb = strncmp(entry->d_name, "bomb_", 5) == 0;
        seeds += bomb ? 0 : 1;
        bombs += bomb ? 1 : 0;
        if (bmptest::skips_png(entry->d_name))
            continue;
        const size_t lines_before = log.lines().size();
        int width = 0, height = 0;
        uint16_t* pixels = read_bmp_file((dir + entry->d_name).c_str(), &width, &height);
        if (bomb) {
            EXPECT_EQ(log.lines().size(), lines_before + (pixels != nullptr ? 0 : 1))
                << entry->d_name;
        } else {
            EXPECT_NE(pixels, nullptr) << entry->d_name;
            EXPECT_EQ(log.lines().size(), lines_before) << entry->d_name;
        }
        free(pixels);
    }
    closedir(listing);
    EXPECT_GE(seeds, 20);
    EXPECT_GE(bombs, 6);
}

}  // namespace
