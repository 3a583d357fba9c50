// ZANSurfaceList: a doubly linked list of the surfaces held by bitmaps, so that all of them can
// be restored at once after the display was lost.
#include <zan/display/surface_list.h>

#include <new>

#include <zan/base/debug_log.h>
#include <zan/base/init_order.h>
#include <zan/base/list_links.h>

ZANSurfaceList surface_list ZAN_INIT_ORDER(ZAN_ORDER_SURFACE_LIST);

ZANSurfaceNode::ZANSurfaceNode() : prev(nullptr), next(nullptr), surface(nullptr) {}

ZANSurfaceNode::~ZANSurfaceNode() {
    if (next != nullptr) {
        next->prev = prev;
    }
    if (prev != nullptr) {
        prev->next = next;
    }
}

void ZANSurfaceNode::set(LPDIRECTDRAWSURFACE new_surface) {
    surface = new_surface;
    prev = nullptr;
    next = nullptr;
}

void ZANSurfaceNode::link_after(ZANSurfaceNode* entry) {
    zan_link_after(this, entry);
}

ZANSurfaceList::ZANSurfaceList() : head(nullptr), tail(nullptr), spare(nullptr), spare_count(0) {}

ZANSurfaceList::~ZANSurfaceList() {
    while (spare != nullptr) {
        ZANSurfaceNode* next = spare->next;
        spare->next = nullptr;
        delete spare;
        spare = next;
    }
    spare_count = 0;
}

ZANSurfaceNode* ZANSurfaceList::add_surface(LPDIRECTDRAWSURFACE surface) {
    ZANSurfaceNode* entry = spare;
    if (entry != nullptr) {
        spare = entry->next;
        spare_count--;
    } else {
        entry = new (std::nothrow) ZANSurfaceNode();
        if (entry == nullptr) {
            return nullptr;
        }
    }
    entry->set(surface);
    zan_list_append(head, tail, entry);
    return entry;
}

void ZANSurfaceList::remove_surface(ZANSurfaceNode* entry) {
    // A bitmap that never got an entry passes null; there is nothing to take out.
    if (entry == nullptr) {
        return;
    }
    if (entry == head) {
        if (entry->next != nullptr) {
            head = entry->next;
        } else {
            head = nullptr;
            tail = nullptr;
        }
    } else if (entry == tail) {
        tail = entry->prev;
    }
    // The neighbours are linked to each other (as the entry's destructor would), and the entry
    // is kept for the next add_surface, or freed when enough are kept.
    if (entry->next != nullptr) {
        entry->next->prev = entry->prev;
    }
    if (entry->prev != nullptr) {
        entry->prev->next = entry->next;
    }
    if (spare_count == kMaxSpare) {
        entry->prev = nullptr;
        entry->next = nullptr;
        delete entry;
        return;
    }
    entry->set(nullptr);
    entry->next = spare;
    spare = entry;
    spare_count++;
}

void ZANSurfaceList::restore_surfaces() {
    debug_log.write("ZANSurfaceList::restore_surfaces() called");
    for (ZANSurfaceNode* entry = head; entry != nullptr; entry = entry->next) {
        // A bitmap whose surface creation failed still has an entry, without a surface.
        if (entry->surface != nullptr) {
            entry->surface->Restore();
        }
    }
}
