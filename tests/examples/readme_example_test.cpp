// The library example of the README, run as written on the headless backend: a line printed
// straight away and a text typed in by the text handler, checked through the frame's pixels.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <windows.h>

#include <zan/color/colors.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/video_mode.h>
#include <zan/handler/text_handler.h>
#include <zan/platform/headless/headless.h>
#include <zan/platform/test_controls.h>
#include <zan/text/ZANFont.h>

namespace {

LRESULT CALLBACK example_window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

// Columns of the back buffer, in a band of rows, holding any pixel of the given colour.
int columns_with(uint16_t colour, int top, int height) {
    DDSURFACEDESC ddsd;
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    if (back_buffer.image->Lock(nullptr, &ddsd, DDLOCK_WAIT, nullptr) != DD_OK)
        return -1;
    int count = 0;
    for (int x = 0; x < 640; x++) {
        for (int y = top; y < top + height; y++) {
            const uint16_t* row = (const uint16_t*)((const char*)ddsd.lpSurface + ddsd.lPitch * y);
            if (row[x] == colour) {
                count++;
                break;
            }
        }
    }
    back_buffer.image->Unlock(ddsd.lpSurface);
    return count;
}

class ReadmeExample : public ::testing::Test {
protected:
    std::string old_dir;

    void SetUp() override {
        // The program's log goes to this test's own directory.
        char buffer[4096];
        ASSERT_NE(nullptr, getcwd(buffer, sizeof(buffer)));
        old_dir = buffer;
        std::string dir = std::string(ZAN_BINARY_DIR) + "/readme-example";
        mkdir(dir.c_str(), 0755);
        ASSERT_EQ(0, chdir(dir.c_str()));
        zanheadless::reset();
        zan_platform_reset();
        WNDCLASSA wc;
        memset(&wc, 0, sizeof(wc));
        wc.lpfnWndProc = example_window_proc;
        wc.lpszClassName = "EXAMPLE";
        ASSERT_NE(0, RegisterClassA(&wc));
        main_window = CreateWindowExA(0, "EXAMPLE", "example", WS_POPUP | WS_VISIBLE, 0, 0, 640,
                                      480, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, main_window);
        ASSERT_TRUE(Set_Video_Mode(640, 480, 16) == "No Errors");
    }

    void TearDown() override {
        text_handler.clear();
        Release_Direct_Draw();
        DestroyWindow(main_window);
        main_window = nullptr;
        zan_platform_reset();
        ASSERT_EQ(0, chdir(old_dir.c_str()));
    }
};

TEST_F(ReadmeExample, PrintsALineAndTypesInAText) {
    std::string picture = std::string(ZAN_SOURCE_DIR) + "/assets/arial.bmp";

    // ---- as in the README ----
    ZANFont font;
    font.load_file(picture.c_str());

    ZANTextCommand typing;  // every field starts at zero
    typing.font = &font;
    typing.surface = &back_buffer;
    typing.position[0] = 0;    // left_x
    typing.position[1] = 640;  // right_x
    typing.position[2] = 200;  // y
    typing.alignment = 2;      // centred between left_x and right_x
    typing.style = 1;          // solid, in colour 1
    typing.start_colors.set(255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    typing.print_mode = 1;   // type in...
    typing.duration = 2000;  // ...over two seconds
    ZANTextQueue* queue = new ZANTextQueue();
    queue->add_command(&typing);
    ZANTextCommand holding = typing;
    holding.print_mode = 0;   // then the whole text...
    holding.duration = 5000;  // ...for five seconds
    queue->add_command(&holding);
    text_handler.add_text("Hello, animated world", queue, 0);  // the handler owns the queue now
    // ---- end of the README's code ----

    const uint16_t yellow = RGB16(255, 255, 0);
    const uint16_t white = RGB16(255, 255, 255);
    int half = -1, full = -1;
    for (uint32_t t : {1000u, 2500u}) {
        zanheadless::set_time(t);
        // One frame, as the README shows it.
        back_buffer.clear();
        font.print_solid(&back_buffer, "Hello", 10, 10, white, 0);
        text_handler.update();
        // The straight line is on the back buffer in every frame.
        EXPECT_GT(columns_with(white, 10, font.height), 10);
        int typed = columns_with(yellow, 200, font.height);
        (t == 1000u ? half : full) = typed;
        Flip_Screen();
    }
    // Half way through the typing about half the text shows; after it, all of it.
    EXPECT_GT(half, 0);
    EXPECT_GT(full, half + half / 2);
    EXPECT_LT(full, 640);
}

}  // namespace
