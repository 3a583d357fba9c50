// What the differential scene and its comparison share: the sprite's size, the pixel value of
// each sprite place (every place a different value, so that a stretched pixel tells which
// source place it was sampled from), the places that hold the colour key, and the background
// under the stretches. The scene runs at 16 or 32 bits a pixel: the sprite is loaded as 16-bit
// engine values, which a 32-bit surface holds widened (5-6-5 read and widened by bit
// replication, opaque, as the engine loads every picture).
#ifndef ZAN_TESTS_DIFFERENTIAL_SCENE_FORMAT_H
#define ZAN_TESTS_DIFFERENTIAL_SCENE_FORMAT_H

#include <stdint.h>

#include <zan/base/pixel_format.h>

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

// The same for a pixel of a surface of `bytes` bytes a pixel (2 or 4): a 4-byte pixel is a
// sprite pixel only when it is exactly the widened form of one.
inline int sprite_place(uint32_t pixel, int bytes, int* x, int* y) {
    if (bytes != 4)
        return pixel <= 0xFFFFu && sprite_place((uint16_t)pixel, x, y);
    const uint16_t v = (uint16_t)(((pixel >> 8) & 0xF800u) | ((pixel >> 5) & 0x07E0u) |
                                  ((pixel >> 3) & 0x001Fu));
    return widen_565(v) == pixel && sprite_place(v, x, y);
}

// A sparse diagonal pattern: every row and column keeps places that are not the key.
inline int is_key_place(int x, int y) {
    return (x + y) % 7 == 3;
}

}  // namespace zanscene

#endif  // ZAN_TESTS_DIFFERENTIAL_SCENE_FORMAT_H
