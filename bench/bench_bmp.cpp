// Benchmark of the picture loader: 24-bit pictures of 640 x 480 and 1024 x 1024 and an 8-bit one
// of 1024 x 1024, each beside reading the same file alone through OpenFile/_lread/_lclose.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <unistd.h>
#include <vector>
#include <windows.h>

#include <zan/color/colors.h>
#include <zan/display/bmp_loader.h>

namespace {

// Stores x little-endian, low byte first: 54 at position 10 becomes 54, 0, 0, 0.
void put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int k = 0; k < 4; k++) {
        v[at + (size_t)k] = (uint8_t)(x >> (8 * k));
    }
}

// Writes a standard bottom-up bitmap file of the given size filled with a pattern; gives its
// path (in /tmp, removed at exit).
std::string make_picture(int width, int height, int bits) {
    size_t row_bytes = (size_t)width * (size_t)(bits / 8);
    // Rows are padded to a multiple of 4 bytes: 10 pixels at 24 bits are 30 bytes, stored as 32;
    // 640 or 1024 pixels need no padding.
    size_t stride = (row_bytes + 3) & ~(size_t)3;
    // 256 palette entries of 4 bytes for the 8-bit picture.
    size_t palette = bits == 8 ? 1024 : 0;
    // 54 is the 14-byte file header plus the 40-byte info header.
    size_t offset = 54 + palette;
    // Zero-filled, so row padding and the header fields not written below, compression among them,
    // stay 0.
    std::vector<uint8_t> f(offset + stride * (size_t)height, 0);
    f[0] = 'B';
    f[1] = 'M';
    put32(f, 2, (uint32_t)f.size());
    put32(f, 10, (uint32_t)offset);
    put32(f, 14, 40);
    put32(f, 18, (uint32_t)width);
    // A positive height marks the rows as stored bottom-up.
    put32(f, 22, (uint32_t)height);
    f[26] = 1;
    f[28] = (uint8_t)bits;
    put32(f, 34, (uint32_t)(stride * (size_t)height));
    for (size_t i = 0; i < palette; i++) {
        f[54 + i] = (uint8_t)(i * 7);
    }
    for (int r = 0; r < height; r++) {
        for (size_t x = 0; x < row_bytes; x++) {
            f[offset + (size_t)r * stride + x] = (uint8_t)(x * 13 + (size_t)r * 3);
        }
    }
    // The process id in the name keeps simultaneous runs from writing over each other's files.
    std::string path = "/tmp/bench_bmp_" + std::to_string(getpid()) + "_" + std::to_string(width) +
                       "x" + std::to_string(height) + "_" + std::to_string(bits) + ".bmp";
    FILE* out = fopen(path.c_str(), "wb");
    if (out != nullptr) {
        fwrite(f.data(), 1, f.size(), out);
        fclose(out);
    }
    return path;
}

struct Picture {
    int width, height, bits;
    std::string path;
};

Picture pictures[] = {{640, 480, 24, ""}, {1024, 1024, 24, ""}, {1024, 1024, 8, ""}};

// An empty path means the file is not written yet; each picture is written at most once per run.
const Picture& picture(int index) {
    Picture& p = pictures[index];
    if (p.path.empty()) {
        p.path = make_picture(p.width, p.height, p.bits);
    }
    return p;
}

void BM_LoadBmp(benchmark::State& state) {
    detect_pixel_format(0xF800, 0x07E0, 0x001F);
    const Picture& p = picture((int)state.range(0));
    for (auto _ : state) {
        int w = 0, h = 0;
        // read_bmp_file hands back a buffer the caller releases with free.
        uint16_t* pixels = read_bmp_file(p.path.c_str(), &w, &h);
        if (pixels == nullptr) {
            state.SkipWithError("load failed");
            // The benchmark library needs the loop left after SkipWithError.
            break;
        }
        benchmark::DoNotOptimize(pixels);
        free(pixels);
    }
    state.SetLabel(std::to_string(p.width) + "x" + std::to_string(p.height) + " " +
                   std::to_string(p.bits) + "-bit");
    state.SetItemsProcessed(state.iterations() * p.width * p.height);
}

// The file read alone: open, one read of the whole file into a buffer, close.
void BM_ReadFileOnly(benchmark::State& state) {
    const Picture& p = picture((int)state.range(0));
    // The same size make_picture writes: 640 x 480 x 24 gives 54 + 1920 * 480 = 921654 bytes.
    size_t size = 54 + (p.bits == 8 ? 1024 : 0) +
                  (((size_t)p.width * (size_t)(p.bits / 8) + 3) & ~(size_t)3) * (size_t)p.height;
    std::vector<uint8_t> buffer(size);
    for (auto _ : state) {
        OFSTRUCT info;
        HFILE f = OpenFile(p.path.c_str(), &info, OF_READ);
        UINT got = _lread(f, buffer.data(), (UINT)size);
        _lclose(f);
        benchmark::DoNotOptimize(got);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetLabel(std::to_string(p.width) + "x" + std::to_string(p.height) + " " +
                   std::to_string(p.bits) + "-bit");
    state.SetBytesProcessed(state.iterations() * (int64_t)size);
}

// DenseRange(0, 2) passes indexes 0, 1 and 2, one per entry of pictures.
BENCHMARK(BM_LoadBmp)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadFileOnly)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

// Its own main rather than BENCHMARK_MAIN, so the written pictures can be removed after all
// benchmarks end.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const Picture& p : pictures) {
        if (!p.path.empty()) {
            unlink(p.path.c_str());
        }
    }
    return 0;
}
