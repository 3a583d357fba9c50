// The per-letter effects a text command may carry: a wave, a shake, letters dropping or rising
// into place, a rainbow and letters fading in one after another. Each effect covers the
// command's range of letters when its bit is in `apply`, and the letters of its markup tag
// ({wave}, {shake}, {rainbow}, {fade}) in any case; a parameter left 0 takes the default below.
// A record of zeros applies nothing, so the design's commands draw as they always have.
#ifndef ZAN_HANDLER_LETTER_EFFECTS_H
#define ZAN_HANDLER_LETTER_EFFECTS_H

#include <stdint.h>

// Bits of `apply`, one per effect.
enum ZANLetterEffect {
    ZAN_EFFECT_WAVE = 1,
    ZAN_EFFECT_SHAKE = 2,
    ZAN_EFFECT_ARRIVE = 4,  // drop-in (offset > 0) or rise-in (offset < 0)
    ZAN_EFFECT_RAINBOW = 8,
    ZAN_EFFECT_FADE = 16
};

// Defaults of parameters left 0.
#define ZAN_WAVE_AMPLITUDE 4
#define ZAN_WAVE_LENGTH 8
#define ZAN_WAVE_PERIOD 1000
#define ZAN_SHAKE_AMPLITUDE 2
#define ZAN_ARRIVE_OFFSET 24
#define ZAN_ARRIVE_TIME 400
#define ZAN_RAINBOW_PERIOD 2000
#define ZAN_RAINBOW_STEP 30
#define ZAN_LETTER_FADE_TIME 400
#define ZAN_LETTER_STAGGER 60

struct ZANLetterEffects {
    int32_t apply;  // ZANLetterEffect bits covering the letters from `first`, `count` of them
    int32_t first;
    int32_t count;  // 0 or less: to the end of the text
    // Wave: each letter raised by amplitude * sin(2 pi (time / period + index / length)).
    int32_t wave_amplitude;  // pixels
    int32_t wave_length;     // letters per wave
    int32_t wave_period;     // milliseconds per wave
    // Shake: each letter moved within +- amplitude in x and y, new offsets every `shake_rate` ms,
    // from a generator seeded with the seed, the letter and the time step (the same frames on
    // the same clock).
    int32_t shake_amplitude;
    int32_t shake_seed;
    int32_t shake_rate;  // milliseconds between new offsets (0: every 50 ms)
    // Arrival: letter k starts `stagger` ms after letter k - 1 (or when the typewriter shows it)
    // `arrive_offset` pixels above (> 0, a drop) or below (< 0, a rise) its place and reaches it
    // over `arrive_time` ms along the curve `arrive_ease` (a ZANEase).
    int32_t arrive_offset;
    int32_t arrive_time;
    int32_t arrive_ease;
    // Rainbow: the letter's colours turned round the hue circle by 360 degrees every `period`
    // ms, neighbouring letters `step` degrees apart; the style's own colours rotate with it.
    int32_t rainbow_period;
    int32_t rainbow_step;
    // Fade per letter: letter k starts `stagger` ms after letter k - 1 (or when the typewriter
    // shows it) at the background colour and reaches its colours after `fade_time` ms, along the
    // command's fade curve: on a 32-bit surface by its opacity, from transparent over what is
    // there; on a 16-bit one by its colours, from black.
    int32_t fade_time;
    int32_t stagger;  // milliseconds between the starts of neighbouring letters (arrive, fade)
};

#endif  // ZAN_HANDLER_LETTER_EFFECTS_H
