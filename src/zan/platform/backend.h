// The seam between the platform core and a presentation backend: present a frame, poll input
// and window events, read the clock, sleep. Exactly one backend (SDL2 or headless) is linked in.
#ifndef ZAN_PLATFORM_BACKEND_H
#define ZAN_PLATFORM_BACKEND_H

#include <stdint.h>

#include <zan/base/pixel_format.h>

namespace zanplat {

enum BackendEventType {
    BE_NONE = 0,
    BE_KEY = 1,       // vk = virtual-key code, down = 1 pressed / 0 released
    BE_ACTIVATE = 2,  // active = 1 the program gained the display, 0 it lost it
    BE_CLOSE = 3,     // the user asked to close the window
    BE_EXPOSE = 4     // the window needs repainting
};

struct BackendEvent {
    int type;
    int vk;
    int down;
    int active;
};

// An event of `type` with its fields filled in (the fields a type does not use are 0).
inline BackendEvent make_event(int type, int vk, int down, int active) {
    BackendEvent e;
    e.type = type;
    e.vk = vk;
    e.down = down;
    e.active = active;
    return e;
}

// 1 when a display can be used; 0 makes DirectDrawCreate fail.
int backend_open_display();
// Shows (or resizes) the program's window for a width x height mode; 1 on success.
int backend_set_mode(const char* title, int width, int height);
void backend_close_display();
// Hands a finished frame to the backend: rows pitch_bytes apart, pixels in `format`.
// wait = 1 synchronises with the display where the backend has one.
void backend_present(const void* pixels, int pitch_bytes, int width, int height,
                     const ZANPixelFormat* format, int wait);
// Takes one pending event; 1 when one was taken.
int backend_poll(BackendEvent* event);
// Milliseconds since an arbitrary start (the tick counter).
uint32_t backend_ticks();
void backend_sleep(uint32_t ms);

}  // namespace zanplat

// Defined in the object of each backend that holds the seam above, under a C name: programs
// link with --undefined=zan_backend_anchor so that the linker takes that object out of the
// backend's archive before the platform core asks for it.
extern "C" int zan_backend_anchor(void);

#endif  // ZAN_PLATFORM_BACKEND_H
