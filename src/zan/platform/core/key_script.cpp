// The key scripts of the virtual-clock backends: "<ms> <Key> <hold ms>", "<ms> Focus <away ms>"
// and "<ms> Close" events separated by ';' or newlines, read into backend events by time.
#include <zan/platform/core/key_script.h>

#include <stdio.h>
#include <windows.h>

namespace {

struct KeyName {
    const char* name;
    int vk;
};

// Names are lowercase because same_word lowers only the script's word, so "ENTER" and "Enter" both
// match "enter". A word not in this table is reported as an unknown key.
const KeyName kKeyNames[] = {
    {"up", VK_UP},        {"down", VK_DOWN},     {"left", VK_LEFT},   {"right", VK_RIGHT},
    {"enter", VK_RETURN}, {"escape", VK_ESCAPE}, {"space", VK_SPACE},
};

// '\r' counts as blank so that CRLF line endings leave no stray character on the last word. '\n'
// is not blank, because it ends an event.
int is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Compares a word of len chars, which need not be zero-terminated, against a lowercase name. The
// loop stops at the shorter of the two, and both must end together. "Up" with len 2 matches "up",
// but "U" and "Upx" do not.
int same_word(const char* word, int len, const char* name) {
    int i = 0;
    for (; i < len && name[i]; i++) {
        char c = word[i];
        if (c >= 'A' && c <= 'Z')
            c = (char)(c - 'A' + 'a');
        if (c != name[i])
            return 0;
    }
    return i == len && name[i] == 0;
}

// Reads an unsigned 32-bit decimal number that fills the whole word.
int parse_number(const char* word, int len, uint32_t* out) {
    if (len <= 0)
        return 0;
    uint64_t value = 0;
    for (int i = 0; i < len; i++) {
        if (word[i] < '0' || word[i] > '9')
            return 0;
        value = value * 10 + (uint64_t)(word[i] - '0');
        // Checking after every digit keeps the 64-bit value below 4294967295*10+9, so it cannot
        // overflow. "4294967296" fails at its last digit, and so does any longer run of digits.
        if (value > 0xFFFFFFFFu)
            return 0;
    }
    *out = (uint32_t)value;
    return 1;
}

// The quoted word is cut to 40 characters, and snprintf cuts the whole message to error_size. A
// null buffer or a size of zero or less writes nothing.
void set_error(char* error, int error_size, const char* text, int event_number, const char* word,
               int word_len) {
    if (!error || error_size <= 0)
        return;
    if (word_len > 40)
        word_len = 40;
    if (word)
        snprintf(error, (size_t)error_size, "script event %d: %s '%.*s'", event_number, text,
                 word_len, word);
    else
        snprintf(error, (size_t)error_size, "script event %d: %s", event_number, text);
}

// at is the event's start time, and span is the hold or away time added to it. A close keeps span
// at 0.
struct ParsedEvent {
    int kind;  // 0 key, 1 focus, 2 close
    uint32_t at;
    int vk;
    uint32_t span;
};

// Adds two 32-bit times, stopping at the largest time instead of wrapping round.
uint32_t add_time(uint32_t a, uint32_t b) {
    // Worked example: 4294967000 + 500 is 4294967500 in 64 bits, which is above the limit, so the
    // result is 4294967295.
    uint64_t sum = (uint64_t)a + b;
    return sum > 0xFFFFFFFFu ? 0xFFFFFFFFu : (uint32_t)sum;
}

}  // namespace

namespace zanplat {

// Works in two passes. Every event is checked before any TimedEvent is made, and out is cleared
// first, so each early return of 0 leaves out empty.
int parse_key_script(const char* script, std::vector<TimedEvent>* out, char* error,
                     int error_size) {
    out->clear();
    if (error && error_size > 0)
        error[0] = 0;
    if (!script) {
        set_error(error, error_size, "no script given", 0, nullptr, 0);
        return 0;
    }
    std::vector<ParsedEvent> parsed;
    const char* p = script;
    int event_number = 0;
    while (*p) {
        // One event: up to ';', newline or the end.
        const char* end = p;
        while (*end && *end != ';' && *end != '\n')
            end++;
        // Only the first four words are kept, but count goes on counting. That lets the
        // "unexpected text" check see a fifth word, while words[3] still holds the first extra
        // one.
        const char* words[4];
        int lens[4];
        int count = 0;
        const char* q = p;
        while (q < end) {
            while (q < end && is_blank(*q))
                q++;
            if (q >= end)
                break;
            const char* w = q;
            while (q < end && !is_blank(*q))
                q++;
            if (count < 4) {
                words[count] = w;
                lens[count] = (int)(q - w);
            }
            count++;
        }
        // An empty event, such as one between ";;" or on a blank line, is skipped and not
        // numbered. So event_number names the Nth non-empty event in error messages.
        if (count > 0) {
            event_number++;
            ParsedEvent e;
            if (!parse_number(words[0], lens[0], &e.at)) {
                set_error(error, error_size, "time is not a number of milliseconds", event_number,
                          words[0], lens[0]);
                return 0;
            }
            if (count < 2) {
                set_error(error, error_size, "missing key name, Focus or Close after the time",
                          event_number, nullptr, 0);
                return 0;
            }
            // Close and Focus are tested before the key table, so they are never taken for key
            // names.
            if (same_word(words[1], lens[1], "close")) {
                if (count != 2) {
                    set_error(error, error_size, "Close takes no duration", event_number, nullptr,
                              0);
                    return 0;
                }
                e.kind = 2;
                e.vk = 0;
                e.span = 0;
            } else {
                if (same_word(words[1], lens[1], "focus")) {
                    e.kind = 1;
                    e.vk = 0;
                } else {
                    e.kind = 0;
                    e.vk = 0;
                    // vk stays 0 when no name matches. Every code in the table is nonzero, so 0
                    // marks an unknown key.
                    for (const KeyName& k : kKeyNames)
                        if (same_word(words[1], lens[1], k.name))
                            e.vk = k.vk;
                    if (!e.vk) {
                        set_error(error, error_size,
                                  "unknown key (Up, Down, Left, Right, Enter, Escape, Space, "
                                  "Focus or Close)",
                                  event_number, words[1], lens[1]);
                        return 0;
                    }
                }
                if (count < 3) {
                    set_error(error, error_size, "missing duration in milliseconds", event_number,
                              nullptr, 0);
                    return 0;
                }
                if (count > 3) {
                    set_error(error, error_size, "unexpected text after the duration", event_number,
                              words[3], lens[3]);
                    return 0;
                }
                if (!parse_number(words[2], lens[2], &e.span)) {
                    set_error(error, error_size, "duration is not a number of milliseconds",
                              event_number, words[2], lens[2]);
                    return 0;
                }
            }
            parsed.push_back(e);
        }
        // Steps past the ';' or newline. At the terminating zero it stays put, so the outer loop
        // ends.
        p = *end ? end + 1 : end;
    }
    // Two events for a key press (down, up) and for a focus loss (lost, back), one for a close.
    out->clear();
    // Each parsed event yields at most two TimedEvents.
    out->reserve(parsed.size() * 2);
    for (const ParsedEvent& e : parsed) {
        TimedEvent first, second;
        first.at = e.at;
        // Worked example: "1000 Up 50" gives a press at 1000 and a release at 1050.
        second.at = add_time(e.at, e.span);
        if (e.kind == 0) {
            first.event = make_event(BE_KEY, e.vk, 1, 0);
            second.event = make_event(BE_KEY, e.vk, 0, 0);
        } else if (e.kind == 1) {
            first.event = make_event(BE_ACTIVATE, 0, 0, 0);
            second.event = make_event(BE_ACTIVATE, 0, 0, 1);
        } else {
            first.event = make_event(BE_CLOSE, 0, 0, 0);
        }
        out->push_back(first);
        // A close yields only its first event; second is filled for close but never added.
        if (e.kind != 2)
            out->push_back(second);
    }
    return 1;
}

}  // namespace zanplat
