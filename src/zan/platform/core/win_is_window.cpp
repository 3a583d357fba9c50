// IsWindow: whether a window handle still names a live window, that is one created and not yet
// destroyed.
#include <windows.h>

#include <zan/platform/core/win_state.h>

BOOL WINAPI IsWindow(HWND hWnd) {
    return zan_win_window_exists(hWnd) ? TRUE : FALSE;
}
