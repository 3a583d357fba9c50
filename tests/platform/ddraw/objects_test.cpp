// Tests of the software DirectDraw's objects: creation and argument checks, reference counts and
// freeing, locks, and fault injection by operation name.
#include <algorithm>
#include <string>

#include "platform/ddraw/dd_helpers.h"

namespace {

// Tests built on this fixture use its `dd` member and helpers such as make_surface and
// primary_desc, and expect exactly one live object (that DirectDraw) when they start, as
// ReferenceCountsAndLiveObjects checks first.
class ObjectsTest : public DDTest {};

// With no display available, creation must fail with the no-hardware code, write null over the
// sentinel 1 put in `dd` (so the write is visible), and leave nothing alive. Resetting before and
// after keeps the unavailable display from reaching other tests.
TEST(DirectDrawCreateTest, FailsWithoutDisplay) {
    zanheadless::reset();
    zanheadless::set_display_available(0);
    IDirectDraw* dd = (IDirectDraw*)(uintptr_t)1;
    EXPECT_EQ(DirectDrawCreate(NULL, &dd, NULL), DDERR_NODIRECTDRAWHW);
    EXPECT_EQ(dd, nullptr);
    EXPECT_EQ(zan_dd_live_objects(), 0);
    zanheadless::reset();
}

// Each of the three argument errors must leave `dd` null and create nothing. Casting the GUID's
// address to IUnknown* only supplies a non-null third argument, which must be refused.
TEST(DirectDrawCreateTest, ArgumentsAreChecked) {
    zanheadless::reset();
    IDirectDraw* dd = nullptr;
    GUID guid = {1, 2, 3, {0}};
    EXPECT_EQ(DirectDrawCreate(NULL, NULL, NULL), DDERR_INVALIDPARAMS);
    EXPECT_EQ(DirectDrawCreate(&guid, &dd, NULL), DDERR_INVALIDDIRECTDRAWGUID);
    EXPECT_EQ(DirectDrawCreate(NULL, &dd, (IUnknown*)&guid), DDERR_INVALIDPARAMS);
    EXPECT_EQ(dd, nullptr);
    EXPECT_EQ(zan_dd_live_objects(), 0);
}

// A second DirectDraw object, `other`, is made beside the fixture's; without a cooperative level
// it refuses a mode change. Exclusive alone, exclusive with normal, a null window for fullscreen
// exclusive, and an unknown high bit are all parameter errors, while normal with a null window is
// accepted.
TEST_F(ObjectsTest, CooperativeLevelAndDisplayMode) {
    IDirectDraw* other = nullptr;
    ASSERT_EQ(DirectDrawCreate(NULL, &other, NULL), DD_OK);
    EXPECT_EQ(other->SetDisplayMode(640, 480, 16), DDERR_NOCOOPERATIVELEVELSET);
    EXPECT_EQ(other->SetCooperativeLevel(NULL, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE),
              DDERR_INVALIDPARAMS);
    EXPECT_EQ(other->SetCooperativeLevel(fake_window(), DDSCL_EXCLUSIVE), DDERR_INVALIDPARAMS);
    EXPECT_EQ(other->SetCooperativeLevel(fake_window(), DDSCL_NORMAL | DDSCL_EXCLUSIVE),
              DDERR_INVALIDPARAMS);
    EXPECT_EQ(other->SetCooperativeLevel(fake_window(), 0x80000000u), DDERR_INVALIDPARAMS);
    EXPECT_EQ(other->SetCooperativeLevel(NULL, DDSCL_NORMAL), DD_OK);
    // Flipping chains need exclusive mode.
    DDSURFACEDESC p = primary_desc(2);
    IDirectDrawSurface* s = nullptr;
    // Under DDSCL_NORMAL a two-back-buffer primary is refused with the exclusive-mode code.
    // Releasing `other` afterwards leaves the fixture's object as the only one alive.
    EXPECT_EQ(other->CreateSurface(&p, &s, NULL), DDERR_NOEXCLUSIVEMODE);
    other->Release();

    // On the fixture's object only 16 bits per pixel is accepted: 8 gives the unsupported-mode
    // code, and a zero width is a parameter error.
    EXPECT_EQ(dd->SetDisplayMode(640, 480, 8), DDERR_UNSUPPORTEDMODE);
    EXPECT_EQ(dd->SetDisplayMode(0, 480, 16), DDERR_INVALIDPARAMS);
    EXPECT_EQ(dd->SetDisplayMode(640, 480, 16), DD_OK);
}

// Each case starts from a valid 10 x 10 offscreen description (or a primary one) and breaks one
// thing, so the expected code belongs to that one change.
TEST_F(ObjectsTest, SurfaceCreationArgumentsAreChecked) {
    struct Case {
        const char* name;
        DDSURFACEDESC desc;
        HRESULT expect;
    };
    DDSURFACEDESC good = offscreen_desc(10, 10);
    std::vector<Case> cases;
    Case c{"wrong_size", good, DDERR_INVALIDPARAMS};
    // 108 is the DDSURFACEDESC size with 4-byte pointers; 109 differs from the size on any
    // platform, so it must be refused.
    c.desc.dwSize = 108 + 1;
    cases.push_back(c);
    c = {"zero_width", good, DDERR_INVALIDPARAMS};
    c.desc.dwWidth = 0;
    cases.push_back(c);
    c = {"zero_height", good, DDERR_INVALIDPARAMS};
    c.desc.dwHeight = 0;
    cases.push_back(c);
    c = {"no_width_flag", good, DDERR_INVALIDPARAMS};
    c.desc.dwFlags &= ~(DWORD)DDSD_WIDTH;
    cases.push_back(c);
    c = {"no_caps_flag", good, DDERR_INVALIDPARAMS};
    c.desc.dwFlags &= ~(DWORD)DDSD_CAPS;
    cases.push_back(c);
    c = {"unknown_flag", good, DDERR_INVALIDPARAMS};
    c.desc.dwFlags |= 0x40000000u;
    cases.push_back(c);
    c = {"unknown_caps", good, DDERR_INVALIDCAPS};
    c.desc.ddsCaps.dwCaps |= 0x80000000u;
    cases.push_back(c);
    c = {"overlay_caps", good, DDERR_INVALIDCAPS};
    c.desc.ddsCaps.dwCaps |= DDSCAPS_OVERLAY;
    cases.push_back(c);
    c = {"too_wide", good, DDERR_TOOBIGWIDTH};
    c.desc.dwWidth = 100000;
    cases.push_back(c);
    c = {"huge_height", good, DDERR_TOOBIGHEIGHT};
    // With width 10 and 2-byte pixels, a height of 0xFFFFFFFF gives a byte count far beyond 32
    // bits; the surface must be refused as too high, not made with a wrapped size.
    c.desc.dwHeight = 0xFFFFFFFFu;
    cases.push_back(c);
    // A primary description must not carry a size: adding the width and height flags is a
    // parameter error.
    c = {"primary_with_size", primary_desc(2), DDERR_INVALIDPARAMS};
    c.desc.dwFlags |= DDSD_WIDTH | DDSD_HEIGHT;
    cases.push_back(c);
    c = {"flip_without_complex", primary_desc(2), DDERR_INVALIDCAPS};
    c.desc.ddsCaps.dwCaps &= ~(DWORD)DDSCAPS_COMPLEX;
    cases.push_back(c);
    // Back buffer counts of 0 and 1000 are both parameter errors, while 2 is accepted in the other
    // tests.
    c = {"flip_without_back_buffers", primary_desc(0), DDERR_INVALIDPARAMS};
    cases.push_back(c);
    c = {"too_many_back_buffers", primary_desc(1000), DDERR_INVALIDPARAMS};
    cases.push_back(c);
    for (Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The sentinel 1 lets the check below prove that each failure writes null to the out
        // pointer.
        IDirectDrawSurface* s = (IDirectDrawSurface*)(uintptr_t)1;
        EXPECT_EQ(dd->CreateSurface(&k.desc, &s, NULL), k.expect);
        EXPECT_EQ(s, nullptr);
    }
    IDirectDrawSurface* s = nullptr;
    EXPECT_EQ(dd->CreateSurface(NULL, &s, NULL), DDERR_INVALIDPARAMS);
    EXPECT_EQ(dd->CreateSurface(&good, NULL, NULL), DDERR_INVALIDPARAMS);
    EXPECT_EQ(dd->CreateClipper(1, NULL, NULL), DDERR_INVALIDPARAMS);
    // Only the DirectDraw object is left.
    EXPECT_EQ(zan_dd_live_objects(), 1);
}

// A second primary is refused while the first lives; releasing the first frees the slot, so the
// same description then succeeds.
TEST_F(ObjectsTest, OnePrimaryAtATime) {
    DDSURFACEDESC p = primary_desc(2);
    IDirectDrawSurface* a = nullptr;
    IDirectDrawSurface* b = nullptr;
    ASSERT_EQ(dd->CreateSurface(&p, &a, NULL), DD_OK);
    EXPECT_EQ(dd->CreateSurface(&p, &b, NULL), DDERR_PRIMARYSURFACEALREADYEXISTS);
    a->Release();
    ASSERT_EQ(dd->CreateSurface(&p, &b, NULL), DD_OK);
    b->Release();
}

// AddRef and Release return the new count. After SetClipper the clipper's count is its creation
// reference plus the surface's, so AddRef gives 3. Two Releases bring it to 1, the surface's
// reference, and the clipper stays alive (still 3 objects).
TEST_F(ObjectsTest, ReferenceCountsAndLiveObjects) {
    EXPECT_EQ(zan_dd_live_objects(), 1);
    IDirectDrawSurface* s = make_surface(8, 8);
    IDirectDrawClipper* c = nullptr;
    ASSERT_EQ(dd->CreateClipper(0, &c, NULL), DD_OK);
    EXPECT_EQ(zan_dd_live_objects(), 3);
    EXPECT_EQ(s->AddRef(), 2u);
    EXPECT_EQ(s->Release(), 1u);
    ASSERT_EQ(s->SetClipper(c), DD_OK);
    // The surface holds a reference of the clipper.
    EXPECT_EQ(c->AddRef(), 3u);
    EXPECT_EQ(c->Release(), 2u);
    EXPECT_EQ(c->Release(), 1u);
    EXPECT_EQ(zan_dd_live_objects(), 3);
    // Releasing the surface gives its clipper reference back: the clipper goes too.
    EXPECT_EQ(s->Release(), 0u);
    EXPECT_EQ(zan_dd_live_objects(), 1);
}

// The 4 live objects are `dd`, the front and the two back buffers of primary_desc(2). Release of a
// fetched back buffer reports 0 but frees nothing, because the chain owns it.
TEST_F(ObjectsTest, ChainLivesAndDiesWithItsFront) {
    DDSURFACEDESC p = primary_desc(2);
    IDirectDrawSurface* front = nullptr;
    ASSERT_EQ(dd->CreateSurface(&p, &front, NULL), DD_OK);
    EXPECT_EQ(zan_dd_live_objects(), 4);
    DDSCAPS caps = {DDSCAPS_BACKBUFFER};
    IDirectDrawSurface* back = nullptr;
    ASSERT_EQ(front->GetAttachedSurface(&caps, &back), DD_OK);
    EXPECT_EQ(back->Release(), 0u);
    // A second fetch of the back buffer, kept past the front's release, is used below to show a
    // dead interface.
    EXPECT_EQ(zan_dd_live_objects(), 4);  // the back buffer belongs to the chain
    ASSERT_EQ(front->GetAttachedSurface(&caps, &back), DD_OK);
    EXPECT_EQ(front->Release(), 0u);
    EXPECT_EQ(zan_dd_live_objects(), 1);
    // A back buffer still held after its chain was freed answers without touching memory.
    DDSURFACEDESC d;
    memset(&d, 0, sizeof(d));
    d.dwSize = sizeof(d);
    EXPECT_EQ(back->Lock(NULL, &d, DDLOCK_WAIT, NULL), DDERR_INVALIDOBJECT);
    DDBLTFX fx = fill_fx(1);
    EXPECT_EQ(back->Blt(NULL, NULL, NULL, DDBLT_COLORFILL, &fx), DDERR_INVALIDOBJECT);
    EXPECT_EQ(back->Release(), 0u);
}

// set_clip_list gives the front its own clipper, and `kept` is attached to the back buffer. Both
// are freed with the chain except `kept`, which still holds its creation reference.
TEST_F(ObjectsTest, ReleasingDirectDrawFreesWhatItMade) {
    // The shape of the program's display: chain, back buffer reference, a clipper on each.
    ASSERT_EQ(dd->SetDisplayMode(640, 480, 16), DD_OK);
    DDSURFACEDESC p = primary_desc(2);
    IDirectDrawSurface* front = nullptr;
    ASSERT_EQ(dd->CreateSurface(&p, &front, NULL), DD_OK);
    DDSCAPS caps = {DDSCAPS_BACKBUFFER};
    IDirectDrawSurface* back = nullptr;
    ASSERT_EQ(front->GetAttachedSurface(&caps, &back), DD_OK);
    set_clip_list(dd, front, {RECT{0, 0, 640, 480}});
    IDirectDrawClipper* kept = nullptr;  // a clipper whose creation reference is never given back
    ASSERT_EQ(dd->CreateClipper(0, &kept, NULL), DD_OK);
    ASSERT_EQ(back->SetClipper(kept), DD_OK);
    IDirectDrawSurface* scratch = make_surface(30, 20);
    back->Release();
    front->Release();
    // The chain went with its front, the front's clipper with it; left: DirectDraw, the
    // scratch surface and the kept clipper.
    EXPECT_EQ(zan_dd_live_objects(), 3);
    // Releasing DirectDraw frees every object it made, even those whose references are still held,
    // so the live count drops from 3 to 0.
    dd->Release();
    // Cleared so the fixture's member no longer refers to the released object.
    dd = nullptr;
    EXPECT_EQ(zan_dd_live_objects(), 0);
    // Interfaces still held are dead: they refuse work and can still be released.
    EXPECT_EQ(scratch->IsLost(), DDERR_INVALIDOBJECT);
    EXPECT_EQ(kept->SetClipList(NULL, 0), DDERR_INVALIDOBJECT);
    EXPECT_EQ(scratch->Release(), 0u);
    EXPECT_EQ(kept->Release(), 0u);
}

// The argument checks come first: a dwSize of 4, a null description, the unknown flag 0x4000, and
// Unlock without a lock. While `s` is locked, a second lock, a colour fill into it, and a blit
// from it or into it all report busy.
TEST_F(ObjectsTest, Locks) {
    IDirectDrawSurface* s = make_surface(16, 8);
    IDirectDrawSurface* other = make_surface(16, 8);
    DDSURFACEDESC d;
    memset(&d, 0, sizeof(d));
    d.dwSize = sizeof(d);
    DDSURFACEDESC bad = d;
    bad.dwSize = 4;
    EXPECT_EQ(s->Lock(NULL, &bad, DDLOCK_WAIT, NULL), DDERR_INVALIDPARAMS);
    EXPECT_EQ(s->Lock(NULL, NULL, DDLOCK_WAIT, NULL), DDERR_INVALIDPARAMS);
    EXPECT_EQ(s->Lock(NULL, &d, 0x4000u, NULL), DDERR_INVALIDPARAMS);
    EXPECT_EQ(s->Unlock(NULL), DDERR_NOTLOCKED);

    ASSERT_EQ(s->Lock(NULL, &d, DDLOCK_WAIT, NULL), DD_OK);
    EXPECT_EQ(d.dwWidth, 16u);
    EXPECT_EQ(d.dwHeight, 8u);
    void* whole = d.lpSurface;
    DDSURFACEDESC again = d;
    EXPECT_EQ(s->Lock(NULL, &again, DDLOCK_WAIT, NULL), DDERR_SURFACEBUSY);
    DDBLTFX fx = fill_fx(3);
    EXPECT_EQ(s->Blt(NULL, NULL, NULL, DDBLT_COLORFILL, &fx), DDERR_SURFACEBUSY);
    EXPECT_EQ(other->Blt(NULL, s, NULL, DDBLT_WAIT, NULL), DDERR_SURFACEBUSY);
    EXPECT_EQ(s->Blt(NULL, other, NULL, DDBLT_WAIT, NULL), DDERR_SURFACEBUSY);
    // Unlock takes only the pointer Lock returned; the same pointer plus 2 bytes is refused, and
    // the lock stays held for the next call.
    EXPECT_EQ(s->Unlock((uint8_t*)whole + 2), DDERR_INVALIDPARAMS);
    EXPECT_EQ(s->Unlock(whole), DD_OK);
    EXPECT_EQ(s->Unlock(whole), DDERR_NOTLOCKED);
    // Nothing was written during the lock, so every pixel of the new surface is still 0.
    EXPECT_EQ(read_pixels(s), std::vector<uint16_t>(16 * 8, 0));

    // A locked rectangle starts at its top-left pixel.
    RECT r = {3, 2, 10, 5};
    ASSERT_EQ(s->Lock(&r, &d, DDLOCK_WAIT, NULL), DD_OK);
    // With 2-byte pixels, left 3 and top 2 give base + 2 * pitch + 3 * 2, that is 6 bytes into row
    // 2.
    EXPECT_EQ((uint8_t*)d.lpSurface, (uint8_t*)whole + 2 * d.lPitch + 3 * 2);
    ASSERT_EQ(s->Unlock(d.lpSurface), DD_OK);
    // A right edge of 17 lies past the width of 16, so the rectangle is refused.
    RECT outside = {3, 2, 17, 5};
    EXPECT_EQ(s->Lock(&outside, &d, DDLOCK_WAIT, NULL), DDERR_INVALIDRECT);
    s->Release();
    other->Release();
}

// The description is pre-filled with 0xCC so fields the call leaves unwritten would show. Outside
// a lock lpSurface comes back null, and the source-blit key set above appears with its flag. Only
// DDCKEY_SRCBLT is supported; flags 0 or an extra bit are parameter errors.
TEST_F(ObjectsTest, SurfaceDescription) {
    IDirectDrawSurface* s = make_surface(20, 10);
    DDCOLORKEY key = {0xF81F, 0xF81F};
    ASSERT_EQ(s->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    DDSURFACEDESC d;
    memset(&d, 0xCC, sizeof(d));
    d.dwSize = sizeof(d);
    ASSERT_EQ(s->GetSurfaceDesc(&d), DD_OK);
    EXPECT_EQ(d.dwWidth, 20u);
    EXPECT_EQ(d.dwHeight, 10u);
    EXPECT_NE(d.ddsCaps.dwCaps & DDSCAPS_OFFSCREENPLAIN, 0u);
    EXPECT_EQ(d.lpSurface, nullptr);
    EXPECT_NE(d.dwFlags & DDSD_CKSRCBLT, 0u);
    EXPECT_EQ(d.ddckCKSrcBlt.dwColorSpaceLowValue, 0xF81Fu);
    d.dwSize = 0;
    EXPECT_EQ(s->GetSurfaceDesc(&d), DDERR_INVALIDPARAMS);
    EXPECT_EQ(s->GetSurfaceDesc(NULL), DDERR_INVALIDPARAMS);
    EXPECT_EQ(s->SetColorKey(DDCKEY_DESTBLT, &key), DDERR_UNSUPPORTED);
    EXPECT_EQ(s->SetColorKey(0, &key), DDERR_INVALIDPARAMS);
    EXPECT_EQ(s->SetColorKey(DDCKEY_SRCBLT | 0x1000u, &key), DDERR_INVALIDPARAMS);
    s->Release();
}

// Lock hands out the same description as GetSurfaceDesc (with the memory pointer), and both
// follow a colour key set or removed after the surface was made.
TEST_F(ObjectsTest, LockDescribesTheSurfaceAsItIsNow) {
    // Step 0 has no key, step 1 sets 0x1235 (0x1234 + 1), and step 2 removes it with NULL. The two
    // descriptions are pre-filled with different bytes, 0xCC and 0x33, so the memcmp match proves
    // both calls wrote every byte, padding included, the same. Lock may differ only by the pointer
    // and DDSD_LPSURFACE.
    IDirectDrawSurface* s = make_surface(20, 10);
    for (int step = 0; step < 3; step++) {
        SCOPED_TRACE("step " + std::to_string(step));
        DDCOLORKEY key = {0x1234u + (DWORD)step, 0x1234u + (DWORD)step};
        if (step == 1) {
            ASSERT_EQ(s->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
        } else if (step == 2) {
            ASSERT_EQ(s->SetColorKey(DDCKEY_SRCBLT, NULL), DD_OK);
        }
        DDSURFACEDESC described, locked;
        memset(&described, 0xCC, sizeof(described));
        memset(&locked, 0x33, sizeof(locked));
        described.dwSize = locked.dwSize = sizeof(DDSURFACEDESC);
        ASSERT_EQ(s->GetSurfaceDesc(&described), DD_OK);
        ASSERT_EQ(s->Lock(NULL, &locked, DDLOCK_WAIT, NULL), DD_OK);
        EXPECT_NE(locked.lpSurface, nullptr);
        EXPECT_EQ(locked.dwFlags, described.dwFlags | DDSD_LPSURFACE);
        EXPECT_EQ((described.dwFlags & DDSD_CKSRCBLT) != 0, step == 1);
        if (step == 1) {
            EXPECT_EQ(locked.ddckCKSrcBlt.dwColorSpaceLowValue, 0x1235u);
        }
        locked.lpSurface = nullptr;
        locked.dwFlags = described.dwFlags;
        EXPECT_EQ(memcmp(&locked, &described, sizeof(DDSURFACEDESC)), 0);
        ASSERT_EQ(s->Unlock(NULL), DD_OK);
    }
    s->Release();
}

// Memory of released surfaces is handed to later ones (of the same size and of others): each
// new surface still starts with every pixel 0 and its row padding intact.
TEST_F(ObjectsTest, ReusedSurfaceMemoryStartsCleared) {
    // The sizes repeat (37 x 5 three times) and change width at the same height (640 and 600).
    // With two rounds, freed memory is reused by equal and by different sizes. Each surface is
    // filled with 0x7BEF before release, so an uncleared reuse would show nonzero pixels.
    const int sizes[][2] = {{37, 5}, {37, 5}, {30, 6}, {640, 17}, {600, 17}, {37, 5}, {1, 1}};
    for (int round = 0; round < 2; round++) {
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::to_string(size[0]) + " x " + std::to_string(size[1]));
            IDirectDrawSurface* s = make_surface(size[0], size[1]);
            ASSERT_NE(s, nullptr);
            int w = 0, h = 0;
            EXPECT_EQ(read_pixels(s, &w, &h), std::vector<uint16_t>((size_t)size[0] * size[1], 0));
            EXPECT_TRUE(padding_intact(s));
            write_pixels(s, std::vector<uint16_t>((size_t)size[0] * size[1], 0x7BEF));
            s->Release();
        }
    }
}

// Each operation named to the fault switch fails with the given code and changes nothing.
TEST_F(ObjectsTest, InjectedFaultsByName) {
    ASSERT_EQ(dd->SetDisplayMode(640, 480, 16), DD_OK);
    DDSURFACEDESC p = primary_desc(2);
    IDirectDrawSurface* front = nullptr;
    ASSERT_EQ(dd->CreateSurface(&p, &front, NULL), DD_OK);
    IDirectDrawSurface* s = make_surface(4, 4);
    IDirectDrawClipper* c = nullptr;
    ASSERT_EQ(dd->CreateClipper(0, &c, NULL), DD_OK);
    DDSURFACEDESC desc = offscreen_desc(4, 4);
    DDSURFACEDESC lockd;
    memset(&lockd, 0, sizeof(lockd));
    lockd.dwSize = sizeof(lockd);
    DDSCAPS caps = {DDSCAPS_BACKBUFFER};
    DDCOLORKEY key = {1, 1};
    DDBLTFX fx = fill_fx(0x7777);
    IDirectDraw* made_dd = nullptr;
    IDirectDrawSurface* made = nullptr;
    IDirectDrawClipper* made_c = nullptr;
    const HRESULT code = DDERR_OUTOFVIDEOMEMORY;

    // Each entry pairs an operation name with a call on the shared Ctx; made_dd, made and made_c
    // catch anything a failed call would have created.
    struct Op {
        const char* name;
        HRESULT (*call)(void* ctx);
    };
    struct Ctx {
        IDirectDraw* dd;
        IDirectDrawSurface* front;
        IDirectDrawSurface* s;
        IDirectDrawClipper* c;
        DDSURFACEDESC* desc;
        DDSURFACEDESC* lockd;
        DDSCAPS* caps;
        DDCOLORKEY* key;
        DDBLTFX* fx;
        IDirectDraw** made_dd;
        IDirectDrawSurface** made;
        IDirectDrawClipper** made_c;
    } ctx = {dd, front, s, c, &desc, &lockd, &caps, &key, &fx, &made_dd, &made, &made_c};
// CALL builds a lambda that captures nothing, so it converts to the plain function pointer in Op
// and reaches its data through the void* context.
#define CALL(expr)           \
    [](void* v) -> HRESULT { \
        Ctx& x = *(Ctx*)v;   \
        (void)x;             \
        return expr;         \
    }
    const Op ops[] = {
        {"DirectDrawCreate", CALL(DirectDrawCreate(NULL, x.made_dd, NULL))},
        {"SetCooperativeLevel", CALL(x.dd->SetCooperativeLevel(fake_window(), DDSCL_NORMAL))},
        {"SetDisplayMode", CALL(x.dd->SetDisplayMode(800, 600, 16))},
        {"CreateSurface", CALL(x.dd->CreateSurface(x.desc, x.made, NULL))},
        {"CreateClipper", CALL(x.dd->CreateClipper(0, x.made_c, NULL))},
        {"GetAttachedSurface", CALL(x.front->GetAttachedSurface(x.caps, x.made))},
        {"Flip", CALL(x.front->Flip(NULL, DDFLIP_WAIT))},
        {"Blt", CALL(x.s->Blt(NULL, NULL, NULL, DDBLT_COLORFILL, x.fx))},
        {"Lock", CALL(x.s->Lock(NULL, x.lockd, DDLOCK_WAIT, NULL))},
        {"GetSurfaceDesc", CALL(x.s->GetSurfaceDesc(x.lockd))},
        {"SetColorKey", CALL(x.s->SetColorKey(DDCKEY_SRCBLT, x.key))},
        {"SetClipper", CALL(x.s->SetClipper(x.c))},
        {"Restore", CALL(x.s->Restore())},
        {"SetClipList", CALL(x.c->SetClipList(NULL, 0))},
    };
#undef CALL
    // Each name is armed with a count of 2 and called twice. Both calls fail with the code, and
    // the live count and out pointers stay unchanged. The two calls use up the count, so the next
    // operation starts with no fault armed.
    const int live = zan_dd_live_objects();
    for (const Op& op : ops) {
        SCOPED_TRACE(op.name);
        zan_dd_inject_fault(op.name, code, 2);
        EXPECT_EQ(op.call(&ctx), code);
        EXPECT_EQ(op.call(&ctx), code);
        EXPECT_EQ(zan_dd_live_objects(), live);
        EXPECT_EQ(made_dd, nullptr);
        EXPECT_EQ(made, nullptr);
        EXPECT_EQ(made_c, nullptr);
    }
    // Flip and Blt failed every time, so no frame was presented and the 4 x 4 surface still holds
    // 16 zero pixels.
    EXPECT_EQ(zanheadless::frames_presented(), 0u);
    EXPECT_EQ(read_pixels(s), std::vector<uint16_t>(16, 0));
    DDSURFACEDESC d;
    memset(&d, 0, sizeof(d));
    d.dwSize = sizeof(d);
    EXPECT_EQ(s->GetSurfaceDesc(&d), DD_OK);
    EXPECT_EQ(d.dwFlags & DDSD_CKSRCBLT, 0u);  // the failed SetColorKey set nothing

    // Unlock: the lock stays in place while the fault lasts.
    ASSERT_EQ(s->Lock(NULL, &d, DDLOCK_WAIT, NULL), DD_OK);
    zan_dd_inject_fault("Unlock", DDERR_GENERIC, 1);
    // With a count of 1 the first Unlock fails. The second succeeds rather than reporting not
    // locked, which shows the lock survived the failure.
    EXPECT_EQ(s->Unlock(d.lpSurface), DDERR_GENERIC);
    EXPECT_EQ(s->Unlock(d.lpSurface), DD_OK);

    // The third call after a count of two succeeds; clearing drops what is pending; an unknown
    // name arms nothing.
    zan_dd_inject_fault("Blt", code, 2);
    EXPECT_EQ(s->Blt(NULL, NULL, NULL, DDBLT_COLORFILL, &fx), code);
    EXPECT_EQ(s->Blt(NULL, NULL, NULL, DDBLT_COLORFILL, &fx), code);
    // The count of 2 is spent, so the third Blt fills the surface with 0x7777.
    EXPECT_EQ(s->Blt(NULL, NULL, NULL, DDBLT_COLORFILL, &fx), DD_OK);
    EXPECT_EQ(read_pixels(s), std::vector<uint16_t>(16, 0x7777));
    zan_dd_inject_fault("Blt", code, 5);
    zan_dd_clear_faults();
    EXPECT_EQ(s->Blt(NULL, NULL, NULL, DDBLT_COLORFILL, &fx), DD_OK);
    // "Blit" names no operation, so the Blt below is unaffected.
    zan_dd_inject_fault("Blit", code, 1);
    EXPECT_EQ(s->Blt(NULL, NULL, NULL, DDBLT_COLORFILL, &fx), DD_OK);

    // The clipper, surface and chain are released so only the fixture's object is left.
    c->Release();
    s->Release();
    front->Release();
}

}  // namespace

// Rules of whole runs: the nth call fails once; chance rules repeat with their seed; unknown
// names and chances outside 0..1 arm nothing; every injected failure is counted.
TEST_F(ObjectsTest, FaultRulesByCallNumberAndByChance) {
    // Adding a rule returns 1 when armed and 0 otherwise, for an unknown name or a chance of 1.5.
    // With the call-number rule of 3, only the third of the five Blts fails, and the injected
    // count becomes 1.
    IDirectDrawSurface* s = make_surface(4, 4);
    DDBLTFX fx = fill_fx(1);
    EXPECT_EQ(0, zan_dd_add_fault_rule("Bogus", 1, 0.0, DDERR_GENERIC));
    EXPECT_EQ(0, zan_dd_add_fault_rule("Blt", 0, 1.5, DDERR_GENERIC));
    ASSERT_EQ(1, zan_dd_add_fault_rule("Blt", 3, 0.0, DDERR_EXCEPTION));
    std::vector<HRESULT> results;
    for (int i = 0; i < 5; i++)
        results.push_back(s->Blt(NULL, NULL, NULL, DDBLT_COLORFILL, &fx));
    EXPECT_EQ(results, std::vector<HRESULT>({DD_OK, DD_OK, DDERR_EXCEPTION, DD_OK, DD_OK}));
    EXPECT_EQ(1u, zan_dd_faults_injected());

    // Each run clears the rules, seeds, and arms a 25% chance on Blt, then records 400 results.
    // Clearing also resets the injected count, since after the last run it equals that run's
    // failures alone.
    auto chance_run = [&](uint32_t seed) {
        zan_dd_clear_faults();
        zan_dd_seed_faults(seed);
        zan_dd_add_fault_rule("Blt", 0, 0.25, DDERR_GENERIC);
        std::string pattern;
        for (int i = 0; i < 400; i++)
            pattern += s->Blt(NULL, NULL, NULL, DDBLT_COLORFILL, &fx) == DD_OK ? '.' : 'x';
        return pattern;
    };
    // Seed 8 runs first so that the last run is seed 7, whose failures the injected count must
    // match. A different seed must give a different pattern, and the same seed the same one.
    const std::string other = chance_run(8);
    const std::string a = chance_run(7);
    EXPECT_NE(a, other);
    EXPECT_EQ(a, chance_run(7));
    const long failed = std::count(a.begin(), a.end(), 'x');
    // 25% of 400 is 100 expected failures; 60 to 140 allows for chance.
    EXPECT_GT(failed, 60);  // about 100 of 400
    EXPECT_LT(failed, 140);
    EXPECT_EQ((uint32_t)std::count(a.begin(), a.end(), 'x'), zan_dd_faults_injected());
    zan_dd_clear_faults();
    s->Release();
}

// A surface freed while locked still counts as left locked, until the faults are cleared.
TEST_F(ObjectsTest, LockedSurfacesAreCountedAliveAndFreed) {
    // Clearing first keeps a lock left by an earlier test out of the count. The locked surface is
    // still counted after its release, and clearing the faults brings the count back to 0.
    zan_dd_clear_faults();
    IDirectDrawSurface* s = make_surface(4, 4);
    DDSURFACEDESC d;
    memset(&d, 0, sizeof(d));
    d.dwSize = sizeof(d);
    EXPECT_EQ(0, zan_dd_locked_surfaces());
    ASSERT_EQ(DD_OK, s->Lock(NULL, &d, DDLOCK_WAIT, NULL));
    EXPECT_EQ(1, zan_dd_locked_surfaces());
    s->Release();
    EXPECT_EQ(1, zan_dd_locked_surfaces());
    zan_dd_clear_faults();
    EXPECT_EQ(0, zan_dd_locked_surfaces());
}
