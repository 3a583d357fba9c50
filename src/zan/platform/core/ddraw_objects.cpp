// Objects of the software DirectDraw: DirectDrawCreate, the DirectDraw object (cooperative level,
// display mode, surface and clipper creation), reference counts, and the lists of live objects.
//
// Index of this file (each part begins at its "[SECTION]" line):
//   Creation           live-object lists' heads; pixel blocks and surface shells kept for
//                      reuse; primary chains, surfaces over the caller's memory, off-screen
//                      surfaces
//   Bookkeeping        lists of live surfaces and clippers, new and retired objects
//   DirectDraw object  DirectDrawCreate, cooperative level, display mode, creation calls
//   References         AddRef and Release of clippers and surfaces
#include <stdlib.h>
#include <string.h>

#include <zan/platform/backend.h>
#include <zan/platform/core/ddraw_internal.h>
#include <zan/platform/test_controls.h>

// [SECTION] Creation
namespace {

ZanDDSurface* g_first_surface = nullptr;
ZanDDClipper* g_first_clipper = nullptr;
ZanDDSurface* g_primary = nullptr;
int g_live_objects = 0;
int g_directdraw_objects = 0;  // DirectDraw objects holding the backend's display open

const DWORD kKnownCooperativeFlags = DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_NOWINDOWCHANGES |
                                     DDSCL_NORMAL | DDSCL_EXCLUSIVE | DDSCL_ALLOWMODEX;

// Description fields the software layer honours when creating a surface.
const DWORD kCreateFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_BACKBUFFERCOUNT |
                           DDSD_PIXELFORMAT | DDSD_CKSRCBLT | DDSD_LPSURFACE | DDSD_PITCH;
// Capabilities a creation request may ask for.
const DWORD kCreateCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX |
                          DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY | DDSCAPS_VIDEOMEMORY;

// ---- Memory kept for reuse ----
// Freed pixel blocks and surface records are kept for the next CreateSurface, as a display
// driver keeps its video memory, so that a program making and releasing surfaces of recurring
// sizes (a scratch surface per printed line) settles into making no heap allocation. Pixel
// blocks are allocated in size classes (quarter steps between powers of two), so a block serves
// any surface of its class; what is kept is bounded, and all of it is freed when the last
// DirectDraw object goes.
const int kKeptBlocks = 32;
const size_t kKeptBytes = (size_t)32 << 20;
const int kKeptShells = 32;

struct KeptBlock {
    size_t bytes;  // the block's size class
    uint8_t* memory;
};
KeptBlock g_kept_blocks[kKeptBlocks];
int g_kept_block_count = 0;
size_t g_kept_bytes = 0;
ZanDDSurface* g_kept_shells = nullptr;  // chained through next_all
int g_kept_shell_count = 0;

// The size class of a block of at least `bytes` bytes: 2^k, 1.25, 1.5 or 1.75 times 2^k, at
// least 256 (so always a multiple of the 64-byte alignment).
size_t block_class(size_t bytes) {
    size_t power = 256;
    while (power < bytes && power * 2 > power) {
        if (power + power / 4 >= bytes)
            return power + power / 4;
        if (power + power / 2 >= bytes)
            return power + power / 2;
        if (power + 3 * (power / 4) >= bytes)
            return power + 3 * (power / 4);
        power *= 2;
    }
    return power;
}

uint8_t* take_block(size_t bytes) {
    const size_t size = block_class(bytes);
    for (int i = 0; i < g_kept_block_count; i++) {
        if (g_kept_blocks[i].bytes == size) {
            uint8_t* memory = g_kept_blocks[i].memory;
            g_kept_bytes -= size;
            g_kept_blocks[i] = g_kept_blocks[--g_kept_block_count];
            return memory;
        }
    }
    return (uint8_t*)aligned_alloc(64, size);
}

// `bytes` is what the block was taken for (its class follows from it).
void keep_block(uint8_t* memory, size_t bytes) {
    if (!memory)
        return;
    const size_t size = block_class(bytes);
    if (g_kept_block_count == kKeptBlocks || g_kept_bytes + size > kKeptBytes) {
        free(memory);
        return;
    }
    g_kept_blocks[g_kept_block_count].bytes = size;
    g_kept_blocks[g_kept_block_count].memory = memory;
    g_kept_block_count++;
    g_kept_bytes += size;
}

ZanDDSurface* take_shell() {
    ZanDDSurface* s = g_kept_shells;
    if (!s)
        return (ZanDDSurface*)calloc(1, sizeof(ZanDDSurface));
    g_kept_shells = s->next_all;
    g_kept_shell_count--;
    memset(s, 0, sizeof(*s));
    return s;
}

void keep_shell(ZanDDSurface* s) {
    if (g_kept_shell_count == kKeptShells) {
        free(s);
        return;
    }
    s->next_all = g_kept_shells;
    g_kept_shells = s;
    g_kept_shell_count++;
}

void free_kept_memory() {
    for (int i = 0; i < g_kept_block_count; i++)
        free(g_kept_blocks[i].memory);
    g_kept_block_count = 0;
    g_kept_bytes = 0;
    while (g_kept_shells) {
        ZanDDSurface* next = g_kept_shells->next_all;
        free(g_kept_shells);
        g_kept_shells = next;
    }
    g_kept_shell_count = 0;
}

template <typename T>
void set_out(T** out, T* value) {
    if (out)
        *out = value;
}

// 1 when a pixel format asked for at creation is the display's own.
int pixel_format_matches(const DDPIXELFORMAT& pf, const ZANPixelFormat* format) {
    return zandd::format_of(pf) == format;
}

// 1 when `asked` is `display` or differs from it only by an alpha channel of its own (A8R8G8B8
// beside an X8R8G8B8 display): the colour bits lie where the display has them.
int same_colour_layout(const ZANPixelFormat* asked, const ZANPixelFormat* display) {
    return asked == display ||
           (asked->bit_count == display->bit_count && asked->red_mask == display->red_mask &&
            asked->green_mask == display->green_mask && asked->blue_mask == display->blue_mask &&
            display->alpha_mask == 0 && (asked->alpha_mask & display->colour_mask) == 0);
}

void free_directdraw(ZanDDraw* dd) {
    // Everything the object made goes with it, as DirectDraw frees a DirectDraw object's
    // surfaces and clippers with it. Interfaces still held elsewhere stay valid as dead shells.
    ZanDDSurface* s = g_first_surface;
    while (s) {
        ZanDDSurface* next = s->next_all;
        if (!s->dead && s->owner == dd)
            zandd::retire_surface(s);
        s = next;
    }
    ZanDDClipper* c = g_first_clipper;
    while (c) {
        ZanDDClipper* next = c->next_all;
        if (!c->dead && c->owner == dd)
            zandd::retire_clipper(c);
        c = next;
    }
    zandd::count_object(-1);
    g_directdraw_objects--;
    if (g_directdraw_objects == 0) {
        // The desktop's mode comes back with the last DirectDraw object.
        zandd::set_display_depth(16);
        zanplat::backend_close_display();
        free_kept_memory();
    }
    free(dd);
}

// Creates the primary surface, with its flipping chain when asked.
HRESULT create_primary(ZanDDraw* dd, const DDSURFACEDESC* desc, IDirectDrawSurface** out) {
    DWORD caps = desc->ddsCaps.dwCaps;
    if (desc->dwFlags & (DDSD_WIDTH | DDSD_HEIGHT))
        return DDERR_INVALIDPARAMS;
    if (caps & DDSCAPS_OFFSCREENPLAIN)
        return DDERR_INVALIDCAPS;
    if (!dd->cooperative_set)
        return DDERR_NOCOOPERATIVELEVELSET;
    if (zandd::primary())
        return DDERR_PRIMARYSURFACEALREADYEXISTS;

    int flipping = (caps & DDSCAPS_FLIP) ? 1 : 0;
    int back_count = 0;
    if (flipping) {
        if (!(caps & DDSCAPS_COMPLEX))
            return DDERR_INVALIDCAPS;
        if (!(desc->dwFlags & DDSD_BACKBUFFERCOUNT) || desc->dwBackBufferCount < 1)
            return DDERR_INVALIDPARAMS;
        if (desc->dwBackBufferCount > (DWORD)zandd::kMaxBackBuffers)
            return DDERR_INVALIDPARAMS;
        if (!(dd->cooperative & DDSCL_EXCLUSIVE))
            return DDERR_NOEXCLUSIVEMODE;
        back_count = (int)desc->dwBackBufferCount;
    } else {
        if (caps & DDSCAPS_COMPLEX)
            return DDERR_INVALIDCAPS;
        if (desc->dwFlags & DDSD_BACKBUFFERCOUNT)
            return DDERR_INVALIDPARAMS;
    }
    if ((desc->dwFlags & DDSD_PIXELFORMAT) &&
        !pixel_format_matches(desc->ddpfPixelFormat, zandd::current_format()))
        return DDERR_INVALIDPIXELFORMAT;

    DWORD memory_caps = caps & (DDSCAPS_SYSTEMMEMORY | DDSCAPS_VIDEOMEMORY);
    DWORD front_caps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_VISIBLE | memory_caps;
    if (flipping)
        front_caps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_FRONTBUFFER;
    ZanDDSurface* front = zandd::new_surface(dd, dd->mode_width, dd->mode_height, front_caps);
    if (!front)
        return DDERR_OUTOFMEMORY;
    if (flipping) {
        front->front = front;
        front->chain[0] = front;
        front->chain_length = 1;
        for (int i = 1; i <= back_count; i++) {
            DWORD back_caps = DDSCAPS_FLIP | memory_caps;
            if (i == 1)
                back_caps |= DDSCAPS_BACKBUFFER;
            ZanDDSurface* back = zandd::new_surface(dd, dd->mode_width, dd->mode_height, back_caps);
            if (!back) {
                // Undo the partial chain: the front's Release frees every member made so far.
                front->iface.Release();
                return DDERR_OUTOFMEMORY;
            }
            // Implicitly created members hold no reference of their own: they live and die
            // with the front; GetAttachedSurface hands out counted references to them.
            back->refs = 0;
            back->front = front;
            front->chain[i] = back;
            front->chain_length = i + 1;
        }
    }
    if (desc->dwFlags & DDSD_CKSRCBLT) {
        zandd::set_src_key(front, &desc->ddckCKSrcBlt, 1);
    }
    zandd::describe_surface(front);
    zandd::set_primary(front);
    *out = &front->iface;
    return DD_OK;
}

// An off-screen surface over the caller's memory (DDSD_LPSURFACE with DDSD_PITCH): system memory
// only, rows `lPitch` bytes apart (a whole number of pixels, at least a row of them), pixels in
// the format that DDSD_PIXELFORMAT names or else the display's. The surface never frees that
// memory.
HRESULT create_client(ZanDDraw* dd, const DDSURFACEDESC* desc, IDirectDrawSurface** out) {
    DWORD caps = desc->ddsCaps.dwCaps;
    if (caps & (DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_VIDEOMEMORY))
        return DDERR_INVALIDCAPS;
    if (desc->dwFlags & DDSD_BACKBUFFERCOUNT)
        return DDERR_INVALIDPARAMS;
    const DWORD needed = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_LPSURFACE;
    if ((desc->dwFlags & needed) != needed || !desc->lpSurface)
        return DDERR_INVALIDPARAMS;
    if (desc->dwWidth == 0 || desc->dwHeight == 0)
        return DDERR_INVALIDPARAMS;
    if (desc->dwWidth > (DWORD)zandd::kMaxSide)
        return DDERR_TOOBIGWIDTH;
    if (desc->dwHeight > (DWORD)zandd::kMaxSide)
        return DDERR_TOOBIGHEIGHT;
    const ZANPixelFormat* format = zandd::current_format();
    if (desc->dwFlags & DDSD_PIXELFORMAT) {
        format = zandd::format_of(desc->ddpfPixelFormat);
        if (!format)
            return DDERR_INVALIDPIXELFORMAT;
    }
    // A pitch of a whole number of pixels, at least a row of them.
    if ((int64_t)desc->lPitch < (int64_t)desc->dwWidth * format->bytes ||
        desc->lPitch % format->bytes != 0)
        return DDERR_INVALIDPARAMS;
    ZanDDSurface* s = zandd::new_client_surface(dd, (int)desc->dwWidth, (int)desc->dwHeight,
                                                desc->lPitch, (uint8_t*)desc->lpSurface, format,
                                                DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
    if (!s)
        return DDERR_OUTOFMEMORY;
    if (desc->dwFlags & DDSD_CKSRCBLT) {
        zandd::set_src_key(s, &desc->ddckCKSrcBlt, 1);
        zandd::describe_surface(s);
    }
    *out = &s->iface;
    return DD_OK;
}

HRESULT create_offscreen(ZanDDraw* dd, const DDSURFACEDESC* desc, IDirectDrawSurface** out) {
    DWORD caps = desc->ddsCaps.dwCaps;
    // Surface memory is the layer's own unless the caller hands its own (create_client).
    if (desc->dwFlags & (DDSD_LPSURFACE | DDSD_PITCH))
        return DDERR_INVALIDPARAMS;
    if (caps & (DDSCAPS_FLIP | DDSCAPS_COMPLEX))
        return DDERR_INVALIDCAPS;
    if (desc->dwFlags & DDSD_BACKBUFFERCOUNT)
        return DDERR_INVALIDPARAMS;
    if (!(desc->dwFlags & DDSD_WIDTH) || !(desc->dwFlags & DDSD_HEIGHT))
        return DDERR_INVALIDPARAMS;
    if (desc->dwWidth == 0 || desc->dwHeight == 0)
        return DDERR_INVALIDPARAMS;
    if (desc->dwWidth > (DWORD)zandd::kMaxSide)
        return DDERR_TOOBIGWIDTH;
    if (desc->dwHeight > (DWORD)zandd::kMaxSide)
        return DDERR_TOOBIGHEIGHT;
    // The display's format, or (on a 32-bit display) the same with an alpha channel. A windowed
    // object (no exclusive mode: a program that draws into memory of its own and shows it
    // itself) may keep a surface of any format of the table in system memory.
    const ZANPixelFormat* format = zandd::current_format();
    if (desc->dwFlags & DDSD_PIXELFORMAT) {
        const ZANPixelFormat* asked = zandd::format_of(desc->ddpfPixelFormat);
        const int windowed = !(dd->cooperative & DDSCL_EXCLUSIVE) && !(caps & DDSCAPS_VIDEOMEMORY);
        if (!asked || (!same_colour_layout(asked, format) && !windowed))
            return DDERR_INVALIDPIXELFORMAT;
        format = asked;
    }

    DWORD memory_caps = caps & (DDSCAPS_SYSTEMMEMORY | DDSCAPS_VIDEOMEMORY);
    // With no placement asked for, the software layer keeps the surface in system memory.
    if (!memory_caps)
        memory_caps = DDSCAPS_SYSTEMMEMORY;
    ZanDDSurface* s = zandd::new_surface(dd, (int)desc->dwWidth, (int)desc->dwHeight,
                                         DDSCAPS_OFFSCREENPLAIN | memory_caps, format);
    if (!s)
        return DDERR_OUTOFMEMORY;
    if (desc->dwFlags & DDSD_CKSRCBLT) {
        zandd::set_src_key(s, &desc->ddckCKSrcBlt, 1);
        zandd::describe_surface(s);
    }
    *out = &s->iface;
    return DD_OK;
}

}  // namespace

// [SECTION] Bookkeeping
namespace zandd {

ZanDDSurface* first_surface() {
    return g_first_surface;
}
ZanDDClipper* first_clipper() {
    return g_first_clipper;
}

namespace {
// The platform's lists of every surface and every clipper: new objects go in front.
template <class T>
void link_front(T** head, T* x) {
    x->prev_all = nullptr;
    x->next_all = *head;
    if (*head)
        (*head)->prev_all = x;
    *head = x;
}

template <class T>
void unlink_from(T** head, T* x) {
    if (x->prev_all)
        x->prev_all->next_all = x->next_all;
    else
        *head = x->next_all;
    if (x->next_all)
        x->next_all->prev_all = x->prev_all;
    x->prev_all = x->next_all = nullptr;
}
}  // namespace

void link_surface(ZanDDSurface* s) {
    link_front(&g_first_surface, s);
}
void unlink_surface(ZanDDSurface* s) {
    unlink_from(&g_first_surface, s);
}
void link_clipper(ZanDDClipper* c) {
    link_front(&g_first_clipper, c);
}
void unlink_clipper(ZanDDClipper* c) {
    unlink_from(&g_first_clipper, c);
}

ZanDDSurface* primary() {
    return g_primary;
}
void set_primary(ZanDDSurface* s) {
    g_primary = s;
}

void count_object(int delta) {
    g_live_objects += delta;
}

void clear_surface_memory(ZanDDSurface* s) {
    if (!s->memory)
        return;
    size_t row_bytes = (size_t)s->width * (size_t)s->bytes;
    for (int y = 0; y < s->height; y++) {
        uint8_t* row = s->memory + (size_t)y * (size_t)s->pitch;
        memset(row, 0, row_bytes);
        memset(row + row_bytes, kPaddingByte, (size_t)s->pitch - row_bytes);
    }
}

ZanDDSurface* new_client_surface(ZanDDraw* owner, int width, int height, LONG pitch,
                                 uint8_t* memory, const ZANPixelFormat* format, DWORD caps) {
    ZanDDSurface* s = take_shell();
    if (!s)
        return nullptr;
    s->iface.impl = s;
    s->iface4.impl = s;
    s->iface7.impl = s;
    s->refs = 1;
    s->owner = owner;
    s->width = width;
    s->height = height;
    s->pitch = pitch;
    s->memory = memory;
    s->client_memory = 1;
    s->caps = caps;
    s->format = format;
    s->bytes = format->bytes;
    describe_surface(s);
    link_surface(s);
    count_object(1);
    return s;
}

ZanDDSurface* new_surface(ZanDDraw* owner, int width, int height, DWORD caps,
                          const ZANPixelFormat* format) {
    if (!format)
        format = current_format();
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return nullptr;
    ZanDDSurface* s = take_shell();
    if (!s)
        return nullptr;
    // Rows carry at least kRowPadding bytes after their pixels, so the pitch is never just a
    // row of pixels, and start on 64-byte boundaries (cache lines) for the wide blit loops.
    LONG pitch = (LONG)(((size_t)width * (size_t)format->bytes + kRowPadding + 63) & ~(size_t)63);
    s->memory = take_block((size_t)pitch * (size_t)height);
    if (!s->memory) {
        keep_shell(s);
        return nullptr;
    }
    s->iface.impl = s;
    s->iface4.impl = s;
    s->iface7.impl = s;
    s->refs = 1;
    s->owner = owner;
    s->width = width;
    s->height = height;
    s->pitch = pitch;
    s->caps = caps;
    s->format = format;
    s->bytes = format->bytes;
    clear_surface_memory(s);
    describe_surface(s);
    link_surface(s);
    count_object(1);
    return s;
}

void retire_surface(ZanDDSurface* s) {
    if (!s->dead) {
        if (!s->client_memory)
            keep_block(s->memory, (size_t)s->pitch * (size_t)s->height);
        s->memory = nullptr;
        if (s->locked)
            note_released_locked();
        s->locked = 0;
        s->lock_pointer = nullptr;
        if (s->clipper) {
            ZanDDClipper* c = s->clipper;
            s->clipper = nullptr;
            release_clipper(c);
        }
        if (g_primary == s)
            g_primary = nullptr;
        s->front = nullptr;
        s->chain_length = 0;
        s->owner = nullptr;
        s->dead = 1;
        count_object(-1);
    }
    if (s->refs == 0) {
        unlink_surface(s);
        keep_shell(s);
    }
}

void retire_clipper(ZanDDClipper* c) {
    if (!c->dead) {
        free(c->rects);
        c->rects = nullptr;
        c->rect_count = 0;
        c->has_list = 0;
        c->owner = nullptr;
        c->dead = 1;
        count_object(-1);
    }
    if (c->refs == 0) {
        unlink_clipper(c);
        free(c);
    }
}

void release_clipper(ZanDDClipper* c) {
    if (c->refs > 0)
        c->refs--;
    if (c->refs == 0)
        retire_clipper(c);
}

}  // namespace zandd

// [SECTION] DirectDraw object
int zan_dd_live_objects() {
    return g_live_objects;
}

HRESULT WINAPI DirectDrawCreate(GUID* lpGUID, LPDIRECTDRAW* lplpDD, IUnknown* pUnkOuter) {
    HRESULT fault;
    if (zandd::take_fault(zandd::OP_DIRECTDRAWCREATE, &fault)) {
        set_out(lplpDD, (IDirectDraw*)nullptr);
        return fault;
    }
    if (!lplpDD)
        return DDERR_INVALIDPARAMS;
    *lplpDD = nullptr;
    if (pUnkOuter)
        return DDERR_INVALIDPARAMS;
    // Only the default display driver exists.
    if (lpGUID)
        return DDERR_INVALIDDIRECTDRAWGUID;
    // No display to show frames on (no window system, or the headless switch says so): the
    // layer reports that no DirectDraw device is there, so the program's own failure path runs.
    if (!zanplat::backend_open_display())
        return DDERR_NODIRECTDRAWHW;
    ZanDDraw* dd = (ZanDDraw*)calloc(1, sizeof(ZanDDraw));
    if (!dd)
        return DDERR_OUTOFMEMORY;
    dd->iface.impl = dd;
    dd->iface4.impl = dd;
    dd->iface7.impl = dd;
    dd->refs = 1;
    dd->mode_width = 640;
    dd->mode_height = 480;
    zandd::count_object(1);
    g_directdraw_objects++;
    *lplpDD = &dd->iface;
    return DD_OK;
}

ULONG IDirectDraw::AddRef() {
    return ++impl->refs;
}

ULONG IDirectDraw::Release() {
    ZanDDraw* dd = impl;
    if (dd->refs > 1)
        return --dd->refs;
    free_directdraw(dd);
    return 0;
}

HRESULT IDirectDraw::SetCooperativeLevel(HWND hWnd, DWORD dwFlags) {
    HRESULT fault;
    if (zandd::take_fault(zandd::OP_SETCOOPERATIVELEVEL, &fault))
        return fault;
    if (dwFlags & ~kKnownCooperativeFlags)
        return DDERR_INVALIDPARAMS;
    int exclusive = (dwFlags & DDSCL_EXCLUSIVE) ? 1 : 0;
    int fullscreen = (dwFlags & DDSCL_FULLSCREEN) ? 1 : 0;
    int normal = (dwFlags & DDSCL_NORMAL) ? 1 : 0;
    // Exactly one of normal and exclusive; exclusive goes with full screen and needs a window.
    if (normal == exclusive)
        return DDERR_INVALIDPARAMS;
    if (exclusive != fullscreen)
        return DDERR_INVALIDPARAMS;
    if ((dwFlags & DDSCL_ALLOWMODEX) && !exclusive)
        return DDERR_INVALIDPARAMS;
    if (exclusive && !hWnd)
        return DDERR_INVALIDPARAMS;
    impl->cooperative_set = 1;
    impl->cooperative = dwFlags;
    return DD_OK;
}

HRESULT IDirectDraw::SetDisplayMode(DWORD dwWidth, DWORD dwHeight, DWORD dwBPP) {
    HRESULT fault;
    if (zandd::take_fault(zandd::OP_SETDISPLAYMODE, &fault))
        return fault;
    if (dwWidth == 0 || dwHeight == 0 || dwBPP == 0)
        return DDERR_INVALIDPARAMS;
    if (!impl->cooperative_set)
        return DDERR_NOCOOPERATIVELEVELSET;
    // The software display offers 16-bit modes (in its 16-bit layout) and 32-bit X8R8G8B8 ones.
    if ((dwBPP != 16 && dwBPP != 32) || dwWidth > (DWORD)zandd::kMaxSide ||
        dwHeight > (DWORD)zandd::kMaxSide)
        return DDERR_UNSUPPORTEDMODE;
    if (!zanplat::backend_set_mode(zan_platform_window_title(), (int)dwWidth, (int)dwHeight))
        return DDERR_GENERIC;
    const int new_format = zandd::set_display_depth((int)dwBPP);
    if (new_format || (int)dwWidth != impl->mode_width || (int)dwHeight != impl->mode_height) {
        // A mode change takes the memory of every surface that exists.
        for (ZanDDSurface* s = zandd::first_surface(); s; s = s->next_all)
            if (!s->dead && s->owner == impl && !s->client_memory) {
                s->lost = 1;
            }
    }
    impl->mode_width = (int)dwWidth;
    impl->mode_height = (int)dwHeight;
    return DD_OK;
}

HRESULT IDirectDraw::CreateSurface(LPDDSURFACEDESC lpDDSurfaceDesc,
                                   IDirectDrawSurface** lplpDDSurface, IUnknown* pUnkOuter) {
    HRESULT fault;
    if (zandd::take_fault(zandd::OP_CREATESURFACE, &fault)) {
        set_out(lplpDDSurface, (IDirectDrawSurface*)nullptr);
        return fault;
    }
    if (!lplpDDSurface)
        return DDERR_INVALIDPARAMS;
    *lplpDDSurface = nullptr;
    if (!lpDDSurfaceDesc || pUnkOuter)
        return DDERR_INVALIDPARAMS;
    if (lpDDSurfaceDesc->dwSize != sizeof(DDSURFACEDESC))
        return DDERR_INVALIDPARAMS;
    return zandd::create_surface(impl, lpDDSurfaceDesc, lplpDDSurface, 0);
}

HRESULT zandd::create_surface(ZanDDraw* dd, const DDSURFACEDESC* desc, IDirectDrawSurface** out,
                              int client_allowed) {
    IDirectDrawSurface** lplpDDSurface = out;
    if (desc->dwFlags & ~kCreateFlags)
        return DDERR_INVALIDPARAMS;
    if (!(desc->dwFlags & DDSD_CAPS))
        return DDERR_INVALIDPARAMS;
    DWORD caps = desc->ddsCaps.dwCaps;
    if (caps & ~kCreateCaps)
        return DDERR_INVALIDCAPS;
    if ((caps & DDSCAPS_SYSTEMMEMORY) && (caps & DDSCAPS_VIDEOMEMORY))
        return DDERR_INVALIDCAPS;
    if (caps & DDSCAPS_PRIMARYSURFACE) {
        if (desc->dwFlags & (DDSD_LPSURFACE | DDSD_PITCH))
            return DDERR_INVALIDPARAMS;
        return create_primary(dd, desc, lplpDDSurface);
    }
    if (desc->dwFlags & DDSD_LPSURFACE)
        return client_allowed ? create_client(dd, desc, lplpDDSurface) : DDERR_INVALIDPARAMS;
    return create_offscreen(dd, desc, lplpDDSurface);
}

HRESULT IDirectDraw::CreateClipper(DWORD dwFlags, IDirectDrawClipper** lplpDDClipper,
                                   IUnknown* pUnkOuter) {
    HRESULT fault;
    if (zandd::take_fault(zandd::OP_CREATECLIPPER, &fault)) {
        set_out(lplpDDClipper, (IDirectDrawClipper*)nullptr);
        return fault;
    }
    if (!lplpDDClipper)
        return DDERR_INVALIDPARAMS;
    *lplpDDClipper = nullptr;
    if (dwFlags != 0 || pUnkOuter)
        return DDERR_INVALIDPARAMS;
    ZanDDClipper* c = (ZanDDClipper*)calloc(1, sizeof(ZanDDClipper));
    if (!c)
        return DDERR_OUTOFMEMORY;
    c->iface.impl = c;
    c->refs = 1;
    c->owner = impl;
    zandd::link_clipper(c);
    zandd::count_object(1);
    *lplpDDClipper = &c->iface;
    return DD_OK;
}

// [SECTION] References
ULONG IDirectDrawClipper::AddRef() {
    return ++impl->refs;
}

ULONG IDirectDrawClipper::Release() {
    ZanDDClipper* c = impl;
    if (c->refs == 0)
        return 0;
    ULONG left = c->refs - 1;
    zandd::release_clipper(c);
    return left;
}

ULONG IDirectDrawSurface::AddRef() {
    return ++impl->refs;
}

ULONG IDirectDrawSurface::Release() {
    ZanDDSurface* s = impl;
    if (s->dead) {
        if (s->refs > 0)
            s->refs--;
        ULONG left = s->refs;
        if (left == 0)
            zandd::retire_surface(s);
        return left;
    }
    if (s->front && s->front != s) {
        // A back buffer lives as long as its chain: its references only count the interfaces
        // handed out by GetAttachedSurface.
        if (s->refs > 0)
            s->refs--;
        return s->refs;
    }
    if (s->refs > 1)
        return --s->refs;
    s->refs = 0;
    if (s->front == s) {
        // Releasing the front frees the whole chain; back buffers still referenced stay as
        // dead shells until their last Release.
        int n = s->chain_length;
        for (int i = 1; i < n; i++)
            zandd::retire_surface(s->chain[i]);
    }
    zandd::retire_surface(s);
    return 0;
}
