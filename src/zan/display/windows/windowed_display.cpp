// The display in a window on the system's DirectDraw (Windows build): the window's frame, the
// normal cooperative level, the desktop's primary surface with a clipper on the window, an
// off-screen back buffer of the desktop's format, and frames shown by a blit to the client area,
// paced to 60 a second as a flip waiting for the display would be.
#include <zan/display/windows/windowed_display.h>

#include <stdlib.h>
#include <string.h>

#include <zan/display/dd_errors.h>
#include <zan/display/surface_format.h>
#include <zan/display/video_mode.h>

int windowed_display_wanted() {
    const char* v = getenv("ZAN_WINDOWED");
    return v != nullptr && v[0] != '\0' && strcmp(v, "0") != 0;
}

namespace {

// A captioned window that can be moved, minimised and closed, not resized: the client area
// keeps the mode's size, so the blit of a frame is never stretched.
const DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// One frame of a 60 Hz display, in milliseconds.
const double kFrameMs = 1000.0 / 60.0;

// Gives the program's window (made as a borderless window over the whole screen) a caption and
// a client area of width x height, centred on the desktop.
void frame_window(int width, int height) {
    RECT r = {0, 0, width, height};
    const DWORD ex_style = (DWORD)GetWindowLongA(main_window, GWL_EXSTYLE);
    AdjustWindowRectEx(&r, kWindowStyle, FALSE, ex_style);
    const int w = r.right - r.left, h = r.bottom - r.top;
    int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    SetWindowLongA(main_window, GWL_STYLE, (LONG)(kWindowStyle | WS_VISIBLE));
    SetWindowPos(main_window, nullptr, x, y, w, h,
                 SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
}

// Sleeps until one frame's time has passed since the previous call, so that frame loops that
// show a frame at a time run at 60 frames a second, as a flip on a 60 Hz display makes them.
void pace_frame() {
    static LARGE_INTEGER frequency = {};
    static LARGE_INTEGER last = {};
    LARGE_INTEGER now;
    if (frequency.QuadPart == 0 && !QueryPerformanceFrequency(&frequency))
        return;
    QueryPerformanceCounter(&now);
    if (last.QuadPart != 0) {
        const double elapsed =
            (double)(now.QuadPart - last.QuadPart) * 1000.0 / (double)frequency.QuadPart;
        if (elapsed >= 0.0 && elapsed < kFrameMs) {
            Sleep((DWORD)(kFrameMs - elapsed));
            QueryPerformanceCounter(&now);
        }
    }
    last = now;
}

}  // namespace

ZANText set_windowed_mode(IDirectDraw* dd, int width, int height) {
    frame_window(width, height);

    if (dd->SetCooperativeLevel(main_window, DDSCL_NORMAL) != DD_OK) {
        return "Cooperation Levels NOT set. I have no idea why not.";
    }

    // The primary surface is the whole desktop; the clipper keeps blits to it inside the
    // window's visible part.
    DDSURFACEDESC ddsd;
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    ddsd.dwFlags = DDSD_CAPS;
    ddsd.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    dd_primary = nullptr;
    if (dd->CreateSurface(&ddsd, &dd_primary, nullptr) != DD_OK) {
        dd_primary = nullptr;
        return "Main Surface NOT created. Please make sure you have enough Video Memory to run "
               "this game (2MB)";
    }
    LPDIRECTDRAWCLIPPER clipper = nullptr;
    if (dd->CreateClipper(0, &clipper, nullptr) != DD_OK) {
        return "Window clipper NOT created.";
    }
    HRESULT hr = clipper->SetHWnd(0, main_window);
    if (hr == DD_OK) {
        hr = dd_primary->SetClipper(clipper);
    }
    clipper->Release();  // the primary surface holds it from now on
    if (hr != DD_OK) {
        return "Window clipper NOT set.";
    }

    // The back buffer takes the desktop's format, which a blit to the primary needs; a desktop
    // of a depth the engine does not draw in (8 or 24 bits) cannot be used.
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    if (dd_primary->GetSurfaceDesc(&ddsd) != DD_OK ||
        pixel_format_of(ddsd.ddpfPixelFormat) == nullptr) {
        return "Display Mode NOT set. This error will be fixed in later versions to accomodate "
               "ALL video cards.";
    }
    const DDPIXELFORMAT desktop = ddsd.ddpfPixelFormat;
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    ddsd.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    ddsd.dwWidth = (DWORD)width;
    ddsd.dwHeight = (DWORD)height;
    ddsd.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    ddsd.ddpfPixelFormat = desktop;
    dd_back = nullptr;
    if (dd->CreateSurface(&ddsd, &dd_back, nullptr) != DD_OK) {
        dd_back = nullptr;
        return "Back Surface NOT created. Please make sure you have enough Video Memory to run "
               "this game (2MB)";
    }
    return "No Errors";
}

int present_windowed() {
    if (dd_primary == nullptr || dd_back == nullptr) {
        return 1;
    }
    pace_frame();
    RECT client;
    if (IsIconic(main_window) || !GetClientRect(main_window, &client) || client.right <= 0 ||
        client.bottom <= 0) {
        return 1;  // nothing of the window to show the frame in
    }
    POINT corner = {0, 0};
    ClientToScreen(main_window, &corner);
    RECT to = {corner.x, corner.y, corner.x + client.right, corner.y + client.bottom};
    HRESULT hr = dd_primary->Blt(&to, dd_back, nullptr, DDBLT_WAIT, nullptr);
    if (hr == DDERR_SURFACELOST) {
        // The desktop changed under the program (another mode, or a full-screen program): the
        // surfaces come back for the next frame and this one is not shown.
        dd_primary->Restore();
        dd_back->Restore();
        return 1;
    }
    // A blit that keeps failing for another reason is told once, not once a frame.
    static int failing = 0;
    if (hr != DD_OK && !failing) {
        Log_DD_Error(hr, "video_mode - Flip_Screen() - dd_primary->Blt(&client_area, dd_back, "
                         "NULL, DDBLT_WAIT, NULL);");
    }
    failing = hr != DD_OK;
    return 1;
}
