// Appending to the library's hand-made doubly linked lists (the surface list, command queues,
// the text handler's nodes). Each entry type has `prev` and `next` pointers; every list adds
// entries through these two routines, so a list's links are made in one place.
#ifndef ZAN_BASE_LIST_LINKS_H
#define ZAN_BASE_LIST_LINKS_H

// Links `entry` directly after `at`: the entry takes over at's successor (null at the end of a
// list, the first entry in a ring) and that successor points back to the entry.
template <class Entry>
inline void zan_link_after(Entry* at, Entry* entry) {
    entry->next = at->next;
    entry->prev = at;
    if (at->next != nullptr) {
        at->next->prev = entry;
    }
    at->next = entry;
}

// Appends `entry`, whose links are null, as the new tail of the list head..tail; into an empty
// list it becomes head and tail. In a ring (the tail's successor is the head) the ring stays
// closed with the entry as its last member.
template <class Entry>
inline void zan_list_append(Entry*& head, Entry*& tail, Entry* entry) {
    if (head == nullptr) {
        head = entry;
        tail = entry;
        return;
    }
    zan_link_after(tail, entry);
    tail = entry;
}

#endif  // ZAN_BASE_LIST_LINKS_H
