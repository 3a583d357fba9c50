/// \file
/// ZANBitmap: a DirectDraw surface with its size, pixel format, validity and ownership, and its
/// entry in the surface list; blits, colour-keyed sprite blits, stretches, fills and a clip
/// rectangle.
#ifndef ZAN_DISPLAY_ZANBITMAP_H
#define ZAN_DISPLAY_ZANBITMAP_H

#include <ddraw.h>
#include <stdint.h>

#include <zan/base/pixel_format.h>
#include <zan/display/surface_list.h>

/// The sprite draws of one pixel size (ZANRLE.cpp); a bitmap holds the set for its format.
struct ZANGlyphWriters;

/// The memory of a locked bitmap: its first pixel, the distance from one row to the next in
/// pixels of the bitmap's format (more than the width when rows are padded), and the surface's
/// size. `pixels` points at 16-bit units; a format of 4 bytes a pixel reads it as such.
struct ZANLockedPixels {
    uint16_t* pixels;  ///< the first pixel; null when the lock failed
    int32_t pitch;     ///< pixels of the bitmap's format from one row to the next
    int32_t width;     ///< the surface's width, pixels
    int32_t height;    ///< the surface's height, pixels
};

/// A DirectDraw surface with its size, pixel format, validity and ownership, and its entry in
/// the surface list. Every method with a result gives 1 for success and 0 for failure;
/// failures are log lines.
class ZANBitmap {
public:
    int32_t width;              ///< pixels; 0 before a surface is made
    int32_t height;             ///< pixels; 0 before a surface is made
    LPDIRECTDRAWSURFACE image;  ///< null when there is none
    int32_t owns_surface;       ///< exactly 1: the destructor releases `image`
    int32_t valid;              ///< 1 when the surface may be drawn to or from
    ZANSurfaceNode* list_node;  ///< entry in surface_list, or null
    /// The rectangle of the clipper that set_clipper attached (right and bottom exclusive), to
    /// which every blit onto this surface is cut.
    RECT clip_rect;
    /// 1 while clip_rect holds; 0 while there is none (no clipper of ours since the surface was
    /// made or wrapped).
    int32_t has_clip;
    /// The surface's pixel format (null when its description named none of the table's).
    const ZANPixelFormat* format;
    int32_t pixel_bytes;  ///< bytes per pixel of `format` (2 for a format not in the table)
    int32_t pixel_shift;  ///< log2 of pixel_bytes
    /// The sprite draws chosen for `format` once when the surface was made or wrapped (never
    /// null).
    const ZANGlyphWriters* glyph_writers;

    /// A bitmap without a surface yet; `owns_surface` 1 makes the destructor release the
    /// surface it will hold, 0 leaves that to whoever made it.
    explicit ZANBitmap(int owns_surface);
    /// Releases the surface when it owns it, and takes its entry out of surface_list.
    ~ZANBitmap();
    /// Not copyable: it may own its surface, and it is entered in surface_list.
    ///@{
    ZANBitmap(const ZANBitmap&) = delete;
    ZANBitmap& operator=(const ZANBitmap&) = delete;
    ///@}

    /// An off-screen surface of the given size with the magenta source colour key. A previous
    /// surface is released first.
    int create(int width, int height, DWORD caps);
    /// Wraps an existing surface and takes its size from it (always gives 0; callers do not use
    /// the result). The surface gets no extra reference.
    int create(LPDIRECTDRAWSURFACE surface);
    /// A surface over pixel memory the caller owns and keeps: width x height 16-bit pixels
    /// (layout555 = 1 for 5-5-5, 0 for 5-6-5), rows pitch_bytes apart (even, at least
    /// width x 2), sides 1 to 4096. Needs no other call first: without a video mode it sets the
    /// colour rule (RGB16 and the colour tables) and the format of the surfaces the engine makes
    /// from the memory's format, and makes a DirectDraw object of its own (kept in lpdd for later
    /// bitmaps; Release_Direct_Draw releases it). With a video mode the other surfaces the engine
    /// makes (the print routines' scratch bitmaps) take the display's format, which must be the
    /// same. The surface comes from DirectDraw's later interface (IDirectDraw7), which alone
    /// takes the caller's memory. Draws never touch memory outside the rows' first width x 2
    /// bytes, and the memory is never freed by the bitmap or its surface and must outlive it.
    /// When the memory holds the picture: on Linux (the software DirectDraw) as soon as each
    /// draw returns; with the system's DirectDraw on Windows only after finish_drawing (or any
    /// lock and unlock), so call it before reading the memory. A previous surface is released
    /// first. A failure gives 0 and one log line (also on standard error, through zan_notice,
    /// while no log is open).
    int create_over_memory(void* pixels, int width, int height, int pitch_bytes, int layout555);
    /// The same in any format of the pixel-format table: rows pitch_bytes apart, a whole number
    /// of pixels and at least width of them. Over 32-bit memory the colour rule is 5-6-5, as on
    /// a 32-bit display (the 32-bit writers widen colour values).
    int create_over_memory(void* pixels, int width, int height, int pitch_bytes,
                           const ZANPixelFormat* pixel_format);
    /// Makes the memory under the surface hold everything drawn so far: locks and unlocks the
    /// surface (needed under the system's DirectDraw on Windows, harmless elsewhere). 1 on
    /// success; a failure is a log line.
    int finish_drawing();
    /// Reads a picture file into a new surface of its size.
    int load_file(const char* filename);
    /// Copies width x height pixels (rows top first, no gaps) into the surface. Always 1.
    int load_image_file(uint16_t* pixels);

    /// This bitmap is the source; (x, y) is where its top-left pixel lands on the destination.
    int full_blit(ZANBitmap* destination, int x, int y);
    /// As full_blit, leaving out source pixels of the colour key.
    int draw_full_sprite(ZANBitmap* destination, int x, int y);
    /// The whole bitmap stretched or shrunk onto `destination`'s rectangle at (x, y) of
    /// `width` x `height` pixels; stretch_sprite leaves out source pixels of the colour key.
    ///@{
    int stretch_blit(ZANBitmap* destination, int x, int y, int width, int height);
    int stretch_sprite(ZANBitmap* destination, int x, int y, int width, int height);
    /// As draw_full_sprite, blended over what the destination holds at `opacity` (0: nothing
    /// changes, 255: the keyed blit's pixels; ZANRLE_blend.cpp's rule), cut to the destination's
    /// clip rectangle when it has one and to its edges. Both bitmaps must be 32-bit (X8R8G8B8 or
    /// A8R8G8B8, in any pairing) or both of one 16-bit format; otherwise, or with an opacity
    /// outside 0..255, it is refused (0, one log line).
    int blend_sprite(ZANBitmap* destination, int x, int y, int opacity);
    ///@}
    /// Always 1; checks and reports nothing.
    int rotate_blit(ZANBitmap* destination, int x, int y, int angle);

    /// Fills the rectangle with a pixel value of the bitmap's format; right and bottom are
    /// exclusive.
    int fill_rect(int left, int top, int right, int bottom, uint32_t color);
    /// Fills the whole surface with pixel value 0 (black).
    int clear();
    /// Fills the whole surface with a pixel value of the bitmap's format.
    int clear_to_color(uint32_t color);
    /// The magenta colour key of off-screen bitmaps as a pixel of this bitmap's format (what a
    /// fill takes to make an area transparent for sprite blits). It holds the colour bits alone
    /// (0x00FF00FF on 32-bit formats): a DirectDraw that compares a pixel's colour bits with the
    /// key as given (the system's, seen under Wine) never matches a key with bits in the unused
    /// or alpha byte, whereas keys of colour bits alone match magenta whatever that byte holds.
    uint32_t colour_key() const;

    /// Clips every later blit onto this surface to the rectangle.
    int set_clipper(int left, int top, int right, int bottom);
    /// The part of the surface that a blit onto it can reach: the whole surface, cut to the clip
    /// rectangle when it has one (right and bottom exclusive; empty, right <= left or
    /// bottom <= top, when the two do not meet). Inline: the blended draws ask it per glyph.
    RECT reachable_rect() const {
        RECT r = {0, 0, width, height};
        if (has_clip) {
            r.left = clip_rect.left > r.left ? clip_rect.left : r.left;
            r.top = clip_rect.top > r.top ? clip_rect.top : r.top;
            r.right = clip_rect.right < r.right ? clip_rect.right : r.right;
            r.bottom = clip_rect.bottom < r.bottom ? clip_rect.bottom : r.bottom;
        }
        return r;
    }

    /// Direct access to the pixels, for code that writes them itself (the sprites): lock locks
    /// the whole surface, waiting while it is busy (Lock with no rectangle and DDLOCK_WAIT |
    /// DDLOCK_SURFACEMEMORYPTR), and describes its memory in `out`; unlock gives that memory back
    /// (Unlock with the locked pointer). Both give the DirectDraw result and log nothing, so the
    /// caller reports a failure in its own words; without a surface they give DDERR_INVALIDOBJECT.
    /// On failure `out` holds no memory (pixels null). Both come once per glyph drawn, so they
    /// are inline.
    ///@{
    HRESULT lock(ZANLockedPixels* out) {
        if (image == nullptr) {
            out->pixels = nullptr;
            return DDERR_INVALIDOBJECT;
        }
        // Lock reads only the size field of the description and fills in the rest.
        DDSURFACEDESC ddsd;
        ddsd.dwSize = sizeof(ddsd);
        HRESULT result =
            image->Lock(nullptr, &ddsd, DDLOCK_WAIT | DDLOCK_SURFACEMEMORYPTR, nullptr);
        if (result != DD_OK) {
            out->pixels = nullptr;
            return result;
        }
        out->pixels = (uint16_t*)ddsd.lpSurface;
        out->pitch = ddsd.lPitch >> pixel_shift;
        out->width = (int32_t)ddsd.dwWidth;
        out->height = (int32_t)ddsd.dwHeight;
        return DD_OK;
    }
    HRESULT unlock(const ZANLockedPixels& locked) {
        if (image == nullptr) {
            return DDERR_INVALIDOBJECT;
        }
        return image->Unlock(locked.pixels);
    }
    ///@}
    /// After an Unlock of `pixels` that failed: a surface left locked refuses every later draw,
    /// blit and flip, so Unlock is tried again, up to 15 more times, until it succeeds. When
    /// every try fails the surface is restored, which ends its lock as a lost surface's ends
    /// (its pixels may be lost), with one log line. Gives the last call's result.
    HRESULT unlock_again(void* pixels);

private:
    // Start of both creates: the old surface and its surface-list entry go (an entry without a
    // surface, left by a failed create, too) and the clip rectangle is forgotten.
    void drop_surface();
    // Gives a new surface the magenta source key of every off-screen bitmap, so that it can be
    // drawn as a sprite; a failure is logged after `failed_call`.
    void set_sprite_key(const char* failed_call);
    // Records the surface's pixel format and chooses its sprite draws.
    void set_format(const ZANPixelFormat* pixel_format);
};

/// The display's visible surface and the back surface every frame is drawn on; neither owns its
/// surface (the video mode releases them).
///@{
extern ZANBitmap primary_bitmap;
extern ZANBitmap back_buffer;
///@}

#endif  // ZAN_DISPLAY_ZANBITMAP_H
