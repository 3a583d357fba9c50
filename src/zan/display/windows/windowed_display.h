// The display in a window, on the system's DirectDraw (the Windows build): what Set_Video_Mode
// and Flip_Screen do instead of the exclusive full-screen mode when ZAN_WINDOWED asks for a
// window. The program's window becomes a captioned window whose client area has the mode's size;
// DirectDraw runs at the normal cooperative level; the primary surface is the desktop's, with a
// clipper that keeps blits inside the window; the back buffer is an off-screen surface of the
// desktop's format (a window cannot change the desktop's depth); and a frame is shown by a blit
// of the back buffer to the window's client area. On Linux the window backend shows the display
// in a window and none of this is built.
#ifndef ZAN_DISPLAY_WINDOWS_WINDOWED_DISPLAY_H
#define ZAN_DISPLAY_WINDOWS_WINDOWED_DISPLAY_H

#include <ddraw.h>

#include <zan/base/ZANText.h>

// 1 when ZAN_WINDOWED is set to anything but "" or "0" (as the window backend reads it).
int windowed_display_wanted();

// Sets up the windowed display on `dd` (a new DirectDraw object) for main_window: the window's
// frame, the cooperative level, the primary surface and its clipper, the back buffer, stored in
// dd_primary and dd_back. "No Errors", or the text of the step that failed; what was made
// before the failing step stays for Release_Direct_Draw.
ZANText set_windowed_mode(IDirectDraw* dd, int width, int height);

// Shows the back buffer in the window's client area (nothing while the window is minimised);
// surfaces lost meanwhile are restored and the frame is dropped. Always 1.
int present_windowed();

#endif  // ZAN_DISPLAY_WINDOWS_WINDOWED_DISPLAY_H
