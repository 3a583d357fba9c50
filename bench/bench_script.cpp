// Benchmark of reading a headless key script: n events given in reverse time order (the worst
// order for inserting them one by one) are parsed and put in time order.
#include <benchmark/benchmark.h>
#include <string>

#include <zan/platform/headless/headless.h>

namespace {

void BM_ParseReverseScript(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::string script;
    for (int i = n; i > 0; i--)
        script += std::to_string(i * 2) + " Left 1;";
    for (auto _ : state) {
        zanheadless::reset();
        benchmark::DoNotOptimize(zanheadless::parse_script(script.c_str(), nullptr, 0));
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ParseReverseScript)->Arg(1000)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
