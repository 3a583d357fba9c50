// Wall time of the fixed 640 x 480 text frame (clear, 12 lines of 68-72 characters in arial,
// flip) through the direct and the off-screen route, beside what it costs the machine to set
// and copy a frame's memory once (memset + memcpy of 640 x 480 x 2 bytes), all in one run so
// that the ratio holds on a shared machine. The same frames are counted in instructions by
// bench/instructions.sh.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <string.h>
#include <vector>
#include <windows.h>

#include <zan/display/ZANBitmap.h>
#include <zan/display/video_mode.h>
#include <zan/platform/headless/headless.h>
#include <zan/platform/test_controls.h>
#include <zan/text/ZANFont.h>

#include "workload.h"

namespace {

// The display set up as the program does it (window, 640 x 480 x 16, flipping chain), and arial.
struct Display {
    ZANFont arial;
    bool ready = false;

    Display() {
        ZANText result = workload::open_display("ZANBENCHWORKLOAD");
        ready = strcmp(result.buffer, "No Errors") == 0 &&
                arial.load_file(ZAN_SOURCE_DIR "/assets/arial.bmp") == 1;
        if (!ready)
            fprintf(stderr, "bench_workload: no display or no font\n");
    }
};

Display& display() {
    static Display d;
    return d;
}

void BM_WorkloadFrame(benchmark::State& state) {
    Display& d = display();
    if (!d.ready) {
        state.SkipWithError("no display");
        return;
    }
    const int clip = (int)state.range(0);
    for (auto _ : state)
        workload::draw_frame(&d.arial, clip);
}
BENCHMARK(BM_WorkloadFrame)->ArgName("offscreen")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The floor the workload is measured against: one frame's memory set, then copied.
void BM_MemsetMemcpyFrame(benchmark::State& state) {
    const size_t bytes = 640 * 480 * 2;
    std::vector<unsigned char> a(bytes), b(bytes);
    for (auto _ : state) {
        memset(a.data(), 0x5A, bytes);
        memcpy(b.data(), a.data(), bytes);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemsetMemcpyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
