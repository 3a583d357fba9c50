/// \file
/// The per-letter effects worked out for one letter: where it moves, whether it shows, and how
/// its colours change. A text's effects are read once per frame into a ZANLetterFrame (the
/// wave's phase, the shake's time step, the command's time, the typewriter's pace), then each
/// letter's look is a few integer steps from it: a table sine, a hash, at most one curve. The
/// colour helpers turn the colours of a letter's style (16-bit pixels, or 8-bit channels on
/// 32-bit targets) round the hue circle and fade them from black (the text handler fades letters
/// by opacity instead, and calls them with no fade). Nothing here
/// allocates or draws.
#ifndef ZAN_HANDLER_LETTER_LOOK_H
#define ZAN_HANDLER_LETTER_LOOK_H

#include <stdint.h>

#include <zan/handler/letter_effects.h>

class ZANTextNode;
struct ZANPlacedGlyph;

/// One text's effects for one frame, read once by zan_letter_frame() and then used for every
/// letter.
struct ZANLetterFrame {
    ZANLetterEffects fx;       ///< the command's, with the defaults filled in
    const uint8_t* marks;      ///< per letter: the markup's range bits (null: no markup)
    const uint32_t* colors;    ///< per letter inside {color}: 0xRRGGBB
    const int32_t* due;        ///< the typewriter's times per letter (null: an even typewriter)
    /// The letters the command's `apply` bits cover: first .. end - 1.
    ///@{
    int32_t first;
    int32_t end;
    ///@}
    int32_t wave_base;         ///< the wave's phase at letter 0, in 1/65536 turns
    int32_t wave_step;         ///< the wave's phase from letter to letter, in 1/65536 turns
    int32_t shake_tick;        ///< the shake's time step (elapsed time / shake rate)
    int32_t rainbow_base;      ///< the rainbow's hue turn at letter 0, degrees
    int32_t elapsed;           ///< milliseconds into the command
    float typing_interval;     ///< ms per letter of an even typewriter (0: not typing)
    int32_t active;            ///< 0: no letter of the text is touched this frame
    int32_t wave_only;         ///< 1: a wave over every letter is all there is
};

/// sin(2 pi i / 256) * 1024, rounded.
extern const int16_t zan_sine_1024[256];

/// The wave's offset of letter `index` (pixels down; negative raises it).
inline int32_t zan_wave_dy(const ZANLetterFrame& f, int index) {
    // Unsigned: the phase wraps round the turn.
    uint32_t turn = (uint32_t)f.wave_base + (uint32_t)index * (uint32_t)f.wave_step;
    return -((f.fx.wave_amplitude * zan_sine_1024[(turn >> 8) & 255] + 512) >> 10);
}

/// What the effects make of one letter.
struct ZANLetterLook {
    int32_t dx;       ///< pixels right
    int32_t dy;       ///< pixels down
    int32_t visible;  ///< 1: drawn; 0: not drawn this frame
    int32_t hue;      ///< degrees to turn its colours (rainbow), -1: none
    int32_t fade;     ///< its share of its colours in 1/256 (256: all of them)
    int32_t rgb;      ///< {color}: its colour as 0xRRGGBB, -1: its style's
};

/// Reads the node's effects and time into `frame`.
void zan_letter_frame(const ZANTextNode* node, ZANLetterFrame* frame);
/// The look of letter `index` (0 = the first letter of the text shown, the initial capital
/// included).
void zan_letter_look(const ZANLetterFrame& frame, int index, ZANLetterLook* look);

/// The glyph hook of a node with letter effects (`user` is the node): its letter's look applied
/// to each placed glyph.
void zan_letter_hook(ZANPlacedGlyph* glyph, void* user);

/// The shake's generator: a 32-bit hash of the seed, the letter and the time step (the same
/// numbers on every machine and every run).
uint32_t zan_shake_hash(uint32_t seed, uint32_t letter, uint32_t tick);

/// A 0xRRGGBB colour turned `degrees` round the hue circle, with its saturation raised to at
/// least 3/4 so that white and greys take the hue too; its brightness is kept.
int32_t zan_turn_hue(int32_t rgb, int degrees);
/// A 16-bit pixel of the display's layout as 0xRRGGBB.
int32_t zan_pixel_rgb(uint16_t pixel);
/// A 0xRRGGBB colour as a 16-bit pixel of the display's layout.
uint16_t zan_rgb_pixel(int32_t rgb);
/// The pixel with `look`'s colour changes (hue, then fade) applied.
uint16_t zan_look_pixel(uint16_t pixel, const ZANLetterLook& look);
/// The same for an engine colour value of either kind (<zan/color/colors.h>): a 16-bit pixel
/// as zan_look_pixel changes it, 8-bit channels (zan_rgb24) changed at 8 bits a channel and
/// kept so.
uint32_t zan_look_color(uint32_t color, const ZANLetterLook& look);

#endif  // ZAN_HANDLER_LETTER_LOOK_H
