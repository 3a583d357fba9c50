// Tests of the pixel layout detection over ordinary and odd channel masks, the RGB16 packing on
// the 5-6-5 and 5-5-5 layouts, and the colour records.
#include <gtest/gtest.h>

#include <zan/color/colors.h>

namespace {

struct LayoutCase {
    const char* name;
    uint32_t red_mask, green_mask, blue_mask;
    int positions[3];
    int bits[3];
};

void expect_layout(const LayoutCase& c) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(detect_pixel_format(c.red_mask, c.green_mask, c.blue_mask), 1);
    EXPECT_EQ(red_position, c.positions[0]);
    EXPECT_EQ(green_position, c.positions[1]);
    EXPECT_EQ(blue_position, c.positions[2]);
    EXPECT_EQ(red_bits, c.bits[0]);
    EXPECT_EQ(green_bits, c.bits[1]);
    EXPECT_EQ(blue_bits, c.bits[2]);
    EXPECT_EQ(red_levels, 1 << c.bits[0]);
    EXPECT_EQ(green_levels, 1 << c.bits[1]);
    EXPECT_EQ(blue_levels, 1 << c.bits[2]);
    EXPECT_EQ(red_shift, 8 - c.bits[0]);
    EXPECT_EQ(green_shift, 8 - c.bits[1]);
    EXPECT_EQ(blue_shift, 8 - c.bits[2]);
}

TEST(PixelFormat, DetectsLayoutsFromMasks) {
    const LayoutCase cases[] = {
        {"5-6-5", 0xF800, 0x07E0, 0x001F, {11, 5, 0}, {5, 6, 5}},
        {"5-5-5", 0x7C00, 0x03E0, 0x001F, {10, 5, 0}, {5, 5, 5}},
        {"4-4-4", 0x0F00, 0x00F0, 0x000F, {8, 4, 0}, {4, 4, 4}},
        {"8-8-8", 0xFF0000, 0x00FF00, 0x0000FF, {16, 8, 0}, {8, 8, 8}},
        {"no masks", 0, 0, 0, {-1, -1, -1}, {0, 0, 0}},
        // Only bits 0 to 23 are examined.
        {"bits above 23", 0xFF000000u, 0x0F000000u, 0x80000000u, {-1, -1, -1}, {0, 0, 0}},
        {"straddling bit 23", 0x01800000u, 0x0, 0x1, {23, -1, 0}, {1, 0, 1}},
        // Holes in a mask: the lowest set bit and the count of set bits.
        {"scattered", 0x0505, 0x8020, 0x0002, {0, 5, 1}, {4, 2, 1}},
        // A channel wider than 8 bits gets a negative shift.
        {"12-bit red", 0xFFF000, 0x000F00, 0x0000FF, {12, 8, 0}, {12, 4, 8}},
        {"overlapping", 0xFFFF, 0xFFFF, 0x00FF, {0, 0, 0}, {16, 16, 8}},
    };
    for (const LayoutCase& c : cases) {
        expect_layout(c);
    }
}

struct PackCase {
    int r, g, b;
    uint16_t on565, on555;
};

TEST(PixelFormat, RGB16OnBothLayouts) {
    const PackCase cases[] = {
        {255, 0, 255, 0xF81F, 0x7C1F},
        {255, 255, 255, 0xFFFF, 0x7FFF},
        {0, 0, 0, 0x0000, 0x0000},
        {7, 3, 7, 0x0000, 0x0000},       // below one step of every field
        {8, 4, 8, 0x0821, 0x0401},       // one step: green has it only with 6 bits
        {0, 255, 0, 0x07E0, 0x03E0},
        {255, 0, 0, 0xF800, 0x7C00},
        {0, 0, 255, 0x001F, 0x001F},
        {128, 128, 128, 0x8410, 0x4210},
        {0x12, 0x34, 0x56, (0x12 >> 3) << 11 | (0x34 >> 2) << 5 | 0x56 >> 3,
         (0x12 >> 3) << 10 | (0x34 >> 3) << 5 | 0x56 >> 3},
    };
    detect_pixel_format(0xF800, 0x07E0, 0x001F);
    for (const PackCase& c : cases) {
        EXPECT_EQ(RGB16(c.r, c.g, c.b), c.on565) << c.r << "," << c.g << "," << c.b;
    }
    detect_pixel_format(0x7C00, 0x03E0, 0x001F);
    for (const PackCase& c : cases) {
        EXPECT_EQ(RGB16(c.r, c.g, c.b), c.on555) << c.r << "," << c.g << "," << c.b;
    }
}

// Layouts without a channel or with an over-wide one still pack without undefined shifts (the
// sanitizer build checks that); the missing channel contributes nothing.
TEST(PixelFormat, RGB16OnOddLayoutsStaysDefined) {
    detect_pixel_format(0, 0, 0);
    EXPECT_EQ(RGB16(255, 255, 255), 0);
    detect_pixel_format(0xF800, 0, 0x001F);
    EXPECT_EQ(RGB16(255, 255, 255), 0xF81F);
    detect_pixel_format(0xFFF000, 0x000F00, 0x0000FF);
    EXPECT_EQ(RGB16(0, 255, 0x5A), (15 << 8) + 0x5A);
    detect_pixel_format(0xF800, 0x07E0, 0x001F);
}

TEST(ColorRecords, SizesAndFieldOrder) {
    EXPECT_EQ(sizeof(ZANTwoColors), 6u);
    EXPECT_EQ(sizeof(ZANThreeColors), 9u);
    EXPECT_EQ(sizeof(ZANFourColors), 12u);

    ZANTwoColors two;
    two.set(1, 2, 3, 4, 5, 6);
    ZANThreeColors three;
    three.set(1, 2, 3, 4, 5, 6, 7, 8, 9);
    ZANFourColors four;
    four.set(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
    const uint8_t* bytes2 = (const uint8_t*)&two;
    const uint8_t* bytes3 = (const uint8_t*)&three;
    const uint8_t* bytes4 = (const uint8_t*)&four;
    for (int i = 0; i < 12; i++) {
        if (i < 6) {
            EXPECT_EQ(bytes2[i], i + 1);
        }
        if (i < 9) {
            EXPECT_EQ(bytes3[i], i + 1);
        }
        EXPECT_EQ(bytes4[i], i + 1);
    }
    EXPECT_EQ(four.r3, 7);
    EXPECT_EQ(four.b4, 12);
}

}  // namespace
