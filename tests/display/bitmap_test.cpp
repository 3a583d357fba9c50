// Tests of ZANBitmap: creation and wrapping, loading, blits, fills and clip rectangles, and every
// failure line, with DirectDraw failures injected into the software layer.
#include <climits>
#include <functional>

#include <zan/display/bmp_loader.h>

#include "support/display_fixture.h"

using zantest::clear_log;
using zantest::fill_surface;
using zantest::list_length;
using zantest::log_lines;
using zantest::pixel_at;
using zantest::surface_pixels;

namespace {

// Every test here starts from the shared display fixture as it stands, so lpdd is already in place
// when a test begins; the wrapping test calls lpdd->CreateSurface directly on that basis.
class BitmapTest : public zantest::DisplayTest {};

// Pixels 1, 2, 3, ... row by row.
std::vector<uint16_t> counting_pixels(int width, int height) {
    // Values start at 1, so no pixel equals 0, the value clear() writes, and each place holds a
    // different value, so a pixel copied to the wrong place shows. A 5 by 3 picture holds 1 to 15,
    // row by row.
    std::vector<uint16_t> p((size_t)width * height);
    for (size_t i = 0; i < p.size(); i++)
        p[i] = (uint16_t)(i + 1);
    return p;
}

// This differs from 0, from the magenta key and from every counting value used here (at most 9). A
// pixel still holding it was not touched by the call under test.
const uint16_t kBackground = 0x1234;

// The list node's surface must be the bitmap's own image pointer, so the surface list and the
// bitmap refer to one surface. Exactly one entry shows that create adds a single node.
TEST_F(BitmapTest, CreateMakesAValidKeyedSurfaceInTheList) {
    ZANBitmap bitmap(1);
    EXPECT_EQ(bitmap.create(5, 3, 0), 1);
    EXPECT_EQ(bitmap.valid, 1);
    EXPECT_EQ(bitmap.width, 5);
    EXPECT_EQ(bitmap.height, 3);
    ASSERT_NE(bitmap.image, nullptr);
    ASSERT_NE(bitmap.list_node, nullptr);
    EXPECT_EQ(bitmap.list_node->surface, bitmap.image);
    EXPECT_EQ(list_length(), 1);

    // The description is zeroed and dwSize filled in before GetSurfaceDesc. DirectDraw reads the
    // size field to know which structure it was given.
    DDSURFACEDESC ddsd;
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    ASSERT_EQ(bitmap.image->GetSurfaceDesc(&ddsd), DD_OK);
    EXPECT_EQ(ddsd.dwWidth, 5u);
    EXPECT_EQ(ddsd.dwHeight, 3u);
    EXPECT_TRUE(ddsd.ddsCaps.dwCaps & DDSCAPS_OFFSCREENPLAIN);
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(BitmapTest, CreateWithASideBelowOneLogsAndStaysInvalid) {
    // These cases cover each side at zero, a negative side, and both sides at zero. Each case
    // clears the log first, so only its own refusal line is compared.
    const int sizes[][2] = {{0, 10}, {10, 0}, {-1, 5}, {0, 0}};
    for (const auto& size : sizes) {
        clear_log();
        ZANBitmap bitmap(1);
        EXPECT_EQ(bitmap.create(size[0], size[1], 0), 0);
        EXPECT_EQ(bitmap.image, nullptr);
        EXPECT_EQ(bitmap.valid, 0);
        EXPECT_EQ(list_length(), 0);
        EXPECT_EQ(log_lines(), std::vector<std::string>{
                                   "ZANBitmap - ZANBitmap::create():  One of the parameters "
                                   "was less than 1, surface not created."});

        // A blit from it reports the invalid source and draws nothing.
        ZANBitmap target(1);
        ASSERT_EQ(target.create(4, 4, 0), 1);
        // The log is cleared after the target is made, so the only line left is the blit's report
        // on its invalid source.
        clear_log();
        EXPECT_EQ(bitmap.full_blit(&target, 0, 0), 0);
        EXPECT_EQ(log_lines(),
                  std::vector<std::string>{"ZANBitmap - ZANBitmap::full_blit() - Error blitting: "
                                           "Destination or Source surface invalid!"});
    }
}

TEST_F(BitmapTest, SecondCreateReplacesTheFirstSurface) {
    ZANBitmap bitmap(1);
    ASSERT_EQ(bitmap.create(4, 4, 0), 1);
    // This counts live DirectDraw objects after the first surface exists. An equal count after the
    // second create shows the old surface was released, not leaked.
    int live_after_one = zan_dd_live_objects();
    ASSERT_EQ(bitmap.create(6, 2, 0), 1);
    EXPECT_EQ(zan_dd_live_objects(), live_after_one);
    EXPECT_EQ(list_length(), 1);
    EXPECT_EQ(surface_list.head->surface, bitmap.image);
    EXPECT_EQ(bitmap.width, 6);

    // A too small size releases the surface too and leaves no entry.
    EXPECT_EQ(bitmap.create(0, 2, 0), 0);
    // One fewer live object than after the first create: the refused create released the 6 by 2
    // surface and left no list entry.
    EXPECT_EQ(zan_dd_live_objects(), live_after_one - 1);
    EXPECT_EQ(list_length(), 0);
}

TEST_F(BitmapTest, FailedCreateLogsTwoLinesAndKeepsAnEmptyEntry) {
    ZANBitmap bitmap(1);
    // CreateSurface is made to fail. The expected log has the call's own text first, then create's
    // summary. The global dd_result keeps the failing code.
    zan_dd_inject_fault("CreateSurface", DDERR_OUTOFVIDEOMEMORY, 1);
    EXPECT_EQ(bitmap.create(8, 8, 0), 0);
    EXPECT_EQ(bitmap.valid, 0);
    EXPECT_EQ(bitmap.image, nullptr);
    EXPECT_EQ(dd_result, DDERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(log_lines(),
              (std::vector<std::string>{
                  "lpdd->CreateSurface(&ddsd, &image, NULL); - DDERR_OUTOFVIDEOMEMORY ",
                  "ZANBitmap - ZANBitmap::create():  Couldn't create the surface"}));
    // The entry is there without a surface, and a restore passes over it.
    ASSERT_EQ(list_length(), 1);
    EXPECT_EQ(surface_list.head->surface, nullptr);
    // The list still holds a node whose surface is null. This restore must step over it without
    // touching a surface.
    surface_list.restore_surfaces();

    // A later successful create leaves one entry, the new surface's.
    ASSERT_EQ(bitmap.create(8, 8, 0), 1);
    EXPECT_EQ(list_length(), 1);
    EXPECT_EQ(surface_list.head->surface, bitmap.image);
}

TEST_F(BitmapTest, CreateWithoutDirectDrawFailsCleanly) {
    // With DirectDraw released, lpdd no longer exists. Only the second of the two lines is
    // compared exactly; the first comes from the failed surface call.
    Release_Direct_Draw();
    ZANBitmap bitmap(1);
    EXPECT_EQ(bitmap.create(8, 8, 0), 0);
    EXPECT_EQ(bitmap.valid, 0);
    std::vector<std::string> lines = log_lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "ZANBitmap - ZANBitmap::create():  Couldn't create the surface");
}

TEST_F(BitmapTest, FailedColorKeyIsLoggedAndTheBitmapStillValid) {
    ZANBitmap bitmap(1);
    // A SetColorKey failure is logged, yet create still returns 1 and the bitmap stays valid. The
    // colour key is treated as not essential to a usable surface.
    zan_dd_inject_fault("SetColorKey", DDERR_INVALIDPARAMS, 1);
    EXPECT_EQ(bitmap.create(8, 8, 0), 1);
    EXPECT_EQ(bitmap.valid, 1);
    EXPECT_EQ(log_lines(),
              std::vector<std::string>{
                  "ZANBitmap - ZANBitmap::create() - image->SetColorKey(DDCKEY_SRCBLT, "
                  "&color_key) - Invalid parameters"});
}

TEST_F(BitmapTest, WrappingTakesTheSizeAndDestructionLeavesTheSurface) {
    DDSURFACEDESC ddsd;
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    ddsd.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    ddsd.dwWidth = 7;
    ddsd.dwHeight = 9;
    ddsd.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    LPDIRECTDRAWSURFACE surface = nullptr;
    // The surface is made outside any bitmap, with the same caps a bitmap's own surface has. This
    // makes the wrapping form read the 7 by 9 size from the surface, not from its arguments.
    ASSERT_EQ(lpdd->CreateSurface(&ddsd, &surface, nullptr), DD_OK);
    // The count is taken after the surface exists. An equal count after the wrapper's scope shows
    // that wrapping adds no object and destruction releases none.
    int live = zan_dd_live_objects();
    {
        ZANBitmap bitmap(0);
        EXPECT_EQ(bitmap.create(surface), 0);  // the wrapping form always gives 0
        EXPECT_EQ(bitmap.valid, 1);
        EXPECT_EQ(bitmap.width, 7);
        EXPECT_EQ(bitmap.height, 9);
        EXPECT_EQ(list_length(), 1);
    }
    EXPECT_EQ(list_length(), 0);
    EXPECT_EQ(zan_dd_live_objects(), live);
    fill_surface(surface, 0x0F0F);  // still usable
    EXPECT_EQ(pixel_at(surface, 6, 8), 0x0F0F);
    surface->Release();
}

// Only owns_surface = 1 makes the destructor release the surface; the list entry goes always.
TEST_F(BitmapTest, DestructorReleasesOnlyAnOwnedSurface) {
    // Owner flags of 1, 0 and 2 show that only the value 1 releases the surface. A value of 2
    // behaves like 0, so the flag is compared with 1 and not tested for non-zero.
    const int owns[] = {1, 0, 2};
    for (int own : owns) {
        int live = zan_dd_live_objects();
        LPDIRECTDRAWSURFACE surface = nullptr;
        {
            ZANBitmap bitmap(own);
            ASSERT_EQ(bitmap.create(4, 4, 0), 1);
            surface = bitmap.image;
            EXPECT_EQ(zan_dd_live_objects(), live + 1);
        }
        EXPECT_EQ(list_length(), 0);
        // For the owned case the count returns to where it started. Otherwise the surface outlives
        // the bitmap by one object.
        EXPECT_EQ(zan_dd_live_objects(), own == 1 ? live : live + 1) << own;
        // The test releases the surviving surface itself, so the next iteration starts its count
        // from the same base.
        if (own != 1)
            surface->Release();
    }
}

// On a 5-5-5 display the key is that layout's magenta, 0x7C1F.
TEST_F(BitmapTest, ColourKeyFollowsThePixelLayout) {
    // The fake display is switched to 5-5-5 and the masks are read, so RGB16 and the key both
    // follow that layout. The first source pixel, 0x7C1F, is then the key and is skipped, while
    // blue, 0x001F, is drawn.
    zan_dd_set_pixel_layout(1);
    detect_pixel_format(0x7C00, 0x03E0, 0x001F);
    ZANBitmap source(1), target(1);
    ASSERT_EQ(source.create(2, 1, 0), 1);
    ASSERT_EQ(target.create(2, 1, 0), 1);
    std::vector<uint16_t> pixels = {0x7C1F, 0x001F};
    source.load_image_file(pixels.data());
    fill_surface(target.image, 0x0101);
    EXPECT_EQ(source.draw_full_sprite(&target, 0, 0), 1);
    EXPECT_EQ(surface_pixels(target.image), (std::vector<uint16_t>{0x0101, 0x001F}));
}

TEST_F(BitmapTest, FailedSurfaceDescriptionOnWrapLogsAndInvalidates) {
    ZANBitmap owner(1);
    ASSERT_EQ(owner.create(4, 4, 0), 1);
    ZANBitmap wrapper(0);
    zan_dd_inject_fault("GetSurfaceDesc", DDERR_SURFACELOST, 1);
    // The wrapping form returns 0 whether or not it succeeds. Here the valid flag and the logged
    // line are what reveal the GetSurfaceDesc failure.
    EXPECT_EQ(wrapper.create(owner.image), 0);
    EXPECT_EQ(wrapper.valid, 0);
    EXPECT_EQ(log_lines(), std::vector<std::string>{
                               "ZANBitmap - ZANBitmap::create() - image->GetSurfaceDesc( &ddsd ); "
                               "- DDERR_SURFACELOST "});
}

TEST_F(BitmapTest, LoadImageFileFollowsThePitch) {
    ZANBitmap bitmap(1);
    ASSERT_EQ(bitmap.create(5, 3, 0), 1);
    std::vector<uint16_t> pixels = counting_pixels(5, 3);
    // The picture is copied row by row using the surface's pitch. A result equal to the plain 5 by
    // 3 array shows no padding bytes between rows were read or written.
    EXPECT_EQ(bitmap.load_image_file(pixels.data()), 1);
    EXPECT_EQ(surface_pixels(bitmap.image), pixels);
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(BitmapTest, FullBlitCopiesToThePlace) {
    ZANBitmap source(1), target(1);
    ASSERT_EQ(source.create(3, 2, 0), 1);
    ASSERT_EQ(target.create(8, 6, 0), 1);
    std::vector<uint16_t> pixels = counting_pixels(3, 2);
    source.load_image_file(pixels.data());
    fill_surface(target.image, kBackground);

    // This blits at (2,3) with the source's 3 by 2 size, covering x 2 to 4 and y 3 to 4. For
    // example, target (3,4) must hold pixels[(4-3)*3+(3-2)] = pixels[4] = 5.
    EXPECT_EQ(source.full_blit(&target, 2, 3), 1);
    std::vector<uint16_t> got = surface_pixels(target.image);
    for (int y = 0; y < 6; y++) {
        for (int x = 0; x < 8; x++) {
            uint16_t want = kBackground;
            if (x >= 2 && x < 5 && y >= 3 && y < 5)
                want = pixels[(y - 3) * 3 + (x - 2)];
            EXPECT_EQ(got[y * 8 + x], want) << x << "," << y;
        }
    }
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(BitmapTest, SpriteBlitsLeaveOutTheMagentaKey) {
    // On the default 5-6-5 layout, full red and full blue give 0xF800 | 0x001F = 0xF81F. The
    // assertion pins that down before the key is relied on.
    const uint16_t magenta = RGB16(255, 0, 255);
    ASSERT_EQ(magenta, 0xF81F);
    ZANBitmap source(1), target(1), stretched(1);
    ASSERT_EQ(source.create(2, 2, 0), 1);
    ASSERT_EQ(target.create(4, 4, 0), 1);
    ASSERT_EQ(stretched.create(4, 4, 0), 1);
    // Key pixels sit on one diagonal and values on the other. A correct sprite blit changes
    // exactly two target pixels.
    std::vector<uint16_t> pixels = {magenta, 0x0001, 0x0002, magenta};
    source.load_image_file(pixels.data());
    fill_surface(target.image, kBackground);
    fill_surface(stretched.image, kBackground);

    EXPECT_EQ(source.draw_full_sprite(&target, 1, 1), 1);
    EXPECT_EQ(pixel_at(target.image, 1, 1), kBackground);
    EXPECT_EQ(pixel_at(target.image, 2, 1), 0x0001);
    EXPECT_EQ(pixel_at(target.image, 1, 2), 0x0002);
    EXPECT_EQ(pixel_at(target.image, 2, 2), kBackground);

    // Same size: stretch_sprite does what draw_full_sprite does.
    EXPECT_EQ(source.stretch_sprite(&stretched, 1, 1, 2, 2), 1);
    EXPECT_EQ(surface_pixels(stretched.image), surface_pixels(target.image));

    // A bitmap cleared to the key draws nothing as a sprite.
    EXPECT_EQ(source.clear_to_color(magenta), 1);
    std::vector<uint16_t> before = surface_pixels(target.image);
    EXPECT_EQ(source.draw_full_sprite(&target, 0, 0), 1);
    EXPECT_EQ(source.stretch_sprite(&target, 0, 0, 4, 4), 1);
    EXPECT_EQ(surface_pixels(target.image), before);
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(BitmapTest, StretchBlitOfTheSameSizeCopiesWhatFullBlitCopies) {
    ZANBitmap source(1), a(1), b(1);
    ASSERT_EQ(source.create(3, 3, 0), 1);
    ASSERT_EQ(a.create(6, 6, 0), 1);
    ASSERT_EQ(b.create(6, 6, 0), 1);
    std::vector<uint16_t> pixels = counting_pixels(3, 3);
    source.load_image_file(pixels.data());
    fill_surface(a.image, kBackground);
    fill_surface(b.image, kBackground);
    EXPECT_EQ(source.full_blit(&a, 1, 2), 1);
    // Here the last two arguments are a width and height equal to the source's 3 by 3. That makes
    // it the same copy full_blit does at (1,2).
    EXPECT_EQ(source.stretch_blit(&b, 1, 2, 3, 3), 1);
    EXPECT_EQ(surface_pixels(a.image), surface_pixels(b.image));
}

TEST_F(BitmapTest, StretchBlitCoversExactlyTheGivenRectangle) {
    ZANBitmap source(1), target(1);
    ASSERT_EQ(source.create(2, 2, 0), 1);
    ASSERT_EQ(target.create(8, 8, 0), 1);
    source.clear_to_color(0x00AA);
    fill_surface(target.image, kBackground);
    // This stretches 2 by 2 to 5 by 3 at (1,2), so x runs 1 to 5 and y runs 2 to 4. The last two
    // arguments are a size, not a far corner.
    EXPECT_EQ(source.stretch_blit(&target, 1, 2, 5, 3), 1);
    std::vector<uint16_t> got = surface_pixels(target.image);
    for (int y = 0; y < 8; y++) {
        for (int x = 0; x < 8; x++) {
            bool inside = x >= 1 && x < 6 && y >= 2 && y < 5;
            EXPECT_EQ(got[y * 8 + x], inside ? 0x00AA : kBackground) << x << "," << y;
        }
    }
}

TEST_F(BitmapTest, FillsSetTheirArea) {
    ZANBitmap bitmap(1);
    ASSERT_EQ(bitmap.create(5, 4, 0), 1);
    fill_surface(bitmap.image, kBackground);
    // Unlike the stretches, fill_rect takes a far corner that is left out. The call (1,1,3,2)
    // fills x 1 to 2 of row 1 only, a 2 by 1 area.
    EXPECT_EQ(bitmap.fill_rect(1, 1, 3, 2, 0x0BCD), 1);
    std::vector<uint16_t> got = surface_pixels(bitmap.image);
    for (int y = 0; y < 4; y++) {
        for (int x = 0; x < 5; x++) {
            bool inside = x >= 1 && x < 3 && y == 1;
            EXPECT_EQ(got[y * 5 + x], inside ? 0x0BCD : kBackground) << x << "," << y;
        }
    }
    EXPECT_EQ(bitmap.clear(), 1);
    // clear() writes 0 to all 20 pixels of the 5 by 4 surface.
    EXPECT_EQ(surface_pixels(bitmap.image), std::vector<uint16_t>(20, 0));
    EXPECT_EQ(bitmap.clear_to_color(0x7777), 1);
    EXPECT_EQ(surface_pixels(bitmap.image), std::vector<uint16_t>(20, 0x7777));
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(BitmapTest, ClipperTrimsBlitsAtTheEdges) {
    ZANBitmap source(1), target(1);
    ASSERT_EQ(source.create(4, 4, 0), 1);
    ASSERT_EQ(target.create(8, 8, 0), 1);
    int live = zan_dd_live_objects();
    EXPECT_EQ(target.set_clipper(0, 0, 8, 8), 1);
    // The new clipper is counted as one more live object, because the surface holds a reference to
    // it.
    EXPECT_EQ(zan_dd_live_objects(), live + 1);  // the clipper, held by the surface
    source.clear_to_color(0x0055);

    struct Case {
        int x, y;
    } cases[] = {{6, 6}, {-2, -2}, {-3, 5}, {5, -3}};
    for (const Case& c : cases) {
        fill_surface(target.image, kBackground);
        clear_log();
        EXPECT_EQ(source.full_blit(&target, c.x, c.y), 1);
        EXPECT_TRUE(log_lines().empty()) << c.x << "," << c.y;
        std::vector<uint16_t> got = surface_pixels(target.image);
        for (int y = 0; y < 8; y++) {
            for (int x = 0; x < 8; x++) {
                bool inside = x >= c.x && x < c.x + 4 && y >= c.y && y < c.y + 4;
                EXPECT_EQ(got[y * 8 + x], inside ? 0x0055 : kBackground)
                    << "blit at " << c.x << "," << c.y << " pixel " << x << "," << y;
            }
        }
    }

    // A narrower clip rectangle keeps blits inside it.
    EXPECT_EQ(target.set_clipper(2, 2, 5, 5), 1);
    EXPECT_EQ(zan_dd_live_objects(), live + 1);  // the old clipper went with its replacement
    fill_surface(target.image, kBackground);
    // The 4 by 4 source is stretched over the whole 8 by 8 target. Because the source is one
    // colour, only the window shows 0x0055, whatever the scaling.
    EXPECT_EQ(source.stretch_blit(&target, 0, 0, 8, 8), 1);
    std::vector<uint16_t> got = surface_pixels(target.image);
    for (int y = 0; y < 8; y++) {
        for (int x = 0; x < 8; x++) {
            bool inside = x >= 2 && x < 5 && y >= 2 && y < 5;
            EXPECT_EQ(got[y * 8 + x], inside ? 0x0055 : kBackground) << x << "," << y;
        }
    }
}

// Places and sizes at the ends of the int range: the rectangle's far edges wrap round as 32-bit
// sums do instead of overflowing, and the clipper keeps the blit on the surface.
TEST_F(BitmapTest, BlitsAtTheEndsOfTheIntRange) {
    ZANBitmap source(1), target(1);
    ASSERT_EQ(source.create(4, 4, 0), 1);
    ASSERT_EQ(target.create(8, 8, 0), 1);
    ASSERT_EQ(target.set_clipper(0, 0, 8, 8), 1);
    source.clear_to_color(0x0055);
    fill_surface(target.image, kBackground);
    struct Case {
        int x, y, w, h;
    } cases[] = {{INT_MAX, 0, 4, 4},
                 {0, INT_MAX - 1, 4, 4},
                 {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                 {INT_MIN, INT_MIN, INT_MIN, INT_MIN}};
    for (const Case& c : cases) {
        EXPECT_EQ(source.full_blit(&target, c.x, c.y), 1);
        EXPECT_EQ(source.draw_full_sprite(&target, c.x, c.y), 1);
        EXPECT_EQ(source.stretch_blit(&target, c.x, c.y, c.w, c.h), 1);
        EXPECT_EQ(source.stretch_sprite(&target, c.x, c.y, c.w, c.h), 1);
        // rotate_blit is called with the same places, for an angle of 90.
        EXPECT_EQ(source.rotate_blit(&target, c.x, c.y, 90), 1);
    }
    // Wrapped rectangles are empty or inverted: nothing lands on the surface.
    EXPECT_EQ(surface_pixels(target.image), std::vector<uint16_t>(64, kBackground));
}

TEST_F(BitmapTest, RotateBlitReportsNothing) {
    ZANBitmap source(1), target(1), invalid(1);
    ASSERT_EQ(source.create(4, 4, 0), 1);
    ASSERT_EQ(target.create(8, 8, 0), 1);
    // Every call returns 1, including those with an invalid source, an invalid destination and a
    // null destination, and none of them writes a log line.
    EXPECT_EQ(source.rotate_blit(&target, 0, 0, 90), 1);
    EXPECT_EQ(invalid.rotate_blit(&target, 0, 0, 90), 1);
    EXPECT_EQ(source.rotate_blit(&invalid, 0, 0, 90), 1);
    EXPECT_EQ(source.rotate_blit(nullptr, 0, 0, 90), 1);
    EXPECT_TRUE(log_lines().empty());
    // Nor is its result kept.
    dd_result = 12345;
    zan_dd_inject_fault("Blt", DDERR_SURFACELOST, 1);
    EXPECT_EQ(source.rotate_blit(&target, 0, 0, 90), 1);
    EXPECT_EQ(dd_result, 12345);
    EXPECT_TRUE(log_lines().empty());
}

// Each method on an invalid source or destination: its own line, result 0, nothing drawn.
TEST_F(BitmapTest, InvalidSurfaceLines) {
    ZANBitmap good(1), target(1), invalid(1);
    ASSERT_EQ(good.create(2, 2, 0), 1);
    ASSERT_EQ(target.create(4, 4, 0), 1);
    fill_surface(target.image, kBackground);
    struct Case {
        const char* name;
        std::function<int()> call;
        const char* line;
    } cases[] = {
        {"full_blit from invalid", [&] { return invalid.full_blit(&target, 0, 0); },
         "ZANBitmap - ZANBitmap::full_blit() - Error blitting: Destination or Source surface "
         "invalid!"},
        {"full_blit to invalid", [&] { return good.full_blit(&invalid, 0, 0); },
         "ZANBitmap - ZANBitmap::full_blit() - Error blitting: Destination or Source surface "
         "invalid!"},
        {"full_blit to null", [&] { return good.full_blit(nullptr, 0, 0); },
         "ZANBitmap - ZANBitmap::full_blit() - Error blitting: Destination or Source surface "
         "invalid!"},
        {"draw_full_sprite from invalid", [&] { return invalid.draw_full_sprite(&target, 0, 0); },
         "ZANBitmap - ZANBitmap::draw_full_sprite() - Error blitting: Destination or Source "
         "surface invalid!"},
        {"draw_full_sprite to invalid", [&] { return good.draw_full_sprite(&invalid, 0, 0); },
         "ZANBitmap - ZANBitmap::draw_full_sprite() - Error blitting: Destination or Source "
         "surface invalid!"},
        {"stretch_blit from invalid", [&] { return invalid.stretch_blit(&target, 0, 0, 4, 4); },
         "ZANBitmap - ZANBitmap::stretch_blit() - Error blitting: Destination or Source surface "
         "invalid!"},
        {"stretch_blit to invalid", [&] { return good.stretch_blit(&invalid, 0, 0, 4, 4); },
         "ZANBitmap - ZANBitmap::stretch_blit() - Error blitting: Destination or Source surface "
         "invalid!"},
        {"stretch_sprite from invalid", [&] { return invalid.stretch_sprite(&target, 0, 0, 4, 4); },
         "ZANBitmap - ZANBitmap::stretch_sprite() - Error blitting: Destination or Source "
         "surface invalid!"},
        {"stretch_sprite to invalid", [&] { return good.stretch_sprite(&invalid, 0, 0, 4, 4); },
         "ZANBitmap - ZANBitmap::stretch_sprite() - Error blitting: Destination or Source "
         "surface invalid!"},
        {"fill_rect", [&] { return invalid.fill_rect(0, 0, 1, 1, 5); },
         "ZANBitmap - ZANBitmap::fill_rect() - Error filling: surface invalid!"},
        {"clear", [&] { return invalid.clear(); },
         "ZANBitmap - ZANBitmap::clear() - Error clearing: Surface invalid!"},
        {"clear_to_color", [&] { return invalid.clear_to_color(5); },
         "ZANBitmap - ZANBitmap::clear_to_color() - Error clearing: Surface invalid!"},
        {"set_clipper", [&] { return invalid.set_clipper(0, 0, 4, 4); },
         "ZANBitmap - ZANBitmap::set_clipper() - Error setting Clipper: Surface invalid!"},
    };
    // Live objects are counted so a set_clipper refused on an invalid surface can be seen to make
    // no clipper.
    int live = zan_dd_live_objects();
    for (const Case& c : cases) {
        clear_log();
        EXPECT_EQ(c.call(), 0) << c.name;
        EXPECT_EQ(log_lines(), std::vector<std::string>{c.line}) << c.name;
        // The target was filled once before the loop. Every case must leave all 16 of its pixels
        // at the background.
        EXPECT_EQ(surface_pixels(target.image), std::vector<uint16_t>(16, kBackground)) << c.name;
    }
    EXPECT_EQ(zan_dd_live_objects(), live);
}

// Each DirectDraw call of the bitmap failing in turn: the call's text through Log_DD_Error, the
// method's usual result, and nothing drawn by the failed call.
TEST_F(BitmapTest, FailedCallLines) {
    ZANBitmap source(1), target(1);
    ASSERT_EQ(source.create(2, 2, 0), 1);
    ASSERT_EQ(target.create(4, 4, 0), 1);
    // The source is filled before any fault is injected, so the fill cannot use up a fault meant
    // for a later case.
    source.clear_to_color(0x0042);
    std::vector<uint16_t> pixels = counting_pixels(2, 2);
    struct Case {
        const char* operation;
        HRESULT code;
        std::function<int()> call;
        const char* line;
    } cases[] = {
        {"Blt", DDERR_SURFACELOST, [&] { return source.full_blit(&target, 0, 0); },
         "ZANBitmap - ZANBitmap::full_blit() - Destination->image->Blt(\t&dest_rect, image, "
         "&source_rect, (DDBLT_WAIT), NULL); - DDERR_SURFACELOST "},
        {"Blt", DDERR_GENERIC, [&] { return source.draw_full_sprite(&target, 0, 0); },
         "ZANBitmap - ZANBitmap::draw_full_sprite() - Destination->image->Blt(&dest_rect, image, "
         "&source_rect, (DDBLT_WAIT | DDBLT_KEYSRC), NULL); - Generic Error: DirectX has no clue "
         "what happened."},
        {"Blt", DDERR_SURFACEBUSY, [&] { return source.stretch_blit(&target, 0, 0, 4, 4); },
         "ZANBitmap - ZANBitmap::strech_blit() - Destination->image->Blt(&dest_rect, image, "
         "&source_rect, DDBLT_WAIT, NULL); - DDERR_SURFACEBUSY "},
        {"Blt", DDERR_INVALIDRECT, [&] { return source.stretch_sprite(&target, 0, 0, 4, 4); },
         "ZANBitmap - ZANBitmap::strech_sprite() - Destination->image->Blt(&dest_rect, image, "
         "&source_rect, (DDBLT_WAIT | DDBLT_KEYSRC), NULL); - Invalid RECT structure"},
        {"Blt", DDERR_INVALIDPARAMS, [&] { return target.fill_rect(0, 0, 2, 2, 7); },
         "ZANBitmap - ZANBitmap::fill_rect() - image->Blt(&fill_area, NULL, NULL, "
         "DDBLT_COLORFILL | DDBLT_WAIT, &ddbltfx); - Invalid parameters"},
        {"Blt", DDERR_SURFACELOST, [&] { return target.clear(); },
         "ZANBitmap - ZANBitmap::clear() - image->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | "
         "DDBLT_WAIT, &fxstruct); - DDERR_SURFACELOST "},
        {"Blt", DDERR_NOBLTHW, [&] { return target.clear_to_color(7); },
         "ZANBitmap - ZANBitmap::clear_to_color() - image->Blt(NULL, NULL, NULL, DDBLT_COLORFILL "
         "| DDBLT_WAIT, &fxstruct); - No blitter hardware is present"},
        {"Lock", DDERR_SURFACEBUSY, [&] { return target.load_image_file(pixels.data()); },
         "ZANBitmap - ZANBitmap::load_image_file() - image->Lock(NULL, &ddsd, DDLOCK_WAIT | "
         "DDLOCK_SURFACEMEMORYPTR,\tNULL); - DDERR_SURFACEBUSY "},
        {"CreateClipper", DDERR_OUTOFMEMORY, [&] { return target.set_clipper(0, 0, 4, 4); },
         "ZANBitmap - ZANBitmap::set_clipper():  Couldn't create a clipper object"},
        {"SetClipList", DDERR_INVALIDCLIPLIST, [&] { return target.set_clipper(0, 0, 4, 4); },
         "ZANBitmap - ZANBitmap::set_clipper():  Couldn't Set the Clip List."},
        {"SetClipper", DDERR_NOCLIPPERATTACHED, [&] { return target.set_clipper(0, 0, 4, 4); },
         "ZANBitmap - ZANBitmap::set_clipper():  Couldn't Attach the clipper to the surface."},
    };
    int live = zan_dd_live_objects();
    for (const Case& c : cases) {
        fill_surface(target.image, kBackground);
        clear_log();
        zan_dd_inject_fault(c.operation, c.code, 1);
        // The three steps of set_clipper are the only cases whose method returns 0 on failure.
        // Blits, fills and the lock still return 1 after logging.
        int clipper_step = strcmp(c.operation, "CreateClipper") == 0 ||
                           strcmp(c.operation, "SetClipList") == 0 ||
                           strcmp(c.operation, "SetClipper") == 0;
        int expected = clipper_step ? 0 : 1;
        // The sentinel tells whether the failed call's code was stored in dd_result or left alone.
        dd_result = 12345;
        EXPECT_EQ(c.call(), expected) << c.line;
        // The blits, fills and the lock keep the failed call's result; set_clipper tests its
        // calls' results directly and leaves dd_result alone.
        EXPECT_EQ(dd_result, clipper_step ? 12345 : c.code) << c.line;
        EXPECT_EQ(log_lines(), std::vector<std::string>{c.line});
        EXPECT_EQ(surface_pixels(target.image), std::vector<uint16_t>(16, kBackground)) << c.line;
        // A clipper made before the failing step is not left behind.
        EXPECT_EQ(zan_dd_live_objects(), live) << c.line;
    }
}

TEST_F(BitmapTest, FailedUnlockIsLoggedAfterTheCopy) {
    ZANBitmap bitmap(1);
    ASSERT_EQ(bitmap.create(2, 2, 0), 1);
    std::vector<uint16_t> pixels = counting_pixels(2, 2);
    // Unlock is made to fail. load_image_file still returns 1 and logs only the Unlock line.
    zan_dd_inject_fault("Unlock", DDERR_NOTLOCKED, 1);
    EXPECT_EQ(bitmap.load_image_file(pixels.data()), 1);
    EXPECT_EQ(log_lines(),
              std::vector<std::string>{"ZANBitmap - ZANBitmap::load_image_file() - "
                                       "image->Unlock(ddsd.lpSurface) - DDERR_NOTLOCKED "});
}

// A failure code that the error table does not explain is still one line, naming the code.
TEST_F(BitmapTest, FailedCallWithAnUnexplainedCodeNamesTheCode) {
    ZANBitmap source(1), target(1);
    ASSERT_EQ(source.create(2, 2, 0), 1);
    ASSERT_EQ(target.create(4, 4, 0), 1);
    // MAKE_DDHRESULT puts the DirectDraw facility prefix 0x88760000 on the code. 9999 is 0x270F,
    // which gives the 0x8876270F named in the line.
    zan_dd_inject_fault("Blt", MAKE_DDHRESULT(9999), 1);
    EXPECT_EQ(source.full_blit(&target, 0, 0), 1);
    EXPECT_EQ(log_lines(), std::vector<std::string>{
                               "ZANBitmap - ZANBitmap::full_blit() - Destination->image->Blt(\t"
                               "&dest_rect, image, &source_rect, (DDBLT_WAIT), NULL); - Unknown "
                               "error code 0x8876270F"});
}

TEST_F(BitmapTest, LoadFileReadsAPicture) {
    // Red, green / blue, white: on 5-6-5 these are the channel masks and all ones.
    zantest::write_bmp24("four.bmp", 2, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
    ZANBitmap bitmap(1);
    // load_file makes the surface at the picture's 2 by 2 size. On this 5-6-5 display the four
    // pixels come out as the red, green and blue masks and all ones.
    EXPECT_EQ(bitmap.load_file("four.bmp"), 1);
    EXPECT_EQ(bitmap.valid, 1);
    EXPECT_EQ(bitmap.width, 2);
    EXPECT_EQ(bitmap.height, 2);
    EXPECT_EQ(surface_pixels(bitmap.image),
              (std::vector<uint16_t>{0xF800, 0x07E0, 0x001F, 0xFFFF}));
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(BitmapTest, LoadFileOfAMissingFileLeavesTheBitmapAlone) {
    ZANBitmap bitmap(1);
    ASSERT_EQ(bitmap.create(3, 3, 0), 1);
    LPDIRECTDRAWSURFACE before = bitmap.image;
    // Only the last line is compared, because the loader may log its own lines before load_file's
    // summary. The bitmap's existing 3 by 3 surface, its valid flag and its width must be
    // untouched.
    EXPECT_EQ(bitmap.load_file("no-such-file.bmp"), 0);
    std::vector<std::string> lines = log_lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(),
              "ZANBitmap - ZANBitmap::load_file() - There was an error loading a file! Quitting "
              "routine...");
    EXPECT_EQ(bitmap.image, before);
    EXPECT_EQ(bitmap.valid, 1);
    EXPECT_EQ(bitmap.width, 3);
}

TEST_F(BitmapTest, LoadFileWhoseSurfaceCannotBeMadeGivesZero) {
    zantest::write_bmp24("one.bmp", 1, 1, {10, 20, 30});
    ZANBitmap bitmap(1);
    // load_file makes its surface through create. Its failure therefore shows create's two lines,
    // load_file returns 0, and the bitmap is left invalid.
    zan_dd_inject_fault("CreateSurface", DDERR_OUTOFMEMORY, 1);
    EXPECT_EQ(bitmap.load_file("one.bmp"), 0);
    EXPECT_EQ(bitmap.valid, 0);
    EXPECT_EQ(log_lines(), (std::vector<std::string>{
                               "lpdd->CreateSurface(&ddsd, &image, NULL); - DDERR_OUTOFMEMORY ",
                               "ZANBitmap - ZANBitmap::create():  Couldn't create the surface"}));
}

}  // namespace
