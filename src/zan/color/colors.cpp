// Pixel layout globals, their detection from the display's channel masks, and the colour
// records' set operations.
#include <zan/color/colors.h>

// Defines the display's pixel layout globals and fills them from three channel masks; every global
// stays 0 until detect_pixel_format runs, and RGB16 reads them on each pack. The colour records'
// setters copy their channels in order, colour 1 first.
int32_t red_position = 0;
int32_t green_position = 0;
int32_t blue_position = 0;
int32_t red_bits = 0;
int32_t green_bits = 0;
int32_t blue_bits = 0;
int32_t red_levels = 0;
int32_t green_levels = 0;
int32_t blue_levels = 0;
int32_t red_shift = 0;
int32_t green_shift = 0;
int32_t blue_shift = 0;

int detect_pixel_format(uint32_t red_mask, uint32_t green_mask, uint32_t blue_mask) {
    // Positions start at -1 so the first set bit found is recorded; a channel whose mask has no
    // bit in 0..23 keeps -1 and 0 bits.
    red_position = green_position = blue_position = -1;
    red_bits = green_bits = blue_bits = 0;
    for (int i = 0; i < 24; i++) {
        uint32_t bit = 1u << i;
        if (red_mask & bit) {
            if (red_position == -1) {
                red_position = i;
            }
            red_bits++;
        }
        if (green_mask & bit) {
            if (green_position == -1) {
                green_position = i;
            }
            green_bits++;
        }
        if (blue_mask & bit) {
            if (blue_position == -1) {
                blue_position = i;
            }
            blue_bits++;
        }
    }
    // For 5-6-5 masks 0xF800, 0x07E0, 0x001F: red position 11, 5 bits, 32 levels, shift 3; green
    // position 5, 6 bits, shift 2; blue position 0, shift 3.
    red_levels = 1 << red_bits;
    green_levels = 1 << green_bits;
    blue_levels = 1 << blue_bits;
    // A channel wider than 8 bits gives a negative shift, which RGB16 takes modulo 32.
    red_shift = 8 - red_bits;
    green_shift = 8 - green_bits;
    blue_shift = 8 - blue_bits;
    // Gives 1 whatever the masks hold.
    return 1;
}

void ZANTwoColors::set(uint8_t red1, uint8_t green1, uint8_t blue1, uint8_t red2, uint8_t green2,
                       uint8_t blue2) {
    r1 = red1, g1 = green1, b1 = blue1;
    r2 = red2, g2 = green2, b2 = blue2;
}

void ZANThreeColors::set(uint8_t red1, uint8_t green1, uint8_t blue1, uint8_t red2, uint8_t green2,
                         uint8_t blue2, uint8_t red3, uint8_t green3, uint8_t blue3) {
    r1 = red1, g1 = green1, b1 = blue1;
    r2 = red2, g2 = green2, b2 = blue2;
    r3 = red3, g3 = green3, b3 = blue3;
}

void ZANFourColors::set(uint8_t red1, uint8_t green1, uint8_t blue1, uint8_t red2, uint8_t green2,
                        uint8_t blue2, uint8_t red3, uint8_t green3, uint8_t blue3, uint8_t red4,
                        uint8_t green4, uint8_t blue4) {
    r1 = red1, g1 = green1, b1 = blue1;
    r2 = red2, g2 = green2, b2 = blue2;
    r3 = red3, g3 = green3, b3 = blue3;
    r4 = red4, g4 = green4, b4 = blue4;
}
