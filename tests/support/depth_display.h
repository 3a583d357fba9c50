// Test support for drawing at a chosen display depth: a fixture whose display is set by
// Set_Video_Mode to 640 x 480 at 16 or 32 bits a pixel (the back buffer and the printers'
// scratch bitmaps then take its format), and readers of any bitmap's pixels as 8-bit red, green
// and blue.
#ifndef ZAN_TESTS_SUPPORT_DEPTH_DISPLAY_H
#define ZAN_TESTS_SUPPORT_DEPTH_DISPLAY_H

#include <stdint.h>
#include <string.h>
#include <vector>

#include <zan/base/pixel_format.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/video_mode.h>

#include "support/display_fixture.h"

namespace zantest {

// One pixel of a picture as 0xRRGGBB.
typedef uint32_t Rgb;

// Every pixel of a bitmap (through Lock), row by row, as 0xRRGGBB (16-bit pixels widened).
inline std::vector<Rgb> bitmap_rgb(ZANBitmap& b) {
    std::vector<Rgb> out;
    DDSURFACEDESC ddsd;
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    EXPECT_EQ(b.image->Lock(nullptr, &ddsd, DDLOCK_WAIT, nullptr), DD_OK);
    for (int y = 0; y < b.height; y++) {
        const uint8_t* row = (const uint8_t*)ddsd.lpSurface + (size_t)ddsd.lPitch * y;
        for (int x = 0; x < b.width; x++) {
            uint8_t c[3];
            zan_pixel_to_rgb(*b.format, zan_load_pixel(row + x * b.pixel_bytes, b.pixel_bytes), c);
            out.push_back((Rgb)c[0] << 16 | (Rgb)c[1] << 8 | c[2]);
        }
    }
    b.image->Unlock(ddsd.lpSurface);
    return out;
}

// A display of 640 x 480 at `depth_` bits a pixel (16 unless a test sets it before SetUp, or
// calls set_depth), in a window of its own.
class DepthDisplayTest : public DisplayTest {
protected:
    DepthDisplayTest() { create_directdraw_ = 0; }

    void SetUp() override {
        DisplayTest::SetUp();
        WNDCLASSA wc;
        memset(&wc, 0, sizeof(wc));
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "ZANDEPTHWINDOW";
        ASSERT_NE(RegisterClassA(&wc), 0);
        main_window = CreateWindowExA(0, "ZANDEPTHWINDOW", "depth test", WS_POPUP | WS_VISIBLE, 0,
                                      0, 640, 480, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(main_window, nullptr);
        set_depth(depth_);
    }

    void TearDown() override {
        DisplayTest::TearDown();
        if (IsWindow(main_window))
            DestroyWindow(main_window);
    }

    // Sets the display's depth (a display already set is released first, with its surfaces).
    void set_depth(int depth) {
        if (lpdd != nullptr)
            Release_Direct_Draw();
        depth_ = depth;
        ASSERT_TRUE(Set_Video_Mode(640, 480, depth) == "No Errors");
        ASSERT_EQ(back_buffer.pixel_bytes, depth / 8);
        back_buffer.clear();
    }

    int depth_ = 16;
};

}  // namespace zantest

#endif  // ZAN_TESTS_SUPPORT_DEPTH_DISPLAY_H
