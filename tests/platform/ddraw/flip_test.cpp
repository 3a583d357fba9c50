// Tests of page flipping, surface loss and restore in the software DirectDraw, and a headless
// run of a 640 x 480 x 16 display whose shown frames reach the frame sink.
#include "platform/ddraw/dd_helpers.h"

namespace {

class FlipTest : public DDTest {
protected:
    IDirectDrawSurface* front = nullptr;
    std::vector<IDirectDrawSurface*> backs;  // chain order, counted references

    void make_chain(int back_count) {
        ASSERT_EQ(dd->SetDisplayMode(64, 48, 16), DD_OK);
        DDSURFACEDESC p = primary_desc((DWORD)back_count);
        ASSERT_EQ(dd->CreateSurface(&p, &front, NULL), DD_OK);
        IDirectDrawSurface* cur = front;
        for (int i = 0; i < back_count; i++) {
            DDSCAPS caps = {(DWORD)(i == 0 ? DDSCAPS_BACKBUFFER : DDSCAPS_FLIP)};
            IDirectDrawSurface* next = nullptr;
            ASSERT_EQ(cur->GetAttachedSurface(&caps, &next), DD_OK);
            backs.push_back(next);
            cur = next;
        }
    }

    void TearDown() override {
        for (IDirectDrawSurface* b : backs)
            b->Release();
        backs.clear();
        if (front)
            front->Release();
        front = nullptr;
        DDTest::TearDown();
    }

    static uint16_t first_pixel(IDirectDrawSurface* s) {
        std::vector<uint16_t> p = read_pixels(s);
        return p.empty() ? 0xDEAD : p[0];
    }

    static void fill(IDirectDrawSurface* s, uint16_t v) {
        DDBLTFX fx = fill_fx(v);
        ASSERT_EQ(s->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
    }
};

struct SinkLog {
    std::vector<uint16_t> first_pixels;
    std::vector<uint32_t> times;
    int width = 0, height = 0;
    const ZANPixelFormat* format = nullptr;
};

void record_frame(const void* pixels, int pitch_bytes, int width, int height,
                  const ZANPixelFormat* format, uint32_t time_ms, uint32_t, void* user) {
    SinkLog* log = (SinkLog*)user;
    (void)pitch_bytes;
    log->first_pixels.push_back(*(const uint16_t*)pixels);
    log->times.push_back(time_ms);
    log->width = width;
    log->height = height;
    log->format = format;
}

TEST_F(FlipTest, ChainDesignationAfterEachFlip) {
    // Pages marked 1 (front), 2, 3, ...; each flip moves the memory one place towards the
    // front, so after k flips position i shows page (i + k) mod n.
    for (int back_count : {1, 2, 3}) {
        SCOPED_TRACE(back_count);
        zanheadless::reset();
        SinkLog log;
        zanheadless::set_frame_sink(record_frame, &log);
        make_chain(back_count);
        const int n = back_count + 1;
        std::vector<IDirectDrawSurface*> chain = {front};
        chain.insert(chain.end(), backs.begin(), backs.end());
        for (int i = 0; i < n; i++)
            fill(chain[i], (uint16_t)(i + 1));
        for (int k = 1; k <= 3; k++) {
            ASSERT_EQ(front->Flip(NULL, DDFLIP_WAIT), DD_OK);
            for (int i = 0; i < n; i++)
                EXPECT_EQ(first_pixel(chain[i]), (uint16_t)((i + k) % n + 1))
                    << "position " << i << " after " << k << " flips";
            EXPECT_EQ(log.first_pixels.back(), (uint16_t)(k % n + 1));
        }
        EXPECT_EQ(log.first_pixels.size(), 3u);
        EXPECT_EQ(log.width, 64);
        EXPECT_EQ(log.height, 48);
        // Waiting flips show one frame per 60 Hz period: floor(n * 1000 / 60).
        EXPECT_EQ(log.times, (std::vector<uint32_t>{16, 33, 50}));
        TearDown();
        zan_dd_set_app_active(1);
        ASSERT_EQ(DirectDrawCreate(NULL, &dd, NULL), DD_OK);
        ASSERT_EQ(dd->SetCooperativeLevel(fake_window(), DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE),
                  DD_OK);
    }
}

TEST_F(FlipTest, FlipWithoutWaitLeavesTheClock) {
    make_chain(2);
    ASSERT_EQ(front->Flip(NULL, DDFLIP_NOVSYNC), DD_OK);
    EXPECT_EQ(zanheadless::frames_presented(), 1u);
    EXPECT_EQ(zanheadless::now(), 0u);
    ASSERT_EQ(front->Flip(NULL, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(zanheadless::now(), 16u);
}

TEST_F(FlipTest, FlipChecks) {
    make_chain(2);
    EXPECT_EQ(backs[0]->Flip(NULL, DDFLIP_WAIT), DDERR_NOTFLIPPABLE);
    IDirectDrawSurface* plain = make_surface(8, 8);
    EXPECT_EQ(plain->Flip(NULL, DDFLIP_WAIT), DDERR_NOTFLIPPABLE);
    EXPECT_EQ(front->Flip(plain, DDFLIP_WAIT), DDERR_INVALIDPARAMS);
    EXPECT_EQ(front->Flip(NULL, 0x100), DDERR_INVALIDPARAMS);
    DDSURFACEDESC d;
    memset(&d, 0, sizeof(d));
    d.dwSize = sizeof(d);
    ASSERT_EQ(backs[1]->Lock(NULL, &d, DDLOCK_WAIT, NULL), DD_OK);
    EXPECT_EQ(front->Flip(NULL, DDFLIP_WAIT), DDERR_SURFACEBUSY);
    ASSERT_EQ(backs[1]->Unlock(NULL), DD_OK);
    EXPECT_EQ(zanheadless::frames_presented(), 0u);
    // Flipping to a named member exchanges it with the front.
    fill(front, 1);
    fill(backs[0], 2);
    fill(backs[1], 3);
    ASSERT_EQ(front->Flip(backs[1], DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(first_pixel(front), 3);
    EXPECT_EQ(first_pixel(backs[0]), 2);
    EXPECT_EQ(first_pixel(backs[1]), 1);
    // The description reports each interface's place, which flips do not change.
    ASSERT_EQ(backs[0]->GetSurfaceDesc(&d), DD_OK);
    EXPECT_NE(d.ddsCaps.dwCaps & DDSCAPS_BACKBUFFER, 0u);
    ASSERT_EQ(front->GetSurfaceDesc(&d), DD_OK);
    EXPECT_NE(d.ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE, 0u);
    EXPECT_EQ(d.dwBackBufferCount, 2u);
    EXPECT_EQ(d.dwWidth, 64u);
    EXPECT_EQ(d.dwHeight, 48u);
    plain->Release();
}

TEST_F(FlipTest, LossAndRestore) {
    make_chain(2);
    IDirectDrawSurface* plain = make_surface(8, 8);
    fill(front, 5);
    fill(backs[0], 6);
    fill(plain, 7);

    zan_dd_display_lost();
    zan_dd_set_app_active(0);
    EXPECT_EQ(front->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(backs[1]->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(plain->IsLost(), DDERR_SURFACELOST);
    // A surface made after the loss is not lost.
    IDirectDrawSurface* later = make_surface(8, 8);
    EXPECT_EQ(later->IsLost(), DD_OK);

    DDBLTFX fx = fill_fx(9);
    DDSURFACEDESC d;
    memset(&d, 0, sizeof(d));
    d.dwSize = sizeof(d);
    EXPECT_EQ(plain->Blt(NULL, NULL, NULL, DDBLT_COLORFILL, &fx), DDERR_SURFACELOST);
    EXPECT_EQ(backs[0]->Blt(NULL, later, NULL, DDBLT_WAIT, NULL), DDERR_SURFACELOST);
    EXPECT_EQ(later->Blt(NULL, plain, NULL, DDBLT_WAIT, NULL), DDERR_SURFACELOST);
    EXPECT_EQ(plain->Lock(NULL, &d, DDLOCK_WAIT, NULL), DDERR_SURFACELOST);
    EXPECT_EQ(front->Flip(NULL, DDFLIP_WAIT), DDERR_SURFACELOST);
    EXPECT_EQ(zanheadless::frames_presented(), 0u);

    // Still inactive: the mode cannot come back.
    EXPECT_EQ(front->Restore(), DDERR_WRONGMODE);
    EXPECT_EQ(plain->Restore(), DDERR_WRONGMODE);

    zan_dd_set_app_active(1);
    // Back buffers come back with their front only.
    EXPECT_EQ(backs[0]->Restore(), DDERR_IMPLICITLYCREATED);
    EXPECT_EQ(front->Restore(), DD_OK);
    EXPECT_EQ(backs[0]->IsLost(), DD_OK);
    EXPECT_EQ(backs[1]->IsLost(), DD_OK);
    EXPECT_EQ(backs[0]->Restore(), DD_OK);
    EXPECT_EQ(plain->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(plain->Restore(), DD_OK);
    // Restored memory is cleared.
    EXPECT_EQ(read_pixels(front), std::vector<uint16_t>(64 * 48, 0));
    EXPECT_EQ(read_pixels(backs[0]), std::vector<uint16_t>(64 * 48, 0));
    EXPECT_EQ(read_pixels(plain), std::vector<uint16_t>(64, 0));
    EXPECT_TRUE(padding_intact(plain));
    EXPECT_EQ(front->Flip(NULL, DDFLIP_WAIT), DD_OK);
    later->Release();
    plain->Release();
}

// A lock the program cannot end (its Unlock keeps failing) ends with a Restore, lost surface or
// not; a surface that was not lost keeps its pixels, and a back buffer can take a flip again.
TEST_F(FlipTest, RestoreEndsALockThatUnlockCouldNot) {
    make_chain(1);
    IDirectDrawSurface* plain = make_surface(8, 8);
    fill(plain, 7);
    for (IDirectDrawSurface* s : {plain, backs[0]}) {
        DDSURFACEDESC d;
        memset(&d, 0, sizeof(d));
        d.dwSize = sizeof(d);
        ASSERT_EQ(s->Lock(NULL, &d, DDLOCK_WAIT, NULL), DD_OK);
        zan_dd_inject_fault("Unlock", DDERR_GENERIC, 1);
        EXPECT_EQ(s->Unlock(d.lpSurface), DDERR_GENERIC);
        EXPECT_EQ(zan_dd_locked_surfaces(), 1);
        EXPECT_EQ(s->Restore(), DD_OK);
        EXPECT_EQ(zan_dd_locked_surfaces(), 0);
        EXPECT_EQ(s->Unlock(NULL), DDERR_NOTLOCKED);
        EXPECT_EQ(s->Lock(NULL, &d, DDLOCK_WAIT, NULL), DD_OK);
        EXPECT_EQ(s->Unlock(d.lpSurface), DD_OK);
    }
    EXPECT_EQ(read_pixels(plain), std::vector<uint16_t>(64, 7));
    EXPECT_EQ(front->Flip(NULL, DDFLIP_WAIT), DD_OK);
    plain->Release();
    EXPECT_EQ(zan_dd_locked_surfaces(), 0);
}

TEST_F(FlipTest, FocusLossReportedByTheBackendLosesTheSurfaces) {
    make_chain(2);
    // The program loses the display at 20 ms and gets it back at 120 ms; flips pump the
    // backend's events, so the second flip (at 33 ms) finds the surfaces lost.
    zanheadless::add_focus_loss(20, 100);
    ASSERT_EQ(front->Flip(NULL, DDFLIP_WAIT), DD_OK);  // shown at 16 ms
    ASSERT_EQ(front->Flip(NULL, DDFLIP_WAIT), DD_OK);  // shown at 33 ms, then the loss
    EXPECT_EQ(front->Flip(NULL, DDFLIP_WAIT), DDERR_SURFACELOST);
    EXPECT_EQ(front->Restore(), DDERR_WRONGMODE);
    zanheadless::set_time(130);
    zan_platform_pump_backend();
    EXPECT_EQ(front->Restore(), DD_OK);
    EXPECT_EQ(front->Flip(NULL, DDFLIP_WAIT), DD_OK);
}

// ---- The program's display, headless ----

struct Frame {
    std::vector<uint16_t> pixels;
    int width = 0, height = 0, count = 0;
};

void keep_frame(const void* pixels, int pitch_bytes, int width, int height, const ZANPixelFormat*,
                uint32_t, uint32_t, void* user) {
    Frame* f = (Frame*)user;
    f->width = width;
    f->height = height;
    f->count++;
    f->pixels.resize((size_t)width * height);
    for (int y = 0; y < height; y++)
        memcpy(&f->pixels[(size_t)y * width], (const uint8_t*)pixels + (size_t)y * pitch_bytes,
               (size_t)width * 2);
}

TEST_F(FlipTest, Headless640x480SmokeRun) {
    Frame frame;
    zanheadless::set_frame_sink(keep_frame, &frame);
    ASSERT_EQ(dd->SetDisplayMode(640, 480, 16), DD_OK);
    DDSURFACEDESC p = primary_desc(2);
    ASSERT_EQ(dd->CreateSurface(&p, &front, NULL), DD_OK);
    DDSCAPS caps = {DDSCAPS_BACKBUFFER};
    IDirectDrawSurface* back = nullptr;
    ASSERT_EQ(front->GetAttachedSurface(&caps, &back), DD_OK);
    backs.push_back(back);
    set_clip_list(dd, back, {RECT{0, 0, 640, 480}});

    // A 4 x 2 sprite with magenta corners, keyed; drawn partly off the right edge.
    const uint16_t magenta = 0xF81F, blue = 0x001F, white = 0xFFFF;
    IDirectDrawSurface* sprite = make_surface(4, 2);
    write_pixels(sprite, {magenta, white, white, magenta, blue, blue, blue, blue});
    DDCOLORKEY key = {magenta, magenta};
    ASSERT_EQ(sprite->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);

    const uint16_t grey = 0x8410;
    DDBLTFX fx = fill_fx(grey);
    ASSERT_EQ(back->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
    RECT at = {100, 200, 104, 202};
    ASSERT_EQ(back->Blt(&at, sprite, NULL, DDBLT_WAIT | DDBLT_KEYSRC, NULL), DD_OK);
    RECT edge = {638, 479, 642, 481};
    ASSERT_EQ(back->Blt(&edge, sprite, NULL, DDBLT_WAIT | DDBLT_KEYSRC, NULL), DD_OK);
    ASSERT_EQ(front->Flip(NULL, DDFLIP_WAIT), DD_OK);

    ASSERT_EQ(frame.count, 1);
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 480);
    std::vector<uint16_t> expected(640 * 480, grey);
    auto at_px = [&](int x, int y) -> uint16_t& { return expected[(size_t)y * 640 + x]; };
    at_px(101, 200) = white;
    at_px(102, 200) = white;
    for (int x = 100; x < 104; x++)
        at_px(x, 201) = blue;
    at_px(639, 479) = white;  // only the sprite's top row, columns 0..1, is on screen
    EXPECT_EQ(frame.pixels, expected);
    // The back buffer interface now draws into the next page, not the one shown.
    EXPECT_EQ(read_pixels(back), std::vector<uint16_t>(640 * 480, 0));
    sprite->Release();
}

}  // namespace
