// Calls between the parts of the platform core (window/message layer and software DirectDraw)
// that are not part of the platform's documented interface.
#ifndef ZAN_PLATFORM_INTERNAL_H
#define ZAN_PLATFORM_INTERNAL_H

#include <windows.h>

// Software DirectDraw: the display was lost (every existing surface becomes lost) or the
// program became active or inactive (Restore gives DDERR_WRONGMODE while inactive).
void zan_dd_display_lost();
void zan_dd_set_app_active(int active);

// Window layer: takes every pending backend event into the key state and the message queue.
void zan_platform_pump_backend();
// Title of the program's window, or "" when there is none.
const char* zan_platform_window_title();
// 1 while the program's window exists.
int zan_platform_window_alive();

#endif  // ZAN_PLATFORM_INTERNAL_H
