// Benchmark of reading inline markup as texts are added: texts of n characters, plain, full of
// good tags, full of nested tags and full of bad ones (each drawn as written). The time per
// character stays flat as n grows: the parser is linear in the text's length.
#include <benchmark/benchmark.h>
#include <string>

#include <zan/base/debug_log.h>
#include <zan/handler/text_markup.h>

namespace {

// A text of about n characters made of one repeated piece.
ZANText text_of(const char* piece, int n) {
    std::string s;
    while ((int)s.size() < n)
        s += piece;
    s.resize((size_t)n);
    return ZANText(s.c_str());
}

const char* const kPieces[] = {
    "plain words only ",
    "a {wave}word{/wave} {color=FF8000}b{/color} ",
    "{wave}{shake}{rainbow}{fade}x{/fade}{/rainbow}{/shake}{/wave}",
    "{blink}{/wave}{color=GG}{ ",
};

void BM_ParseMarkup(benchmark::State& state) {
    debug_log.file_name = "";  // the bad texts' lines go nowhere
    const ZANText text = text_of(kPieces[state.range(0)], (int)state.range(1));
    static ZANTextMarkup markup;
    for (auto _ : state) {
        benchmark::DoNotOptimize(markup.parse(text));
    }
    state.SetItemsProcessed(state.iterations() * state.range(1));
}
BENCHMARK(BM_ParseMarkup)
    ->ArgsProduct({{0, 1, 2, 3}, {64, 256, 1023}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
