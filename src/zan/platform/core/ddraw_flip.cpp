// Page flipping and surface loss of the software DirectDraw: Flip turns the chain's memory round
// and shows the new front page; loss of the display, activation and Restore.
#include <zan/platform/backend.h>
#include <zan/platform/core/ddraw_internal.h>
#include <zan/platform/core/win_state.h>
#include <zan/platform/test_controls.h>

namespace {

// 1 while the program holds the display: the one record of it, which the window layer keeps
// up to date from the backend's activation reports.
int g_app_active = 1;

const DWORD kKnownFlipFlags = DDFLIP_WAIT | DDFLIP_NOVSYNC;

}  // namespace

void zan_dd_display_lost() {
    // The caller's memory stays where it is: surfaces over it are never lost.
    for (ZanDDSurface* s = zandd::first_surface(); s; s = s->next_all)
        if (!s->dead && !s->client_memory) {
            s->lost = 1;
        }
}

void zan_dd_set_app_active(int active) {
    g_app_active = active ? 1 : 0;
}

int zan_dd_app_active() {
    return g_app_active;
}

HRESULT IDirectDrawSurface::Flip(IDirectDrawSurface* lpDDSurfaceTargetOverride, DWORD dwFlags) {
    HRESULT fault;
    if (zandd::take_fault(zandd::OP_FLIP, &fault))
        return fault;
    ZanDDSurface* s = impl;
    if (dwFlags & ~kKnownFlipFlags)
        return DDERR_INVALIDPARAMS;
    if (s->dead)
        return DDERR_INVALIDOBJECT;
    // Only the front of a flipping chain flips.
    if (s->front != s)
        return DDERR_NOTFLIPPABLE;
    const int n = s->chain_length;
    int target = 1;
    if (lpDDSurfaceTargetOverride) {
        ZanDDSurface* t = lpDDSurfaceTargetOverride->impl;
        target = 0;
        for (int i = 1; i < n; i++)
            if (s->chain[i] == t)
                target = i;
        if (target == 0)
            return DDERR_INVALIDPARAMS;
    }
    for (int i = 0; i < n; i++)
        if (s->chain[i]->lost)
            return DDERR_SURFACELOST;
    for (int i = 0; i < n; i++)
        if (s->chain[i]->locked)
            return DDERR_SURFACEBUSY;

    if (target == 1) {
        // The memory moves one place towards the front: the front shows the old first back
        // buffer, each back buffer takes the next one's, the last one takes the old front's.
        uint8_t* old_front = s->chain[0]->memory;
        for (int i = 0; i + 1 < n; i++)
            s->chain[i]->memory = s->chain[i + 1]->memory;
        s->chain[n - 1]->memory = old_front;
    } else {
        // Flipping to a given member exchanges the front's memory with that member's.
        uint8_t* old_front = s->memory;
        s->memory = s->chain[target]->memory;
        s->chain[target]->memory = old_front;
    }

    // The finished page goes to the display; waiting for it unless told not to.
    const int wait = (dwFlags & DDFLIP_NOVSYNC) ? 0 : 1;
    zanplat::backend_present(s->memory, (int)s->pitch, s->width, s->height, s->format, wait);
    zan_win_frame_shown();
    zan_platform_pump_backend();
    return DD_OK;
}

HRESULT IDirectDrawSurface::Restore() {
    HRESULT fault;
    if (zandd::take_fault(zandd::OP_RESTORE, &fault))
        return fault;
    ZanDDSurface* s = impl;
    if (s->dead)
        return DDERR_INVALIDOBJECT;
    // A lock the program could not end (its Unlock kept failing) ends here, as the lock of a
    // lost surface ends with its memory: the program takes the surface back as it is.
    s->locked = 0;
    s->lock_pointer = nullptr;
    if (!s->lost)
        return DD_OK;
    // The back buffers of a chain come back with their front.
    if (s->front && s->front != s)
        return DDERR_IMPLICITLYCREATED;
    if (!g_app_active)
        return DDERR_WRONGMODE;
    if ((s->caps & DDSCAPS_PRIMARYSURFACE) && s->owner &&
        (s->width != s->owner->mode_width || s->height != s->owner->mode_height))
        return DDERR_WRONGMODE;
    if (s->front == s) {
        for (int i = 0; i < s->chain_length; i++) {
            zandd::clear_surface_memory(s->chain[i]);
            s->chain[i]->lost = 0;
        }
    } else {
        zandd::clear_surface_memory(s);
        s->lost = 0;
    }
    return DD_OK;
}
