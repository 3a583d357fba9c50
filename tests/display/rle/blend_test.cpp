// Tests of ZANRLE's blended draws: each of the three draws at several opacities on bitmaps over
// memory of every format (X8R8G8B8, A8R8G8B8, R5G6B5, X1R5G5B5), against the blending rule
// worked out per channel in plain arithmetic; edges, opacity 0 and 255, and opacities outside
// 0..255 refused.
#include <stdint.h>
#include <string.h>
#include <string>
#include <vector>

#include <zan/display/ZANRLE.h>

#include "support/blend_reference.h"
#include "support/display_fixture.h"

using zantest::clear_log;
using zantest::log_lines;

namespace {

// A 5-6-5 colour as the opaque 32-bit ink the draws lay down.
uint32_t widen(uint16_t v) {
    return 0xFF000000u | (uint32_t)zan_widen_channel(v >> 11, 5) << 16 |
           (uint32_t)zan_widen_channel((v >> 5) & 63, 6) << 8 | zan_widen_channel(v & 31, 5);
}

class BlendTest : public zantest::DisplayTest {
protected:
    static const int W = 9, H = 5, PITCH = 12;  // pixels; rows padded by 3 pixels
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

    // `target` over `memory` (rows of PITCH pixels) in format `id`, holding a background of
    // many colours.
    template <typename Pixel>
    void make(std::vector<Pixel>& memory, ZANBitmap* target, ZANPixelFormatId id) {
        memory.assign((size_t)PITCH * H, 0);
        for (size_t i = 0; i < memory.size(); i++)
            memory[i] = (Pixel)(0x80000000u | (uint32_t)(i * 0x0B0713u));
        ASSERT_EQ(target->create_over_memory(memory.data(), W, H, PITCH * (int)sizeof(Pixel),
                                             &zan_pixel_formats[id]),
                  1);
    }

    // What the blended draw at (x, y) must leave, ink per pixel given by `ink_of` as a 16-bit
    // value (widened from 5-6-5 on a 32-bit format, as the 32-bit writers widen it).
    template <typename Pixel, typename InkOf>
    std::vector<Pixel> expected(const ZANPixelFormat& format, const std::vector<Pixel>& before,
                                int x, int y, int opacity, InkOf ink_of) {
        std::vector<Pixel> want = before;
        if (opacity == 0)
            return want;  // nothing drawn (the rule would clear a 5-5-5 pixel's unused bit)
        for (int r = 0; r < sprite.height; r++)
            for (int c = 0; c < sprite.width; c++) {
                const int tx = x + c, ty = y + r;
                if (tx < 0 || ty < 0 || tx >= W || ty >= H || picture[r * 4 + c] == 0)
                    continue;
                Pixel& p = want[(size_t)ty * PITCH + tx];
                const uint16_t v = ink_of(r, c);
                const uint32_t ink = format.bytes == 4 ? widen(v) : v;
                p = (Pixel)zantest::reference_blend_in(format, ink, p, opacity);
            }
        return want;
    }

    // Each draw at each opacity, inside and across two corners, in format `id`.
    template <typename Pixel>
    void every_draw(ZANPixelFormatId id) {
        const ZANPixelFormat& format = zan_pixel_formats[id];
        ZANBitmap target(1);
        std::vector<Pixel> memory;
        make(memory, &target, id);  // the colour rule of the format, for the table's entries
        ZANColorGradientTable table;
        table.create(2, 255, 0, 0, 0, 0, 255);  // two rows' entries; the last row takes the last
        const uint16_t solid = 0x7FE0;          // no bit outside a 5-5-5 pixel's colour
        for (int opacity : {0, 1, 64, 100, 128, 200, 254, 255}) {
            for (int place = 0; place < 3; place++) {
                // Inside, across the top-left corner, across the bottom-right corner.
                const int x = place == 0 ? 2 : (place == 1 ? -1 : 7);
                const int y = place == 0 ? 1 : (place == 1 ? -1 : 3);
                SCOPED_TRACE(std::string(format.name) + " opacity " + std::to_string(opacity) +
                             " at " + std::to_string(x) + "," + std::to_string(y));
                for (int draw = 0; draw < 3; draw++) {
                    make(memory, &target, id);
                    const std::vector<Pixel> before = memory;
                    std::vector<Pixel> want;
                    if (draw == 0) {
                        EXPECT_EQ(sprite.blend_full_sprite(&target, x, y, opacity), 1);
                        want = expected(format, before, x, y, opacity,
                                        [&](int r, int c) { return picture[r * 4 + c]; });
                    } else if (draw == 1) {
                        EXPECT_EQ(sprite.blend_colored_sprite(&target, x, y, solid, opacity), 1);
                        want = expected(format, before, x, y, opacity,
                                        [&](int, int) { return solid; });
                    } else {
                        EXPECT_EQ(sprite.blend_gradient_sprite(&target, x, y, &table, opacity), 1);
                        want = expected(format, before, x, y, opacity, [&](int r, int) {
                            return table.colors[r < table.places ? r : table.places - 1];
                        });
                    }
                    EXPECT_EQ(memory, want) << "draw " << draw;  // padding included
                    if (opacity == 255 && draw == 1) {
                        // Full opacity is exactly the plain draw.
                        const std::vector<Pixel> blended = memory;
                        make(memory, &target, id);
                        sprite.draw_full_colored_sprite(&target, x, y, solid);
                        EXPECT_EQ(memory, blended);
                    }
                }
            }
        }
    }
};

TEST_F(BlendTest, EveryDrawAgainstTheRule) {
    every_draw<uint32_t>(ZAN_PIXEL_X8R8G8B8);
    every_draw<uint32_t>(ZAN_PIXEL_A8R8G8B8);
    every_draw<uint16_t>(ZAN_PIXEL_R5G6B5);
    every_draw<uint16_t>(ZAN_PIXEL_X1R5G5B5);
    EXPECT_TRUE(log_lines().empty());
}

// An opacity outside 0..255 is refused on any target, with a line each, and draws nothing.
TEST_F(BlendTest, OpacitiesOutsideTheRangeAreRefused) {
    for (ZANPixelFormatId id : {ZAN_PIXEL_X8R8G8B8, ZAN_PIXEL_R5G6B5}) {
        ZANBitmap target(1);
        std::vector<uint32_t> wide;
        std::vector<uint16_t> narrow;
        if (zan_pixel_formats[id].bytes == 4)
            make(wide, &target, id);
        else
            make(narrow, &target, id);
        const std::vector<uint32_t> wide_before = wide;
        const std::vector<uint16_t> narrow_before = narrow;
        clear_log();
        EXPECT_EQ(sprite.blend_colored_sprite(&target, 0, 0, 0xFFFF, 256), 0);
        EXPECT_EQ(sprite.blend_full_sprite(&target, 0, 0, -1), 0);
        EXPECT_EQ(log_lines().size(), 2u);
        EXPECT_EQ(wide, wide_before);
        EXPECT_EQ(narrow, narrow_before);
    }
}

}  // namespace
