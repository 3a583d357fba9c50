// ZANTextNodeList and ZANTextHandler: the list of live text nodes, the per-frame update and
// removal, levels, pause and resume; and the program's one handler, text_handler.
#include <zan/handler/text_handler.h>

#include <zan/base/debug_log.h>
#include <zan/base/init_order.h>
#include <zan/base/list_links.h>
#include <zan/handler/handler_time.h>
#include <zan/handler/text_markup.h>

ZANTextHandler text_handler ZAN_INIT_ORDER(ZAN_ORDER_TEXT_HANDLER);

ZANTextNodeEntry::ZANTextNodeEntry() : prev(nullptr), next(nullptr), node(nullptr) {}

ZANTextNodeEntry::~ZANTextNodeEntry() {
    if (next != nullptr) {
        next->prev = prev;
    }
    if (prev != nullptr) {
        prev->next = next;
    }
    delete node;
}

ZANTextNodeList::ZANTextNodeList() : head(nullptr), tail(nullptr) {}

ZANTextNodeList::~ZANTextNodeList() {}

void ZANTextNodeList::append_node(ZANTextNode* node) {
    ZANTextNodeEntry* entry = new ZANTextNodeEntry;
    entry->node = node;
    zan_list_append(head, tail, entry);
}

void ZANTextNodeList::remove_node(ZANTextNodeEntry* entry) {
    if (entry == nullptr) {
        return;
    }
    if (entry == head) {
        head = entry->next;
        if (head == nullptr) {
            tail = nullptr;
        }
    } else if (entry == tail) {
        tail = entry->prev;
    }
    delete entry;
}

void ZANTextNodeList::update_nodes() {
    for (ZANTextNodeEntry* entry = head; entry != nullptr; entry = entry->next) {
        entry->node->update();
    }
}

int ZANTextNodeList::remove_finished_nodes() {
    int removed = 0;
    ZANTextNodeEntry* entry = head;
    while (entry != nullptr) {
        ZANTextNodeEntry* next = entry->next;
        if (entry->node->is_finished()) {
            remove_node(entry);
            removed++;
        }
        entry = next;
    }
    return removed;
}

void ZANTextNodeList::shift_times(int ms) {
    for (ZANTextNodeEntry* entry = head; entry != nullptr; entry = entry->next) {
        entry->node->end_time = ticks_add(entry->node->end_time, ms);
        entry->node->last_time = ticks_add(entry->node->last_time, ms);
    }
}

ZANTextHandler::ZANTextHandler() : pause_time(0), node_count(0), paused(0), updating(0) {}

ZANTextHandler::~ZANTextHandler() {}

void ZANTextHandler::add_text(ZANText text, ZANTextQueue* queue, int level) {
    node_count++;
    // Room for the new node's events is made now, so that no frame allocates.
    events.reserve_for(node_count);
    ZANTextNode* node = new ZANTextNode;
    node->events = &events;
    node->init(text, queue, level);
    append_node(node);
}

void ZANTextHandler::add_marked_text(ZANText text, ZANTextQueue* queue, int level) {
    node_count++;
    events.reserve_for(node_count);
    ZANTextNode* node = new ZANTextNode;
    node->events = &events;
    node->markup = new ZANTextMarkup;
    node->markup->parse(text);
    node->init(node->markup->shown, queue, level);
    append_node(node);
}

void ZANTextHandler::update() {
    // A callback's own update() would step the nodes twice in one frame.
    if (paused != 0 || updating != 0) {
        return;
    }
    updating = 1;
    update_nodes();
    // Every node has drawn: the callbacks may now add and remove texts.
    events.dispatch();
    node_count -= remove_finished_nodes();
    updating = 0;
}

void ZANTextHandler::clear() {
    node_count = 0;
    while (head != nullptr) {
        remove_node(head);
    }
}

void ZANTextHandler::purge_level(int level) {
    debug_log.write("void ZANTextHandler::purge_level( int level )");
    ZANTextNodeEntry* entry = head;
    while (entry != nullptr) {
        ZANTextNodeEntry* next = entry->next;
        if (entry->node->level == level) {
            debug_log.write("Removing node...");
            remove_node(entry);
            node_count--;
        }
        entry = next;
    }
}

void ZANTextHandler::pause() {
    // A second pause while paused is ignored, so that resume makes up the whole paused span.
    if (paused != 0) {
        return;
    }
    pause_time = handler_ticks();
    paused = 1;
}

void ZANTextHandler::resume() {
    // Without a pause there is no span to make up.
    if (paused == 0) {
        return;
    }
    shift_times(ticks_diff(handler_ticks(), pause_time));
    paused = 0;
}
