// Frame cost of the whole program on the headless backend: each demonstration's busiest moment
// beside an empty frame (clear, counters, flip), start-up time to the first frame, peak memory.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <windows.h>

#include <zan/handler/text_handler.h>
#include <zan/platform/headless/headless.h>
#include <zan/platform/test_controls.h>

#include "frost/shell/console.h"
#include "frost/shell/frame_rate.h"
#include "frost/shell/keyboard.h"

namespace {

using Clock = std::chrono::steady_clock;

// The program reads its font pictures from the current directory and appends to debug.txt
// there: run in a scratch directory holding copies of the pictures.
void enter_scratch_dir() {
    static bool done = false;
    if (done)
        return;
    done = true;
    char pattern[] = "/tmp/bench-frames-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir)
        return;
    const char* fonts[] = {"arial.bmp", "swirlfont.bmp", "jungle.bmp", "oldcaps.bmp", "magik.bmp"};
    for (const char* f : fonts) {
        std::string from = std::string(ZAN_SOURCE_DIR) + "/assets/" + f;
        std::string to = std::string(dir) + "/" + f;
        FILE* in = fopen(from.c_str(), "rb");
        FILE* out = fopen(to.c_str(), "wb");
        char buf[65536];
        size_t n;
        while (in && out && (n = fread(buf, 1, sizeof buf, in)) > 0)
            fwrite(buf, 1, n, out);
        if (in)
            fclose(in);
        if (out)
            fclose(out);
    }
    if (chdir(dir) != 0)
        fprintf(stderr, "bench_frames: cannot enter %s\n", dir);
}

// Real time spent on each frame (from one present to the next) and its virtual time.
struct FrameCosts {
    Clock::time_point start;
    Clock::time_point last;
    bool first = true;
    double first_frame_ms = 0;
    uint32_t empty_from = 0;  // from this virtual time on the handler is emptied every frame
    std::vector<uint32_t> times;
    std::vector<double> costs_ns;
};

void on_frame(const void*, int, int, int, const ZANPixelFormat*, uint32_t time_ms, uint32_t,
              void* user) {
    FrameCosts* c = static_cast<FrameCosts*>(user);
    Clock::time_point now = Clock::now();
    if (c->first) {
        c->first_frame_ms = std::chrono::duration<double, std::milli>(now - c->start).count();
        c->first = false;
    } else {
        c->times.push_back(time_ms);
        c->costs_ns.push_back(std::chrono::duration<double, std::nano>(now - c->last).count());
    }
    // Frames of a demonstration without any text: clear, update of nothing, the two numbers,
    // flip and pump.
    if (c->empty_from && time_ms >= c->empty_from)
        text_handler.clear();
    c->last = Clock::now();
}

// Runs the whole program once with the script; the intro is skipped with Escape at 100 ms.
FrameCosts run(const char* script, uint32_t close_at, uint32_t empty_from) {
    enter_scratch_dir();
    zanheadless::reset();
    zan_platform_reset();
    up_latch = down_latch = left_latch = right_latch = 0;
    enter_latch = escape_latch = space_latch = 0;
    frame_counter = fps_start_time = frames_per_second = 0;
    quit_requested = 0;
    srand(1);
    unlink("debug.txt");
    char error[128];
    zanheadless::parse_script(script, error, sizeof error);
    zanheadless::add_close(close_at);
    FrameCosts costs;
    costs.empty_from = empty_from;
    zanheadless::set_frame_sink(on_frame, &costs);
    static char instance;
    char command_line[1] = {0};
    costs.start = Clock::now();
    WinMain(reinterpret_cast<HINSTANCE>(&instance), nullptr, command_line, 1);
    zanheadless::set_frame_sink(nullptr, nullptr);
    return costs;
}

// Mean cost of the frames shown in [from, to) ms.
double mean_cost(const FrameCosts& c, uint32_t from, uint32_t to) {
    double sum = 0;
    int n = 0;
    for (size_t i = 0; i < c.times.size(); i++)
        if (c.times[i] >= from && c.times[i] < to) {
            sum += c.costs_ns[i];
            n++;
        }
    return n ? sum / n : 0;
}

// The busiest half second: the largest median cost over 30 consecutive frames in [from, to)
// (the median keeps a frame slowed by the machine from passing for a busy moment).
double busiest_cost(const FrameCosts& c, uint32_t from, uint32_t to, uint32_t* at) {
    std::vector<size_t> idx;
    for (size_t i = 0; i < c.times.size(); i++)
        if (c.times[i] >= from && c.times[i] < to)
            idx.push_back(i);
    const size_t window = 30;
    double best = 0;
    std::vector<double> w(window);
    for (size_t k = 0; k + window <= idx.size(); k++) {
        for (size_t j = 0; j < window; j++)
            w[j] = c.costs_ns[idx[k + j]];
        std::nth_element(w.begin(), w.begin() + window / 2, w.end());
        if (w[window / 2] > best) {
            best = w[window / 2];
            *at = c.times[idx[k]];
        }
    }
    return best;
}

double empty_frame_cost() {
    static double cost = 0;
    if (cost == 0) {
        // The first demonstration, emptied from 2 s on; measured over 8 seconds of frames.
        for (int i = 0; i < 3; i++) {
            FrameCosts c = run("100 Escape 100; 1000 Enter 100", 11000, 2000);
            double m = mean_cost(c, 3000, 11000);
            if (cost == 0 || m < cost)
                cost = m;
        }
    }
    return cost;
}

struct DemoCase {
    const char* script;
    uint32_t end_ms;  // virtual time by which the demonstration's timeline is over
};

// Menu index -> script starting that demonstration at about 1 s.
const DemoCase kDemos[4] = {
    {"100 Escape 100; 1000 Enter 100", 96000},
    {"100 Escape 100; 500 Down 100; 1000 Enter 100", 70000},
    {"100 Escape 100; 500 Down 100; 700 Down 100; 1000 Enter 100", 62000},
    {"100 Escape 100; 500 Down 100; 700 Down 100; 900 Down 100; 1000 Enter 100", 101000},
};

void BM_DemoBusiestFrame(benchmark::State& state) {
    const DemoCase& d = kDemos[state.range(0)];
    const double empty = empty_frame_cost();
    double busiest = 0, mean = 0;
    uint32_t at = 0;
    for (auto _ : state) {
        FrameCosts c = run(d.script, d.end_ms, 0);
        busiest = busiest_cost(c, 1100, d.end_ms, &at);
        mean = mean_cost(c, 1100, d.end_ms);
        state.SetIterationTime(busiest * 1e-9);
    }
    state.counters["busiest_fps"] = 1e9 / busiest;
    state.counters["busiest_at_s"] = (at - 1000) / 1000.0;  // seconds into the demonstration
    state.counters["mean_fps"] = 1e9 / mean;
    state.counters["empty_fps"] = 1e9 / empty;
    state.counters["busiest_vs_empty"] = busiest / empty;
}
BENCHMARK(BM_DemoBusiestFrame)
    ->ArgName("demo")
    ->DenseRange(0, 3)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    double cost = 0;
    for (auto _ : state) {
        FrameCosts c = run("100 Escape 100; 1000 Enter 100", 11000, 2000);
        cost = mean_cost(c, 3000, 11000);
        state.SetIterationTime(cost * 1e-9);
    }
    state.counters["empty_fps"] = 1e9 / cost;
}
BENCHMARK(BM_EmptyFrame)->Iterations(3)->UseManualTime()->Unit(benchmark::kMicrosecond);

// From WinMain to the first presented frame: log, window, video mode, five font pictures
// loaded, the intro's nodes added and its first frame drawn.
void BM_StartUpToFirstFrame(benchmark::State& state) {
    double ms = 0;
    for (auto _ : state) {
        FrameCosts c = run("50 Escape 100", 300, 0);
        ms = c.first_frame_ms;
        state.SetIterationTime(ms * 1e-3);
    }
    state.counters["first_frame_ms"] = ms;
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_kib"] = static_cast<double>(usage.ru_maxrss);
}
BENCHMARK(BM_StartUpToFirstFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
