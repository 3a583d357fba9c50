// The display: DirectDraw object, exclusive 640 x 480 x 16 mode, the flipping chain wrapped in
// the two global bitmaps, the pixel layout read from the display, page flips and release.
#ifndef ZAN_DISPLAY_VIDEO_MODE_H
#define ZAN_DISPLAY_VIDEO_MODE_H

#include <ddraw.h>

#include "text/ZANText.h"

extern HWND main_window;
extern LPDIRECTDRAW lpdd;
extern LPDIRECTDRAWSURFACE dd_primary;
extern LPDIRECTDRAWSURFACE dd_back;

// "No Errors" on success, else the text of the step that failed.
ZANText Set_Video_Mode(int width, int height, int bits_per_pixel);
void Release_Direct_Draw();
int Flip_Screen();

#endif  // ZAN_DISPLAY_VIDEO_MODE_H
