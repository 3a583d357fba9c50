// Tests of the picture loader on hand-made files: pad bytes, palette lookups, row order, the
// tolerated header forms, and every refusal with its log line and without touching the outputs.
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <string>
#include <vector>

#include <zan/color/colors.h>
#include <zan/display/bmp_loader.h>

#include "display/bmp/bmp_test_util.h"
#include "support/log_capture.h"

namespace {

using bmptest::BmpLayout;
using bmptest::Rgb;
using Rows = std::vector<std::vector<uint8_t>>;

// Pixel bytes of a 24-bit row: blue, green, red per pixel.
std::vector<uint8_t> row24(const std::vector<Rgb>& pixels) {
    std::vector<uint8_t> bytes;
    for (const Rgb& c : pixels) {
        bytes.push_back(c.b);
        bytes.push_back(c.g);
        bytes.push_back(c.r);
    }
    return bytes;
}

uint16_t pack(const Rgb& c) {
    return RGB16(c.r, c.g, c.b);
}

struct Loaded {
    bool ok = false;
    int width = -7;
    int height = -7;
    std::vector<uint16_t> pixels;
};

// Writes the bytes to `name` in the current (temporary) directory and loads the file.
Loaded load(const std::vector<uint8_t>& bytes, const char* name = "picture.bmp") {
    Loaded result;
    if (!bmptest::write_file(name, bytes)) {
        ADD_FAILURE() << "cannot write " << name;
        return result;
    }
    uint16_t* pixels = read_bmp_file(name, &result.width, &result.height);
    if (pixels != nullptr) {
        result.ok = true;
        result.pixels.assign(pixels, pixels + (size_t)result.width * (size_t)result.height);
        free(pixels);
    }
    return result;
}

const Rgb RED{250, 10, 20}, GREEN{15, 240, 30}, BLUE{5, 25, 245}, WHITE{255, 255, 255},
    GREY{128, 128, 128}, ORANGE{255, 128, 0}, BLACK{0, 0, 0};

class BmpBytes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(log.ready());
        detect_pixel_format(0xF800, 0x07E0, 0x001F);
    }
    LogCapture log;
};

// 2 x 2 at 24 bits: 6 row bytes, stride 8 (image size 16); the two pad bytes of each row are
// skipped and the bottom-first rows come out top row first.
TEST_F(BmpBytes, PadBytesAreSkippedAndRowsReversed) {
    BmpLayout s;
    s.width = 2;
    s.height = 2;
    std::vector<uint8_t> file = bmptest::build_bmp(s, {row24({RED, GREEN}), row24({BLUE, WHITE})});
    ASSERT_EQ(file.size(), 54u + 16u);
    Loaded got = load(file);
    ASSERT_TRUE(got.ok);
    EXPECT_EQ(got.width, 2);
    EXPECT_EQ(got.height, 2);
    EXPECT_EQ(got.pixels, (std::vector<uint16_t>{pack(BLUE), pack(WHITE), pack(RED), pack(GREEN)}));
    EXPECT_EQ(log.contents(), "");
}

// Row paddings of 0 to 3 bytes at 24 bits and at 8 bits.
TEST_F(BmpBytes, EveryRowPadding) {
    const Rgb colours[] = {RED, GREEN, BLUE, WHITE, GREY, ORANGE, BLACK};
    for (int width = 1; width <= 8; width++) {
        for (int bits : {8, 24}) {
            SCOPED_TRACE("width " + std::to_string(width) + " bits " + std::to_string(bits));
            const int height = 3;
            Rows rows;
            std::vector<uint16_t> expected((size_t)(width * height));
            for (int r = 0; r < height; r++) {
                std::vector<Rgb> px;
                std::vector<uint8_t> indexes;
                for (int x = 0; x < width; x++) {
                    int k = (x + 2 * r) % 7;
                    px.push_back(bits == 8 ? bmptest::palette_color(k) : colours[k]);
                    indexes.push_back((uint8_t)k);
                    expected[(size_t)((height - 1 - r) * width + x)] = pack(px.back());
                }
                rows.push_back(bits == 8 ? indexes : row24(px));
            }
            BmpLayout s;
            s.width = width;
            s.height = height;
            s.bits = (uint16_t)bits;
            Loaded got = load(bmptest::build_bmp(s, rows));
            ASSERT_TRUE(got.ok);
            EXPECT_EQ(got.pixels, expected);
        }
    }
}

// An 8-bit pixel byte of 5 gives the packed colour of palette entry 5, stored blue, green, red.
TEST_F(BmpBytes, PaletteLookups) {
    BmpLayout s;
    s.width = 3;
    s.height = 1;
    s.bits = 8;
    s.colors_used = 16;  // not consulted: the file carries a full palette
    Loaded got = load(bmptest::build_bmp(s, {{5, 0, 200}}));
    ASSERT_TRUE(got.ok);
    EXPECT_EQ(got.pixels, (std::vector<uint16_t>{pack(bmptest::palette_color(5)),
                                                 pack(bmptest::palette_color(0)),
                                                 pack(bmptest::palette_color(200))}));
    // Entry 5 by its bytes: red 250, green 249, blue 249 (see palette_color).
    EXPECT_EQ(got.pixels[0], RGB16(250, (5 * 37 + 64) & 0xFF, (5 * 101) & 0xFF));
}

TEST_F(BmpBytes, OneRowFileIsUnchangedByTheReversal) {
    BmpLayout s;
    s.width = 4;
    s.height = 1;
    Loaded got = load(bmptest::build_bmp(s, {row24({RED, GREEN, BLUE, WHITE})}));
    ASSERT_TRUE(got.ok);
    EXPECT_EQ(got.pixels, (std::vector<uint16_t>{pack(RED), pack(GREEN), pack(BLUE), pack(WHITE)}));
}

TEST_F(BmpBytes, FiveFiveFiveLayout) {
    detect_pixel_format(0x7C00, 0x03E0, 0x001F);
    BmpLayout s;
    s.width = 2;
    Loaded got = load(bmptest::build_bmp(s, {row24({{255, 0, 255}, WHITE})}));
    ASSERT_TRUE(got.ok);
    EXPECT_EQ(got.pixels, (std::vector<uint16_t>{0x7C1F, 0x7FFF}));
}

// Forms that ordinary tools write: each must give the same pixels as the standard file.
TEST_F(BmpBytes, ToleratedForms) {
    const Rows rows24 = {row24({RED, GREEN, BLUE}), row24({WHITE, GREY, ORANGE})};
    const std::vector<uint16_t> expected24 = {pack(WHITE), pack(GREY),  pack(ORANGE),
                                              pack(RED),   pack(GREEN), pack(BLUE)};
    const Rows rows8 = {{0, 1, 2}, {2, 1, 0}};
    const std::vector<uint16_t> expected8 = {
        pack(bmptest::palette_color(2)), pack(bmptest::palette_color(1)),
        pack(bmptest::palette_color(0)), pack(bmptest::palette_color(0)),
        pack(bmptest::palette_color(1)), pack(bmptest::palette_color(2))};
    struct Case {
        const char* what;
        BmpLayout layout;
        bool eight_bit;
    };
    std::vector<Case> cases;
    auto add = [&](const char* what, bool eight_bit, auto adjust) {
        BmpLayout s;
        s.width = 3;
        s.height = 2;
        s.bits = eight_bit ? 8 : 24;
        adjust(s);
        cases.push_back({what, s, eight_bit});
    };
    add("short palette of 3 entries", true, [](BmpLayout& s) {
        s.palette_entries = 3;
        s.colors_used = 3;
    });
    add("palette of 3 entries, colours used 0", true, [](BmpLayout& s) { s.palette_entries = 3; });
    add("gap before the pixel array (24 bits)", false, [](BmpLayout& s) { s.gap = 10; });
    add("gap after a short palette", true, [](BmpLayout& s) {
        s.palette_entries = 4;
        s.gap = 6;
    });
    add("108-byte header", false, [](BmpLayout& s) { s.header_size = 108; });
    add("124-byte header", false, [](BmpLayout& s) { s.header_size = 124; });
    add("124-byte header, 8 bits", true, [](BmpLayout& s) { s.header_size = 124; });
    add("image size 0", false, [](BmpLayout& s) { s.image_size = 0; });
    add("image size 0, 8 bits", true, [](BmpLayout& s) { s.image_size = 0; });
    // Rows 16 bytes apart (image size 32 = 2 x 16): the stride is image size / height.
    add("wide stride", false, [](BmpLayout& s) { s.stride = 16; });
    // 9 row bytes need a stride of 9 and 2 rows 18 bytes: an image size of 18 is exact.
    add("unpadded rows", false, [](BmpLayout& s) {
        s.stride = 9;
        s.image_size = 18;
    });
    // Not a multiple of the height: the padded stride of 12 is used, the image size covers it.
    add("image size with trailing bytes", false, [](BmpLayout& s) { s.image_size = 25; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded got = load(bmptest::build_bmp(c.layout, c.eight_bit ? rows8 : rows24));
        ASSERT_TRUE(got.ok);
        EXPECT_EQ(got.width, 3);
        EXPECT_EQ(got.height, 2);
        EXPECT_EQ(got.pixels, c.eight_bit ? expected8 : expected24);
    }
    EXPECT_EQ(log.contents(), "");
}

// A negative height stores the top row first: the rows are taken as they come.
TEST_F(BmpBytes, TopDownRows) {
    for (int bits : {8, 24}) {
        BmpLayout s;
        s.width = 2;
        s.height = -3;
        s.bits = (uint16_t)bits;
        Rows rows = bits == 8
                        ? Rows{{1, 2}, {3, 4}, {5, 6}}
                        : Rows{row24({RED, GREEN}), row24({BLUE, WHITE}), row24({GREY, ORANGE})};
        Loaded got = load(bmptest::build_bmp(s, rows));
        ASSERT_TRUE(got.ok);
        EXPECT_EQ(got.width, 2);
        EXPECT_EQ(got.height, 3);
        std::vector<uint16_t> expected;
        if (bits == 8) {
            for (int k = 1; k <= 6; k++) {
                expected.push_back(pack(bmptest::palette_color(k)));
            }
        } else {
            expected = {pack(RED), pack(GREEN), pack(BLUE), pack(WHITE), pack(GREY), pack(ORANGE)};
        }
        EXPECT_EQ(got.pixels, expected);
    }
}

// Indexes past a short palette read black rather than memory beyond the palette.
TEST_F(BmpBytes, IndexPastAShortPaletteIsBlack) {
    BmpLayout s;
    s.width = 3;
    s.bits = 8;
    s.palette_entries = 2;
    s.colors_used = 2;
    Loaded got = load(bmptest::build_bmp(s, {{1, 2, 255}}));
    ASSERT_TRUE(got.ok);
    EXPECT_EQ(got.pixels, (std::vector<uint16_t>{pack(bmptest::palette_color(1)), 0, 0}));
}

TEST_F(BmpBytes, MissingFileLogsItsName) {
    int width = -7, height = -7;
    EXPECT_EQ(read_bmp_file("no/such/dir/font.bmp", &width, &height), nullptr);
    EXPECT_EQ(read_bmp_file("absent.bmp", &width, &height), nullptr);
    EXPECT_EQ(read_bmp_file(".", &width, &height), nullptr);  // a directory is no file
    EXPECT_EQ(read_bmp_file(nullptr, &width, &height), nullptr);
    EXPECT_EQ(width, -7);
    EXPECT_EQ(height, -7);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"Error loading file: no/such/dir/font.bmp",
                                        "Error loading file: absent.bmp", "Error loading file: .",
                                        "Error loading file: "}));
}

TEST_F(BmpBytes, WrongSignatureLogsNothing) {
    BmpLayout s;
    s.signature = 0x4D43;
    std::vector<uint8_t> file = bmptest::build_bmp(s, {row24({RED})});
    Loaded got = load(file);
    EXPECT_FALSE(got.ok);
    EXPECT_EQ(got.width, -7);
    EXPECT_EQ(got.height, -7);
    EXPECT_FALSE(load({}).ok);             // empty file
    EXPECT_FALSE(load({'B'}).ok);          // one byte
    EXPECT_FALSE(load({'M', 'B', 0}).ok);  // the letters swapped
    EXPECT_EQ(log.contents(), "");
}

struct Refusal {
    const char* what;
    BmpLayout layout;
    int rows;  // pixel rows built (row bytes follow width and bits)
    const char* problem;
};

BmpLayout with(int32_t width, int32_t height, uint16_t bits, void (*adjust)(BmpLayout&) = nullptr) {
    BmpLayout s;
    s.width = width;
    s.height = height;
    s.bits = bits;
    if (adjust != nullptr) {
        adjust(s);
    }
    return s;
}

// Every refused file gives null, leaves the width and height alone and writes its one line.
TEST_F(BmpBytes, RefusalsLogTheirLine) {
    const char* unsupported = "Unsupported format: ";
    const char* bad_size = "Bad picture size: ";
    const char* not_covered = "Image size does not cover the rows: ";
    const char* truncated = "File is truncated: ";
    const char* bad_offset = "Bad pixel array offset: ";
    const char* too_large = "Picture too large: ";
    const Refusal cases[] = {
        {"0 bits", with(1, 1, 0), 1, unsupported},
        {"2 bits", with(4, 1, 2, [](BmpLayout& s) { s.palette_entries = 4; }), 1, unsupported},
        {"run-length 8 at 4 bits", with(2, 1, 4, [](BmpLayout& s) { s.compression = 1; }), 1,
         unsupported},
        {"bit fields", with(2, 1, 24, [](BmpLayout& s) { s.compression = 3; }), 1, unsupported},
        {"12-byte header", with(2, 1, 24, [](BmpLayout& s) { s.header_size = 12; }), 1,
         unsupported},
        {"64-byte header", with(2, 1, 24, [](BmpLayout& s) { s.header_size = 64; }), 1,
         unsupported},
        {"8 bits without palette", with(2, 1, 8, [](BmpLayout& s) { s.palette_entries = 0; }), 1,
         unsupported},
        {"width 0", with(0, 1, 24), 1, bad_size},
        {"negative width", with(-3, 1, 24), 1, bad_size},
        {"height 0", with(1, 0, 24), 1, bad_size},
        {"most negative height", with(1, INT_MIN, 24), 1, bad_size},
        // 2 x 2 pixels at 24 bits need 6 bytes a row; 8 bytes of image make a stride of 4.
        {"stride below the row", with(2, 2, 24, [](BmpLayout& s) { s.image_size = 8; }), 2,
         not_covered},
        // Not a multiple of the height and short of 2 padded rows of 8.
        {"image size short of the rows", with(2, 2, 24, [](BmpLayout& s) { s.image_size = 15; }), 2,
         not_covered},
        {"image size 1", with(2, 2, 8, [](BmpLayout& s) { s.image_size = 1; }), 2, not_covered},
        // Sides longer than a surface takes: refused before any size is worked out from them.
        {"huge size", with(INT_MAX, INT_MAX, 24, [](BmpLayout& s) { s.image_size = 0; }), 0,
         too_large},
        {"40000 x 40000", with(40000, 40000, 8, [](BmpLayout& s) { s.image_size = 0; }), 0,
         too_large},
        {"width 4097", with(4097, 1, 24), 1, too_large},
        {"height 4097", with(1, 4097, 24), 0, too_large},
        {"top-down height 4097", with(1, -4097, 24), 0, too_large},
        // A 4096 x 4096 pixel array of 48 MB claimed at 24 bits (2 MB at 1 bit) over a few
        // bytes: refused by the file's length, before anything is read or allocated.
        {"huge claim, tiny file", with(4096, 4096, 24, [](BmpLayout& s) { s.image_size = 0; }), 0,
         truncated},
        {"huge 1-bit claim, tiny file",
         with(4096, 4096, 1, [](BmpLayout& s) { s.palette_entries = 2; }), 0, truncated},
        {"offset inside the headers", with(1, 1, 24, [](BmpLayout& s) { s.offset = 20; }), 1,
         bad_offset},
        {"pixel array short by one byte", with(3, 2, 24, [](BmpLayout& s) { s.cut = 1; }), 2,
         truncated},
        {"pixel array missing", with(3, 2, 24), 0, truncated},
        {"palette cut", with(1, 1, 8, [](BmpLayout& s) { s.cut = 4 + 500; }), 1, truncated},
        {"larger header cut",
         with(1, 1, 24,
              [](BmpLayout& s) {
                  s.header_size = 124;
                  s.cut = 4 + 60;
              }),
         1, truncated},
        {"gap cut",
         with(1, 1, 24,
              [](BmpLayout& s) {
                  s.gap = 40;
                  s.cut = 4 + 20;
              }),
         1, truncated},
        {"offset past the end", with(1, 1, 24, [](BmpLayout& s) { s.offset = 100000; }), 1,
         truncated},
        {"info header cut", with(1, 1, 24, [](BmpLayout& s) { s.cut = 4 + 30; }), 1, truncated},
        {"file header only", with(1, 1, 24, [](BmpLayout& s) { s.cut = 4 + 40; }), 1, truncated},
        {"file header cut", with(1, 1, 24, [](BmpLayout& s) { s.cut = 4 + 40 + 6; }), 1, truncated},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        Rows rows;
        size_t row_bytes =
            c.layout.width > 0 && c.layout.width < 100
                ? (size_t)c.layout.width * (c.layout.bits >= 8 ? c.layout.bits / 8 : 1)
                : 3;
        for (int r = 0; r < c.rows; r++) {
            rows.push_back(std::vector<uint8_t>(row_bytes, 1));
        }
        Loaded got = load(bmptest::build_bmp(c.layout, rows), "refused.bmp");
        EXPECT_FALSE(got.ok);
        EXPECT_EQ(got.width, -7);
        EXPECT_EQ(got.height, -7);
        EXPECT_EQ(log.lines(),
                  std::vector<std::string>{std::string("bmp_loader - read_bmp_file():  ") +
                                           c.problem + "refused.bmp"});
    }
}

// The memory entry point refuses the same way and names "(memory)" in its lines.
TEST_F(BmpBytes, MemoryEntryPoint) {
    BmpLayout s;
    s.width = 2;
    std::vector<uint8_t> file = bmptest::build_bmp(s, {row24({RED, BLUE})});
    int width = -7, height = -7;
    uint16_t* pixels = read_bmp_memory(file.data(), file.size(), &width, &height);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 1);
    EXPECT_EQ(pixels[0], pack(RED));
    EXPECT_EQ(pixels[1], pack(BLUE));
    free(pixels);

    width = height = -7;
    EXPECT_EQ(read_bmp_memory(file.data(), file.size() - 1, &width, &height), nullptr);
    EXPECT_EQ(read_bmp_memory(nullptr, 100, &width, &height), nullptr);
    EXPECT_EQ(read_bmp_memory(file.data(), 0, &width, &height), nullptr);
    EXPECT_EQ(width, -7);
    EXPECT_EQ(log.lines(), std::vector<std::string>{
                               "bmp_loader - read_bmp_file():  File is truncated: (memory)"});
}

TEST(FlipRows, ReversesRowOrder) {
    for (int height = 1; height <= 5; height++) {
        for (int width : {1, 3}) {
            std::vector<uint16_t> pixels;
            for (int r = 0; r < height; r++) {
                for (int x = 0; x < width; x++) {
                    pixels.push_back((uint16_t)(r * 100 + x));
                }
            }
            ASSERT_EQ(flip_rows(pixels.data(), width, height), 1);
            for (int r = 0; r < height; r++) {
                for (int x = 0; x < width; x++) {
                    EXPECT_EQ(pixels[(size_t)(r * width + x)], (height - 1 - r) * 100 + x)
                        << "width " << width << " height " << height;
                }
            }
        }
    }
    uint16_t one = 9;
    EXPECT_EQ(flip_rows(&one, 0, 5), 1);  // nothing to reverse
    EXPECT_EQ(flip_rows(nullptr, 4, 4), 1);
    EXPECT_EQ(one, 9);
}

}  // namespace
