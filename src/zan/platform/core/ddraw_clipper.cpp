// Clippers of the software DirectDraw: SetClipList takes a region of rectangles that later blits
// and fills onto the surfaces holding the clipper are cut to.
#include <stdlib.h>
#include <string.h>

#include <zan/platform/core/ddraw_internal.h>

HRESULT IDirectDrawClipper::SetClipList(LPRGNDATA lpClipList, DWORD dwFlags) {
    HRESULT fault;
    if (zandd::take_fault(zandd::OP_SETCLIPLIST, &fault))
        return fault;
    ZanDDClipper* c = impl;
    if (dwFlags != 0)
        return DDERR_INVALIDPARAMS;
    if (c->dead)
        return DDERR_INVALIDOBJECT;
    if (!lpClipList) {
        // No region deletes the clip list.
        free(c->rects);
        c->rects = nullptr;
        c->rect_count = 0;
        c->has_list = 0;
        return DD_OK;
    }
    const RGNDATAHEADER& h = lpClipList->rdh;
    if (h.dwSize != sizeof(RGNDATAHEADER) || h.iType != RDH_RECTANGLES)
        return DDERR_INVALIDPARAMS;
    // The rectangles are read only as far as the header says the buffer reaches. A buffer size
    // of 0 is the documented "size not known": the count alone then says how many follow.
    if (h.nCount > (DWORD)zandd::kMaxClipRects)
        return DDERR_INVALIDCLIPLIST;
    if (h.nRgnSize != 0 && h.nRgnSize < h.nCount * sizeof(RECT))
        return DDERR_INVALIDCLIPLIST;
    int count = (int)h.nCount;
    RECT* rects = nullptr;
    if (count > 0) {
        rects = (RECT*)malloc((size_t)count * sizeof(RECT));
        if (!rects)
            return DDERR_OUTOFMEMORY;
        memcpy(rects, lpClipList->Buffer, (size_t)count * sizeof(RECT));
        for (int i = 0; i < count; i++) {
            if (rects[i].left > rects[i].right || rects[i].top > rects[i].bottom) {
                free(rects);
                return DDERR_INVALIDCLIPLIST;
            }
        }
    }
    free(c->rects);
    c->rects = rects;
    c->rect_count = count;
    c->has_list = 1;
    return DD_OK;
}
