// Speed of the RLE sprite draws: a glyph-sized sprite (10 x 16) and a large one (30 x 48) drawn
// into an off-screen bitmap by each of the four draws, reported per glyph and per pixel.
#include <benchmark/benchmark.h>
#include <vector>

#include <zan/display/ZANBitmap.h>
#include <zan/display/ZANRLE.h>
#include <zan/display/video_mode.h>
#include <zan/platform/headless/headless.h>
#include <zan/platform/test_controls.h>

namespace {

// A glyph-like picture: an outlined letter shape, transparent (0) around and inside it.
std::vector<uint16_t> glyph_pixels(int width, int height) {
    std::vector<uint16_t> p((size_t)width * height, 0);
    int stroke = width / 5 > 0 ? width / 5 : 1;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            bool left = x < stroke;
            bool right = x >= width - stroke;
            bool top = y < stroke;
            bool bar = y >= height / 2 - stroke / 2 && y < height / 2 + (stroke + 1) / 2;
            if (left || right || top || bar)
                p[(size_t)y * width + x] = (uint16_t)(0x07E0 + y);
        }
    }
    return p;
}

struct Setup {
    ZANBitmap target{1};
    ZANColorGradientTable gradient;
    Setup() {
        zanheadless::reset();
        zan_dd_set_pixel_layout(0);
        detect_pixel_format(0xF800, 0x07E0, 0x001F);
        DirectDrawCreate(nullptr, &lpdd, nullptr);
        target.create(256, 64, 0);
        gradient.create(64, 255, 0, 0, 0, 0, 255);
    }
    ~Setup() {
        target.create(0, 0, 0);  // frees the surface (logs nowhere: the log is not opened)
        Release_Direct_Draw();
    }
};

enum Draw { FULL_BLIT, SPRITE, COLORED, GRADIENT };

void BM_Draw(benchmark::State& state) {
    static Setup setup;
    Draw draw = (Draw)state.range(0);
    int width = (int)state.range(1);
    int height = (int)state.range(2);
    std::vector<uint16_t> pixels = glyph_pixels(width, height);
    ZANRLE sprite;
    sprite.width = width;
    sprite.height = height;
    sprite.encode(pixels.data());
    int x = 0;
    for (auto _ : state) {
        switch (draw) {
            case FULL_BLIT:
                sprite.full_blit(&setup.target, x, 8);
                break;
            case SPRITE:
                sprite.draw_full_sprite(&setup.target, x, 8);
                break;
            case COLORED:
                sprite.draw_full_colored_sprite(&setup.target, x, 8, 0xFFE0);
                break;
            case GRADIENT:
                sprite.draw_vertical_gradient_sprite(&setup.target, x, 8, &setup.gradient);
                break;
        }
        x = (x + 7) & 127;  // move along a line of text
    }
    state.SetItemsProcessed(state.iterations());  // glyphs
    state.counters["pixels"] = benchmark::Counter((double)state.iterations() * width * height,
                                                  benchmark::Counter::kIsRate);
    state.SetLabel(width == 10 ? "glyph 10x16" : "glyph 30x48");
}

void Args(benchmark::internal::Benchmark* b) {
    for (int draw = 0; draw < 4; draw++) {
        b->Args({draw, 10, 16});
        b->Args({draw, 30, 48});
    }
    b->ArgNames({"draw", "w", "h"});
}

BENCHMARK(BM_Draw)->Apply(Args);

// The encoding of a glyph, as the font loader does once per glyph.
void BM_Encode(benchmark::State& state) {
    int width = (int)state.range(0);
    int height = (int)state.range(1);
    std::vector<uint16_t> pixels = glyph_pixels(width, height);
    for (auto _ : state) {
        ZANRLE sprite;
        sprite.width = width;
        sprite.height = height;
        sprite.encode(pixels.data());
        benchmark::DoNotOptimize(sprite.lines);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Encode)->Args({10, 16})->Args({30, 48});

}  // namespace

BENCHMARK_MAIN();
