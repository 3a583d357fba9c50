// The interface identifiers and the later interfaces of the software DirectDraw: QueryInterface
// of the DirectDraw object and of surfaces, IDirectDraw4 and IDirectDraw7 (whose CreateSurface
// takes DDSURFACEDESC2 and alone accepts the caller's memory, DDSD_LPSURFACE), and the surface
// interfaces 4 and 7, which only lead back to the first. Every interface of an object shares its
// one reference count.
#include <string.h>

#include <zan/platform/core/ddraw_internal.h>

// Identifiers of our own making: the software DirectDraw compares them only with each other.
const IID IID_IDirectDraw = {0x7A4E0001, 0x0001, 0x0000, {0, 0, 0, 0, 0, 0, 0, 1}};
// These identifiers differ from one another only in their first two fields. same_iid compares
// every byte, so either field is enough to tell two of them apart.
const IID IID_IDirectDraw4 = {0x7A4E0001, 0x0004, 0x0000, {0, 0, 0, 0, 0, 0, 0, 1}};
const IID IID_IDirectDraw7 = {0x7A4E0001, 0x0007, 0x0000, {0, 0, 0, 0, 0, 0, 0, 1}};
const IID IID_IDirectDrawSurface = {0x7A4E0002, 0x0001, 0x0000, {0, 0, 0, 0, 0, 0, 0, 1}};
const IID IID_IDirectDrawSurface4 = {0x7A4E0002, 0x0004, 0x0000, {0, 0, 0, 0, 0, 0, 0, 1}};
const IID IID_IDirectDrawSurface7 = {0x7A4E0002, 0x0007, 0x0000, {0, 0, 0, 0, 0, 0, 0, 1}};

namespace {

// Equality means identical bytes across the whole IID, as memcmp sees them.
int same_iid(REFIID a, REFIID b) {
    return memcmp(&a, &b, sizeof(IID)) == 0;
}

// The three interfaces handed out here are members of the same object. The count is always raised
// through iface, so whichever one the caller gets, it shares the object's single reference count.
// An unknown identifier leaves *out null and does not touch the count.
HRESULT query_directdraw(ZanDDraw* dd, REFIID riid, LPVOID* out) {
    if (!out)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (same_iid(riid, IID_IDirectDraw))
        *out = &dd->iface;
    else if (same_iid(riid, IID_IDirectDraw4))
        *out = &dd->iface4;
    else if (same_iid(riid, IID_IDirectDraw7))
        *out = &dd->iface7;
    else
        return E_NOINTERFACE;
    dd->iface.AddRef();
    return DD_OK;
}

// This works like query_directdraw, but a surface that is already dead is refused after *out has
// been cleared. The caller therefore gets null, not a pointer into a released surface.
HRESULT query_surface(ZanDDSurface* s, REFIID riid, LPVOID* out) {
    if (!out)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (s->dead)
        return DDERR_INVALIDOBJECT;
    if (same_iid(riid, IID_IDirectDrawSurface))
        *out = &s->iface;
    else if (same_iid(riid, IID_IDirectDrawSurface4))
        *out = &s->iface4;
    else if (same_iid(riid, IID_IDirectDrawSurface7))
        *out = &s->iface7;
    else
        return E_NOINTERFACE;
    s->iface.AddRef();
    return DD_OK;
}

// CreateSurface of the later interfaces: the description's shared fields, then the common
// creation with the caller's memory allowed. Capabilities beyond the first word are refused.
HRESULT create_from_desc2(ZanDDraw* dd, const DDSURFACEDESC2* desc2, ZanDDSurface** out) {
    *out = nullptr;
    // The size must match DDSURFACEDESC2 exactly, so a first-version DDSURFACEDESC passed in here
    // is refused.
    if (!desc2 || desc2->dwSize != sizeof(DDSURFACEDESC2))
        return DDERR_INVALIDPARAMS;
    if (desc2->ddsCaps.dwCaps2 || desc2->ddsCaps.dwCaps3 || desc2->ddsCaps.dwCaps4)
        return DDERR_INVALIDCAPS;
    // Starting from a zeroed description means every field DDSURFACEDESC2 lacks reaches
    // create_surface as zero.
    DDSURFACEDESC desc;
    memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    desc.dwFlags = desc2->dwFlags;
    desc.dwHeight = desc2->dwHeight;
    desc.dwWidth = desc2->dwWidth;
    desc.lPitch = desc2->lPitch;
    desc.dwBackBufferCount = desc2->dwBackBufferCount;
    desc.lpSurface = desc2->lpSurface;
    desc.ddckCKSrcBlt = desc2->ddckCKSrcBlt;
    desc.ddpfPixelFormat = desc2->ddpfPixelFormat;
    desc.ddsCaps.dwCaps = desc2->ddsCaps.dwCaps;
    IDirectDrawSurface* made = nullptr;
    // On success, the IDirectDrawSurface that was made is turned back into its implementation, so
    // create_later can pick the interface the caller asked for.
    HRESULT hr = zandd::create_surface(dd, &desc, &made, 1);
    if (hr == DD_OK)
        *out = made->impl;
    return hr;
}

// Both later CreateSurface methods share this code; member chooses which interface of the new
// surface goes back, iface4 or iface7.
template <typename Interface>
HRESULT create_later(ZanDDraw* dd, LPDDSURFACEDESC2 desc2, Interface** out, IUnknown* outer,
                     Interface ZanDDSurface::*member) {
    HRESULT fault;
    // The injected fault is taken before any argument check, so it fires even on bad arguments,
    // and *out is cleared when a pointer was given.
    if (zandd::take_fault(zandd::OP_CREATESURFACE, &fault)) {
        if (out)
            *out = nullptr;
        return fault;
    }
    if (!out)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    // A non-null outer object is refused after *out is cleared, so the caller's pointer is null on
    // this failure too.
    if (outer)
        return DDERR_INVALIDPARAMS;
    ZanDDSurface* s = nullptr;
    HRESULT hr = create_from_desc2(dd, desc2, &s);
    // The surface is handed out through the requested member; no AddRef is made here.
    if (hr == DD_OK)
        *out = &(s->*member);
    return hr;
}

}  // namespace

HRESULT IDirectDraw::QueryInterface(REFIID riid, LPVOID* ppvObj) {
    return query_directdraw(impl, riid, ppvObj);
}

HRESULT IDirectDrawSurface::QueryInterface(REFIID riid, LPVOID* ppvObj) {
    return query_surface(impl, riid, ppvObj);
}

// ---- IDirectDraw4 and IDirectDraw7 ----
ULONG IDirectDraw4::AddRef() {
    // Forwarding to the first interface keeps one count for the DirectDraw object, whichever
    // interface adds or releases.
    return impl->iface.AddRef();
}
ULONG IDirectDraw4::Release() {
    return impl->iface.Release();
}
HRESULT IDirectDraw4::QueryInterface(REFIID riid, LPVOID* ppvObj) {
    return query_directdraw(impl, riid, ppvObj);
}
HRESULT IDirectDraw4::CreateSurface(LPDDSURFACEDESC2 lpDDSurfaceDesc2,
                                    IDirectDrawSurface4** lplpDDSurface, IUnknown* pUnkOuter) {
    // The member pointer makes the new surface come back as its IDirectDrawSurface4 interface.
    return create_later(impl, lpDDSurfaceDesc2, lplpDDSurface, pUnkOuter, &ZanDDSurface::iface4);
}

ULONG IDirectDraw7::AddRef() {
    return impl->iface.AddRef();
}
ULONG IDirectDraw7::Release() {
    return impl->iface.Release();
}
HRESULT IDirectDraw7::QueryInterface(REFIID riid, LPVOID* ppvObj) {
    return query_directdraw(impl, riid, ppvObj);
}
HRESULT IDirectDraw7::CreateSurface(LPDDSURFACEDESC2 lpDDSurfaceDesc2,
                                    IDirectDrawSurface7** lplpDDSurface, IUnknown* pUnkOuter) {
    return create_later(impl, lpDDSurfaceDesc2, lplpDDSurface, pUnkOuter, &ZanDDSurface::iface7);
}

// ---- IDirectDrawSurface4 and IDirectDrawSurface7 ----
ULONG IDirectDrawSurface4::AddRef() {
    // As for the DirectDraw interfaces, every surface interface counts through iface, so releasing
    // through iface4 or iface7 ends the same surface.
    return impl->iface.AddRef();
}
ULONG IDirectDrawSurface4::Release() {
    return impl->iface.Release();
}
HRESULT IDirectDrawSurface4::QueryInterface(REFIID riid, LPVOID* ppvObj) {
    return query_surface(impl, riid, ppvObj);
}

ULONG IDirectDrawSurface7::AddRef() {
    return impl->iface.AddRef();
}
ULONG IDirectDrawSurface7::Release() {
    return impl->iface.Release();
}
// Any surface interface can query for any other, since all of them lead to query_surface on the
// same implementation.
HRESULT IDirectDrawSurface7::QueryInterface(REFIID riid, LPVOID* ppvObj) {
    return query_surface(impl, riid, ppvObj);
}
