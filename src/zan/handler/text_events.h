// Callbacks of the text handler: what a program is told (a command ended, a queue looped or
// ended, the typewriter showed a letter) and the list that holds a frame's events until the
// frame's drawing is over. Events are never delivered while texts are drawn: the handler hands
// them out from update() after every node has been stepped and drawn, so a callback may add
// and remove texts. The list grows only when texts are added, never during a frame.
#ifndef ZAN_HANDLER_TEXT_EVENTS_H
#define ZAN_HANDLER_TEXT_EVENTS_H

#include <stdint.h>

class ZANTextNode;

// Event kinds, as bits of a command's `callback_events` mask.
enum ZANTextEventKind {
    ZAN_EVENT_COMMAND_END = 1,  // the command ended (every command, the last one included)
    ZAN_EVENT_QUEUE_LOOP = 2,   // the ring of a looping queue turned back to its first command
    ZAN_EVENT_QUEUE_END = 4,    // the last command ended: the text is removed after the callback
    ZAN_EVENT_LETTER = 8,       // the typewriter showed one more letter
    ZAN_EVENT_ALL = 15
};

// What a callback is told. `node` is the text, still in the handler during the call; `letter`
// and `character` name the letter shown (ZAN_EVENT_LETTER; -1 and 0 otherwise).
struct ZANTextEvent {
    int32_t kind;
    ZANTextNode* node;
    int32_t letter;
    char character;
};

typedef void (*ZANTextCallback)(const ZANTextEvent* event, void* user_data);

// The events of one frame, in the order they happened. A run of letters shown in one frame is
// one entry that becomes one call per letter.
class ZANTextEventList {
public:
    struct Entry {
        int32_t kind;  // 0: dropped (its text was removed)
        ZANTextNode* node;
        int32_t first;  // ZAN_EVENT_LETTER: the first letter and the number of letters
        int32_t count;
        ZANTextCallback callback;
        void* user_data;
    };

    // Entries a node can leave in one frame: letters and the end of its command, the loop or
    // end of its queue, letters of the next command.
    static const int kPerNode = 4;

    Entry* entries;
    int32_t count;
    int32_t capacity;

    ZANTextEventList();
    ~ZANTextEventList();
    ZANTextEventList(const ZANTextEventList&) = delete;
    ZANTextEventList& operator=(const ZANTextEventList&) = delete;

    // Makes room for the events of `nodes` texts (allocates only when that is more than now).
    void reserve_for(int nodes);
    // Adds an event; a full list drops it (reserve_for keeps that from happening) with one line.
    void push(int kind, ZANTextNode* node, int first, int letters, ZANTextCallback callback,
              void* user_data);
    // Drops the entries of a text being removed.
    void forget(const ZANTextNode* node);
    // Calls every callback in order, then empties the list. Entries added while it runs (none
    // are, since nodes are not stepped during it) and entries dropped by a callback that removes
    // texts are handled as they come.
    void dispatch();
};

#endif  // ZAN_HANDLER_TEXT_EVENTS_H
