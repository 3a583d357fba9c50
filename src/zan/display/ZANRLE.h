// ZANRLE: a sprite stored as rows of runs of equal 16-bit pixel values, drawn straight into the
// locked memory of a bitmap in its own colours, one colour, or one gradient entry per row.
#ifndef ZAN_DISPLAY_ZANRLE_H
#define ZAN_DISPLAY_ZANRLE_H

#include <stdint.h>

#include <zan/color/colors.h>

class ZANBitmap;

// One row of a sprite: `run_count` runs, each a pixel value and a length.
class ZANRLELine {
public:
    uint16_t* colors;
    uint16_t* lengths;
    int32_t run_count;

    ZANRLELine();
    ~ZANRLELine();
    ZANRLELine(const ZANRLELine&) = delete;
    ZANRLELine& operator=(const ZANRLELine&) = delete;
    // Copies the first `count` values and lengths into arrays of exactly that size.
    void set_runs(int count, const uint16_t* values, const uint16_t* run_lengths);
};

class ZANRLE {
public:
    int32_t width;
    int32_t height;
    ZANRLELine* lines;  // `height` rows, top first; null until encoded
    // Rows in `lines`: the height when they were encoded. The owner may set a new height before
    // encoding again, so the old rows are freed by this count, not by `height`.
    int32_t line_count;

    // Leaves width and height for the owner to set.
    ZANRLE();
    ~ZANRLE();
    ZANRLE(const ZANRLE&) = delete;
    ZANRLE& operator=(const ZANRLE&) = delete;

    // Encodes width x height pixels (rows top first, no gaps); width and height already set.
    // Rows of an earlier encoding are freed. Always 1.
    int encode(const uint16_t* pixels);
    // Reads a picture file and encodes it; 0 (the sprite unchanged) when it cannot be read.
    int load_file(const char* filename);

    // (x, y) is where the sprite's top-left pixel lands. Pixel value 0 is transparent for the
    // three sprite draws; full_blit draws every run. The part of a sprite that lies outside the
    // destination surface is cut off. 0 when the destination is invalid.
    int full_blit(ZANBitmap* destination, int x, int y);
    int draw_full_sprite(ZANBitmap* destination, int x, int y);
    int draw_full_colored_sprite(ZANBitmap* destination, int x, int y, uint16_t color);
    // Sprite row r takes entry r of the table (its last entry for rows past its end).
    int draw_vertical_gradient_sprite(ZANBitmap* destination, int x, int y,
                                      ZANColorGradientTable* table);
};

#endif  // ZAN_DISPLAY_ZANRLE_H
