// What the differential scene and its comparison share: the sprite's size, the pixel value of
// each sprite place (every place a different value, so that a stretched pixel tells which
// source place it was sampled from), the places that hold the colour key, and the background
// under the stretches.
#ifndef ZAN_TESTS_DIFFERENTIAL_SCENE_FORMAT_H
#define ZAN_TESTS_DIFFERENTIAL_SCENE_FORMAT_H

#include <stdint.h>

namespace zanscene {

const int kSpriteW = 16;
const int kSpriteH = 12;
// Sprite values run from 0x0100 up; the background and the key (magenta) are outside that run.
const uint16_t kSpriteBase = 0x0100;
const uint16_t kBackground = 0x0000;

inline uint16_t sprite_value(int x, int y) {
    return (uint16_t)(kSpriteBase + (y << 5) + x);
}

// 1 when the value is a sprite pixel; its place goes to *x, *y.
inline int sprite_place(uint16_t v, int* x, int* y) {
    if (v < kSpriteBase)
        return 0;
    int px = (v - kSpriteBase) & 31, py = (v - kSpriteBase) >> 5;
    if (px >= kSpriteW || py >= kSpriteH)
        return 0;
    *x = px;
    *y = py;
    return 1;
}

// A sparse diagonal pattern: every row and column keeps places that are not the key.
inline int is_key_place(int x, int y) {
    return (x + y) % 7 == 3;
}

}  // namespace zanscene

#endif  // ZAN_TESTS_DIFFERENTIAL_SCENE_FORMAT_H
