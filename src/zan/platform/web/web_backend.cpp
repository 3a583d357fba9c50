// The web backend: the program's frames on the page's <canvas>, the browser's clock, keys from
// the page's key events (queued by page.js with their virtual-key codes), and focus and
// visibility of the page as activation, so that the program rests while it is hidden. The
// program's blocking loop runs under Asyncify: each present puts the frame on the canvas and
// gives the browser its turn until the next animation frame.
//
// Deterministic mode (the page's address names a frame rate): a virtual clock as the headless
// backend's (a waiting present moves it to the next frame boundary, Sleep adds to it), keys and
// closes from a key script, DOM input ignored, and frames handed to the page by number or as
// the frame on screen at a time. The page then yields to the browser only about every 16 ms of
// work, so a long run takes as little real time as the machine allows.
//
// Index of this file (each part begins at its "[SECTION]" line):
//   Page calls      the JavaScript side of the seam (page.js keeps the page's state)
//   State           mode, virtual clock, script, colour table, frames kept for the page
//   Backend seam    display, present, event poll, ticks and sleep
//   End of a run    frames still owed to the page, the result and the log
#include <zan/platform/web/web.h>

#include <algorithm>
#include <emscripten.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <vector>

#include <zan/base/pixel_format.h>
#include <zan/platform/backend.h>
#include <zan/platform/core/key_script.h>

// [SECTION] Page calls

// 1 when the page has a canvas to draw on.
EM_JS(int, zan_js_open, (), { return Module.zanPage.open(); });
EM_JS(void, zan_js_set_mode, (const char* title, int width, int height),
      { Module.zanPage.setMode(UTF8ToString(title), width, height); });
// Puts width x height RGBA pixels at `rgba` on the canvas.
EM_JS(void, zan_js_show, (const void* rgba, int width, int height),
      { Module.zanPage.show(rgba, width, height); });
// The program's turn is over until the browser shows its next frame (real time), or until the
// browser has had a turn (deterministic mode).
EM_ASYNC_JS(void, zan_js_wait_frame, (), { await Module.zanPage.waitFrame(); });
EM_ASYNC_JS(void, zan_js_yield, (), { await Module.zanPage.yieldTurn(); });
// Takes the oldest queued page event into out[0..3] (type, vk, down, active); 0 when none.
EM_JS(int, zan_js_poll, (int* out), { return Module.zanPage.poll(out); });
// Deterministic mode: the frame rate (0 = real time), the key script (malloc'd, may be empty),
// the close time (0 = none) and the frames asked for (kind 0 by number, 1 by time).
EM_JS(int, zan_js_fps, (), { return Module.zanPage.config.fps | 0; });
EM_JS(char*, zan_js_script, (), {
    var s = Module.zanPage.config.script || "";
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});
EM_JS(int, zan_js_close_at, (), { return Module.zanPage.config.close >>> 0; });
EM_JS(int, zan_js_request_count, (), { return Module.zanPage.config.requests.length; });
EM_JS(int, zan_js_request, (int index, int* kind),
      {
          var r = Module.zanPage.config.requests[index];
          HEAP32[kind >> 2] = r.kind;
          return r.value >>> 0;
      });
// Hands a kept frame to the page (kind and value as asked, the frame's number and time).
EM_JS(void, zan_js_expose,
      (int kind, uint32_t value, const void* rgba, int width, int height, uint32_t number,
       uint32_t time_ms),
      { Module.zanPage.expose(kind, value >>> 0, rgba, width, height, number >>> 0, time_ms >>> 0); });
EM_JS(void, zan_js_bad_script, (const char* error),
      { Module.zanPage.fail("key script: " + UTF8ToString(error)); });
EM_JS(void, zan_js_ended, (int result, const char* log, uint32_t frames, uint32_t end_ms),
      { Module.zanPage.ended(result, UTF8ToString(log), frames >>> 0, end_ms >>> 0); });

// [SECTION] State
namespace {

enum RequestKind { BY_NUMBER = 0, BY_TIME = 1 };

// A frame the page asked for: the frame with that number, or the one on screen at that time
// (the last one presented at or before it).
struct Request {
    int kind;
    uint32_t value;
    int done;
};

// A converted frame kept for the page.
struct Kept {
    std::vector<uint32_t> rgba;
    int width = 0, height = 0;
    uint32_t number = 0;  // 1 for the first frame presented
    uint32_t time_ms = 0;
    int valid = 0;
};

struct WebState {
    int opened = 0;
    int fps = 0;  // > 0: deterministic mode on the virtual clock
    uint32_t virtual_ms = 0;
    double real_start = 0;
    double last_yield = 0;
    std::vector<zanplat::TimedEvent> events;  // by time, ties in script order
    size_t next_event = 0;
    std::vector<Request> requests;
    // 16-bit pixel -> RGBA (bytes R, G, B, 255 in memory), for the format it was made for.
    std::vector<uint32_t> table;
    const ZANPixelFormat* table_format = nullptr;
    Kept kept[2];  // the frame just presented and the one before it
    int current = 0;
    uint32_t frames = 0;
};

WebState g_web;

bool earlier(const zanplat::TimedEvent& a, const zanplat::TimedEvent& b) {
    return a.at < b.at;
}

void read_page_config() {
    g_web.fps = zan_js_fps();
    if (g_web.fps <= 0) {
        g_web.fps = 0;
        g_web.real_start = emscripten_get_now();
        return;
    }
    char* script = zan_js_script();
    char error[256] = "";
    if (!zanplat::parse_key_script(script, &g_web.events, error, (int)sizeof error))
        zan_js_bad_script(error);
    free(script);
    const uint32_t close_at = (uint32_t)zan_js_close_at();
    if (close_at) {
        zanplat::TimedEvent close;
        close.at = close_at;
        close.event = zanplat::BackendEvent{zanplat::BE_CLOSE, 0, 0, 0};
        g_web.events.push_back(close);
    }
    std::stable_sort(g_web.events.begin(), g_web.events.end(), earlier);
    const int count = zan_js_request_count();
    for (int i = 0; i < count; i++) {
        Request r;
        r.value = (uint32_t)zan_js_request(i, &r.kind);
        r.done = 0;
        g_web.requests.push_back(r);
    }
}

uint32_t rgba_of(const ZANPixelFormat& format, uint32_t pixel) {
    uint8_t rgb[3];
    zan_pixel_to_rgb(format, pixel, rgb);
    return (uint32_t)rgb[0] | (uint32_t)rgb[1] << 8 | (uint32_t)rgb[2] << 16 | 0xFF000000u;
}

// The frame as RGBA, each channel widened as the PNG pictures of the headless runs widen it.
// 16-bit pixels go through a table of every pixel value; wider ones are converted one by one.
void convert(const void* pixels, int pitch_bytes, int width, int height,
             const ZANPixelFormat& format, Kept* out) {
    out->rgba.resize((size_t)width * (size_t)height);
    uint32_t* to = out->rgba.data();
    if (format.bytes == 2) {
        if (g_web.table_format != &format) {
            g_web.table.resize(65536);
            for (uint32_t p = 0; p < 65536; p++)
                g_web.table[p] = rgba_of(format, p);
            g_web.table_format = &format;
        }
        const uint32_t* table = g_web.table.data();
        for (int y = 0; y < height; y++) {
            const uint16_t* row =
                (const uint16_t*)((const uint8_t*)pixels + (size_t)y * pitch_bytes);
            for (int x = 0; x < width; x++)
                to[x] = table[row[x]];
            to += width;
        }
    } else {
        for (int y = 0; y < height; y++) {
            const uint8_t* row = (const uint8_t*)pixels + (size_t)y * pitch_bytes;
            for (int x = 0; x < width; x++)
                to[x] = rgba_of(format, zan_load_pixel(row + (size_t)x * format.bytes, format.bytes));
            to += width;
        }
    }
    out->width = width;
    out->height = height;
}

void expose(const Request& r, const Kept& k) {
    zan_js_expose(r.kind, r.value, k.rgba.data(), k.width, k.height, k.number, k.time_ms);
}

// A frame presented at `time_ms` settles every request by time before it: the frame on screen
// then was the one before (if that came at or before the asked time).
void settle_requests_before(uint32_t time_ms) {
    const Kept& before = g_web.kept[g_web.current];
    for (Request& r : g_web.requests) {
        if (r.done || r.kind != BY_TIME || r.value >= time_ms)
            continue;
        r.done = 1;
        if (before.valid && before.time_ms <= r.value)
            expose(r, before);
    }
}

uint32_t now_ms() {
    if (g_web.fps > 0)
        return g_web.virtual_ms;
    return (uint32_t)(uint64_t)(emscripten_get_now() - g_web.real_start);
}

// The browser gets a turn once the program has held it for about a display frame: deterministic
// runs between presents, and any loop that reads the clock or polls for input without
// presenting or sleeping (a wait on the clock would otherwise hold the page for good, since
// neither time events nor keys reach the program while it runs).
void yield_after_a_while() {
    const double now = emscripten_get_now();
    if (now - g_web.last_yield < 16.0)
        return;
    zan_js_yield();
    g_web.last_yield = emscripten_get_now();
}

}  // namespace

// [SECTION] Backend seam

namespace zanplat {

int backend_open_display() {
    if (g_web.opened)
        return 1;
    if (!zan_js_open())
        return 0;
    read_page_config();
    g_web.opened = 1;
    return 1;
}

int backend_set_mode(const char* title, int width, int height) {
    if (!g_web.opened || width <= 0 || height <= 0)
        return 0;
    zan_js_set_mode(title ? title : "", width, height);
    return 1;
}

// The page keeps its canvas and its last frame; a later open finds the same page.
void backend_close_display() {}

void backend_present(const void* pixels, int pitch_bytes, int width, int height,
                     const ZANPixelFormat* format, int wait) {
    if (!g_web.opened || !pixels || !format || width <= 0 || height <= 0)
        return;
    const int deterministic = g_web.fps > 0;
    if (deterministic && wait)
        // The page's virtual clock is the tick counter itself: it wraps round past 2^32 ms.
        g_web.virtual_ms = (uint32_t)next_frame_boundary(g_web.virtual_ms, g_web.fps);
    const uint32_t number = ++g_web.frames;
    const uint32_t time_ms = now_ms();
    if (deterministic)
        settle_requests_before(time_ms);

    g_web.current ^= 1;
    Kept& frame = g_web.kept[g_web.current];
    convert(pixels, pitch_bytes, width, height, *format, &frame);
    frame.number = number;
    frame.time_ms = time_ms;
    frame.valid = 1;

    if (!deterministic) {
        zan_js_show(frame.rgba.data(), width, height);
        // A present that does not wait still lets the browser have its turn once a frame's
        // time has passed, so that a loop of such presents cannot hold the page.
        if (wait) {
            zan_js_wait_frame();
            g_web.last_yield = emscripten_get_now();
        } else {
            yield_after_a_while();
        }
        return;
    }
    for (Request& r : g_web.requests) {
        if (!r.done && r.kind == BY_NUMBER && r.value == number) {
            r.done = 1;
            expose(r, frame);
        }
    }
    const double now = emscripten_get_now();
    if (now - g_web.last_yield >= 16.0) {
        zan_js_show(frame.rgba.data(), width, height);
        zan_js_yield();
        g_web.last_yield = emscripten_get_now();
    }
}

int backend_poll(BackendEvent* event) {
    if (!event || !g_web.opened)
        return 0;
    yield_after_a_while();
    if (g_web.fps > 0) {
        if (g_web.next_event >= g_web.events.size() ||
            g_web.events[g_web.next_event].at > g_web.virtual_ms)
            return 0;
        *event = g_web.events[g_web.next_event++].event;
        return 1;
    }
    int out[4];
    if (!zan_js_poll(out))
        return 0;
    event->type = out[0];
    event->vk = out[1];
    event->down = out[2];
    event->active = out[3];
    return 1;
}

uint32_t backend_ticks() {
    if (g_web.opened)
        yield_after_a_while();
    return now_ms();
}

void backend_sleep(uint32_t ms) {
    if (g_web.fps > 0) {
        g_web.virtual_ms += ms;  // wraps round like the platform's tick counter
        yield_after_a_while();
        return;
    }
    emscripten_sleep(ms);
    g_web.last_yield = emscripten_get_now();
}

}  // namespace zanplat

// [SECTION] End of a run

namespace zanweb {

void run_ended(int result, const char* log) {
    const uint32_t end_ms = now_ms();
    const Kept& last = g_web.kept[g_web.current];
    for (Request& r : g_web.requests) {
        if (r.done)
            continue;
        r.done = 1;
        // The last frame is on screen at the asked time only if the run was still going then.
        if (r.kind == BY_TIME && last.valid && last.time_ms <= r.value && r.value <= end_ms)
            expose(r, last);
    }
    zan_js_ended(result, log ? log : "", g_web.frames, end_ms);
}

}  // namespace zanweb
