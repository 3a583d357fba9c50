// Tests of the pixel-format table: every row agrees with itself (position, masks, shifts,
// widths, sizes), is found again by its bit count and masks, and reads its pixels' channels.
#include <gtest/gtest.h>
#include <stdint.h>

#include <zan/base/pixel_format.h>

namespace {

// The shift and width of a channel mask, counted bit by bit.
void measure(uint32_t mask, int32_t* shift, int32_t* bits) {
    *shift = 0;
    *bits = 0;
    if (mask == 0)
        return;
    while (!(mask & (1u << *shift)))
        (*shift)++;
    while (*shift + *bits < 32 && (mask & (1u << (*shift + *bits))))
        (*bits)++;
}

TEST(PixelFormatTable, EveryRowAgreesWithItsMasks) {
    for (int i = 0; i < ZAN_PIXEL_FORMAT_COUNT; i++) {
        const ZANPixelFormat& f = zan_pixel_formats[i];
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.id, i);
        EXPECT_EQ(zan_pixel_format(i), &f);
        EXPECT_TRUE(f.bytes == 2 || f.bytes == 4);
        EXPECT_EQ(f.bit_count, f.bytes * 8);
        const uint32_t masks[4] = {f.red_mask, f.green_mask, f.blue_mask, f.alpha_mask};
        const int32_t shifts[4] = {f.red_shift, f.green_shift, f.blue_shift, f.alpha_shift};
        const int32_t widths[4] = {f.red_bits, f.green_bits, f.blue_bits, f.alpha_bits};
        uint32_t seen = 0;
        for (int c = 0; c < 4; c++) {
            int32_t shift = 0, bits = 0;
            measure(masks[c], &shift, &bits);
            EXPECT_EQ(shifts[c], shift) << "channel " << c;
            EXPECT_EQ(widths[c], bits) << "channel " << c;
            // One unbroken run of bits, not shared with another channel, inside the pixel.
            if (bits > 0) {
                EXPECT_EQ(masks[c], ((bits == 32 ? 0u : (1u << bits)) - 1u) << shift);
            }
            EXPECT_EQ(seen & masks[c], 0u) << "channel " << c;
            EXPECT_EQ(masks[c] & ~f.pixel_mask, 0u) << "channel " << c;
            seen |= masks[c];
        }
        EXPECT_EQ(f.colour_mask, f.red_mask | f.green_mask | f.blue_mask);
        EXPECT_EQ(f.pixel_mask, f.bit_count == 32 ? 0xFFFFFFFFu : (1u << f.bit_count) - 1u);
        for (int j = 0; j < i; j++)
            EXPECT_STRNE(f.name, zan_pixel_formats[j].name);
    }
    EXPECT_EQ(zan_pixel_format(-1), nullptr);
    EXPECT_EQ(zan_pixel_format(ZAN_PIXEL_FORMAT_COUNT), nullptr);
}

TEST(PixelFormatTable, RowsAreFoundByTheirBitCountAndMasksOnly) {
    for (const ZANPixelFormat& f : zan_pixel_formats) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(
            zan_find_pixel_format(f.bit_count, f.red_mask, f.green_mask, f.blue_mask, f.alpha_mask),
            &f);
        // Any one difference finds another row or none.
        EXPECT_NE(zan_find_pixel_format(f.bit_count + 8, f.red_mask, f.green_mask, f.blue_mask,
                                        f.alpha_mask),
                  &f);
        EXPECT_NE(
            zan_find_pixel_format(f.bit_count, f.blue_mask, f.green_mask, f.red_mask, f.alpha_mask),
            &f);
        EXPECT_NE(zan_find_pixel_format(f.bit_count, f.red_mask, f.green_mask, f.blue_mask,
                                        f.alpha_mask ^ 0x8000u),
                  &f);
    }
    EXPECT_EQ(zan_find_pixel_format(16, 0x0F00, 0x00F0, 0x000F, 0xF000), nullptr);
    EXPECT_EQ(zan_find_pixel_format(0, 0, 0, 0, 0), nullptr);
}

TEST(PixelFormatTable, ChannelsReadAsEightBits) {
    for (const ZANPixelFormat& f : zan_pixel_formats) {
        SCOPED_TRACE(f.name);
        struct Case {
            uint32_t pixel;
            uint8_t r, g, b;
        };
        // Each channel alone at its maximum, all of them, none, and every bit that carries no
        // colour (which must read as black).
        const Case cases[] = {
            {f.red_mask, 255, 0, 0},
            {f.green_mask, 0, 255, 0},
            {f.blue_mask, 0, 0, 255},
            {f.colour_mask, 255, 255, 255},
            {0, 0, 0, 0},
            {f.pixel_mask & ~f.colour_mask, 0, 0, 0},
        };
        for (const Case& c : cases) {
            uint8_t rgb[3];
            zan_pixel_to_rgb(f, c.pixel, rgb);
            EXPECT_EQ(rgb[0], c.r) << std::hex << c.pixel;
            EXPECT_EQ(rgb[1], c.g) << std::hex << c.pixel;
            EXPECT_EQ(rgb[2], c.b) << std::hex << c.pixel;
        }
        // The lowest step of each channel keeps its top bits on top: narrowing gives it back.
        uint8_t rgb[3];
        zan_pixel_to_rgb(f, (1u << f.green_shift) | (1u << f.red_shift), rgb);
        EXPECT_EQ(rgb[0] >> (8 - f.red_bits), 1);
        EXPECT_EQ(rgb[1] >> (8 - f.green_bits), 1);
        // Pixels are read in their own size, from any address.
        const uint8_t bytes[6] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
        const uint32_t want = f.bytes == 2 ? 0x3322u : 0x55443322u;
        EXPECT_EQ(zan_load_pixel(bytes + 1, f.bytes), want);
    }
}

}  // namespace
