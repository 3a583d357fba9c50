// Tests of the frame-rate display: the measured rate printed as decimal text in white at the
// top-left corner of the back buffer with the Arial font, and nothing when the font is missing.
#include <ddraw.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

#include <zan/color/colors.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/video_mode.h>
#include <zan/platform/headless/headless.h>
#include <zan/platform/test_controls.h>
#include <zan/text/ZANFont.h>

#include "frost/demo/fonts.h"
#include "frost/shell/console.h"
#include "frost/shell/frame_rate.h"

namespace {

class FrameRateShow : public ::testing::Test {
protected:
    void SetUp() override {
        zanheadless::reset();
        zan_platform_reset();
        WNDCLASS wc;
        memset(&wc, 0, sizeof(wc));
        wc.lpfnWndProc = WindowProc;
        wc.lpszClassName = "WINXCLASS";
        ASSERT_NE(0, RegisterClass(&wc));
        main_window = CreateWindowEx(0, "WINXCLASS", "t", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                                     nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, main_window);
        ASSERT_TRUE(Set_Video_Mode(640, 480, 16) == "No Errors");
    }
    void TearDown() override {
        Release_Direct_Draw();
        main_window = nullptr;
        frames_per_second = 0;
        zan_platform_reset();
        zanheadless::reset();
    }

    // The back buffer's pixels, row by row without the padding.
    std::vector<uint16_t> back_pixels() {
        std::vector<uint16_t> out;
        DDSURFACEDESC desc;
        memset(&desc, 0, sizeof(desc));
        desc.dwSize = sizeof(desc);
        if (back_buffer.image->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK)
            return out;
        for (DWORD y = 0; y < desc.dwHeight; y++) {
            const uint16_t* row = (const uint16_t*)((const char*)desc.lpSurface + y * desc.lPitch);
            out.insert(out.end(), row, row + desc.dwWidth);
        }
        back_buffer.image->Unlock(desc.lpSurface);
        return out;
    }
};

TEST_F(FrameRateShow, PrintsTheRateInWhiteAtTheCorner) {
    frames_per_second = 57;
    if (!arial_font.loaded) {
        back_buffer.clear();
        EXPECT_EQ(1, Show_Frame_Rate());  // no font: nothing drawn, no failure
        for (uint16_t p : back_pixels())
            ASSERT_EQ(0, p);
    }
    ASSERT_EQ(1, arial_font.load_file(ZAN_SOURCE_DIR "/assets/arial.bmp"));

    back_buffer.clear();
    EXPECT_EQ(1, Show_Frame_Rate());
    std::vector<uint16_t> shown = back_pixels();
    ASSERT_EQ(640u * 480u, shown.size());

    // Only white, and only inside the box of "57" at (0, 0).
    const uint16_t white = RGB16(255, 255, 255);
    const int box_w = arial_font.text_width("57");
    const int box_h = arial_font.height;
    int inked = 0;
    for (int y = 0; y < 480; y++) {
        for (int x = 0; x < 640; x++) {
            uint16_t p = shown[(size_t)y * 640 + (size_t)x];
            if (!p)
                continue;
            inked++;
            ASSERT_EQ(white, p) << x << "," << y;
            ASSERT_LT(x, box_w);
            ASSERT_LT(y, box_h);
        }
    }
    EXPECT_GT(inked, 0);

    // The same as printing the text "57" solid with no extra spacing.
    back_buffer.clear();
    arial_font.print_solid(&back_buffer, "57", 0, 0, white, 0);
    EXPECT_TRUE(back_pixels() == shown);

    // Another rate shows other text.
    frames_per_second = 0;
    back_buffer.clear();
    Show_Frame_Rate();
    EXPECT_FALSE(back_pixels() == shown);
}

}  // namespace
