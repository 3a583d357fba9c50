// Translucent sprite draws: a ZANRLE sprite's ink blended over what a bitmap already holds, at an
// opacity of 0 (nothing changes) to 255 (the plain draw's pixels), by the rules of blend_pixel.h.
// 32-bit targets (X8R8G8B8, A8R8G8B8): each channel becomes (ink * w + under * (256 - w)) >> 8
// with w = opacity + (opacity >> 7); the alpha byte follows the same rule with an ink alpha of
// 255, so an A8R8G8B8 target's coverage grows as ink is laid over it. The ink is taken at 8 bits
// a channel where it has them (a zan_rgb24 colour, a wide table's entries, a sprite's wide ink)
// and widened from 5-6-5 where it has not. 16-bit targets (5-6-5, 5-5-5): each channel becomes
// (ink * w16 + under * (32 - w16)) >> 5 in its own bits, w16 = (w + 4) >> 3, the ink being the
// plain draw's 16-bit pixels. Both rules give exactly the pixel under at 0 and the ink at 255.
#include <zan/display/ZANRLE.h>

#include <zan/base/debug_log.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/blend_pixel.h>
#include <zan/display/dd_errors.h>
#include <zan/display/pixel_ink.h>

namespace {

enum BlendMode { BLEND_OWN, BLEND_COLORED, BLEND_GRADIENT };

// The gradient entry of sprite row r (rows past the table's end take its last entry) as a
// pixel of P.
template <class P>
inline typename P::Type entry_of(const ZANColorGradientTable* table, int r) {
    return P::entry(table->colors, table->colors32, r < table->places ? r : table->places - 1);
}

// The 32-bit rule: ink as the plain draws' 32-bit pixels, weighed once per colour.
struct Rule32 {
    typedef ZANPixel32 P;
    typedef uint32_t Pixel;
    typedef ZANWeightedInk Ink;
    uint32_t w;

    Ink weigh(uint32_t ink) const { return zan_weigh(ink, w); }
    Pixel blend(const Ink& ink, Pixel under) const { return zan_blend_pixel(ink, under); }
};

// The 16-bit rule: ink as the plain draws' 16-bit pixels, spread and weighed once per colour.
struct Rule16 {
    typedef ZANPixel16 P;
    typedef uint16_t Pixel;
    typedef uint32_t Ink;
    ZANBlend16 rule;

    Ink weigh(uint16_t ink) const { return rule.weigh(ink); }
    Pixel blend(Ink ink, Pixel under) const { return rule.blend(ink, under); }
};

// The sprite's ink spans blended into locked memory, for a sprite wholly inside the surface
// whose spans were made at its present size (the caller checks both).
template <int mode, class Rule>
void blend_spans(const Rule& rule, const ZANRLE* sprite, const ZANLockedPixels& locked, int x,
                 int y, uint32_t color, const ZANColorGradientTable* table) {
    typedef typename Rule::Pixel Pixel;
    const ZANRLEInk& spans = sprite->ink;
    Pixel* const origin = (Pixel*)locked.pixels + (ptrdiff_t)locked.pitch * y + x;
    const uint16_t* own = spans.pixels;
    typedef typename Rule::P P;
    const uint32_t* own32 = P::kWide ? sprite->wide.pixels : nullptr;
    typename Rule::Ink weighted = rule.weigh(P::color(mode == BLEND_COLORED ? color : 0));
    int weighted_row = -1;
    for (int i = 0; i < spans.span_count; i++) {
        const ZANRLESpan& span = spans.spans[i];
        Pixel* out = origin + (ptrdiff_t)locked.pitch * span.row + span.x;
        Pixel* const stop = out + span.length;
        if (mode == BLEND_OWN && own32 != nullptr) {
            do {
                *out = rule.blend(rule.weigh((Pixel)*own32++), *out);
            } while (++out < stop);
            continue;
        }
        if (mode == BLEND_OWN) {
            do {
                *out = rule.blend(rule.weigh(P::from(*own++)), *out);
            } while (++out < stop);
            continue;
        }
        if (mode == BLEND_GRADIENT && span.row != weighted_row) {
            weighted = rule.weigh(entry_of<P>(table, span.row));
            weighted_row = span.row;
        }
        do {
            *out = rule.blend(weighted, *out);
        } while (++out < stop);
    }
}

// The sprite's rows of runs blended into locked memory, cut to the surface's edges.
template <int mode, class Rule>
void blend_runs(const Rule& rule, const ZANRLE* sprite, const ZANLockedPixels& locked, int x,
                int y, uint32_t color, const ZANColorGradientTable* table) {
    typedef typename Rule::Pixel Pixel;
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
    const bool spans_fit = spans.ready && spans.width == sprite->width &&
                           spans.height == sprite->height && spans.height == sprite->line_count;
    if (spans_fit && x >= 0 && y >= 0 && (long long)x + spans.width <= surface_width &&
        (long long)y + spans.height <= surface_height) {
        blend_spans<mode>(rule, sprite, locked, x, y, color, table);
        return;
    }
    // Wide ink only beside spans made at the sprite's present size.
    typedef typename Rule::P P;
    const uint32_t* wide =
        P::kWide && mode == BLEND_OWN && spans_fit ? sprite->wide.pixels : nullptr;
    Pixel* const surface = (Pixel*)locked.pixels;
    const int first_row = y < 0 ? -y : 0;
    int end_row = sprite->height < sprite->line_count ? sprite->height : sprite->line_count;
    if (y + end_row > surface_height) {
        end_row = surface_height - y;
    }
    const typename Rule::Ink colored = rule.weigh(P::color(mode == BLEND_COLORED ? color : 0));
    for (int r = first_row; r < end_row; r++) {
        const ZANRLELine& line = sprite->lines[r];
        Pixel* row = surface + (ptrdiff_t)locked.pitch * (y + r);
        const typename Rule::Ink row_weighted =
            mode == BLEND_GRADIENT ? rule.weigh(entry_of<P>(table, r)) : colored;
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
                        row[i] = rule.blend(rule.weigh((Pixel)*in++), row[i]);
                    }
                    row_wide += line.lengths[j];
                } else {
                    const typename Rule::Ink run_ink =
                        mode == BLEND_OWN ? rule.weigh(P::from(value)) : row_weighted;
                    for (int i = start; i < stop; i++) {
                        row[i] = rule.blend(run_ink, row[i]);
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

// The locked memory seen through the clip rectangle (when `clipped` and the bitmap has one),
// the rule of its pixel size, and the draw.
template <int mode, class Rule>
void blend_seen(const Rule& rule, ZANRLE* sprite, ZANBitmap* destination, ZANLockedPixels locked,
                int x, int y, uint32_t color, const ZANColorGradientTable* table, int clipped) {
    typedef typename Rule::Pixel Pixel;
    int64_t cut_left = 0;
    int64_t cut_top = 0;
    if (clipped && destination->has_clip) {
        // The draw cuts the sprite to the clip rectangle's edges. (ZANBitmap::reachable_rect
        // gives the same rectangle; written out here, per glyph, it costs about 1 % less on the
        // translucent off-screen route, by callgrind.)
        const RECT& clip = destination->clip_rect;
        cut_left = clip.left > 0 ? clip.left : 0;
        cut_top = clip.top > 0 ? clip.top : 0;
        const int64_t right = clip.right < locked.width ? clip.right : locked.width;
        const int64_t bottom = clip.bottom < locked.height ? clip.bottom : locked.height;
        if (right <= cut_left || bottom <= cut_top) {
            return;
        }
        locked.width = (int32_t)(right - cut_left);
        locked.height = (int32_t)(bottom - cut_top);
    }
    if (locked.width <= 0 || locked.height <= 0) {
        return;
    }
    locked.pixels =
        (uint16_t*)((Pixel*)locked.pixels + (ptrdiff_t)locked.pitch * cut_top + cut_left);
    const int64_t sx = (int64_t)x - cut_left;
    const int64_t sy = (int64_t)y - cut_top;
    if (sx > INT32_MIN && sy > INT32_MIN) {
        blend_runs<mode>(rule, sprite, locked, (int)sx, (int)sy, color, table);
    }
}

// The frame of the three blended draws: checks, lock, draw, unlock.
template <int mode>
int blend(ZANRLE* sprite, ZANBitmap* destination, int x, int y, uint32_t color,
          const ZANColorGradientTable* table, int opacity, int clipped, const char* invalid,
          const char* refused) {
    if (destination == nullptr || destination->valid == 0 || destination->image == nullptr) {
        debug_log.write(invalid);
        return 0;
    }
    const ZANPixelFormat* format = destination->format;
    if (opacity < 0 || opacity > 255 || format == nullptr) {
        debug_log.write(refused);
        return 0;
    }
    if (opacity == 0) {
        return 1;  // nothing shows
    }
    ZANLockedPixels locked;
    HRESULT result = destination->lock(&locked);
    if (result != DD_OK) {
        return 1;  // no memory to draw into: nothing is drawn, nothing is left locked
    }
    if (locked.pixels != nullptr) {
        if (format->bytes == 4) {
            const Rule32 rule{zan_blend_weight(opacity)};
            blend_seen<mode>(rule, sprite, destination, locked, x, y, color, table, clipped);
        } else {
            const Rule16 rule{zan_blend16(format->red_mask, format->green_mask,
                                          format->blue_mask, opacity)};
            blend_seen<mode>(rule, sprite, destination, locked, x, y, color, table, clipped);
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
        "ZANRLE - ZANRLE::blend_full_sprite() - Opacity refused: 0 to 255, on a surface of a "
        "known format");
}

int ZANRLE::blend_colored_sprite(ZANBitmap* destination, int x, int y, uint32_t color,
                                 int opacity, int clipped) {
    return blend<BLEND_COLORED>(
        this, destination, x, y, color, nullptr, opacity, clipped,
        "ZANRLE - ZANRLE::blend_colored_sprite() - Error blitting: Destination surface invalid!",
        "ZANRLE - ZANRLE::blend_colored_sprite() - Opacity refused: 0 to 255, on a surface of a "
        "known format");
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
    return blend<BLEND_GRADIENT>(
        this, destination, x, y, 0, table, opacity, clipped, invalid,
        "ZANRLE - ZANRLE::blend_gradient_sprite() - Opacity refused: 0 to 255, on a surface of "
        "a known format");
}
