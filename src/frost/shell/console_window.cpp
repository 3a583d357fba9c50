// The window procedure and the one-message pump of the shell, with the globals they share with
// the entry point: activation lines and surface restore happen here, between frames.
#include <zan/base/debug_log.h>
#include <zan/display/surface_list.h>

#include "frost/shell/console.h"

HINSTANCE main_instance = nullptr;
int quit_requested = 0;

namespace {
int window_closed = 0;
}  // namespace

int Window_Closed() {
    return window_closed;
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case WM_CREATE:
            window_closed = 0;
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            // Without its window the program has nothing left to show: the frame loops and
            // the main loop end, and shut-down runs as after a quit from the menu.
            window_closed = 1;
            quit_requested = 1;
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ACTIVATEAPP:
            if (wparam == 1) {
                debug_log.write("Program activation detected");
                surface_list.restore_surfaces();
            } else {
                debug_log.write("Program de-activation detected");
            }
            return DefWindowProcA(hwnd, msg, wparam, lparam);
        default:
            return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

int Intro_Close_Requested() {
    MSG msg;
    if (!Window_Closed() && PeekMessageA(&msg, nullptr, WM_CLOSE, WM_CLOSE, PM_REMOVE)) {
        DispatchMessageA(&msg);
    }
    return Window_Closed() || quit_requested;
}

void Pump_Message() {
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}
