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

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <zan/base/debug_log.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/bmp_loader.h>
#include <zan/display/dd_errors.h>
#include <zan/display/pixel_ink.h>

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
ZANRLE::ZANRLE() : lines(nullptr), line_count(0), storage(nullptr) {
    wide.pixels = nullptr;
    wide.row_start = nullptr;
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

// What one encoding holds, counted before its block is allocated.
struct EncodingSize {
    size_t runs;
    size_t spans;
    size_t ink_pixels;
};

// Where the fill pass writes: the next run and span of the block, and the next ink pixel
// (spans null: the ink is not kept).
struct EncodingOut {
    uint16_t* colors;
    uint16_t* lengths;
    ZANRLESpan* spans;
    uint16_t* ink_pixels;
};

// Bits 0-7 of *changes: pixel x + i differs from the pixel before it (never set for the row's
// first pixel); of *ink: pixel x + i is not 0. `count` pixels (1 to 8) are looked at, bits past
// them are 0; `readable` pixels from the row's start may be read (8 at a time when they are
// there, whatever `count` says).
inline void row_masks(const uint16_t* row, int x, int count, size_t readable, unsigned* changes,
                      unsigned* ink) {
    const unsigned wanted = (1u << count) - 1u;
#ifdef __SSE2__
    if (readable >= (size_t)x + 8) {
        const __m128i v = _mm_loadu_si128((const __m128i*)(row + x));
        // Each pixel beside the one before it (the row's first beside 0, and left out below).
        const __m128i before =
            x > 0 ? _mm_loadu_si128((const __m128i*)(row + x - 1)) : _mm_slli_si128(v, 2);
        const __m128i zero = _mm_setzero_si128();
        const __m128i same = _mm_cmpeq_epi16(v, before);
        const __m128i blank = _mm_cmpeq_epi16(v, zero);
        const unsigned both = (unsigned)_mm_movemask_epi8(_mm_packs_epi16(same, blank));
        *changes = ~both & wanted & (x > 0 ? ~0u : ~1u);
        *ink = ~(both >> 8) & wanted;
        return;
    }
#endif
    (void)readable;
    unsigned c = 0, k = 0;
    for (int i = 0; i < count; i++) {
        const uint16_t p = row[x + i];
        if (x + i > 0 && p != row[x + i - 1]) {
            c |= 1u << i;
        }
        if (p != 0) {
            k |= 1u << i;
        }
    }
    *changes = c;
    *ink = k;
}

// Number of bits set in each byte value.
struct BitCounts {
    uint8_t n[256];
    constexpr BitCounts() : n() {
        for (int i = 0; i < 256; i++) {
            n[i] = (uint8_t)((i & 1) + ((i >> 1) & 1) + ((i >> 2) & 1) + ((i >> 3) & 1) +
                             ((i >> 4) & 1) + ((i >> 5) & 1) + ((i >> 6) & 1) + ((i >> 7) & 1));
        }
    }
};
constexpr BitCounts kBitCounts;

// The runs, spans and ink pixels of width x height pixels (rows top first, no gaps). The
// picture is looked at as one row of all its pixels, 8 at a time: a run or a span starts where a
// pixel differs from the one before it, or is ink after no ink; then each row's first pixel is
// set right (it always starts a run, and starts a span when it is ink, whatever the row before
// ends with). Runs longer than 65535 pixels (rows wider than that) count as the runs they are
// split into.
EncodingSize count_encoding(const uint16_t* pixels, int width, int height) {
    const size_t total = (size_t)width * (size_t)height;
    EncodingSize size = {0, 0, 0};
    size_t changes_total = 0;
    size_t x = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    if (total >= 9) {
        // Pixel 0 has no pixel before it: the blocks start at pixel 1.
        for (x = 1; x + 8 <= total; x += 8) {
            const __m128i v = _mm_loadu_si128((const __m128i*)(pixels + x));
            const __m128i before = _mm_loadu_si128((const __m128i*)(pixels + x - 1));
            const __m128i blank = _mm_cmpeq_epi16(v, zero);
            const __m128i blank_before = _mm_cmpeq_epi16(before, zero);
            const unsigned same_blank =
                (unsigned)_mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(v, before), blank));
            const unsigned ink = ~(same_blank >> 8) & 0xFFu;
            const unsigned ink_before =
                ~(unsigned)_mm_movemask_epi8(_mm_packs_epi16(blank_before, zero)) & 0xFFu;
            changes_total += kBitCounts.n[~same_blank & 0xFFu];
            size.spans += kBitCounts.n[ink & ~ink_before];
            size.ink_pixels += kBitCounts.n[ink];
        }
    }
#endif
    if (x == 0) {
        x = 1;
    }
    for (; x < total; x++) {
        changes_total += pixels[x] != pixels[x - 1];
        size.spans += pixels[x] != 0 && pixels[x - 1] == 0;
        size.ink_pixels += pixels[x] != 0;
    }
    // Pixel 0, then every row's first pixel put right.
    size.spans += pixels[0] != 0;
    size.ink_pixels += pixels[0] != 0;
    for (int y = 1; y < height; y++) {
        const size_t start = (size_t)y * (size_t)width;
        changes_total -= pixels[start] != pixels[start - 1];
        size.spans += pixels[start] != 0 && pixels[start - 1] != 0;
    }
    size.runs = changes_total + (size_t)height;
    if (width > 0xFFFF) {
        // Long runs split: counted by walking the rows' runs.
        for (int y = 0; y < height; y++) {
            const uint16_t* row = pixels + (size_t)y * (size_t)width;
            int run_start = 0;
            for (int i = 1; i <= width; i++) {
                if (i == width || row[i] != row[run_start]) {
                    size.runs += (size_t)((i - run_start - 1) / 0xFFFF);
                    run_start = i;
                }
            }
        }
    }
    return size;
}

// Writes a run of `length` pixels of `value` (as several runs when it is over 65535 long);
// gives the number of runs written.
inline int put_run(EncodingOut* out, uint16_t value, int length) {
    int runs = 1;
    for (; length > 0xFFFF; length -= 0xFFFF, runs++) {
        *out->colors++ = value;
        *out->lengths++ = 0xFFFF;
    }
    *out->colors++ = value;
    *out->lengths++ = (uint16_t)length;
    return runs;
}

// Writes the span of ink [start, end) of row y, and its pixels.
inline void put_span(EncodingOut* out, const uint16_t* row, int y, int start, int end) {
    ZANRLESpan* span = out->spans++;
    span->row = (uint16_t)y;
    span->x = (uint16_t)start;
    span->length = (uint16_t)(end - start);
    span->unused = 0;
    const uint16_t* in = row + start;
    uint16_t* to = out->ink_pixels;
    for (int i = 0; i < end - start; i++) {
        to[i] = in[i];
    }
    out->ink_pixels += end - start;
}

// Writes the rows of runs of width x height pixels into `lines` and `out`, and the ink spans
// when out->spans is not null.
void write_encoding(const uint16_t* pixels, int width, int height, ZANRLELine* lines,
                    EncodingOut* out) {
    const size_t total = (size_t)width * (size_t)height;
    const int keep_spans = out->spans != nullptr;
    for (int y = 0; y < height; y++) {
        const size_t start = (size_t)y * (size_t)width;
        const uint16_t* row = pixels + start;
        // The rows live in the block and are never destroyed one by one: they own nothing.
        ZANRLELine* line = new (&lines[y]) ZANRLELine();
        line->colors = out->colors;
        line->lengths = out->lengths;
        int runs = 0;
        int run_start = 0;
        int span_start = -1;  // start of the open span of ink, -1 when none is open
        for (int x = 0; x < width; x += 8) {
            const int count = width - x < 8 ? width - x : 8;
            unsigned changes = 0, ink = 0;
            row_masks(row, x, count, total - start, &changes, &ink);
            while (changes != 0) {
                const int at = x + __builtin_ctz(changes);
                changes &= changes - 1;
                runs += put_run(out, row[run_start], at - run_start);
                run_start = at;
            }
            // Spans open where ink follows no ink, and close where no ink follows ink.
            if (!keep_spans) {
                continue;
            }
            const unsigned open_before = span_start >= 0 ? 1u : 0u;
            unsigned edges = (ink ^ ((ink << 1) | open_before)) & ((1u << count) - 1u);
            while (edges != 0) {
                const int at = x + __builtin_ctz(edges);
                edges &= edges - 1;
                if (span_start < 0) {
                    span_start = at;
                } else {
                    put_span(out, row, y, span_start, at);
                    span_start = -1;
                }
            }
        }
        runs += put_run(out, row[run_start], width - run_start);
        if (span_start >= 0) {
            put_span(out, row, y, span_start, width);
        }
        line->run_count = runs;
    }
}

// Bytes of a part of the block, rounded up so that the next part stays 8-byte aligned.
inline size_t part(size_t count, size_t item) {
    return (count * item + 7) & ~(size_t)7;
}

}  // namespace

void ZANRLE::release_encoding() {
    free(storage);
    storage = nullptr;
    free(wide.pixels);  // one block: the row starts follow the pixels
    wide.pixels = nullptr;
    wide.row_start = nullptr;
    lines = nullptr;
    line_count = 0;
    ink.spans = nullptr;
    ink.offsets = nullptr;
    ink.pixels = nullptr;
    ink.offsets_pitch = 0;
    ink.span_count = 0;
    ink.width = 0;
    ink.height = 0;
    ink.ready = 0;
}

ZANRLE::~ZANRLE() {
    release_encoding();
}

int ZANRLE::encode(const uint16_t* pixels) {
    release_encoding();
    if (width < 1 || height < 1 || pixels == nullptr) {
        return 1;  // nothing to encode: the sprite has no rows and draws nothing
    }

    // Counted first, then written into one block: the rows, their runs, and the ink spans with
    // their offsets and pixels. Spans are kept only for sides that fit their 16-bit fields.
    EncodingSize size = count_encoding(pixels, width, height);
    const int with_ink = width <= 0xFFFF && height <= 0xFFFF;
    if (!with_ink) {
        size.spans = 0;
        size.ink_pixels = 0;
    }
    const size_t lines_bytes = part((size_t)height, sizeof(ZANRLELine));
    const size_t spans_bytes = part(size.spans, sizeof(ZANRLESpan));
    const size_t offsets_bytes = part(size.spans, sizeof(int32_t));
    const size_t runs_bytes = part(size.runs, sizeof(uint16_t));
    const size_t ink_bytes = part(size.ink_pixels, sizeof(uint16_t));
    uint8_t* block = (uint8_t*)malloc(lines_bytes + spans_bytes + offsets_bytes + 2 * runs_bytes +
                                      ink_bytes + 8);
    if (block == nullptr) {
        return 1;  // no memory: the sprite has no rows and draws nothing
    }
    ZANRLELine* rows = (ZANRLELine*)block;
    uint8_t* next = block + lines_bytes;
    ZANRLESpan* spans = (ZANRLESpan*)next;
    next += spans_bytes;
    int32_t* offsets = (int32_t*)next;
    next += offsets_bytes;
    EncodingOut out;
    out.colors = (uint16_t*)next;
    next += runs_bytes;
    out.lengths = (uint16_t*)next;
    next += runs_bytes;
    uint16_t* ink_pixels = (uint16_t*)next;
    out.spans = with_ink ? spans : nullptr;
    out.ink_pixels = ink_pixels;

    write_encoding(pixels, width, height, rows, &out);

    storage = block;
    lines = rows;
    line_count = height;
    if (with_ink) {
        ink.spans = spans;
        ink.offsets = offsets;
        ink.pixels = ink_pixels;
        ink.span_count = (int32_t)size.spans;
        ink.width = width;
        ink.height = height;
        ink.offsets_pitch = 0;
        ink.ready = 1;
    }
    return 1;
}

int ZANRLE::encode(const uint16_t* pixels, const uint32_t* rgb) {
    encode(pixels);
    if (rgb == nullptr || !ink.ready) {
        return 1;
    }
    // The ink pixels are the non-zero 16-bit pixels, rows top first, left to right.
    size_t ink_pixels = 0;
    const size_t total = (size_t)width * (size_t)height;
    for (size_t i = 0; i < total; i++) {
        ink_pixels += pixels[i] != 0;
    }
    uint8_t* block = (uint8_t*)malloc(ink_pixels * sizeof(uint32_t) +
                                      (size_t)height * sizeof(int32_t) + sizeof(uint32_t));
    if (block == nullptr) {
        return 1;  // no memory: the 32-bit draws widen the 16-bit values
    }
    uint32_t* out = (uint32_t*)block;
    int32_t* row_start = (int32_t*)(block + ink_pixels * sizeof(uint32_t));
    int32_t next = 0;
    for (int y = 0; y < height; y++) {
        row_start[y] = next;
        const size_t at = (size_t)y * (size_t)width;
        for (int x = 0; x < width; x++) {
            if (pixels[at + x] != 0) {
                out[next++] = 0xFF000000u | (rgb[at + x] & 0x00FFFFFFu);
            }
        }
    }
    wide.pixels = out;
    wide.row_start = row_start;
    return 1;
}

int ZANRLE::load_file(const char* filename) {
    int file_width = 0;
    int file_height = 0;
    uint16_t* pixels = read_bmp_file(filename, &file_width, &file_height);
    if (pixels == nullptr) {
        return 0;  // the loader has said why; the sprite keeps what it had
    }
    release_encoding();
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

// The pixel sizes (pixel_ink.h).
typedef ZANPixel16 Pixel16;
typedef ZANPixel32 Pixel32;

// What a draw colours the ink with: one pixel (DRAW_COLORED), a table's entries by row
// (DRAW_GRADIENT, with its 8-bit entries when it has them), and the sprite's wide ink (null:
// its 16-bit values), each taken only by the modes that use it.
template <typename Pixel>
struct Ink {
    typename Pixel::Type color;
    const uint16_t* gradient;
    const uint32_t* gradient32;
    int gradient_places;
    const uint32_t* wide;

    inline typename Pixel::Type row(int r) const {
        return Pixel::entry(gradient, gradient32, r < gradient_places ? r : gradient_places - 1);
    }
};

// Writes the sprite's runs into locked surface memory. Everything is cut to the surface: rows
// above or below it are skipped and each run is trimmed to its columns, so a sprite that crosses
// an edge shows only its part inside and nothing is written outside the surface. With wide ink
// the inked runs of the own-colour draws copy it (each row's ink starts at its row_start).
template <typename Pixel, int mode>
void draw_runs(const ZANRLE* sprite, typename Pixel::Type* surface, int pitch, int surface_width,
               int surface_height, int x, int y, const Ink<Pixel>& ink) {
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
    const bool own = mode == DRAW_OWN || mode == DRAW_ALL;
    const uint32_t* wide = Pixel::kWide && own ? ink.wide : nullptr;

    for (int r = first_row; r < end_row; r++) {
        const ZANRLELine& line = sprite->lines[r];
        T* row = surface + (ptrdiff_t)pitch * (y + r);
        T row_pixel = ink.color;
        if (mode == DRAW_GRADIENT) {
            row_pixel = ink.row(r);
        }
        const uint32_t* row_wide = wide != nullptr ? wide + sprite->wide.row_start[r] : nullptr;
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
            int start = position < 0 ? 0 : position;
            int stop = run_end > surface_width ? surface_width : run_end;
            if (row_wide != nullptr && value != 0) {
                const uint32_t* in = row_wide + (start - position);
                for (int i = start; i < stop; i++) {
                    row[i] = (T)*in++;
                }
                row_wide += lengths[j];
            } else {
                const T pixel = (mode == DRAW_COLORED || mode == DRAW_GRADIENT)
                                    ? row_pixel
                                    : Pixel::from(value);
                for (int i = start; i < stop; i++) {
                    row[i] = pixel;
                }
            }
            if (run_end >= surface_width) {
                break;  // the rest of the row lies beyond the right edge
            }
            position = run_end;
        }
    }
}

// Writes one span of `length` pixels (at least 1) at `out`; the own-colour draw takes its
// pixels from *own (16-bit values) or *own32 (wide ink, when the draw has it).
template <typename Pixel, int mode, bool wide_own>
inline void write_span(typename Pixel::Type* out, int length, int row, const Ink<Pixel>& ink,
                       const uint16_t** own, const uint32_t** own32) {
    typedef typename Pixel::Type T;
    T* const stop = out + length;
    if (mode == DRAW_OWN && wide_own) {
        const uint32_t* in = *own32;
        do {
            *out++ = (T)*in++;
        } while (out < stop);
        *own32 = in;
    } else if (mode == DRAW_OWN) {
        const uint16_t* in = *own;
        do {
            *out++ = Pixel::from(*in++);
        } while (out < stop);
        *own = in;
    } else {
        const T pixel = mode == DRAW_GRADIENT ? ink.row(row) : ink.color;
        do {
            *out++ = pixel;
        } while (out < stop);
    }
}

// The sprite's ink spans written into locked surface memory, for a sprite that lies wholly
// inside the surface and whose spans were made at its present size (the caller checks both).
template <typename Pixel, int mode, bool wide_own>
void draw_spans(ZANRLE* sprite, typename Pixel::Type* surface, int pitch, int x, int y,
                const Ink<Pixel>& colours) {
    typedef typename Pixel::Type T;
    ZANRLEInk& ink = sprite->ink;
    const ZANRLESpan* const spans = ink.spans;
    int32_t* const offsets = ink.offsets;
    const int count = ink.span_count;
    const uint16_t* own = ink.pixels;
    const uint32_t* own32 = colours.wide;
    T* const origin = surface + (ptrdiff_t)pitch * y + x;
    // Spans are short (a pixel or two on average in the program's fonts): the per-span work is
    // what counts. Their offsets are kept for the pitch last drawn on (the offsets fit 32 bits:
    // the sprite lies inside a surface whose rows are `pitch` pixels apart).
    if (ink.offsets_pitch == pitch) {
        for (int i = 0; i < count; i++) {
            write_span<Pixel, mode, wide_own>(origin + offsets[i], spans[i].length, spans[i].row,
                                              colours, &own, &own32);
        }
        return;
    }
    for (int i = 0; i < count; i++) {
        const int32_t offset = (int32_t)((ptrdiff_t)pitch * spans[i].row + spans[i].x);
        offsets[i] = offset;
        write_span<Pixel, mode, wide_own>(origin + offset, spans[i].length, spans[i].row, colours,
                                          &own, &own32);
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
// runs (full_blit always takes the runs, which hold the transparent pixels too). The colour is
// turned into the format's pixel here, once per glyph.
template <typename Pixel, int mode>
void write_glyph(ZANRLE* sprite, const ZANLockedPixels& locked, int x, int y, uint32_t color,
                 const ZANColorGradientTable* table) {
    typedef typename Pixel::Type T;
    T* const surface = (T*)locked.pixels;
    Ink<Pixel> ink;
    ink.color = mode == DRAW_COLORED ? Pixel::color(color) : (T)0;
    ink.gradient = mode == DRAW_GRADIENT ? table->colors : nullptr;
    ink.gradient32 = Pixel::kWide && mode == DRAW_GRADIENT ? table->colors32 : nullptr;
    ink.gradient_places = mode == DRAW_GRADIENT ? table->places : 0;
    // Wide ink is kept only beside spans made at the sprite's present size.
    ink.wide = Pixel::kWide && sprite->wide.pixels != nullptr && sprite->ink.ready &&
                       sprite->ink.width == sprite->width && sprite->ink.height == sprite->height &&
                       sprite->ink.height == sprite->line_count
                   ? sprite->wide.pixels
                   : nullptr;
    if (mode != DRAW_ALL && spans_fit(sprite, x, y, locked.width, locked.height)) {
        if (mode == DRAW_OWN && ink.wide != nullptr) {
            draw_spans<Pixel, mode, true>(sprite, surface, locked.pitch, x, y, ink);
        } else {
            draw_spans<Pixel, mode, false>(sprite, surface, locked.pitch, x, y, ink);
        }
    } else {
        draw_runs<Pixel, mode>(sprite, surface, locked.pitch, locked.width, locked.height, x, y,
                               ink);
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
                             uint32_t color, const ZANColorGradientTable* table);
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
int draw(ZANRLE* sprite, ZANBitmap* destination, int x, int y, uint32_t color,
         const ZANColorGradientTable* table, const char* invalid, const char* lock_failed,
         const char* unlock_failed) {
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
        destination->glyph_writers->write[mode](sprite, locked, x, y, color, table);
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
        this, destination, x, y, 0, nullptr,
        "ZANRLE - ZANRLE::full_blit() - Error blitting: Destination surface invalid!",
        "ZANRLE - ZANRLE::full_blit() - Destination->image->Lock(NULL, &ddsd, DDLOCK_WAIT | "
        "DDLOCK_SURFACEMEMORYPTR, NULL);",
        "ZANRLE - ZANRLE::full_blit() - Destination->image->Unlock(ddsd.lpSurface);");
}

int ZANRLE::draw_full_sprite(ZANBitmap* destination, int x, int y) {
    return draw<DRAW_OWN>(
        this, destination, x, y, 0, nullptr,
        "ZANRLE - ZANRLE::draw_full_sprite() - Error blitting: Destination surface invalid!",
        "ZANRLE - ZANRLE::draw_full_sprite() - Destination->image->Lock(NULL, &ddsd, DDLOCK_WAIT "
        "| DDLOCK_SURFACEMEMORYPTR, NULL);",
        "ZANRLE - ZANRLE::draw_full_sprite() - Destination->image->Unlock(ddsd.lpSurface);");
}

int ZANRLE::draw_full_colored_sprite(ZANBitmap* destination, int x, int y, uint32_t color) {
    return draw<DRAW_COLORED>(this, destination, x, y, color, nullptr,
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
    return draw<DRAW_GRADIENT>(this, destination, x, y, 0, table, invalid, nullptr, nullptr);
}
