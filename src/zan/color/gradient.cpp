// Colour gradient tables and grids: single-precision running colours stepped per entry and
// truncated to pixel values, with the log lines of a build asked for too few places.
#include <new>
#include <stdlib.h>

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

uint16_t* allocate_entries(int places) {
    return (uint16_t*)malloc(sizeof(uint16_t) * (size_t)places);
}

}  // namespace

ZANColorGradientTable::ZANColorGradientTable() : places(0), colors(nullptr) {}

ZANColorGradientTable::~ZANColorGradientTable() {
    if (colors != nullptr) {
        free(colors);
    }
}

void ZANColorGradientTable::create(int places_wanted, int start_red, int start_green,
                                   int start_blue, int end_red, int end_green, int end_blue) {
    if (places_wanted < 1) {
        debug_log.write("colors - ZANColorGradientTable::create():  passed in too little places.");
        return;
    }
    start_red &= 0xFF, start_green &= 0xFF, start_blue &= 0xFF;
    end_red &= 0xFF, end_green &= 0xFF, end_blue &= 0xFF;
    float step_r = (float)(start_red - end_red) / (float)places_wanted;
    float step_g = (float)(start_green - end_green) / (float)places_wanted;
    float step_b = (float)(start_blue - end_blue) / (float)places_wanted;
    // A table already of this size is refilled where it is, without a new allocation.
    uint16_t* entries = (colors != nullptr && places == places_wanted)
                            ? colors
                            : allocate_entries(places_wanted);
    if (entries == nullptr) {
        return;  // out of memory: the table keeps its previous contents
    }
    fill_run(entries, 0, places_wanted, (float)start_red, (float)start_green, (float)start_blue,
             step_r, step_g, step_b);
    if (colors != nullptr && colors != entries) {
        free(colors);
    }
    colors = entries;
    places = places_wanted;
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
    uint16_t* entries = allocate_entries(places_wanted);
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
    if (colors != nullptr) {
        free(colors);
    }
    colors = entries;
    places = places_wanted;
}

int ZANColorGradientTable::create3way(int places_wanted, int red1, int green1, int blue1,
                                      int red2, int green2, int blue2, int red3, int green3,
                                      int blue3) {
    int pivot = places_wanted / 2;
    int other_pivot = places_wanted - pivot;
    if (pivot < 1) {
        debug_log.write("colors - ZANColorGradientTable::create3way():  pivot < 1");
        return 0;
    }
    red1 &= 0xFF, green1 &= 0xFF, blue1 &= 0xFF;
    red2 &= 0xFF, green2 &= 0xFF, blue2 &= 0xFF;
    red3 &= 0xFF, green3 &= 0xFF, blue3 &= 0xFF;
    uint16_t* entries = allocate_entries(places_wanted);
    if (entries == nullptr) {
        return 0;
    }
    fill_run(entries, 0, pivot, (float)red1, (float)green1, (float)blue1,
             (float)(red1 - red2) / (float)pivot, (float)(green1 - green2) / (float)pivot,
             (float)(blue1 - blue2) / (float)pivot);
    fill_run(entries, pivot, places_wanted, (float)red2, (float)green2, (float)blue2,
             (float)(red2 - red3) / (float)other_pivot, (float)(green2 - green3) / (float)other_pivot,
             (float)(blue2 - blue3) / (float)other_pivot);
    if (colors != nullptr) {
        free(colors);
    }
    colors = entries;
    places = places_wanted;
    return 1;
}

ZANColorGradientGrid::ZANColorGradientGrid() : rows(0), tables(nullptr) {}

ZANColorGradientGrid::~ZANColorGradientGrid() { delete[] tables; }

// The edge steps are integer divisions (truncating) made float. Fewer than 1 row leaves the grid
// as it was; a second build frees every old table with its entries.
void ZANColorGradientGrid::create(int rows_wanted, int places, int red1, int green1, int blue1,
                                  int red2, int green2, int blue2, int red3, int green3,
                                  int blue3, int red4, int green4, int blue4) {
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
        tables[i].create(places, (int)left_r, (int)left_g, (int)left_b, (int)right_r,
                         (int)right_g, (int)right_b);
        left_r -= left_step_r, left_g -= left_step_g, left_b -= left_step_b;
        right_r -= right_step_r, right_g -= right_step_g, right_b -= right_step_b;
    }
    rows = rows_wanted;
}

void ZANColorGradientGrid::create(int rows_wanted, int places, ZANFourColors c) {
    create(rows_wanted, places, c.r1, c.g1, c.b1, c.r2, c.g2, c.b2, c.r3, c.g3, c.b3, c.r4, c.g4,
           c.b4);
}
