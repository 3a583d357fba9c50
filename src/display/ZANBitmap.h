// ZANBitmap: a DirectDraw surface with its size, validity and ownership, and its entry in the
// surface list; blits, colour-keyed sprite blits, stretches, fills and a clip rectangle.
#ifndef ZAN_DISPLAY_ZANBITMAP_H
#define ZAN_DISPLAY_ZANBITMAP_H

#include <ddraw.h>
#include <stdint.h>

#include "display/surface_list.h"

class ZANBitmap {
public:
    int32_t width;
    int32_t height;
    LPDIRECTDRAWSURFACE image;
    int32_t owns_surface;
    int32_t valid;
    ZANSurfaceNode* list_node;

    explicit ZANBitmap(int owns_surface);
    ~ZANBitmap();
    ZANBitmap(const ZANBitmap&) = delete;
    ZANBitmap& operator=(const ZANBitmap&) = delete;

    // An off-screen surface of the given size with the magenta source colour key.
    int create(int width, int height, DWORD caps);
    // Wraps an existing surface (always gives 0; callers do not use the result).
    int create(LPDIRECTDRAWSURFACE surface);
    int load_file(const char* filename);
    int load_image_file(uint16_t* pixels);

    int full_blit(ZANBitmap* destination, int x, int y);
    int draw_full_sprite(ZANBitmap* destination, int x, int y);
    int stretch_blit(ZANBitmap* destination, int x, int y, int width, int height);
    int stretch_sprite(ZANBitmap* destination, int x, int y, int width, int height);
    int rotate_blit(ZANBitmap* destination, int x, int y, int angle);

    int fill_rect(int left, int top, int right, int bottom, uint32_t color);
    int clear();
    int clear_to_color(uint32_t color);

    int set_clipper(int left, int top, int right, int bottom);
};

// The display's visible surface and the back surface every frame is drawn on.
extern ZANBitmap primary_bitmap;
extern ZANBitmap back_buffer;

#endif  // ZAN_DISPLAY_ZANBITMAP_H
