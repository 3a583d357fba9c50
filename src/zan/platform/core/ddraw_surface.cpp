// Surfaces of the software DirectDraw: the display's pixel format and the DirectDraw
// descriptions of formats, Lock and Unlock, surface descriptions, colour keys, attaching
// clippers and finding the back buffer of a chain.
#include <string.h>

#include <zan/platform/core/ddraw_internal.h>
#include <zan/platform/test_controls.h>

namespace {

// The display's format, and the 16-bit layout its 16-bit modes take (5-6-5 unless a test
// chose 5-5-5); 32-bit modes take X8R8G8B8.
const ZANPixelFormat* g_layout16 = &zan_pixel_formats[ZAN_PIXEL_R5G6B5];
const ZANPixelFormat* g_format = g_layout16;

const DWORD kKnownLockFlags = DDLOCK_WAIT | DDLOCK_EVENT | DDLOCK_READONLY | DDLOCK_WRITEONLY;
const DWORD kKnownKeyFlags =
    DDCKEY_COLORSPACE | DDCKEY_DESTBLT | DDCKEY_DESTOVERLAY | DDCKEY_SRCBLT | DDCKEY_SRCOVERLAY;

// Everything a description says about a surface, except the memory pointer.
void describe(const ZanDDSurface* s, DDSURFACEDESC* d) {
    memset(d, 0, sizeof(*d));
    d->dwSize = sizeof(DDSURFACEDESC);
    d->dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
    d->dwWidth = (DWORD)s->width;
    d->dwHeight = (DWORD)s->height;
    d->lPitch = s->pitch;
    if (s->front == s) {
        d->dwFlags |= DDSD_BACKBUFFERCOUNT;
        d->dwBackBufferCount = (DWORD)(s->chain_length - 1);
    }
    if (s->has_src_key) {
        d->dwFlags |= DDSD_CKSRCBLT;
        d->ddckCKSrcBlt.dwColorSpaceLowValue = s->src_key;
        d->ddckCKSrcBlt.dwColorSpaceHighValue = s->src_key_high;
    }
    zandd::describe_format(s->format, &d->ddpfPixelFormat);
    d->ddsCaps.dwCaps = s->caps;
}

}  // namespace

namespace zandd {

void describe_surface(ZanDDSurface* s) {
    describe(s, &s->description);
}

const ZANPixelFormat* current_format() {
    return g_format;
}

int set_display_depth(int bits_per_pixel) {
    const ZANPixelFormat* before = g_format;
    g_format = bits_per_pixel == 32 ? &zan_pixel_formats[ZAN_PIXEL_X8R8G8B8] : g_layout16;
    return g_format != before;
}

void describe_format(const ZANPixelFormat* format, DDPIXELFORMAT* pf) {
    memset(pf, 0, sizeof(*pf));
    pf->dwSize = sizeof(DDPIXELFORMAT);
    pf->dwFlags = DDPF_RGB | (format->alpha_mask ? DDPF_ALPHAPIXELS : 0);
    pf->dwRGBBitCount = (DWORD)format->bit_count;
    pf->dwRBitMask = format->red_mask;
    pf->dwGBitMask = format->green_mask;
    pf->dwBBitMask = format->blue_mask;
    pf->dwRGBAlphaBitMask = format->alpha_mask;
}

const ZANPixelFormat* format_of(const DDPIXELFORMAT& pf) {
    if (pf.dwSize != sizeof(DDPIXELFORMAT) || !(pf.dwFlags & DDPF_RGB))
        return nullptr;
    // The alpha mask counts only when the description says the pixels have alpha.
    const DWORD alpha = (pf.dwFlags & DDPF_ALPHAPIXELS) ? pf.dwRGBAlphaBitMask : 0;
    return zan_find_pixel_format(pf.dwRGBBitCount, pf.dwRBitMask, pf.dwGBitMask, pf.dwBBitMask,
                                 alpha);
}

void set_src_key(ZanDDSurface* s, const DDCOLORKEY* key, int range) {
    // A key is a pixel value: what lies beyond the pixel's bits is cut off.
    s->has_src_key = 1;
    s->src_key = key->dwColorSpaceLowValue & s->format->pixel_mask;
    s->src_key_high = range ? key->dwColorSpaceHighValue & s->format->pixel_mask : s->src_key;
}

}  // namespace zandd

void zan_dd_set_pixel_layout(int layout555) {
    g_layout16 = &zan_pixel_formats[layout555 ? ZAN_PIXEL_X1R5G5B5 : ZAN_PIXEL_R5G6B5];
    g_format = g_layout16;
}

namespace {

// Lock and Unlock without the fault check. Called for every glyph a sprite draws, so their
// common path makes no call: the check of injected faults, which does, goes on its own path.
inline HRESULT lock_surface(ZanDDSurface* s, LPRECT lpDestRect, LPDDSURFACEDESC lpDDSurfaceDesc,
                            DWORD dwFlags, HANDLE hEvent) {
    if (!lpDDSurfaceDesc || lpDDSurfaceDesc->dwSize != sizeof(DDSURFACEDESC))
        return DDERR_INVALIDPARAMS;
    // Event-driven locks do not exist in this layer: only the waiting or plain forms.
    if ((dwFlags & ~kKnownLockFlags) || (dwFlags & DDLOCK_EVENT) || hEvent)
        return DDERR_INVALIDPARAMS;
    if (s->dead)
        return DDERR_INVALIDOBJECT;
    if (s->lost)
        return DDERR_SURFACELOST;
    // One thread: waiting for another lock to end would wait forever, so DDLOCK_WAIT does not
    // change the answer.
    if (s->locked)
        return DDERR_SURFACEBUSY;
    int left = 0, top = 0;
    if (lpDestRect) {
        const RECT& r = *lpDestRect;
        if (r.left < 0 || r.top < 0 || r.left >= r.right || r.top >= r.bottom ||
            r.right > s->width || r.bottom > s->height)
            return DDERR_INVALIDRECT;
        left = r.left;
        top = r.top;
    }
    *lpDDSurfaceDesc = s->description;
    lpDDSurfaceDesc->dwFlags |= DDSD_LPSURFACE;
    s->lock_pointer = s->memory + (size_t)top * (size_t)s->pitch + (size_t)left * (size_t)s->bytes;
    lpDDSurfaceDesc->lpSurface = s->lock_pointer;
    s->locked = 1;
    return DD_OK;
}

inline HRESULT unlock_surface(ZanDDSurface* s, LPVOID lpSurfaceData) {
    if (s->dead)
        return DDERR_INVALIDOBJECT;
    if (!s->locked)
        return DDERR_NOTLOCKED;
    // The pointer ties the Unlock to its Lock; null is accepted as "the one lock there is".
    if (lpSurfaceData && lpSurfaceData != s->lock_pointer)
        return DDERR_INVALIDPARAMS;
    s->locked = 0;
    s->lock_pointer = nullptr;
    return DD_OK;
}

__attribute__((noinline)) HRESULT lock_with_faults(ZanDDSurface* s, LPRECT lpDestRect,
                                                   LPDDSURFACEDESC lpDDSurfaceDesc, DWORD dwFlags,
                                                   HANDLE hEvent) {
    HRESULT fault;
    if (zandd::take_armed_fault(zandd::OP_LOCK, &fault))
        return fault;
    return lock_surface(s, lpDestRect, lpDDSurfaceDesc, dwFlags, hEvent);
}

__attribute__((noinline)) HRESULT unlock_with_faults(ZanDDSurface* s, LPVOID lpSurfaceData) {
    HRESULT fault;
    if (zandd::take_armed_fault(zandd::OP_UNLOCK, &fault))
        return fault;
    return unlock_surface(s, lpSurfaceData);
}

// The full checks, for every call outside the common case below.
__attribute__((noinline)) HRESULT lock_checked(ZanDDSurface* s, LPRECT lpDestRect,
                                               LPDDSURFACEDESC lpDDSurfaceDesc, DWORD dwFlags,
                                               HANDLE hEvent) {
    if (zandd::armed_faults > 0)
        return lock_with_faults(s, lpDestRect, lpDDSurfaceDesc, dwFlags, hEvent);
    return lock_surface(s, lpDestRect, lpDDSurfaceDesc, dwFlags, hEvent);
}

__attribute__((noinline)) HRESULT unlock_checked(ZanDDSurface* s, LPVOID lpSurfaceData) {
    if (zandd::armed_faults > 0)
        return unlock_with_faults(s, lpSurfaceData);
    return unlock_surface(s, lpSurfaceData);
}

}  // namespace

// Lock and Unlock come once per glyph drawn. Their common case (no fault armed, a surface that
// is neither lost, freed nor locked, the whole surface, no event) is tested at once and answered
// here; everything else takes the full checks in their documented order, which give the same
// answer for the common case.
HRESULT IDirectDrawSurface::Lock(LPRECT lpDestRect, LPDDSURFACEDESC lpDDSurfaceDesc, DWORD dwFlags,
                                 HANDLE hEvent) {
    ZanDDSurface* s = impl;
    const uintptr_t unusual =
        (uintptr_t)((uint32_t)zandd::armed_faults | zandd::surface_flags(s) |
                    (uint32_t)(dwFlags & ~(kKnownLockFlags & ~DDLOCK_EVENT))) |
        (uintptr_t)lpDestRect | (uintptr_t)hEvent;
    if (unusual != 0 || !lpDDSurfaceDesc || lpDDSurfaceDesc->dwSize != sizeof(DDSURFACEDESC))
        return lock_checked(s, lpDestRect, lpDDSurfaceDesc, dwFlags, hEvent);
    *lpDDSurfaceDesc = s->description;
    lpDDSurfaceDesc->dwFlags |= DDSD_LPSURFACE;
    s->lock_pointer = s->memory;
    lpDDSurfaceDesc->lpSurface = s->memory;
    s->locked = 1;
    return DD_OK;
}

HRESULT IDirectDrawSurface::Unlock(LPVOID lpSurfaceData) {
    ZanDDSurface* s = impl;
    // The pointer Lock handed out, or null for "the one lock there is".
    if (((uint32_t)zandd::armed_faults | (zandd::surface_flags(s) ^ zandd::flags_word(0, 0, 1))) !=
            0 ||
        (lpSurfaceData != s->lock_pointer && lpSurfaceData))
        return unlock_checked(s, lpSurfaceData);
    // lock_pointer is left as it is: it is read only while the surface is locked.
    s->locked = 0;
    return DD_OK;
}

HRESULT IDirectDrawSurface::GetSurfaceDesc(LPDDSURFACEDESC lpDDSurfaceDesc) {
    HRESULT fault;
    if (zandd::take_fault(zandd::OP_GETSURFACEDESC, &fault))
        return fault;
    if (!lpDDSurfaceDesc || lpDDSurfaceDesc->dwSize != sizeof(DDSURFACEDESC))
        return DDERR_INVALIDPARAMS;
    if (impl->dead)
        return DDERR_INVALIDOBJECT;
    *lpDDSurfaceDesc = impl->description;
    return DD_OK;
}

HRESULT IDirectDrawSurface::SetColorKey(DWORD dwFlags, LPDDCOLORKEY lpDDColorKey) {
    HRESULT fault;
    if (zandd::take_fault(zandd::OP_SETCOLORKEY, &fault))
        return fault;
    ZanDDSurface* s = impl;
    if (dwFlags & ~kKnownKeyFlags)
        return DDERR_INVALIDPARAMS;
    DWORD kind = dwFlags & ~(DWORD)DDCKEY_COLORSPACE;
    if (kind != DDCKEY_SRCBLT && kind != DDCKEY_DESTBLT && kind != DDCKEY_DESTOVERLAY &&
        kind != DDCKEY_SRCOVERLAY)
        return DDERR_INVALIDPARAMS;
    if (s->dead)
        return DDERR_INVALIDOBJECT;
    // Only source keys for blits are emulated: no destination keys, no overlays.
    if (kind != DDCKEY_SRCBLT)
        return DDERR_UNSUPPORTED;
    if (!lpDDColorKey) {
        s->has_src_key = 0;  // no key record removes the key
        s->src_key = 0;
        s->src_key_high = 0;
        zandd::describe_surface(s);
        return DD_OK;
    }
    // Without DDCKEY_COLORSPACE the key is the low value alone, whatever the high one says.
    zandd::set_src_key(s, lpDDColorKey, (dwFlags & DDCKEY_COLORSPACE) ? 1 : 0);
    zandd::describe_surface(s);
    return DD_OK;
}

HRESULT IDirectDrawSurface::SetClipper(IDirectDrawClipper* lpDDClipper) {
    HRESULT fault;
    if (zandd::take_fault(zandd::OP_SETCLIPPER, &fault))
        return fault;
    ZanDDSurface* s = impl;
    if (s->dead)
        return DDERR_INVALIDOBJECT;
    ZanDDClipper* c = lpDDClipper ? lpDDClipper->impl : nullptr;
    if (c && c->dead)
        return DDERR_INVALIDOBJECT;
    if (c == s->clipper)
        return DD_OK;
    if (c)
        c->refs++;
    ZanDDClipper* old = s->clipper;
    s->clipper = c;  // null detaches the clipper
    if (old)
        zandd::release_clipper(old);
    return DD_OK;
}

HRESULT IDirectDrawSurface::GetAttachedSurface(LPDDSCAPS lpDDSCaps,
                                               IDirectDrawSurface** lplpDDAttachedSurface) {
    HRESULT fault;
    if (zandd::take_fault(zandd::OP_GETATTACHEDSURFACE, &fault)) {
        if (lplpDDAttachedSurface)
            *lplpDDAttachedSurface = nullptr;
        return fault;
    }
    if (!lplpDDAttachedSurface)
        return DDERR_INVALIDPARAMS;
    *lplpDDAttachedSurface = nullptr;
    if (!lpDDSCaps || lpDDSCaps->dwCaps == 0)
        return DDERR_INVALIDPARAMS;
    ZanDDSurface* s = impl;
    if (s->dead)
        return DDERR_INVALIDOBJECT;
    ZanDDSurface* front = s->front;
    if (!front)
        return DDERR_NOTFOUND;
    // Each member of a chain has the next one attached (the last one the front); that one is
    // found when it has every capability asked for.
    int n = front->chain_length;
    int me = 0;
    while (me < n && front->chain[me] != s)
        me++;
    if (n < 2 || me == n)
        return DDERR_NOTFOUND;
    ZanDDSurface* next = front->chain[(me + 1) % n];
    if ((next->caps & lpDDSCaps->dwCaps) == lpDDSCaps->dwCaps) {
        next->refs++;
        *lplpDDAttachedSurface = &next->iface;
        return DD_OK;
    }
    return DDERR_NOTFOUND;
}

HRESULT IDirectDrawSurface::IsLost() {
    if (impl->dead)
        return DDERR_INVALIDOBJECT;
    return impl->lost ? DDERR_SURFACELOST : DD_OK;
}
