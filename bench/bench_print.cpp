// Speed of text output with the program's arial font: a 70-character line on the direct and the
// off-screen route, and a 940-character justified paragraph with an initial in a dual gradient.
#include <benchmark/benchmark.h>
#include <ddraw.h>
#include <string.h>
#include <string>

#include <zan/color/colors.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/video_mode.h>
#include <zan/platform/headless/headless.h>
#include <zan/platform/test_controls.h>
#include <zan/text/ZANFont.h>

namespace {

// A DirectDraw object, the 5-6-5 layout, a 640 x 480 target clipped to itself as the back buffer
// is, and the arial and magik fonts.
struct Setup {
    ZANBitmap* target = nullptr;
    ZANFont arial;
    ZANFont magik;

    Setup() {
        zanheadless::reset();
        zanheadless::set_real_clock(1);
        zan_dd_set_pixel_layout(0);
        detect_pixel_format(0xF800, 0x07E0, 0x001F);
        DirectDrawCreate(nullptr, &lpdd, nullptr);
        target = new ZANBitmap(1);
        target->create(640, 480, 0);
        target->set_clipper(0, 0, 640, 480);
        arial.load_file(ZAN_SOURCE_DIR "/assets/arial.bmp");
        magik.load_file(ZAN_SOURCE_DIR "/assets/magik.bmp");
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// 70 characters of ordinary text.
const char* const kLine = "Frames per second: 60. Nodes: 12. The quick brown fox jumps over it.";

std::string paragraph_text() {
    const std::string sentence =
        "Text is cut out of pictures glyph by glyph and set in justified paragraphs. ";
    std::string t;
    while (t.size() < 940)
        t += sentence;
    t.resize(940);
    return t;
}

void BM_print_solid_line(benchmark::State& state) {
    Setup& s = setup();
    ZANText line(kLine);
    line.length = 70;
    for (auto _ : state) {
        s.arial.print_solid(s.target, line, 0, 20, 0xFFFF, 0.0f);
    }
    state.counters["per_char"] = benchmark::Counter(
        70.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_print_solid_line)->Unit(benchmark::kMicrosecond);

void BM_Cprint_solid_line(benchmark::State& state) {
    Setup& s = setup();
    ZANText line(kLine);
    line.length = 70;
    for (auto _ : state) {
        s.arial.Cprint_solid(s.target, line, 0, 20, 0xFFFF, 0.0f);
    }
    state.counters["per_char"] = benchmark::Counter(
        70.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Cprint_solid_line)->Unit(benchmark::kMicrosecond);

void BM_print_paragraph_initial_dual_gradient(benchmark::State& state) {
    Setup& s = setup();
    const ZANText text(paragraph_text().c_str());
    ZANFourColors four;
    four.set(255, 255, 120, 80, 200, 255, 255, 80, 40, 40, 255, 80);
    for (auto _ : state) {
        s.arial.print_paragraph_initial_dual_gradient(s.target, text, 0, 640, 40, &four, &s.magik,
                                                      3, 1, 3);
    }
    state.counters["per_char"] = benchmark::Counter(
        940.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_print_paragraph_initial_dual_gradient)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
