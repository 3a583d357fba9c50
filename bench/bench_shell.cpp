// Benchmark of the shell's fixed cost per frame: the seven key-state reads of Reset_Key_Latches
// (each takes the backend's events first), Count_Frame and one empty Pump_Message.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <zan/platform/headless/headless.h>
#include <zan/platform/test_controls.h>

#include "frost/shell/console.h"
#include "frost/shell/frame_rate.h"
#include "frost/shell/keyboard.h"

namespace {

void make_window() {
    zanheadless::reset();
    zan_platform_reset();
    zanheadless::set_real_clock(1);
    WNDCLASS wc;
    memset(&wc, 0, sizeof(wc));
    wc.lpfnWndProc = WindowProc;
    wc.lpszClassName = "WINXCLASS";
    RegisterClass(&wc);
    CreateWindowEx(0, "WINXCLASS", "bench", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                   nullptr, nullptr);
}

void BM_ShellFrameOverhead(benchmark::State& state) {
    make_window();
    for (auto _ : state) {
        Reset_Key_Latches();
        Count_Frame();
        Pump_Message();
    }
    benchmark::DoNotOptimize(frames_per_second);
}
BENCHMARK(BM_ShellFrameOverhead);

void BM_GetAsyncKeyState(benchmark::State& state) {
    make_window();
    for (auto _ : state)
        benchmark::DoNotOptimize(GetAsyncKeyState(VK_UP));
}
BENCHMARK(BM_GetAsyncKeyState);

// Key reads while a long script is pending (nothing due yet): the pending events must not make
// each read slower.
void BM_GetAsyncKeyStateLongScript(benchmark::State& state) {
    make_window();
    zanheadless::set_real_clock(0);
    for (uint32_t i = 0; i < 10000; i++)
        zanheadless::add_key(100000 + i * 10, VK_UP, 5);
    for (auto _ : state)
        benchmark::DoNotOptimize(GetAsyncKeyState(VK_UP));
}
BENCHMARK(BM_GetAsyncKeyStateLongScript);

}  // namespace

BENCHMARK_MAIN();
