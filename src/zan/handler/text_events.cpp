// The frame's event list: growth when texts are added, dropping the events of removed texts,
// and delivery in order, one call per letter for a run of letters.
#include <zan/handler/text_events.h>

#include <string.h>

#include <zan/base/debug_log.h>
#include <zan/handler/text_handler.h>

ZANTextEventList::ZANTextEventList() : entries(nullptr), count(0), capacity(0) {}

ZANTextEventList::~ZANTextEventList() {
    delete[] entries;
}

void ZANTextEventList::reserve_for(int nodes) {
    if (nodes < 1)
        nodes = 1;
    if (nodes > (INT32_MAX / kPerNode) / 2)
        return;
    int wanted = nodes * kPerNode;
    if (wanted <= capacity)
        return;
    // Doubling keeps the number of growths logarithmic in the number of texts.
    int grown = capacity * 2 > wanted ? capacity * 2 : wanted;
    Entry* bigger = new Entry[grown];
    if (count > 0)
        memcpy((void*)bigger, (const void*)entries, sizeof(Entry) * (size_t)count);
    delete[] entries;
    entries = bigger;
    capacity = grown;
}

void ZANTextEventList::push(int kind, ZANTextNode* node, int first, int letters,
                            ZANTextCallback callback, void* user_data) {
    if (count >= capacity) {
        debug_log.write("Text event list full, event dropped");
        return;
    }
    Entry& e = entries[count++];
    e.kind = kind;
    e.node = node;
    e.first = first;
    e.count = letters;
    e.callback = callback;
    e.user_data = user_data;
}

void ZANTextEventList::forget(const ZANTextNode* node) {
    for (int i = 0; i < count; i++) {
        if (entries[i].node == node)
            entries[i].kind = 0;
    }
}

void ZANTextEventList::dispatch() {
    // By index: a callback that adds texts may move the entries.
    for (int i = 0; i < count; i++) {
        if (entries[i].kind != ZAN_EVENT_LETTER) {
            Entry e = entries[i];
            if (e.kind == 0)
                continue;
            ZANTextEvent event = {e.kind, e.node, -1, 0};
            e.callback(&event, e.user_data);
            continue;
        }
        for (int k = 0; k < entries[i].count; k++) {
            // Checked before each letter: the previous call may have removed the text.
            if (entries[i].kind == 0)
                break;
            Entry e = entries[i];
            int letter = e.first + k;
            ZANTextEvent event = {e.kind, e.node, letter, e.node->text.buffer[letter]};
            e.callback(&event, e.user_data);
        }
    }
    count = 0;
}
