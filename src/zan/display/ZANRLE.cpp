// ZANRLE: run-length encoding of 16-bit pictures row by row (with the ink spans made beside the
// runs), and the four draws that write the runs straight into a locked bitmap surface, cut to the
// surface's edges.
//
// Index of this file (each part begins at its "[SECTION]" line):
//   Rows of runs  one row's runs and their values
//   Encoding      the sprite, its ink spans, encoding a picture, loading a file
//   Drawing       draw modes, span and run writers for each pixel size, the writers chosen
//                 per format, the four draws into a locked surface
#include <zan/display/ZANRLE.h>

#include <new>
#include <stdlib.h>
#include <string.h>

#include <zan/base/debug_log.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/bmp_loader.h>
#include <zan/display/dd_errors.h>

// [SECTION] Rows of runs
ZANRLELine::ZANRLELine() : colors(nullptr), lengths(nullptr), run_count(0) {}

ZANRLELine::~ZANRLELine() {
    free(colors);
    free(lengths);
}

void ZANRLELine::set_runs(int count, const uint16_t* values, const uint16_t* run_lengths) {
    free(colors);
    free(lengths);
    colors = nullptr;
    lengths = nullptr;
    run_count = 0;
    if (count < 1) {
        return;
    }
    colors = (uint16_t*)malloc((size_t)count * sizeof(uint16_t));
    lengths = (uint16_t*)malloc((size_t)count * sizeof(uint16_t));
    if (colors == nullptr || lengths == nullptr) {
        free(colors);
        free(lengths);
        colors = nullptr;
        lengths = nullptr;
        return;
    }
    memcpy(colors, values, (size_t)count * sizeof(uint16_t));
    memcpy(lengths, run_lengths, (size_t)count * sizeof(uint16_t));
    run_count = count;
}

// [SECTION] Encoding
ZANRLE::ZANRLE() : lines(nullptr), line_count(0) {
    ink.spans = nullptr;
    ink.offsets = nullptr;
    ink.pixels = nullptr;
    ink.span_count = 0;
    ink.width = 0;
    ink.height = 0;
    ink.ready = 0;
    ink.offsets_pitch = 0;
}

namespace {

void free_ink(ZANRLEInk* ink) {
    free(ink->spans);
    free(ink->offsets);
    free(ink->pixels);
    ink->spans = nullptr;
    ink->offsets = nullptr;
    ink->pixels = nullptr;
    ink->offsets_pitch = 0;
    ink->span_count = 0;
    ink->width = 0;
    ink->height = 0;
    ink->ready = 0;
}

// The spans of non-zero pixels of width x height pixels, counted first and then stored in blocks
// of exactly that size. Leaves the ink not ready when a side does not fit 16 bits or memory runs
// out (the draws then use the rows of runs).
void build_ink(ZANRLEInk* ink, const uint16_t* pixels, int width, int height) {
    if (width > 0xFFFF || height > 0xFFFF) {
        return;
    }
    size_t span_count = 0;
    size_t pixel_count = 0;
    for (int y = 0; y < height; y++) {
        const uint16_t* row = pixels + (size_t)y * (size_t)width;
        for (int x = 0; x < width; x++) {
            if (row[x] != 0) {
                pixel_count++;
                if (x == 0 || row[x - 1] == 0) {
                    span_count++;
                }
            }
        }
    }
    const size_t blocks = span_count > 0 ? span_count : 1;
    ZANRLESpan* spans = (ZANRLESpan*)malloc(blocks * sizeof(ZANRLESpan));
    int32_t* offsets = (int32_t*)malloc(blocks * sizeof(int32_t));
    uint16_t* ink_pixels =
        (uint16_t*)malloc((pixel_count > 0 ? pixel_count : 1) * sizeof(uint16_t));
    if (spans == nullptr || offsets == nullptr || ink_pixels == nullptr) {
        free(spans);
        free(offsets);
        free(ink_pixels);
        return;
    }
    size_t n = 0;
    size_t p = 0;
    for (int y = 0; y < height; y++) {
        const uint16_t* row = pixels + (size_t)y * (size_t)width;
        int x = 0;
        while (x < width) {
            if (row[x] == 0) {
                x++;
                continue;
            }
            const int start = x;
            while (x < width && row[x] != 0) {
                ink_pixels[p++] = row[x++];
            }
            spans[n].row = (uint16_t)y;
            spans[n].x = (uint16_t)start;
            spans[n].length = (uint16_t)(x - start);
            spans[n].unused = 0;
            n++;
        }
    }
    ink->spans = spans;
    ink->offsets = offsets;
    ink->offsets_pitch = 0;
    ink->pixels = ink_pixels;
    ink->span_count = (int32_t)span_count;
    ink->width = width;
    ink->height = height;
    ink->ready = 1;
}

// Frees the rows of an encoding of `rows` rows.
void free_lines(ZANRLELine* lines, int rows) {
    if (lines == nullptr) {
        return;
    }
    for (int r = 0; r < rows; r++) {
        lines[r].~ZANRLELine();
    }
    free(lines);
}

}  // namespace

ZANRLE::~ZANRLE() {
    free_ink(&ink);
    free_lines(lines, line_count);
    lines = nullptr;
    line_count = 0;
}

int ZANRLE::encode(const uint16_t* pixels) {
    free_ink(&ink);
    free_lines(lines, line_count);
    lines = nullptr;
    line_count = 0;
    if (width < 1 || height < 1 || pixels == nullptr) {
        return 1;  // nothing to encode: the sprite has no rows and draws nothing
    }

    uint16_t* values = (uint16_t*)malloc((size_t)width * sizeof(uint16_t));
    uint16_t* run_lengths = (uint16_t*)malloc((size_t)width * sizeof(uint16_t));
    ZANRLELine* rows = (ZANRLELine*)malloc((size_t)height * sizeof(ZANRLELine));
    if (values == nullptr || run_lengths == nullptr || rows == nullptr) {
        free(values);
        free(run_lengths);
        free(rows);
        return 1;
    }

    for (int y = 0; y < height; y++) {
        new (&rows[y]) ZANRLELine();
        const uint16_t* row = pixels + (size_t)y * (size_t)width;
        uint16_t current = row[0];
        uint16_t length = 1;
        int runs = 1;
        int out = 0;
        for (int x = 1; x < width; x++) {
            // A run longer than a 16-bit length can hold goes on as a new run of the same value.
            if (row[x] != current || length == 0xFFFF) {
                values[out] = current;
                run_lengths[out] = length;
                out++;
                runs++;
                current = row[x];
                length = 1;
            } else {
                length++;
            }
        }
        values[out] = current;
        run_lengths[out] = length;
        rows[y].set_runs(runs, values, run_lengths);
    }

    free(values);
    free(run_lengths);
    lines = rows;
    line_count = height;
    build_ink(&ink, pixels, width, height);
    return 1;
}

int ZANRLE::load_file(const char* filename) {
    int file_width = 0;
    int file_height = 0;
    uint16_t* pixels = read_bmp_file(filename, &file_width, &file_height);
    if (pixels == nullptr) {
        return 0;  // the loader has said why; the sprite keeps what it had
    }
    free_ink(&ink);
    free_lines(lines, line_count);
    lines = nullptr;
    line_count = 0;
    width = file_width;
    height = file_height;
    encode(pixels);
    free(pixels);
    return 1;
}

// [SECTION] Drawing
namespace {

enum DrawMode {
    DRAW_ALL,       // every run in its own value (full_blit)
    DRAW_OWN,       // non-zero runs in their own value
    DRAW_COLORED,   // non-zero runs in one given value
    DRAW_GRADIENT,  // non-zero runs in the gradient entry of their row
    DRAW_MODES
};

// Pixels of 16 bits: the sprite's values are written as they are.
struct Pixel16 {
    typedef uint16_t Type;
    static inline uint16_t from(uint16_t v) { return v; }
};

// Pixels of 32 bits (X8R8G8B8, A8R8G8B8): the sprite's 5-6-5 values widened to 8 bits a
// channel, opaque.
struct Pixel32 {
    typedef uint32_t Type;
    static inline uint32_t from(uint16_t v) { return widen_565(v); }
};

// Writes the sprite's runs into locked surface memory. Everything is cut to the surface: rows
// above or below it are skipped and each run is trimmed to its columns, so a sprite that crosses
// an edge shows only its part inside and nothing is written outside the surface.
template <typename Pixel, int mode>
void draw_runs(const ZANRLE* sprite, typename Pixel::Type* surface, int pitch, int surface_width,
               int surface_height, int x, int y, uint16_t color, const uint16_t* gradient,
               int gradient_places) {
    typedef typename Pixel::Type T;
    if (sprite->lines == nullptr || sprite->width < 1 || sprite->height < 1) {
        return;
    }
    // Wholly outside: nothing to draw (the sums are taken wide, x and y may be anywhere).
    if ((long long)x >= surface_width || (long long)x + sprite->width <= 0 ||
        (long long)y >= surface_height || (long long)y + sprite->height <= 0) {
        return;
    }
    int first_row = y < 0 ? -y : 0;
    // Only rows that were encoded are read, should the owner have raised `height` since.
    int end_row = sprite->height < sprite->line_count ? sprite->height : sprite->line_count;
    if (y + end_row > surface_height) {
        end_row = surface_height - y;
    }

    for (int r = first_row; r < end_row; r++) {
        const ZANRLELine& line = sprite->lines[r];
        T* row = surface + (ptrdiff_t)pitch * (y + r);
        uint16_t row_value = color;
        if (mode == DRAW_GRADIENT) {
            row_value = gradient[r < gradient_places ? r : gradient_places - 1];
        }
        const uint16_t* colors = line.colors;
        const uint16_t* lengths = line.lengths;
        int runs = line.run_count;
        int position = x;  // surface column where the current run starts
        for (int j = 0; j < runs; j++) {
            int run_end = position + lengths[j];
            uint16_t value = colors[j];
            if (mode != DRAW_ALL && value == 0) {
                position = run_end;
                continue;
            }
            if (mode == DRAW_COLORED || mode == DRAW_GRADIENT) {
                value = row_value;
            }
            int start = position < 0 ? 0 : position;
            int stop = run_end > surface_width ? surface_width : run_end;
            const T pixel = Pixel::from(value);
            for (int i = start; i < stop; i++) {
                row[i] = pixel;
            }
            if (run_end >= surface_width) {
                break;  // the rest of the row lies beyond the right edge
            }
            position = run_end;
        }
    }
}

// Writes one span of `length` pixels (at least 1) at `out`.
template <typename Pixel, int mode>
inline void write_span(typename Pixel::Type* out, int length, int row, uint16_t color,
                       const uint16_t* gradient, int gradient_places, const uint16_t** own) {
    typedef typename Pixel::Type T;
    T* const stop = out + length;
    if (mode == DRAW_OWN) {
        const uint16_t* in = *own;
        do {
            *out++ = Pixel::from(*in++);
        } while (out < stop);
        *own = in;
    } else {
        uint16_t value = color;
        if (mode == DRAW_GRADIENT) {
            value = gradient[row < gradient_places ? row : gradient_places - 1];
        }
        const T pixel = Pixel::from(value);
        do {
            *out++ = pixel;
        } while (out < stop);
    }
}

// The sprite's ink spans written into locked surface memory, for a sprite that lies wholly
// inside the surface and whose spans were made at its present size (the caller checks both).
template <typename Pixel, int mode>
void draw_spans(ZANRLE* sprite, typename Pixel::Type* surface, int pitch, int x, int y,
                uint16_t color, const uint16_t* gradient, int gradient_places) {
    typedef typename Pixel::Type T;
    ZANRLEInk& ink = sprite->ink;
    const ZANRLESpan* const spans = ink.spans;
    int32_t* const offsets = ink.offsets;
    const int count = ink.span_count;
    const uint16_t* own = ink.pixels;
    T* const origin = surface + (ptrdiff_t)pitch * y + x;
    // Spans are short (a pixel or two on average in the program's fonts): the per-span work is
    // what counts. Their offsets are kept for the pitch last drawn on (the offsets fit 32 bits:
    // the sprite lies inside a surface whose rows are `pitch` pixels apart).
    if (ink.offsets_pitch == pitch) {
        for (int i = 0; i < count; i++) {
            write_span<Pixel, mode>(origin + offsets[i], spans[i].length, spans[i].row, color,
                                    gradient, gradient_places, &own);
        }
        return;
    }
    for (int i = 0; i < count; i++) {
        const int32_t offset = (int32_t)((ptrdiff_t)pitch * spans[i].row + spans[i].x);
        offsets[i] = offset;
        write_span<Pixel, mode>(origin + offset, spans[i].length, spans[i].row, color, gradient,
                                gradient_places, &own);
    }
    ink.offsets_pitch = pitch;
}

// 1 when the spans can stand for the rows of runs: made at the sprite's present size, and the
// sprite wholly inside a surface of the given size.
inline int spans_fit(const ZANRLE* sprite, int x, int y, int surface_width, int surface_height) {
    const ZANRLEInk& ink = sprite->ink;
    // x in 0 .. surface_width - width (and y likewise), by one unsigned comparison each.
    return ink.ready && ink.width == sprite->width && ink.height == sprite->height &&
           ink.height == sprite->line_count && ink.width <= surface_width &&
           ink.height <= surface_height && (unsigned)x <= (unsigned)(surface_width - ink.width) &&
           (unsigned)y <= (unsigned)(surface_height - ink.height);
}

// One sprite draw into locked memory: from the ink spans when they fit, else from the rows of
// runs (full_blit always takes the runs, which hold the transparent pixels too).
template <typename Pixel, int mode>
void write_glyph(ZANRLE* sprite, const ZANLockedPixels& locked, int x, int y, uint16_t color,
                 const uint16_t* gradient, int gradient_places) {
    typedef typename Pixel::Type T;
    T* const surface = (T*)locked.pixels;
    if (mode != DRAW_ALL && spans_fit(sprite, x, y, locked.width, locked.height)) {
        draw_spans<Pixel, mode>(sprite, surface, locked.pitch, x, y, color, gradient,
                                gradient_places);
    } else {
        draw_runs<Pixel, mode>(sprite, surface, locked.pitch, locked.width, locked.height, x, y,
                               color, gradient, gradient_places);
    }
}

template <typename Pixel>
void copy_row(uint8_t* destination, const uint16_t* source, int n) {
    typedef typename Pixel::Type T;
    T* out = (T*)destination;
    for (int i = 0; i < n; i++) {
        out[i] = Pixel::from(source[i]);
    }
}

}  // namespace

typedef void (*GlyphWriteFn)(ZANRLE* sprite, const ZANLockedPixels& locked, int x, int y,
                             uint16_t color, const uint16_t* gradient, int gradient_places);
typedef void (*PictureRowFn)(uint8_t* destination, const uint16_t* source, int n);

struct ZANGlyphWriters {
    int32_t bytes;  // pixel size written
    GlyphWriteFn write[DRAW_MODES];
    PictureRowFn copy_picture_row;
};

namespace {

template <typename Pixel>
constexpr ZANGlyphWriters writers_of() {
    return ZANGlyphWriters{(int32_t)sizeof(typename Pixel::Type),
                           {write_glyph<Pixel, DRAW_ALL>, write_glyph<Pixel, DRAW_OWN>,
                            write_glyph<Pixel, DRAW_COLORED>, write_glyph<Pixel, DRAW_GRADIENT>},
                           copy_row<Pixel>};
}

// One row per pixel size; the first is the one for formats outside the table.
const ZANGlyphWriters kWriters[] = {
    writers_of<Pixel16>(),
    writers_of<Pixel32>(),
};

}  // namespace

const ZANGlyphWriters* glyph_writers_for(const ZANPixelFormat* format) {
    if (format != nullptr) {
        for (const ZANGlyphWriters& w : kWriters) {
            if (w.bytes == format->bytes) {
                return &w;
            }
        }
    }
    return &kWriters[0];
}

void copy_picture_row(const ZANGlyphWriters* writers, uint8_t* destination, const uint16_t* source,
                      int n) {
    writers->copy_picture_row(destination, source, n);
}

namespace {

// The frame shared by the four draws: checks, lock, draw, unlock. Lock and Unlock failures are
// reported only when texts are given for them.
template <int mode>
int draw(ZANRLE* sprite, ZANBitmap* destination, int x, int y, uint16_t color,
         const uint16_t* gradient, int gradient_places, const char* invalid,
         const char* lock_failed, const char* unlock_failed) {
    if (destination == nullptr || destination->valid == 0 || destination->image == nullptr) {
        debug_log.write(invalid);
        return 0;
    }
    ZANLockedPixels locked;
    HRESULT result = destination->lock(&locked);
    if (lock_failed != nullptr) {
        dd_result = result;
    }
    if (result != DD_OK) {
        // No surface memory to write to: nothing is drawn and nothing is left locked.
        if (lock_failed != nullptr) {
            Log_DD_Error(result, lock_failed);
        }
        return 1;
    }

    if (locked.pixels != nullptr) {
        destination->glyph_writers->write[mode](sprite, locked, x, y, color, gradient,
                                                gradient_places);
    }

    result = destination->unlock(locked);
    if (unlock_failed != nullptr) {
        dd_result = result;
        if (result != DD_OK) {
            Log_DD_Error(result, unlock_failed);
        }
    }
    // A failed Unlock is tried again (the failure, where reported, is reported once).
    if (result != DD_OK) {
        destination->unlock_again(locked.pixels);
    }
    return 1;
}

}  // namespace

int ZANRLE::full_blit(ZANBitmap* destination, int x, int y) {
    return draw<DRAW_ALL>(
        this, destination, x, y, 0, nullptr, 0,
        "ZANRLE - ZANRLE::full_blit() - Error blitting: Destination surface invalid!",
        "ZANRLE - ZANRLE::full_blit() - Destination->image->Lock(NULL, &ddsd, DDLOCK_WAIT | "
        "DDLOCK_SURFACEMEMORYPTR, NULL);",
        "ZANRLE - ZANRLE::full_blit() - Destination->image->Unlock(ddsd.lpSurface);");
}

int ZANRLE::draw_full_sprite(ZANBitmap* destination, int x, int y) {
    return draw<DRAW_OWN>(
        this, destination, x, y, 0, nullptr, 0,
        "ZANRLE - ZANRLE::draw_full_sprite() - Error blitting: Destination surface invalid!",
        "ZANRLE - ZANRLE::draw_full_sprite() - Destination->image->Lock(NULL, &ddsd, DDLOCK_WAIT "
        "| DDLOCK_SURFACEMEMORYPTR, NULL);",
        "ZANRLE - ZANRLE::draw_full_sprite() - Destination->image->Unlock(ddsd.lpSurface);");
}

int ZANRLE::draw_full_colored_sprite(ZANBitmap* destination, int x, int y, uint16_t color) {
    return draw<DRAW_COLORED>(this, destination, x, y, color, nullptr, 0,
                              "ZANRLE - ZANRLE::draw_full_colored_sprite() - Error blitting: "
                              "Destination surface invalid!",
                              nullptr, nullptr);
}

int ZANRLE::draw_vertical_gradient_sprite(ZANBitmap* destination, int x, int y,
                                          ZANColorGradientTable* table) {
    const char* invalid =
        "ZANRLE - ZANRLE::draw_vertical_gradient_sprite() - Error blitting: Destination surface "
        "invalid!";
    if (destination == nullptr || destination->valid == 0) {
        debug_log.write(invalid);
        return 0;
    }
    // A table without entries has no colour to give: nothing is drawn.
    if (table == nullptr || table->colors == nullptr || table->places < 1) {
        return 1;
    }
    return draw<DRAW_GRADIENT>(this, destination, x, y, 0, table->colors, table->places, invalid,
                               nullptr, nullptr);
}
