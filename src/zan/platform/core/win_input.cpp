// Keyboard state and backend events of the Windows subset: the key table that GetAsyncKeyState
// reads, and the pump that turns backend events into key state, DirectDraw state and messages.
// A key pressed and released before the program saw it down (a tap) stays down until the next
// frame after the release has been shown or 100 ms have passed since the release, whichever is
// later, whether or not the program looks at that key meanwhile: a short tap is never lost, and
// a tap the program never looked at is gone by the time a later part of it reads the key. A
// program that shows no frames gets a tap it has seen released 100 ms after the release. Ctrl+C
// and SIGTERM, once caught, ask the window to close like its close button.
#include <signal.h>
#include <string.h>
#include <windows.h>

#include <zan/platform/backend.h>
#include <zan/platform/core/win_state.h>
#include <zan/platform/signals.h>
#include <zan/platform/test_controls.h>

namespace {
unsigned char g_keys[256];
// Per key: 1 once GetAsyncKeyState has reported the current press; 1 while the release of a tap
// waits; 1 once a frame has been shown since that release; the release's time.
unsigned char g_seen[256];
unsigned char g_release_waiting[256];
unsigned char g_frame_since_release[256];
uint32_t g_released_at[256];
// The least time a tap stays down after its release.
const uint32_t kTapHoldMs = 100;
// Set by the signal handler; the pump turns it into a close of the window.
volatile sig_atomic_t g_close_signal = 0;

// Ends the tap of `vk` once its time is up; 1 when it ended.
int end_tap_when_due(int vk, uint32_t now) {
    if (!g_release_waiting[vk] || now - g_released_at[vk] < kTapHoldMs)
        return 0;
    if (!g_frame_since_release[vk] && !g_seen[vk])
        return 0;
    g_keys[vk] = 0;
    g_release_waiting[vk] = 0;
    return 1;
}
}  // namespace

void zan_win_set_key(int vk, int down) {
    if (vk < 0 || vk > 255)
        return;
    if (down) {
        g_keys[vk] = 1;
        g_seen[vk] = 0;
        g_release_waiting[vk] = 0;
    } else if (g_keys[vk] && !g_seen[vk]) {
        // Released before the program saw it: it stays down for a while (see above).
        g_release_waiting[vk] = 1;
        g_frame_since_release[vk] = 0;
        g_released_at[vk] = zanplat::backend_ticks();
    } else {
        g_keys[vk] = 0;
        g_release_waiting[vk] = 0;
    }
}

void zan_win_frame_shown() {
    const uint32_t now = zanplat::backend_ticks();
    for (int i = 0; i < 256; i++) {
        if (g_release_waiting[i]) {
            g_frame_since_release[i] = 1;
            end_tap_when_due(i, now);
        }
    }
}

int zan_win_key_down(int vk) {
    if (vk < 0 || vk > 255)
        return 0;
    return g_keys[vk];
}

void zan_win_clear_keys() {
    for (int i = 0; i < 256; i++) {
        g_keys[i] = 0;
        g_seen[i] = 0;
        g_release_waiting[i] = 0;
        g_frame_since_release[i] = 0;
    }
    g_close_signal = 0;
}

SHORT WINAPI GetAsyncKeyState(int vKey) {
    // The key table follows the backend even while the program pumps no messages.
    zan_platform_pump_backend();
    if (!zan_win_key_down(vKey) || end_tap_when_due(vKey, zanplat::backend_ticks()))
        return 0;
    g_seen[vKey] = 1;
    return (SHORT)0x8000;
}

namespace {
extern "C" void on_close_signal(int) {
    g_close_signal = 1;
}
}  // namespace

void zan_platform_catch_signals() {
#ifdef _WIN32
    signal(SIGINT, on_close_signal);
    signal(SIGTERM, on_close_signal);
#else
    struct sigaction action;
    memset(&action, 0, sizeof(action));
    action.sa_handler = on_close_signal;
    sigemptyset(&action.sa_mask);
    // A second signal ends the process at once, should the program not get round to closing.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // Past a file-size limit a write fails (EFBIG) like one on a full disk, which every writer
    // handles, instead of killing the process mid-line.
    signal(SIGXFSZ, SIG_IGN);
#endif
}

void zan_platform_pump_backend() {
    if (g_close_signal) {
        g_close_signal = 0;
        zan_win_post_to_program_window(WM_CLOSE, 0);
    }
    zanplat::BackendEvent event;
    while (zanplat::backend_poll(&event)) {
        switch (event.type) {
            case zanplat::BE_KEY:
                zan_win_set_key(event.vk, event.down);
                break;
            case zanplat::BE_ACTIVATE:
                // A report that repeats whether the program holds the display (a window system
                // announcing focus on the window's first showing) changes nothing.
                if ((event.active ? 1 : 0) == zan_dd_app_active())
                    break;
                if (event.active) {
                    zan_dd_set_app_active(1);
                    zan_win_post_to_program_window(WM_ACTIVATEAPP, 1);
                } else {
                    // Every surface that exists now is lost with the display.
                    zan_dd_display_lost();
                    zan_dd_set_app_active(0);
                    zan_win_post_to_program_window(WM_ACTIVATEAPP, 0);
                }
                break;
            case zanplat::BE_CLOSE:
                zan_win_post_to_program_window(WM_CLOSE, 0);
                break;
            case zanplat::BE_EXPOSE:
                zan_win_invalidate_program_window();
                break;
            default:
                break;
        }
    }
}
