// The SDL2 presentation backend: one window showing the 640 x 480 frames full-screen on the
// desktop (letterboxed, integer-scaled where it fits) or windowed, keyboard and window events.
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include <zan/platform/backend.h>

namespace {

struct SdlState {
    bool video_up = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int mode_width = 0;  // size of the program's display mode
    int mode_height = 0;
    int texture_width = 0;  // size and pixel format of the texture that holds the last frame
    int texture_height = 0;
    const ZANPixelFormat* texture_format = nullptr;
    bool have_frame = false;  // the texture holds a frame that can be shown again
    bool fullscreen = false;
    int vsync = -1;  // presentation synchronisation now set on the renderer
    bool close_reported = false;
    bool swallow_return_up = false;  // the Return release that ends an Alt+Enter
};

SdlState g_sdl;

// Environment switch: ZAN_WINDOWED set to anything but "" or "0" starts in a window.
bool start_windowed() {
    const char* v = getenv("ZAN_WINDOWED");
    return v && v[0] && strcmp(v, "0") != 0;
}

// Integer scaling only when at least one whole copy of the mode fits; on a smaller output the
// frame is scaled down to fit, still letterboxed.
void update_scaling() {
    if (!g_sdl.renderer || g_sdl.mode_width <= 0)
        return;
    int out_w = 0, out_h = 0;
    if (SDL_GetRendererOutputSize(g_sdl.renderer, &out_w, &out_h) != 0)
        return;
    bool fits = out_w >= g_sdl.mode_width && out_h >= g_sdl.mode_height;
    SDL_RenderSetLogicalSize(g_sdl.renderer, g_sdl.mode_width, g_sdl.mode_height);
    SDL_RenderSetIntegerScale(g_sdl.renderer, fits ? SDL_TRUE : SDL_FALSE);
}

void set_vsync(int wait) {
    if (!g_sdl.renderer || g_sdl.vsync == wait)
        return;
#if SDL_VERSION_ATLEAST(2, 0, 18)
    SDL_RenderSetVSync(g_sdl.renderer, wait ? 1 : 0);
#endif
    g_sdl.vsync = wait;
}

// Shows the last uploaded frame (after an expose, a resize or a mode toggle).
void redraw() {
    if (!g_sdl.renderer)
        return;
    SDL_SetRenderDrawColor(g_sdl.renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_sdl.renderer);
    if (g_sdl.have_frame)
        SDL_RenderCopy(g_sdl.renderer, g_sdl.texture, nullptr, nullptr);
    SDL_RenderPresent(g_sdl.renderer);
}

void set_fullscreen(bool on) {
    if (!g_sdl.window)
        return;
    if (SDL_SetWindowFullscreen(g_sdl.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        fprintf(stderr, "frost: cannot switch %s (SDL: %s)\n",
                on ? "to full screen" : "to a window", SDL_GetError());
        return;
    }
    g_sdl.fullscreen = on;
    if (!on) {
        SDL_SetWindowSize(g_sdl.window, g_sdl.mode_width, g_sdl.mode_height);
        SDL_SetWindowPosition(g_sdl.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    SDL_ShowCursor(on ? SDL_DISABLE : SDL_ENABLE);
    update_scaling();
    redraw();
}

// Virtual-key code of the keys the program reads; 0 for any other key.
int vk_of(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP:
            return VK_UP;
        case SDLK_DOWN:
            return VK_DOWN;
        case SDLK_LEFT:
            return VK_LEFT;
        case SDLK_RIGHT:
            return VK_RIGHT;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            return VK_RETURN;
        case SDLK_ESCAPE:
            return VK_ESCAPE;
        case SDLK_SPACE:
            return VK_SPACE;
        default:
            return 0;
    }
}

bool is_return(SDL_Keycode key) {
    return key == SDLK_RETURN || key == SDLK_RETURN2 || key == SDLK_KP_ENTER;
}

void destroy_window() {
    if (g_sdl.texture)
        SDL_DestroyTexture(g_sdl.texture);
    if (g_sdl.renderer)
        SDL_DestroyRenderer(g_sdl.renderer);
    if (g_sdl.window)
        SDL_DestroyWindow(g_sdl.window);
    g_sdl.texture = nullptr;
    g_sdl.renderer = nullptr;
    g_sdl.window = nullptr;
    g_sdl.texture_width = g_sdl.texture_height = 0;
    g_sdl.texture_format = nullptr;
    g_sdl.have_frame = false;
    g_sdl.vsync = -1;
}

// Turns one SDL event into a backend event; false when the event means nothing to the program
// (it may still have been handled here, as Alt+Enter and size changes are).
bool translate(const SDL_Event& e, zanplat::BackendEvent* out) {
    *out = zanplat::BackendEvent{zanplat::BE_NONE, 0, 0, 0};
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode key = e.key.keysym.sym;
            if (down && e.key.repeat)
                return false;
            if (down && is_return(key) && (e.key.keysym.mod & KMOD_ALT)) {
                set_fullscreen(!g_sdl.fullscreen);
                g_sdl.swallow_return_up = true;
                return false;
            }
            if (!down && is_return(key) && g_sdl.swallow_return_up) {
                g_sdl.swallow_return_up = false;
                return false;
            }
            const int vk = vk_of(key);
            if (!vk)
                return false;
            out->type = zanplat::BE_KEY;
            out->vk = vk;
            out->down = down ? 1 : 0;
            return true;
        }
        case SDL_WINDOWEVENT:
            if (!g_sdl.window || e.window.windowID != SDL_GetWindowID(g_sdl.window))
                return false;
            switch (e.window.event) {
                // Losing focus loses the display: every surface is lost and flips are refused
                // until focus returns, so no frame is presented meanwhile and the program's
                // flip waits (sleeping) rather than this backend.
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out->type = zanplat::BE_ACTIVATE;
                    out->active = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ? 1 : 0;
                    return true;
                case SDL_WINDOWEVENT_EXPOSED:
                    redraw();
                    out->type = zanplat::BE_EXPOSE;
                    return true;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    update_scaling();
                    return false;
                case SDL_WINDOWEVENT_CLOSE:
                    break;  // reported below, once
                default:
                    return false;
            }
            [[fallthrough]];
        case SDL_QUIT:
            // The close button, or the session asking the program to end: one close request.
            if (g_sdl.close_reported)
                return false;
            g_sdl.close_reported = true;
            out->type = zanplat::BE_CLOSE;
            return true;
        default:
            return false;
    }
}

}  // namespace

extern "C" int zan_backend_anchor(void) {
    return 1;
}

namespace zanplat {

int backend_open_display() {
    if (g_sdl.video_up)
        return 1;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "frost: no display available (SDL: %s)\n", SDL_GetError());
        return 0;
    }
    // Without a real display SDL falls back to drivers that show nothing; those count as no
    // display unless asked for by name (SDL_VIDEODRIVER), as smoke tests may do.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = getenv("SDL_VIDEODRIVER");
    if (driver && (strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0) &&
        !(asked && strcmp(asked, driver) == 0)) {
        fprintf(stderr,
                "frost: no display available (SDL: no X11 or Wayland display found, only the "
                "%s driver; is DISPLAY or WAYLAND_DISPLAY set?)\n",
                driver);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return 0;
    }
    // Scaled frames keep hard pixel edges.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    g_sdl.video_up = true;
    g_sdl.close_reported = false;
    return 1;
}

int backend_set_mode(const char* title, int width, int height) {
    if (!g_sdl.video_up || width <= 0 || height <= 0)
        return 0;
    g_sdl.mode_width = width;
    g_sdl.mode_height = height;
    if (g_sdl.window) {
        SDL_SetWindowTitle(g_sdl.window, title ? title : "");
        if (!g_sdl.fullscreen)
            SDL_SetWindowSize(g_sdl.window, width, height);
        update_scaling();
        return 1;
    }
    g_sdl.fullscreen = !start_windowed();
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    if (g_sdl.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    g_sdl.window = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!g_sdl.window) {
        fprintf(stderr, "frost: cannot open the window (SDL: %s)\n", SDL_GetError());
        return 0;
    }
    g_sdl.renderer = SDL_CreateRenderer(g_sdl.window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!g_sdl.renderer)
        g_sdl.renderer = SDL_CreateRenderer(g_sdl.window, -1, 0);
    if (!g_sdl.renderer) {
        fprintf(stderr, "frost: cannot draw in the window (SDL: %s)\n", SDL_GetError());
        destroy_window();
        return 0;
    }
    g_sdl.vsync = 1;
    SDL_ShowCursor(g_sdl.fullscreen ? SDL_DISABLE : SDL_ENABLE);
    update_scaling();
    redraw();
    return 1;
}

void backend_close_display() {
    if (!g_sdl.video_up)
        return;
    destroy_window();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    g_sdl.video_up = false;
    g_sdl.swallow_return_up = false;
}

void backend_present(const void* pixels, int pitch_bytes, int width, int height,
                     const ZANPixelFormat* format, int wait) {
    if (!g_sdl.renderer || !pixels || !format || width <= 0 || height <= 0)
        return;
    if (!g_sdl.texture || g_sdl.texture_width != width || g_sdl.texture_height != height ||
        g_sdl.texture_format != format) {
        if (g_sdl.texture)
            SDL_DestroyTexture(g_sdl.texture);
        g_sdl.have_frame = false;
        // SDL names the same layouts by the same masks, so the texture takes the frame's bytes
        // as they are.
        g_sdl.texture = SDL_CreateTexture(
            g_sdl.renderer,
            SDL_MasksToPixelFormatEnum(format->bit_count, format->red_mask, format->green_mask,
                                       format->blue_mask, format->alpha_mask),
            SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!g_sdl.texture) {
            fprintf(stderr, "frost: cannot make the frame texture (SDL: %s)\n", SDL_GetError());
            g_sdl.texture_width = g_sdl.texture_height = 0;
            return;
        }
        g_sdl.texture_width = width;
        g_sdl.texture_height = height;
        g_sdl.texture_format = format;
    }
    if (SDL_UpdateTexture(g_sdl.texture, nullptr, pixels, pitch_bytes) != 0)
        return;
    g_sdl.have_frame = true;
    set_vsync(wait ? 1 : 0);
    redraw();
}

int backend_poll(BackendEvent* event) {
    if (!g_sdl.video_up || !event)
        return 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (translate(e, event))
            return 1;
    }
    return 0;
}

uint32_t backend_ticks() {
    return SDL_GetTicks();
}

void backend_sleep(uint32_t ms) {
    SDL_Delay(ms);
}

}  // namespace zanplat
