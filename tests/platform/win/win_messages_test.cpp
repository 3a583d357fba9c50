// Tests of the window and message half of the Windows subset: classes, creation, the order of
// dispatched messages, close and quit, activation and paint messages from the backend.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

#include <zan/platform/test_controls.h>
#include <zan/platform/headless/headless.h>

namespace {

// One record per call of recording_proc, in call order. The tests read wparam only for
// WM_ACTIVATEAPP, where 1 marks the program being activated and 0 marks it losing activation.
struct Seen {
    UINT message;
    WPARAM wparam;
};

// These globals are shared by the window procedure and the tests. The procedure is a free function
// that cannot reach the fixture, so SetUp clears all three before every test.
std::vector<Seen> g_seen;
// Value returned for WM_CREATE; a test sets it to -1 to make CreateWindowExA refuse the window.
LRESULT g_create_result = 0;
std::string g_create_title;

// Every message is recorded before it is handled. Messages sent from inside CreateWindowExA or
// DestroyWindow therefore appear in g_seen in order among the dispatched ones.
LRESULT CALLBACK recording_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    g_seen.push_back({msg, wparam});
    switch (msg) {
        case WM_CREATE: {
            // WM_CREATE carries the creation parameters in lparam; a null pointer or a null title
            // is recorded as "".
            const CREATESTRUCTA* cs = (const CREATESTRUCTA*)lparam;
            g_create_title = cs && cs->lpszName ? cs->lpszName : "";
            return g_create_result;
        }
        case WM_DESTROY:
            // The quit code 7 is what CloseDestroysTheWindowThenQuitArrives expects in the WM_QUIT
            // wParam.
            PostQuitMessage(7);
            return 0;
        default:
            // The default procedure handles the rest: it turns WM_CLOSE into a destruction, and it
            // validates a pending WM_PAINT.
            return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

class WinMessages : public ::testing::Test {
protected:
    // The backend is reset before the platform, and the recording globals are cleared, so each
    // test starts with no classes, no windows, an empty queue and time zero.
    void SetUp() override {
        zanheadless::reset();
        zan_platform_reset();
        g_seen.clear();
        g_create_result = 0;
        g_create_title.clear();
    }
    // Resets again after the test, in the reverse order, so no window or class is carried into the
    // next test.
    void TearDown() override {
        zan_platform_reset();
        zanheadless::reset();
    }

    ATOM register_class(const char* name) {
        WNDCLASSA wc;
        memset(&wc, 0, sizeof(wc));
        // Icon, cursor and brush come from the predefined resources that
        // StandardResourcesAndStockObjects checks separately.
        wc.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC | CS_DBLCLKS;
        wc.lpfnWndProc = recording_proc;
        wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
        wc.lpszClassName = name;
        return RegisterClassA(&wc);
    }

    // WS_VISIBLE and a null parent make this a visible top-level window, the kind that activates
    // the program. Its 640 x 480 size is the paint rectangle that the expose test checks.
    HWND create(const char* cls, const char* title) {
        return CreateWindowExA(0, cls, title, WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                               nullptr, nullptr, nullptr);
    }
};

// Takes and dispatches every pending message; returns the ones taken.
std::vector<MSG> pump_all() {
    // The cap of 100 keeps the loop finite if dispatching leaves a message queued, since an
    // unpainted WM_PAINT stays pending.
    std::vector<MSG> taken;
    MSG msg;
    while (taken.size() < 100 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        taken.push_back(msg);
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return taken;
}

TEST_F(WinMessages, CreateSendsWmCreateBeforeReturning) {
    ASSERT_NE(0, register_class("WINXCLASS"));
    HWND hwnd = create("WINXCLASS", "Title here");
    ASSERT_NE(nullptr, hwnd);
    // WM_CREATE, then the activation of the program by its first visible window, both sent.
    ASSERT_EQ(2u, g_seen.size());
    EXPECT_EQ((UINT)WM_CREATE, g_seen[0].message);
    EXPECT_EQ((UINT)WM_ACTIVATEAPP, g_seen[1].message);
    EXPECT_EQ(1u, g_seen[1].wparam);
    EXPECT_EQ("Title here", g_create_title);
    // These test controls read the platform's own record of the window, not the procedure's.
    EXPECT_EQ(1, zan_platform_window_alive());
    EXPECT_STREQ("Title here", zan_platform_window_title());
    MSG msg;
    // Both messages were sent straight to the procedure during creation, so nothing is left in the
    // queue.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));  // nothing queued
}

// Only a visible top-level window activates the program, and only while no window of the
// program is active: a second window, a hidden one or a child gets no WM_ACTIVATEAPP; once the
// active window is destroyed, the next visible one activates the program again.
TEST_F(WinMessages, OnlyTheFirstVisibleTopLevelWindowActivatesTheProgram) {
    ASSERT_NE(0, register_class("WINXCLASS"));
    // Counts only activations (wparam 1) among everything recorded so far.
    auto activations = [] {
        int n = 0;
        for (const Seen& m : g_seen)
            n += m.message == WM_ACTIVATEAPP && m.wparam == 1;
        return n;
    };
    // Without WS_VISIBLE this window does not activate the program, so the count stays 0.
    HWND hidden = CreateWindowExA(0, "WINXCLASS", "hidden", WS_POPUP, 0, 0, 10, 10, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hidden);
    EXPECT_EQ(0, activations());
    HWND first = create("WINXCLASS", "first");
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(1, activations());
    // A visible window with a parent is not top-level, and `second` arrives while `first` is
    // active. Neither adds an activation, so the count stays 1.
    HWND child = CreateWindowExA(0, "WINXCLASS", "child", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10,
                                 first, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, child);
    HWND second = create("WINXCLASS", "second");
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(1, activations());
    // Destroying the active window leaves the program with no active window, so `third` activates
    // it again and the count reaches 2.
    EXPECT_TRUE(DestroyWindow(first));
    HWND third = create("WINXCLASS", "third");
    ASSERT_NE(nullptr, third);
    EXPECT_EQ(2, activations());
    EXPECT_EQ((UINT)WM_ACTIVATEAPP, g_seen.back().message);
}

TEST_F(WinMessages, ClassNamesAreCheckedAtRegistrationAndCreation) {
    ASSERT_NE(0, register_class("WINXCLASS"));
    // A second registration fails whether the name matches exactly or differs only in case.
    EXPECT_EQ(0, register_class("WINXCLASS"));  // already registered
    EXPECT_EQ(0, register_class("winxclass"));  // class names ignore case
    EXPECT_EQ(0, RegisterClassA(nullptr));
    // An unknown class fails before any message is sent, so the procedure records nothing.
    EXPECT_EQ(nullptr, create("OTHER", "t"));
    EXPECT_TRUE(g_seen.empty());
    EXPECT_NE(nullptr, create("winxclass", "t"));
}

// Integer names travel as pointers into the platform's reserved block, so they are told from
// strings wherever the program's data lies (in WebAssembly its strings sit below 64 KB).
TEST_F(WinMessages, AtomsAndIntegerResourcesAreToldFromNames) {
    const ATOM atom = register_class("WINXCLASS");
    ASSERT_NE(0, atom);
    // MAKEINTATOM gives a pointer that IS_INTRESOURCE recognises, while a real string and null are
    // told apart from it.
    EXPECT_TRUE(IS_INTRESOURCE(MAKEINTATOM(atom)));
    EXPECT_TRUE(IS_INTRESOURCE(IDI_APPLICATION));
    EXPECT_EQ(32512, INTRESOURCE_VALUE(IDC_ARROW));
    EXPECT_FALSE(IS_INTRESOURCE("WINXCLASS"));
    EXPECT_FALSE(IS_INTRESOURCE(nullptr));
    // The atom finds the registered class; atom + 1 was never handed out, so it finds none.
    EXPECT_NE(nullptr, create(MAKEINTATOM(atom), "by atom"));
    EXPECT_EQ(nullptr, create(MAKEINTATOM(atom + 1), "unknown atom"));
    EXPECT_EQ(0, register_class(MAKEINTATOM(atom)));  // classes are registered by name
    // Only predefined icons and cursors exist: a name finds none.
    EXPECT_EQ(nullptr, LoadIconA(nullptr, "APPICON"));
    EXPECT_EQ(nullptr, LoadCursorA(nullptr, "ARROW"));
    EXPECT_EQ(nullptr, LoadIconA(nullptr, nullptr));
}

TEST_F(WinMessages, RefusedCreationGivesNoWindow) {
    ASSERT_NE(0, register_class("WINXCLASS"));
    // A -1 reply to WM_CREATE makes creation fail. WM_DESTROY is still sent as the second message,
    // and no activation happens because no window survives.
    g_create_result = -1;
    EXPECT_EQ(nullptr, create("WINXCLASS", "t"));
    ASSERT_EQ(2u, g_seen.size());
    EXPECT_EQ((UINT)WM_DESTROY, g_seen[1].message);
    EXPECT_EQ(0, zan_platform_window_alive());
    EXPECT_STREQ("", zan_platform_window_title());
}

TEST_F(WinMessages, CloseDestroysTheWindowThenQuitArrives) {
    ASSERT_NE(0, register_class("WINXCLASS"));
    HWND hwnd = create("WINXCLASS", "t");
    ASSERT_NE(nullptr, hwnd);
    // Schedules a backend close at 40 ms. At 39 ms the pump finds nothing.
    zanheadless::add_close(40);
    zanheadless::set_time(39);
    EXPECT_TRUE(pump_all().empty());
    zanheadless::set_time(40);
    // At 40 ms the pump takes WM_CLOSE. Dispatching it destroys the window, and recording_proc's
    // WM_DESTROY posts WM_QUIT(7), which this same pump loop then takes with a null hwnd.
    std::vector<MSG> taken = pump_all();
    ASSERT_EQ(2u, taken.size());
    EXPECT_EQ((UINT)WM_CLOSE, taken[0].message);
    EXPECT_EQ(hwnd, taken[0].hwnd);
    EXPECT_EQ((UINT)WM_QUIT, taken[1].message);
    EXPECT_EQ(nullptr, taken[1].hwnd);
    EXPECT_EQ(7u, taken[1].wParam);
    // The procedure saw WM_CREATE, WM_ACTIVATEAPP, WM_CLOSE, then WM_DESTROY sent while
    // handling WM_CLOSE.
    ASSERT_EQ(4u, g_seen.size());
    EXPECT_EQ((UINT)WM_CLOSE, g_seen[2].message);
    EXPECT_EQ((UINT)WM_DESTROY, g_seen[3].message);
    EXPECT_EQ(0, zan_platform_window_alive());
    // After destruction the handle is refused both by DestroyWindow and by PostMessageA.
    EXPECT_FALSE(DestroyWindow(hwnd));  // already gone
    EXPECT_FALSE(PostMessageA(hwnd, WM_USER, 0, 0));
}

TEST_F(WinMessages, PostedMessagesKeepTheirOrderAndFilters) {
    ASSERT_NE(0, register_class("WINXCLASS"));
    HWND hwnd = create("WINXCLASS", "t");
    ASSERT_TRUE(PostMessageA(hwnd, WM_USER + 1, 11, 0));
    ASSERT_TRUE(PostMessageA(hwnd, WM_USER + 2, 22, 0));
    MSG msg;
    // PM_NOREMOVE looks without taking. The filtered remove then takes WM_USER + 2 out of order
    // and leaves WM_USER + 1 at the head.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ((UINT)WM_USER + 1, msg.message);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 2, WM_USER + 2, PM_REMOVE));
    EXPECT_EQ(22u, msg.wParam);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(11u, msg.wParam);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WinMessages, QuitComesAfterMessagesPostedBeforeIt) {
    ASSERT_NE(0, register_class("WINXCLASS"));
    HWND hwnd = create("WINXCLASS", "t");
    // The quit is posted first but delivered last: WM_QUIT is taken only once no other message is
    // queued.
    PostQuitMessage(3);
    PostMessageA(hwnd, WM_USER, 0, 0);
    std::vector<MSG> taken = pump_all();
    ASSERT_EQ(2u, taken.size());
    EXPECT_EQ((UINT)WM_USER, taken[0].message);
    EXPECT_EQ((UINT)WM_QUIT, taken[1].message);
    EXPECT_EQ(3u, taken[1].wParam);
}

TEST_F(WinMessages, FocusLossAndReturnPostActivationMessages) {
    ASSERT_NE(0, register_class("WINXCLASS"));
    HWND hwnd = create("WINXCLASS", "t");
    // Loss at 100 ms lasting 200 ms: deactivation at 100, nothing at 299, reactivation at 300.
    // These activations are posted to the queue, unlike the one sent at creation.
    zanheadless::add_focus_loss(100, 200);
    zanheadless::set_time(100);
    std::vector<MSG> taken = pump_all();
    ASSERT_EQ(1u, taken.size());
    EXPECT_EQ((UINT)WM_ACTIVATEAPP, taken[0].message);
    EXPECT_EQ(0u, taken[0].wParam);
    EXPECT_EQ(hwnd, taken[0].hwnd);
    zanheadless::set_time(299);
    EXPECT_TRUE(pump_all().empty());
    zanheadless::set_time(300);
    taken = pump_all();
    ASSERT_EQ(1u, taken.size());
    EXPECT_EQ((UINT)WM_ACTIVATEAPP, taken[0].message);
    EXPECT_EQ(1u, taken[0].wParam);
}

TEST_F(WinMessages, OnlyChangesOfActivationPostMessages) {
    ASSERT_NE(0, register_class("WINXCLASS"));
    ASSERT_NE(nullptr, create("WINXCLASS", "t"));
    // Two overlapping absences: lost at 100 (and again at 150 while away), back at 200 (and
    // again at 250 while present).
    zanheadless::add_focus_loss(100, 100);
    zanheadless::add_focus_loss(150, 100);
    std::vector<WPARAM> seen;
    // The two absences cover 100–200 and 150–250 ms. Stepping the clock by 10 ms, the loss at 150
    // and the return at 250 only repeat the current state, so just one 0 and one 1 are posted.
    for (uint32_t t = 0; t <= 300; t += 10) {
        zanheadless::set_time(t);
        for (const MSG& m : pump_all())
            if (m.message == WM_ACTIVATEAPP)
                seen.push_back(m.wParam);
    }
    EXPECT_EQ(std::vector<WPARAM>({0, 1}), seen);
}

TEST_F(WinMessages, BackendEventsWithoutAWindowAreDropped) {
    // No window exists when these events fall due, so they are used up and dropped rather than
    // kept for a later window.
    zanheadless::add_focus_loss(0, 10);
    zanheadless::add_close(5);
    zanheadless::set_time(20);
    EXPECT_TRUE(pump_all().empty());
}

TEST_F(WinMessages, ExposeMakesAPaintPendingUntilBeginPaint) {
    ASSERT_NE(0, register_class("WINXCLASS"));
    HWND hwnd = create("WINXCLASS", "t");
    // Expose at 10 ms while the clock is at 0, so nothing is pending yet.
    zanheadless::add_expose(10);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    zanheadless::set_time(10);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ((UINT)WM_PAINT, msg.message);
    // Taking it does not validate the window: it stays pending until painted.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ((UINT)WM_PAINT, msg.message);
    PAINTSTRUCT ps;
    // BeginPaint validates the window, and its paint rectangle is the whole 640 x 480 client area.
    EXPECT_NE(nullptr, BeginPaint(hwnd, &ps));
    EXPECT_EQ(640, ps.rcPaint.right);
    EXPECT_EQ(480, ps.rcPaint.bottom);
    EXPECT_TRUE(EndPaint(hwnd, &ps));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    // The default procedure paints too.
    zanheadless::add_expose(10);
    std::vector<MSG> taken = pump_all();
    ASSERT_EQ(1u, taken.size());
    EXPECT_EQ((UINT)WM_PAINT, taken[0].message);
}

TEST_F(WinMessages, StandardResourcesAndStockObjects) {
    EXPECT_NE(nullptr, LoadIconA(nullptr, IDI_APPLICATION));
    EXPECT_NE(nullptr, LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_NE(nullptr, GetStockObject(BLACK_BRUSH));
    EXPECT_NE(GetStockObject(BLACK_BRUSH), GetStockObject(WHITE_BRUSH));
    // Indices outside the stock table give null.
    EXPECT_EQ(nullptr, GetStockObject(-1));
    EXPECT_EQ(nullptr, GetStockObject(1000));
}

TEST_F(WinMessages, ResetForgetsClassesWindowsAndMessages) {
    ASSERT_NE(0, register_class("WINXCLASS"));
    HWND hwnd = create("WINXCLASS", "t");
    PostMessageA(hwnd, WM_USER, 0, 0);
    PostQuitMessage(0);
    // Reset drops the queued WM_USER and the quit along with the window and the class, so the
    // class can be registered again.
    zan_platform_reset();
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(0, zan_platform_window_alive());
    EXPECT_NE(0, register_class("WINXCLASS"));
    HWND again = create("WINXCLASS", "t");
    EXPECT_NE(hwnd, again);  // an old handle never names a new window
}

}  // namespace
