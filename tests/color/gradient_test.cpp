// Tests of the colour gradient tables and grids: the single-precision running values, the end
// colour never reached, create3way's two halves, create_sub, the grid's integer steps, and every
// failure line.
#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <functional>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include <zan/color/colors.h>
#include <zan/color/gradient_paths.h>

namespace {

// Probe layouts that carry whole 8-bit channels: red in the high byte and green in the low byte,
// or blue in the high byte and green in the low byte (the third channel lands above bit 15 and
// drops out of the 16-bit pixel).
void layout_red_green() {
    detect_pixel_format(0xFF00, 0x00FF, 0x10000);
}
void layout_blue_green() {
    detect_pixel_format(0x10000, 0x00FF, 0xFF00);
}

struct Channels {
    std::vector<int> r, g, b;
};

// Builds a table twice, once under each probe layout, and reads its channel values back.
Channels channels_of(const std::function<void(ZANColorGradientTable&)>& build) {
    Channels c;
    ZANColorGradientTable first;
    layout_red_green();
    build(first);
    for (int i = 0; i < first.places; i++) {
        c.r.push_back(first.colors[i] >> 8);
        c.g.push_back(first.colors[i] & 0xFF);
    }
    ZANColorGradientTable second;
    layout_blue_green();
    build(second);
    for (int i = 0; i < second.places; i++) {
        c.b.push_back(second.colors[i] >> 8);
    }
    detect_pixel_format(0xF800, 0x07E0, 0x001F);
    return c;
}

std::vector<int> repeat(int value, int n) {
    return std::vector<int>((size_t)n, value);
}

struct CreateCase {
    int places;
    int start[3];
    int end[3];
    std::vector<int> r, g, b;
};

TEST(GradientTable, CreateStepsInSinglePrecisionAndStopsShortOfTheEnd) {
    std::vector<int> down256;
    for (int v = 255; v >= 0; v--) {
        down256.push_back(v);
    }
    const CreateCase cases[] = {
        // Steps of 63.75, truncated: black is never produced.
        {4, {255, 0, 0}, {0, 0, 0}, {255, 191, 127, 63}, repeat(0, 4), repeat(0, 4)},
        // Steps of 0.99609375: every value from 255 down to 0 exactly once.
        {256, {255, 255, 255}, {0, 0, 0}, down256, down256, down256},
        // Rising channels: the step is negative.
        {4, {0, 10, 255}, {255, 10, 0}, {0, 63, 127, 191}, repeat(10, 4), {255, 191, 127, 63}},
        {1, {9, 8, 7}, {0, 0, 0}, {9}, {8}, {7}},
        {3, {255, 0, 0}, {0, 0, 0}, {255, 170, 85}, repeat(0, 3), repeat(0, 3)},
        // The step -10/6 in single precision leaves entry 3 at 5.99999952, which truncates to 5
        // (exact arithmetic would give 6).
        {6, {1, 1, 1}, {11, 11, 11}, {1, 2, 4, 5, 7, 9}, {1, 2, 4, 5, 7, 9}, {1, 2, 4, 5, 7, 9}},
        // Only the low 8 bits of each argument count: 0x1FF is 255, 0x100 is 0, -1 is 255.
        {2, {0x1FF, 0x100, -1}, {0, 0, 0}, {255, 127}, {0, 0}, {255, 127}},
    };
    for (const CreateCase& c : cases) {
        SCOPED_TRACE("places " + std::to_string(c.places) + " from " + std::to_string(c.start[0]));
        Channels got = channels_of([&](ZANColorGradientTable& t) {
            t.create(c.places, c.start[0], c.start[1], c.start[2], c.end[0], c.end[1], c.end[2]);
        });
        EXPECT_EQ(got.r, c.r);
        EXPECT_EQ(got.g, c.g);
        EXPECT_EQ(got.b, c.b);
    }
}

TEST(GradientTable, CreateFromTwoColorsMatchesTheChannelForm) {
    ZANTwoColors two;
    two.set(200, 100, 50, 10, 20, 30);
    ZANColorGradientTable a, b;
    a.create(37, two);
    b.create(37, 200, 100, 50, 10, 20, 30);
    ASSERT_EQ(a.places, 37);
    ASSERT_EQ(b.places, 37);
    for (int i = 0; i < 37; i++) {
        EXPECT_EQ(a.colors[i], b.colors[i]) << i;
    }
}

TEST(GradientTable, RebuildReplacesTheEntries) {
    detect_pixel_format(0xF800, 0x07E0, 0x001F);
    ZANColorGradientTable t;
    t.create(100, 255, 255, 255, 0, 0, 0);
    t.create(2, 0, 0, 0, 255, 255, 255);
    ASSERT_EQ(t.places, 2);
    EXPECT_EQ(t.colors[0], RGB16(0, 0, 0));
    EXPECT_EQ(t.colors[1], RGB16(127, 127, 127));
}

// The rule of an entry, straight from single-precision running values: each channel starts at
// its start value, loses (start - end) / count per entry, and is truncated.
std::vector<uint16_t> model_run(int count, const int start[3], const int end[3]) {
    float value[3], step[3];
    for (int c = 0; c < 3; c++) {
        value[c] = (float)start[c];
        step[c] = (float)(start[c] - end[c]) / (float)count;
    }
    std::vector<uint16_t> out;
    for (int i = 0; i < count; i++) {
        out.push_back(RGB16((int)(uint16_t)(int)value[0], (int)(uint16_t)(int)value[1],
                            (int)(uint16_t)(int)value[2]));
        for (int c = 0; c < 3; c++)
            value[c] = value[c] - step[c];
    }
    return out;
}

// Many builds of every size up to past the tables kept inside the object, with colours from a
// fixed pseudo-random sequence, in both display layouts, in tables reused from build to build,
// through every inner loop this processor has: every entry is the running-value rule's.
TEST(GradientTable, EveryBuildFollowsTheRunningValues) {
    uint32_t seed = 99;
    auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return (int)((seed >> 8) % (uint32_t)n);
    };
    for (int path = 0; path <= 1; path++) {
        if (!zan_gradient_use_path(path))
            continue;
        SCOPED_TRACE("path " + std::to_string(path));
        for (uint32_t green : {0x07E0u, 0x03E0u}) {
            if (green == 0x07E0u)
                detect_pixel_format(0xF800, 0x07E0, 0x001F);
            else
                detect_pixel_format(0x7C00, 0x03E0, 0x001F);
            ZANColorGradientTable reused;
            for (int k = 0; k < 6000; k++) {
                // Few distinct colours, so that runs come back; sizes around the inline limit.
                int a[3], b[3], c[3];
                for (int i = 0; i < 3; i++) {
                    a[i] = next(6) * 51;
                    b[i] = next(6) * 51;
                    c[i] = next(256);
                }
                const int places = 1 + next(ZANColorGradientTable::kInlinePlaces + 20);
                SCOPED_TRACE("build " + std::to_string(k) + ", " + std::to_string(places) +
                             " places");
                ZANColorGradientTable fresh;
                ZANColorGradientTable& t = (k % 2) ? reused : fresh;
                if (k % 3 == 0 && places >= 2) {
                    ASSERT_EQ(
                        t.create3way(places, a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]),
                        1);
                    std::vector<uint16_t> want = model_run(places / 2, a, b);
                    std::vector<uint16_t> second = model_run(places - places / 2, b, c);
                    want.insert(want.end(), second.begin(), second.end());
                    ASSERT_EQ(std::vector<uint16_t>(t.colors, t.colors + t.places), want);
                } else {
                    t.create(places, a[0], a[1], a[2], c[0], c[1], c[2]);
                    ASSERT_EQ(std::vector<uint16_t>(t.colors, t.colors + t.places),
                              model_run(places, a, c));
                }
            }
        }
    }
    zan_gradient_use_path(-1);
}

// A line's character tables built side by side: every table of every line length (tails of the
// 8-wide groups and of the 8-entry column blocks included), in both layouts, with channels that
// leave 0..255 along the line (kept to 8 bits as create keeps them), through every path: each
// table is the running-value rule's for its own two colours, and reused tables are rebuilt whole.
TEST(GradientTable, LineTablesFollowTheRunningValuesOfEachCharacter) {
    uint32_t seed = 7;
    auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return (int)((seed >> 8) % (uint32_t)n);
    };
    for (int path = 0; path <= 1; path++) {
        if (!zan_gradient_use_path(path))
            continue;
        SCOPED_TRACE("path " + std::to_string(path));
        std::vector<ZANColorGradientTable> tables(40);
        for (uint32_t green : {0x07E0u, 0x03E0u}) {
            if (green == 0x07E0u)
                detect_pixel_format(0xF800, 0x07E0, 0x001F);
            else
                detect_pixel_format(0x7C00, 0x03E0, 0x001F);
            for (int k = 0; k < 300; k++) {
                const int count = 1 + next(40);
                const int places = 1 + next(ZANColorGradientTable::kInlinePlaces + 20);
                int top[3], bottom[3], top_step[3], bottom_step[3];
                for (int c = 0; c < 3; c++) {
                    top[c] = next(256);
                    bottom[c] = next(256);
                    top_step[c] = next(41) - 20;
                    bottom_step[c] = next(3) == 0 ? 0 : next(61) - 30;
                }
                SCOPED_TRACE(std::to_string(count) + " tables of " + std::to_string(places));
                ZANColorGradientTable::create_line(tables.data(), count, places, top, top_step,
                                                   bottom, bottom_step);
                for (int i = 0; i < count; i++) {
                    int start[3], end[3];
                    for (int c = 0; c < 3; c++) {
                        start[c] = (top[c] - i * top_step[c]) & 0xFF;
                        end[c] = (bottom[c] - i * bottom_step[c]) & 0xFF;
                    }
                    ASSERT_EQ(tables[i].places, places) << i;
                    ASSERT_EQ(std::vector<uint16_t>(tables[i].colors, tables[i].colors + places),
                              model_run(places, start, end))
                        << "table " << i;
                }
            }
        }
    }
    zan_gradient_use_path(-1);
}

struct ThreeWayCase {
    int places;
    int c1[3], c2[3], c3[3];
    std::vector<int> r, g, b;
};

TEST(GradientTable, Create3WayRunsThroughTheMiddleColour) {
    const ThreeWayCase cases[] = {
        // pivot 2, other pivot 3; steps -127.5 then 85.
        {5,
         {0, 0, 0},
         {255, 255, 255},
         {0, 0, 0},
         {0, 127, 255, 170, 85},
         {0, 127, 255, 170, 85},
         {0, 127, 255, 170, 85}},
        // Two places: exactly colour 1 and colour 2.
        {2, {10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {10, 40}, {20, 50}, {30, 60}},
        // Entry `pivot` is exactly colour 2.
        {4,
         {255, 0, 0},
         {0, 255, 0},
         {0, 0, 255},
         {255, 127, 0, 0},
         {0, 127, 255, 127},
         {0, 0, 0, 127}},
        {3, {0, 0, 0}, {90, 90, 90}, {0, 0, 0}, {0, 90, 45}, {0, 90, 45}, {0, 90, 45}},
    };
    for (const ThreeWayCase& c : cases) {
        SCOPED_TRACE("places " + std::to_string(c.places));
        int result = -1;
        Channels got = channels_of([&](ZANColorGradientTable& t) {
            result = t.create3way(c.places, c.c1[0], c.c1[1], c.c1[2], c.c2[0], c.c2[1], c.c2[2],
                                  c.c3[0], c.c3[1], c.c3[2]);
        });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(got.r, c.r);
        EXPECT_EQ(got.g, c.g);
        EXPECT_EQ(got.b, c.b);
    }
}

TEST(GradientTable, CreateSubCopiesARunOfEntries) {
    detect_pixel_format(0xF800, 0x07E0, 0x001F);
    ZANColorGradientTable source;
    source.create(10, 255, 255, 255, 0, 0, 0);
    ZANColorGradientTable sub;
    sub.create_sub(2, 3, &source);
    ASSERT_EQ(sub.places, 3);
    EXPECT_EQ(sub.colors[0], source.colors[2]);
    EXPECT_EQ(sub.colors[1], source.colors[3]);
    EXPECT_EQ(sub.colors[2], source.colors[4]);

    // A table can take a run of itself.
    source.create_sub(7, 3, &source);
    ASSERT_EQ(source.places, 3);
    ZANColorGradientTable fresh;
    fresh.create(10, 255, 255, 255, 0, 0, 0);
    EXPECT_EQ(source.colors[0], fresh.colors[7]);
    EXPECT_EQ(source.colors[2], fresh.colors[9]);
}

// Indexes outside the source read its nearest entry, so a run never reads past the source.
TEST(GradientTable, CreateSubOutsideTheSourceStaysInside) {
    detect_pixel_format(0xF800, 0x07E0, 0x001F);
    ZANColorGradientTable source;
    source.create(10, 255, 255, 255, 0, 0, 0);
    ZANColorGradientTable sub;
    sub.create_sub(8, 5, &source);
    ASSERT_EQ(sub.places, 5);
    const uint16_t expected[] = {source.colors[8], source.colors[9], source.colors[9],
                                 source.colors[9], source.colors[9]};
    for (int j = 0; j < 5; j++) {
        EXPECT_EQ(sub.colors[j], expected[j]) << j;
    }
    sub.create_sub(-2, 3, &source);
    EXPECT_EQ(sub.colors[0], source.colors[0]);
    EXPECT_EQ(sub.colors[2], source.colors[0]);
    // A first entry at the int range's ends: the run's indexes go past it without overflowing
    // (worked in 64 bits on every system, where a long may have 32).
    sub.create_sub(INT32_MAX - 1, 3, &source);
    ASSERT_EQ(sub.places, 3);
    for (int j = 0; j < 3; j++) {
        EXPECT_EQ(sub.colors[j], source.colors[9]) << j;
    }
    sub.create_sub(INT32_MIN, 2, &source);
    EXPECT_EQ(sub.colors[1], source.colors[0]);

    ZANColorGradientTable empty;
    sub.create_sub(0, 2, &empty);
    ASSERT_EQ(sub.places, 2);
    EXPECT_EQ(sub.colors[0], 0);
    sub.create_sub(0, 2, nullptr);
    EXPECT_EQ(sub.colors[1], 0);
}

struct FailureCase {
    const char* what;
    std::function<int(ZANColorGradientTable&)> call;
    const char* line;
};

TEST(GradientTable, FailuresLogTheirLineAndLeaveTheTable) {
    ZANColorGradientTable other;
    other.create(5, 1, 2, 3, 4, 5, 6);
    const FailureCase cases[] = {
        {"create 0",
         [](ZANColorGradientTable& t) {
             t.create(0, 255, 0, 0, 0, 0, 0);
             return 1;
         },
         "colors - ZANColorGradientTable::create():  passed in too little places."},
        {"create -4",
         [](ZANColorGradientTable& t) {
             ZANTwoColors c;
             c.set(1, 2, 3, 4, 5, 6);
             t.create(-4, c);
             return 1;
         },
         "colors - ZANColorGradientTable::create():  passed in too little places."},
        {"create_sub 0",
         [&](ZANColorGradientTable& t) {
             t.create_sub(0, 0, &other);
             return 1;
         },
         "colors - ZANColorGradientTable::create_sub():  passed in too little places."},
        {"create3way 1",
         [](ZANColorGradientTable& t) { return t.create3way(1, 0, 0, 0, 255, 255, 255, 0, 0, 0); },
         "colors - ZANColorGradientTable::create3way():  pivot < 1"},
        {"create3way -7",
         [](ZANColorGradientTable& t) { return t.create3way(-7, 0, 0, 0, 255, 255, 255, 0, 0, 0); },
         "colors - ZANColorGradientTable::create3way():  pivot < 1"},
    };
    detect_pixel_format(0xF800, 0x07E0, 0x001F);
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        ASSERT_TRUE(log.ready());
        ZANColorGradientTable t;
        t.create(3, 255, 255, 255, 0, 0, 0);
        uint16_t* before = t.colors;
        uint16_t first = t.colors[0], last = t.colors[2];
        int result = c.call(t);
        if (std::string(c.what).rfind("create3way", 0) == 0) {
            EXPECT_EQ(result, 0);
        }
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
        EXPECT_EQ(t.places, 3);
        EXPECT_EQ(t.colors, before);
        EXPECT_EQ(t.colors[0], first);
        EXPECT_EQ(t.colors[2], last);
    }
    // A table that never had entries stays without them.
    LogCapture log;
    ZANColorGradientTable never;
    never.create(0, 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(never.colors, nullptr);
}

struct GridCase {
    const char* what;
    int rows;
    int c1[3], c2[3], c3[3], c4[3];
    std::vector<int> left_r, right_b;  // start red and end blue of each row
};

TEST(GradientGrid, EdgesStepByTruncatedIntegerDivision) {
    const GridCase cases[] = {
        // (255 - 0) / 4 = 63: rows start at 255, 192, 129, 66.
        {"falling",
         4,
         {255, 0, 0},
         {0, 0, 0},
         {0, 0, 255},
         {0, 0, 0},
         {255, 192, 129, 66},
         {255, 192, 129, 66}},
        // (0 - 255) / 4 = -63 (toward zero, not -64).
        {"rising",
         4,
         {0, 0, 0},
         {255, 0, 0},
         {0, 0, 0},
         {0, 0, 255},
         {0, 63, 126, 189},
         {0, 63, 126, 189}},
        // (100 - 0) / 3 = 33.
        {"three rows", 3, {100, 0, 0}, {0, 0, 0}, {0, 0, 7}, {0, 0, 0}, {100, 67, 34}, {7, 5, 3}},
        {"one row", 1, {10, 0, 0}, {250, 0, 0}, {0, 0, 20}, {0, 0, 0}, {10}, {20}},
    };
    const int places = 8;
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.what);
        layout_red_green();
        ZANColorGradientGrid grid;
        grid.create(c.rows, places, c.c1[0], c.c1[1], c.c1[2], c.c2[0], c.c2[1], c.c2[2], c.c3[0],
                    c.c3[1], c.c3[2], c.c4[0], c.c4[1], c.c4[2]);
        ASSERT_EQ(grid.rows, c.rows);
        ASSERT_NE(grid.tables, nullptr);
        for (int i = 0; i < c.rows; i++) {
            ASSERT_EQ(grid.tables[i].places, places);
            EXPECT_EQ(grid.tables[i].colors[0] >> 8, c.left_r[(size_t)i]) << "row " << i;
        }
        // Each row is the table from the row's left colour to its right colour.
        layout_blue_green();
        ZANColorGradientGrid blue;
        blue.create(c.rows, places, c.c1[0], c.c1[1], c.c1[2], c.c2[0], c.c2[1], c.c2[2], c.c3[0],
                    c.c3[1], c.c3[2], c.c4[0], c.c4[1], c.c4[2]);
        for (int i = 0; i < c.rows; i++) {
            // Row i runs from the row's left colour towards its right colour (green is 0 in
            // every case, red drops out of this layout).
            ZANColorGradientTable expected;
            int left_blue = c.c1[2] - i * ((c.c1[2] - c.c2[2]) / c.rows);
            expected.create(places, 0, 0, left_blue, 0, 0, c.right_b[(size_t)i]);
            for (int k = 0; k < places; k++) {
                EXPECT_EQ(blue.tables[i].colors[k], expected.colors[k]) << "row " << i << " " << k;
            }
        }
    }
    detect_pixel_format(0xF800, 0x07E0, 0x001F);
}

TEST(GradientGrid, FourColorsFormMatchesTheChannelForm) {
    detect_pixel_format(0xF800, 0x07E0, 0x001F);
    ZANFourColors four;
    four.set(255, 128, 0, 0, 64, 255, 10, 20, 30, 200, 100, 50);
    ZANColorGradientGrid a, b;
    a.create(5, 9, four);
    b.create(5, 9, 255, 128, 0, 0, 64, 255, 10, 20, 30, 200, 100, 50);
    ASSERT_EQ(a.rows, 5);
    for (int i = 0; i < 5; i++) {
        for (int k = 0; k < 9; k++) {
            EXPECT_EQ(a.tables[i].colors[k], b.tables[i].colors[k]);
        }
    }
}

TEST(GradientGrid, FewerThanOneRowLogsNothingAndChangesNothing) {
    detect_pixel_format(0xF800, 0x07E0, 0x001F);
    LogCapture log;
    ASSERT_TRUE(log.ready());
    ZANColorGradientGrid grid;
    grid.create(0, 4, 255, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0);
    EXPECT_EQ(grid.rows, 0);
    EXPECT_EQ(grid.tables, nullptr);

    grid.create(2, 4, 255, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0);
    ZANColorGradientTable* tables = grid.tables;
    uint16_t corner = grid.tables[1].colors[3];
    grid.create(0, 4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
    grid.create(-3, 4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
    EXPECT_EQ(grid.rows, 2);
    EXPECT_EQ(grid.tables, tables);
    EXPECT_EQ(grid.tables[1].colors[3], corner);
    EXPECT_EQ(log.contents(), "");
}

TEST(GradientGrid, TooFewPlacesLogsOncePerRow) {
    LogCapture log;
    ASSERT_TRUE(log.ready());
    ZANColorGradientGrid grid;
    grid.create(2, 0, 255, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0);
    EXPECT_EQ(grid.rows, 2);
    const std::string line =
        "colors - ZANColorGradientTable::create():  passed in too little places.";
    EXPECT_EQ(log.lines(), (std::vector<std::string>{line, line}));
}

// A second build frees every old table with its entries: rebuilding many times must not grow
// the heap (the sanitizer build's leak check covers the same ground).
TEST(GradientGrid, SecondCreateFreesTheOldTables) {
    ZANColorGradientGrid grid;
    grid.create(16, 64, 255, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0);
    grid.create(16, 64, 0, 255, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0);
    ASSERT_EQ(grid.rows, 16);
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    size_t before = mallinfo2().uordblks;
    for (int i = 0; i < 500; i++) {
        grid.create(16, 64, i & 0xFF, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0);
    }
    size_t after = mallinfo2().uordblks;
    // One leaked build would hold 16 x 128 bytes of entries plus the table array.
    EXPECT_LT(after, before + 16 * 1024) << "heap grew from " << before << " to " << after;
#endif
    EXPECT_EQ(grid.rows, 16);
}

}  // namespace
