/// \file
/// ZANRLE: a sprite stored as rows of runs of equal 16-bit pixel values, drawn straight into the
/// locked memory of a bitmap in its own colours, one colour, or one gradient entry per row, by the
/// glyph writers of the bitmap's pixel format; or blended over a bitmap at an opacity. A
/// sprite encoded from a picture of 8-bit channels as well keeps them (its wide ink), and the
/// draws on 32-bit bitmaps write those; 16-bit bitmaps always get the 16-bit values.
/// All glyph pixel writes happen in ZANRLE.cpp, the blended ones in ZANRLE_blend.cpp.
#ifndef ZAN_DISPLAY_ZANRLE_H
#define ZAN_DISPLAY_ZANRLE_H

#include <stdint.h>

#include <zan/base/pixel_format.h>
#include <zan/color/colors.h>

class ZANBitmap;
struct ZANGlyphWriters;

/// The writers of a pixel format: the sprite draws and the copy of picture rows into surface
/// memory for pixels of its size. A format outside the table (null) gets those of 16 bits.
/// Never null.
const ZANGlyphWriters* glyph_writers_for(const ZANPixelFormat* format);
/// Writes n picture pixels (16-bit values in the display's layout) at `destination` in the
/// writers' format.
void copy_picture_row(const ZANGlyphWriters* writers, uint8_t* destination, const uint16_t* source,
                      int n);

/// One row of a sprite: `run_count` runs, each a pixel value and a length. The rows of an
/// encoded sprite point into the sprite's one block of storage and own nothing; a row made on
/// its own owns what set_runs gives it (never call set_runs on a sprite's row).
class ZANRLELine {
public:
    uint16_t* colors;   ///< each run's pixel value (0: transparent for the sprite draws)
    uint16_t* lengths;  ///< each run's length in pixels
    int32_t run_count;  ///< runs in the row

    /// A row without runs.
    ZANRLELine();
    /// Frees the runs when the row owns them (set_runs gave them).
    ~ZANRLELine();
    /// Not copyable: it may own its runs.
    ///@{
    ZANRLELine(const ZANRLELine&) = delete;
    ZANRLELine& operator=(const ZANRLELine&) = delete;
    ///@}
    /// Copies the first `count` values and lengths into arrays of exactly that size.
    void set_runs(int count, const uint16_t* values, const uint16_t* run_lengths);
};

/// One stretch of a sprite row whose pixels are all non-zero (neighbouring runs of ink merged).
struct ZANRLESpan {
    uint16_t row;     ///< the sprite row, from the top
    uint16_t x;       ///< the span's first pixel, from the row's left end
    uint16_t length;  ///< pixels in the span
    uint16_t unused;  ///< keeps a span at 8 bytes
};

/// The ink of an encoded sprite as a list of spans, rows top first and left to right, with the
/// spans' pixels one after another in `pixels` (for draws in the sprite's own colours). Made by
/// encode beside the rows of runs; `ready` is 0 when there is none (nothing encoded, a side over
/// 65535 pixels, or no memory), and the draws then take the rows of runs. `offsets` holds each
/// span's distance in pixels from the sprite's top-left pixel on a surface whose rows are
/// `offsets_pitch` pixels apart (0: none yet); a draw on another pitch works them out again.
struct ZANRLEInk {
    ZANRLESpan* spans;  ///< `span_count` spans, rows top first and left to right
    int32_t* offsets;   ///< per span: pixels from the sprite's top-left pixel at `offsets_pitch`
    uint16_t* pixels;   ///< the spans' pixels one after another, in the order of `spans`
    int32_t span_count;  ///< spans in `spans`
    /// The sprite's size when encoded, pixels.
    ///@{
    int32_t width;
    int32_t height;
    ///@}
    int32_t ready;          ///< 1 when the spans hold the sprite's ink; 0 when there are none
    int32_t offsets_pitch;  ///< the row pitch in pixels `offsets` were worked out for (0: none)
};

/// The 8-bit channels of an encoded sprite's ink, for draws on 32-bit bitmaps: one opaque
/// 0xFFRRGGBB pixel per ink pixel, in the order of ZANRLEInk::pixels (the spans' pixels, rows top
/// first), and where each row's ink starts in it. Both null when the sprite was encoded from
/// 16-bit pixels alone (or has no ink spans); the 32-bit draws then widen the 16-bit values.
struct ZANRLEWide {
    uint32_t* pixels;    ///< one per ink pixel
    int32_t* row_start;  ///< per encoded row: the index in `pixels` of its first ink pixel
};

/// A sprite stored as rows of runs of equal 16-bit pixel values (and its ink as spans), drawn
/// straight into the locked memory of a bitmap by the glyph writers of the bitmap's pixel
/// format. In every draw (x, y) is where the sprite's top-left pixel lands; pixel value 0 is
/// transparent for every draw but full_blit, which draws every run. The part of a sprite that
/// lies outside the destination surface is cut off. A draw gives 0 when the destination is
/// invalid, else 1. The sprite draws write a sprite that lies wholly inside the surface from its
/// ink spans, one crossing an edge through the rows of runs; both give the same pixels.
class ZANRLE {
public:
    /// The sprite's size in pixels, set by the owner before encode.
    ///@{
    int32_t width;
    int32_t height;
    ///@}
    ZANRLELine* lines;  ///< `height` rows, top first; null until encoded
    /// Rows in `lines`: the height when they were encoded. The owner may set a new height before
    /// encoding again, so the old rows are freed by this count, not by `height`.
    int32_t line_count;
    /// The same ink as spans, for the draws of a sprite that lies wholly inside the surface.
    ZANRLEInk ink;
    /// The one allocation behind `lines`, their runs and the ink (null when not encoded).
    void* storage;
    /// The ink at 8 bits a channel, when encoded with them (encode with `rgb`); its own block.
    ZANRLEWide wide;

    /// Leaves width and height for the owner to set.
    ZANRLE();
    /// Frees the encoding.
    ~ZANRLE();
    /// Not copyable: it owns its encoding.
    ///@{
    ZANRLE(const ZANRLE&) = delete;
    ZANRLE& operator=(const ZANRLE&) = delete;
    ///@}

    /// Encodes width x height pixels (rows top first, no gaps); width and height already set.
    /// Rows of an earlier encoding are freed. Everything goes into one block of memory, so a
    /// sprite costs one allocation. Always 1 (out of memory: no rows).
    int encode(const uint16_t* pixels);
    /// The same, keeping the 8-bit channels of the same picture as well: `rgb` holds its
    /// width x height pixels as 0x??RRGGBB (top byte ignored), the runs, spans and transparency
    /// still come from `pixels` (each ink pixel's 16-bit value should be RGB16 of its channels).
    /// A null `rgb`, or a sprite too large for ink spans, keeps no wide ink. Always 1.
    int encode(const uint16_t* pixels, const uint32_t* rgb);
    /// Reads a picture file and encodes it; 0 (the sprite unchanged) when it cannot be read.
    int load_file(const char* filename);

    /// Draws every run, value 0 included: the sprite as an opaque rectangle.
    int full_blit(ZANBitmap* destination, int x, int y);
    /// Draws the sprite in its own colours (its wide ink on a 32-bit destination when it has
    /// one).
    int draw_full_sprite(ZANBitmap* destination, int x, int y);
    /// Draws every inked (non-zero) pixel of the sprite in `color`, an engine colour value: a
    /// packed 16-bit pixel or zan_rgb24 (<zan/color/colors.h>).
    int draw_full_colored_sprite(ZANBitmap* destination, int x, int y, uint32_t color);
    /// Draws the sprite's ink with row r in entry r of the table (its last entry for rows past
    /// its end); a 32-bit destination takes the table's 8-bit entries when it has them.
    int draw_vertical_gradient_sprite(ZANBitmap* destination, int x, int y,
                                      ZANColorGradientTable* table);

    /// \name Blended draws
    /// The three sprite draws blended over what the destination holds, at an opacity of 0
    /// (nothing drawn) to 255 (the same pixels as the draws above). On a 32-bit destination each
    /// channel is blended at 8 bits, colours widened from 5-6-5 as the 32-bit writers widen them
    /// where they are not of 8-bit channels already (a zan_rgb24 colour, a wide table, a sprite's
    /// wide ink); on a 16-bit one (5-6-5 or 5-5-5) each channel in its own bits, at one of 33
    /// weights. An opacity outside 0..255, or a destination of no known format, is refused (0,
    /// one log line). ZANRLE_blend.cpp gives the blending rules. With `clipped` 1 a blended draw
    /// is also cut to the destination's clip rectangle when it has one (as a blit onto it is);
    /// the plain draws never are.
    ///@{

    /// Blends the sprite in its own colours over the destination at `opacity` (0-255);
    /// `clipped` 1 also cuts it to the destination's clip rectangle. 1 when drawn, 0 when refused.
    int blend_full_sprite(ZANBitmap* destination, int x, int y, int opacity, int clipped = 0);
    /// Blends the sprite's ink in one colour over the destination at `opacity` (0-255);
    /// `clipped` 1 also cuts it to the destination's clip rectangle. 1 when drawn, 0 when refused.
    int blend_colored_sprite(ZANBitmap* destination, int x, int y, uint32_t color, int opacity,
                             int clipped = 0);
    /// Blends the sprite's ink, row r in entry r of `table`, over the destination at
    /// `opacity` (0-255); `clipped` 1 also cuts it to the destination's clip rectangle. 1 when
    /// drawn, 0 when refused.
    int blend_gradient_sprite(ZANBitmap* destination, int x, int y, ZANColorGradientTable* table,
                              int opacity, int clipped = 0);
    ///@}

private:
    // Frees the encoding (rows, runs, ink) and leaves the sprite without one.
    void release_encoding();
};

#endif  // ZAN_DISPLAY_ZANRLE_H
