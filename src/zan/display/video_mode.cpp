// The display set-up: DirectDraw object, cooperative level, display mode, flipping chain of a
// primary and two back buffers, the pixel layout, page flips and release of it all. In the
// Windows build, with ZAN_WINDOWED set, the display is a window instead (windows/
// windowed_display.h): a primary surface, an off-screen back buffer and blits to the window.
#include <zan/display/video_mode.h>

#include <string.h>

#include <zan/color/colors.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/dd_errors.h>
#include <zan/display/surface_format.h>
#ifdef _WIN32
#include <zan/display/windows/windowed_display.h>
#endif

HWND main_window = nullptr;
LPDIRECTDRAW lpdd = nullptr;
LPDIRECTDRAWSURFACE dd_primary = nullptr;
LPDIRECTDRAWSURFACE dd_back = nullptr;

namespace {

// 1 while the display is a window (Windows build only): frames are blits, not flips.
int windowed_display = 0;

// The exclusive full-screen mode and its flipping chain, in dd_primary and dd_back.
ZANText set_full_screen_mode(int width, int height, int bits_per_pixel) {
    if (lpdd->SetCooperativeLevel(main_window, DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT |
                                                   DDSCL_EXCLUSIVE | DDSCL_ALLOWMODEX) != DD_OK) {
        return "Cooperation Levels NOT set. I have no idea why not.";
    }

    if (lpdd->SetDisplayMode((DWORD)width, (DWORD)height, (DWORD)bits_per_pixel) != DD_OK) {
        return "Display Mode NOT set. This error will be fixed in later versions to accomodate "
               "ALL video cards.";
    }

    DDSURFACEDESC ddsd;
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    ddsd.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    ddsd.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    ddsd.dwBackBufferCount = 2;
    dd_primary = nullptr;
    if (lpdd->CreateSurface(&ddsd, &dd_primary, nullptr) != DD_OK) {
        dd_primary = nullptr;
        return "Main Surface NOT created. Please make sure you have enough Video Memory to run "
               "this game (2MB)";
    }

    DDSCAPS back_caps;
    back_caps.dwCaps = DDSCAPS_BACKBUFFER;
    dd_back = nullptr;
    if (dd_primary->GetAttachedSurface(&back_caps, &dd_back) != DD_OK) {
        dd_back = nullptr;
        return "Back Surface NOT created. Please make sure you have enough Video Memory to run "
               "this game (2MB)";
    }
    return "No Errors";
}

}  // namespace

ZANText Set_Video_Mode(int width, int height, int bits_per_pixel) {
    lpdd = nullptr;
    dd_result = DirectDrawCreate(nullptr, &lpdd, nullptr);
    if (dd_result != DD_OK) {
        lpdd = nullptr;
        return "Direct Draw NOT Initialised. Please make sure you have DirectX 5.0 or higher "
               "installed";
    }

#ifdef _WIN32
    windowed_display = windowed_display_wanted();
    ZANText message = windowed_display ? set_windowed_mode(lpdd, width, height)
                                       : set_full_screen_mode(width, height, bits_per_pixel);
#else
    ZANText message = set_full_screen_mode(width, height, bits_per_pixel);
#endif
    if (message != "No Errors") {
        return message;
    }

    primary_bitmap.create(dd_primary);
    back_buffer.create(dd_back);
    // A surface whose description could not be read is not usable: every frame would fail on
    // it, so start-up fails here instead (create has logged why).
    if (primary_bitmap.valid == 0) {
        return "Main Surface NOT usable. Its description could not be read.";
    }
    if (back_buffer.valid == 0) {
        return "Back Surface NOT usable. Its description could not be read.";
    }

    // In a window the primary surface is the desktop's and keeps the window's clipper.
    if (!windowed_display) {
        primary_bitmap.set_clipper(0, 0, width, height);
    }
    back_buffer.set_clipper(0, 0, width, height);

    // The pixel layout of the display; when it cannot be read the colour globals stay as they
    // are and nothing is reported. The surfaces made from now on take the primary's format.
    DDSURFACEDESC ddsd;
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    ddsd.dwFlags = DDSD_PIXELFORMAT;
    if (primary_bitmap.image != nullptr && primary_bitmap.image->GetSurfaceDesc(&ddsd) == DD_OK) {
        if (ddsd.ddpfPixelFormat.dwRGBBitCount == 32) {
            // Colour values stay 16-bit 5-6-5 on a 32-bit display; the 32-bit pixel writers
            // widen them.
            detect_pixel_format(0xF800u, 0x07E0u, 0x001Fu);
        } else {
            detect_pixel_format(ddsd.ddpfPixelFormat.dwRBitMask, ddsd.ddpfPixelFormat.dwGBitMask,
                                ddsd.ddpfPixelFormat.dwBBitMask);
        }
    }
    if (primary_bitmap.format != nullptr) {
        set_display_pixel_format(primary_bitmap.format);
    }

    return message;
}

namespace {

// A display bitmap that wraps a surface about to be released loses it and its list entry, so
// that neither a later restore nor a later draw reaches the freed surface.
void detach_bitmap(ZANBitmap& bitmap, LPDIRECTDRAWSURFACE surface) {
    if (surface != nullptr && bitmap.image == surface) {
        surface_list.remove_surface(bitmap.list_node);
        bitmap.list_node = nullptr;
        bitmap.image = nullptr;
        bitmap.valid = 0;
    }
}

}  // namespace

void Release_Direct_Draw() {
    detach_bitmap(primary_bitmap, dd_primary);
    detach_bitmap(primary_bitmap, dd_back);
    detach_bitmap(back_buffer, dd_primary);
    detach_bitmap(back_buffer, dd_back);

    if (dd_back != nullptr) {
        dd_back->Release();
    }
    dd_back = nullptr;
    if (dd_primary != nullptr) {
        dd_primary->Release();
    }
    dd_primary = nullptr;
    if (lpdd != nullptr) {
        lpdd->Release();
    }
    lpdd = nullptr;
    windowed_display = 0;
}

namespace {

// Milliseconds slept between looks while the display is away.
const DWORD kLostWaitMs = 5;
// Failed restores (other than for an inactive program) before a lost frame is given up.
const int kRestoreTries = 20;
// Milliseconds slept after a frame whose flip failed for good.
const DWORD kDroppedFrameMs = 16;
// Immediate retries of a flip that fails for another reason than a lost display.
const int kFlipRetries = 64;

// Hands every pending message to the window procedure. 0 when the program is ending (the quit
// message is put back for the main loop) or its window is gone.
int pump_messages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage((int)msg.wParam);
            return 0;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return IsWindow(main_window) ? 1 : 0;
}

}  // namespace

int Flip_Screen() {
    if (dd_primary == nullptr) {
        return 1;  // no display to flip
    }
#ifdef _WIN32
    if (windowed_display) {
        return present_windowed();
    }
#endif
    int retries = 0;
    for (;;) {
        HRESULT result = dd_primary->Flip(nullptr, DDFLIP_WAIT);
        if (result == DD_OK) {
            return 1;
        }
        if (result == DDERR_SURFACELOST && dd_primary->IsLost() == DDERR_SURFACELOST) {
            // The display is away. Flipping again at once would spin until it comes back; the
            // window procedure restores the surfaces when the program is activated again, so
            // messages are handled and the program sleeps until that has happened (or the
            // window is gone), then flips again. Nothing is logged while waiting.
            int failed_restores = 0;
            for (;;) {
                if (!pump_messages() || dd_primary == nullptr) {
                    // The program is ending: the frame is dropped. The clock still moves on, so
                    // that a loop that keeps flipping cannot spin at one instant.
                    Sleep(kLostWaitMs);
                    return 1;
                }
                if (dd_primary->IsLost() != DDERR_SURFACELOST) {
                    break;
                }
                // Still lost after the messages. While the program is inactive Restore gives
                // DDERR_WRONGMODE and the wait goes on; once it is active again the chain comes
                // back here should the window procedure not have managed it. A display that
                // keeps refusing for another reason drops the frame rather than hold the program.
                HRESULT restored = dd_primary->Restore();
                if (restored == DD_OK) {
                    break;
                }
                if (restored != DDERR_WRONGMODE && ++failed_restores >= kRestoreTries) {
                    Log_DD_Error(restored, "video_mode - Flip_Screen() - dd_primary->Restore();");
                    return 1;
                }
                Sleep(kLostWaitMs);
            }
            continue;
        }
        if (result == DDERR_SURFACEBUSY) {
            // No lock outlives a draw, so a busy chain is one whose Unlock failed: the lock is
            // given back here, or no frame could ever be shown again.
            if (dd_back != nullptr) {
                dd_back->Unlock(nullptr);
            }
            dd_primary->Unlock(nullptr);
        }
        // Any other failure: a few more tries, then the frame is not shown, with one line.
        if (++retries > kFlipRetries) {
            Log_DD_Error(result,
                         "video_mode - Flip_Screen() - dd_primary->Flip(NULL, DDFLIP_WAIT);");
            // A display that refuses every flip must not make the frame loops spin at one
            // instant: the time of a frame passes all the same.
            Sleep(kDroppedFrameMs);
            return 1;
        }
    }
}
