// ZANBitmap over pixel memory the caller owns: the refusals of a bad description (one log line
// each, nothing made), and draws of every kind (fills, blits, sprites, printed lines and
// paragraphs running off every edge) landing in the caller's rows and never outside them, in
// both pixel layouts and with and without a gap after each row. Guard bytes surround the rows;
// under ASan a stray write past the buffer is caught as well.
#include <string>
#include <vector>

#include <zan/text/ZANFont.h>

#include "support/display_fixture.h"

using zantest::clear_log;
using zantest::list_length;
using zantest::log_lines;

namespace {

class BitmapMemoryTest : public zantest::DisplayTest {};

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
