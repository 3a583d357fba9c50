// Tests of the picture loader's forms beyond 8 and 24 bits on hand-made files: 1- and 4-bit
// palettes, 16- and 32-bit pixels with default and bit-field masks, run-length data with every
// code, PNG files cut short or damaged, and each refusal with its one log line.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>
#include <vector>
#include <zlib.h>

#include <zan/color/colors.h>
#include <zan/display/bmp_loader.h>

#include "display/bmp/bmp_test_util.h"
#include "support/log_capture.h"

namespace {

using bmptest::BmpLayout;
using Bytes = std::vector<uint8_t>;

const char* const PREFIX = "bmp_loader - read_bmp_file():  ";

uint16_t pal(int i) {
    bmptest::Rgb c = bmptest::palette_color(i);
    return RGB16(c.r, c.g, c.b);
}

struct Loaded {
    bool ok = false;
    int width = -7;
    int height = -7;
    std::vector<uint16_t> pixels;
};

Loaded load(const Bytes& bytes) {
    Loaded result;
    uint16_t* pixels = read_bmp_memory(bytes.data(), bytes.size(), &result.width, &result.height);
    if (pixels != nullptr) {
        result.ok = true;
        result.pixels.assign(pixels, pixels + (size_t)result.width * (size_t)result.height);
        free(pixels);
    }
    return result;
}

BmpLayout layout(int32_t width, int32_t height, uint16_t bits, uint32_t compression = 0,
                 int palette_entries = -1) {
    BmpLayout s;
    s.width = width;
    s.height = height;
    s.bits = bits;
    s.compression = compression;
    s.palette_entries = palette_entries >= 0 ? palette_entries : (bits <= 8 ? 1 << bits : 0);
    return s;
}

// A file of run-length data: the data is the pixel array, the image size its length.
Bytes run_length_file(int32_t width, int32_t height, uint16_t bits, const Bytes& data,
                      int palette_entries = -1) {
    BmpLayout s = layout(width, height, bits, bits == 8 ? 1 : 2, palette_entries);
    s.stride = (int64_t)data.size();
    return bmptest::build_bmp(s, {data});
}

class BmpForms : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(log.ready());
        detect_pixel_format(0xF800, 0x07E0, 0x001F);
    }
    LogCapture log;
};

// 1 bit: the first pixel in the highest bit; 4 bits: in the high half of the byte. Rows bottom
// first, padded to 4 bytes.
TEST_F(BmpForms, OneAndFourBitPalettes) {
    Loaded one = load(bmptest::build_bmp(layout(10, 2, 1), {{0xA5, 0x80}, {0x0F, 0x40}}));
    ASSERT_TRUE(one.ok);
    std::vector<uint16_t> expected;
    for (int bit : {0, 0, 0, 0, 1, 1, 1, 1, 0, 1}) {  // top row: 0x0F then 0x40
        expected.push_back(pal(bit));
    }
    for (int bit : {1, 0, 1, 0, 0, 1, 0, 1, 1, 0}) {  // bottom row: 0xA5 then 0x80
        expected.push_back(pal(bit));
    }
    EXPECT_EQ(one.pixels, expected);

    Loaded four = load(bmptest::build_bmp(layout(3, 1, 4), {{0x3C, 0x9F}}));
    ASSERT_TRUE(four.ok);
    EXPECT_EQ(four.pixels, (std::vector<uint16_t>{pal(3), pal(12), pal(9)}));
    EXPECT_EQ(log.contents(), "");
}

// 16 bits: 5-5-5 without bit fields, 5-6-5 and 4-4-4 (alpha in the top bits) with them, masks
// after a 40-byte header or inside a 124-byte one; 32 bits plain and with bit fields (masks
// wider than 8 bits keep their top 8). Channels narrower than 8 bits repeat their bits.
TEST_F(BmpForms, DirectPixelsThroughMasks) {
    struct Case {
        const char* what;
        uint16_t bits;
        std::vector<uint32_t> masks;  // empty: no bit fields
        uint32_t header_size;
        uint32_t pixel;
        int red, green, blue;
    };
    const Case cases[] = {
        {"5-5-5 default", 16, {}, 40, (31u << 10) | (1u << 5) | 16u, 255, 8, 132},
        {"5-6-5 fields",
         16,
         {0xF800, 0x07E0, 0x001F},
         40,
         (1u << 11) | (63u << 5) | 2u,
         8,
         255,
         16},
        {"5-6-5 in a 124-byte header",
         16,
         {0xF800, 0x07E0, 0x001F},
         124,
         (31u << 11) | (32u << 5) | 0u,
         255,
         130,
         0},
        {"4-4-4 under alpha", 16, {0x0F00, 0x00F0, 0x000F}, 40, 0xF5A3u, 0x55, 0xAA, 0x33},
        {"32 plain, alpha byte ignored", 32, {}, 40, 0x7F102030u, 0x10, 0x20, 0x30},
        {"32 fields, blue first",
         32,
         {0x0000FF00, 0x00FF0000, 0xFF000000},
         124,
         0x11223344u,
         0x33,
         0x22,
         0x11},
        {"32 fields, 10-bit channels",
         32,
         {0x3FF00000, 0x000FFC00, 0x000003FF},
         40,
         (1023u << 20) | (512u << 10) | 3u,
         255,
         128,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BmpLayout s = layout(2, 1, c.bits, c.masks.empty() ? 0 : 3);
        s.header_size = c.header_size;
        s.masks = c.masks;
        Bytes row;
        for (int x = 0; x < 2; x++) {
            for (int k = 0; k < c.bits / 8; k++) {
                row.push_back(x == 0 ? (uint8_t)(c.pixel >> (8 * k)) : 0);
            }
        }
        Loaded got = load(bmptest::build_bmp(s, {row}));
        ASSERT_TRUE(got.ok);
        EXPECT_EQ(got.pixels, (std::vector<uint16_t>{RGB16(c.red, c.green, c.blue), 0}));
    }
    EXPECT_EQ(log.contents(), "");
}

// Run-length data with every code: encoded runs, absolute runs of odd length (padded to a
// word), end of line, a move right and down, end of picture; skipped pixels take index 0.
TEST_F(BmpForms, RunLengthCodes) {
    // 6 x 3, bottom row first.
    const Bytes rle8 = {
        3, 7,              // bottom row: 3 x index 7
        0, 3, 1, 2, 9, 0,  // absolute run of 3 (1, 2, 9), padded
        0, 0,              // end of line
        0, 2, 2, 1,        // move 2 right, 1 down: to (2, 2), the top row
        2, 5,              // 2 x index 5
        0, 1,              // end of picture (row 1 and the rest of row 2 stay 0)
    };
    Loaded eight = load(run_length_file(6, 3, 8, rle8));
    ASSERT_TRUE(eight.ok);
    EXPECT_EQ(eight.pixels,
              (std::vector<uint16_t>{pal(0), pal(0), pal(5), pal(5), pal(0), pal(0), pal(0), pal(0),
                                     pal(0), pal(0), pal(0), pal(0), pal(7), pal(7), pal(7), pal(1),
                                     pal(2), pal(9)}));
    // 4 bits: an encoded run alternates the two halves; an absolute run of 5 takes 3 bytes and
    // one pad byte.
    const Bytes rle4 = {5, 0x12, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0, 0, 1};
    Loaded four = load(run_length_file(5, 2, 4, rle4));
    ASSERT_TRUE(four.ok);
    EXPECT_EQ(four.pixels, (std::vector<uint16_t>{pal(3), pal(4), pal(5), pal(6), pal(7), pal(1),
                                                  pal(2), pal(1), pal(2), pal(1)}));
    // Runs may cover the pad pixels of a row (width 5 pads to 8 at 8 bits): they are dropped.
    // The end-of-picture code may be missing once every row is done.
    Loaded padded = load(run_length_file(5, 1, 8, {8, 4, 0, 0}));
    ASSERT_TRUE(padded.ok);
    EXPECT_EQ(padded.pixels, std::vector<uint16_t>(5, pal(4)));
    EXPECT_EQ(log.contents(), "");
}

struct Refusal {
    const char* what;
    Bytes file;
    const char* problem;
};

// Every refusal of the new forms: null, the size untouched, one line naming the problem.
TEST_F(BmpForms, RefusalsLogTheirLine) {
    const char* outside = "Run leaves the picture: ";
    const char* early = "Run-length data ends before the picture: ";
    const char* past = "Palette index past the palette: ";
    const char* mask = "Bad channel mask: ";
    auto masked = [](uint16_t bits, std::vector<uint32_t> masks) {
        BmpLayout s = layout(1, 1, bits, 3);
        s.masks = masks;
        return bmptest::build_bmp(s, {Bytes(bits / 8, 0)});
    };
    BmpLayout top_down = layout(2, -1, 8, 1);
    BmpLayout no_masks = layout(1, 1, 16, 3);  // bit fields, but the pixel array follows at once
    BmpLayout cut_masks = layout(1, 1, 16, 3);
    cut_masks.masks = {0x7C00, 0x03E0, 0x001F};
    cut_masks.cut = 4 + 8;
    const Refusal cases[] = {
        {"encoded run past the padded row", run_length_file(5, 1, 8, {9, 1, 0, 1}), outside},
        {"run after the last row", run_length_file(2, 1, 8, {0, 0, 1, 1, 0, 1}), outside},
        {"absolute run past the row", run_length_file(2, 2, 8, {3, 1, 0, 5, 1, 1, 1, 1, 1, 0}),
         outside},
        {"move past the row", run_length_file(4, 2, 8, {0, 2, 5, 0}), outside},
        {"move past the last row", run_length_file(4, 2, 8, {0, 2, 0, 2}), outside},
        {"4-bit run past the padded row", run_length_file(3, 1, 4, {9, 0x11, 0, 1}), outside},
        {"data ends inside a row", run_length_file(4, 2, 8, {4, 1, 0, 0}), early},
        {"data ends inside a move", run_length_file(4, 2, 8, {0, 2, 1}), early},
        {"absolute run cut", run_length_file(4, 1, 8, {0, 4, 1, 2}), early},
        {"no data at all", run_length_file(4, 1, 8, {}), "Bad picture size: "},
        {"run-length index past the palette", run_length_file(2, 1, 8, {2, 3, 0, 1}, 3), past},
        {"1-bit index past the palette", bmptest::build_bmp(layout(8, 1, 1, 0, 1), {{0x01}}), past},
        {"4-bit index past the palette", bmptest::build_bmp(layout(2, 1, 4, 0, 5), {{0x45}}), past},
        {"zero mask", masked(16, {0x7C00, 0, 0x001F}), mask},
        {"overlapping masks", masked(16, {0xF800, 0x0FE0, 0x001F}), mask},
        {"mask wider than the pixel", masked(16, {0x1F800, 0x07E0, 0x001F}), mask},
        {"mask of two runs", masked(32, {0xFF0000, 0x00F0F0, 0x00000F}), mask},
        {"top-down run-length", bmptest::build_bmp(top_down, {{2, 1, 0, 1}}),
         "Unsupported format: "},
        {"run-length at 24 bits", bmptest::build_bmp(layout(1, 1, 24, 1), {{1, 2, 3}}),
         "Unsupported format: "},
        {"4-bit run-length at 8 bits", bmptest::build_bmp(layout(1, 1, 8, 2), {{1, 1}}),
         "Unsupported format: "},
        {"bit-field masks missing", bmptest::build_bmp(no_masks, {{0, 0}}),
         "Bad pixel array offset: "},
        {"bit-field masks cut", bmptest::build_bmp(cut_masks, {}), "File is truncated: "},
        // 4096 x 4096 pixels from 4 bytes of data: more than 1024 pixels a byte.
        {"run-length size out of proportion", run_length_file(4096, 4096, 8, {0, 1, 0, 0}),
         "Bad picture size: "},
        {"run-length width past a surface's", run_length_file(4097, 1, 8, {0, 1}),
         "Picture too large: "},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        Loaded got = load(c.file);
        EXPECT_FALSE(got.ok);
        EXPECT_EQ(got.width, -7);
        EXPECT_EQ(got.height, -7);
        EXPECT_EQ(log.lines(),
                  std::vector<std::string>{std::string(PREFIX) + c.problem + "(memory)"});
    }
}

// PNG files cut short anywhere are refused as truncated; a damaged checksum or a header with
// impossible values is refused as damaged; a header claiming more rows than its bytes could hold,
// or a side longer than a surface takes, is refused before anything is made for it.
TEST_F(BmpForms, PngRefusals) {
    FILE* f = fopen(ZAN_SOURCE_DIR "/tests/fixtures/bmp/png_rgb_17x6.png", "rb");
    ASSERT_NE(f, nullptr);
    Bytes png;
    int ch;
    while ((ch = fgetc(f)) != EOF) {
        png.push_back((uint8_t)ch);
    }
    fclose(f);
    ASSERT_TRUE(load(png).ok);
    const std::string truncated = "png_reader - read_png():  File is truncated: (memory)";
    const std::string damaged = "png_reader - read_png():  Damaged PNG data: (memory)";
    for (size_t keep : {(size_t)8, (size_t)20, (size_t)33, png.size() / 2, png.size() - 1}) {
        SCOPED_TRACE("first " + std::to_string(keep) + " bytes");
        log.clear();
        EXPECT_FALSE(load(Bytes(png.begin(), png.begin() + (long)keep)).ok);
        EXPECT_EQ(log.lines(), std::vector<std::string>{truncated});
    }
    Bytes bad_crc = png;
    bad_crc[29] ^= 1;  // the header chunk's checksum
    Bytes bad_depth = png;
    bad_depth[24] = 3;  // bit depth 3
    for (const Bytes& bytes : {bad_crc, bad_depth}) {
        log.clear();
        EXPECT_FALSE(load(bytes).ok);
        EXPECT_EQ(log.lines(), std::vector<std::string>{damaged});
    }
    // Headers with a correct checksum claiming 4096 x 4096 pixels in a few hundred bytes (more
    // than deflate makes of them), and sides longer than a surface takes.
    struct Claim {
        uint32_t width, height;
        const char* problem;
    };
    const Claim claims[] = {
        {4096, 4096, "Bad picture size: "},
        {4097, 1, "Picture too large: "},
        {1, 4097, "Picture too large: "},
        {60000, 60000, "Picture too large: "},
    };
    for (const Claim& c : claims) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Bytes huge = png;
        const uint32_t sides[2] = {c.width, c.height};
        for (int s = 0; s < 2; s++) {
            for (int k = 0; k < 4; k++) {
                huge[16 + 4 * (size_t)s + (size_t)k] = (uint8_t)(sides[s] >> (24 - 8 * k));
            }
        }
        uint32_t crc = (uint32_t)crc32(0, huge.data() + 12, 17);
        for (int k = 0; k < 4; k++) {
            huge[29 + (size_t)k] = (uint8_t)(crc >> (24 - 8 * k));
        }
        log.clear();
        EXPECT_FALSE(load(huge).ok);
        EXPECT_EQ(log.lines(), std::vector<std::string>{std::string("png_reader - read_png():  ") +
                                                        c.problem + "(memory)"});
    }
}

}  // namespace
