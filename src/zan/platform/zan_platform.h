// Controls of the platform layer for tests and tools: display pixel layout, DirectDraw fault
// injection and object counts, and a reset of the window and message state.
#ifndef ZAN_PLATFORM_CONTROL_H
#define ZAN_PLATFORM_CONTROL_H

#include <windows.h>

// Pixel layout of the display that the software DirectDraw offers: 0 = 5-6-5 (default), 1 = 5-5-5.
void zan_dd_set_pixel_layout(int layout555);

// Makes the next `count` calls of the named DirectDraw operation fail with `code` and do nothing
// else. Names are the operations' own: "DirectDrawCreate", "SetCooperativeLevel",
// "SetDisplayMode", "CreateSurface", "CreateClipper", "GetAttachedSurface", "Flip", "Blt",
// "Lock", "Unlock", "GetSurfaceDesc", "SetColorKey", "SetClipper", "Restore", "SetClipList".
void zan_dd_inject_fault(const char* operation, HRESULT code, int count);
void zan_dd_clear_faults();

// Number of DirectDraw objects (DirectDraw, surfaces, clippers) not yet freed.
int zan_dd_live_objects();

// Forgets every window class, window, pending message and key state, and gives the program the
// display again (between tests).
void zan_platform_reset();

#endif  // ZAN_PLATFORM_CONTROL_H
