// Tests of focus changes reaching the software DirectDraw: surfaces existing at the loss are
// lost, Restore is refused while the program is away and works once it is back, and the window
// layer and DirectDraw keep one record of whether the program holds the display.
#include <ddraw.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <zan/platform/headless/headless.h>
#include <zan/platform/test_controls.h>

namespace {

LRESULT CALLBACK plain_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

class WinActivation : public ::testing::Test {
protected:
    LPDIRECTDRAW dd = nullptr;
    LPDIRECTDRAWSURFACE surface = nullptr;

    void SetUp() override {
        zanheadless::reset();
        zan_platform_reset();
        WNDCLASSA wc;
        memset(&wc, 0, sizeof(wc));
        wc.lpfnWndProc = plain_proc;
        wc.lpszClassName = "T";
        ASSERT_NE(0, RegisterClassA(&wc));
        HWND hwnd = CreateWindowExA(0, "T", "t", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                                    nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, hwnd);
        ASSERT_EQ(DD_OK, DirectDrawCreate(nullptr, &dd, nullptr));
        ASSERT_EQ(DD_OK, dd->SetCooperativeLevel(hwnd, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE));
        DDSURFACEDESC desc;
        memset(&desc, 0, sizeof(desc));
        desc.dwSize = sizeof(desc);
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        desc.dwWidth = 8;
        desc.dwHeight = 4;
        ASSERT_EQ(DD_OK, dd->CreateSurface(&desc, &surface, nullptr));
    }
    void TearDown() override {
        if (surface)
            surface->Release();
        if (dd)
            dd->Release();
        EXPECT_EQ(0, zan_dd_live_objects());
        zan_platform_reset();
        zanheadless::reset();
    }

    HRESULT lock_unlock() {
        DDSURFACEDESC desc;
        memset(&desc, 0, sizeof(desc));
        desc.dwSize = sizeof(desc);
        HRESULT r = surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
        if (r == DD_OK)
            surface->Unlock(desc.lpSurface);
        return r;
    }

    UINT next_message(WPARAM* wparam) {
        MSG msg;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            return WM_NULL;
        *wparam = msg.wParam;
        return msg.message;
    }
};

TEST_F(WinActivation, FocusLossLosesSurfacesUntilRestoredAfterReturn) {
    zanheadless::add_focus_loss(100, 100);
    EXPECT_EQ(DD_OK, lock_unlock());
    zanheadless::set_time(100);
    WPARAM wparam = 99;
    EXPECT_EQ((UINT)WM_ACTIVATEAPP, next_message(&wparam));
    EXPECT_EQ(0u, wparam);
    EXPECT_EQ(DDERR_SURFACELOST, lock_unlock());
    EXPECT_EQ(DDERR_WRONGMODE, surface->Restore());  // still away
    zanheadless::set_time(200);
    EXPECT_EQ((UINT)WM_ACTIVATEAPP, next_message(&wparam));
    EXPECT_EQ(1u, wparam);
    EXPECT_EQ(DDERR_SURFACELOST, lock_unlock());  // lost until restored
    EXPECT_EQ(DD_OK, surface->Restore());
    EXPECT_EQ(DD_OK, lock_unlock());
}

TEST_F(WinActivation, KeyStateNeedsNoMessagePumpButActivationDoes) {
    // GetAsyncKeyState alone takes the backend's events: the loss reaches DirectDraw at once,
    // and the activation message waits in the queue for the program's pump.
    zanheadless::add_focus_loss(10, 1000);
    zanheadless::set_time(10);
    EXPECT_EQ(0, GetAsyncKeyState(VK_UP));
    EXPECT_EQ(DDERR_SURFACELOST, lock_unlock());
    WPARAM wparam = 99;
    EXPECT_EQ((UINT)WM_ACTIVATEAPP, next_message(&wparam));
    EXPECT_EQ(0u, wparam);
}

TEST_F(WinActivation, WindowLayerAndDirectDrawShareOneActiveState) {
    // DirectDraw is told the program is away: the backend's loss report then repeats the
    // state and changes nothing, and its return is a real change that reaches both halves.
    zan_dd_set_app_active(0);
    zanheadless::add_focus_loss(10, 40);
    zanheadless::set_time(10);
    WPARAM wparam = 99;
    EXPECT_EQ((UINT)WM_NULL, next_message(&wparam));
    EXPECT_EQ(DD_OK, lock_unlock());  // not lost by the repeated report
    EXPECT_EQ(0, zan_dd_app_active());
    zanheadless::set_time(50);
    EXPECT_EQ((UINT)WM_ACTIVATEAPP, next_message(&wparam));
    EXPECT_EQ(1u, wparam);
    EXPECT_EQ(1, zan_dd_app_active());
    // And the other way: a backend loss is seen by DirectDraw's state at once.
    zanheadless::add_focus_loss(60, 1000);
    zanheadless::set_time(60);
    EXPECT_EQ(0, GetAsyncKeyState(VK_UP));
    EXPECT_EQ(0, zan_dd_app_active());
    EXPECT_EQ(DDERR_WRONGMODE, surface->Restore());
}

TEST_F(WinActivation, ResetLeavesTheProgramActive) {
    zanheadless::add_focus_loss(0, 1000);
    WPARAM wparam;
    next_message(&wparam);
    zan_platform_reset();
    EXPECT_EQ(DD_OK, surface->Restore());
}

}  // namespace
