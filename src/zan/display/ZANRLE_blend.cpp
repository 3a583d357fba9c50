// Translucent sprite draws: a ZANRLE sprite's ink blended over what a 32-bit bitmap (X8R8G8B8 or
// A8R8G8B8) already holds, at an opacity of 0 (nothing changes) to 255 (the plain draw's pixels).
// Each channel becomes (ink * w + under * (256 - w)) >> 8 with w = opacity + (opacity >> 7), so
// that 0 and 255 give exactly the pixel under and the ink; red and blue are worked on together in
// one 32-bit product, green and alpha in another. The alpha byte follows the same rule with an
// ink alpha of 255, so an A8R8G8B8 target's coverage grows as ink is laid over it. 16-bit targets
// take opacity 255 alone (the plain draw); any other opacity is refused there with one log line.
// The ink is taken at 8 bits a channel where it has them (a zan_rgb24 colour, a wide table's
// entries, a sprite's wide ink) and widened from 5-6-5 where it has not.
#include <zan/display/ZANRLE.h>

#include <zan/base/debug_log.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/blend_pixel.h>
#include <zan/display/dd_errors.h>

namespace {

typedef ZANWeightedInk WeightedInk;

inline WeightedInk weigh(uint32_t ink, uint32_t w) {
    return zan_weigh(ink, w);
}

inline uint32_t blend_pixel(const WeightedInk& ink, uint32_t under) {
    return zan_blend_pixel(ink, under);
}

enum BlendMode { BLEND_OWN, BLEND_COLORED, BLEND_GRADIENT };

// The sprite's ink spans blended into locked 32-bit memory, for a sprite wholly inside the
// surface whose spans were made at its present size (the caller checks both).
// The gradient entry of sprite row r as a 32-bit pixel.
inline uint32_t entry_of(const ZANColorGradientTable* table, int r) {
    const int i = r < table->places ? r : table->places - 1;
    return table->colors32 != nullptr ? table->colors32[i] : widen_565(table->colors[i]);
}

template <int mode>
void blend_spans(const ZANRLE* sprite, const ZANLockedPixels& locked, int x, int y, uint32_t ink,
                 const ZANColorGradientTable* table, uint32_t w) {
    const ZANRLEInk& spans = sprite->ink;
    uint32_t* const origin = (uint32_t*)locked.pixels + (ptrdiff_t)locked.pitch * y + x;
    const uint16_t* own = spans.pixels;
    const uint32_t* own32 = sprite->wide.pixels;
    WeightedInk weighted = weigh(ink, w);
    int weighted_row = -1;
    for (int i = 0; i < spans.span_count; i++) {
        const ZANRLESpan& span = spans.spans[i];
        uint32_t* out = origin + (ptrdiff_t)locked.pitch * span.row + span.x;
        uint32_t* const stop = out + span.length;
        if (mode == BLEND_OWN && own32 != nullptr) {
            do {
                *out = blend_pixel(weigh(*own32++, w), *out);
            } while (++out < stop);
            continue;
        }
        if (mode == BLEND_OWN) {
            do {
                *out = blend_pixel(weigh(widen_565(*own++), w), *out);
            } while (++out < stop);
            continue;
        }
        if (mode == BLEND_GRADIENT && span.row != weighted_row) {
            weighted = weigh(entry_of(table, span.row), w);
            weighted_row = span.row;
        }
        do {
            *out = blend_pixel(weighted, *out);
        } while (++out < stop);
    }
}

// The sprite's rows of runs blended into locked 32-bit memory, cut to the surface's edges.
template <int mode>
void blend_runs(const ZANRLE* sprite, const ZANLockedPixels& locked, int x, int y, uint32_t ink,
                const ZANColorGradientTable* table, uint32_t w) {
    if (sprite->lines == nullptr || sprite->width < 1 || sprite->height < 1) {
        return;
    }
    const int surface_width = locked.width;
    const int surface_height = locked.height;
    if ((long long)x >= surface_width || (long long)x + sprite->width <= 0 ||
        (long long)y >= surface_height || (long long)y + sprite->height <= 0) {
        return;
    }
    const ZANRLEInk& spans = sprite->ink;
    if (spans.ready && spans.width == sprite->width && spans.height == sprite->height &&
        spans.height == sprite->line_count && x >= 0 && y >= 0 &&
        (long long)x + spans.width <= surface_width &&
        (long long)y + spans.height <= surface_height) {
        blend_spans<mode>(sprite, locked, x, y, ink, table, w);
        return;
    }
    // Wide ink only beside spans made at the sprite's present size.
    const uint32_t* wide = mode == BLEND_OWN && spans.ready && spans.width == sprite->width &&
                                   spans.height == sprite->height &&
                                   spans.height == sprite->line_count
                               ? sprite->wide.pixels
                               : nullptr;
    uint32_t* const surface = (uint32_t*)locked.pixels;
    const int first_row = y < 0 ? -y : 0;
    int end_row = sprite->height < sprite->line_count ? sprite->height : sprite->line_count;
    if (y + end_row > surface_height) {
        end_row = surface_height - y;
    }
    for (int r = first_row; r < end_row; r++) {
        const ZANRLELine& line = sprite->lines[r];
        uint32_t* row = surface + (ptrdiff_t)locked.pitch * (y + r);
        uint32_t row_ink = ink;
        if (mode == BLEND_GRADIENT) {
            row_ink = entry_of(table, r);
        }
        const WeightedInk row_weighted = weigh(row_ink, w);
        const uint32_t* row_wide = wide != nullptr ? wide + sprite->wide.row_start[r] : nullptr;
        int position = x;
        for (int j = 0; j < line.run_count; j++) {
            const int run_end = position + line.lengths[j];
            const uint16_t value = line.colors[j];
            if (value != 0) {
                const int start = position < 0 ? 0 : position;
                const int stop = run_end > surface_width ? surface_width : run_end;
                if (row_wide != nullptr) {
                    const uint32_t* in = row_wide + (start - position);
                    for (int i = start; i < stop; i++) {
                        row[i] = blend_pixel(weigh(*in++, w), row[i]);
                    }
                    row_wide += line.lengths[j];
                } else {
                    const WeightedInk run_ink =
                        mode == BLEND_OWN ? weigh(widen_565(value), w) : row_weighted;
                    for (int i = start; i < stop; i++) {
                        row[i] = blend_pixel(run_ink, row[i]);
                    }
                }
            }
            if (run_end >= surface_width) {
                break;
            }
            position = run_end;
        }
    }
}

// The frame of the three blended draws: checks, the 16-bit rule, lock, draw, unlock.
template <int mode>
int blend(ZANRLE* sprite, ZANBitmap* destination, int x, int y, uint32_t color,
          const ZANColorGradientTable* table, int opacity, int clipped, const char* invalid,
          const char* refused) {
    if (destination == nullptr || destination->valid == 0 || destination->image == nullptr) {
        debug_log.write(invalid);
        return 0;
    }
    if (opacity < 0 || opacity > 255 || (destination->pixel_bytes != 4 && opacity != 255)) {
        debug_log.write(refused);
        return 0;
    }
    if (opacity == 0) {
        return 1;  // nothing shows
    }
    if (destination->pixel_bytes != 4) {
        // A 16-bit target at full opacity: the plain draws.
        if (mode == BLEND_OWN) {
            return sprite->draw_full_sprite(destination, x, y);
        }
        if (mode == BLEND_COLORED) {
            return sprite->draw_full_colored_sprite(destination, x, y, color);
        }
        return 1;  // the gradient draw's caller passes its table through the plain draw
    }
    int64_t cut_left = 0;
    int64_t cut_top = 0;
    ZANLockedPixels locked;
    HRESULT result = destination->lock(&locked);
    if (result != DD_OK) {
        return 1;  // no memory to draw into: nothing is drawn, nothing is left locked
    }
    if (locked.pixels != nullptr && clipped && destination->has_clip) {
        // The memory seen through the clip rectangle: the draw cuts the sprite to its edges.
        const RECT& clip = destination->clip_rect;
        cut_left = clip.left > 0 ? clip.left : 0;
        cut_top = clip.top > 0 ? clip.top : 0;
        const int64_t right = clip.right < locked.width ? clip.right : locked.width;
        const int64_t bottom = clip.bottom < locked.height ? clip.bottom : locked.height;
        if (right <= cut_left || bottom <= cut_top) {
            locked.width = 0;
            locked.height = 0;
        } else {
            locked.width = (int32_t)(right - cut_left);
            locked.height = (int32_t)(bottom - cut_top);
        }
    }
    if (locked.pixels != nullptr && locked.width > 0 && locked.height > 0) {
        ZANLockedPixels seen = locked;
        seen.pixels = (uint16_t*)((uint32_t*)locked.pixels + (ptrdiff_t)locked.pitch * cut_top +
                                  cut_left);
        const int64_t sx = (int64_t)x - cut_left;
        const int64_t sy = (int64_t)y - cut_top;
        if (sx > INT32_MIN && sy > INT32_MIN) {
            blend_runs<mode>(sprite, seen, (int)sx, (int)sy, zan_color_to_32(color), table,
                             zan_blend_weight(opacity));
        }
    }
    if (destination->unlock(locked) != DD_OK) {
        destination->unlock_again(locked.pixels);
    }
    return 1;
}

}  // namespace

int ZANRLE::blend_full_sprite(ZANBitmap* destination, int x, int y, int opacity, int clipped) {
    return blend<BLEND_OWN>(
        this, destination, x, y, 0, nullptr, opacity, clipped,
        "ZANRLE - ZANRLE::blend_full_sprite() - Error blitting: Destination surface invalid!",
        "ZANRLE - ZANRLE::blend_full_sprite() - Opacity refused: 0 to 255, and 255 alone on a "
        "16-bit surface");
}

int ZANRLE::blend_colored_sprite(ZANBitmap* destination, int x, int y, uint32_t color,
                                 int opacity, int clipped) {
    return blend<BLEND_COLORED>(
        this, destination, x, y, color, nullptr, opacity, clipped,
        "ZANRLE - ZANRLE::blend_colored_sprite() - Error blitting: Destination surface invalid!",
        "ZANRLE - ZANRLE::blend_colored_sprite() - Opacity refused: 0 to 255, and 255 alone on "
        "a 16-bit surface");
}

int ZANRLE::blend_gradient_sprite(ZANBitmap* destination, int x, int y,
                                  ZANColorGradientTable* table, int opacity, int clipped) {
    const char* invalid =
        "ZANRLE - ZANRLE::blend_gradient_sprite() - Error blitting: Destination surface invalid!";
    if (destination == nullptr || destination->valid == 0) {
        debug_log.write(invalid);
        return 0;
    }
    if (table == nullptr || table->colors == nullptr || table->places < 1) {
        return 1;
    }
    if (destination->pixel_bytes != 4 && opacity == 255) {
        return draw_vertical_gradient_sprite(destination, x, y, table);
    }
    return blend<BLEND_GRADIENT>(
        this, destination, x, y, 0, table, opacity, clipped, invalid,
        "ZANRLE - ZANRLE::blend_gradient_sprite() - Opacity refused: 0 to 255, and 255 alone on "
        "a 16-bit surface");
}
