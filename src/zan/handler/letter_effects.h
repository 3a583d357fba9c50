/// \file
/// The per-letter effects a text command may carry: a wave, a shake, letters dropping or rising
/// into place, a rainbow and letters fading in one after another. Each effect covers the
/// command's range of letters when its bit is in `apply`, and the letters of its markup tag
/// ({wave}, {shake}, {rainbow}, {fade}) in any case; a parameter left 0 takes the default below.
/// A record of zeros applies nothing, so the design's commands draw as they always have.
#ifndef ZAN_HANDLER_LETTER_EFFECTS_H
#define ZAN_HANDLER_LETTER_EFFECTS_H

#include <stdint.h>

/// Bits of ZANLetterEffects::apply, one per effect.
enum ZANLetterEffect {
    ZAN_EFFECT_WAVE = 1,     ///< letters bob on a sine wave
    ZAN_EFFECT_SHAKE = 2,    ///< letters jitter round their places
    ZAN_EFFECT_ARRIVE = 4,   ///< drop-in (offset > 0) or rise-in (offset < 0)
    ZAN_EFFECT_RAINBOW = 8,  ///< letters' colours turn round the hue circle
    ZAN_EFFECT_FADE = 16     ///< letters fade in from the background one after another
};

/// \name Defaults of effect parameters left 0
/// Pixels, letters, milliseconds or degrees, as the field of ZANLetterEffects they stand for.
///@{
#define ZAN_WAVE_AMPLITUDE 4      ///< wave height, pixels
#define ZAN_WAVE_LENGTH 8         ///< letters per wave
#define ZAN_WAVE_PERIOD 1000      ///< milliseconds per wave
#define ZAN_SHAKE_AMPLITUDE 2     ///< shake reach, pixels either way
#define ZAN_ARRIVE_OFFSET 24      ///< distance a letter drops or rises into place, pixels
#define ZAN_ARRIVE_TIME 400       ///< milliseconds a letter takes to arrive
#define ZAN_RAINBOW_PERIOD 2000   ///< milliseconds per turn of the hue circle
#define ZAN_RAINBOW_STEP 30       ///< hue degrees between neighbouring letters
#define ZAN_LETTER_FADE_TIME 400  ///< milliseconds a letter takes to fade in
#define ZAN_LETTER_STAGGER 60     ///< milliseconds between neighbouring letters' starts
///@}

/// The per-letter effects of one text command. All zeros applies nothing; a parameter left 0
/// takes its default (ZAN_WAVE_AMPLITUDE and the rest).
struct ZANLetterEffects {
    int32_t apply;  ///< ZANLetterEffect bits covering the letters from `first`, `count` of them
    int32_t first;  ///< the first letter the `apply` bits cover, 0-based
    int32_t count;  ///< letters the `apply` bits cover; 0 or less: to the end of the text
    /// \name Wave
    /// Each letter raised by amplitude * sin(2 pi (time / period + index / length)).
    ///@{
    int32_t wave_amplitude;  ///< pixels
    int32_t wave_length;     ///< letters per wave
    int32_t wave_period;     ///< milliseconds per wave
    ///@}
    /// \name Shake
    /// Each letter moved within +- amplitude in x and y, new offsets every `shake_rate` ms,
    /// from a generator seeded with the seed, the letter and the time step (the same frames on
    /// the same clock).
    ///@{
    int32_t shake_amplitude;  ///< pixels either way, in x and in y
    int32_t shake_seed;       ///< the generator's seed: the same seed shakes the same way
    int32_t shake_rate;       ///< milliseconds between new offsets (0: every 50 ms)
    ///@}
    /// \name Arrival
    /// Letter k starts `stagger` ms after letter k - 1 (or when the typewriter shows it)
    /// `arrive_offset` pixels above (> 0, a drop) or below (< 0, a rise) its place and reaches
    /// it over `arrive_time` ms along the curve `arrive_ease` (a ZANEase).
    ///@{
    int32_t arrive_offset;  ///< pixels above (> 0) or below (< 0) its place a letter starts
    int32_t arrive_time;    ///< milliseconds a letter takes to reach its place
    int32_t arrive_ease;    ///< the curve of the way, a ZANEase
    ///@}
    /// \name Rainbow
    /// The letter's colours turned round the hue circle by 360 degrees every `period` ms,
    /// neighbouring letters `step` degrees apart; the style's own colours rotate with it.
    ///@{
    int32_t rainbow_period;  ///< milliseconds per full turn of the hue circle
    int32_t rainbow_step;    ///< hue degrees between neighbouring letters
    ///@}
    /// \name Fade per letter
    /// Letter k starts `stagger` ms after letter k - 1 (or when the typewriter shows it) at the
    /// background colour and reaches its colours after `fade_time` ms, along the command's fade
    /// curve, by its opacity: from transparent over what is there.
    ///@{
    int32_t fade_time;  ///< milliseconds a letter takes to reach its colours
    ///@}
    int32_t stagger;  ///< milliseconds between the starts of neighbouring letters (arrive, fade)
};

#endif  // ZAN_HANDLER_LETTER_EFFECTS_H
