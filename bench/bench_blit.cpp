// Speed of the software DirectDraw's Blt: 640 x 480 colour fill, copy and keyed copy, and a
// 16-row keyed line onto a clipped back buffer, each beside memset/memcpy of the same bytes.
#include <benchmark/benchmark.h>
#include <ddraw.h>
#include <string.h>
#include <vector>

#include <zan/platform/headless/headless.h>
#include <zan/platform/test_controls.h>

namespace {

// Used twice: paint fills the gaps between strokes with it, and offscreen makes it both ends of
// each source surface's colour-key range, so keyed blits skip this one value alone.
const uint16_t kKey = 0xF81F;

// The display as the program makes it: 640 x 480 x 16, two back buffers, the back buffer
// clipped to the screen; an off-screen 640 x 480 picture and a 600 x 16 line of text-like
// pixels with the magenta key.
struct Display {
    IDirectDraw* dd = nullptr;
    IDirectDrawSurface* front = nullptr;
    IDirectDrawSurface* back = nullptr;
    IDirectDrawSurface* picture = nullptr;
    IDirectDrawSurface* line = nullptr;
    // Each holds 640 * 480 16-bit values, exactly kScreenBytes, so the memset and memcpy baselines
    // touch as many bytes as a full-screen Blt.
    std::vector<uint16_t> plain_src, plain_dst;

    // No DDSD_PIXELFORMAT is given, so the surface takes the display mode's 16-bit format; the key
    // is set at once so DDBLT_KEYSRC blits from it skip kKey pixels.
    static IDirectDrawSurface* offscreen(IDirectDraw* dd, int w, int h) {
        DDSURFACEDESC d;
        memset(&d, 0, sizeof(d));
        d.dwSize = sizeof(d);
        d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        d.dwWidth = (DWORD)w;
        d.dwHeight = (DWORD)h;
        d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        IDirectDrawSurface* s = nullptr;
        dd->CreateSurface(&d, &s, NULL);
        DDCOLORKEY key = {kKey, kKey};
        s->SetColorKey(DDCKEY_SRCBLT, &key);
        return s;
    }

    // Glyph-like content: strokes a few pixels wide separated by key, as printed text is.
    static void paint(IDirectDrawSurface* s) {
        DDSURFACEDESC d;
        memset(&d, 0, sizeof(d));
        d.dwSize = sizeof(d);
        s->Lock(NULL, &d, DDLOCK_WAIT, NULL);
        for (DWORD y = 0; y < d.dwHeight; y++) {
            // Rows are stepped by lPitch, not width * 2, since a locked row may be longer than its
            // visible pixels.
            uint16_t* row = (uint16_t*)((uint8_t*)d.lpSurface + y * d.lPitch);
            // Worked for y = 0: x 0-2 give (x / 3) % 3 = 0 and are drawn, 3-8 are key, 9-11 are
            // drawn again; every four rows the strokes move three columns.
            for (DWORD x = 0; x < d.dwWidth; x++)
                row[x] = ((x / 3 + y / 4) % 3 == 0) ? (uint16_t)(0x07E0 + (x & 31)) : kKey;
        }
        s->Unlock(d.lpSurface);
    }

    Display() {
        zanheadless::reset();
        zanheadless::set_real_clock(1);
        zan_dd_set_pixel_layout(0);
        DirectDrawCreate(NULL, &dd, NULL);
        // The exclusive full-screen level comes first, as DirectDraw needs it before
        // SetDisplayMode and a flipping primary.
        dd->SetCooperativeLevel((HWND)(uintptr_t)1, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE);
        dd->SetDisplayMode(640, 480, 16);
        DDSURFACEDESC p;
        memset(&p, 0, sizeof(p));
        p.dwSize = sizeof(p);
        p.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
        p.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        p.dwBackBufferCount = 2;
        dd->CreateSurface(&p, &front, NULL);
        DDSCAPS caps = {DDSCAPS_BACKBUFFER};
        front->GetAttachedSurface(&caps, &back);
        IDirectDrawClipper* clipper = nullptr;
        dd->CreateClipper(0, &clipper, NULL);
        // Laid out as RGNDATA expects: the header immediately followed by its rectangles, here one
        // covering the whole 640 x 480 screen.
        struct {
            RGNDATAHEADER h;
            RECT r;
        } rgn;
        memset(&rgn, 0, sizeof(rgn));
        rgn.h.dwSize = sizeof(RGNDATAHEADER);
        rgn.h.iType = RDH_RECTANGLES;
        rgn.h.nCount = 1;
        rgn.h.nRgnSize = sizeof(RECT);
        rgn.r = RECT{0, 0, 640, 480};
        rgn.h.rcBound = rgn.r;
        clipper->SetClipList((LPRGNDATA)&rgn, 0);
        back->SetClipper(clipper);
        // The back buffer now holds its own reference to the clipper, so the local one is dropped
        // here.
        clipper->Release();
        picture = offscreen(dd, 640, 480);
        line = offscreen(dd, 600, 16);
        paint(picture);
        paint(line);
        plain_src.assign(640 * 480, 0x1234);
        plain_dst.assign(640 * 480, 0);
    }

    ~Display() {
        line->Release();
        picture->Release();
        back->Release();
        front->Release();
        dd->Release();
    }
};

// Built on the first call and shared by every benchmark after it, so set-up stays outside the
// timed loops; destroyed at exit.
Display& display() {
    static Display d;
    return d;
}

// Two bytes per pixel at 16 bits: 640 * 480 * 2 = 614400; the line is 600 * 16 * 2 = 19200.
const size_t kScreenBytes = 640 * 480 * 2;
const size_t kLineBytes = 600 * 16 * 2;

void BM_Fill640x480(benchmark::State& state) {
    Display& d = display();
    DDBLTFX fx;
    memset(&fx, 0, sizeof(fx));
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = 0x1234;
    for (auto _ : state) {
        // A NULL destination rectangle means the whole back buffer, filled with fx.dwFillColor.
        d.back->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
        // Keeps the compiler from treating the writes as dead between iterations.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)kScreenBytes);
}

void BM_Memset640x480(benchmark::State& state) {
    Display& d = display();
    for (auto _ : state) {
        memset(d.plain_dst.data(), 0x12, kScreenBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)kScreenBytes);
}

void BM_Copy640x480(benchmark::State& state) {
    Display& d = display();
    for (auto _ : state) {
        // Both rectangles NULL: the whole picture onto the whole back buffer, the same size, so
        // nothing is stretched.
        d.back->Blt(NULL, d.picture, NULL, DDBLT_WAIT, NULL);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)kScreenBytes);
}

void BM_KeyedCopy640x480(benchmark::State& state) {
    Display& d = display();
    for (auto _ : state) {
        // With DDBLT_KEYSRC the picture's kKey pixels, two thirds of it by paint's pattern, leave
        // the back buffer unchanged.
        d.back->Blt(NULL, d.picture, NULL, DDBLT_WAIT | DDBLT_KEYSRC, NULL);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)kScreenBytes);
}

void BM_Memcpy640x480(benchmark::State& state) {
    Display& d = display();
    for (auto _ : state) {
        memcpy(d.plain_dst.data(), d.plain_src.data(), kScreenBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)kScreenBytes);
}

// A printed line: 600 x 16 keyed onto the back buffer, its last 40 columns past the right edge
// and cut by the clipper.
void BM_KeyedLineClipped(benchmark::State& state) {
    Display& d = display();
    // 600 wide and 16 high like the line, so no stretch; 680 - 640 = 40 columns fall outside the
    // clip list and 560 are drawn, while the byte count still reports all 19200.
    RECT at = {80, 200, 680, 216};
    for (auto _ : state) {
        d.back->Blt(&at, d.line, NULL, DDBLT_WAIT | DDBLT_KEYSRC, NULL);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)kLineBytes);
}

void BM_MemcpyLine(benchmark::State& state) {
    Display& d = display();
    for (auto _ : state) {
        // Copies only the first 19200 bytes of the screen-sized buffers.
        memcpy(d.plain_dst.data(), d.plain_src.data(), kLineBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)kLineBytes);
}

BENCHMARK(BM_Fill640x480);
BENCHMARK(BM_Memset640x480);
BENCHMARK(BM_Copy640x480);
BENCHMARK(BM_KeyedCopy640x480);
BENCHMARK(BM_Memcpy640x480);
BENCHMARK(BM_KeyedLineClipped);
BENCHMARK(BM_MemcpyLine);

}  // namespace

BENCHMARK_MAIN();
