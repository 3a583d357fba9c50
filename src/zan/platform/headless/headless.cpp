// The headless backend: no window, a virtual millisecond clock (or the machine's monotonic clock),
// scripted keys, focus changes and closes delivered by time, and a sink for presented frames.
//
// Index of this file (each part begins at its "[SECTION]" line):
//   State           the clock, the queue of scripted events in time order
//   Script parsing  key names, words and numbers of a key script
//   Backend seam    display, present, event poll, ticks and sleep
//   Controls        reset, clock, scripted input, script parsing, frame sink
#include <zan/platform/headless/headless.h>

#include <algorithm>
#include <errno.h>
#include <iterator>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <vector>
#include <windows.h>

#include <zan/platform/backend.h>

// [SECTION] State
namespace {

// One scripted backend event, due at `at` on the clock.
struct ScriptEvent {
    uint32_t at;
    zanplat::BackendEvent event;
};

struct HeadlessState {
    int real_clock;
    uint32_t virtual_ms;
    // Real clock: tick = monotonic ms - real_base (set so that switching keeps the count going).
    uint64_t real_base;
    int fps;
    int display_available;
    // Events sorted by time (ties in the order they were added); those before `next_event`
    // were delivered.
    std::vector<ScriptEvent> events;
    size_t next_event;
    zanheadless::FrameSink sink;
    void* sink_user;
    uint32_t frames;
};

HeadlessState g_state = {0, 0, 0, 60, 1, std::vector<ScriptEvent>(), 0, nullptr, nullptr, 0};

uint64_t monotonic_ms() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (uint64_t)ts.tv_sec * 1000u + (uint64_t)ts.tv_nsec / 1000000u;
}

void set_now(uint32_t ms) {
    if (g_state.real_clock)
        g_state.real_base = monotonic_ms() - ms;
    else
        g_state.virtual_ms = ms;
}

// Inserts an event after every pending event due at the same time or earlier.
void insert_event(uint32_t at, const zanplat::BackendEvent& event) {
    std::vector<ScriptEvent>& list = g_state.events;
    size_t pos = list.size();
    while (pos > g_state.next_event && list[pos - 1].at > at)
        pos--;
    ScriptEvent e;
    e.at = at;
    e.event = event;
    list.insert(list.begin() + (long)pos, e);
}

bool earlier(const ScriptEvent& a, const ScriptEvent& b) {
    return a.at < b.at;
}

// Adds many events at once in n log n: sorted by time (ties in the order given), then merged
// behind every pending event due at the same time or earlier, as insert_event places them.
void insert_events(std::vector<ScriptEvent>* batch) {
    std::stable_sort(batch->begin(), batch->end(), earlier);
    std::vector<ScriptEvent>& list = g_state.events;
    std::vector<ScriptEvent> merged;
    merged.reserve(list.size() - g_state.next_event + batch->size());
    std::merge(list.begin() + (long)g_state.next_event, list.end(), batch->begin(), batch->end(),
               std::back_inserter(merged), earlier);
    list.swap(merged);
    g_state.next_event = 0;
}

zanplat::BackendEvent make_event(int type, int vk, int down, int active) {
    zanplat::BackendEvent e;
    e.type = type;
    e.vk = vk;
    e.down = down;
    e.active = active;
    return e;
}

// Adds two 32-bit times, stopping at the largest time instead of wrapping round.
uint32_t add_time(uint32_t a, uint32_t b) {
    uint64_t sum = (uint64_t)a + b;
    return sum > 0xFFFFFFFFu ? 0xFFFFFFFFu : (uint32_t)sum;
}

// [SECTION] Script parsing

struct KeyName {
    const char* name;
    int vk;
};

const KeyName kKeyNames[] = {
    {"up", VK_UP},        {"down", VK_DOWN},     {"left", VK_LEFT},   {"right", VK_RIGHT},
    {"enter", VK_RETURN}, {"escape", VK_ESCAPE}, {"space", VK_SPACE},
};

int is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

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
        if (value > 0xFFFFFFFFu)
            return 0;
    }
    *out = (uint32_t)value;
    return 1;
}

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

struct ParsedEvent {
    int kind;  // 0 key, 1 focus, 2 close
    uint32_t at;
    int vk;
    uint32_t span;
};

}  // namespace

// [SECTION] Backend seam

extern "C" int zan_backend_anchor(void) {
    return 1;
}

namespace zanplat {

int backend_open_display() {
    return g_state.display_available;
}

int backend_set_mode(const char* title, int width, int height) {
    (void)title;
    if (width <= 0 || height <= 0)
        return 0;
    return g_state.display_available;
}

void backend_close_display() {}

void backend_present(const uint16_t* pixels, int pitch_bytes, int width, int height, int layout555,
                     int wait) {
    if (wait && !g_state.real_clock && g_state.fps > 0) {
        // Next frame boundary strictly after the current time.
        uint64_t now = g_state.virtual_ms;
        uint64_t fps = (uint64_t)g_state.fps;
        uint64_t n = now * fps / 1000u;
        while (n * 1000u / fps <= now)
            n++;
        uint64_t boundary = n * 1000u / fps;
        // Past the largest count the tick counter wraps round to 0, as the platform's does.
        g_state.virtual_ms = (uint32_t)boundary;
    }
    uint32_t index = g_state.frames++;
    if (g_state.sink && pixels && width > 0 && height > 0)
        g_state.sink(pixels, pitch_bytes, width, height, layout555, zanheadless::now(), index,
                     g_state.sink_user);
}

int backend_poll(BackendEvent* event) {
    if (!event)
        return 0;
    if (g_state.next_event >= g_state.events.size())
        return 0;
    const ScriptEvent& e = g_state.events[g_state.next_event];
    if (e.at > zanheadless::now())
        return 0;
    *event = e.event;
    g_state.next_event++;
    if (g_state.next_event == g_state.events.size()) {
        g_state.events.clear();
        g_state.next_event = 0;
    }
    return 1;
}

uint32_t backend_ticks() {
    return zanheadless::now();
}

void backend_sleep(uint32_t ms) {
    if (!g_state.real_clock) {
        g_state.virtual_ms += ms;  // wraps round like the platform's tick counter
        return;
    }
    struct timespec ts;
    ts.tv_sec = (time_t)(ms / 1000u);
    ts.tv_nsec = (long)(ms % 1000u) * 1000000L;
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

}  // namespace zanplat

// [SECTION] Controls

namespace zanheadless {

void reset() {
    g_state.real_clock = 0;
    g_state.virtual_ms = 0;
    g_state.real_base = 0;
    g_state.fps = 60;
    g_state.display_available = 1;
    g_state.events.clear();
    g_state.next_event = 0;
    g_state.sink = nullptr;
    g_state.sink_user = nullptr;
    g_state.frames = 0;
}

void set_real_clock(int real) {
    real = real ? 1 : 0;
    if (real == g_state.real_clock)
        return;
    uint32_t current = now();
    g_state.real_clock = real;
    set_now(current);
}

uint32_t now() {
    if (g_state.real_clock)
        return (uint32_t)(monotonic_ms() - g_state.real_base);
    return g_state.virtual_ms;
}

void set_time(uint32_t ms) {
    set_now(ms);
}

void advance(uint32_t ms) {
    set_now(now() + ms);
}

void set_frame_rate(int fps) {
    g_state.fps = fps > 0 ? fps : 0;
}

void set_display_available(int available) {
    g_state.display_available = available ? 1 : 0;
}

void add_key(uint32_t at_ms, int vk, uint32_t hold_ms) {
    insert_event(at_ms, make_event(zanplat::BE_KEY, vk, 1, 0));
    insert_event(add_time(at_ms, hold_ms), make_event(zanplat::BE_KEY, vk, 0, 0));
}

void add_focus_loss(uint32_t at_ms, uint32_t away_ms) {
    insert_event(at_ms, make_event(zanplat::BE_ACTIVATE, 0, 0, 0));
    insert_event(add_time(at_ms, away_ms), make_event(zanplat::BE_ACTIVATE, 0, 0, 1));
}

void add_close(uint32_t at_ms) {
    insert_event(at_ms, make_event(zanplat::BE_CLOSE, 0, 0, 0));
}

void add_expose(uint32_t at_ms) {
    insert_event(at_ms, make_event(zanplat::BE_EXPOSE, 0, 0, 0));
}

int parse_script(const char* script, char* error, int error_size) {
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
        p = *end ? end + 1 : end;
    }
    // The events go in as add_key, add_focus_loss and add_close would put them, in one merge:
    // a long script given in any order costs n log n, not n squared.
    std::vector<ScriptEvent> batch;
    batch.reserve(parsed.size() * 2);
    for (const ParsedEvent& e : parsed) {
        ScriptEvent first, second;
        first.at = e.at;
        second.at = add_time(e.at, e.span);
        if (e.kind == 0) {
            first.event = make_event(zanplat::BE_KEY, e.vk, 1, 0);
            second.event = make_event(zanplat::BE_KEY, e.vk, 0, 0);
        } else if (e.kind == 1) {
            first.event = make_event(zanplat::BE_ACTIVATE, 0, 0, 0);
            second.event = make_event(zanplat::BE_ACTIVATE, 0, 0, 1);
        } else {
            first.event = make_event(zanplat::BE_CLOSE, 0, 0, 0);
        }
        batch.push_back(first);
        if (e.kind != 2)
            batch.push_back(second);
    }
    insert_events(&batch);
    return 1;
}

uint32_t last_event_time() {
    uint32_t last = 0;
    for (size_t i = g_state.next_event; i < g_state.events.size(); i++)
        if (g_state.events[i].at > last)
            last = g_state.events[i].at;
    return last;
}

void set_frame_sink(FrameSink sink, void* user) {
    g_state.sink = sink;
    g_state.sink_user = user;
}

uint32_t frames_presented() {
    return g_state.frames;
}

}  // namespace zanheadless
