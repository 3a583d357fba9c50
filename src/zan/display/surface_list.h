/// \file
/// ZANSurfaceList: the list of every surface held by a bitmap, restored in one call when the
/// program gets the display back.
#ifndef ZAN_DISPLAY_SURFACE_LIST_H
#define ZAN_DISPLAY_SURFACE_LIST_H

#include <ddraw.h>

/// One entry of the surface list: a surface and its neighbours.
class ZANSurfaceNode {
public:
    ZANSurfaceNode* prev;         ///< the entry before, or null at the head
    ZANSurfaceNode* next;         ///< the entry after, or null at the tail
    LPDIRECTDRAWSURFACE surface;  ///< the listed surface (may be null); not referenced by the entry

    /// An unlinked entry without a surface.
    ZANSurfaceNode();
    /// Unlinks the entry from its neighbours.
    ~ZANSurfaceNode();
    /// Sets the surface and clears both links.
    void set(LPDIRECTDRAWSURFACE new_surface);
    /// Links a new entry directly after this one.
    void link_after(ZANSurfaceNode* entry);
};

/// The list of every surface held by a bitmap, restored in one call when the program gets the
/// display back.
class ZANSurfaceList {
public:
    ZANSurfaceNode* head;  ///< the first entry, or null when the list is empty
    ZANSurfaceNode* tail;  ///< the last entry, or null when the list is empty

    /// An empty list.
    ZANSurfaceList();
    /// Leaves any remaining entries alone: their bitmaps remove them. Frees the spare entries.
    ~ZANSurfaceList();

    /// Appends an entry for the surface (which may be null) and gives it; null only when no
    /// memory was left for the entry.
    ZANSurfaceNode* add_surface(LPDIRECTDRAWSURFACE surface);
    /// Takes the entry out and frees it; a null entry changes nothing.
    void remove_surface(ZANSurfaceNode* entry);
    /// Logs the call, then restores every listed surface in order; entries without one are
    /// skipped.
    void restore_surfaces();

private:
    // Entries taken out are kept (chained through `next`, at most kMaxSpare) for the next
    // add_surface, so bitmaps made and destroyed per printed line cost no heap allocation.
    static const int kMaxSpare = 16;
    ZANSurfaceNode* spare;
    int spare_count;
};

/// The program's one surface list, which every bitmap with a surface is entered in.
extern ZANSurfaceList surface_list;

#endif  // ZAN_DISPLAY_SURFACE_LIST_H
