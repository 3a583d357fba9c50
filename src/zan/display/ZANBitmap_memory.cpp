// ZANBitmap over pixel memory that the caller owns: checks the memory's description, sets the
// colour rule from it (or checks it against the display's), makes a DirectDraw object when there
// is none, then asks DirectDraw's later interface (IDirectDraw7; the first one refuses the
// caller's memory) for a client-memory surface (DDSD_LPSURFACE with DDSD_PITCH) over it and
// keeps that surface's first interface. Nothing here writes a pixel: every later draw goes
// through the surface, which stays inside the rows. Every refusal is one log line, and a
// notice too while no log is open.
#include <zan/display/ZANBitmap.h>

#include <string.h>

#include <zan/base/debug_log.h>
#include <zan/base/notice.h>
#include <zan/color/colors.h>
#include <zan/display/dd_errors.h>
#include <zan/display/surface_format.h>
#include <zan/display/video_mode.h>

namespace {

// Largest side of a surface the software DirectDraw offers.
const int kMaxSide = 4096;

// One refusal of a memory description: when `bad` holds, `line` goes to the log.
struct Refusal {
    int bad;
    const char* line;
};

// A failure: to the log, and to the user as well when no log is open (a program that only
// draws into its own memory may never open one).
int refuse(const char* line) {
    debug_log.write(line);
    if (debug_log.file_name.length == 0)
        zan_notice(line);
    return 0;
}

// The log line of a failed DirectDraw call, followed by the refusal.
int refuse_call(HRESULT result, const char* call, const char* line) {
    Log_DD_Error(result, call);
    if (debug_log.file_name.length == 0)
        zan_notice((ZANText("ZANBitmap - ZANBitmap::create_over_memory():  ") + call +
                    DD_Error_Text(result))
                       .buffer);
    return refuse(line);
}

}  // namespace

int ZANBitmap::create_over_memory(void* pixels, int new_width, int new_height, int pitch_bytes,
                                  int layout555) {
    return create_over_memory(
        pixels, new_width, new_height, pitch_bytes,
        &zan_pixel_formats[layout555 ? ZAN_PIXEL_X1R5G5B5 : ZAN_PIXEL_R5G6B5]);
}

int ZANBitmap::create_over_memory(void* pixels, int new_width, int new_height, int pitch_bytes,
                                  const ZANPixelFormat* pixel_format) {
    drop_surface();
    // Without a format the 16-bit rules below still apply to the pitch; the surface is then
    // refused as having no format.
    const int bytes = pixel_format != nullptr ? pixel_format->bytes : 2;

    const Refusal refusals[] = {
        {pixels == nullptr,
         "ZANBitmap - ZANBitmap::create_over_memory():  No pixel memory given, surface not "
         "created."},
        {new_width < 1 || new_height < 1 || new_width > kMaxSide || new_height > kMaxSide,
         "ZANBitmap - ZANBitmap::create_over_memory():  Width or height outside 1 to 4096, "
         "surface not created."},
        {(long long)pitch_bytes < (long long)new_width * bytes,
         "ZANBitmap - ZANBitmap::create_over_memory():  Pitch smaller than a row of pixels, "
         "surface not created."},
        {(pitch_bytes & 1) != 0,
         "ZANBitmap - ZANBitmap::create_over_memory():  Odd pitch, surface not created."},
        {pitch_bytes % bytes != 0,
         "ZANBitmap - ZANBitmap::create_over_memory():  Pitch not a whole number of pixels, "
         "surface not created."},
        {pixel_format == nullptr,
         "ZANBitmap - ZANBitmap::create_over_memory():  No pixel format given, surface not "
         "created."},
    };
    for (const Refusal& r : refusals) {
        if (r.bad) {
            valid = 0;
            return refuse(r.line);
        }
    }

    // Without a display the memory's format is the one the engine draws in: the colour rule
    // (RGB16) and the format of the surfaces the engine makes follow it. Colour values stay
    // 5-6-5 on 32-bit memory, as on a 32-bit display: the 32-bit pixel writers widen them.
    if (dd_primary == nullptr) {
        if (pixel_format->bytes == 2)
            detect_pixel_format(pixel_format->red_mask, pixel_format->green_mask,
                                pixel_format->blue_mask);
        else
            detect_pixel_format(0xF800u, 0x07E0u, 0x001Fu);
        set_display_pixel_format(pixel_format);
    }

    // A DirectDraw object of its own when there is none yet (no video mode): kept in lpdd for
    // the bitmaps that follow, and released by Release_Direct_Draw.
    if (lpdd == nullptr) {
        dd_result = DirectDrawCreate(nullptr, &lpdd, nullptr);
        if (dd_result == DD_OK)
            dd_result = lpdd->SetCooperativeLevel(nullptr, DDSCL_NORMAL);
        if (dd_result != DD_OK) {
            if (lpdd != nullptr)
                lpdd->Release();
            lpdd = nullptr;
            valid = 0;
            return refuse_call(dd_result, "DirectDrawCreate(NULL, &lpdd, NULL);",
                               "ZANBitmap - ZANBitmap::create_over_memory():  No DirectDraw "
                               "object, surface not created.");
        }
    }

    DDSURFACEDESC2 ddsd;
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    ddsd.dwFlags =
        DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_LPSURFACE | DDSD_PIXELFORMAT;
    ddsd.dwHeight = (DWORD)new_height;
    ddsd.dwWidth = (DWORD)new_width;
    ddsd.lPitch = (LONG)pitch_bytes;
    ddsd.lpSurface = pixels;
    ddsd.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    describe_pixel_format(*pixel_format, &ddsd.ddpfPixelFormat);
    width = new_width;
    height = new_height;
    set_format(pixel_format);

    // Only the later interface takes the caller's memory; the bitmap keeps the surface's first
    // interface, as every other bitmap does.
    const char* failed_call = "lpdd->QueryInterface(IID_IDirectDraw7, (LPVOID*)&dd7);";
    LPDIRECTDRAW7 dd7 = nullptr;
    dd_result = lpdd->QueryInterface(IID_IDirectDraw7, (LPVOID*)&dd7);
    if (dd_result == DD_OK) {
        LPDIRECTDRAWSURFACE7 surface7 = nullptr;
        failed_call = "dd7->CreateSurface(&ddsd, &surface7, NULL);";
        dd_result = dd7->CreateSurface(&ddsd, &surface7, nullptr);
        dd7->Release();
        if (dd_result == DD_OK) {
            failed_call = "surface7->QueryInterface(IID_IDirectDrawSurface, (LPVOID*)&image);";
            dd_result = surface7->QueryInterface(IID_IDirectDrawSurface, (LPVOID*)&image);
            surface7->Release();
        }
    }
    if (dd_result != DD_OK) {
        image = nullptr;
        valid = 0;
        return refuse_call(
            dd_result, failed_call,
            "ZANBitmap - ZANBitmap::create_over_memory():  Couldn't create the surface");
    }
    list_node = surface_list.add_surface(image);

    // The same source key as every bitmap that create makes, so the bitmap can be a sprite too.
    set_sprite_key(
        "ZANBitmap - ZANBitmap::create_over_memory() - image->SetColorKey(DDCKEY_SRCBLT, "
        "&color_key)");
    valid = 1;
    return 1;
}

int ZANBitmap::finish_drawing() {
    ZANLockedPixels locked;
    dd_result = lock(&locked);
    if (dd_result != DD_OK) {
        Log_DD_Error(dd_result, "image->Lock(NULL, &ddsd, DDLOCK_WAIT, NULL);");
        return refuse("ZANBitmap - ZANBitmap::finish_drawing():  Couldn't lock the surface");
    }
    dd_result = unlock(locked);
    if (dd_result != DD_OK)
        dd_result = unlock_again(locked.pixels);
    if (dd_result != DD_OK) {
        Log_DD_Error(dd_result, "image->Unlock(pixels);");
        return refuse("ZANBitmap - ZANBitmap::finish_drawing():  Couldn't unlock the surface");
    }
    return 1;
}
