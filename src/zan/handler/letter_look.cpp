// Per-letter effects: the frame's values of a text, each letter's offset, visibility and colour
// changes, the shake's hash, and the hue and fade of 16-bit pixels.
#include <zan/handler/letter_look.h>

#include <zan/base/ZANText.h>
#include <zan/base/float_trunc.h>
#include <zan/color/colors.h>
#include <zan/handler/easing.h>
#include <zan/handler/handler_time.h>
#include <zan/handler/text_handler.h>
#include <zan/handler/text_markup.h>

const int16_t zan_sine_1024[256] = {
    0, 25, 50, 75, 100, 125, 150, 175, 200, 224, 249, 273, 297, 321, 345, 369,
    392, 415, 438, 460, 483, 505, 526, 548, 569, 590, 610, 630, 650, 669, 688, 706,
    724, 742, 759, 775, 792, 807, 822, 837, 851, 865, 878, 891, 903, 915, 926, 936,
    946, 955, 964, 972, 980, 987, 993, 999, 1004, 1009, 1013, 1016, 1019, 1021, 1023, 1024,
    1024, 1024, 1023, 1021, 1019, 1016, 1013, 1009, 1004, 999, 993, 987, 980, 972, 964, 955,
    946, 936, 926, 915, 903, 891, 878, 865, 851, 837, 822, 807, 792, 775, 759, 742,
    724, 706, 688, 669, 650, 630, 610, 590, 569, 548, 526, 505, 483, 460, 438, 415,
    392, 369, 345, 321, 297, 273, 249, 224, 200, 175, 150, 125, 100, 75, 50, 25,
    0, -25, -50, -75, -100, -125, -150, -175, -200, -224, -249, -273, -297, -321, -345, -369,
    -392, -415, -438, -460, -483, -505, -526, -548, -569, -590, -610, -630, -650, -669, -688, -706,
    -724, -742, -759, -775, -792, -807, -822, -837, -851, -865, -878, -891, -903, -915, -926, -936,
    -946, -955, -964, -972, -980, -987, -993, -999, -1004, -1009, -1013, -1016, -1019, -1021, -1023, -1024,
    -1024, -1024, -1023, -1021, -1019, -1016, -1013, -1009, -1004, -999, -993, -987, -980, -972, -964, -955,
    -946, -936, -926, -915, -903, -891, -878, -865, -851, -837, -822, -807, -792, -775, -759, -742,
    -724, -706, -688, -669, -650, -630, -610, -590, -569, -548, -526, -505, -483, -460, -438, -415,
    -392, -369, -345, -321, -297, -273, -249, -224, -200, -175, -150, -125, -100, -75, -50, -25,
};

namespace {

// The largest parameter taken (pixels, letters, degrees or milliseconds): a million ms is over
// a quarter of an hour per wave, and larger numbers would only overflow the steps below.
const int32_t kLimit = 1000000;
// The largest offset in pixels.
const int32_t kPixels = 4096;

// Markup bits of a letter (ZANMarkupKind) as effect bits (ZANLetterEffect).
inline int32_t effects_of_marks(uint8_t marks) {
    return ((marks >> ZAN_MARK_WAVE) & 1) * ZAN_EFFECT_WAVE +
           ((marks >> ZAN_MARK_SHAKE) & 1) * ZAN_EFFECT_SHAKE +
           ((marks >> ZAN_MARK_RAINBOW) & 1) * ZAN_EFFECT_RAINBOW +
           ((marks >> ZAN_MARK_FADE) & 1) * ZAN_EFFECT_FADE;
}

// A parameter held to +-limit, its default when 0.
inline int32_t or_default(int32_t value, int32_t fallback, int32_t limit = kLimit) {
    if (value == 0)
        return fallback;
    return value < -limit ? -limit : (value > limit ? limit : value);
}

inline int32_t magnitude(int32_t v) {
    return v < 0 ? -v : v;
}

// The moment letter `index` starts arriving or fading: when the typewriter shows it, or
// `stagger` ms after the letter before.
inline float letter_start(const ZANLetterFrame& f, int index) {
    if (f.due != nullptr)
        return (float)f.due[index];
    if (f.typing_interval > 0.0f)
        return (float)(index + 1) * f.typing_interval;
    return (float)index * (float)f.fx.stagger;
}

// The share of a letter's own time gone, on `curve`; negative before it starts.
inline float letter_share(const ZANLetterFrame& f, int index, int32_t time, int curve) {
    float t = ((float)f.elapsed - letter_start(f, index)) / (float)magnitude(time);
    return t < 0.0f ? -1.0f : zan_ease(curve, t);
}

}  // namespace

void zan_letter_frame(const ZANTextNode* node, ZANLetterFrame* f) {
    ZANLetterEffects fx = node->effects;
    fx.wave_amplitude = or_default(fx.wave_amplitude, ZAN_WAVE_AMPLITUDE, kPixels);
    fx.wave_length = or_default(fx.wave_length, ZAN_WAVE_LENGTH);
    fx.wave_period = or_default(fx.wave_period, ZAN_WAVE_PERIOD);
    fx.shake_amplitude = magnitude(or_default(fx.shake_amplitude, ZAN_SHAKE_AMPLITUDE, kPixels));
    fx.shake_rate = magnitude(or_default(fx.shake_rate, 50));
    fx.arrive_offset = or_default(fx.arrive_offset, ZAN_ARRIVE_OFFSET, kPixels);
    fx.arrive_time = or_default(fx.arrive_time, ZAN_ARRIVE_TIME);
    fx.rainbow_period = or_default(fx.rainbow_period, ZAN_RAINBOW_PERIOD);
    fx.rainbow_step = or_default(fx.rainbow_step, ZAN_RAINBOW_STEP);
    fx.fade_time = or_default(fx.fade_time, ZAN_LETTER_FADE_TIME);
    fx.stagger = magnitude(or_default(fx.stagger, ZAN_LETTER_STAGGER));
    f->fx = fx;
    f->first = fx.first < 0 ? 0 : fx.first;
    f->end = fx.count > 0 && fx.count <= 0x7fffffff - f->first ? f->first + fx.count : 0x7fffffff;
    f->marks = node->markup != nullptr ? node->markup->marks : nullptr;
    f->colors = node->markup != nullptr ? node->markup->colors : nullptr;
    f->due = node->typing_schedule ? node->markup->due : nullptr;
    f->typing_interval = node->typed != ZAN_NOT_TYPING && node->full_length > 0
                             ? (float)node->duration / (float)node->full_length
                             : 0.0f;
    f->elapsed = node->elapsed;
    // The wave, the shake and the rainbow run on the text's age, so that they go on smoothly
    // from command to command; a negative period or length runs them the other way.
    uint32_t age = (uint32_t)ticks_diff(node->now, node->born);
    int64_t period = fx.wave_period;
    int64_t in_period = (int64_t)(age % (uint32_t)magnitude(fx.wave_period));
    f->wave_base = (int32_t)((in_period * 65536) / period);
    f->wave_step = 65536 / fx.wave_length;
    f->shake_tick = (int32_t)(age / (uint32_t)fx.shake_rate);
    int64_t rainbow = fx.rainbow_period;
    int64_t in_rainbow = (int64_t)(age % (uint32_t)magnitude(fx.rainbow_period));
    f->rainbow_base = (int32_t)((in_rainbow * 360) / rainbow);
    int kinds = node->markup != nullptr ? node->markup->kinds : 0;
    f->active = fx.apply != 0 || (kinds & ((1 << ZAN_MARK_PAUSE) - 1)) != 0;
    // A wave over the whole text and nothing else: the hook's short way.
    f->wave_only = fx.apply == ZAN_EFFECT_WAVE && f->first == 0 && f->end == 0x7fffffff &&
                   (kinds & ((1 << ZAN_MARK_PAUSE) - 1)) == 0;
}

void zan_letter_look(const ZANLetterFrame& f, int index, ZANLetterLook* look) {
    look->dx = 0;
    look->dy = 0;
    look->visible = 1;
    look->hue = -1;
    look->fade = 256;
    look->rgb = -1;
    if (index < 0 || index >= ZAN_TEXT_MAX)
        return;
    int32_t effects = index >= f.first && index < f.end ? f.fx.apply : 0;
    if (f.marks != nullptr) {
        uint8_t marks = f.marks[index];
        effects |= effects_of_marks(marks);
        if (marks & (1 << ZAN_MARK_COLOR))
            look->rgb = (int32_t)f.colors[index];
    }
    if (effects == 0)
        return;
    if (effects & ZAN_EFFECT_WAVE)
        look->dy += zan_wave_dy(f, index);
    if (effects & ZAN_EFFECT_SHAKE) {
        uint32_t h = zan_shake_hash((uint32_t)f.fx.shake_seed, (uint32_t)index,
                                    (uint32_t)f.shake_tick);
        uint32_t span = 2u * (uint32_t)f.fx.shake_amplitude + 1u;
        int32_t half = (int32_t)(span / 2);
        look->dx += (int32_t)((h & 0xffff) % span) - half;
        look->dy += (int32_t)((h >> 16) % span) - half;
    }
    if (effects & ZAN_EFFECT_ARRIVE) {
        float share = letter_share(f, index, f.fx.arrive_time, f.fx.arrive_ease);
        if (share < 0.0f)
            look->visible = 0;
        else
            look->dy -= trunc_to_int((float)f.fx.arrive_offset * (1.0f - share));
    }
    if (effects & ZAN_EFFECT_FADE) {
        float share = letter_share(f, index, f.fx.fade_time, ZAN_EASE_LINEAR);
        if (share <= 0.0f)
            look->visible = 0;
        else if (share < 1.0f)
            look->fade = trunc_to_int(share * 256.0f);
    }
    if (effects & ZAN_EFFECT_RAINBOW) {
        int64_t hue = ((int64_t)f.rainbow_base + (int64_t)index * f.fx.rainbow_step) % 360;
        look->hue = (int32_t)(hue < 0 ? hue + 360 : hue);
    }
}

uint32_t zan_shake_hash(uint32_t seed, uint32_t letter, uint32_t tick) {
    // Each number spread by its own odd constant, then the finaliser of a 32-bit mixing hash.
    uint32_t h = seed * 0x9E3779B9u ^ letter * 0x85EBCA6Bu ^ tick * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

int32_t zan_turn_hue(int32_t rgb, int degrees) {
    int r = (rgb >> 16) & 255;
    int g = (rgb >> 8) & 255;
    int b = rgb & 255;
    int max = r > g ? (r > b ? r : b) : (g > b ? g : b);
    int min = r < g ? (r < b ? r : b) : (g < b ? g : b);
    if (max == 0)
        return 0;
    // Hue in degrees and saturation in 1/256 (the hexcone model); the brightness is max.
    int chroma = max - min;
    int hue = 0;
    if (chroma > 0) {
        if (max == r)
            hue = 60 * (g - b) / chroma;
        else if (max == g)
            hue = 120 + 60 * (b - r) / chroma;
        else
            hue = 240 + 60 * (r - g) / chroma;
    }
    int saturation = chroma * 256 / max;
    if (saturation < 192)
        saturation = 192;
    hue = (int)((((int64_t)hue + degrees) % 360 + 360) % 360);
    // Back to red, green and blue: in each sixth of the circle one channel is the brightness,
    // one the floor and one climbs or falls between them.
    int low = max * (256 - saturation) / 256;
    int climb = low + (max - low) * (hue % 60) / 60;
    int fall = max - (max - low) * (hue % 60) / 60;
    switch (hue / 60) {
        case 0:
            r = max, g = climb, b = low;
            break;
        case 1:
            r = fall, g = max, b = low;
            break;
        case 2:
            r = low, g = max, b = climb;
            break;
        case 3:
            r = low, g = fall, b = max;
            break;
        case 4:
            r = climb, g = low, b = max;
            break;
        default:
            r = max, g = low, b = fall;
            break;
    }
    return (r << 16) | (g << 8) | b;
}

int32_t zan_pixel_rgb(uint16_t pixel) {
    int r = ((pixel >> (red_position & 15)) & ((1 << (red_bits & 15)) - 1)) << (red_shift & 15);
    int g = ((pixel >> (green_position & 15)) & ((1 << (green_bits & 15)) - 1))
            << (green_shift & 15);
    int b = ((pixel >> (blue_position & 15)) & ((1 << (blue_bits & 15)) - 1)) << (blue_shift & 15);
    return ((r & 255) << 16) | ((g & 255) << 8) | (b & 255);
}

uint16_t zan_rgb_pixel(int32_t rgb) {
    return RGB16((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
}

namespace {

// A 0xRRGGBB colour with the look's hue turn and fade.
int32_t look_rgb(int32_t rgb, const ZANLetterLook& look) {
    if (look.hue >= 0)
        rgb = zan_turn_hue(rgb, look.hue);
    if (look.fade < 256) {
        int r = ((rgb >> 16) & 255) * look.fade >> 8;
        int g = ((rgb >> 8) & 255) * look.fade >> 8;
        int b = (rgb & 255) * look.fade >> 8;
        rgb = (r << 16) | (g << 8) | b;
    }
    return rgb;
}

}  // namespace

uint32_t zan_look_color(uint32_t color, const ZANLetterLook& look) {
    if (!zan_is_rgb24(color))
        return zan_look_pixel((uint16_t)color, look);
    return 0xFF000000u | (uint32_t)look_rgb((int32_t)(color & 0xFFFFFFu), look);
}

uint16_t zan_look_pixel(uint16_t pixel, const ZANLetterLook& look) {
    return zan_rgb_pixel(look_rgb(zan_pixel_rgb(pixel), look));
}
