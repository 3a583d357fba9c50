// The headless backend: no window, a virtual millisecond clock (or the machine's monotonic clock),
// scripted keys, focus changes and closes delivered by time, and a sink for presented frames.
//
// Index of this file (each part begins at its "[SECTION]" line):
//   State           the clock, the queue of scripted events in time order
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
#include <zan/platform/core/key_script.h>

// [SECTION] State
namespace {

// One scripted backend event, due at `at` in the run's time.
struct ScriptEvent {
    uint64_t at;
    zanplat::BackendEvent event;
};

// The run's own time is 64 bits and never wraps; the tick counter the program reads is its low
// 32 bits after `tick_start`, and wraps round to 0 as the platform's does.
struct HeadlessState {
    int real_clock;
    uint64_t virtual_ms;
    // Real clock: run time = monotonic ms - real_base (set so that switching keeps it going).
    uint64_t real_base;
    uint32_t tick_start;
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

HeadlessState g_state = {0, 0, 0, 0, 60, 1, std::vector<ScriptEvent>(), 0, nullptr, nullptr, 0};

uint64_t monotonic_ms() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (uint64_t)ts.tv_sec * 1000u + (uint64_t)ts.tv_nsec / 1000000u;
}

void set_now(uint64_t ms) {
    if (g_state.real_clock)
        g_state.real_base = monotonic_ms() - ms;
    else
        g_state.virtual_ms = ms;
}

// Inserts an event after every pending event due at the same time or earlier.
void insert_event(uint64_t at, const zanplat::BackendEvent& event) {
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

void backend_present(const void* pixels, int pitch_bytes, int width, int height,
                     const ZANPixelFormat* format, int wait) {
    if (wait && !g_state.real_clock && g_state.fps > 0) {
        // The run's time goes on past 2^32 ms; the tick counter the program reads wraps round.
        g_state.virtual_ms = zanplat::next_frame_boundary(g_state.virtual_ms, g_state.fps);
    }
    uint32_t index = g_state.frames++;
    if (g_state.sink && pixels && width > 0 && height > 0)
        g_state.sink(pixels, pitch_bytes, width, height, format,
                     (uint32_t)zanheadless::run_time(), index, g_state.sink_user);
}

int backend_poll(BackendEvent* event) {
    if (!event)
        return 0;
    if (g_state.next_event >= g_state.events.size())
        return 0;
    const ScriptEvent& e = g_state.events[g_state.next_event];
    if (e.at > zanheadless::run_time())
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
        g_state.virtual_ms += ms;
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
    g_state.tick_start = 0;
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
    uint64_t current = run_time();
    g_state.real_clock = real;
    set_now(current);
}

uint64_t run_time() {
    if (g_state.real_clock)
        return monotonic_ms() - g_state.real_base;
    return g_state.virtual_ms;
}

uint32_t now() {
    return (uint32_t)(g_state.tick_start + run_time());
}

void set_time(uint64_t ms) {
    set_now(ms);
}

void set_tick_start(uint32_t ms) {
    g_state.tick_start = ms;
}

void advance(uint32_t ms) {
    set_now(run_time() + ms);
}

void set_frame_rate(int fps) {
    g_state.fps = fps > 0 ? fps : 0;
}

void set_display_available(int available) {
    g_state.display_available = available ? 1 : 0;
}

void add_key(uint64_t at_ms, int vk, uint32_t hold_ms) {
    insert_event(at_ms, zanplat::make_event(zanplat::BE_KEY, vk, 1, 0));
    insert_event(at_ms + hold_ms, zanplat::make_event(zanplat::BE_KEY, vk, 0, 0));
}

void add_focus_loss(uint64_t at_ms, uint32_t away_ms) {
    insert_event(at_ms, zanplat::make_event(zanplat::BE_ACTIVATE, 0, 0, 0));
    insert_event(at_ms + away_ms, zanplat::make_event(zanplat::BE_ACTIVATE, 0, 0, 1));
}

void add_close(uint64_t at_ms) {
    insert_event(at_ms, zanplat::make_event(zanplat::BE_CLOSE, 0, 0, 0));
}

void add_expose(uint64_t at_ms) {
    insert_event(at_ms, zanplat::make_event(zanplat::BE_EXPOSE, 0, 0, 0));
}

int parse_script(const char* script, char* error, int error_size) {
    // The events go in as add_key, add_focus_loss and add_close would put them, in one merge:
    // a long script given in any order costs n log n, not n squared.
    std::vector<zanplat::TimedEvent> parsed;
    if (!zanplat::parse_key_script(script, &parsed, error, error_size))
        return 0;
    std::vector<ScriptEvent> batch;
    batch.reserve(parsed.size());
    for (const zanplat::TimedEvent& e : parsed) {
        ScriptEvent event;
        event.at = e.at;
        event.event = e.event;
        batch.push_back(event);
    }
    insert_events(&batch);
    return 1;
}

uint64_t last_event_time() {
    uint64_t last = 0;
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
