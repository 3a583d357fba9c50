// Surfaces over memory the caller owns (DDSD_LPSURFACE with DDSD_PITCH): that only the later
// interfaces (IDirectDraw4, IDirectDraw7) make them, as on the system's DirectDraw, and how their
// interfaces lead to each other; what a creation request must say, that the surface uses that
// memory as it is (Lock hands it out, blits and fills land in it and stay inside the rows), and
// that neither Release, display loss nor Restore frees or clears it.
#include <vector>

#include "dd_helpers.h"

namespace {

// Guard value around and between the caller's rows.
const uint8_t kGuard = 0x5A;

DDSURFACEDESC client_desc(DWORD width, DWORD height, LONG pitch, void* memory) {
    DDSURFACEDESC d = offscreen_desc(width, height);
    d.dwFlags |= DDSD_PITCH | DDSD_LPSURFACE;
    d.ddsCaps.dwCaps |= DDSCAPS_SYSTEMMEMORY;
    d.lPitch = pitch;
    d.lpSurface = memory;
    return d;
}

DDPIXELFORMAT rgb16(DWORD r, DWORD g, DWORD b) {
    DDPIXELFORMAT pf;
    memset(&pf, 0, sizeof(pf));
    pf.dwSize = sizeof(pf);
    pf.dwFlags = DDPF_RGB;
    pf.dwRGBBitCount = 16;
    pf.dwRBitMask = r;
    pf.dwGBitMask = g;
    pf.dwBBitMask = b;
    return pf;
}

class ClientMemoryTest : public DDTest {};

TEST_F(ClientMemoryTest, OnlyTheLaterInterfacesTakeTheCallersMemory) {
    std::vector<uint16_t> memory(16, 0x1234);
    DDSURFACEDESC d = client_desc(4, 4, 8, memory.data());
    IDirectDrawSurface* s = nullptr;
    EXPECT_EQ(dd->CreateSurface(&d, &s, NULL), DDERR_INVALIDPARAMS);
    EXPECT_EQ(s, nullptr);
    for (int version : {4, 7}) {
        SCOPED_TRACE(version);
        ASSERT_EQ(create_client(dd, d, &s, version), DD_OK);
        DDSURFACEDESC got;
        memset(&got, 0, sizeof(got));
        got.dwSize = sizeof(got);
        ASSERT_EQ(s->Lock(NULL, &got, DDLOCK_WAIT, NULL), DD_OK);
        EXPECT_EQ(got.lpSurface, (void*)memory.data());
        ASSERT_EQ(s->Unlock(got.lpSurface), DD_OK);
        // Every interface of the surface shares its one reference count.
        IDirectDrawSurface7* s7 = nullptr;
        ASSERT_EQ(s->QueryInterface(IID_IDirectDrawSurface7, (LPVOID*)&s7), DD_OK);
        EXPECT_EQ(s7->AddRef(), 3u);
        EXPECT_EQ(s7->Release(), 2u);
        EXPECT_EQ(s7->Release(), 1u);
        EXPECT_EQ(s->Release(), 0u);
    }
    // The later interfaces lead back to the first; nothing else is offered.
    IDirectDraw7* dd7 = nullptr;
    ASSERT_EQ(dd->QueryInterface(IID_IDirectDraw7, (LPVOID*)&dd7), DD_OK);
    IDirectDraw* first = nullptr;
    ASSERT_EQ(dd7->QueryInterface(IID_IDirectDraw, (LPVOID*)&first), DD_OK);
    EXPECT_EQ(first, dd);
    void* other = (void*)1;
    EXPECT_EQ(dd->QueryInterface(IID_IDirectDrawSurface, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(dd->QueryInterface(IID_IDirectDraw7, nullptr), DDERR_INVALIDPARAMS);
    first->Release();
    dd7->Release();
    // A DDSURFACEDESC2 of another size is refused.
    DDSURFACEDESC2 d2;
    memset(&d2, 0, sizeof(d2));
    d2.dwSize = sizeof(DDSURFACEDESC);
    ASSERT_EQ(dd->QueryInterface(IID_IDirectDraw7, (LPVOID*)&dd7), DD_OK);
    IDirectDrawSurface7* s7 = nullptr;
    EXPECT_EQ(dd7->CreateSurface(&d2, &s7, NULL), DDERR_INVALIDPARAMS);
    dd7->Release();
}

TEST_F(ClientMemoryTest, RequestsAreChecked) {
    std::vector<uint8_t> memory(64 * 64);
    struct Case {
        const char* what;
        DWORD width, height;
        LONG pitch;
        int null_memory;
        DWORD drop_flags;  // description flags left out
        DWORD add_caps;
        HRESULT expected;
    };
    const Case cases[] = {
        {"null memory", 4, 4, 8, 1, 0, 0, DDERR_INVALIDPARAMS},
        {"no pitch flag", 4, 4, 8, 0, DDSD_PITCH, 0, DDERR_INVALIDPARAMS},
        {"no width", 4, 4, 8, 0, DDSD_WIDTH, 0, DDERR_INVALIDPARAMS},
        {"pitch below a row", 4, 4, 6, 0, 0, 0, DDERR_INVALIDPARAMS},
        {"odd pitch", 4, 4, 9, 0, 0, 0, DDERR_INVALIDPARAMS},
        {"negative pitch", 4, 4, -8, 0, 0, 0, DDERR_INVALIDPARAMS},
        {"zero height", 4, 0, 8, 0, 0, 0, DDERR_INVALIDPARAMS},
        {"too wide", 4097, 1, 8200, 0, 0, 0, DDERR_TOOBIGWIDTH},
        {"too high", 1, 4097, 2, 0, 0, 0, DDERR_TOOBIGHEIGHT},
        {"video memory", 4, 4, 8, 0, 0, DDSCAPS_VIDEOMEMORY, DDERR_INVALIDCAPS},
        {"flipping", 4, 4, 8, 0, 0, DDSCAPS_FLIP | DDSCAPS_COMPLEX, DDERR_INVALIDCAPS},
    };
    for (const Case& c : cases) {
        DDSURFACEDESC d =
            client_desc(c.width, c.height, c.pitch, c.null_memory ? nullptr : memory.data());
        d.dwFlags &= ~c.drop_flags;
        d.ddsCaps.dwCaps |= c.add_caps;
        if (c.add_caps & DDSCAPS_VIDEOMEMORY)
            d.ddsCaps.dwCaps &= ~(DWORD)DDSCAPS_SYSTEMMEMORY;
        IDirectDrawSurface* s = nullptr;
        EXPECT_EQ(create_client(dd, d, &s), c.expected) << c.what;
        EXPECT_EQ(s, nullptr) << c.what;
    }
    // A pitch without memory of the caller's is no request the layer knows.
    DDSURFACEDESC d = offscreen_desc(4, 4);
    d.dwFlags |= DDSD_PITCH;
    d.lPitch = 8;
    IDirectDrawSurface* s = nullptr;
    EXPECT_EQ(dd->CreateSurface(&d, &s, NULL), DDERR_INVALIDPARAMS);
    // Only the two 16-bit layouts.
    d = client_desc(4, 4, 8, memory.data());
    d.dwFlags |= DDSD_PIXELFORMAT;
    d.ddpfPixelFormat = rgb16(0x001F, 0x07E0, 0xF800);
    EXPECT_EQ(create_client(dd, d, &s), DDERR_INVALIDPIXELFORMAT);
}

TEST_F(ClientMemoryTest, DrawsLandInTheCallersRowsOnly) {
    // Two pitches: exactly a row, and a row plus an odd number of pixels' worth of gap.
    for (int gap : {0, 6}) {
        const int width = 7, height = 5, pitch = width * 2 + gap, border = 64;
        std::vector<uint8_t> buffer((size_t)border * 2 + (size_t)pitch * height, kGuard);
        uint8_t* rows = buffer.data() + border;
        DDSURFACEDESC d = client_desc(width, height, pitch, rows);
        IDirectDrawSurface* s = nullptr;
        ASSERT_EQ(create_client(dd, d, &s), DD_OK);

        // The description and Lock show the caller's memory and pitch.
        DDSURFACEDESC got;
        memset(&got, 0, sizeof(got));
        got.dwSize = sizeof(got);
        ASSERT_EQ(s->Lock(NULL, &got, DDLOCK_WAIT, NULL), DD_OK);
        EXPECT_EQ(got.lpSurface, (void*)rows);
        EXPECT_EQ(got.lPitch, pitch);
        EXPECT_TRUE(got.ddsCaps.dwCaps & DDSCAPS_SYSTEMMEMORY);
        ASSERT_EQ(s->Unlock(got.lpSurface), DD_OK);
        // The memory was taken as it is: not cleared.
        EXPECT_EQ(rows[0], kGuard);

        // A whole fill, a source of pixels 1..n blitted half outside through a clipper the
        // size of the surface, and a stretch over everything.
        DDBLTFX fx = fill_fx(0x1111);
        ASSERT_EQ(s->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
        set_clip_list(dd, s, {RECT{0, 0, width, height}});
        IDirectDrawSurface* src = make_surface(6, 6);
        std::vector<uint16_t> counting(36);
        for (size_t i = 0; i < counting.size(); i++)
            counting[i] = (uint16_t)(i + 1);
        write_pixels(src, counting);
        RECT to{4, 2, 10, 8};
        ASSERT_EQ(s->Blt(&to, src, NULL, DDBLT_WAIT, NULL), DD_OK);
        std::vector<uint16_t> px = read_pixels(s);
        ASSERT_EQ(px.size(), (size_t)width * height);
        EXPECT_EQ(px[0], 0x1111);
        EXPECT_EQ(px[(size_t)2 * width + 4], 1);              // source (0, 0)
        EXPECT_EQ(px[(size_t)4 * width + 6], 2 * 6 + 2 + 1);  // source (2, 2)
        RECT wide{-3, -3, width + 3, height + 3};
        ASSERT_EQ(s->Blt(&wide, src, NULL, DDBLT_WAIT, NULL), DD_OK);
        src->Release();

        // Nothing outside the rows' pixels changed: the borders and every gap.
        for (int i = 0; i < border; i++) {
            EXPECT_EQ(buffer[(size_t)i], kGuard) << "before, gap " << gap;
            EXPECT_EQ(buffer[buffer.size() - 1 - (size_t)i], kGuard) << "after, gap " << gap;
        }
        for (int y = 0; y < height; y++)
            for (int b = width * 2; b < pitch; b++)
                EXPECT_EQ(rows[(size_t)y * pitch + b], kGuard) << "row " << y << " gap " << gap;
        EXPECT_EQ(s->Release(), 0u);
    }
}

TEST_F(ClientMemoryTest, NeverLostFreedOrClearedByTheLayer) {
    // malloc'ed memory: a free by the layer would be a double free at the end under ASan.
    const int width = 4, height = 3, pitch = 8;
    uint16_t* memory = (uint16_t*)malloc((size_t)pitch * height);
    ASSERT_NE(memory, nullptr);
    for (int i = 0; i < width * height; i++)
        memory[i] = 0x4321;
    DDSURFACEDESC d = client_desc(width, height, pitch, memory);
    IDirectDrawSurface* s = nullptr;
    ASSERT_EQ(create_client(dd, d, &s), DD_OK);
    IDirectDrawSurface* own = make_surface(4, 3);

    zan_dd_display_lost();
    EXPECT_EQ(s->IsLost(), DD_OK);
    EXPECT_EQ(own->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(s->Restore(), DD_OK);
    EXPECT_EQ(memory[0], 0x4321);
    own->Release();

    EXPECT_EQ(s->Release(), 0u);
    EXPECT_EQ(memory[width * height - 1], 0x4321);
    free(memory);
}

TEST_F(ClientMemoryTest, PixelFormatChoosesTheLayout) {
    std::vector<uint16_t> memory(16);
    for (int layout555 = 0; layout555 <= 1; layout555++) {
        DDSURFACEDESC d = client_desc(4, 4, 8, memory.data());
        d.dwFlags |= DDSD_PIXELFORMAT;
        d.ddpfPixelFormat =
            layout555 ? rgb16(0x7C00, 0x03E0, 0x001F) : rgb16(0xF800, 0x07E0, 0x001F);
        IDirectDrawSurface* s = nullptr;
        ASSERT_EQ(create_client(dd, d, &s), DD_OK);
        DDSURFACEDESC got;
        memset(&got, 0, sizeof(got));
        got.dwSize = sizeof(got);
        ASSERT_EQ(s->GetSurfaceDesc(&got), DD_OK);
        EXPECT_EQ(got.ddpfPixelFormat.dwRBitMask, layout555 ? 0x7C00u : 0xF800u);
        // Blits need equal layouts: a surface of the display's 5-6-5 layout goes only into the
        // 5-6-5 one.
        IDirectDrawSurface* src = make_surface(4, 4);
        EXPECT_EQ(s->Blt(NULL, src, NULL, DDBLT_WAIT, NULL),
                  layout555 ? DDERR_INVALIDPIXELFORMAT : DD_OK);
        src->Release();
        s->Release();
    }
}

}  // namespace
