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

namespace {

const char* const kLines[12] = {
    "The quick brown fox jumps over the lazy dog while the cat watches it.",
    "Glyphs are cut out of pictures and drawn as runs of equal pixel values.",
    "Every frame is cleared, twelve lines are printed and the page is flipped.",
    "A line of text costs one lock per glyph and one write per inked pixel.",
    "Sphinx of black quartz, judge my vow; pack my box with five dozen jugs.",
    "How vexingly quick daft zebras jump when the wizard quickly boxes them.",
    "The off-screen route draws into a scratch bitmap and blits it with a key.",
    "The direct route writes the glyph runs straight into the back buffer.",
    "Numbers too: 0123456789, and punctuation such as (a), [b], {c} and d!",
    "Bright vixens jump; dozy fowl quack while the five boxing wizards jump.",
    "Jackdaws love my big sphinx of quartz, and so do the other quiet birds.",
    "Measured in instructions per frame, which the shared machines keep steady.",
};

LRESULT CALLBACK window_proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefWindowProcA(w, m, wp, lp);
}

// The display set up as the program does it (window, 640 x 480 x 16, flipping chain), and arial.
struct Display {
    ZANFont arial;
    bool ready = false;

    Display() {
        zanheadless::reset();
        zan_platform_reset();
        WNDCLASSA wc;
        memset(&wc, 0, sizeof wc);
        wc.lpfnWndProc = window_proc;
        wc.lpszClassName = "ZANBENCHWORKLOAD";
        RegisterClassA(&wc);
        main_window = CreateWindowExA(0, "ZANBENCHWORKLOAD", "bench", WS_POPUP | WS_VISIBLE, 0, 0,
                                      640, 480, nullptr, nullptr, nullptr, nullptr);
        ZANText result = Set_Video_Mode(640, 480, 16);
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
    const uint16_t color = RGB16(255, 255, 0);
    for (auto _ : state) {
        back_buffer.clear();
        for (int i = 0; i < 12; i++) {
            d.arial.print_left_solid(&back_buffer, ZANText(kLines[i]), 8, 12 + 38 * i, color, clip);
        }
        Flip_Screen();
    }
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
