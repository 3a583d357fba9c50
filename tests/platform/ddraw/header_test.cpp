// The declarations of <ddraw.h> against DirectDraw's published values: the constants the program
// passes or tests for, written here as plain numbers, and the field layout of the structures it
// fills in (the published sizes hold where pointers are 4 bytes wide).
#include <ddraw.h>
#include <gtest/gtest.h>
#include <stddef.h>
#include <stdint.h>

namespace {

struct Constant {
    const char* name;
    uint32_t value;      // as declared
    uint32_t published;  // DirectDraw's documented value
};

#define C(name, published) {#name, (uint32_t)(name), (uint32_t)(published)}
const Constant kConstants[] = {
    C(DDSCL_FULLSCREEN, 0x1),
    C(DDSCL_ALLOWREBOOT, 0x2),
    C(DDSCL_NORMAL, 0x8),
    C(DDSCL_EXCLUSIVE, 0x10),
    C(DDSCL_ALLOWMODEX, 0x40),
    C(DDSD_CAPS, 0x1),
    C(DDSD_HEIGHT, 0x2),
    C(DDSD_WIDTH, 0x4),
    C(DDSD_PITCH, 0x8),
    C(DDSD_BACKBUFFERCOUNT, 0x20),
    C(DDSD_LPSURFACE, 0x800),
    C(DDSD_PIXELFORMAT, 0x1000),
    C(DDSD_CKSRCBLT, 0x10000),
    C(DDSCAPS_BACKBUFFER, 0x4),
    C(DDSCAPS_COMPLEX, 0x8),
    C(DDSCAPS_FLIP, 0x10),
    C(DDSCAPS_FRONTBUFFER, 0x20),
    C(DDSCAPS_OFFSCREENPLAIN, 0x40),
    C(DDSCAPS_PRIMARYSURFACE, 0x200),
    C(DDSCAPS_SYSTEMMEMORY, 0x800),
    C(DDSCAPS_VIDEOMEMORY, 0x4000),
    C(DDSCAPS_VISIBLE, 0x8000),
    C(DDPF_RGB, 0x40),
    C(DDBLT_COLORFILL, 0x400),
    C(DDBLT_DDFX, 0x800),
    C(DDBLT_KEYSRC, 0x8000),
    C(DDBLT_KEYSRCOVERRIDE, 0x10000),
    C(DDBLT_ROTATIONANGLE, 0x40000),
    C(DDBLT_WAIT, 0x1000000),
    C(DDFLIP_WAIT, 0x1),
    C(DDLOCK_SURFACEMEMORYPTR, 0x0),
    C(DDLOCK_WAIT, 0x1),
    C(DDCKEY_SRCBLT, 0x8),
    C(RDH_RECTANGLES, 1),
    C(DD_OK, 0),
    C(DDERR_GENERIC, 0x80004005),
    C(DDERR_INVALIDPARAMS, 0x80070057),
    C(DDERR_OUTOFMEMORY, 0x8007000E),
    C(DDERR_UNSUPPORTED, 0x80004001),
    C(DDERR_NOTINITIALIZED, 0x800401F0),
    C(DDERR_INVALIDCLIPLIST, 0x8876006E),
    C(DDERR_INVALIDOBJECT, 0x88760082),
    C(DDERR_INVALIDPIXELFORMAT, 0x88760091),
    C(DDERR_INVALIDRECT, 0x88760096),
    C(DDERR_NOCLIPLIST, 0x887600CD),
    C(DDERR_NOTFOUND, 0x887600FF),
    C(DDERR_NOROTATIONHW, 0x88760122),
    C(DDERR_SURFACEBUSY, 0x887601AE),
    C(DDERR_SURFACELOST, 0x887601C2),
    C(DDERR_NODIRECTDRAWHW, 0x88760233),
    C(DDERR_NOTFLIPPABLE, 0x88760246),
    C(DDERR_NOTLOCKED, 0x88760248),
    C(DDERR_WRONGMODE, 0x8876024B),
    C(DDERR_IMPLICITLYCREATED, 0x8876024C),
    C(DDERR_UNSUPPORTEDMODE, 0x8876024E),
};
#undef C

TEST(DDrawHeaderTest, ConstantsHaveTheirPublishedValues) {
    for (const Constant& c : kConstants)
        EXPECT_EQ(c.value, c.published) << c.name;
    // The combinations the display set-up passes.
    EXPECT_EQ(DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE | DDSCL_ALLOWMODEX, 0x53);
    EXPECT_EQ(DDSD_CAPS | DDSD_BACKBUFFERCOUNT, 0x21);
    EXPECT_EQ(DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX, 0x218);
}

// Offset of the first field after a run of `after` bytes that must be aligned like a pointer.
size_t pointer_aligned(size_t after) {
    const size_t p = alignof(void*);
    return (after + p - 1) / p * p;
}

TEST(DDrawHeaderTest, StructuresHaveThePublishedFieldOrder) {
    EXPECT_EQ(sizeof(DDCOLORKEY), 8u);
    EXPECT_EQ(offsetof(DDCOLORKEY, dwColorSpaceHighValue), 4u);
    EXPECT_EQ(sizeof(DDSCAPS), 4u);
    EXPECT_EQ(sizeof(RECT), 16u);
    EXPECT_EQ(offsetof(RECT, top), 4u);
    EXPECT_EQ(offsetof(RECT, right), 8u);
    EXPECT_EQ(offsetof(RECT, bottom), 12u);

    EXPECT_EQ(sizeof(RGNDATAHEADER), 32u);
    EXPECT_EQ(offsetof(RGNDATAHEADER, iType), 4u);
    EXPECT_EQ(offsetof(RGNDATAHEADER, nCount), 8u);
    EXPECT_EQ(offsetof(RGNDATAHEADER, nRgnSize), 12u);
    EXPECT_EQ(offsetof(RGNDATAHEADER, rcBound), 16u);
    EXPECT_EQ(offsetof(RGNDATA, Buffer), 32u);

    EXPECT_EQ(sizeof(DDPIXELFORMAT), 32u);
    EXPECT_EQ(offsetof(DDPIXELFORMAT, dwFlags), 4u);
    EXPECT_EQ(offsetof(DDPIXELFORMAT, dwFourCC), 8u);
    EXPECT_EQ(offsetof(DDPIXELFORMAT, dwRGBBitCount), 12u);
    EXPECT_EQ(offsetof(DDPIXELFORMAT, dwRBitMask), 16u);
    EXPECT_EQ(offsetof(DDPIXELFORMAT, dwGBitMask), 20u);
    EXPECT_EQ(offsetof(DDPIXELFORMAT, dwBBitMask), 24u);
    EXPECT_EQ(offsetof(DDPIXELFORMAT, dwRGBAlphaBitMask), 28u);

    // The surface description: nine 32-bit fields, the memory pointer, four colour keys, the
    // pixel format and the capabilities (108 bytes with 4-byte pointers).
    EXPECT_EQ(offsetof(DDSURFACEDESC, dwFlags), 4u);
    EXPECT_EQ(offsetof(DDSURFACEDESC, dwHeight), 8u);
    EXPECT_EQ(offsetof(DDSURFACEDESC, dwWidth), 12u);
    EXPECT_EQ(offsetof(DDSURFACEDESC, lPitch), 16u);
    EXPECT_EQ(offsetof(DDSURFACEDESC, dwLinearSize), 16u);
    EXPECT_EQ(offsetof(DDSURFACEDESC, dwBackBufferCount), 20u);
    EXPECT_EQ(offsetof(DDSURFACEDESC, dwRefreshRate), 24u);
    EXPECT_EQ(offsetof(DDSURFACEDESC, dwAlphaBitDepth), 28u);
    EXPECT_EQ(offsetof(DDSURFACEDESC, dwReserved), 32u);
    const size_t surface = pointer_aligned(36);
    EXPECT_EQ(offsetof(DDSURFACEDESC, lpSurface), surface);
    const size_t keys = surface + sizeof(void*);
    EXPECT_EQ(offsetof(DDSURFACEDESC, ddckCKDestOverlay), keys);
    EXPECT_EQ(offsetof(DDSURFACEDESC, ddckCKDestBlt), keys + 8);
    EXPECT_EQ(offsetof(DDSURFACEDESC, ddckCKSrcOverlay), keys + 16);
    EXPECT_EQ(offsetof(DDSURFACEDESC, ddckCKSrcBlt), keys + 24);
    EXPECT_EQ(offsetof(DDSURFACEDESC, ddpfPixelFormat), keys + 32);
    EXPECT_EQ(offsetof(DDSURFACEDESC, ddsCaps), keys + 64);
    EXPECT_EQ(sizeof(DDSURFACEDESC), pointer_aligned(keys + 68));
    if (sizeof(void*) == 4) {
        EXPECT_EQ(sizeof(DDSURFACEDESC), 108u);
    }

    // The effects record: its first five 32-bit fields, then (after the depth and alpha
    // fields) the fill value and the two colour keys (100 bytes with 4-byte pointers).
    EXPECT_EQ(offsetof(DDBLTFX, dwDDFX), 4u);
    EXPECT_EQ(offsetof(DDBLTFX, dwROP), 8u);
    EXPECT_EQ(offsetof(DDBLTFX, dwDDROP), 12u);
    EXPECT_EQ(offsetof(DDBLTFX, dwRotationAngle), 16u);
    EXPECT_EQ(offsetof(DDBLTFX, dwZBufferOpCode), 20u);
    EXPECT_LT(offsetof(DDBLTFX, dwAlphaSrcConst), offsetof(DDBLTFX, dwFillColor));
    EXPECT_EQ(offsetof(DDBLTFX, ddckDestColorkey),
              offsetof(DDBLTFX, dwFillColor) + sizeof(void*));
    EXPECT_EQ(offsetof(DDBLTFX, ddckSrcColorkey), offsetof(DDBLTFX, ddckDestColorkey) + 8);
    EXPECT_EQ(sizeof(DDBLTFX), pointer_aligned(offsetof(DDBLTFX, ddckSrcColorkey) + 8));
    if (sizeof(void*) == 4) {
        EXPECT_EQ(offsetof(DDBLTFX, dwFillColor), 80u);
        EXPECT_EQ(sizeof(DDBLTFX), 100u);
    }
}

}  // namespace
