// A translucent sprite blit: the pixels of a 32-bit bitmap that are not its colour key, blended
// over what a 32-bit destination holds at an opacity of 0 to 255 (the rule of blend_pixel.h),
// cut to the destination's clip rectangle when it has one and to its edges. What the print
// routines need for a translucent initial capital, whose scaled glyph sits in a bitmap of its
// own. Both bitmaps are locked for the copy; nothing is allocated.
#include <zan/display/ZANBitmap.h>

#include <zan/base/debug_log.h>
#include <zan/display/blend_pixel.h>
#include <zan/display/dd_errors.h>

namespace {

// The keyed, blended copy of `source` (w x h pixels of its memory) with its top-left pixel at
// (x, y) of `target`, the target's pixels outside [left, right) x [top, bottom) untouched.
void blend_keyed(const ZANLockedPixels& source, const ZANLockedPixels& target, int64_t x,
                 int64_t y, int64_t left, int64_t top, int64_t right, int64_t bottom, uint32_t key,
                 uint32_t w) {
    const int64_t first_column = left > x ? left : x;
    const int64_t end_column = right < x + source.width ? right : x + source.width;
    const int64_t first_row = top > y ? top : y;
    const int64_t end_row = bottom < y + source.height ? bottom : y + source.height;
    const uint32_t colour_bits = 0x00FFFFFFu;
    for (int64_t ty = first_row; ty < end_row; ty++) {
        const uint32_t* in = (const uint32_t*)source.pixels + (ptrdiff_t)source.pitch * (ty - y);
        uint32_t* out = (uint32_t*)target.pixels + (ptrdiff_t)target.pitch * ty;
        for (int64_t tx = first_column; tx < end_column; tx++) {
            const uint32_t ink = in[tx - x];
            if (((ink ^ key) & colour_bits) != 0) {
                out[tx] = zan_blend_pixel(zan_weigh(ink | 0xFF000000u, w), out[tx]);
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
    if (opacity < 0 || opacity > 255 || pixel_bytes != 4 || destination->pixel_bytes != 4) {
        debug_log.write(
            "ZANBitmap - ZANBitmap::blend_sprite() - Refused: 32-bit bitmaps only, opacity 0 to "
            "255");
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
        int64_t left = 0;
        int64_t top = 0;
        int64_t right = target.width;
        int64_t bottom = target.height;
        if (destination->has_clip) {
            const RECT& clip = destination->clip_rect;
            left = clip.left > left ? clip.left : left;
            top = clip.top > top ? clip.top : top;
            right = clip.right < right ? clip.right : right;
            bottom = clip.bottom < bottom ? clip.bottom : bottom;
        }
        blend_keyed(source, target, x, y, left, top, right, bottom, colour_key(),
                    zan_blend_weight(opacity));
        if (destination->unlock(target) != DD_OK) {
            destination->unlock_again(target.pixels);
        }
    }
    if (unlock(source) != DD_OK) {
        unlock_again(source.pixels);
    }
    return 1;
}
