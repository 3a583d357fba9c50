// A translucent sprite blit: the pixels of a bitmap that are not its colour key, blended over
// what a destination of the same pixel size (and, for 16-bit ones, the same layout) holds at an
// opacity of 0 to 255 (the rules of blend_pixel.h, 32-bit or 16-bit), cut to the destination's
// clip rectangle when it has one and to its edges. What the print routines need for a
// translucent initial capital, whose scaled glyph sits in a bitmap of its own. Both bitmaps are
// locked for the copy; nothing is allocated.
#include <zan/display/ZANBitmap.h>

#include <zan/base/debug_log.h>
#include <zan/display/blend_pixel.h>
#include <zan/display/dd_errors.h>

namespace {

// The 32-bit rule, ink made opaque (the source's unused or alpha byte is not its coverage).
struct Keyed32 {
    typedef uint32_t Pixel;
    uint32_t w;
    uint32_t colour_bits;
    uint32_t blend(uint32_t ink, uint32_t under) const {
        return zan_blend_pixel(zan_weigh(ink | 0xFF000000u, w), under);
    }
};

// The 16-bit rule of the bitmaps' format.
struct Keyed16 {
    typedef uint16_t Pixel;
    ZANBlend16 rule;
    uint32_t colour_bits;
    uint16_t blend(uint16_t ink, uint16_t under) const {
        return rule.blend(rule.weigh(ink), under);
    }
};

// The keyed, blended copy of `source` (w x h pixels of its memory) with its top-left pixel at
// (x, y) of `target`, the target's pixels outside [left, right) x [top, bottom) untouched.
template <class Rule>
void blend_keyed(const Rule& rule, const ZANLockedPixels& source, const ZANLockedPixels& target,
                 int64_t x, int64_t y, int64_t left, int64_t top, int64_t right, int64_t bottom,
                 uint32_t key) {
    typedef typename Rule::Pixel Pixel;
    const int64_t first_column = left > x ? left : x;
    const int64_t end_column = right < x + source.width ? right : x + source.width;
    const int64_t first_row = top > y ? top : y;
    const int64_t end_row = bottom < y + source.height ? bottom : y + source.height;
    for (int64_t ty = first_row; ty < end_row; ty++) {
        const Pixel* in = (const Pixel*)source.pixels + (ptrdiff_t)source.pitch * (ty - y);
        Pixel* out = (Pixel*)target.pixels + (ptrdiff_t)target.pitch * ty;
        for (int64_t tx = first_column; tx < end_column; tx++) {
            const Pixel ink = in[tx - x];
            if (((ink ^ key) & rule.colour_bits) != 0) {
                out[tx] = rule.blend(ink, out[tx]);
            }
        }
    }
}

}  // namespace

int ZANBitmap::blend_sprite(ZANBitmap* destination, int x, int y, int opacity) {
    if (destination == nullptr || destination->valid == 0 || valid == 0 ||
        destination->image == nullptr || image == nullptr) {
        debug_log.write(
            "ZANBitmap - ZANBitmap::blend_sprite() - Error blitting: Destination or Source "
            "surface invalid!");
        return 0;
    }
    // 32-bit formats blend into one another (they differ in the top byte alone); 16-bit ones
    // into their own format only.
    const ZANPixelFormat* target_format = destination->format;
    if (opacity < 0 || opacity > 255 || format == nullptr || target_format == nullptr ||
        target_format->bytes != format->bytes || (format->bytes == 2 && target_format != format)) {
        debug_log.write(
            "ZANBitmap - ZANBitmap::blend_sprite() - Refused: bitmaps of one known format only, "
            "opacity 0 to 255");
        return 0;
    }
    if (opacity == 0) {
        return 1;  // nothing shows
    }
    ZANLockedPixels source;
    if (lock(&source) != DD_OK) {
        return 1;  // nothing to copy from: nothing is drawn
    }
    ZANLockedPixels target;
    if (destination->lock(&target) == DD_OK) {
        const RECT reach = destination->reachable_rect();
        const int64_t left = reach.left, top = reach.top;
        const int64_t right = reach.right < target.width ? reach.right : target.width;
        const int64_t bottom = reach.bottom < target.height ? reach.bottom : target.height;
        if (format->bytes == 4) {
            const Keyed32 rule{zan_blend_weight(opacity), format->colour_mask};
            blend_keyed(rule, source, target, x, y, left, top, right, bottom, colour_key());
        } else {
            const Keyed16 rule{zan_blend16(format->red_mask, format->green_mask,
                                           format->blue_mask, opacity),
                               format->colour_mask};
            blend_keyed(rule, source, target, x, y, left, top, right, bottom, colour_key());
        }
        if (destination->unlock(target) != DD_OK) {
            destination->unlock_again(target.pixels);
        }
    }
    if (unlock(source) != DD_OK) {
        unlock_again(source.pixels);
    }
    return 1;
}
