// Colour gradient tables and grids: single-precision running colours stepped per entry and
// truncated to pixel values, with the log lines of a build asked for too few places.
#include <new>
#include <stdlib.h>
#include <string.h>

#include <zan/base/debug_log.h>
#include <zan/color/colors.h>

namespace {

// One entry: each running channel truncated toward zero, kept to its low 16 bits, packed.
inline uint16_t pack_running(float r, float g, float b) {
    return RGB16((int)(uint16_t)(int)r, (int)(uint16_t)(int)g, (int)(uint16_t)(int)b);
}

// Fills entries [from, to) from running colours that lose one step per entry.
void fill_run(uint16_t* colors, int from, int to, float r, float g, float b, float step_r,
              float step_g, float step_b) {
    for (int i = from; i < to; i++) {
        colors[i] = pack_running(r, g, b);
        r = r - step_r;
        g = g - step_g;
        b = b - step_b;
    }
}

// ---- Channel runs ----
// A run of `count` entries from `start` towards `end` is, per channel, a sequence that depends
// only on that channel's start, end and count: the running value starts at start, loses
// (start - end) / count (a float division) per entry, and each entry truncates it. A pixel is
// the sum of the three channels' packed parts, each part ((value >> shift) << position) kept to
// 16 bits (RGB16, whose sum is kept to 16 bits too). The packed parts of a channel's run are
// kept in a small cache, since the same runs come back every frame (the text handler makes its
// tables per frame, line and character); an entry is then the sum of three cached parts, the
// same value the running floats give.
const int kMaxCachedRun = ZANColorGradientTable::kInlinePlaces;
const int kRunSlots = 1024;  // a power of two

struct ChannelRun {
    uint64_t key;  // 0 = empty slot
    uint16_t parts[kMaxCachedRun];
};

ChannelRun g_runs[kRunSlots];

uint64_t run_key(int start, int end, int count, int shift, int position) {
    return 1 | ((uint64_t)start << 1) | ((uint64_t)end << 9) | ((uint64_t)count << 17) |
           ((uint64_t)shift << 25) | ((uint64_t)position << 30);
}

// The slot holding the packed parts of one channel's run, filled now if it held another run.
const ChannelRun* channel_run(int start, int end, int count, int shift, int position) {
    const uint64_t key = run_key(start, end, count, shift, position);
    ChannelRun& slot = g_runs[(key * 0x9E3779B97F4A7C15ull) >> (64 - 10)];
    if (slot.key != key) {
        const float step = (float)(start - end) / (float)count;
        float value = (float)start;
        for (int i = 0; i < count; i++) {
            slot.parts[i] = (uint16_t)(((uint32_t)(int)(uint16_t)(int)value >> shift) << position);
            value = value - step;
        }
        slot.key = key;
    }
    return &slot;
}

// Entries [from, from + count) of a run from colour (r1, g1, b1) towards (r2, g2, b2): through
// the cache when the run is short, by the running floats otherwise. Channels are 0..255.
void fill_channels(uint16_t* colors, int from, int count, int r1, int g1, int b1, int r2, int g2,
                   int b2) {
    if (count <= kMaxCachedRun) {
        const int rs = red_shift & 31, rp = red_position & 31;
        const int gs = green_shift & 31, gp = green_position & 31;
        const ChannelRun* red = channel_run(r1, r2, count, rs, rp);
        const ChannelRun* green = channel_run(g1, g2, count, gs, gp);
        const ChannelRun* blue = channel_run(b1, b2, count, blue_shift & 31, blue_position & 31);
        // Two channels whose runs share a slot push each other out: then the floats run.
        if (red->key == run_key(r1, r2, count, rs, rp) &&
            green->key == run_key(g1, g2, count, gs, gp)) {
            uint16_t* out = colors + from;
            for (int i = 0; i < count; i++) {
                out[i] = (uint16_t)(red->parts[i] + green->parts[i] + blue->parts[i]);
            }
            return;
        }
    }
    fill_run(colors, from, from + count, (float)r1, (float)g1, (float)b1,
             (float)(r1 - r2) / (float)count, (float)(g1 - g2) / (float)count,
             (float)(b1 - b2) / (float)count);
}

}  // namespace

ZANColorGradientTable::ZANColorGradientTable() : places(0), colors(nullptr) {}

ZANColorGradientTable::~ZANColorGradientTable() {
    if (colors != nullptr && colors != inline_entries) {
        free(colors);
    }
}

uint16_t* ZANColorGradientTable::room_for(int count) {
    if (colors != nullptr && places == count) {
        return colors;
    }
    if (count <= kInlinePlaces) {
        return inline_entries;
    }
    return (uint16_t*)malloc(sizeof(uint16_t) * (size_t)count);
}

void ZANColorGradientTable::take_entries(uint16_t* entries, int count) {
    if (colors != nullptr && colors != entries && colors != inline_entries) {
        free(colors);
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
    if (entries == nullptr) {
        return;  // out of memory: the table keeps its previous contents
    }
    fill_channels(entries, 0, places_wanted, start_red, start_green, start_blue, end_red, end_green,
                  end_blue);
    take_entries(entries, places_wanted);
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
        long index = (long)first + j;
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
    if (entries == nullptr) {
        return 0;
    }
    fill_channels(entries, 0, pivot, red1, green1, blue1, red2, green2, blue2);
    fill_channels(entries, pivot, other_pivot, red2, green2, blue2, red3, green3, blue3);
    take_entries(entries, places_wanted);
    return 1;
}

ZANColorGradientGrid::ZANColorGradientGrid() : rows(0), tables(nullptr) {}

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
