/// \file
/// The display: DirectDraw object, exclusive 640 x 480 x 16 mode, the flipping chain wrapped in
/// the two global bitmaps, the pixel layout read from the display, page flips and release. In
/// the Windows build ZAN_WINDOWED set (to anything but "" or "0") makes the display a window of
/// the mode's size on the desktop instead, at the desktop's depth: the back buffer is an
/// off-screen surface and Flip_Screen blits it to the window (on Linux the window backend does
/// that).
#ifndef ZAN_DISPLAY_VIDEO_MODE_H
#define ZAN_DISPLAY_VIDEO_MODE_H

#include <ddraw.h>

#include <zan/base/ZANText.h>

/// The program's one window; the shell stores it before Set_Video_Mode runs.
extern HWND main_window;
/// The program's DirectDraw object (null before Set_Video_Mode or the first
/// ZANBitmap::create_over_memory, and after Release_Direct_Draw).
extern LPDIRECTDRAW lpdd;
/// Head of the flipping chain, and the back buffer attached to it (null while there is no
/// video mode).
///@{
extern LPDIRECTDRAWSURFACE dd_primary;
extern LPDIRECTDRAWSURFACE dd_back;
///@}

/// "No Errors" on success, else the text of the step that failed; what was made before the
/// failing step stays for Release_Direct_Draw.
ZANText Set_Video_Mode(int width, int height, int bits_per_pixel);
/// Releases the back buffer, the primary surface and the DirectDraw object, those that exist.
void Release_Direct_Draw();
/// Shows the back buffer. Always 1.
int Flip_Screen();

#endif  // ZAN_DISPLAY_VIDEO_MODE_H
