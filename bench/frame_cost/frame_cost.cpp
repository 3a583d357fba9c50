// zan-frame-cost: the fixed frames whose cost bench/instructions.sh measures, with a count of the
// heap allocations each frame makes.
//
//   zan-frame-cost workload direct|offscreen   640 x 480 frames: clear, 12 lines of 68-72
//                                              characters in arial, flip (print_left_solid with
//                                              clip 0 or 1)
//   zan-frame-cost workload printed|printed-offscreen N OPACITY
//                                              N workload frames through the printers at
//                                              OPACITY, by the direct or the off-screen route
//   zan-frame-cost workload32 direct|offscreen the same frames on a 640 x 480 x 32 display
//   zan-frame-cost workload32 blend N OPACITY  N frames of the workload's glyphs blended at
//                                              OPACITY (0-255) onto the 32-bit back buffer
//   zan-frame-cost letters plain|wave|wave12   the workload's 12 lines as text handler texts
//                                              (solid, left, off-screen route), without and
//                                              with a wave on every letter (the default wave of
//                                              4 px, or one of 12 px), 20 ms apart
//   zan-frame-cost empty                       the program's frames with no text (clear, the two
//                                              counters, flip)
//   zan-frame-cost demo N [from_ms [to_ms]]    the program running demonstration N (0-3) of the
//                                              menu on the virtual clock (frames from 1.1 s,
//                                              or those between the given virtual times)
//   zan-frame-cost startup                     the program's five font pictures loaded and
//                                              encoded, measured as one frame ("frame 0")
//   zan-frame-cost lockpair                    1,000,000 Lock/Unlock pairs of the back buffer as
//                                              a glyph draw makes them (ZANBitmap::lock and
//                                              unlock), as one frame: its count in millions is
//                                              the instructions of one pair
//
// Run in a directory holding the font pictures. Every frame boundary (each flip) is a
// boundary of callgrind's counts when the program runs under callgrind: the counts of each
// measured frame are dumped as one part, named "frame <virtual ms>". Outside valgrind the
// client requests do nothing. The program prints one line per measured frame:
//   frame <virtual ms> allocations <n>
// where n counts malloc, calloc, realloc, aligned_alloc and posix_memalign calls (operator new
// goes through malloc) between two flips.
#include <malloc.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <windows.h>

// Without valgrind's headers the program still runs and counts allocations.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_DUMP_STATS_AT(name) ((void)(name))
#define CALLGRIND_ZERO_STATS ((void)0)
#define CALLGRIND_START_INSTRUMENTATION ((void)0)
#endif

#include <zan/display/ZANBitmap.h>
#include <zan/display/video_mode.h>
#include <zan/handler/text_handler.h>
#include <zan/platform/headless/headless.h>
#include <zan/platform/test_controls.h>
#include <zan/text/ZANFont.h>

#include "frost/shell/console.h"
#include "frost/shell/keyboard.h"

#include "../workload.h"

// ---- Allocation counting: the C allocation calls wrap the C library's own ----
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {
unsigned long g_allocations = 0;
}

extern "C" {
void* malloc(size_t n) {
    g_allocations++;
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
    g_allocations++;
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
    g_allocations++;
    return __libc_realloc(p, n);
}
void* aligned_alloc(size_t alignment, size_t n) {
    g_allocations++;
    return __libc_memalign(alignment, n);
}
void* memalign(size_t alignment, size_t n) {
    g_allocations++;
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) {
    g_allocations++;
    void* p = __libc_memalign(alignment, n);
    if (!p)
        return 12;  // ENOMEM
    *out = p;
    return 0;
}
void free(void* p) {
    __libc_free(p);
}
}

namespace {

// ---- Frame boundaries ----
struct Counter {
    unsigned long at_last_frame = 0;
    uint32_t measure_from = 0;  // virtual ms: frames before are not reported
    uint32_t empty_from = 0;    // virtual ms: from here on the handler is emptied every frame
    int measuring = 0;
};

void frame_boundary(Counter* c, uint32_t time_ms) {
    const unsigned long allocations = g_allocations - c->at_last_frame;
    if (c->measuring) {
        char name[64];
        snprintf(name, sizeof name, "frame %u", time_ms);
        CALLGRIND_DUMP_STATS_AT(name);
        printf("frame %u allocations %lu\n", time_ms, allocations);
    } else {
        CALLGRIND_ZERO_STATS;
    }
    if (!c->measuring && time_ms >= c->measure_from) {
        // Under callgrind run with --instr-atstart=no, the frames before run uninstrumented.
        CALLGRIND_START_INSTRUMENTATION;
        c->measuring = 1;
    }
    c->at_last_frame = g_allocations;
}

void on_frame(const void*, int, int, int, const ZANPixelFormat*, uint32_t time_ms, uint32_t,
              void* user) {
    Counter* c = static_cast<Counter*>(user);
    if (c->empty_from && time_ms >= c->empty_from)
        text_handler.clear();
    frame_boundary(c, time_ms);
}

// ---- The program's own frames ----
int run_program(const char* script, uint32_t close_at, uint32_t measure_from, uint32_t empty_from) {
    zanheadless::reset();
    zan_platform_reset();
    srand(1);
    unlink("debug.txt");
    char error[128];
    if (!zanheadless::parse_script(script, error, sizeof error)) {
        fprintf(stderr, "zan-frame-cost: %s\n", error);
        return 1;
    }
    zanheadless::add_close(close_at);
    Counter counter;
    counter.measure_from = measure_from;
    counter.empty_from = empty_from;
    zanheadless::set_frame_sink(on_frame, &counter);
    static char instance;
    char command_line[1] = {0};
    WinMain(reinterpret_cast<HINSTANCE>(&instance), nullptr, command_line, 1);
    zanheadless::set_frame_sink(nullptr, nullptr);
    return 0;
}

// Menu scripts: the intro skipped at 100 ms, the demonstration started at 1 s, the window
// closed once its timeline is over.
struct Demo {
    const char* script;
    uint32_t end_ms;
};
const Demo kDemos[4] = {
    {"100 Escape 100; 1000 Enter 100", 96000},
    {"100 Escape 100; 500 Down 100; 1000 Enter 100", 70000},
    {"100 Escape 100; 500 Down 100; 700 Down 100; 1000 Enter 100", 62000},
    {"100 Escape 100; 500 Down 100; 700 Down 100; 900 Down 100; 1000 Enter 100", 101000},
};

// ---- The fixed workload ----
// depth: the display's bits per pixel; opacity below 256: the blended frame at 32 bits (glyph by
// glyph); font_opacity: the printers' opacity.
int run_workload(int clip, int frames, int depth = 16, int opacity = 256, int font_opacity = 255) {
    ZANText result = workload::open_display("ZANFRAMECOST", depth);
    if (strcmp(result.buffer, "No Errors") != 0) {
        fprintf(stderr, "zan-frame-cost: %s\n", result.buffer);
        return 1;
    }
    static ZANFont arial;
    if (!arial.load_file("arial.bmp")) {
        fprintf(stderr, "zan-frame-cost: arial.bmp not found here\n");
        return 1;
    }
    Counter counter;
    counter.measure_from = 40;  // the first two frames settle things first
    zanheadless::set_frame_sink(on_frame, &counter);
    for (int f = 0; f < frames + 3; f++) {
        if (opacity < 256)
            workload::draw_blended_frame(&arial, opacity);
        else
            workload::draw_frame(&arial, clip, font_opacity);
    }
    zanheadless::set_frame_sink(nullptr, nullptr);
    Release_Direct_Draw();
    return 0;
}

// ---- The workload's lines as handler texts, with or without a wave on every letter ----
int run_letters(int wave, int frames) {
    ZANText result = workload::open_display("ZANFRAMECOST");
    if (strcmp(result.buffer, "No Errors") != 0) {
        fprintf(stderr, "zan-frame-cost: %s\n", result.buffer);
        return 1;
    }
    static ZANFont arial;
    if (!arial.load_file("arial.bmp")) {
        fprintf(stderr, "zan-frame-cost: arial.bmp not found here\n");
        return 1;
    }
    for (int i = 0; i < 12; i++) {
        ZANTextCommand c;
        c.duration = 3600000;
        c.font = &arial;
        c.surface = &back_buffer;
        c.position[ZAN_AXIS_LEFT_X] = 8;
        c.position[ZAN_AXIS_RIGHT_X] = 640;
        c.position[ZAN_AXIS_Y] = 12 + 38 * i;
        c.style_group = ZAN_GROUP_LINE;
        c.style = ZAN_STYLE_SOLID;
        c.alignment = ZAN_ALIGN_LEFT;
        c.start_colors.set(255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        // The default wave (4 px, 8 letters, 1 s), or one of `wave` px.
        if (wave) {
            c.effects.apply = ZAN_EFFECT_WAVE;
            c.effects.wave_amplitude = wave;
        }
        ZANTextQueue* queue = new ZANTextQueue;
        queue->add_command(&c);
        text_handler.add_text(ZANText(workload::kLines[i]), queue, 0);
    }
    Counter counter;
    counter.measure_from = 40;  // the first two frames settle things first
    zanheadless::set_frame_sink(on_frame, &counter);
    for (int f = 0; f < frames + 3; f++) {
        zanheadless::advance(20);
        back_buffer.clear();
        text_handler.update();
        Flip_Screen();
    }
    zanheadless::set_frame_sink(nullptr, nullptr);
    text_handler.clear();
    Release_Direct_Draw();
    return 0;
}

// ---- Start-up and the lock of a glyph ----
// The five font pictures of the program, loaded as it loads them at start-up.
const char* const kFontPictures[5] = {"arial.bmp", "swirlfont.bmp", "jungle.bmp", "oldcaps.bmp",
                                      "magik.bmp"};

// Counts from here on as the one measured frame.
void begin_measure(Counter* c) {
    CALLGRIND_ZERO_STATS;
    CALLGRIND_START_INSTRUMENTATION;
    c->measuring = 1;
    c->at_last_frame = g_allocations;
}

int run_startup() {
    static ZANFont fonts[5];
    Counter counter;
    begin_measure(&counter);
    int loaded = 0;
    for (int i = 0; i < 5; i++)
        loaded += fonts[i].load_file(kFontPictures[i]);
    frame_boundary(&counter, 0);
    if (loaded != 5) {
        fprintf(stderr, "zan-frame-cost: %d of the five font pictures found here\n", loaded);
        return 1;
    }
    return 0;
}

int run_lock_pairs() {
    ZANText result = workload::open_display("ZANFRAMECOST");
    if (strcmp(result.buffer, "No Errors") != 0) {
        fprintf(stderr, "zan-frame-cost: %s\n", result.buffer);
        return 1;
    }
    Counter counter;
    HRESULT failed = 0;
    ZANLockedPixels locked;
    // One pair first, so that nothing of a first call is counted.
    failed |= back_buffer.lock(&locked);
    failed |= back_buffer.unlock(locked);
    begin_measure(&counter);
    for (int i = 0; i < 1000000; i++) {
        failed |= back_buffer.lock(&locked);
        failed |= back_buffer.unlock(locked);
    }
    frame_boundary(&counter, 0);
    Release_Direct_Draw();
    if (failed) {
        fprintf(stderr, "zan-frame-cost: a Lock or Unlock failed\n");
        return 1;
    }
    return 0;
}

int usage() {
    fprintf(stderr,
            "usage: zan-frame-cost workload direct|offscreen [frames] | workload "
            "printed|printed-offscreen frames opacity | workload32 "
            "direct|offscreen [frames] | workload32 blend|printed|printed-offscreen frames "
            "opacity | letters "
            "plain|wave|wave12 "
            "[frames] | empty | demo 0-3 [from_ms [to_ms]] | startup | lockpair\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc < 2)
        return usage();
    if (strcmp(argv[1], "workload") == 0 && argc >= 3) {
        const int frames = argc >= 4 ? atoi(argv[3]) : 10;
        if (strcmp(argv[2], "direct") == 0)
            return run_workload(0, frames);
        if (strcmp(argv[2], "offscreen") == 0)
            return run_workload(1, frames);
        // The printers at an opacity on the 16-bit display, by either route.
        if (strcmp(argv[2], "printed") == 0 && argc >= 5)
            return run_workload(0, frames, 16, 256, atoi(argv[4]) & 255);
        if (strcmp(argv[2], "printed-offscreen") == 0 && argc >= 5)
            return run_workload(1, frames, 16, 256, atoi(argv[4]) & 255);
        return usage();
    }
    if (strcmp(argv[1], "workload32") == 0 && argc >= 3) {
        const int frames = argc >= 4 ? atoi(argv[3]) : 10;
        if (strcmp(argv[2], "direct") == 0)
            return run_workload(0, frames, 32);
        if (strcmp(argv[2], "offscreen") == 0)
            return run_workload(1, frames, 32);
        if (strcmp(argv[2], "blend") == 0 && argc >= 5)
            return run_workload(0, frames, 32, atoi(argv[4]) & 255);
        // The printers at an opacity, by the direct or the off-screen route.
        if (strcmp(argv[2], "printed") == 0 && argc >= 5)
            return run_workload(0, frames, 32, 256, atoi(argv[4]) & 255);
        if (strcmp(argv[2], "printed-offscreen") == 0 && argc >= 5)
            return run_workload(1, frames, 32, 256, atoi(argv[4]) & 255);
        return usage();
    }
    if (strcmp(argv[1], "letters") == 0 && argc >= 3) {
        const int frames = argc >= 4 ? atoi(argv[3]) : 10;
        if (strcmp(argv[2], "plain") == 0)
            return run_letters(0, frames);
        if (strcmp(argv[2], "wave") == 0)
            return run_letters(ZAN_WAVE_AMPLITUDE, frames);
        if (strcmp(argv[2], "wave12") == 0)
            return run_letters(12, frames);
        return usage();
    }
    if (strcmp(argv[1], "startup") == 0)
        return run_startup();
    if (strcmp(argv[1], "lockpair") == 0)
        return run_lock_pairs();
    if (strcmp(argv[1], "empty") == 0) {
        // The first demonstration, emptied from 2 s on; frames of 3 to 5 s are measured.
        return run_program(kDemos[0].script, 5000, 3000, 2000);
    }
    if (strcmp(argv[1], "demo") == 0 && argc >= 3) {
        const int n = atoi(argv[2]);
        if (n < 0 || n > 3)
            return usage();
        // Optionally only the frames from one virtual time to another.
        const uint32_t from = argc >= 4 ? (uint32_t)atoi(argv[3]) : 1100;
        const uint32_t to = argc >= 5 ? (uint32_t)atoi(argv[4]) : kDemos[n].end_ms;
        return run_program(kDemos[n].script, to, from, 0);
    }
    return usage();
}
