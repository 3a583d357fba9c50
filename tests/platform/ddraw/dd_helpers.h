// Helpers of the software DirectDraw tests: a fixture that starts each test from a clean platform
// with a DirectDraw object, and pixel access to surfaces through Lock.
#ifndef ZAN_TESTS_DDRAW_DD_HELPERS_H
#define ZAN_TESTS_DDRAW_DD_HELPERS_H

#include <ddraw.h>
#include <gtest/gtest.h>
#include <stdint.h>
#include <string.h>
#include <vector>

#include <zan/platform/test_controls.h>
#include <zan/platform/headless/headless.h>

// Any non-null handle will do for the cooperative level: the layer keeps it, never uses it.
inline HWND fake_window() {
    return (HWND)(uintptr_t)0x1000;
}

inline DDSURFACEDESC offscreen_desc(DWORD width, DWORD height) {
    DDSURFACEDESC d;
    memset(&d, 0, sizeof(d));
    d.dwSize = sizeof(d);
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    d.dwWidth = width;
    d.dwHeight = height;
    d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    return d;
}

inline DDSURFACEDESC primary_desc(DWORD back_buffers) {
    DDSURFACEDESC d;
    memset(&d, 0, sizeof(d));
    d.dwSize = sizeof(d);
    d.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    d.dwBackBufferCount = back_buffers;
    return d;
}

inline DDBLTFX fill_fx(DWORD colour) {
    DDBLTFX fx;
    memset(&fx, 0, sizeof(fx));
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = colour;
    return fx;
}

// Pixels of a surface, row by row without padding; empty when the surface cannot be locked.
inline std::vector<uint16_t> read_pixels(IDirectDrawSurface* s, int* width = nullptr,
                                         int* height = nullptr) {
    DDSURFACEDESC d;
    memset(&d, 0, sizeof(d));
    d.dwSize = sizeof(d);
    std::vector<uint16_t> out;
    if (s->Lock(NULL, &d, DDLOCK_WAIT, NULL) != DD_OK)
        return out;
    out.resize((size_t)d.dwWidth * d.dwHeight);
    for (DWORD y = 0; y < d.dwHeight; y++)
        memcpy(&out[(size_t)y * d.dwWidth], (uint8_t*)d.lpSurface + (size_t)y * d.lPitch,
               (size_t)d.dwWidth * 2);
    s->Unlock(d.lpSurface);
    if (width)
        *width = (int)d.dwWidth;
    if (height)
        *height = (int)d.dwHeight;
    return out;
}

// Writes width x height pixels (rows without padding) into a surface of that size.
inline void write_pixels(IDirectDrawSurface* s, const std::vector<uint16_t>& pixels) {
    DDSURFACEDESC d;
    memset(&d, 0, sizeof(d));
    d.dwSize = sizeof(d);
    ASSERT_EQ(s->Lock(NULL, &d, DDLOCK_WAIT, NULL), DD_OK);
    ASSERT_EQ(pixels.size(), (size_t)d.dwWidth * d.dwHeight);
    for (DWORD y = 0; y < d.dwHeight; y++)
        memcpy((uint8_t*)d.lpSurface + (size_t)y * d.lPitch, &pixels[(size_t)y * d.dwWidth],
               (size_t)d.dwWidth * 2);
    ASSERT_EQ(s->Unlock(d.lpSurface), DD_OK);
}

// 1 when every byte after the pixels of every row still holds the layer's padding value.
inline int padding_intact(IDirectDrawSurface* s) {
    DDSURFACEDESC d;
    memset(&d, 0, sizeof(d));
    d.dwSize = sizeof(d);
    if (s->Lock(NULL, &d, DDLOCK_WAIT, NULL) != DD_OK)
        return 0;
    int ok = 1;
    for (DWORD y = 0; y < d.dwHeight; y++) {
        const uint8_t* row = (const uint8_t*)d.lpSurface + (size_t)y * d.lPitch;
        for (LONG b = (LONG)d.dwWidth * 2; b < d.lPitch; b++)
            if (row[b] != 0xA5)
                ok = 0;
    }
    s->Unlock(d.lpSurface);
    return ok;
}

// Gives a surface a clipper holding the given rectangles (the clipper reference is dropped:
// the surface keeps its own).
inline void set_clip_list(IDirectDraw* dd, IDirectDrawSurface* s, const std::vector<RECT>& rects) {
    IDirectDrawClipper* c = nullptr;
    ASSERT_EQ(dd->CreateClipper(0, &c, NULL), DD_OK);
    std::vector<uint8_t> buffer(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT) + 16);
    RGNDATA* rgn = (RGNDATA*)buffer.data();
    rgn->rdh.dwSize = sizeof(RGNDATAHEADER);
    rgn->rdh.iType = RDH_RECTANGLES;
    rgn->rdh.nCount = (DWORD)rects.size();
    rgn->rdh.nRgnSize = (DWORD)(rects.size() * sizeof(RECT));
    if (!rects.empty())
        memcpy(rgn->Buffer, rects.data(), rects.size() * sizeof(RECT));
    ASSERT_EQ(c->SetClipList(rgn, 0), DD_OK);
    ASSERT_EQ(s->SetClipper(c), DD_OK);
    c->Release();
}

// Starts every test from the headless backend's start state with a DirectDraw object in
// exclusive full-screen mode, and checks at the end that releasing it leaves nothing alive.
// Makes the surface through IDirectDraw7 (or IDirectDraw4) and gives its first interface, as
// the engine does.
inline HRESULT create_client(IDirectDraw* dd, const DDSURFACEDESC& d, IDirectDrawSurface** out,
                             int version = 7) {
    *out = nullptr;
    DDSURFACEDESC2 d2;
    memset(&d2, 0, sizeof(d2));
    d2.dwSize = sizeof(d2);
    d2.dwFlags = d.dwFlags;
    d2.dwWidth = d.dwWidth;
    d2.dwHeight = d.dwHeight;
    d2.lPitch = d.lPitch;
    d2.lpSurface = d.lpSurface;
    d2.ddpfPixelFormat = d.ddpfPixelFormat;
    d2.ddsCaps.dwCaps = d.ddsCaps.dwCaps;
    HRESULT hr;
    if (version == 7) {
        IDirectDraw7* dd7 = nullptr;
        EXPECT_EQ(dd->QueryInterface(IID_IDirectDraw7, (LPVOID*)&dd7), DD_OK);
        IDirectDrawSurface7* s7 = nullptr;
        hr = dd7->CreateSurface(&d2, &s7, NULL);
        dd7->Release();
        if (hr != DD_OK) {
            EXPECT_EQ(s7, nullptr);
            return hr;
        }
        EXPECT_EQ(s7->QueryInterface(IID_IDirectDrawSurface, (LPVOID*)out), DD_OK);
        s7->Release();
    } else {
        IDirectDraw4* dd4 = nullptr;
        EXPECT_EQ(dd->QueryInterface(IID_IDirectDraw4, (LPVOID*)&dd4), DD_OK);
        IDirectDrawSurface4* s4 = nullptr;
        hr = dd4->CreateSurface(&d2, &s4, NULL);
        dd4->Release();
        if (hr != DD_OK) {
            EXPECT_EQ(s4, nullptr);
            return hr;
        }
        EXPECT_EQ(s4->QueryInterface(IID_IDirectDrawSurface, (LPVOID*)out), DD_OK);
        s4->Release();
    }
    return DD_OK;
}

class DDTest : public ::testing::Test {
protected:
    IDirectDraw* dd = nullptr;

    void SetUp() override {
        zanheadless::reset();
        zan_platform_reset();
        zan_dd_clear_faults();
        zan_dd_set_pixel_layout(0);
        zan_dd_set_app_active(1);
        ASSERT_EQ(zan_dd_live_objects(), 0);
        ASSERT_EQ(DirectDrawCreate(NULL, &dd, NULL), DD_OK);
        ASSERT_EQ(dd->SetCooperativeLevel(fake_window(), DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT |
                                                             DDSCL_EXCLUSIVE | DDSCL_ALLOWMODEX),
                  DD_OK);
    }

    void TearDown() override {
        if (dd)
            dd->Release();
        dd = nullptr;
        zan_dd_clear_faults();
        zan_dd_set_pixel_layout(0);
        zan_dd_set_app_active(1);
        EXPECT_EQ(zan_dd_live_objects(), 0);
    }

    IDirectDrawSurface* make_surface(int width, int height) {
        DDSURFACEDESC d = offscreen_desc((DWORD)width, (DWORD)height);
        IDirectDrawSurface* s = nullptr;
        EXPECT_EQ(dd->CreateSurface(&d, &s, NULL), DD_OK);
        return s;
    }
};

#endif  // ZAN_TESTS_DDRAW_DD_HELPERS_H
