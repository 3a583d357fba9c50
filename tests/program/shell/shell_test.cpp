// Tests of the shell: key latches acting once per press, the frame counter's measurements, the
// one-message pump, activation lines in the log, and closing the window ending the program.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>
#include <unistd.h>
#include <vector>
#include <windows.h>

#include <zan/base/debug_log.h>
#include <zan/display/video_mode.h>
#include <zan/platform/headless/headless.h>
#include <zan/platform/test_controls.h>

#include "frost/shell/console.h"
#include "frost/shell/frame_rate.h"
#include "frost/shell/keyboard.h"

#include "support/log_lines.h"

namespace {

void clear_latches() {
    up_latch = down_latch = left_latch = right_latch = 0;
    enter_latch = escape_latch = space_latch = 0;
}

class ShellKeys : public ::testing::Test {
protected:
    void SetUp() override {
        zanheadless::reset();
        zan_platform_reset();
        clear_latches();
    }
    void TearDown() override {
        zan_platform_reset();
        zanheadless::reset();
        clear_latches();
    }
};

// Runs menu-style frames every 16 ms from 0 to end_ms and counts the frames that act on a key.
int count_presses(int vk, int32_t* latch, uint32_t end_ms) {
    int acted = 0;
    for (uint32_t t = 0; t <= end_ms; t += 16) {
        zanheadless::set_time(t);
        Reset_Key_Latches();
        if (Key_Pressed_Once(vk, latch))
            acted++;
    }
    return acted;
}

TEST_F(ShellKeys, HeldKeyActsOncePerPress) {
    zanheadless::add_key(0, VK_UP, 500);      // held for ~30 frames
    zanheadless::add_key(600, VK_UP, 20);     // a second, short press
    zanheadless::add_key(800, VK_DOWN, 300);  // another key, its own latch
    EXPECT_EQ(2, count_presses(VK_UP, &up_latch, 1200));
}

TEST_F(ShellKeys, EachKeyHasItsOwnLatch) {
    const struct {
        int vk;
        int32_t* latch;
    } keys[] = {{VK_UP, &up_latch},       {VK_DOWN, &down_latch},    {VK_LEFT, &left_latch},
                {VK_RIGHT, &right_latch}, {VK_RETURN, &enter_latch}, {VK_ESCAPE, &escape_latch},
                {VK_SPACE, &space_latch}};
    for (const auto& k : keys) {
        zanheadless::reset();
        zan_platform_reset();
        clear_latches();
        zanheadless::add_key(100, k.vk, 200);
        EXPECT_EQ(1, count_presses(k.vk, k.latch, 400)) << k.vk;
        // The other keys' latches were never set.
        int others = 0;
        for (const auto& o : keys)
            if (o.latch != k.latch)
                others += *o.latch;
        EXPECT_EQ(0, others) << k.vk;
    }
}

TEST_F(ShellKeys, LatchSetWhileHeldBlocksTheNextScreenUntilReleased) {
    // Enter ends the intro at 100 ms (the intro sets the latch without consulting it) and is
    // held until 400 ms; the menu must act only on the next press at 600 ms.
    zanheadless::add_key(100, VK_RETURN, 300);
    zanheadless::add_key(600, VK_RETURN, 50);
    zanheadless::set_time(50);
    EXPECT_EQ(0, Key_Down_Set_Latch(VK_RETURN, &enter_latch));  // not down yet: latch untouched
    EXPECT_EQ(0, enter_latch);
    zanheadless::set_time(100);
    ASSERT_EQ(1, Key_Down_Set_Latch(VK_RETURN, &enter_latch));
    EXPECT_EQ(1, enter_latch);
    // The intro's test does not consult the latch: the key still ends it in the next frame.
    zanheadless::set_time(108);
    EXPECT_EQ(1, Key_Down_Set_Latch(VK_RETURN, &enter_latch));
    std::vector<uint32_t> acted_at;
    for (uint32_t t = 116; t <= 800; t += 16) {
        zanheadless::set_time(t);
        Reset_Key_Latches();
        if (Key_Pressed_Once(VK_RETURN, &enter_latch))
            acted_at.push_back(t);
    }
    ASSERT_EQ(1u, acted_at.size());
    EXPECT_GE(acted_at[0], 600u);
    EXPECT_LT(acted_at[0], 616u);
}

TEST_F(ShellKeys, ResetKeepsTheLatchOfAHeldKey) {
    zanheadless::add_key(0, VK_ESCAPE, 100);
    escape_latch = 1;
    space_latch = 1;  // Space is up
    Reset_Key_Latches();
    EXPECT_EQ(1, escape_latch);
    EXPECT_EQ(0, space_latch);
}

TEST_F(ShellKeys, SpaceSlowsEveryFrameWhileHeldButPausesTheMenuOnce) {
    zanheadless::add_key(0, VK_SPACE, 1200);
    Space_Slow_Down();
    EXPECT_EQ(500u, GetTickCount());
    Space_Slow_Down();
    EXPECT_EQ(1000u, GetTickCount());
    zanheadless::set_time(0);
    zanheadless::add_key(0, VK_SPACE, 1200);  // pressed again from the start
    Reset_Key_Latches();
    Space_Pause_Once();
    EXPECT_EQ(500u, GetTickCount());
    Reset_Key_Latches();
    Space_Pause_Once();
    EXPECT_EQ(500u, GetTickCount());
    zanheadless::set_time(1300);
    Space_Slow_Down();  // released: no wait
    EXPECT_EQ(1300u, GetTickCount());
}

class ShellFrames : public ::testing::Test {
protected:
    void SetUp() override {
        zanheadless::reset();
        frame_counter = 0;
        fps_start_time = 0;
        frames_per_second = 0;
    }
    void TearDown() override { zanheadless::reset(); }
};

TEST_F(ShellFrames, MeasuresOnceMoreThanASecondHasPassed) {
    // A frame every 10 ms: at 1000 ms exactly nothing is measured yet (the rule is "more than
    // a second"); at 1010 ms 101 frames over 1010 ms give 100 frames a second.
    for (uint32_t t = 10; t <= 1000; t += 10) {
        zanheadless::set_time(t);
        Count_Frame();
    }
    EXPECT_EQ(0u, frames_per_second);
    EXPECT_EQ(100u, frame_counter);
    zanheadless::set_time(1010);
    EXPECT_EQ(1, Count_Frame());
    EXPECT_EQ(100u, frames_per_second);
    EXPECT_EQ(0u, frame_counter);
    EXPECT_EQ(1010u, fps_start_time);
    // A slower second: frames 30 ms apart from 1040; the first more than 1000 ms after 1010
    // is at 2030, the 34th, so 34 * 1000 / 1020 = 33.3, truncated to 33.
    for (uint32_t t = 1040; t <= 2030; t += 30) {
        zanheadless::set_time(t);
        Count_Frame();
    }
    EXPECT_EQ(33u, frames_per_second);
    EXPECT_EQ(2030u, fps_start_time);
}

TEST_F(ShellFrames, FirstMeasurementAfterALongTimeIsZero) {
    zanheadless::set_time(50000);
    Count_Frame();
    EXPECT_EQ(0u, frames_per_second);  // 1 frame * 1000 / 50000
    EXPECT_EQ(50000u, fps_start_time);
}

TEST_F(ShellFrames, TickCountWrapIsHarmless) {
    fps_start_time = 0xFFFFFF00u;  // 256 ms before the wrap
    frame_counter = 10;
    zanheadless::set_time(700);  // 956 ms later: not yet
    Count_Frame();
    EXPECT_EQ(11u, frame_counter);
    zanheadless::set_time(1000);  // 1256 ms later: 12 frames
    Count_Frame();
    EXPECT_EQ(12000u / 1256u, frames_per_second);
    EXPECT_EQ(1000u, fps_start_time);
}

// ---- Window procedure and pump ----

class ShellWindow : public ::testing::Test {
protected:
    std::string log_path;
    HWND hwnd = nullptr;

    void SetUp() override {
        zanheadless::reset();
        zan_platform_reset();
        quit_requested = 0;
        // One log per test: ctest runs the tests of this fixture in parallel processes.
        log_path = std::string(ZAN_BINARY_DIR) + "/shell_test_debug_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
        unlink(log_path.c_str());
        debug_log.open(log_path.c_str());
        WNDCLASS wc;
        memset(&wc, 0, sizeof(wc));
        wc.lpfnWndProc = WindowProc;
        wc.lpszClassName = "WINXCLASS";
        ASSERT_NE(0, RegisterClass(&wc));
        hwnd = CreateWindowEx(0, "WINXCLASS", "t", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                              nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, hwnd);
        // Creating the visible window activated the program.
        ASSERT_EQ(std::vector<std::string>(
                      {"Program activation detected", "ZANSurfaceList::restore_surfaces() called"}),
                  log_after_banner(0));
    }
    void TearDown() override {
        debug_log.file_name = "";
        unlink(log_path.c_str());
        zan_platform_reset();
        zanheadless::reset();
        quit_requested = 0;
    }
    // Log lines after the two-line banner and, unless told otherwise, after the two lines of
    // the activation by the window's creation.
    std::vector<std::string> log_after_banner(int after_creation = 1) {
        std::vector<std::string> lines = read_lines(log_path);
        const size_t skip = after_creation ? 4 : 2;
        if (lines.size() < skip)
            return {};
        return std::vector<std::string>(lines.begin() + (long)skip, lines.end());
    }
};

TEST_F(ShellWindow, PumpHandlesOneMessagePerCall) {
    // Away at 10 ms, back at 20 ms: two activation messages are waiting.
    zanheadless::add_focus_loss(10, 10);
    zanheadless::set_time(20);
    Pump_Message();
    EXPECT_EQ(std::vector<std::string>({"Program de-activation detected"}), log_after_banner());
    Pump_Message();
    EXPECT_EQ(
        std::vector<std::string>({"Program de-activation detected", "Program activation detected",
                                  "ZANSurfaceList::restore_surfaces() called"}),
        log_after_banner());
    Pump_Message();  // nothing left: nothing happens, nothing waits
    EXPECT_EQ(3u, log_after_banner().size());
    EXPECT_EQ(20u, GetTickCount());
}

TEST_F(ShellWindow, OtherActivationValuesCountAsDeactivation) {
    PostMessage(hwnd, WM_ACTIVATEAPP, 2, 0);
    Pump_Message();
    EXPECT_EQ(std::vector<std::string>({"Program de-activation detected"}), log_after_banner());
}

TEST_F(ShellWindow, PaintIsValidatedByTheProcedure) {
    zanheadless::add_expose(5);
    zanheadless::set_time(5);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ((UINT)WM_PAINT, msg.message);
    Pump_Message();
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_TRUE(log_after_banner().empty());
}

TEST_F(ShellWindow, ClosingTheWindowRequestsQuit) {
    zanheadless::add_close(30);
    zanheadless::set_time(30);
    EXPECT_EQ(0, Window_Closed());
    Pump_Message();  // WM_CLOSE: the default handling destroys the window
    EXPECT_EQ(1, Window_Closed());
    EXPECT_EQ(1, quit_requested);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ((UINT)WM_QUIT, msg.message);
    EXPECT_EQ(0u, msg.wParam);  // quit code 0
    Pump_Message();             // the quit message is dispatched like any other: nothing happens
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_TRUE(log_after_banner().empty());
}

TEST_F(ShellWindow, SwitchingAwayAndBackRestoresTheDisplaySurfaces) {
    main_window = hwnd;
    ASSERT_TRUE(Set_Video_Mode(640, 480, 16) == "No Errors");
    zanheadless::add_focus_loss(100, 50);
    zanheadless::set_time(100);
    Pump_Message();
    EXPECT_NE(DD_OK, dd_primary->IsLost());
    EXPECT_NE(DD_OK, dd_back->IsLost());
    zanheadless::set_time(150);
    Pump_Message();
    EXPECT_EQ(DD_OK, dd_primary->IsLost());
    EXPECT_EQ(DD_OK, dd_back->IsLost());
    EXPECT_EQ(
        std::vector<std::string>({"Program de-activation detected", "Program activation detected",
                                  "ZANSurfaceList::restore_surfaces() called"}),
        log_after_banner());
    Release_Direct_Draw();
    main_window = nullptr;
    EXPECT_EQ(0, zan_dd_live_objects());
}

}  // namespace
