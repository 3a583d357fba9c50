// Tests of gradient tables built wide (for 32-bit targets): every way of building a table keeps
// the same 16-bit entries as a table built without `wide`, and beside them 8-bit entries whose
// channels are the very channels the 16-bit entries were packed from (read back through probe
// layouts that carry whole 8-bit channels); a table built without `wide` has none, and slices
// follow their source.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <zan/color/colors.h>
#include <zan/color/gradient_paths.h>

namespace {

typedef std::function<void(ZANColorGradientTable&)> Build;

// Each table of a line's dual gradient, built in one pass (the third of ten).
void line_table(ZANColorGradientTable& out, int wide) {
    static ZANColorGradientTable tables[10];
    const int top[3] = {250, 10, 128}, top_step[3] = {20, -13, 3};
    const int bottom[3] = {5, 240, 60}, bottom_step[3] = {-7, 9, 11};
    for (ZANColorGradientTable& t : tables) {
        t.wide = 0;
    }
    ZANColorGradientTable::create_line(tables, 10, 37, top, top_step, bottom, bottom_step, wide);
    out.wide = wide;
    out.create_sub(0, tables[3].places, &tables[3]);
}

struct WideCase {
    const char* name;
    Build build;  // builds with the table's `wide` as the caller set it
};

const WideCase kCases[] = {
    {"create", [](ZANColorGradientTable& t) { t.create(40, 250, 3, 17, 1, 200, 99); }},
    {"create, heap entries", [](ZANColorGradientTable& t) { t.create(300, 0, 0, 0, 255, 128, 7); }},
    {"create3way",
     [](ZANColorGradientTable& t) { t.create3way(41, 255, 0, 0, 0, 255, 0, 0, 0, 255); }},
    {"create_sub of a wide source, past both ends",
     [](ZANColorGradientTable& t) {
         ZANColorGradientTable source;
         source.wide = t.wide;
         source.create(20, 9, 99, 199, 250, 150, 50);
         t.create_sub(-3, 30, &source);
     }},
    {"create_sub of itself",
     [](ZANColorGradientTable& t) {
         t.create(90, 9, 99, 199, 250, 150, 50);
         t.create_sub(10, 70, &t);
     }},
    {"create_line, widest path", [](ZANColorGradientTable& t) { line_table(t, t.wide); }},
    {"create_line, plain path",
     [](ZANColorGradientTable& t) {
         zan_gradient_use_path(0);
         line_table(t, t.wide);
         zan_gradient_use_path(-1);
     }},
    {"grid row",
     [](ZANColorGradientTable& t) {
         ZANColorGradientGrid grid;
         grid.wide = t.wide;
         grid.create(6, 33, 255, 0, 0, 0, 0, 255, 0, 255, 0, 255, 255, 255);
         t.create_sub(0, 33, &grid.tables[4]);
     }},
};

// The entries of a build under a layout, 16-bit and 8-bit.
struct Entries {
    std::vector<uint16_t> packed;
    std::vector<uint32_t> wide;
};

Entries build_under(const WideCase& c, int wide, uint32_t r, uint32_t g, uint32_t b) {
    detect_pixel_format(r, g, b);
    ZANColorGradientTable t;
    t.wide = wide;
    c.build(t);
    Entries e;
    e.packed.assign(t.colors, t.colors + t.places);
    if (t.colors32 != nullptr) {
        e.wide.assign(t.colors32, t.colors32 + t.places);
    }
    detect_pixel_format(0xF800, 0x07E0, 0x001F);
    return e;
}

TEST(WideGradient, EightBitEntriesAreTheChannelsTheSixteenBitOnesArePackedFrom) {
    for (const WideCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const Entries plain = build_under(c, 0, 0xF800, 0x07E0, 0x001F);
        const Entries wide = build_under(c, 1, 0xF800, 0x07E0, 0x001F);
        EXPECT_TRUE(plain.wide.empty());
        ASSERT_EQ(wide.packed, plain.packed);
        ASSERT_EQ(wide.wide.size(), wide.packed.size());
        // Red and green, then blue, read whole from the probe layouts' 16-bit entries.
        const Entries red_green = build_under(c, 0, 0xFF00, 0x00FF, 0x10000);
        const Entries blue = build_under(c, 0, 0x10000, 0x00FF, 0xFF00);
        for (size_t i = 0; i < wide.wide.size(); i++) {
            SCOPED_TRACE(testing::Message() << "entry " << i);
            const uint32_t v = wide.wide[i];
            EXPECT_EQ(v >> 24, 0xFFu);
            EXPECT_EQ((v >> 16) & 255, (uint32_t)(red_green.packed[i] >> 8));
            EXPECT_EQ((v >> 8) & 255, (uint32_t)(red_green.packed[i] & 255));
            EXPECT_EQ(v & 255, (uint32_t)(blue.packed[i] >> 8));
            EXPECT_EQ(zan_color_to_16(v), wide.packed[i]);
        }
    }
}

TEST(WideGradient, ABuildWithoutWideDropsTheEightBitEntries) {
    ZANColorGradientTable t;
    t.wide = 1;
    t.create(100, 1, 2, 3, 200, 100, 50);
    ASSERT_NE(t.colors32, nullptr);
    t.wide = 0;
    t.create(100, 1, 2, 3, 200, 100, 50);
    EXPECT_EQ(t.colors32, nullptr);
    // A slice of a table without them has none either.
    ZANColorGradientTable wide;
    wide.wide = 1;
    wide.create(10, 1, 2, 3, 200, 100, 50);
    wide.create_sub(0, 5, &t);
    EXPECT_EQ(wide.colors32, nullptr);
}

TEST(WideGradient, ColourValuesOfBothKinds) {
    EXPECT_EQ(zan_rgb24(0x12, 0x345, -1), 0xFF1245FFu);  // channels kept to 8 bits
    EXPECT_TRUE(zan_is_rgb24(zan_rgb24(0, 0, 0)));
    EXPECT_FALSE(zan_is_rgb24(RGB16(255, 255, 255)));
    EXPECT_EQ(zan_color_to_16(zan_rgb24(201, 77, 3)), RGB16(201, 77, 3));
    EXPECT_EQ(zan_color_to_16(0xF81F), 0xF81F);
    EXPECT_EQ(zan_color_to_32(zan_rgb24(201, 77, 3)), 0xFFC94D03u);
    EXPECT_EQ(zan_color_to_32(0xF81F), 0xFFFF00FFu);
}

}  // namespace
