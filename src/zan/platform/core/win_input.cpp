// Keyboard state and backend events of the Windows subset: the key table that GetAsyncKeyState
// reads, and the pump that turns backend events into key state, DirectDraw state and messages.
#include <windows.h>

#include <zan/platform/backend.h>
#include <zan/platform/test_controls.h>
#include <zan/platform/core/win_state.h>

namespace {
unsigned char g_keys[256];
}  // namespace

void zan_win_set_key(int vk, int down) {
    if (vk < 0 || vk > 255)
        return;
    g_keys[vk] = down ? 1 : 0;
}

int zan_win_key_down(int vk) {
    if (vk < 0 || vk > 255)
        return 0;
    return g_keys[vk];
}

void zan_win_clear_keys() {
    for (int i = 0; i < 256; i++)
        g_keys[i] = 0;
}

SHORT WINAPI GetAsyncKeyState(int vKey) {
    // The key table follows the backend even while the program pumps no messages.
    zan_platform_pump_backend();
    return zan_win_key_down(vKey) ? (SHORT)0x8000 : (SHORT)0;
}

void zan_platform_pump_backend() {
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
