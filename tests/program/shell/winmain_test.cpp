// Tests of the program's entry: start-up failures leave exactly their log lines and release the
// display, and closing the window during the menu ends the program through a normal shut-down.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <windows.h>

#include <zan/base/debug_log.h>
#include <zan/display/video_mode.h>
#include <zan/platform/test_controls.h>
#include <zan/platform/headless/headless.h>

#include "frost/shell/console.h"

#include "support/log_lines.h"

namespace {

// Each test runs in its own directory, so its "debug.txt" is its own.
class WinMainRun : public ::testing::Test {
protected:
    std::string old_dir;
    void SetUp() override {
        char buf[4096];
        ASSERT_NE(nullptr, getcwd(buf, sizeof(buf)));
        old_dir = buf;
        std::string dir = std::string(ZAN_BINARY_DIR) + "/shell_winmain_" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name();
        mkdir(dir.c_str(), 0755);
        ASSERT_EQ(0, chdir(dir.c_str()));
        unlink("debug.txt");
        zanheadless::reset();
        zan_platform_reset();
        quit_requested = 0;
        main_window = nullptr;
        main_instance = nullptr;
    }
    void TearDown() override {
        debug_log.file_name = "";
        EXPECT_EQ(0, chdir(old_dir.c_str()));
        zan_platform_reset();
        zanheadless::reset();
        quit_requested = 0;
        main_window = nullptr;
        main_instance = nullptr;
    }
    int run() {
        char command_line[1] = {0};
        return WinMain((HINSTANCE)this, nullptr, command_line, 1);
    }
    std::vector<std::string> after_banner() {
        std::vector<std::string> lines = read_lines("debug.txt");
        EXPECT_GE(lines.size(), 2u);
        if (lines.size() < 2)
            return {};
        EXPECT_EQ("                         Debug session opened:", lines[1]);
        return std::vector<std::string>(lines.begin() + 2, lines.end());
    }
};

TEST_F(WinMainRun, FailingVideoModeLeavesExactlyTwoLines) {
    zanheadless::set_display_available(0);
    EXPECT_EQ(0, run());
    // The window's creation activates the program before the video mode is tried.
    EXPECT_EQ(std::vector<std::string>(
                  {"Program activation detected", "ZANSurfaceList::restore_surfaces() called",
                   "console - Game_init - Set_Video_Mode:Direct Draw NOT Initialised. Please "
                   "make sure you have DirectX 5.0 or higher installed",
                   "console - Game_Init():  Failed to Initialise the Game"}),
              after_banner());
    EXPECT_EQ(0, zan_dd_live_objects());
}

TEST_F(WinMainRun, FailingDisplayModeReleasesTheDirectDrawObject) {
    zan_dd_inject_fault("SetDisplayMode", DDERR_GENERIC, 1);
    EXPECT_EQ(0, run());
    zan_dd_clear_faults();
    std::vector<std::string> lines = after_banner();
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ("Program activation detected", lines[0]);
    EXPECT_EQ(0u, lines[2].find("console - Game_init - Set_Video_Mode:Display Mode NOT set."));
    EXPECT_EQ("console - Game_Init():  Failed to Initialise the Game", lines[3]);
    EXPECT_EQ(0, zan_dd_live_objects());
}

TEST_F(WinMainRun, StoresItsWindowAndInstanceBeforeTheVideoMode) {
    // A failed video mode ends WinMain with the window still open, so it can be looked at.
    zanheadless::set_display_available(0);
    EXPECT_EQ(0, run());
    ASSERT_NE(nullptr, main_window);
    EXPECT_TRUE(IsWindow(main_window));
    EXPECT_EQ((HINSTANCE)this, main_instance);
    EXPECT_STREQ("FROST RPG Engine Game Console version 0008 pre-alpha",
                 zan_platform_window_title());
    // The window's client area is 640 x 480 (painting covers all of it).
    PAINTSTRUCT ps;
    ASSERT_NE(nullptr, BeginPaint(main_window, &ps));
    EndPaint(main_window, &ps);
    EXPECT_EQ(0, ps.rcPaint.left);
    EXPECT_EQ(0, ps.rcPaint.top);
    EXPECT_EQ(640, ps.rcPaint.right);
    EXPECT_EQ(480, ps.rcPaint.bottom);
    // Its messages go to the program's window procedure.
    PostMessage(main_window, WM_ACTIVATEAPP, 0, 0);
    Pump_Message();
    std::vector<std::string> lines = after_banner();
    ASSERT_EQ(5u, lines.size());
    EXPECT_EQ("Program activation detected", lines[0]);
    EXPECT_EQ("Program de-activation detected", lines[4]);
}

TEST_F(WinMainRun, ClassAlreadyRegisteredStopsStartUp) {
    WNDCLASS wc;
    memset(&wc, 0, sizeof(wc));
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "WINXCLASS";
    ASSERT_NE(0, RegisterClass(&wc));
    EXPECT_EQ(0, run());
    EXPECT_EQ(std::vector<std::string>(
                  {"console - RegisterClass:  Failed to register the WindowProc class"}),
              after_banner());
    EXPECT_EQ(0, zan_platform_window_alive());
}

TEST_F(WinMainRun, ClosingTheWindowInTheMenuEndsTheProgram) {
    // The intro is over after about 15 s; the window is closed at 20 s in the menu. Escape at
    // 40 s would also end the program, so finishing before then shows the close did it.
    ASSERT_EQ(1, zanheadless::parse_script("20000 Close; 40000 Escape 100", nullptr, 0));
    EXPECT_EQ(1, run());
    EXPECT_GE(GetTickCount(), 20000u);
    EXPECT_LT(GetTickCount(), 40000u);
    EXPECT_EQ(1, quit_requested);
    EXPECT_EQ(1, Window_Closed());
    EXPECT_EQ(0, zan_platform_window_alive());
    EXPECT_EQ(0, zan_dd_live_objects());  // shut-down released the display
}

TEST_F(WinMainRun, ClosingTheWindowDuringTheIntroEndsTheProgramAtOnce) {
    // The intro handles no other message but looks for a close every frame: the program ends
    // within a frame or two, through the usual shut-down, and the menu is never shown. Escape
    // at 40 s would end a menu left running.
    ASSERT_EQ(1, zanheadless::parse_script("5000 Close; 40000 Escape 100", nullptr, 0));
    EXPECT_EQ(1, run());
    EXPECT_GE(GetTickCount(), 5000u);
    EXPECT_LT(GetTickCount(), 5050u);
    EXPECT_EQ(1, Window_Closed());
    EXPECT_EQ(0, zan_dd_live_objects());
}

}  // namespace
