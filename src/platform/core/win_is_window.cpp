// IsWindow: whether a window handle still names a live window. The layer keeps one top-level
// window, the program's, so a handle is live while that window exists.
#include <windows.h>

#include "platform/core/platform_internal.h"

BOOL WINAPI IsWindow(HWND hWnd) { return hWnd != NULL && zan_platform_window_alive() ? TRUE : FALSE; }
