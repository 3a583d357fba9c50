// ZANSurfaceList: the list of every surface held by a bitmap, restored in one call when the
// program gets the display back.
#ifndef ZAN_DISPLAY_SURFACE_LIST_H
#define ZAN_DISPLAY_SURFACE_LIST_H

#include <ddraw.h>

class ZANSurfaceNode {
public:
    ZANSurfaceNode* prev;
    ZANSurfaceNode* next;
    LPDIRECTDRAWSURFACE surface;  // not referenced by the entry

    ZANSurfaceNode();
    // Unlinks the entry from its neighbours.
    ~ZANSurfaceNode();
    // Sets the surface and clears both links.
    void set(LPDIRECTDRAWSURFACE new_surface);
    // Links a new entry directly after this one.
    void link_after(ZANSurfaceNode* entry);
};

class ZANSurfaceList {
public:
    ZANSurfaceNode* head;
    ZANSurfaceNode* tail;

    ZANSurfaceList();
    ~ZANSurfaceList();

    ZANSurfaceNode* add_surface(LPDIRECTDRAWSURFACE surface);
    void remove_surface(ZANSurfaceNode* entry);
    void restore_surfaces();
};

extern ZANSurfaceList surface_list;

#endif  // ZAN_DISPLAY_SURFACE_LIST_H
