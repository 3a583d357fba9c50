/// \file
/// Callbacks of the text handler: what a program is told (a command ended, a queue looped or
/// ended, the typewriter showed a letter) and the list that holds a frame's events until the
/// frame's drawing is over. Events are never delivered while texts are drawn: the handler hands
/// them out from update() after every node has been stepped and drawn, so a callback may add
/// and remove texts. The list grows only when texts are added, never during a frame.
#ifndef ZAN_HANDLER_TEXT_EVENTS_H
#define ZAN_HANDLER_TEXT_EVENTS_H

#include <stdint.h>

class ZANTextNode;

/// Event kinds, as bits of a command's `callback_events` mask.
enum ZANTextEventKind {
    ZAN_EVENT_COMMAND_END = 1,  ///< the command ended (every command, the last one included)
    ZAN_EVENT_QUEUE_LOOP = 2,   ///< the ring of a looping queue turned back to its first command
    ZAN_EVENT_QUEUE_END = 4,    ///< the last command ended: the text is removed after the callback
    ZAN_EVENT_LETTER = 8,       ///< the typewriter showed one more letter
    ZAN_EVENT_ALL = 15          ///< every kind above
};

/// What a callback is told. `node` is the text, still in the handler during the call; `letter`
/// and `character` name the letter shown (ZAN_EVENT_LETTER; -1 and 0 otherwise).
struct ZANTextEvent {
    int32_t kind;       ///< one ZANTextEventKind bit
    ZANTextNode* node;  ///< the text the event is about, still in the handler during the call
    int32_t letter;     ///< ZAN_EVENT_LETTER: the index of the letter shown (0-based); else -1
    char character;     ///< ZAN_EVENT_LETTER: the character shown; else 0
};

/// A program's callback: told one event, with the `user_data` the command named.
typedef void (*ZANTextCallback)(const ZANTextEvent* event, void* user_data);

/// The events of one frame, in the order they happened. A run of letters shown in one frame is
/// one entry that becomes one call per letter.
class ZANTextEventList {
public:
    /// One event waiting for the end of the frame's drawing.
    struct Entry {
        int32_t kind;  ///< a ZANTextEventKind bit; 0: dropped (its text was removed)
        ZANTextNode* node;  ///< the text the event is about
        /// ZAN_EVENT_LETTER: the first letter shown and the number of letters shown this frame.
        ///@{
        int32_t first;
        int32_t count;
        ///@}
        ZANTextCallback callback;  ///< the function to call, once per letter for a run of letters
        void* user_data;           ///< handed to `callback` as it is
    };

    /// Entries a node can leave in one frame: letters and the end of its command, the loop or
    /// end of its queue, letters of the next command.
    static const int kPerNode = 4;

    Entry* entries;    ///< the frame's entries, `count` of them in order
    int32_t count;     ///< entries in use
    int32_t capacity;  ///< entries allocated

    /// An empty list with nothing allocated.
    ZANTextEventList();
    /// Frees the entries.
    ~ZANTextEventList();
    /// Not copyable: it owns its entries.
    ///@{
    ZANTextEventList(const ZANTextEventList&) = delete;
    ZANTextEventList& operator=(const ZANTextEventList&) = delete;
    ///@}

    /// Makes room for the events of `nodes` texts (allocates only when that is more than now).
    void reserve_for(int nodes);
    /// Adds an event; a full list drops it (reserve_for keeps that from happening) with one
    /// log line. `first` and `letters` name the letters shown (ZAN_EVENT_LETTER).
    void push(int kind, ZANTextNode* node, int first, int letters, ZANTextCallback callback,
              void* user_data);
    /// Drops the entries of a text being removed.
    void forget(const ZANTextNode* node);
    /// Calls every callback in order, then empties the list. Entries added while it runs (none
    /// are, since nodes are not stepped during it) and entries dropped by a callback that
    /// removes texts are handled as they come.
    void dispatch();
};

#endif  // ZAN_HANDLER_TEXT_EVENTS_H
