// ZANBitmap: creation, wrapping and loading of DirectDraw surfaces, blits, fills and clip
// rectangles, each failure written to the debug log; and the two display bitmaps.
#include <zan/display/ZANBitmap.h>

#include <stdlib.h>
#include <string.h>

#include <zan/base/debug_log.h>
#include <zan/base/init_order.h>
#include <zan/color/colors.h>
#include <zan/display/ZANRLE.h>
#include <zan/display/bmp_loader.h>
#include <zan/display/dd_errors.h>
#include <zan/display/surface_format.h>
#include <zan/display/video_mode.h>

// Constructed after surface_list and destroyed before it, so their destructors find it alive.
ZANBitmap primary_bitmap ZAN_INIT_ORDER(ZAN_ORDER_PRIMARY_BITMAP)(0);
ZANBitmap back_buffer ZAN_INIT_ORDER(ZAN_ORDER_BACK_BUFFER)(0);

ZANBitmap::ZANBitmap(int owns)
    : width(0),
      height(0),
      image(nullptr),
      owns_surface(owns),
      valid(0),
      list_node(nullptr),
      clip_rect{0, 0, 0, 0},
      has_clip(0),
      format(nullptr),
      pixel_bytes(2),
      pixel_shift(1),
      glyph_writers(glyph_writers_for(nullptr)) {}

ZANBitmap::~ZANBitmap() {
    if (image != nullptr && owns_surface == 1) {
        image->Release();
    }
    image = nullptr;
    valid = 0;
    surface_list.remove_surface(list_node);
    list_node = nullptr;
}

void ZANBitmap::drop_surface() {
    if (image != nullptr) {
        image->Release();
        image = nullptr;
    }
    // A failed earlier create left an entry without a surface; it goes too, or it would stay in
    // the list for good.
    surface_list.remove_surface(list_node);
    list_node = nullptr;
    has_clip = 0;  // a new surface has no clipper
}

void ZANBitmap::set_format(const ZANPixelFormat* pixel_format) {
    format = pixel_format;
    pixel_bytes = pixel_format != nullptr ? pixel_format->bytes : 2;
    pixel_shift = pixel_bytes == 4 ? 2 : 1;
    glyph_writers = glyph_writers_for(pixel_format);
}

uint32_t ZANBitmap::colour_key() const {
    const uint32_t key = engine_pixel(format, magenta_key());
    return format != nullptr ? key & format->colour_mask : key;
}

void ZANBitmap::set_sprite_key(const char* failed_call) {
    DDCOLORKEY color_key;
    const uint32_t key = colour_key();
    color_key.dwColorSpaceLowValue = key;
    color_key.dwColorSpaceHighValue = key;
    dd_result = image->SetColorKey(DDCKEY_SRCBLT, &color_key);
    if (dd_result != DD_OK) {
        Log_DD_Error(dd_result, failed_call);
    }
}

int ZANBitmap::create(int new_width, int new_height, DWORD caps) {
    drop_surface();

    if (new_width < 1 || new_height < 1) {
        debug_log.write(
            "ZANBitmap - ZANBitmap::create():  One of the parameters was less than 1, surface "
            "not created.");
        valid = 0;
        return 0;
    }

    DDSURFACEDESC ddsd;
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    ddsd.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    ddsd.dwHeight = (DWORD)new_height;
    ddsd.dwWidth = (DWORD)new_width;
    ddsd.ddsCaps.dwCaps = caps | DDSCAPS_OFFSCREENPLAIN;
    width = new_width;
    height = new_height;
    // Made without a pixel format, the surface takes the display's. Without a display, when the
    // engine draws into 32-bit memory of the program's (create_over_memory), the surface asks
    // for that memory's format, which the desktop's need not be.
    set_format(display_pixel_format());
    if (dd_primary == nullptr && pixel_bytes == 4) {
        ddsd.dwFlags |= DDSD_PIXELFORMAT;
        describe_pixel_format(*format, &ddsd.ddpfPixelFormat);
    }

    if (lpdd != nullptr) {
        dd_result = lpdd->CreateSurface(&ddsd, &image, nullptr);
    } else {
        // No DirectDraw object yet: reported as DirectDraw reports a call on one that was never
        // set up.
        dd_result = DDERR_NOTINITIALIZED;
    }
    if (dd_result != DD_OK) {
        image = nullptr;
    }

    // The entry is made whatever the result; restore_surfaces skips one without a surface.
    list_node = surface_list.add_surface(image);

    if (dd_result != DD_OK) {
        Log_DD_Error(dd_result, "lpdd->CreateSurface(&ddsd, &image, NULL);");
        debug_log.write("ZANBitmap - ZANBitmap::create():  Couldn't create the surface");
        valid = 0;
        return 0;
    }

    set_sprite_key(
        "ZANBitmap - ZANBitmap::create() - image->SetColorKey(DDCKEY_SRCBLT, &color_key)");

    valid = 1;
    return 1;
}

int ZANBitmap::create(LPDIRECTDRAWSURFACE surface) {
    // Wrapping a surface again replaces the old entry rather than leaving it behind with a
    // surface that may since have been released.
    surface_list.remove_surface(list_node);
    list_node = nullptr;
    has_clip = 0;  // whatever clipper the surface holds is not one of ours

    image = surface;
    if (image == nullptr) {
        dd_result = DDERR_INVALIDOBJECT;
        Log_DD_Error(dd_result,
                     "ZANBitmap - ZANBitmap::create() - image->GetSurfaceDesc( &ddsd );");
        valid = 0;
        return 0;
    }
    list_node = surface_list.add_surface(image);

    DDSURFACEDESC ddsd;
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    dd_result = image->GetSurfaceDesc(&ddsd);
    if (dd_result != DD_OK) {
        Log_DD_Error(dd_result,
                     "ZANBitmap - ZANBitmap::create() - image->GetSurfaceDesc( &ddsd );");
        valid = 0;
    } else {
        valid = 1;
        height = (int32_t)ddsd.dwHeight;
        width = (int32_t)ddsd.dwWidth;
        set_format((ddsd.dwFlags & DDSD_PIXELFORMAT) != 0 ? pixel_format_of(ddsd.ddpfPixelFormat)
                                                          : display_pixel_format());
    }
    return 0;
}

int ZANBitmap::load_file(const char* filename) {
    int file_width = 0;
    int file_height = 0;
    uint16_t* pixels = read_bmp_file(filename, &file_width, &file_height);
    if (pixels == nullptr) {
        debug_log.write(
            "ZANBitmap - ZANBitmap::load_file() - There was an error loading a file! Quitting "
            "routine...");
        return 0;
    }
    // When the surface cannot be made, create has logged why and the pixels have nowhere to
    // go: they are dropped and the bitmap stays invalid.
    int made = create(file_width, file_height, 0);
    if (made) {
        load_image_file(pixels);
    }
    free(pixels);
    return made;
}

int ZANBitmap::load_image_file(uint16_t* pixels) {
    if (image == nullptr || pixels == nullptr) {
        return 1;
    }
    DDSURFACEDESC ddsd;
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    dd_result = image->Lock(nullptr, &ddsd, DDLOCK_WAIT | DDLOCK_SURFACEMEMORYPTR, nullptr);
    if (dd_result != DD_OK) {
        // Nothing is locked, so there is nowhere to copy to and nothing to unlock.
        Log_DD_Error(dd_result,
                     "ZANBitmap - ZANBitmap::load_image_file() - image->Lock(NULL, &ddsd, "
                     "DDLOCK_WAIT | DDLOCK_SURFACEMEMORYPTR,\tNULL);");
        return 1;
    }

    if (ddsd.lpSurface != nullptr && width > 0 && height > 0) {
        // Rows are copied within the locked surface's own size, should it differ from ours, by
        // the writer of the surface's format.
        int rows = height < (int)ddsd.dwHeight ? height : (int)ddsd.dwHeight;
        int columns = width < (int)ddsd.dwWidth ? width : (int)ddsd.dwWidth;
        uint8_t* destination = (uint8_t*)ddsd.lpSurface;
        const uint16_t* source = pixels;
        for (int row = 0; row < rows; row++) {
            copy_picture_row(glyph_writers, destination, source, columns);
            destination += ddsd.lPitch;
            source += width;
        }
    }

    dd_result = image->Unlock(ddsd.lpSurface);
    if (dd_result != DD_OK) {
        Log_DD_Error(dd_result,
                     "ZANBitmap - ZANBitmap::load_image_file() - image->Unlock(ddsd.lpSurface)");
        unlock_again(ddsd.lpSurface);
    }
    return 1;
}

namespace {

// x + w as a 32-bit sum: a far edge past the int range wraps round instead of overflowing.
inline LONG edge(int x, int w) {
    return (LONG)(int32_t)((uint32_t)x + (uint32_t)w);
}

// The blit texts of one method: its invalid-surface line and its failed-Blt prefix.
struct BlitTexts {
    const char* invalid;
    const char* failed;
};

const BlitTexts full_blit_texts = {
    "ZANBitmap - ZANBitmap::full_blit() - Error blitting: Destination or Source surface invalid!",
    "ZANBitmap - ZANBitmap::full_blit() - Destination->image->Blt(\t&dest_rect, image, "
    "&source_rect, (DDBLT_WAIT), NULL);"};
const BlitTexts draw_full_sprite_texts = {
    "ZANBitmap - ZANBitmap::draw_full_sprite() - Error blitting: Destination or Source surface "
    "invalid!",
    "ZANBitmap - ZANBitmap::draw_full_sprite() - Destination->image->Blt(&dest_rect, image, "
    "&source_rect, (DDBLT_WAIT | DDBLT_KEYSRC), NULL);"};
const BlitTexts stretch_blit_texts = {
    "ZANBitmap - ZANBitmap::stretch_blit() - Error blitting: Destination or Source surface "
    "invalid!",
    "ZANBitmap - ZANBitmap::strech_blit() - Destination->image->Blt(&dest_rect, image, "
    "&source_rect, DDBLT_WAIT, NULL);"};
const BlitTexts stretch_sprite_texts = {
    "ZANBitmap - ZANBitmap::stretch_sprite() - Error blitting: Destination or Source surface "
    "invalid!",
    "ZANBitmap - ZANBitmap::strech_sprite() - Destination->image->Blt(&dest_rect, image, "
    "&source_rect, (DDBLT_WAIT | DDBLT_KEYSRC), NULL);"};

// One blit of the whole of `source` into (x, y, x + w, y + h) of `destination`.
int blit(ZANBitmap* source, ZANBitmap* destination, int x, int y, int w, int h, DWORD flags,
         const BlitTexts& texts) {
    if (destination == nullptr || destination->valid == 0 || source->valid == 0) {
        debug_log.write(texts.invalid);
        return 0;
    }
    RECT dest_rect = {x, y, edge(x, w), edge(y, h)};
    RECT source_rect = {0, 0, source->width, source->height};
    dd_result = destination->image->Blt(&dest_rect, source->image, &source_rect, flags, nullptr);
    if (dd_result != DD_OK) {
        Log_DD_Error(dd_result, texts.failed);
    }
    return 1;
}

// A colour fill of `area` (null: the whole surface) of the bitmap.
int fill(ZANBitmap* bitmap, RECT* area, uint32_t color, const char* invalid, const char* failed) {
    if (bitmap->valid == 0) {
        debug_log.write(invalid);
        return 0;
    }
    DDBLTFX fxstruct;
    memset(&fxstruct, 0, sizeof(fxstruct));
    fxstruct.dwSize = sizeof(fxstruct);
    fxstruct.dwFillColor = color;
    dd_result = bitmap->image->Blt(area, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fxstruct);
    if (dd_result != DD_OK) {
        Log_DD_Error(dd_result, failed);
    }
    return 1;
}

}  // namespace

int ZANBitmap::full_blit(ZANBitmap* destination, int x, int y) {
    return blit(this, destination, x, y, width, height, DDBLT_WAIT, full_blit_texts);
}

int ZANBitmap::draw_full_sprite(ZANBitmap* destination, int x, int y) {
    return blit(this, destination, x, y, width, height, DDBLT_WAIT | DDBLT_KEYSRC,
                draw_full_sprite_texts);
}

int ZANBitmap::stretch_blit(ZANBitmap* destination, int x, int y, int w, int h) {
    return blit(this, destination, x, y, w, h, DDBLT_WAIT, stretch_blit_texts);
}

int ZANBitmap::stretch_sprite(ZANBitmap* destination, int x, int y, int w, int h) {
    return blit(this, destination, x, y, w, h, DDBLT_WAIT | DDBLT_KEYSRC, stretch_sprite_texts);
}

int ZANBitmap::rotate_blit(ZANBitmap* destination, int x, int y, int angle) {
    // Neither flag nor result is looked at; only a missing surface (which would be touched
    // through a null pointer) stops the call.
    if (destination == nullptr || destination->image == nullptr || image == nullptr) {
        return 1;
    }
    RECT dest_rect = {x, y, edge(x, width), edge(y, height)};
    RECT source_rect = {0, 0, width, height};
    DDBLTFX fx;
    memset(&fx, 0, sizeof(fx));
    fx.dwSize = sizeof(fx);
    fx.dwRotationAngle = (DWORD)angle;
    destination->image->Blt(&dest_rect, image, &source_rect,
                            DDBLT_WAIT | DDBLT_ROTATIONANGLE | DDBLT_DDFX, &fx);
    return 1;
}

int ZANBitmap::fill_rect(int left, int top, int right, int bottom, uint32_t color) {
    RECT fill_area = {left, top, right, bottom};
    return fill(this, &fill_area, color,
                "ZANBitmap - ZANBitmap::fill_rect() - Error filling: surface invalid!",
                "ZANBitmap - ZANBitmap::fill_rect() - image->Blt(&fill_area, NULL, NULL, "
                "DDBLT_COLORFILL | DDBLT_WAIT, &ddbltfx);");
}

int ZANBitmap::clear() {
    return fill(this, nullptr, 0,
                "ZANBitmap - ZANBitmap::clear() - Error clearing: Surface invalid!",
                "ZANBitmap - ZANBitmap::clear() - image->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | "
                "DDBLT_WAIT, &fxstruct);");
}

int ZANBitmap::clear_to_color(uint32_t color) {
    return fill(this, nullptr, color,
                "ZANBitmap - ZANBitmap::clear_to_color() - Error clearing: Surface invalid!",
                "ZANBitmap - ZANBitmap::clear_to_color() - image->Blt(NULL, NULL, NULL, "
                "DDBLT_COLORFILL | DDBLT_WAIT, &fxstruct);");
}

HRESULT ZANBitmap::unlock_again(void* pixels) {
    if (image == nullptr) {
        return DDERR_INVALIDOBJECT;
    }
    HRESULT result = DDERR_GENERIC;
    for (int tries = 0; result != DD_OK && tries < 15; tries++) {
        result = image->Unlock(pixels);
    }
    if (result != DD_OK) {
        // Unlock keeps failing: the surface is given back as a lost one is, by Restore (tried
        // as often), which ends the lock with the memory it was on (the pixels drawn may be
        // gone), so that later draws and flips are not refused for good and nothing is freed
        // while locked.
        for (int tries = 0; tries < 16; tries++) {
            result = image->Restore();
            if (result == DD_OK) {
                break;
            }
        }
        debug_log.write(
            "ZANBitmap - ZANBitmap::unlock_again():  Unlock keeps failing; the surface was "
            "restored");
    }
    return result;
}

int ZANBitmap::set_clipper(int left, int top, int right, int bottom) {
    if (valid == 0) {
        debug_log.write(
            "ZANBitmap - ZANBitmap::set_clipper() - Error setting Clipper: Surface invalid!");
        return 0;
    }

    LPDIRECTDRAWCLIPPER clipper = nullptr;
    if (lpdd == nullptr || lpdd->CreateClipper(0, &clipper, nullptr) != DD_OK ||
        clipper == nullptr) {
        debug_log.write("ZANBitmap - ZANBitmap::set_clipper():  Couldn't create a clipper object");
        return 0;
    }

    // A region of one rectangle: the header, then the rectangle right after it.
    RECT rect = {left, top, right, bottom};
    union {
        RGNDATA data;
        unsigned char bytes[sizeof(RGNDATAHEADER) + sizeof(RECT)];
    } region;
    memset(&region, 0, sizeof(region));
    region.data.rdh.dwSize = sizeof(RGNDATAHEADER);
    region.data.rdh.iType = RDH_RECTANGLES;
    region.data.rdh.nCount = 1;
    region.data.rdh.nRgnSize = sizeof(RECT);
    RECT bound = {64000, 64000, -64000, -64000};
    if (rect.left < bound.left)
        bound.left = rect.left;
    if (rect.top < bound.top)
        bound.top = rect.top;
    if (rect.right > bound.right)
        bound.right = rect.right;
    if (rect.bottom > bound.bottom)
        bound.bottom = rect.bottom;
    region.data.rdh.rcBound = bound;
    memcpy(region.bytes + sizeof(RGNDATAHEADER), &rect, sizeof(RECT));

    if (clipper->SetClipList(&region.data, 0) != DD_OK) {
        debug_log.write("ZANBitmap - ZANBitmap::set_clipper():  Couldn't Set the Clip List.");
        clipper->Release();
        return 0;
    }
    if (image->SetClipper(clipper) != DD_OK) {
        debug_log.write(
            "ZANBitmap - ZANBitmap::set_clipper():  Couldn't Attach the clipper to the surface.");
        clipper->Release();
        return 0;
    }
    // The surface holds its own reference now; ours goes, so the clipper is freed with the
    // surface (or when the surface gets another clipper).
    clipper->Release();
    clip_rect = rect;
    has_clip = 1;
    return 1;
}
