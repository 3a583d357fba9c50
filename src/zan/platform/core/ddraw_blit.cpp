// Blt of the software DirectDraw: copies, nearest-neighbour stretches, source colour keys and
// colour fills, cut to the destination's clip list or refused when a rectangle does not fit.
//
// Index of this file (each part begins at its "[SECTION]" line):
//   Rectangles  known flags, rectangles in 64 bits and their tests
//   Rows        source views; the inner loops of each pixel size (16 and 32 bits): fills,
//               keyed copies (plain, SSE2, AVX2, AVX-512), stretches and rows keyed by a
//               colour range
//   Boxes       one box copied or filled, clip areas, source trimming; the row switch
//   Blt         flag checks, the fill path, the copy path and Blt itself
#include <stdlib.h>
#include <string.h>

#include <zan/platform/core/ddraw_internal.h>
#include <zan/platform/test_controls.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ZAN_DD_HAVE_AVX2_PATH 1
#endif

// [SECTION] Rectangles
namespace {

const DWORD kKnownBltFlags = DDBLT_ASYNC | DDBLT_COLORFILL | DDBLT_DDFX | DDBLT_DDROPS |
                             DDBLT_KEYDEST | DDBLT_KEYDESTOVERRIDE | DDBLT_KEYSRC |
                             DDBLT_KEYSRCOVERRIDE | DDBLT_ROP | DDBLT_ROTATIONANGLE |
                             DDBLT_ZBUFFER | DDBLT_WAIT | DDBLT_DEPTHFILL;
// Raster operations, destination keys and depth buffers have no emulation here.
const DWORD kUnsupportedBltFlags = DDBLT_DDROPS | DDBLT_KEYDEST | DDBLT_KEYDESTOVERRIDE |
                                   DDBLT_ROP | DDBLT_ZBUFFER | DDBLT_DEPTHFILL;

// Rectangles are worked on in 64 bits: callers may pass any LONG values, and widths, heights
// and the trimming products of such values do not fit in 32 bits.
struct Box {
    int64_t left, top, right, bottom;
};

Box box_of(const RECT* r, int width, int height) {
    if (!r)
        return Box{0, 0, width, height};
    return Box{r->left, r->top, r->right, r->bottom};
}

int box_empty(const Box& b) {
    return b.left >= b.right || b.top >= b.bottom;
}

int box_inside(const Box& b, int width, int height) {
    return b.left >= 0 && b.top >= 0 && b.right <= width && b.bottom <= height;
}

int64_t max64(int64_t a, int64_t b) {
    return a > b ? a : b;
}
int64_t min64(int64_t a, int64_t b) {
    return a < b ? a : b;
}

// [SECTION] Rows
// Where source pixels are read from: a surface, or a copy of a rectangle of it. Pixel (x, y)
// in the source surface's coordinates is at base + (y - origin_y) * pitch + (x - origin_x) * bytes.
struct SourceView {
    const uint8_t* base;
    size_t pitch;
    int64_t origin_x;
    int64_t origin_y;
    size_t bytes;  // per pixel

    const uint8_t* row(int64_t x, int64_t y) const {
        return base + (size_t)(y - origin_y) * pitch + (size_t)(x - origin_x) * bytes;
    }
};

uint8_t* dest_row(ZanDDSurface* d, int64_t x, int64_t y) {
    return d->memory + (size_t)y * (size_t)d->pitch + (size_t)x * (size_t)d->bytes;
}

// The inner loops of one pixel size. Rows are given as bytes and pixel values (fill values,
// keys, masks) as 32 bits; each loop reads and writes whole pixels of its size. Columns, where
// given, are the source column of each destination column (a stretch).
typedef void (*FillRowFn)(uint8_t* d, int n, uint32_t v);
typedef void (*KeyedRowFn)(uint8_t* d, const uint8_t* s, int n, uint32_t key, uint32_t mask);
typedef void (*StretchRowFn)(uint8_t* d, const uint8_t* s, const int* columns, int n);
typedef void (*StretchKeyedRowFn)(uint8_t* d, const uint8_t* s, const int* columns, int n,
                                  uint32_t key, uint32_t mask);
typedef void (*KeyRangeRowFn)(uint8_t* d, const uint8_t* s, const int* columns, int n, uint32_t low,
                              uint32_t high, uint32_t mask);

struct PixelLoops {
    FillRowFn fill_row;    // n pixels set to v
    KeyedRowFn keyed_row;  // n pixels copied except those whose colour bits equal the key
    StretchRowFn stretch_row;
    StretchKeyedRowFn stretch_keyed_row;
    KeyRangeRowFn key_range_row;  // copied except colour bits in low..high (columns may be null)
};

// ---- Loops written once for any pixel type T ----
template <typename T>
void fill_row_plain(uint8_t* d8, int n, uint32_t v) {
    T* d = (T*)d8;
    for (int i = 0; i < n; i++)
        d[i] = (T)v;
}

template <typename T>
void keyed_row_plain(uint8_t* d8, const uint8_t* s8, int n, uint32_t key, uint32_t mask) {
    T* d = (T*)d8;
    const T* s = (const T*)s8;
    for (int i = 0; i < n; i++) {
        T p = s[i];
        if ((T)(p & mask) != (T)key)
            d[i] = p;
    }
}

template <typename T>
void stretch_row(uint8_t* d8, const uint8_t* s8, const int* columns, int n) {
    T* d = (T*)d8;
    const T* s = (const T*)s8;
    for (int x = 0; x < n; x++)
        d[x] = s[columns[x]];
}

template <typename T>
void stretch_keyed_row(uint8_t* d8, const uint8_t* s8, const int* columns, int n, uint32_t key,
                       uint32_t mask) {
    T* d = (T*)d8;
    const T* s = (const T*)s8;
    for (int x = 0; x < n; x++) {
        T p = s[columns[x]];
        if ((T)(p & mask) != (T)key)
            d[x] = p;
    }
}

template <typename T>
void key_range_row(uint8_t* d8, const uint8_t* s8, const int* columns, int n, uint32_t low,
                   uint32_t high, uint32_t mask) {
    T* d = (T*)d8;
    const T* s = (const T*)s8;
    for (int x = 0; x < n; x++) {
        T p = columns ? s[columns[x]] : s[x];
        uint32_t bits = (uint32_t)p & mask;
        if (bits < low || bits > high)
            d[x] = p;
    }
}

// ---- Wide loops ----
// Each wide loop is written once over a lane set: the vector of one instruction set and the
// operations on pixels of one size in it (the pixel type T gives the size). Fills finish a row
// of at least one vector with one store that ends at the row's end (overlapping pixels already
// set), so no pixel-by-pixel tail is left. Keyed copies keep the destination where the source's
// colour bits equal the key (the mask leaves an alpha or unused byte out of the comparison).
// The AVX2 and AVX-512 forms are compiled for those instruction sets alone and chosen at run
// time; each of their entry points is flattened so the lane operations are inlined into it.
#ifdef __SSE2__
template <typename T>
struct Sse2Lanes {
    typedef __m128i V;
    static const int kCount = (int)(16 / sizeof(T));
    static V set1(uint32_t v) {
        return sizeof(T) == 2 ? _mm_set1_epi16((short)(uint16_t)v) : _mm_set1_epi32((int)v);
    }
    static V load(const T* p) { return _mm_loadu_si128((const __m128i*)p); }
    static void store(T* p, V v) { _mm_storeu_si128((__m128i*)p, v); }
    // The source where its colour bits differ from the key, the destination where they match.
    static V keyed(V s, V d, V key, V mask) {
        const V masked = _mm_and_si128(s, mask);
        const V eq = sizeof(T) == 2 ? _mm_cmpeq_epi16(masked, key) : _mm_cmpeq_epi32(masked, key);
        return _mm_or_si128(_mm_and_si128(eq, d), _mm_andnot_si128(eq, s));
    }
};

template <typename T>
void fill_row_sse2(uint8_t* d8, int n, uint32_t v) {
    typedef Sse2Lanes<T> L;
    const int k = L::kCount;
    T* d = (T*)d8;
    if (n < k) {
        fill_row_plain<T>(d8, n, v);
        return;
    }
    const typename L::V vv = L::set1(v);
    int i = 0;
    for (; i + 4 * k <= n; i += 4 * k) {
        L::store(d + i, vv);
        L::store(d + i + k, vv);
        L::store(d + i + 2 * k, vv);
        L::store(d + i + 3 * k, vv);
    }
    for (; i + k <= n; i += k)
        L::store(d + i, vv);
    if (i < n)
        L::store(d + n - k, vv);
}

// Branch-free: each vector keeps the destination where the source has the key.
template <typename T>
void keyed_row_sse2(uint8_t* d8, const uint8_t* s8, int n, uint32_t key, uint32_t mask) {
    typedef Sse2Lanes<T> L;
    const int k = L::kCount;
    T* d = (T*)d8;
    const T* s = (const T*)s8;
    const typename L::V kv = L::set1(key);
    const typename L::V mv = L::set1(mask);
    int i = 0;
    for (; i + k <= n; i += k)
        L::store(d + i, L::keyed(L::load(s + i), L::load(d + i), kv, mv));
    keyed_row_plain<T>((uint8_t*)(d + i), (const uint8_t*)(s + i), n - i, key, mask);
}
#define ZAN_DD_FILL_ROW(T) fill_row_sse2<T>
#define ZAN_DD_KEYED_ROW(T) keyed_row_sse2<T>
#else
#define ZAN_DD_FILL_ROW(T) fill_row_plain<T>
#define ZAN_DD_KEYED_ROW(T) keyed_row_plain<T>
#endif

#ifdef ZAN_DD_HAVE_AVX2_PATH
#define ZAN_DD_AVX2 __attribute__((target("avx2")))
#define ZAN_DD_AVX512 __attribute__((target("avx512f,avx512bw")))

template <typename T>
struct Avx2Lanes {
    typedef __m256i V;
    static const int kCount = (int)(32 / sizeof(T));
    ZAN_DD_AVX2 static V set1(uint32_t v) {
        return sizeof(T) == 2 ? _mm256_set1_epi16((short)(uint16_t)v) : _mm256_set1_epi32((int)v);
    }
    ZAN_DD_AVX2 static V load(const T* p) { return _mm256_loadu_si256((const __m256i*)p); }
    ZAN_DD_AVX2 static void store(T* p, V v) { _mm256_storeu_si256((__m256i*)p, v); }
    ZAN_DD_AVX2 static V keyed(V s, V d, V key, V mask) {
        const V masked = _mm256_and_si256(s, mask);
        const V eq =
            sizeof(T) == 2 ? _mm256_cmpeq_epi16(masked, key) : _mm256_cmpeq_epi32(masked, key);
        return _mm256_blendv_epi8(s, d, eq);
    }
};

template <typename T>
ZAN_DD_AVX2 __attribute__((flatten)) void fill_row_avx2(uint8_t* d8, int n, uint32_t v) {
    typedef Avx2Lanes<T> L;
    const int k = L::kCount;
    if (n < k) {
        ZAN_DD_FILL_ROW(T)(d8, n, v);
        return;
    }
    T* d = (T*)d8;
    const typename L::V vv = L::set1(v);
    int i = 0;
    for (; i + 4 * k <= n; i += 4 * k) {
        L::store(d + i, vv);
        L::store(d + i + k, vv);
        L::store(d + i + 2 * k, vv);
        L::store(d + i + 3 * k, vv);
    }
    for (; i + k <= n; i += k)
        L::store(d + i, vv);
    if (i < n)
        L::store(d + n - k, vv);
}

// Two vectors a step while the row lasts, then one, then pixel by pixel.
template <typename T>
ZAN_DD_AVX2 __attribute__((flatten)) void keyed_row_avx2(uint8_t* d8, const uint8_t* s8, int n,
                                                         uint32_t key, uint32_t mask) {
    typedef Avx2Lanes<T> L;
    const int k = L::kCount;
    T* d = (T*)d8;
    const T* s = (const T*)s8;
    const typename L::V kv = L::set1(key);
    const typename L::V mv = L::set1(mask);
    int i = 0;
    for (; i + 2 * k <= n; i += 2 * k) {
        const typename L::V out0 = L::keyed(L::load(s + i), L::load(d + i), kv, mv);
        const typename L::V out1 = L::keyed(L::load(s + i + k), L::load(d + i + k), kv, mv);
        L::store(d + i, out0);
        L::store(d + i + k, out1);
    }
    for (; i + k <= n; i += k)
        L::store(d + i, L::keyed(L::load(s + i), L::load(d + i), kv, mv));
    keyed_row_plain<T>((uint8_t*)(d + i), (const uint8_t*)(s + i), n - i, key, mask);
}

// AVX-512: the tail and the keyed pixels are handled by store masks, so a keyed copy never
// reads the destination. Masks have one bit per pixel (up to 32 of 16 bits or 16 of 32 bits).
template <typename T>
struct Avx512Lanes {
    typedef __m512i V;
    typedef uint32_t Mask;
    static const int kCount = (int)(64 / sizeof(T));
    ZAN_DD_AVX512 static V set1(uint32_t v) {
        return sizeof(T) == 2 ? _mm512_set1_epi16((short)(uint16_t)v) : _mm512_set1_epi32((int)v);
    }
    ZAN_DD_AVX512 static Mask first(int count) {
        return count >= 32 ? 0xFFFFFFFFu : (Mask)((1ull << count) - 1);
    }
    ZAN_DD_AVX512 static V load(const T* p, Mask m) {
        return sizeof(T) == 2 ? _mm512_maskz_loadu_epi16((__mmask32)m, p)
                              : _mm512_maskz_loadu_epi32((__mmask16)m, p);
    }
    ZAN_DD_AVX512 static void store(T* p, Mask m, V v) {
        if (sizeof(T) == 2)
            _mm512_mask_storeu_epi16(p, (__mmask32)m, v);
        else
            _mm512_mask_storeu_epi32(p, (__mmask16)m, v);
    }
    // The pixels among `m` whose colour bits differ from the key.
    ZAN_DD_AVX512 static Mask opaque(Mask m, V s, V key, V mask) {
        const V masked = _mm512_and_si512(s, mask);
        return sizeof(T) == 2 ? (Mask)_mm512_mask_cmpneq_epi16_mask((__mmask32)m, masked, key)
                              : (Mask)_mm512_mask_cmpneq_epi32_mask((__mmask16)m, masked, key);
    }
};

template <typename T>
ZAN_DD_AVX512 __attribute__((flatten)) void fill_row_avx512(uint8_t* d8, int n, uint32_t v) {
    typedef Avx512Lanes<T> L;
    const int k = L::kCount;
    const typename L::Mask all = L::first(k);
    T* d = (T*)d8;
    const typename L::V vv = L::set1(v);
    int i = 0;
    for (; i + 4 * k <= n; i += 4 * k) {
        _mm512_storeu_si512((void*)(d + i), vv);
        _mm512_storeu_si512((void*)(d + i + k), vv);
        _mm512_storeu_si512((void*)(d + i + 2 * k), vv);
        _mm512_storeu_si512((void*)(d + i + 3 * k), vv);
    }
    for (; i + k <= n; i += k)
        L::store(d + i, all, vv);
    if (i < n)
        L::store(d + i, L::first(n - i), vv);
}

template <typename T>
ZAN_DD_AVX512 __attribute__((flatten)) void keyed_row_avx512(uint8_t* d8, const uint8_t* s8,
                                                             int n, uint32_t key, uint32_t mask) {
    typedef Avx512Lanes<T> L;
    const int k = L::kCount;
    const typename L::Mask all = L::first(k);
    T* d = (T*)d8;
    const T* s = (const T*)s8;
    const typename L::V kv = L::set1(key);
    const typename L::V mv = L::set1(mask);
    int i = 0;
    for (; i + k <= n; i += k) {
        const typename L::V sv = L::load(s + i, all);
        L::store(d + i, L::opaque(all, sv, kv, mv), sv);
    }
    if (i < n) {
        const typename L::Mask rest = L::first(n - i);
        const typename L::V sv = L::load(s + i, rest);
        L::store(d + i, L::opaque(rest, sv, kv, mv), sv);
    }
}
#endif

// ---- The loops of each pixel size, by path ----
// Paths: 0 = portable (SSE2 or plain), 1 = AVX2, 2 = AVX-512BW. The stretches and key ranges
// have one form for every path.
const int kPaths = 3;
// Pixel sizes with loops (2 and 4 bytes), and their index in the tables below.
const int kSizes = 2;
inline int size_index(int bytes) {
    return bytes == 4 ? 1 : 0;
}

// Loops of a size and path; a null fill_row where the processor lacks the path.
PixelLoops loops_for(int size, int path) {
    const PixelLoops portable16 = {ZAN_DD_FILL_ROW(uint16_t), ZAN_DD_KEYED_ROW(uint16_t),
                                   stretch_row<uint16_t>, stretch_keyed_row<uint16_t>,
                                   key_range_row<uint16_t>};
    const PixelLoops portable32 = {ZAN_DD_FILL_ROW(uint32_t), ZAN_DD_KEYED_ROW(uint32_t),
                                   stretch_row<uint32_t>, stretch_keyed_row<uint32_t>,
                                   key_range_row<uint32_t>};
    PixelLoops loops = size == 1 ? portable32 : portable16;
#ifdef ZAN_DD_HAVE_AVX2_PATH
    if (path == 2 && __builtin_cpu_supports("avx512bw")) {
        loops.fill_row = size == 1 ? fill_row_avx512<uint32_t> : fill_row_avx512<uint16_t>;
        loops.keyed_row = size == 1 ? keyed_row_avx512<uint32_t> : keyed_row_avx512<uint16_t>;
        return loops;
    }
    if (path == 1 && __builtin_cpu_supports("avx2")) {
        loops.fill_row = size == 1 ? fill_row_avx2<uint32_t> : fill_row_avx2<uint16_t>;
        loops.keyed_row = size == 1 ? keyed_row_avx2<uint32_t> : keyed_row_avx2<uint16_t>;
        return loops;
    }
#endif
    if (path == 0)
        return loops;
    return PixelLoops{nullptr, nullptr, nullptr, nullptr, nullptr};
}

// The widest loops the processor has for each size, unless a test chose others.
PixelLoops g_loops[kSizes] = {};

const PixelLoops& pixel_loops(int bytes) {
    PixelLoops& loops = g_loops[size_index(bytes)];
    if (!loops.fill_row) {
        for (int path = kPaths - 1; path >= 0 && !loops.fill_row; path--)
            loops = loops_for(size_index(bytes), path);
    }
    return loops;
}

// [SECTION] Boxes
// One blit from source rectangle s to destination rectangle c (both inside their surfaces, whose
// pixels are of one size). Column x of c reads column s.left + x * src_w / dst_w, row likewise
// (integer division). A keyed blit leaves out source pixels whose colour bits lie in
// key..key_high.
void blit_box(const SourceView& src, const Box& s, ZanDDSurface* dst, const Box& c, int keyed,
              uint32_t key, uint32_t key_high, uint32_t mask) {
    const PixelLoops& loops = pixel_loops(dst->bytes);
    const int dw = (int)(c.right - c.left);
    const int dh = (int)(c.bottom - c.top);
    const int sw = (int)(s.right - s.left);
    const int sh = (int)(s.bottom - s.top);
    if (keyed && key_high != key) {
        // A key range (never given by the engine, which keys single values): one plain loop.
        int* columns = (int*)malloc((size_t)dw * sizeof(int));
        if (!columns)
            return;
        for (int x = 0; x < dw; x++)
            columns[x] = (int)((int64_t)x * sw / dw);
        for (int y = 0; y < dh; y++) {
            int64_t sy = s.top + (int64_t)y * sh / dh;
            loops.key_range_row(dest_row(dst, c.left, c.top + y), src.row(s.left, sy), columns, dw,
                                key, key_high, mask);
        }
        free(columns);
        return;
    }
    if (sw == dw) {
        const size_t bytes = (size_t)dw * (size_t)dst->bytes;
        for (int y = 0; y < dh; y++) {
            int64_t sy = s.top + (int64_t)y * sh / dh;
            const uint8_t* sp = src.row(s.left, sy);
            uint8_t* dp = dest_row(dst, c.left, c.top + y);
            if (keyed)
                loops.keyed_row(dp, sp, dw, key, mask);
            else
                memcpy(dp, sp, bytes);
        }
        return;
    }
    int columns[zandd::kMaxSide];
    for (int x = 0; x < dw; x++)
        columns[x] = (int)((int64_t)x * sw / dw);
    for (int y = 0; y < dh; y++) {
        int64_t sy = s.top + (int64_t)y * sh / dh;
        const uint8_t* sp = src.row(s.left, sy);
        uint8_t* dp = dest_row(dst, c.left, c.top + y);
        if (keyed)
            loops.stretch_keyed_row(dp, sp, columns, dw, key, mask);
        else
            loops.stretch_row(dp, sp, columns, dw);
    }
}

void fill_box(ZanDDSurface* dst, const Box& c, uint32_t value) {
    const FillRowFn fill_row_fn = pixel_loops(dst->bytes).fill_row;
    const int dw = (int)(c.right - c.left);
    for (int64_t y = c.top; y < c.bottom; y++)
        fill_row_fn(dest_row(dst, c.left, y), dw, value);
}

// The destination areas of one operation: the destination rectangle cut to each rectangle of
// the clip list and to the surface, or, with no clipper, the rectangle itself after checking
// that it lies inside the surface. Gives DD_OK with *count areas, or the failure code.
HRESULT clip_areas(ZanDDSurface* dst, const Box& d, Box* areas, int* count, Box** heap_areas) {
    *count = 0;
    *heap_areas = nullptr;
    if (box_empty(d))
        return DDERR_INVALIDRECT;
    const ZanDDClipper* clipper = dst->clipper;
    if (!clipper) {
        if (!box_inside(d, dst->width, dst->height))
            return DDERR_INVALIDRECT;
        areas[0] = d;
        *count = 1;
        return DD_OK;
    }
    if (!clipper->has_list)
        return DDERR_NOCLIPLIST;
    Box* out = areas;
    if (clipper->rect_count > 1) {
        out = (Box*)malloc((size_t)clipper->rect_count * sizeof(Box));
        if (!out)
            return DDERR_OUTOFMEMORY;
        *heap_areas = out;
    }
    int n = 0;
    for (int i = 0; i < clipper->rect_count; i++) {
        const RECT& r = clipper->rects[i];
        Box a;
        a.left = max64(max64(d.left, r.left), 0);
        a.top = max64(max64(d.top, r.top), 0);
        a.right = min64(min64(d.right, r.right), dst->width);
        a.bottom = min64(min64(d.bottom, r.bottom), dst->height);
        if (!box_empty(a))
            out[n++] = a;
    }
    *count = n;
    return DD_OK;
}

// The part of the source rectangle s that maps onto the clipped area a of the destination
// rectangle d: each edge moves in by the distance clipped off, scaled by the unclipped
// rectangles' ratio and truncated.
Box trim_source(const Box& s, const Box& d, const Box& a) {
    const int64_t sw = s.right - s.left, dw = d.right - d.left;
    const int64_t sh = s.bottom - s.top, dh = d.bottom - d.top;
    Box t;
    t.left = s.left + (a.left - d.left) * sw / dw;
    t.right = s.right - (d.right - a.right) * sw / dw;
    t.top = s.top + (a.top - d.top) * sh / dh;
    t.bottom = s.bottom - (d.bottom - a.bottom) * sh / dh;
    return t;
}

int boxes_overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

int zan_dd_use_keyed_path(int path) {
    if (path < 0) {
        for (PixelLoops& loops : g_loops)
            loops = PixelLoops{nullptr, nullptr, nullptr, nullptr, nullptr};
        return 1;
    }
    if (path >= kPaths)
        return 0;
    PixelLoops chosen[kSizes];
    for (int size = 0; size < kSizes; size++) {
        chosen[size] = loops_for(size, path);
        if (!chosen[size].fill_row)
            return 0;
    }
    for (int size = 0; size < kSizes; size++)
        g_loops[size] = chosen[size];
    return 1;
}

// [SECTION] Blt
namespace {

// The checks every Blt makes before looking at its surfaces: unknown flags, rotation (never
// emulated), unsupported operations, the effects record. DD_OK when the call may go on.
HRESULT check_blt_flags(DWORD flags, const DDBLTFX* fx, int fx_valid) {
    if (flags & ~kKnownBltFlags)
        return DDERR_INVALIDPARAMS;
    if (flags & DDBLT_ROTATIONANGLE) {
        // The software layer has no rotation, like a display driver without rotation hardware:
        // rotated blits are refused with DDERR_NOROTATIONHW and draw nothing.
        if (!fx_valid)
            return DDERR_INVALIDPARAMS;
        return DDERR_NOROTATIONHW;
    }
    if (flags & kUnsupportedBltFlags)
        return DDERR_UNSUPPORTED;
    if (flags & DDBLT_DDFX) {
        if (!fx_valid)
            return DDERR_INVALIDPARAMS;
        // Mirroring and the other effects are not emulated; an empty effect set is a plain blit.
        if (fx->dwDDFX != 0)
            return DDERR_UNSUPPORTED;
    }
    return DD_OK;
}

// DDBLT_COLORFILL: the destination rectangle, cut to the clip list, set to the fill colour.
HRESULT color_fill(ZanDDSurface* dst, const Box& d, DWORD flags, const DDBLTFX* fx, int fx_valid) {
    if (flags & (DDBLT_KEYSRC | DDBLT_KEYSRCOVERRIDE))
        return DDERR_INVALIDPARAMS;
    if (!fx_valid)
        return DDERR_INVALIDPARAMS;
    if (dst->lost)
        return DDERR_SURFACELOST;
    if (dst->locked)
        return DDERR_SURFACEBUSY;
    Box areas_local[1];
    Box* heap_areas = nullptr;
    int count = 0;
    HRESULT hr = clip_areas(dst, d, areas_local, &count, &heap_areas);
    if (hr != DD_OK)
        return hr;
    const Box* areas = heap_areas ? heap_areas : areas_local;
    // The fill colour is a pixel value: what lies beyond the pixel's bits is cut off.
    const uint32_t value = fx->dwFillColor & dst->format->pixel_mask;
    for (int i = 0; i < count; i++)
        fill_box(dst, areas[i], value);
    free(heap_areas);
    return DD_OK;
}

// A copy from a source surface, stretched to the destination rectangle, with or without a
// source colour key, cut to the clip list.
HRESULT copy_blit(ZanDDSurface* dst, const Box& d, IDirectDrawSurface* source, LPRECT src_rect,
                  DWORD flags, const DDBLTFX* fx, int fx_valid) {
    if (!source)
        return DDERR_INVALIDPARAMS;
    ZanDDSurface* src = source->impl;
    if (src->dead)
        return DDERR_INVALIDOBJECT;
    const int keyed = (flags & (DDBLT_KEYSRC | DDBLT_KEYSRCOVERRIDE)) ? 1 : 0;
    if ((flags & DDBLT_KEYSRC) && (flags & DDBLT_KEYSRCOVERRIDE))
        return DDERR_INVALIDPARAMS;
    if ((flags & DDBLT_KEYSRC) && !src->has_src_key)
        return DDERR_INVALIDPARAMS;
    if ((flags & DDBLT_KEYSRCOVERRIDE) && !fx_valid)
        return DDERR_INVALIDPARAMS;
    if (dst->lost || src->lost)
        return DDERR_SURFACELOST;
    if (dst->locked || src->locked)
        return DDERR_SURFACEBUSY;
    // No conversion between pixel formats.
    if (dst->format != src->format)
        return DDERR_INVALIDPIXELFORMAT;

    // The source rectangle is never clipped: it must lie inside the source surface.
    const Box s = box_of(src_rect, src->width, src->height);
    if (box_empty(s) || !box_inside(s, src->width, src->height))
        return DDERR_INVALIDRECT;
    Box areas_local[1];
    Box* heap_areas = nullptr;
    int count = 0;
    HRESULT hr = clip_areas(dst, d, areas_local, &count, &heap_areas);
    if (hr != DD_OK)
        return hr;
    const Box* areas = heap_areas ? heap_areas : areas_local;

    const uint32_t mask = src->format->colour_mask;
    uint32_t key = 0, key_high = 0;
    if (keyed) {
        // The key is the inclusive range low..high of colour bits; a high value below the low
        // one keys the low value alone (as a display driver without key ranges does).
        const DDCOLORKEY& fx_key = fx ? fx->ddckSrcColorkey : DDCOLORKEY{0, 0};
        const DWORD low = (flags & DDBLT_KEYSRC) ? src->src_key : fx_key.dwColorSpaceLowValue;
        const DWORD high =
            (flags & DDBLT_KEYSRC) ? src->src_key_high : fx_key.dwColorSpaceHighValue;
        key = low & mask;
        key_high = high & mask;
        if (key_high < key)
            key_high = key;
    }

    SourceView view{src->memory, (size_t)src->pitch, 0, 0, (size_t)src->bytes};
    uint8_t* copy = nullptr;
    if (src->memory == dst->memory) {
        // Within one surface, areas written early could be read later: read from a copy of
        // the source rectangle when it meets any destination area.
        int meets = 0;
        for (int i = 0; i < count; i++)
            meets |= boxes_overlap(s, areas[i]);
        if (meets) {
            const size_t row_bytes = (size_t)(s.right - s.left) * (size_t)src->bytes;
            const size_t rows = (size_t)(s.bottom - s.top);
            copy = (uint8_t*)malloc(row_bytes * rows);
            if (!copy) {
                free(heap_areas);
                return DDERR_OUTOFMEMORY;
            }
            for (size_t y = 0; y < rows; y++)
                memcpy(copy + y * row_bytes, view.row(s.left, s.top + (int64_t)y), row_bytes);
            view = SourceView{copy, row_bytes, s.left, s.top, (size_t)src->bytes};
        }
    }

    for (int i = 0; i < count; i++) {
        const Box& a = areas[i];
        Box t = trim_source(s, d, a);
        blit_box(view, t, dst, a, keyed, key, key_high, mask);
    }
    free(copy);
    free(heap_areas);
    return DD_OK;
}

}  // namespace

HRESULT IDirectDrawSurface::Blt(LPRECT lpDestRect, IDirectDrawSurface* lpDDSrcSurface,
                                LPRECT lpSrcRect, DWORD dwFlags, LPDDBLTFX lpDDBltFx) {
    HRESULT fault;
    if (zandd::take_fault(zandd::OP_BLT, &fault))
        return fault;
    ZanDDSurface* dst = impl;
    const int fx_valid = lpDDBltFx && lpDDBltFx->dwSize == sizeof(DDBLTFX);
    HRESULT hr = check_blt_flags(dwFlags, lpDDBltFx, fx_valid);
    if (hr != DD_OK)
        return hr;
    if (dst->dead)
        return DDERR_INVALIDOBJECT;
    const Box d = box_of(lpDestRect, dst->width, dst->height);
    if (dwFlags & DDBLT_COLORFILL)
        return color_fill(dst, d, dwFlags, lpDDBltFx, fx_valid);
    return copy_blit(dst, d, lpDDSrcSurface, lpSrcRect, dwFlags, lpDDBltFx, fx_valid);
}
