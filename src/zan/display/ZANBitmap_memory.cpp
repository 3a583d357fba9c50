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

// 1 when the colour rule in use packs pixels in the given layout.
int colour_rule_is(int layout555) {
    return layout555 ? red_position == 10 && green_bits == 5 && blue_bits == 5
                     : red_position == 11 && green_bits == 6 && blue_bits == 5;
}

}  // namespace

int ZANBitmap::create_over_memory(void* pixels, int new_width, int new_height, int pitch_bytes,
                                  int layout555) {
    drop_surface();

    const Refusal refusals[] = {
        {pixels == nullptr,
         "ZANBitmap - ZANBitmap::create_over_memory():  No pixel memory given, surface not "
         "created."},
        {new_width < 1 || new_height < 1 || new_width > kMaxSide || new_height > kMaxSide,
         "ZANBitmap - ZANBitmap::create_over_memory():  Width or height outside 1 to 4096, "
         "surface not created."},
        {(long long)pitch_bytes < (long long)new_width * 2,
         "ZANBitmap - ZANBitmap::create_over_memory():  Pitch smaller than a row of pixels, "
         "surface not created."},
        {(pitch_bytes & 1) != 0,
         "ZANBitmap - ZANBitmap::create_over_memory():  Odd pitch, surface not created."},
    };
    for (const Refusal& r : refusals) {
        if (r.bad) {
            valid = 0;
            return refuse(r.line);
        }
    }

    // The colours drawn follow the memory's layout: with no display the colour rule is set from
    // it; a display in another layout would give every colour wrong, so that is refused.
    const DWORD red_mask = layout555 ? 0x7C00u : 0xF800u;
    const DWORD green_mask = layout555 ? 0x03E0u : 0x07E0u;
    if (dd_primary == nullptr) {
        detect_pixel_format(red_mask, green_mask, 0x001Fu);
    } else if (!colour_rule_is(layout555)) {
        valid = 0;
        return refuse(
            "ZANBitmap - ZANBitmap::create_over_memory():  The memory's pixel layout is not the "
            "display's, surface not created.");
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
    ddsd.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    ddsd.ddpfPixelFormat.dwFlags = DDPF_RGB;
    ddsd.ddpfPixelFormat.dwRGBBitCount = 16;
    ddsd.ddpfPixelFormat.dwRBitMask = red_mask;
    ddsd.ddpfPixelFormat.dwGBitMask = green_mask;
    ddsd.ddpfPixelFormat.dwBBitMask = 0x001Fu;
    width = new_width;
    height = new_height;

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
