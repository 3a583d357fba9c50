// Draw dispatch of text nodes, checked through rendered pixels: each (style group, style) pair
// must render exactly what its print routine renders from the truncated node state.
#include <memory>

#include <zan/handler/text_handler.h>
#include <zan/text/ZANFont.h>

#include "support/text_pair_fixture.h"

namespace {

const char* const kLine = "Dispatch 0123";
const char* const kParagraph =
    "Every animation of the program is a queue of timed commands, and this paragraph wraps "
    "over several lines of the box.";

// Node state with fractional parts chosen where truncation toward zero differs from rounding
// (and, for the negative left edge, from flooring) after packing into 5-6-5 pixels.
const float kLineBox[3] = {-20.7f, 300.6f, 10.9f};
const float kParagraphBox[3] = {12.9f, 300.6f, 10.9f};
const float kColors[12] = {247.9f, 63.9f, 7.9f,   15.9f, 199.9f, 127.9f,
                           127.9f, 31.9f, 239.9f, 55.9f, 159.9f, 87.9f};
const int kCapLines = 2;

class DispatchTest : public zantest::TextPairTest {
protected:
    ZANTextCommand command(int group, int style, int alignment) {
        ZANTextCommand c;
        c.duration = 1000;
        c.font = &body;
        c.cap_font = &capital;
        c.cap_lines = kCapLines;
        c.surface = drawn.get();
        c.style_group = group;
        c.style = style;
        c.alignment = alignment;
        return c;
    }

    // Adds a node running `c`, puts it into the given state and runs one update (no time
    // passes, so the state is drawn as set).
    void draw_node(const ZANTextCommand& c, const char* text, const float* box,
                   const float* colors) {
        ZANTextQueue* queue = new ZANTextQueue;
        queue->add_command(&c);
        handler.add_text(ZANText(text), queue, 0);
        ZANTextNode* node = handler.tail->node;
        for (int a = 0; a < 3; a++)
            node->position[a] = box[a];
        for (int i = 0; i < 12; i++)
            node->colors[i] = colors[i];
        handler.update();
        handler.clear();
    }

    // Draws a node of every (group, style) pair holding `colors` and compares each rendering
    // with its printer called on the integer `channels`.
    void check_every_pair(const float* colors, const int* channels);
};

// The print routine of each pair, called as the handler must hand it over: truncated
// position and colours, clip 1, the command's alignment.
void print_expected(int group, int style, ZANFont* font, ZANBitmap* s, ZANText t, int x1, int x2,
                    int y, const int* c, ZANFont* cap, int cap_lines, int alignment) {
    uint16_t solid = RGB16(c[0], c[1], c[2]);
    ZANFourColors four;
    four.set(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11]);
    ZANColorGradientTable table;
    switch (group * 10 + style) {
        case 0:
            font->print_aligned(s, t, x1, x2, y, 1, alignment);
            break;
        case 1:
            font->print_aligned_solid(s, t, x1, x2, y, solid, 1, alignment);
            break;
        case 2:
            table.create(font->height, c[0], c[1], c[2], c[3], c[4], c[5]);
            font->print_aligned_vertical_gradient(s, t, x1, x2, y, &table, 1, alignment);
            break;
        case 3:
            table.create3way(font->height, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]);
            font->print_aligned_vertical_gradient(s, t, x1, x2, y, &table, 1, alignment);
            break;
        case 4:
            font->print_aligned_horizontal_gradient(s, t, x1, x2, y, c[0], c[1], c[2], c[3], c[4],
                                                    c[5], 1, alignment);
            break;
        case 5:
            font->print_aligned_horizontal_gradient_3way(s, t, x1, x2, y, c[0], c[1], c[2], c[3],
                                                         c[4], c[5], c[6], c[7], c[8], 1,
                                                         alignment);
            break;
        case 6:
            font->print_aligned_dual_gradient(s, t, x1, x2, y, &four, 1, alignment);
            break;
        case 10:
            font->print_paragraph(s, t, x1, x2, y, 1, alignment);
            break;
        case 11:
            font->print_paragraph_solid(s, t, x1, x2, y, solid, 1, alignment);
            break;
        case 12:
            font->print_paragraph_vertical_gradient(s, t, x1, x2, y, c[0], c[1], c[2], c[3], c[4],
                                                    c[5], 1, alignment);
            break;
        case 13:
            font->print_paragraph_vertical_gradient_3way(s, t, x1, x2, y, c[0], c[1], c[2], c[3],
                                                         c[4], c[5], c[6], c[7], c[8], 1,
                                                         alignment);
            break;
        case 14:
            font->print_paragraph_horizontal_gradient(s, t, x1, x2, y, c[0], c[1], c[2], c[3], c[4],
                                                      c[5], 1, alignment);
            break;
        case 15:
            font->print_paragraph_horizontal_gradient_3way(s, t, x1, x2, y, c[0], c[1], c[2], c[3],
                                                           c[4], c[5], c[6], c[7], c[8], 1,
                                                           alignment);
            break;
        case 16:
            font->print_paragraph_dual_gradient(s, t, x1, x2, y, &four, 1, alignment);
            break;
        case 20:
            font->print_paragraph_initial(s, t, x1, x2, y, cap, cap_lines, 1, alignment);
            break;
        case 21:
            font->print_paragraph_initial_solid(s, t, x1, x2, y, solid, cap, cap_lines, 1,
                                                alignment);
            break;
        case 22:
            font->print_paragraph_initial_vertical_gradient(
                s, t, x1, x2, y, c[0], c[1], c[2], c[3], c[4], c[5], cap, cap_lines, 1, alignment);
            break;
        case 23:
            font->print_paragraph_initial_vertical_gradient_3way(s, t, x1, x2, y, c[0], c[1], c[2],
                                                                 c[3], c[4], c[5], c[6], c[7], c[8],
                                                                 cap, cap_lines, 1, alignment);
            break;
        case 24:
            font->print_paragraph_initial_horizontal_gradient(
                s, t, x1, x2, y, c[0], c[1], c[2], c[3], c[4], c[5], cap, cap_lines, 1, alignment);
            break;
        case 25:
            font->print_paragraph_initial_horizontal_gradient_3way(
                s, t, x1, x2, y, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], cap,
                cap_lines, 1, alignment);
            break;
        case 26:
            font->print_paragraph_initial_dual_gradient(s, t, x1, x2, y, &four, cap, cap_lines, 1,
                                                        alignment);
            break;
        default:
            ADD_FAILURE() << "no such pair";
            break;
    }
}

int count_ink(const std::vector<uint16_t>& pixels) {
    int n = 0;
    for (uint16_t p : pixels)
        n += p != 0;
    return n;
}

// Colour components as a node may hold them, and the channel values the printers must receive:
// truncated toward zero, then cut to their low 8 bits. The second set lies outside 0..255, as a
// fade leaves its components when a late frame carries it past its target (nothing clamps them).
struct ColourCase {
    const char* name;
    float colors[12];
    int channels[12];
};

const ColourCase kColourCases[] = {
    {"in_range",
     {247.9f, 63.9f, 7.9f, 15.9f, 199.9f, 127.9f, 127.9f, 31.9f, 239.9f, 55.9f, 159.9f, 87.9f},
     {247, 63, 7, 15, 199, 127, 127, 31, 239, 55, 159, 87}},
    // 382 = 256 + 126, -1 = 255, -0.9 truncates to 0, 511 = 256 + 255, 300 = 256 + 44.
    {"past_the_ends",
     {382.9f, -1.5f, 300.2f, -0.9f, 511.7f, 40.2f, 265.5f, -60.3f, 200.5f, 256.0f, -255.9f, 299.9f},
     {126, 255, 44, 0, 255, 40, 9, 196, 200, 0, 1, 43}},
};

TEST_F(DispatchTest, EveryGroupAndStyleReachesItsPrinterWithTheTruncatedState) {
    for (const ColourCase& colours : kColourCases) {
        SCOPED_TRACE(colours.name);
        check_every_pair(colours.colors, colours.channels);
    }
}

void DispatchTest::check_every_pair(const float* colors, const int* channels) {
    // The truncated state as the handler must hand it over, written out by hand.
    const int line_box[3] = {-20, 300, 10};
    const int paragraph_box[3] = {12, 300, 10};
    std::vector<std::vector<uint16_t>> images;
    for (int group = 0; group < 3; group++) {
        for (int style = 0; style < 7; style++) {
            SCOPED_TRACE(testing::Message() << "group " << group << " style " << style);
            clear_both();
            // Justified in both layouts, so that both edges of the box are used.
            const int alignment = group == 0 ? 3 : 4;
            const char* text = group == 0 ? kLine : kParagraph;
            const float* box = group == 0 ? kLineBox : kParagraphBox;
            const int* ibox = group == 0 ? line_box : paragraph_box;
            draw_node(command(group, style, alignment), text, box, colors);
            print_expected(group, style, &body, expected.get(), ZANText(text), ibox[0], ibox[1],
                           ibox[2], channels, &capital, kCapLines, alignment);
            std::vector<uint16_t> got = zantest::surface_pixels(drawn->image);
            std::vector<uint16_t> want = zantest::surface_pixels(expected->image);
            EXPECT_GT(count_ink(got), 50);
            EXPECT_TRUE(got == want);
            images.push_back(got);
        }
    }
    // The comparison can tell the pairs apart: no two of the 21 renderings are alike.
    for (size_t i = 0; i < images.size(); i++) {
        for (size_t j = i + 1; j < images.size(); j++) {
            EXPECT_FALSE(images[i] == images[j]) << "pairs " << i << " and " << j;
        }
    }
}

TEST_F(DispatchTest, FadeHalfwayHandsTheTruncatedComponentToThePrinter) {
    ZANTextCommand c = command(0, 1, 0);
    c.duration = 4000;
    c.fade = 1;
    c.target_colors.r1 = 255;
    c.position[ZAN_AXIS_LEFT_X] = 4;
    c.position[ZAN_AXIS_Y] = 20;
    ZANTextQueue* queue = new ZANTextQueue;
    queue->add_command(&c);
    zanheadless::set_time(1000);
    handler.add_text(ZANText(kLine), queue, 0);
    zanheadless::set_time(3000);
    handler.update();
    EXPECT_FLOAT_EQ(handler.head->node->colors[0], 127.5f);
    body.print_aligned_solid(expected.get(), ZANText(kLine), 4, 0, 20, RGB16(127, 0, 0), 1, 0);
    std::vector<uint16_t> got = zantest::surface_pixels(drawn->image);
    EXPECT_GT(count_ink(got), 50);
    EXPECT_TRUE(got == zantest::surface_pixels(expected->image));
    // 127 and 128 pack differently, so a rounded component would not have matched.
    EXPECT_NE(RGB16(127, 0, 0), RGB16(128, 0, 0));
}

// A type-in node of a single line hands its printer the characters shown so far, also when
// there are none: the printers then draw nothing, and the gradient printers that need a table of
// one entry per character (or a three-way table of at least 2) write their complaints, on every
// such frame.
struct TypedEmptyCase {
    int style;
    int shown;  // characters shown at the frame
    std::vector<std::string> lines;
};

TEST_F(DispatchTest, TypeInHandsTheFewCharactersShownToThePrinter) {
    const std::string too_few =
        "colors - ZANColorGradientTable::create():  passed in too little places.";
    const std::string pivot = "colors - ZANColorGradientTable::create3way():  pivot < 1";
    const std::string invalid = "Cprint_horizontal_gradient_3way failed! Invalid table.";
    const TypedEmptyCase cases[] = {
        {0, 0, {}},
        {1, 0, {}},
        {2, 0, {}},
        {3, 0, {}},
        {4, 0, {too_few}},
        {5, 0, {pivot, invalid}},
        {5, 1, {pivot, invalid}},
        {5, 2, {}},
        {6, 0, {invalid}},
        {6, 1, {}},
    };
    const ZANText full(kLine);
    for (const TypedEmptyCase& k : cases) {
        SCOPED_TRACE(testing::Message() << "style " << k.style << ", " << k.shown << " shown");
        clear_both();
        ZANTextCommand c = command(0, k.style, 0);
        c.start_colors.set(255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255);
        c.duration = full.length * 100;  // one character per 100 ms
        c.print_mode = 1;
        ZANTextQueue* queue = new ZANTextQueue;
        queue->add_command(&c);
        zanheadless::set_time(0);
        handler.add_text(full, queue, 0);
        zantest::clear_log();
        // Two frames at the same count: the complaints come with every frame.
        for (uint32_t t : {(uint32_t)(k.shown * 100 + 10), (uint32_t)(k.shown * 100 + 60)}) {
            zanheadless::set_time(t);
            handler.update();
        }
        ASSERT_EQ(handler.head->node->text.length, k.shown);
        std::vector<std::string> twice = k.lines;
        twice.insert(twice.end(), k.lines.begin(), k.lines.end());
        EXPECT_EQ(zantest::log_lines(), twice);
        std::vector<uint16_t> got = zantest::surface_pixels(drawn->image);
        if (k.shown == 0 || !k.lines.empty()) {
            EXPECT_EQ(count_ink(got), 0);
        } else {
            EXPECT_GT(count_ink(got), 0);
        }
        handler.clear();
    }
}

TEST_F(DispatchTest, StyleChangesExactlyWhenTheSecondCommandStarts) {
    ZANTextCommand first = command(0, 1, 0);
    first.start_colors.set(255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    ZANTextCommand second = first;
    second.style = 4;
    second.start_colors.set(255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0);
    ZANTextQueue* queue = new ZANTextQueue;
    queue->add_command(&first);
    queue->add_command(&second);
    zanheadless::set_time(0);
    handler.add_text(ZANText(kLine), queue, 0);
    ZANTextNode* node = handler.head->node;
    for (uint32_t t : {1000u, 1001u}) {
        SCOPED_TRACE(t);
        clear_both();
        zanheadless::set_time(t);
        handler.update();
        if (t == 1000) {
            body.print_aligned_solid(expected.get(), ZANText(kLine), 0, 0, 0, 0xFFFF, 1, 0);
        } else {
            body.print_aligned_horizontal_gradient(expected.get(), ZANText(kLine), 0, 0, 0, 255, 0,
                                                   0, 0, 0, 255, 1, 0);
        }
        EXPECT_TRUE(zantest::surface_pixels(drawn->image) ==
                    zantest::surface_pixels(expected->image));
    }
    EXPECT_EQ(node->end_time, 2000);
}

TEST_F(DispatchTest, TypedParagraphIsLaidOutAnewOverTheCharactersShown) {
    const ZANText full(kParagraph);
    const int n = full.length;
    ZANTextCommand c = command(1, 1, 0);
    c.start_colors.set(255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    c.position[ZAN_AXIS_LEFT_X] = 10;
    c.position[ZAN_AXIS_RIGHT_X] = 200;
    c.position[ZAN_AXIS_Y] = 5;
    c.duration = n * 10;
    c.print_mode = 1;
    ZANTextQueue* queue = new ZANTextQueue;
    queue->add_command(&c);
    zanheadless::set_time(0);
    handler.add_text(full, queue, 0);
    int differs_from_terminated = 0;
    for (int k = 1; k < n; k++) {
        SCOPED_TRACE(k);
        clear_both();
        zanheadless::set_time((uint32_t)(k * 10 + 5));
        handler.update();
        ASSERT_EQ(handler.head->node->text.length, k);
        // The printer gets the whole buffer with the shown count: the characters still hidden
        // stay behind the count, where the word wrapping reads the one at position k.
        ZANText shown = full;
        shown.length = k;
        body.print_paragraph_solid(expected.get(), shown, 10, 200, 5, 0xFFFF, 1, 0);
        std::vector<uint16_t> got = zantest::surface_pixels(drawn->image);
        EXPECT_TRUE(got == zantest::surface_pixels(expected->image));
        // A copy ended at the count would wrap differently at some counts.
        zantest::fill_surface(expected->image, 0);
        ZANText terminated = full;
        terminated.length = k;
        terminated.buffer[k] = 0;
        body.print_paragraph_solid(expected.get(), terminated, 10, 200, 5, 0xFFFF, 1, 0);
        differs_from_terminated += !(got == zantest::surface_pixels(expected->image));
    }
    EXPECT_GT(differs_from_terminated, 0);
}

// A command without what its printer needs, or without a draw routine at all, draws nothing
// and does not fail; the node still runs its time.
struct MissingCase {
    const char* name;
    int group;
    int no_font;
    int no_surface;
    int no_cap_font;
};

class MissingTest : public DispatchTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingTest, DrawsNothing) {
    const MissingCase& m = GetParam();
    ZANTextCommand c = command(m.group, 1, 0);
    c.start_colors.set(255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    if (m.no_font)
        c.font = nullptr;
    if (m.no_surface)
        c.surface = nullptr;
    if (m.no_cap_font)
        c.cap_font = nullptr;
    ZANTextQueue* queue = new ZANTextQueue;
    queue->add_command(&c);
    zanheadless::set_time(0);
    handler.add_text(ZANText(kParagraph), queue, 0);
    zanheadless::set_time(500);
    handler.update();
    EXPECT_EQ(count_ink(zantest::surface_pixels(drawn->image)), 0);
    EXPECT_EQ(handler.node_count, 1);
    zanheadless::set_time(1001);
    handler.update();
    EXPECT_EQ(handler.node_count, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, MissingTest,
                         ::testing::Values(MissingCase{"no_font", 0, 1, 0, 0},
                                           MissingCase{"no_surface", 1, 0, 1, 0},
                                           MissingCase{"no_cap_font", 2, 0, 0, 1},
                                           MissingCase{"no_routine", 9, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<MissingCase>& info) {
                             return info.param.name;
                         });

TEST_F(DispatchTest, RoutineOfTheFirstCommandWithOneStaysForAnUnselectingCommand) {
    ZANTextCommand none = command(3, 0, 0);
    ZANTextCommand solid = command(0, 1, 0);
    solid.start_colors.set(255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    ZANTextCommand keep = solid;
    keep.style = ZAN_STYLE_COUNT;  // outside the table: the solid routine stays
    keep.start_colors.set(0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    ZANTextQueue* queue = new ZANTextQueue;
    queue->add_command(&none);
    queue->add_command(&solid);
    queue->add_command(&keep);
    zanheadless::set_time(0);
    handler.add_text(ZANText(kLine), queue, 0);
    zanheadless::set_time(500);
    handler.update();
    EXPECT_EQ(count_ink(zantest::surface_pixels(drawn->image)), 0);
    zanheadless::set_time(2500);
    handler.update();  // finishes the first command; the solid one runs
    zanheadless::set_time(2501);
    handler.update();  // the third command: solid routine, its own colour
    body.print_aligned_solid(expected.get(), ZANText(kLine), 0, 0, 0, RGB16(0, 0, 255), 1, 0);
    std::vector<uint16_t> got = zantest::surface_pixels(drawn->image);
    std::vector<uint16_t> want = zantest::surface_pixels(expected->image);
    // The earlier white frame lies under the blue one at the same place.
    EXPECT_TRUE(got == want);
}

}  // namespace
