// Tests of ZANRLE's blended draws: each of the three draws at several opacities on X8R8G8B8 and
// A8R8G8B8 bitmaps over memory, against the blending rule worked out per channel in plain
// arithmetic; edges, opacity 0 and 255, and the 16-bit rule (255 is the plain draw, any other
// opacity is refused with one line).
#include <stdint.h>
#include <string.h>
#include <string>
#include <vector>

#include <zan/display/ZANRLE.h>

#include "support/blend_reference.h"
#include "support/display_fixture.h"

using zantest::clear_log;
using zantest::log_lines;
using zantest::reference_blend;

namespace {

// A 5-6-5 colour as the opaque 32-bit ink the draws lay down.
uint32_t widen(uint16_t v) {
    return 0xFF000000u | (uint32_t)zan_widen_channel(v >> 11, 5) << 16 |
           (uint32_t)zan_widen_channel((v >> 5) & 63, 6) << 8 | zan_widen_channel(v & 31, 5);
}

class BlendTest : public zantest::DisplayTest {
protected:
    static const int W = 9, H = 5, PITCH = 12;  // pixels; rows padded by 3 pixels
    std::vector<uint32_t> memory;
    ZANRLE sprite;
    std::vector<uint16_t> picture;

    void SetUp() override {
        DisplayTest::SetUp();
        // A 4 x 3 sprite: transparent corners, two colours of its own.
        picture = {0,      0xF800, 0xF800, 0,       //
                   0x07E0, 0x07E0, 0x001F, 0x001F,  //
                   0,      0x8410, 0x8410, 0};
        sprite.width = 4;
        sprite.height = 3;
        sprite.encode(picture.data());
    }

    void make(ZANBitmap* target, ZANPixelFormatId id) {
        memory.assign((size_t)PITCH * H, 0);
        for (size_t i = 0; i < memory.size(); i++)
            memory[i] = 0x80000000u | (uint32_t)(i * 0x0B0713u);  // a background of many colours
        ASSERT_EQ(
            target->create_over_memory(memory.data(), W, H, PITCH * 4, &zan_pixel_formats[id]), 1);
    }

    // What the blended draw at (x, y) must leave, ink per pixel given by `ink_of`.
    template <typename InkOf>
    std::vector<uint32_t> expected(const std::vector<uint32_t>& before, int x, int y, int opacity,
                                   InkOf ink_of) {
        std::vector<uint32_t> want = before;
        for (int r = 0; r < sprite.height; r++)
            for (int c = 0; c < sprite.width; c++) {
                const int tx = x + c, ty = y + r;
                if (tx < 0 || ty < 0 || tx >= W || ty >= H || picture[r * 4 + c] == 0)
                    continue;
                uint32_t& p = want[(size_t)ty * PITCH + tx];
                p = reference_blend(ink_of(r, c), p, opacity);
            }
        return want;
    }
};

TEST_F(BlendTest, EveryDrawAgainstTheRule) {
    ZANColorGradientTable table;
    table.create(2, 255, 0, 0, 0, 0, 255);  // two rows' entries; the last row takes the last
    const uint16_t solid = 0xFFE0;
    ZANBitmap target(1);
    for (ZANPixelFormatId id : {ZAN_PIXEL_X8R8G8B8, ZAN_PIXEL_A8R8G8B8}) {
        for (int opacity : {0, 1, 64, 128, 200, 254, 255}) {
            for (int place = 0; place < 3; place++) {
                // Inside, across the top-left corner, across the bottom-right corner.
                const int x = place == 0 ? 2 : (place == 1 ? -1 : 7);
                const int y = place == 0 ? 1 : (place == 1 ? -1 : 3);
                SCOPED_TRACE(std::string(zan_pixel_formats[id].name) + " opacity " +
                             std::to_string(opacity) + " at " + std::to_string(x) + "," +
                             std::to_string(y));
                for (int draw = 0; draw < 3; draw++) {
                    make(&target, id);
                    const std::vector<uint32_t> before = memory;
                    std::vector<uint32_t> want;
                    if (draw == 0) {
                        EXPECT_EQ(sprite.blend_full_sprite(&target, x, y, opacity), 1);
                        want = expected(before, x, y, opacity,
                                        [&](int r, int c) { return widen(picture[r * 4 + c]); });
                    } else if (draw == 1) {
                        EXPECT_EQ(sprite.blend_colored_sprite(&target, x, y, solid, opacity), 1);
                        want = expected(before, x, y, opacity,
                                        [&](int, int) { return widen(solid); });
                    } else {
                        EXPECT_EQ(sprite.blend_gradient_sprite(&target, x, y, &table, opacity), 1);
                        want = expected(before, x, y, opacity, [&](int r, int) {
                            return widen(table.colors[r < table.places ? r : table.places - 1]);
                        });
                    }
                    EXPECT_EQ(memory, want) << "draw " << draw;  // padding included
                    if (opacity == 255 && draw == 1) {
                        // Full opacity is exactly the plain draw.
                        std::vector<uint32_t> blended = memory;
                        make(&target, id);
                        sprite.draw_full_colored_sprite(&target, x, y, solid);
                        EXPECT_EQ(memory, blended);
                    }
                }
            }
        }
    }
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(BlendTest, SixteenBitTargetsTakeFullOpacityOnly) {
    std::vector<uint16_t> pixels(8 * 4, 0x1234);
    ZANBitmap small(1);
    ASSERT_EQ(small.create_over_memory(pixels.data(), 8, 4, 16, 0), 1);
    EXPECT_EQ(sprite.blend_colored_sprite(&small, 1, 0, 0xFFFF, 255), 1);
    EXPECT_EQ(pixels[1], 0x1234);  // a corner of the sprite: transparent
    EXPECT_EQ(pixels[2], 0xFFFF);
    clear_log();
    std::vector<uint16_t> kept = pixels;
    EXPECT_EQ(sprite.blend_colored_sprite(&small, 1, 0, 0x0000, 128), 0);
    EXPECT_EQ(sprite.blend_full_sprite(&small, 1, 0, 1), 0);
    EXPECT_EQ(pixels, kept);
    EXPECT_EQ(log_lines().size(), 2u);
    // Outside 0..255 is refused on any target.
    ZANBitmap target(1);
    make(&target, ZAN_PIXEL_X8R8G8B8);
    clear_log();
    EXPECT_EQ(sprite.blend_colored_sprite(&target, 0, 0, 0xFFFF, 256), 0);
    EXPECT_EQ(sprite.blend_colored_sprite(&target, 0, 0, 0xFFFF, -1), 0);
    EXPECT_EQ(log_lines().size(), 2u);
}

}  // namespace
