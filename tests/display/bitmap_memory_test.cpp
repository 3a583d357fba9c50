// ZANBitmap over pixel memory the caller owns: the refusals of a bad description (one log line
// each, nothing made), and draws of every kind (fills, blits, sprites, printed lines and
// paragraphs running off every edge) landing in the caller's rows and never outside them, in
// both pixel layouts and with and without a gap after each row. Guard bytes surround the rows;
// under ASan a stray write past the buffer is caught as well.
#include <string>
#include <vector>

#include <zan/base/notice.h>
#include <zan/text/ZANFont.h>

#include "support/display_fixture.h"

using zantest::clear_log;
using zantest::list_length;
using zantest::log_lines;

namespace {

class BitmapMemoryTest : public zantest::DisplayTest {};

// A program that only draws into its own memory: no DirectDrawCreate, no detect_pixel_format.
class BitmapMemoryAloneTest : public zantest::DisplayTest {
protected:
    BitmapMemoryAloneTest() { create_directdraw_ = 0; }
    // The colour rule of a program that has not set one.
    void forget_colour_rule() {
        red_position = green_position = blue_position = 0;
        red_bits = green_bits = blue_bits = 0;
    }
};

std::vector<std::string> g_notices;
void keep_notice(const char* line) {
    g_notices.push_back(line);
}

TEST_F(BitmapMemoryAloneTest, NeedsNoOtherCallFirst) {
    struct Case {
        int layout555;
        uint16_t yellow, blue;
    };
    for (const Case& c : {Case{0, 0xFFE0, 0x001F}, Case{1, 0x7FE0, 0x001F}}) {
        SCOPED_TRACE(c.layout555);
        forget_colour_rule();
        ASSERT_EQ(lpdd, nullptr);
        std::vector<uint16_t> memory(8 * 4, 0);
        ZANBitmap bitmap(1);
        ASSERT_EQ(bitmap.create_over_memory(memory.data(), 8, 4, 16, c.layout555), 1);
        EXPECT_NE(lpdd, nullptr);  // made for it, and kept for the bitmaps that follow
        // The colours follow the memory's layout: yellow above, blue below.
        EXPECT_EQ(bitmap.fill_rect(0, 0, 8, 2, RGB16(255, 255, 0)), 1);
        EXPECT_EQ(bitmap.fill_rect(0, 2, 8, 4, RGB16(0, 0, 255)), 1);
        EXPECT_EQ(bitmap.finish_drawing(), 1);
        EXPECT_EQ(memory[0], c.yellow);
        EXPECT_EQ(memory[8 * 4 - 1], c.blue);
        ZANBitmap other(1);
        EXPECT_EQ(other.create(4, 4, 0), 1);  // on the same DirectDraw object
        other.create(4, 4, 0);
        bitmap.create(1, 1, 0);  // lets go of the memory before it goes
        Release_Direct_Draw();
    }
    EXPECT_TRUE(zantest::log_lines().empty());
}

TEST_F(BitmapMemoryAloneTest, FailuresAreToldWithoutALog) {
    debug_log.file_name = "";
    g_notices.clear();
    ZANNoticeSink before = zan_set_notice_sink(keep_notice);
    std::vector<uint16_t> memory(16);
    ZANBitmap bitmap(1);
    EXPECT_EQ(bitmap.create_over_memory(memory.data(), 3, 4, 7, 0), 0);
    // No display to be had: DirectDrawCreate fails, and the call and the refusal are told.
    zanheadless::set_display_available(0);
    EXPECT_EQ(bitmap.create_over_memory(memory.data(), 4, 4, 8, 0), 0);
    zanheadless::set_display_available(1);
    zan_set_notice_sink(before);
    ASSERT_EQ(g_notices.size(), 3u);
    EXPECT_EQ(g_notices[0],
              "ZANBitmap - ZANBitmap::create_over_memory():  Odd pitch, surface not created.");
    EXPECT_NE(g_notices[1].find("DirectDrawCreate(NULL, &lpdd, NULL); - NO direct Draw hardware"),
              std::string::npos)
        << g_notices[1];
    EXPECT_EQ(g_notices[2],
              "ZANBitmap - ZANBitmap::create_over_memory():  No DirectDraw object, surface not "
              "created.");
    EXPECT_EQ(lpdd, nullptr);
}

const uint8_t kGuard = 0x5A;

TEST_F(BitmapMemoryTest, BadDescriptionsAreRefused) {
    std::vector<uint16_t> memory(8 * 8);
    const std::string prefix = "ZANBitmap - ZANBitmap::create_over_memory():  ";
    const std::string sides = prefix + "Width or height outside 1 to 4096, surface not created.";
    const std::string narrow = prefix + "Pitch smaller than a row of pixels, surface not created.";
    struct Case {
        int null_memory, width, height, pitch;
        std::string line;
    };
    const Case cases[] = {
        {1, 4, 4, 8, prefix + "No pixel memory given, surface not created."},
        {0, 4, 4, 6, narrow},
        {0, 4, 4, -8, narrow},
        {0, 4, 4, 9, prefix + "Odd pitch, surface not created."},
        {0, 0, 4, 8, sides},
        {0, 4, 0, 8, sides},
        {0, -2, 4, 8, sides},
        {0, 4097, 1, 8194, sides},
        {0, 1, 4097, 2, sides},
        {0, 2147483647, 1, 8, sides},
    };
    for (const Case& c : cases) {
        clear_log();
        ZANBitmap bitmap(1);
        EXPECT_EQ(bitmap.create_over_memory(c.null_memory ? nullptr : memory.data(), c.width,
                                            c.height, c.pitch, 0),
                  0);
        EXPECT_EQ(bitmap.valid, 0);
        EXPECT_EQ(bitmap.image, nullptr);
        EXPECT_EQ(list_length(), 0);
        EXPECT_EQ(log_lines(), std::vector<std::string>{c.line});
    }
    // A refusal also lets go of the surface the bitmap had.
    ZANBitmap bitmap(1);
    ASSERT_EQ(bitmap.create(4, 4, 0), 1);
    EXPECT_EQ(bitmap.create_over_memory(memory.data(), 4, 4, 7, 0), 0);
    EXPECT_EQ(bitmap.image, nullptr);
    EXPECT_EQ(list_length(), 0);
}

TEST_F(BitmapMemoryTest, DrawsStayInsideTheCallersRows) {
    ZANFont font;
    ASSERT_EQ(font.load_file(ZAN_SOURCE_DIR "/assets/arial.bmp"), 1);
    for (int layout555 = 0; layout555 <= 1; layout555++) {
        for (int gap : {0, 10}) {
            SCOPED_TRACE("layout555 " + std::to_string(layout555) + ", gap " + std::to_string(gap));
            // The engine's own surfaces take the display's layout, which the caller's matches.
            zan_dd_set_pixel_layout(layout555);
            if (layout555)
                detect_pixel_format(0x7C00, 0x03E0, 0x001F);
            else
                detect_pixel_format(0xF800, 0x07E0, 0x001F);
            const int width = 90, height = 40, pitch = width * 2 + gap, border = 256;
            std::vector<uint8_t> buffer((size_t)border * 2 + (size_t)pitch * height, kGuard);
            uint8_t* rows = buffer.data() + border;
            clear_log();
            {
                ZANBitmap target(1);
                ASSERT_EQ(target.create_over_memory(rows, width, height, pitch, layout555), 1);
                EXPECT_EQ(target.width, width);
                EXPECT_EQ(target.height, height);
                EXPECT_EQ(list_length(), 1);
                ASSERT_EQ(target.set_clipper(0, 0, width, height), 1);

                const uint16_t white = RGB16(255, 255, 255);
                ASSERT_EQ(target.clear_to_color(RGB16(0, 0, 255)), 1);
                EXPECT_EQ(*(uint16_t*)rows, RGB16(0, 0, 255));
                target.fill_rect(10, 10, 20, 20, white);
                EXPECT_EQ(*(uint16_t*)(rows + (size_t)15 * pitch + 15 * 2), white);

                ZANBitmap sprite(1);
                ASSERT_EQ(sprite.create(30, 30, 0), 1);
                sprite.clear_to_color(RGB16(255, 0, 0));
                for (int xy : {-15, width - 15}) {
                    sprite.draw_full_sprite(&target, xy, xy - 10);
                    sprite.full_blit(&target, xy, height - 15);
                }
                sprite.stretch_blit(&target, -20, -20, width + 40, height + 40);
                target.clear();
                // Lines and a paragraph running off every edge.
                font.print_left_solid(&target, "Over the left edge", -30, 5, white, 1);
                font.print_left_solid(&target, "Over the right edge", 40, 20, white, 1);
                font.print_left_solid(&target, "Over the top", 5, -8, white, 1);
                font.print_left_solid(&target, "Over the bottom", 5, height - 6, white, 1);
                font.print_paragraph_solid(&target, "A paragraph that wraps past the bottom edge",
                                           -5, width + 5, 10, white, 1, 0);
                int lit = 0;
                for (int y = 0; y < height; y++)
                    for (int x = 0; x < width; x++)
                        lit += *(uint16_t*)(rows + (size_t)y * pitch + (size_t)x * 2) == white;
                EXPECT_GT(lit, 100);
            }
            EXPECT_EQ(log_lines(), std::vector<std::string>{});
            EXPECT_EQ(list_length(), 0);
            for (int i = 0; i < border; i++) {
                ASSERT_EQ(buffer[(size_t)i], kGuard) << "before the rows, byte " << i;
                ASSERT_EQ(buffer[buffer.size() - 1 - (size_t)i], kGuard) << "after the rows";
            }
            for (int y = 0; y < height; y++)
                for (int b = width * 2; b < pitch; b++)
                    ASSERT_EQ(rows[(size_t)y * pitch + b], kGuard) << "gap of row " << y;
        }
    }
}

}  // namespace
