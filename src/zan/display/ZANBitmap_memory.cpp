// ZANBitmap over pixel memory that the caller owns: checks the memory's description, then asks
// DirectDraw for a client-memory surface (DDSD_LPSURFACE with DDSD_PITCH) over it. Nothing here
// writes a pixel: every later draw goes through the surface, which stays inside the rows.
#include <zan/display/ZANBitmap.h>

#include <string.h>

#include <zan/base/debug_log.h>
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
            debug_log.write(r.line);
            valid = 0;
            return 0;
        }
    }

    DDSURFACEDESC ddsd;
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

    if (lpdd != nullptr) {
        dd_result = lpdd->CreateSurface(&ddsd, &image, nullptr);
    } else {
        dd_result = DDERR_NOTINITIALIZED;
    }
    if (dd_result != DD_OK) {
        image = nullptr;
        Log_DD_Error(dd_result, "lpdd->CreateSurface(&ddsd, &image, NULL);");
        debug_log.write(
            "ZANBitmap - ZANBitmap::create_over_memory():  Couldn't create the surface");
        valid = 0;
        return 0;
    }
    list_node = surface_list.add_surface(image);

    // The same source key as every bitmap that create makes, so the bitmap can be a sprite too.
    set_sprite_key(
        "ZANBitmap - ZANBitmap::create_over_memory() - image->SetColorKey(DDCKEY_SRCBLT, "
        "&color_key)");
    valid = 1;
    return 1;
}
