// Tests of the video mode: Set_Video_Mode on 5-6-5 and 5-5-5 displays, each failing step and
// what Release_Direct_Draw then frees, and Flip_Screen, including a display lost and regained.
#include <zan/display/surface_format.h>

#include "support/display_fixture.h"

using zantest::clear_log;
using zantest::list_length;
using zantest::log_lines;
using zantest::pixel_at;

namespace {

// A window procedure like the program's: restores the surfaces when the program is activated,
// destroys the window when asked to close.
int activations = 0;
int fail_next_restore = 0;  // makes the next restore on activation fail for the first surface
LRESULT CALLBACK test_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_ACTIVATEAPP:
            if (wparam) {
                activations++;
                if (fail_next_restore) {
                    fail_next_restore = 0;
                    zan_dd_inject_fault("Restore", DDERR_GENERIC, 1);
                }
                surface_list.restore_surfaces();
            }
            return 0;
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        default:
            return DefWindowProcA(hwnd, message, wparam, lparam);
    }
}

struct Frame {
    uint32_t count = 0;
    uint16_t first_pixel = 0;
    uint32_t first_pixel32 = 0;  // the first four bytes, for 32-bit frames
    const ZANPixelFormat* format = nullptr;
};

void capture_frame(const void* pixels, int, int, int, const ZANPixelFormat* format, uint32_t,
                   uint32_t, void* user) {
    Frame* frame = (Frame*)user;
    frame->count++;
    frame->first_pixel = *(const uint16_t*)pixels;
    frame->first_pixel32 = zan_load_pixel((const uint8_t*)pixels, 4);
    frame->format = format;
}

class VideoModeTest : public zantest::DisplayTest {
protected:
    VideoModeTest() { create_directdraw_ = 0; }

    void SetUp() override {
        zantest::DisplayTest::SetUp();
        WNDCLASSA wc;
        memset(&wc, 0, sizeof(wc));
        wc.lpfnWndProc = test_window_proc;
        wc.lpszClassName = "ZANTESTWINDOW";
        ASSERT_NE(RegisterClassA(&wc), 0);
        main_window = CreateWindowExA(0, "ZANTESTWINDOW", "video mode test", WS_POPUP | WS_VISIBLE,
                                      0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(main_window, nullptr);
        // Creating the window activated the program; the tests start after that.
        zantest::clear_log();
        activations = 0;
        fail_next_restore = 0;
        zanheadless::set_frame_sink(capture_frame, &frame_);
    }

    void TearDown() override {
        zanheadless::set_frame_sink(nullptr, nullptr);
        zantest::DisplayTest::TearDown();
        if (IsWindow(main_window))
            DestroyWindow(main_window);
        main_window = nullptr;
        zan_platform_reset();
    }

    // Hands every pending message to the window procedure.
    void pump() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }

    Frame frame_;
};

struct Layout {
    int layout555;
    int red_position, green_position, green_bits, green_shift;
    uint16_t magenta;
};

TEST_F(VideoModeTest, SetsTheModeOnBothPixelLayouts) {
    const Layout layouts[] = {{0, 11, 5, 6, 2, 0xF81F}, {1, 10, 5, 5, 3, 0x7C1F}};
    for (const Layout& layout : layouts) {
        zan_dd_set_pixel_layout(layout.layout555);
        red_position = green_position = blue_position = 99;
        green_bits = green_shift = 99;
        clear_log();

        ZANText message = Set_Video_Mode(640, 480, 16);
        EXPECT_TRUE(message == "No Errors") << message.buffer;
        ASSERT_NE(lpdd, nullptr);
        ASSERT_NE(dd_primary, nullptr);
        ASSERT_NE(dd_back, nullptr);
        EXPECT_EQ(primary_bitmap.image, dd_primary);
        EXPECT_EQ(back_buffer.image, dd_back);
        EXPECT_EQ(primary_bitmap.valid, 1);
        EXPECT_EQ(back_buffer.valid, 1);
        EXPECT_EQ(back_buffer.width, 640);
        EXPECT_EQ(back_buffer.height, 480);
        EXPECT_EQ(list_length(), 2);

        EXPECT_EQ(red_position, layout.red_position);
        EXPECT_EQ(green_position, layout.green_position);
        EXPECT_EQ(blue_position, 0);
        EXPECT_EQ(green_bits, layout.green_bits);
        EXPECT_EQ(green_shift, layout.green_shift);
        EXPECT_EQ(RGB16(255, 0, 255), layout.magenta);

        // The back buffer is clipped to the screen: a sprite over the corner is trimmed.
        ZANBitmap sprite(1);
        ASSERT_EQ(sprite.create(4, 4, 0), 1);
        sprite.clear_to_color(RGB16(0, 255, 0));
        back_buffer.clear();
        EXPECT_EQ(sprite.full_blit(&back_buffer, 638, 478), 1);
        EXPECT_EQ(pixel_at(back_buffer.image, 639, 479), RGB16(0, 255, 0));
        EXPECT_EQ(pixel_at(back_buffer.image, 637, 479), 0);

        // A frame drawn on the back buffer is what the flip shows.
        back_buffer.clear_to_color(RGB16(255, 0, 255));
        uint32_t frames = frame_.count;
        EXPECT_EQ(Flip_Screen(), 1);
        EXPECT_EQ(frame_.count, frames + 1);
        EXPECT_EQ(frame_.first_pixel, layout.magenta);
        const ZANPixelFormat* format =
            &zan_pixel_formats[layout.layout555 ? ZAN_PIXEL_X1R5G5B5 : ZAN_PIXEL_R5G6B5];
        EXPECT_EQ(frame_.format, format);
        // Every bitmap knows the display's format: those wrapping the chain from their
        // descriptions, a surface made by the engine from the display's.
        EXPECT_EQ(primary_bitmap.format, format);
        EXPECT_EQ(back_buffer.format, format);
        EXPECT_EQ(sprite.format, format);
        EXPECT_EQ(display_pixel_format(), format);

        EXPECT_TRUE(log_lines().empty());  // Set_Video_Mode itself writes nothing
        Release_Direct_Draw();
        EXPECT_EQ(lpdd, nullptr);
        EXPECT_EQ(dd_primary, nullptr);
        EXPECT_EQ(dd_back, nullptr);
    }
}

// A 32-bit mode: X8R8G8B8 primary and back surfaces, 5-6-5 colour values widened by the sprite
// writers and the colour key, fills and flips of whole 32-bit pixels, and off-screen surfaces of
// the display's format or A8R8G8B8 beside it (a 16-bit one is refused). The next 16-bit mode
// is 16-bit again.
TEST_F(VideoModeTest, SetsAThirtyTwoBitMode) {
    ASSERT_TRUE(Set_Video_Mode(640, 480, 32) == "No Errors");
    const ZANPixelFormat* xrgb = &zan_pixel_formats[ZAN_PIXEL_X8R8G8B8];
    EXPECT_EQ(primary_bitmap.format, xrgb);
    EXPECT_EQ(back_buffer.format, xrgb);
    EXPECT_EQ(display_pixel_format(), xrgb);
    EXPECT_EQ(back_buffer.pixel_bytes, 4);
    EXPECT_EQ(RGB16(255, 0, 255), 0xF81F);  // colour values stay 5-6-5

    ZANBitmap sprite(1);
    ASSERT_EQ(sprite.create(4, 4, 0), 1);
    EXPECT_EQ(sprite.format, xrgb);
    // The key holds the colour bits alone, so that a DirectDraw comparing colour bits with the
    // key as given matches it.
    EXPECT_EQ(sprite.colour_key(), 0x00FF00FFu);
    DDSURFACEDESC ddsd;
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    ASSERT_EQ(sprite.image->GetSurfaceDesc(&ddsd), DD_OK);
    EXPECT_EQ(ddsd.ddckCKSrcBlt.dwColorSpaceLowValue, 0x00FF00FFu);
    // A sprite cleared to its key and given one pixel: the keyed blit brings that pixel alone.
    // Magenta as loaded pictures and glyphs carry it (widened, opaque) is keyed too.
    sprite.clear_to_color(sprite.colour_key());
    RECT one = {1, 1, 2, 2};
    DDBLTFX fx;
    memset(&fx, 0, sizeof(fx));
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = 0x00123456u;
    ASSERT_EQ(sprite.image->Blt(&one, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
    RECT corner = {0, 0, 1, 1};
    fx.dwFillColor = widen_565(RGB16(255, 0, 255));
    EXPECT_EQ(fx.dwFillColor, 0xFFFF00FFu);
    ASSERT_EQ(sprite.image->Blt(&corner, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx),
              DD_OK);
    back_buffer.clear_to_color(0x00ABCDEFu);
    EXPECT_EQ(sprite.draw_full_sprite(&back_buffer, 638, 477), 1);
    Flip_Screen();
    EXPECT_EQ(frame_.format, xrgb);
    EXPECT_EQ(frame_.first_pixel32, 0x00ABCDEFu);
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    ASSERT_EQ(dd_primary->Lock(nullptr, &ddsd, DDLOCK_WAIT, nullptr), DD_OK);
    const uint32_t* row = (const uint32_t*)((const uint8_t*)ddsd.lpSurface + ddsd.lPitch * 478);
    EXPECT_EQ(row[639], 0x00123456u);
    EXPECT_EQ(row[638], 0x00ABCDEFu);
    row = (const uint32_t*)((const uint8_t*)ddsd.lpSurface + ddsd.lPitch * 477);
    EXPECT_EQ(row[638], 0x00ABCDEFu);  // the opaque magenta left out
    dd_primary->Unlock(ddsd.lpSurface);

    // Off-screen surfaces: A8R8G8B8 beside the display, a 16-bit format refused.
    struct Asked {
        ZANPixelFormatId id;
        HRESULT result;
    };
    const Asked asked[] = {{ZAN_PIXEL_X8R8G8B8, DD_OK},
                           {ZAN_PIXEL_A8R8G8B8, DD_OK},
                           {ZAN_PIXEL_R5G6B5, DDERR_INVALIDPIXELFORMAT}};
    for (const Asked& a : asked) {
        memset(&ddsd, 0, sizeof(ddsd));
        ddsd.dwSize = sizeof(ddsd);
        ddsd.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        ddsd.dwWidth = ddsd.dwHeight = 8;
        ddsd.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        describe_pixel_format(zan_pixel_formats[a.id], &ddsd.ddpfPixelFormat);
        LPDIRECTDRAWSURFACE made = nullptr;
        EXPECT_EQ(lpdd->CreateSurface(&ddsd, &made, nullptr), a.result) << a.id;
        if (made != nullptr) {
            ZANBitmap wrapped(0);
            wrapped.create(made);
            EXPECT_EQ(wrapped.format, &zan_pixel_formats[a.id]);
            // A blit between the two 32-bit formats is refused as any blit between formats.
            EXPECT_EQ(back_buffer.image->Blt(nullptr, made, nullptr, DDBLT_WAIT, nullptr),
                      a.id == ZAN_PIXEL_X8R8G8B8 ? DD_OK : DDERR_INVALIDPIXELFORMAT);
            made->Release();
        }
    }
    Release_Direct_Draw();

    ASSERT_TRUE(Set_Video_Mode(640, 480, 16) == "No Errors");
    EXPECT_EQ(back_buffer.format, &zan_pixel_formats[ZAN_PIXEL_R5G6B5]);
    EXPECT_EQ(display_pixel_format(), &zan_pixel_formats[ZAN_PIXEL_R5G6B5]);
    Release_Direct_Draw();
    EXPECT_TRUE(log_lines().empty());
}

// The flipping chain holds three pages (the primary and two back buffers): after three frames
// the back buffer is given the page of the first of them again (two pages would give the second).
TEST_F(VideoModeTest, TheFlippingChainHasThreePages) {
    ASSERT_TRUE(Set_Video_Mode(640, 480, 16) == "No Errors");
    const uint16_t frames[] = {0x0101, 0x0202, 0x0303};
    for (uint16_t value : frames) {
        ASSERT_EQ(back_buffer.clear_to_color(value), 1);
        ASSERT_EQ(Flip_Screen(), 1);
        EXPECT_EQ(frame_.first_pixel, value);
    }
    EXPECT_EQ(pixel_at(back_buffer.image, 0, 0), frames[0]);
    EXPECT_EQ(pixel_at(primary_bitmap.image, 0, 0), frames[2]);
    // The primary is clipped to the screen as well.
    ZANBitmap sprite(1);
    ASSERT_EQ(sprite.create(4, 4, 0), 1);
    sprite.clear_to_color(0x0404);
    EXPECT_EQ(sprite.full_blit(&primary_bitmap, -2, -2), 1);
    EXPECT_EQ(pixel_at(primary_bitmap.image, 1, 1), 0x0404);
    EXPECT_EQ(pixel_at(primary_bitmap.image, 2, 2), frames[2]);
    EXPECT_TRUE(log_lines().empty());
}

// Each step failing in turn: its text, the objects made before it still there, and one
// Release_Direct_Draw freeing exactly those.
TEST_F(VideoModeTest, EachFailingStep) {
    struct Step {
        const char* operation;
        const char* text;
        bool has_lpdd, has_primary;
    } steps[] = {
        {"DirectDrawCreate",
         "Direct Draw NOT Initialised. Please make sure you have DirectX 5.0 or higher installed",
         false, false},
        {"SetCooperativeLevel", "Cooperation Levels NOT set. I have no idea why not.", true, false},
        {"SetDisplayMode",
         "Display Mode NOT set. This error will be fixed in later versions to accomodate ALL "
         "video cards.",
         true, false},
        {"CreateSurface",
         "Main Surface NOT created. Please make sure you have enough Video Memory to run this "
         "game (2MB)",
         true, false},
        {"GetAttachedSurface",
         "Back Surface NOT created. Please make sure you have enough Video Memory to run this "
         "game (2MB)",
         true, true},
    };
    for (const Step& step : steps) {
        int live = zan_dd_live_objects();
        clear_log();
        zan_dd_inject_fault(step.operation, DDERR_GENERIC, 1);
        ZANText message = Set_Video_Mode(640, 480, 16);
        EXPECT_TRUE(message == step.text) << step.operation << ": " << message.buffer;
        EXPECT_EQ(lpdd != nullptr, step.has_lpdd) << step.operation;
        EXPECT_EQ(dd_primary != nullptr, step.has_primary) << step.operation;
        EXPECT_EQ(dd_back, nullptr) << step.operation;
        if (step.has_lpdd) {
            EXPECT_GT(zan_dd_live_objects(), live) << step.operation;
        } else {
            EXPECT_EQ(zan_dd_live_objects(), live) << step.operation;
        }
        EXPECT_EQ(list_length(), 0);
        EXPECT_TRUE(log_lines().empty()) << step.operation;

        Release_Direct_Draw();
        EXPECT_EQ(zan_dd_live_objects(), live) << step.operation;
        EXPECT_EQ(lpdd, nullptr);
        EXPECT_EQ(dd_primary, nullptr);
        EXPECT_EQ(dd_back, nullptr);
        // A second release finds nothing to do.
        Release_Direct_Draw();
        EXPECT_EQ(zan_dd_live_objects(), live) << step.operation;
    }
}

TEST_F(VideoModeTest, NoDisplayAtAll) {
    zanheadless::set_display_available(0);
    ZANText message = Set_Video_Mode(640, 480, 16);
    EXPECT_TRUE(message ==
                "Direct Draw NOT Initialised. Please make sure you have DirectX 5.0 or higher "
                "installed");
    EXPECT_EQ(lpdd, nullptr);
}

// When only the pixel format cannot be read (the third description asked for), the mode is set
// and the colour globals keep their values, silently.
TEST_F(VideoModeTest, UnreadablePixelFormatLeavesTheColourGlobals) {
    red_position = 77;
    green_bits = 77;
    zan_dd_add_fault_rule("GetSurfaceDesc", 3, 0.0, DDERR_SURFACELOST);
    ZANText message = Set_Video_Mode(640, 480, 16);
    EXPECT_TRUE(message == "No Errors");
    EXPECT_EQ(red_position, 77);
    EXPECT_EQ(green_bits, 77);
    EXPECT_TRUE(log_lines().empty());
}

// A display surface whose description cannot be read cannot be drawn on: the start-up fails
// with the step's text instead of running on an invalid back buffer.
TEST_F(VideoModeTest, UnreadableSurfaceDescriptionsFailTheMode) {
    const std::string line =
        "ZANBitmap - ZANBitmap::create() - image->GetSurfaceDesc( &ddsd ); - DDERR_SURFACELOST ";
    struct Case {
        int nth;
        const char* message;
        int lines;
    };
    const Case cases[] = {{1, "Main Surface NOT usable. Its description could not be read.", 1},
                          {2, "Back Surface NOT usable. Its description could not be read.", 1}};
    for (const Case& c : cases) {
        clear_log();
        zan_dd_clear_faults();
        zan_dd_add_fault_rule("GetSurfaceDesc", (uint32_t)c.nth, 0.0, DDERR_SURFACELOST);
        ZANText message = Set_Video_Mode(640, 480, 16);
        EXPECT_TRUE(message == c.message) << message.buffer;
        EXPECT_EQ(log_lines(), std::vector<std::string>(c.lines, line)) << c.nth;
        Release_Direct_Draw();
    }
}

TEST_F(VideoModeTest, ReleaseTakesTheDisplayBitmapsOutOfUse) {
    ASSERT_TRUE(Set_Video_Mode(640, 480, 16) == "No Errors");
    Release_Direct_Draw();
    EXPECT_EQ(list_length(), 0);
    EXPECT_EQ(primary_bitmap.valid, 0);
    EXPECT_EQ(back_buffer.valid, 0);
    // A restore after shut-down touches no freed surface; drawing is refused with its line.
    surface_list.restore_surfaces();
    clear_log();
    EXPECT_EQ(back_buffer.clear(), 0);
    EXPECT_EQ(log_lines(),
              std::vector<std::string>{
                  "ZANBitmap - ZANBitmap::clear() - Error clearing: Surface invalid!"});
    EXPECT_EQ(Flip_Screen(), 1);
}

TEST_F(VideoModeTest, FlipWithoutADisplayDoesNothing) {
    EXPECT_EQ(Flip_Screen(), 1);
    EXPECT_EQ(frame_.count, 0u);
}

TEST_F(VideoModeTest, FlipWaitsForTheDisplayToComeBack) {
    ASSERT_TRUE(Set_Video_Mode(640, 480, 16) == "No Errors");
    zanheadless::add_focus_loss(zanheadless::now(), 100);
    pump();  // the program loses the display
    ASSERT_EQ(dd_primary->IsLost(), DDERR_SURFACELOST);
    uint32_t lost_at = zanheadless::now();
    uint32_t frames = frame_.count;
    clear_log();

    EXPECT_EQ(Flip_Screen(), 1);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(dd_primary->IsLost(), DD_OK);
    EXPECT_EQ(frame_.count, frames + 1);           // flipped once it was back
    EXPECT_GE(zanheadless::now(), lost_at + 100);  // slept through the absence
    EXPECT_LT(zanheadless::now(), lost_at + 200);
    // One line from the restore on reactivation; nothing for the retries.
    EXPECT_EQ(log_lines(), std::vector<std::string>{"ZANSurfaceList::restore_surfaces() called"});
}

TEST_F(VideoModeTest, FlipGivesUpWhenTheWindowGoesWhileTheDisplayIsAway) {
    ASSERT_TRUE(Set_Video_Mode(640, 480, 16) == "No Errors");
    uint32_t start = zanheadless::now();
    zanheadless::add_focus_loss(start, 1000000);
    zanheadless::add_close(start + 50);
    pump();
    ASSERT_EQ(dd_primary->IsLost(), DDERR_SURFACELOST);
    clear_log();
    EXPECT_EQ(Flip_Screen(), 1);
    EXPECT_FALSE(IsWindow(main_window));
    EXPECT_LT(zanheadless::now(), start + 1000);
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(VideoModeTest, FlipRetriesOtherFailuresABoundedNumberOfTimes) {
    ASSERT_TRUE(Set_Video_Mode(640, 480, 16) == "No Errors");
    uint32_t frames = frame_.count;
    zan_dd_inject_fault("Flip", DDERR_WASSTILLDRAWING, 3);
    EXPECT_EQ(Flip_Screen(), 1);
    EXPECT_EQ(frame_.count, frames + 1);

    // A flip that never succeeds does not hold the program.
    zan_dd_inject_fault("Flip", DDERR_GENERIC, 1000000);
    EXPECT_EQ(Flip_Screen(), 1);
    EXPECT_EQ(frame_.count, frames + 1);
    // Nor does a lost-display failure while the surfaces are in fact fine.
    zan_dd_clear_faults();
    zan_dd_inject_fault("Flip", DDERR_SURFACELOST, 1000000);
    EXPECT_EQ(Flip_Screen(), 1);
    zan_dd_clear_faults();
    // Each dropped frame is one line.
    const std::string flip = "video_mode - Flip_Screen() - dd_primary->Flip(NULL, DDFLIP_WAIT); - ";
    EXPECT_EQ(log_lines(),
              (std::vector<std::string>{flip + "Generic Error: DirectX has no clue what happened.",
                                        flip + "DDERR_SURFACELOST "}));
}

// A chain left locked by an Unlock that failed for good is unlocked by the flip, which then
// shows the frame.
TEST_F(VideoModeTest, FlipGivesBackALockThatAFailedUnlockLeft) {
    ASSERT_TRUE(Set_Video_Mode(640, 480, 16) == "No Errors");
    uint32_t frames = frame_.count;
    DDSURFACEDESC ddsd;
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    ASSERT_EQ(dd_back->Lock(nullptr, &ddsd, DDLOCK_WAIT, nullptr), DD_OK);
    EXPECT_EQ(Flip_Screen(), 1);
    EXPECT_EQ(frame_.count, frames + 1);
    EXPECT_EQ(dd_back->Unlock(nullptr), DDERR_NOTLOCKED);
    EXPECT_TRUE(log_lines().empty());
}

}  // namespace

namespace {

// The restore on reactivation fails for the primary: the flip brings the chain back itself.
TEST_F(VideoModeTest, FlipRestoresTheChainWhenTheActivationRestoreFailed) {
    ASSERT_TRUE(Set_Video_Mode(640, 480, 16) == "No Errors");
    zanheadless::add_focus_loss(zanheadless::now(), 100);
    pump();
    ASSERT_EQ(dd_primary->IsLost(), DDERR_SURFACELOST);
    uint32_t frames = frame_.count;
    clear_log();
    fail_next_restore = 1;  // the window procedure's restore of the primary fails
    EXPECT_EQ(Flip_Screen(), 1);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(dd_primary->IsLost(), DD_OK);
    EXPECT_EQ(frame_.count, frames + 1);
    EXPECT_EQ(log_lines(), std::vector<std::string>{"ZANSurfaceList::restore_surfaces() called"});
}

// A display whose restore keeps failing (not because the program is inactive): the frame is
// dropped and the program goes on.
TEST_F(VideoModeTest, FlipDropsTheFrameWhenTheDisplayCannotComeBack) {
    ASSERT_TRUE(Set_Video_Mode(640, 480, 16) == "No Errors");
    zanheadless::add_focus_loss(zanheadless::now(), 100);
    pump();
    uint32_t frames = frame_.count;
    clear_log();
    zan_dd_inject_fault("Restore", DDERR_GENERIC, 1000000);
    EXPECT_EQ(Flip_Screen(), 1);
    EXPECT_EQ(frame_.count, frames);
    EXPECT_EQ(dd_primary->IsLost(), DDERR_SURFACELOST);
    EXPECT_LT(zanheadless::now(), 1000u);
    EXPECT_EQ(log_lines(), std::vector<std::string>{"video_mode - Flip_Screen() - "
                                                    "dd_primary->Restore(); - Generic Error: "
                                                    "DirectX has no clue what happened."});
    zan_dd_clear_faults();
}

}  // namespace
