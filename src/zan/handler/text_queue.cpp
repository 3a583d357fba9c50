// ZANTextCommand defaults and ZANTextQueue: the doubly linked list of a node's commands, its
// ring for looping queues, and moving commands between queues.
#include <string.h>

#include <zan/base/debug_log.h>
#include <zan/base/list_links.h>
#include <zan/handler/text_handler.h>

ZANTextCommand::ZANTextCommand() {
    memset((void*)this, 0, sizeof(*this));
}

ZANTextQueueEntry::ZANTextQueueEntry() : prev(nullptr), next(nullptr), command(nullptr) {}

ZANTextQueueEntry::~ZANTextQueueEntry() {
    if (next != nullptr && next != this) {
        next->prev = prev;
    }
    if (prev != nullptr && prev != this) {
        prev->next = next;
    }
    delete command;
}

ZANTextQueue::ZANTextQueue() : head(nullptr), tail(nullptr), loop_count(0) {}

ZANTextQueue::~ZANTextQueue() {
    clear();
}

int ZANTextQueue::add_command(const ZANTextCommand* command) {
    if (command == nullptr) {
        return 0;
    }
    ZANTextQueueEntry* entry = new ZANTextQueueEntry;
    entry->command = new ZANTextCommand(*command);
    // In a ring the new entry becomes the last command and the ring stays closed.
    zan_list_append(head, tail, entry);
    return 1;
}

void ZANTextQueue::advance() {
    if (head == nullptr) {
        return;
    }
    if (loop_count == 0) {
        // Opens a ring that has finished looping.
        tail->next = nullptr;
        ZANTextQueueEntry* old_head = head;
        if (head->next == nullptr) {
            head = nullptr;
            tail = nullptr;
            // After a loop the last command is the tail and the ring's other entries are still
            // linked behind it: release them with it.
            ZANTextQueueEntry* entry = old_head->prev;
            old_head->prev = nullptr;
            while (entry != nullptr && entry != old_head) {
                ZANTextQueueEntry* before = entry->prev;
                entry->prev = nullptr;
                entry->next = nullptr;
                delete entry;
                entry = before;
            }
        } else {
            head = head->next;
        }
        delete old_head;
        return;
    }
    debug_log.write("Looping queue, not removing node");
    if (head->next != nullptr) {
        head = head->next;
    }
    if (loop_count > 0 && head == tail) {
        debug_log.write("Loop completed");
        loop_count--;
    }
}

int ZANTextQueue::set_loop(int count) {
    // A ring needs at least one entry; an empty queue has nothing to repeat.
    if (head == nullptr) {
        return 0;
    }
    loop_count = count;
    tail->next = head;
    head->prev = tail;
    return 1;
}

void ZANTextQueue::append_queue(ZANTextQueue* other) {
    if (other == nullptr || other == this) {
        return;
    }
    // A looping source would never run empty: its ring is opened just before the running
    // command, and every command is taken once, in the order the ring would run them.
    if (other->loop_count != 0 && other->head != nullptr && other->head->prev != nullptr) {
        ZANTextQueueEntry* last = other->head->prev;
        last->next = nullptr;
        other->head->prev = nullptr;
        other->tail = last;
    }
    other->loop_count = 0;
    while (other->head != nullptr) {
        add_command(other->head->command);
        other->advance();
    }
}

void ZANTextQueue::clear() {
    loop_count = 0;
    if (tail != nullptr) {
        tail->next = nullptr;
    }
    while (head != nullptr) {
        advance();
    }
}
