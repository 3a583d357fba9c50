// The table of pixel formats: each row is written as its bytes per pixel, bit count and masks;
// the shifts, widths and masks of whole pixels follow from those when the table is compiled.
#include <zan/base/pixel_format.h>

namespace {

// Shifts the mask right until its lowest bit is set, counting the shifts; an empty mask gives 0,
// not 32. For example, 0x07E0 takes 5 shifts, so the shift is 5.
constexpr int32_t lowest_bit(uint32_t mask) {
    int32_t n = 0;
    while (mask != 0 && (mask & 1u) == 0) {
        mask >>= 1;
        n++;
    }
    return mask == 0 ? 0 : n;
}

// Counts the set bits by clearing the lowest one each round (mask & (mask - 1)). For 0xF800 that
// is 5 rounds, the channel width.
constexpr int32_t bit_width(uint32_t mask) {
    int32_t n = 0;
    for (; mask != 0; mask &= mask - 1)
        n++;
    return n;
}

// Works out the shifts, widths and whole-pixel masks at compile time. The colour mask leaves alpha
// out. A 32-bit count is handled apart because 1u << 32 is undefined; 16 bits gives 0xFFFF.
constexpr ZANPixelFormat row(ZANPixelFormatId id, const char* name, int32_t bytes,
                             int32_t bit_count, uint32_t red, uint32_t green, uint32_t blue,
                             uint32_t alpha) {
    return ZANPixelFormat{id,
                          name,
                          bytes,
                          bit_count,
                          red,
                          green,
                          blue,
                          alpha,
                          lowest_bit(red),
                          lowest_bit(green),
                          lowest_bit(blue),
                          lowest_bit(alpha),
                          bit_width(red),
                          bit_width(green),
                          bit_width(blue),
                          bit_width(alpha),
                          red | green | blue,
                          bit_count >= 32 ? 0xFFFFFFFFu : (1u << bit_count) - 1u};
}

}  // namespace

// Each row must sit at the index of its id, since zan_pixel_format indexes this array by id.
const ZANPixelFormat zan_pixel_formats[ZAN_PIXEL_FORMAT_COUNT] = {
    row(ZAN_PIXEL_R5G6B5, "R5G6B5", 2, 16, 0xF800u, 0x07E0u, 0x001Fu, 0),
    row(ZAN_PIXEL_X1R5G5B5, "X1R5G5B5", 2, 16, 0x7C00u, 0x03E0u, 0x001Fu, 0),
    row(ZAN_PIXEL_X8R8G8B8, "X8R8G8B8", 4, 32, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0),
    row(ZAN_PIXEL_A8R8G8B8, "A8R8G8B8", 4, 32, 0x00FF0000u, 0x0000FF00u, 0x000000FFu,
        0xFF000000u),
};

const ZANPixelFormat* zan_pixel_format(int id) {
    // Any id outside 0 .. count - 1 gives null instead of reading past the table.
    if (id < 0 || id >= ZAN_PIXEL_FORMAT_COUNT)
        return nullptr;
    return &zan_pixel_formats[id];
}

const ZANPixelFormat* zan_find_pixel_format(uint32_t bit_count, uint32_t red_mask,
                                            uint32_t green_mask, uint32_t blue_mask,
                                            uint32_t alpha_mask) {
    // All five values must match, so X8R8G8B8 and A8R8G8B8 are told apart only by the alpha mask:
    // 0 finds X8R8G8B8.
    for (const ZANPixelFormat& f : zan_pixel_formats) {
        if (f.bit_count == (int32_t)bit_count && f.red_mask == red_mask &&
            f.green_mask == green_mask && f.blue_mask == blue_mask && f.alpha_mask == alpha_mask)
            return &f;
    }
    return nullptr;
}
