// Colour gradient tables and grids: single-precision running colours stepped per entry and
// truncated to pixel values (and, for tables built wide, also kept at 8 bits a channel), with the
// log lines of a build asked for too few places.
#include <new>
#include <stdlib.h>
#include <string.h>

#include <zan/base/debug_log.h>
#include <zan/color/colors.h>
#include <zan/color/gradient_paths.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace {

// One entry: each running channel truncated toward zero, kept to its low 16 bits, packed.
inline uint16_t pack_running(float r, float g, float b) {
    return RGB16((int)(uint16_t)(int)r, (int)(uint16_t)(int)g, (int)(uint16_t)(int)b);
}

// Fills entries [from, to) from running colours that lose one step per entry.
void fill_run_plain(uint16_t* colors, int from, int to, float r, float g, float b, float step_r,
                    float step_g, float step_b) {
    for (int i = from; i < to; i++) {
        colors[i] = pack_running(r, g, b);
        r = r - step_r;
        g = g - step_g;
        b = b - step_b;
    }
}

// The same entries, each also kept at 8 bits a channel in `wide` (the same truncated channels,
// kept to their low 8 bits): the tables of 32-bit targets.
void fill_run_wide(uint16_t* colors, uint32_t* wide, int from, int to, float r, float g, float b,
                   float step_r, float step_g, float step_b) {
    for (int i = from; i < to; i++) {
        const int red = (int)(uint16_t)(int)r, green = (int)(uint16_t)(int)g,
                  blue = (int)(uint16_t)(int)b;
        colors[i] = RGB16(red, green, blue);
        wide[i] = zan_rgb24(red, green, blue);
        r = r - step_r;
        g = g - step_g;
        b = b - step_b;
    }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZAN_GRADIENT_HAVE_AVX2 1
// The same entries with the three channels side by side in one vector (AVX2, chosen at run
// time): the running values lose their steps in single precision lane by lane, exactly as the
// three scalar subtractions do, are truncated toward zero, kept to 16 bits and packed with each
// lane's own shift and position, and the three parts are summed and kept to 16 bits, as RGB16
// does.
__attribute__((target("avx2"))) void fill_run_avx2(uint16_t* colors, int from, int to, float r,
                                                   float g, float b, float step_r, float step_g,
                                                   float step_b) {
    __m128 running = _mm_setr_ps(r, g, b, 0.0f);
    const __m128 step = _mm_setr_ps(step_r, step_g, step_b, 0.0f);
    const __m128i low16 = _mm_set1_epi32(0xFFFF);
    const __m128i shifts = _mm_setr_epi32(red_shift & 31, green_shift & 31, blue_shift & 31, 0);
    const __m128i positions =
        _mm_setr_epi32(red_position & 31, green_position & 31, blue_position & 31, 0);
    for (int i = from; i < to; i++) {
        __m128i parts = _mm_and_si128(_mm_cvttps_epi32(running), low16);
        parts = _mm_sllv_epi32(_mm_srlv_epi32(parts, shifts), positions);
        parts = _mm_add_epi32(parts, _mm_shuffle_epi32(parts, _MM_SHUFFLE(1, 0, 3, 2)));
        parts = _mm_add_epi32(parts, _mm_shuffle_epi32(parts, _MM_SHUFFLE(2, 3, 0, 1)));
        colors[i] = (uint16_t)_mm_cvtsi128_si32(parts);
        running = _mm_sub_ps(running, step);
    }
}
#endif

// -1: not chosen yet; 0: plain; 1: AVX2.
int g_gradient_path = -1;

void fill_run(uint16_t* colors, int from, int to, float r, float g, float b, float step_r,
              float step_g, float step_b) {
#ifdef ZAN_GRADIENT_HAVE_AVX2
    if (g_gradient_path < 0) {
        g_gradient_path = __builtin_cpu_supports("avx2") ? 1 : 0;
    }
    if (g_gradient_path == 1) {
        fill_run_avx2(colors, from, to, r, g, b, step_r, step_g, step_b);
        return;
    }
#endif
    fill_run_plain(colors, from, to, r, g, b, step_r, step_g, step_b);
}

// Entries [from, from + count) of a run from colour (r1, g1, b1) towards (r2, g2, b2): each
// channel steps by (start - end) / count, a float division. `wide` (null: none) gets the entries
// at 8 bits a channel too.
void fill_channels(uint16_t* colors, uint32_t* wide, int from, int count, int r1, int g1, int b1,
                   int r2, int g2, int b2) {
    const float step_r = (float)(r1 - r2) / (float)count;
    const float step_g = (float)(g1 - g2) / (float)count;
    const float step_b = (float)(b1 - b2) / (float)count;
    if (wide != nullptr) {
        fill_run_wide(colors, wide, from, from + count, (float)r1, (float)g1, (float)b1, step_r,
                      step_g, step_b);
        return;
    }
    fill_run(colors, from, from + count, (float)r1, (float)g1, (float)b1, step_r, step_g, step_b);
}

// ---- Entry arrays on the heap ----
// A few freed arrays of large tables are kept for the next tables that need one (each with at
// least the places it was freed with), so that large tables made and dropped every frame (a
// horizontal gradient over a long line) settle into making no heap allocation.
const int kSpareArrays = 4;
struct SpareArray {
    uint16_t* entries;
    int places;
};
SpareArray g_spares[kSpareArrays];

uint16_t* heap_entries(int count) {
    int best = -1;
    for (int i = 0; i < kSpareArrays; i++) {
        if (g_spares[i].entries != nullptr && g_spares[i].places >= count &&
            (best < 0 || g_spares[i].places < g_spares[best].places)) {
            best = i;
        }
    }
    if (best >= 0) {
        uint16_t* entries = g_spares[best].entries;
        g_spares[best].entries = nullptr;
        g_spares[best].places = 0;
        return entries;
    }
    return (uint16_t*)malloc(sizeof(uint16_t) * (size_t)count);
}

// `places`: what the array was last used for (its size is at least that). It takes a free
// place, or the place of a smaller kept array, or is freed.
void release_entries(uint16_t* entries, int places) {
    int smallest = 0;
    for (int i = 0; i < kSpareArrays; i++) {
        if (g_spares[i].entries == nullptr) {
            smallest = i;
            break;
        }
        if (g_spares[i].places < g_spares[smallest].places) {
            smallest = i;
        }
    }
    SpareArray& place = g_spares[smallest];
    if (place.entries != nullptr && place.places >= places) {
        free(entries);
        return;
    }
    free(place.entries);
    place.entries = entries;
    place.places = places;
}

}  // namespace

int zan_gradient_use_path(int path) {
    if (path < 0) {
        g_gradient_path = -1;
        return 1;
    }
    if (path == 0) {
        g_gradient_path = 0;
        return 1;
    }
#ifdef ZAN_GRADIENT_HAVE_AVX2
    if (path == 1 && __builtin_cpu_supports("avx2")) {
        g_gradient_path = 1;
        return 1;
    }
#endif
    return 0;
}

ZANColorGradientTable::ZANColorGradientTable()
    : places(0), colors(nullptr), colors32(nullptr), wide(0), places32(0) {}

ZANColorGradientTable::~ZANColorGradientTable() {
    if (colors != nullptr && colors != inline_entries) {
        release_entries(colors, places);
    }
    take_entries32(nullptr, 0);
}

// The 8-bit entries of large tables share the spare arrays of the 16-bit ones, as arrays of
// twice the places.
uint32_t* ZANColorGradientTable::room_for32(int count) {
    if (colors32 != nullptr && places32 == count) {
        return colors32;
    }
    if (count <= kInlinePlaces) {
        return inline_entries32;
    }
    if (count > INT32_MAX / 2) {
        return nullptr;
    }
    return (uint32_t*)heap_entries(2 * count);
}

void ZANColorGradientTable::take_entries32(uint32_t* entries, int count) {
    if (colors32 != nullptr && colors32 != entries && colors32 != inline_entries32) {
        release_entries((uint16_t*)colors32, 2 * places32);
    }
    colors32 = entries;
    places32 = entries != nullptr ? count : 0;
}

uint16_t* ZANColorGradientTable::room_for(int count) {
    if (colors != nullptr && places == count) {
        return colors;
    }
    if (count <= kInlinePlaces) {
        return inline_entries;
    }
    return heap_entries(count);
}

void ZANColorGradientTable::take_entries(uint16_t* entries, int count) {
    if (colors != nullptr && colors != entries && colors != inline_entries) {
        release_entries(colors, places);
    }
    colors = entries;
    places = count;
}

void ZANColorGradientTable::create(int places_wanted, int start_red, int start_green,
                                   int start_blue, int end_red, int end_green, int end_blue) {
    if (places_wanted < 1) {
        debug_log.write("colors - ZANColorGradientTable::create():  passed in too little places.");
        return;
    }
    start_red &= 0xFF, start_green &= 0xFF, start_blue &= 0xFF;
    end_red &= 0xFF, end_green &= 0xFF, end_blue &= 0xFF;
    uint16_t* entries = room_for(places_wanted);
    uint32_t* entries32 = wide ? room_for32(places_wanted) : nullptr;
    if (entries == nullptr || (wide && entries32 == nullptr)) {
        return;  // out of memory: the table keeps its previous contents
    }
    fill_channels(entries, entries32, 0, places_wanted, start_red, start_green, start_blue, end_red,
                  end_green, end_blue);
    take_entries(entries, places_wanted);
    take_entries32(entries32, places_wanted);
}

void ZANColorGradientTable::create(int places_wanted, ZANTwoColors c) {
    create(places_wanted, c.r1, c.g1, c.b1, c.r2, c.g2, c.b2);
}

// Copies a run of another table's entries. Indexes outside the source are taken from its
// nearest entry (and read as black when it has none), so a slice never reads past the source.
void ZANColorGradientTable::create_sub(int first, int places_wanted,
                                       ZANColorGradientTable* source) {
    if (places_wanted < 1) {
        debug_log.write(
            "colors - ZANColorGradientTable::create_sub():  passed in too little places.");
        return;
    }
    // A table sliced from itself is read whole before its entries are replaced.
    uint16_t* entries = source == this ? (uint16_t*)malloc(sizeof(uint16_t) * (size_t)places_wanted)
                                       : room_for(places_wanted);
    if (entries == nullptr) {
        return;
    }
    int available = (source != nullptr && source->colors != nullptr) ? source->places : 0;
    for (int j = 0; j < places_wanted; j++) {
        if (available < 1) {
            entries[j] = 0;
            continue;
        }
        int64_t index = (int64_t)first + j;
        if (index < 0) {
            index = 0;
        } else if (index >= available) {
            index = available - 1;
        }
        entries[j] = source->colors[index];
    }
    if (source == this) {
        uint16_t* room = room_for(places_wanted);
        if (room == nullptr) {
            free(entries);
            return;
        }
        memcpy(room, entries, sizeof(uint16_t) * (size_t)places_wanted);
        free(entries);
        entries = room;
    }
    take_entries(entries, places_wanted);
    // The 8-bit entries follow the source's: copied when it has them, dropped when not (a
    // table sliced from itself is copied aside first, as above).
    const uint32_t* source32 = available > 0 ? source->colors32 : nullptr;
    if (source32 == nullptr) {
        take_entries32(nullptr, 0);
        return;
    }
    uint32_t* aside = nullptr;
    if (source == this) {
        aside = (uint32_t*)malloc(sizeof(uint32_t) * (size_t)available);
        if (aside == nullptr) {
            take_entries32(nullptr, 0);
            return;
        }
        memcpy(aside, source32, sizeof(uint32_t) * (size_t)available);
        source32 = aside;
    }
    uint32_t* room32 = room_for32(places_wanted);
    if (room32 != nullptr) {
        for (int j = 0; j < places_wanted; j++) {
            int64_t index = (int64_t)first + j;
            index = index < 0 ? 0 : (index >= available ? available - 1 : index);
            room32[j] = source32[index];
        }
    }
    free(aside);
    take_entries32(room32, places_wanted);
}

int ZANColorGradientTable::create3way(int places_wanted, int red1, int green1, int blue1, int red2,
                                      int green2, int blue2, int red3, int green3, int blue3) {
    int pivot = places_wanted / 2;
    int other_pivot = places_wanted - pivot;
    if (pivot < 1) {
        debug_log.write("colors - ZANColorGradientTable::create3way():  pivot < 1");
        return 0;
    }
    red1 &= 0xFF, green1 &= 0xFF, blue1 &= 0xFF;
    red2 &= 0xFF, green2 &= 0xFF, blue2 &= 0xFF;
    red3 &= 0xFF, green3 &= 0xFF, blue3 &= 0xFF;
    uint16_t* entries = room_for(places_wanted);
    uint32_t* entries32 = wide ? room_for32(places_wanted) : nullptr;
    if (entries == nullptr || (wide && entries32 == nullptr)) {
        return 0;
    }
    fill_channels(entries, entries32, 0, pivot, red1, green1, blue1, red2, green2, blue2);
    fill_channels(entries, entries32, pivot, other_pivot, red2, green2, blue2, red3, green3, blue3);
    take_entries(entries, places_wanted);
    take_entries32(entries32, places_wanted);
    return 1;
}

// 32-byte vectors are left to systems whose compilers keep the stack aligned for them (GCC for
// 64-bit Windows does not).
#if defined(ZAN_GRADIENT_HAVE_AVX2) && !defined(_WIN32)
#define ZAN_GRADIENT_HAVE_LINE_TABLES 1
namespace {

// Eight rows of 8 entries (row j: entry j of tables 0..7) turned into eight columns (column t:
// entries j of table t), each written to out[t] + at (a null out[t] is skipped).
inline __attribute__((target("avx2"))) void store_columns(const __m128i* r, uint16_t* const* out,
                                                          int at) {
    const __m128i a0 = _mm_unpacklo_epi16(r[0], r[1]), a1 = _mm_unpackhi_epi16(r[0], r[1]);
    const __m128i a2 = _mm_unpacklo_epi16(r[2], r[3]), a3 = _mm_unpackhi_epi16(r[2], r[3]);
    const __m128i a4 = _mm_unpacklo_epi16(r[4], r[5]), a5 = _mm_unpackhi_epi16(r[4], r[5]);
    const __m128i a6 = _mm_unpacklo_epi16(r[6], r[7]), a7 = _mm_unpackhi_epi16(r[6], r[7]);
    const __m128i b0 = _mm_unpacklo_epi32(a0, a2), b1 = _mm_unpackhi_epi32(a0, a2);
    const __m128i b2 = _mm_unpacklo_epi32(a1, a3), b3 = _mm_unpackhi_epi32(a1, a3);
    const __m128i b4 = _mm_unpacklo_epi32(a4, a6), b5 = _mm_unpackhi_epi32(a4, a6);
    const __m128i b6 = _mm_unpacklo_epi32(a5, a7), b7 = _mm_unpackhi_epi32(a5, a7);
    const __m128i c[8] = {_mm_unpacklo_epi64(b0, b4), _mm_unpackhi_epi64(b0, b4),
                          _mm_unpacklo_epi64(b1, b5), _mm_unpackhi_epi64(b1, b5),
                          _mm_unpacklo_epi64(b2, b6), _mm_unpackhi_epi64(b2, b6),
                          _mm_unpacklo_epi64(b3, b7), _mm_unpackhi_epi64(b3, b7)};
    for (int t = 0; t < 8; t++) {
        if (out[t] != nullptr) {
            _mm_storeu_si128((__m128i*)(out[t] + at), c[t]);
        }
    }
}

// value - index * step in every lane, kept to 8 bits.
inline __attribute__((target("avx2"))) __m256i lane_values(int value, int step, __m256i index,
                                                           __m256i low8) {
    return _mm256_and_si256(_mm256_sub_epi32(_mm256_set1_epi32(value),
                                             _mm256_mullo_epi32(index, _mm256_set1_epi32(step))),
                            low8);
}

// (start - end) / count in every lane, a float division as the scalar build's.
inline __attribute__((target("avx2"))) __m256 lane_steps(__m256i start, __m256i end, __m256 count) {
    return _mm256_div_ps(_mm256_cvtepi32_ps(_mm256_sub_epi32(start, end)), count);
}

// The entries of up to 8 tables of a line side by side, one table per lane: table t (character
// first + t) runs from top - i * top_step to bottom - i * bottom_step, each channel kept to 8
// bits, as create would build it. Each lane's running channels lose their own steps in single
// precision, are truncated toward zero, kept to 16 bits, shifted and summed as RGB16 does: the
// scalar build's arithmetic, lane by lane.
__attribute__((target("avx2"))) void fill_line_tables_avx2(uint16_t* const* out, int first,
                                                           int places, const int* top,
                                                           const int* top_step, const int* bottom,
                                                           const int* bottom_step) {
    const __m256i index =
        _mm256_add_epi32(_mm256_set1_epi32(first), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i low8 = _mm256_set1_epi32(0xFF);
    const __m256 count = _mm256_set1_ps((float)places);
    // The channels are kept in variables of their own (not an array), so that they stay in
    // registers through the loop.
    const __m256i start_r = lane_values(top[0], top_step[0], index, low8);
    const __m256i start_g = lane_values(top[1], top_step[1], index, low8);
    const __m256i start_b = lane_values(top[2], top_step[2], index, low8);
    const __m256 step_r =
        lane_steps(start_r, lane_values(bottom[0], bottom_step[0], index, low8), count);
    const __m256 step_g =
        lane_steps(start_g, lane_values(bottom[1], bottom_step[1], index, low8), count);
    const __m256 step_b =
        lane_steps(start_b, lane_values(bottom[2], bottom_step[2], index, low8), count);
    __m256 r = _mm256_cvtepi32_ps(start_r), g = _mm256_cvtepi32_ps(start_g);
    __m256 b = _mm256_cvtepi32_ps(start_b);
    const __m128i shift_r = _mm_cvtsi32_si128(red_shift & 31);
    const __m128i shift_g = _mm_cvtsi32_si128(green_shift & 31);
    const __m128i shift_b = _mm_cvtsi32_si128(blue_shift & 31);
    const __m128i position_r = _mm_cvtsi32_si128(red_position & 31);
    const __m128i position_g = _mm_cvtsi32_si128(green_position & 31);
    const __m128i position_b = _mm_cvtsi32_si128(blue_position & 31);
    const __m256i low16 = _mm256_set1_epi32(0xFFFF);
    __m128i rows[8];
    for (int j = 0; j < places; j += 8) {
        const int n = places - j < 8 ? places - j : 8;
        for (int m = 0; m < n; m++) {
            const __m256i pr = _mm256_sll_epi32(
                _mm256_srl_epi32(_mm256_and_si256(_mm256_cvttps_epi32(r), low16), shift_r),
                position_r);
            const __m256i pg = _mm256_sll_epi32(
                _mm256_srl_epi32(_mm256_and_si256(_mm256_cvttps_epi32(g), low16), shift_g),
                position_g);
            const __m256i pb = _mm256_sll_epi32(
                _mm256_srl_epi32(_mm256_and_si256(_mm256_cvttps_epi32(b), low16), shift_b),
                position_b);
            r = _mm256_sub_ps(r, step_r);
            g = _mm256_sub_ps(g, step_g);
            b = _mm256_sub_ps(b, step_b);
            const __m256i sum =
                _mm256_and_si256(_mm256_add_epi32(_mm256_add_epi32(pr, pg), pb), low16);
            // Lanes 0-3 and 4-7 narrowed to 16 bits and brought together in the low half.
            const __m256i packed = _mm256_permute4x64_epi64(
                _mm256_packus_epi32(sum, _mm256_setzero_si256()), _MM_SHUFFLE(3, 1, 2, 0));
            rows[m] = _mm256_castsi256_si128(packed);
        }
        if (n == 8) {
            store_columns(rows, out, j);
            continue;
        }
        for (int m = 0; m < n; m++) {
            uint16_t row[8];
            _mm_storeu_si128((__m128i*)row, rows[m]);
            for (int t = 0; t < 8; t++) {
                if (out[t] != nullptr) {
                    out[t][j + m] = row[t];
                }
            }
        }
    }
}

}  // namespace
#endif

void ZANColorGradientTable::create_line(ZANColorGradientTable* tables, int count, int places_wanted,
                                        const int top[3], const int top_step[3],
                                        const int bottom[3], const int bottom_step[3], int wide) {
    if (wide) {
        // The 8-bit entries are worked out table by table.
        for (int i = 0; i < count; i++) {
            tables[i].wide = 1;
        }
    }
#ifdef ZAN_GRADIENT_HAVE_LINE_TABLES
    if (g_gradient_path < 0) {
        g_gradient_path = __builtin_cpu_supports("avx2") ? 1 : 0;
    }
    if (g_gradient_path == 1 && places_wanted >= 1 && !wide) {
        for (int first = 0; first < count; first += 8) {
            uint16_t* out[8];
            for (int t = 0; t < 8; t++) {
                out[t] = first + t < count ? tables[first + t].room_for(places_wanted) : nullptr;
            }
            fill_line_tables_avx2(out, first, places_wanted, top, top_step, bottom, bottom_step);
            for (int t = 0; t < 8 && first + t < count; t++) {
                if (out[t] != nullptr) {
                    tables[first + t].take_entries(out[t], places_wanted);
                    tables[first + t].take_entries32(nullptr, 0);
                }
            }
        }
        return;
    }
#endif
    for (int i = 0; i < count; i++) {
        tables[i].create(places_wanted, top[0] - i * top_step[0], top[1] - i * top_step[1],
                         top[2] - i * top_step[2], bottom[0] - i * bottom_step[0],
                         bottom[1] - i * bottom_step[1], bottom[2] - i * bottom_step[2]);
    }
}

ZANColorGradientGrid::ZANColorGradientGrid() : rows(0), tables(nullptr), wide(0) {}

ZANColorGradientGrid::~ZANColorGradientGrid() {
    delete[] tables;
}

// The edge steps are integer divisions (truncating) made float. Fewer than 1 row leaves the grid
// as it was; a second build frees every old table with its entries.
void ZANColorGradientGrid::create(int rows_wanted, int places, int red1, int green1, int blue1,
                                  int red2, int green2, int blue2, int red3, int green3, int blue3,
                                  int red4, int green4, int blue4) {
    if (rows_wanted < 1) {
        return;
    }
    red1 &= 0xFF, green1 &= 0xFF, blue1 &= 0xFF, red2 &= 0xFF, green2 &= 0xFF, blue2 &= 0xFF;
    red3 &= 0xFF, green3 &= 0xFF, blue3 &= 0xFF, red4 &= 0xFF, green4 &= 0xFF, blue4 &= 0xFF;
    float left_step_r = (float)((red1 - red2) / rows_wanted);
    float left_step_g = (float)((green1 - green2) / rows_wanted);
    float left_step_b = (float)((blue1 - blue2) / rows_wanted);
    float right_step_r = (float)((red3 - red4) / rows_wanted);
    float right_step_g = (float)((green3 - green4) / rows_wanted);
    float right_step_b = (float)((blue3 - blue4) / rows_wanted);
    float left_r = (float)red1, left_g = (float)green1, left_b = (float)blue1;
    float right_r = (float)red3, right_g = (float)green3, right_b = (float)blue3;

    delete[] tables;
    tables = new (std::nothrow) ZANColorGradientTable[rows_wanted];
    if (tables == nullptr) {
        rows = 0;  // out of memory: the grid is left empty
        return;
    }
    for (int i = 0; i < rows_wanted; i++) {
        tables[i].wide = wide;
        tables[i].create(places, (int)left_r, (int)left_g, (int)left_b, (int)right_r, (int)right_g,
                         (int)right_b);
        left_r -= left_step_r, left_g -= left_step_g, left_b -= left_step_b;
        right_r -= right_step_r, right_g -= right_step_g, right_b -= right_step_b;
    }
    rows = rows_wanted;
}

void ZANColorGradientGrid::create(int rows_wanted, int places, ZANFourColors c) {
    create(rows_wanted, places, c.r1, c.g1, c.b1, c.r2, c.g2, c.b2, c.r3, c.g3, c.b3, c.r4, c.g4,
           c.b4);
}
