// The subset of DirectDraw (DirectX 5) that the program calls, declared under its documented
// names, structures and result codes; implemented by the software DirectDraw of the platform layer.
#ifndef ZAN_PLATFORM_DDRAW_H
#define ZAN_PLATFORM_DDRAW_H

#include <windows.h>

// ---- Result codes ----
#define _FACDD 0x876
// The code is added to a base whose top bit is set, so each result built here is negative as an
// HRESULT and FAILED holds for it; for example, MAKE_DDHRESULT(450) gives 0x88760000 + 0x1C2 =
// 0x887601C2.
#define MAKE_DDHRESULT(code) ((HRESULT)(0x88760000u + (unsigned)(code)))
// Zero is the only full success a caller should test for with equality; SUCCEEDED also accepts any
// other non-negative value.
#define DD_OK S_OK
// A positive result: SUCCEEDED is true for it, yet it is not equal to DD_OK, so a caller comparing
// with DD_OK treats it as something other than plain success.
#define DD_FALSE ((HRESULT)1L)

// DirectDraw's own failures all carry 0x8876 in the upper 16 bits, so two of them differ only in
// the low word that the code sets.
#define DDERR_ALREADYINITIALIZED MAKE_DDHRESULT(5)
#define DDERR_BLTFASTCANTCLIP MAKE_DDHRESULT(574)
#define DDERR_CANNOTATTACHSURFACE MAKE_DDHRESULT(10)
#define DDERR_CANNOTDETACHSURFACE MAKE_DDHRESULT(20)
#define DDERR_CANTCREATEDC MAKE_DDHRESULT(585)
#define DDERR_CANTDUPLICATE MAKE_DDHRESULT(583)
#define DDERR_CANTLOCKSURFACE MAKE_DDHRESULT(435)
#define DDERR_CANTPAGELOCK MAKE_DDHRESULT(640)
#define DDERR_CANTPAGEUNLOCK MAKE_DDHRESULT(660)
#define DDERR_CLIPPERISUSINGHWND MAKE_DDHRESULT(567)
#define DDERR_COLORKEYNOTSET MAKE_DDHRESULT(400)
#define DDERR_CURRENTLYNOTAVAIL MAKE_DDHRESULT(40)
#define DDERR_DCALREADYCREATED MAKE_DDHRESULT(620)
#define DDERR_DIRECTDRAWALREADYCREATED MAKE_DDHRESULT(562)
#define DDERR_EXCEPTION MAKE_DDHRESULT(55)
#define DDERR_EXCLUSIVEMODEALREADYSET MAKE_DDHRESULT(581)
// DDERR_GENERIC, DDERR_INVALIDPARAMS, DDERR_NOTINITIALIZED, DDERR_OUTOFMEMORY and
// DDERR_UNSUPPORTED are general COM codes, not built on the 0x8876 base, so a check of the upper
// word alone does not recognise them as DirectDraw results.
#define DDERR_GENERIC E_FAIL
#define DDERR_HEIGHTALIGN MAKE_DDHRESULT(90)
#define DDERR_HWNDALREADYSET MAKE_DDHRESULT(571)
#define DDERR_HWNDSUBCLASSED MAKE_DDHRESULT(570)
#define DDERR_IMPLICITLYCREATED MAKE_DDHRESULT(588)
#define DDERR_INCOMPATIBLEPRIMARY MAKE_DDHRESULT(95)
#define DDERR_INVALIDCAPS MAKE_DDHRESULT(100)
#define DDERR_INVALIDCLIPLIST MAKE_DDHRESULT(110)
#define DDERR_INVALIDDIRECTDRAWGUID MAKE_DDHRESULT(561)
#define DDERR_INVALIDMODE MAKE_DDHRESULT(120)
#define DDERR_INVALIDOBJECT MAKE_DDHRESULT(130)
#define DDERR_INVALIDPARAMS E_INVALIDARG
#define DDERR_INVALIDPIXELFORMAT MAKE_DDHRESULT(145)
#define DDERR_INVALIDPOSITION MAKE_DDHRESULT(579)
#define DDERR_INVALIDRECT MAKE_DDHRESULT(150)
#define DDERR_INVALIDSURFACETYPE MAKE_DDHRESULT(592)
#define DDERR_LOCKEDSURFACES MAKE_DDHRESULT(160)
#define DDERR_NO3D MAKE_DDHRESULT(170)
#define DDERR_NOALPHAHW MAKE_DDHRESULT(180)
#define DDERR_NOBLTHW MAKE_DDHRESULT(575)
#define DDERR_NOCLIPLIST MAKE_DDHRESULT(205)
#define DDERR_NOCLIPPERATTACHED MAKE_DDHRESULT(568)
#define DDERR_NOCOLORCONVHW MAKE_DDHRESULT(210)
#define DDERR_NOCOLORKEY MAKE_DDHRESULT(215)
#define DDERR_NOCOLORKEYHW MAKE_DDHRESULT(220)
#define DDERR_NOCOOPERATIVELEVELSET MAKE_DDHRESULT(212)
#define DDERR_NODC MAKE_DDHRESULT(586)
#define DDERR_NODDROPSHW MAKE_DDHRESULT(576)
#define DDERR_NODIRECTDRAWHW MAKE_DDHRESULT(563)
#define DDERR_NODIRECTDRAWSUPPORT MAKE_DDHRESULT(222)
#define DDERR_NOEMULATION MAKE_DDHRESULT(565)
#define DDERR_NOEXCLUSIVEMODE MAKE_DDHRESULT(225)
#define DDERR_NOFLIPHW MAKE_DDHRESULT(230)
#define DDERR_NOGDI MAKE_DDHRESULT(240)
#define DDERR_NOHWND MAKE_DDHRESULT(569)
#define DDERR_NOMIPMAPHW MAKE_DDHRESULT(591)
#define DDERR_NOMIRRORHW MAKE_DDHRESULT(250)
#define DDERR_NOOVERLAYDEST MAKE_DDHRESULT(578)
#define DDERR_NOOVERLAYHW MAKE_DDHRESULT(260)
#define DDERR_NOPALETTEATTACHED MAKE_DDHRESULT(572)
#define DDERR_NOPALETTEHW MAKE_DDHRESULT(573)
#define DDERR_NORASTEROPHW MAKE_DDHRESULT(280)
#define DDERR_NOROTATIONHW MAKE_DDHRESULT(290)
#define DDERR_NOSTRETCHHW MAKE_DDHRESULT(310)
#define DDERR_NOT4BITCOLOR MAKE_DDHRESULT(316)
#define DDERR_NOT4BITCOLORINDEX MAKE_DDHRESULT(317)
#define DDERR_NOT8BITCOLOR MAKE_DDHRESULT(320)
#define DDERR_NOTAOVERLAYSURFACE MAKE_DDHRESULT(580)
#define DDERR_NOTEXTUREHW MAKE_DDHRESULT(330)
#define DDERR_NOTFLIPPABLE MAKE_DDHRESULT(582)
#define DDERR_NOTFOUND MAKE_DDHRESULT(255)
#define DDERR_NOTINITIALIZED CO_E_NOTINITIALIZED
#define DDERR_NOTLOCKED MAKE_DDHRESULT(584)
#define DDERR_NOTPAGELOCKED MAKE_DDHRESULT(680)
#define DDERR_NOTPALETTIZED MAKE_DDHRESULT(589)
#define DDERR_NOVSYNCHW MAKE_DDHRESULT(335)
#define DDERR_NOZBUFFERHW MAKE_DDHRESULT(340)
#define DDERR_NOZOVERLAYHW MAKE_DDHRESULT(350)
#define DDERR_OUTOFCAPS MAKE_DDHRESULT(360)
#define DDERR_OUTOFMEMORY E_OUTOFMEMORY
#define DDERR_OUTOFVIDEOMEMORY MAKE_DDHRESULT(380)
#define DDERR_OVERLAYCANTCLIP MAKE_DDHRESULT(382)
#define DDERR_OVERLAYCOLORKEYONLYONEACTIVE MAKE_DDHRESULT(384)
#define DDERR_OVERLAYNOTVISIBLE MAKE_DDHRESULT(577)
#define DDERR_PALETTEBUSY MAKE_DDHRESULT(387)
#define DDERR_PRIMARYSURFACEALREADYEXISTS MAKE_DDHRESULT(564)
#define DDERR_REGIONTOOSMALL MAKE_DDHRESULT(566)
#define DDERR_SURFACEALREADYATTACHED MAKE_DDHRESULT(410)
#define DDERR_SURFACEALREADYDEPENDENT MAKE_DDHRESULT(420)
#define DDERR_SURFACEBUSY MAKE_DDHRESULT(430)
#define DDERR_SURFACEISOBSCURED MAKE_DDHRESULT(440)
#define DDERR_SURFACELOST MAKE_DDHRESULT(450)
#define DDERR_SURFACENOTATTACHED MAKE_DDHRESULT(460)
#define DDERR_TOOBIGHEIGHT MAKE_DDHRESULT(470)
#define DDERR_TOOBIGSIZE MAKE_DDHRESULT(480)
#define DDERR_TOOBIGWIDTH MAKE_DDHRESULT(490)
#define DDERR_UNSUPPORTED E_NOTIMPL
#define DDERR_UNSUPPORTEDFORMAT MAKE_DDHRESULT(510)
#define DDERR_UNSUPPORTEDMASK MAKE_DDHRESULT(520)
#define DDERR_UNSUPPORTEDMODE MAKE_DDHRESULT(590)
#define DDERR_VERTICALBLANKINPROGRESS MAKE_DDHRESULT(537)
#define DDERR_WASSTILLDRAWING MAKE_DDHRESULT(540)
#define DDERR_WRONGMODE MAKE_DDHRESULT(587)
#define DDERR_XALIGN MAKE_DDHRESULT(560)

// ---- Cooperative level ----
#define DDSCL_FULLSCREEN 0x00000001L
#define DDSCL_ALLOWREBOOT 0x00000002L
#define DDSCL_NOWINDOWCHANGES 0x00000004L
#define DDSCL_NORMAL 0x00000008L
// Cooperative-level flags are single bits that are ORed together; for example, DDSCL_EXCLUSIVE |
// DDSCL_FULLSCREEN is 0x10 | 0x01 = 0x11.
#define DDSCL_EXCLUSIVE 0x00000010L
#define DDSCL_ALLOWMODEX 0x00000040L

// ---- Surface description valid-field flags ----
#define DDSD_CAPS 0x00000001L
// Each DDSD bit marks one field of a surface description as holding a value; a description giving
// caps, width and height carries DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH = 0x7.
#define DDSD_HEIGHT 0x00000002L
#define DDSD_WIDTH 0x00000004L
// DDSD_PITCH and DDSD_LINEARSIZE name the two readings of the shared lPitch/dwLinearSize storage,
// and only the flag that is set says which reading holds.
#define DDSD_PITCH 0x00000008L
#define DDSD_BACKBUFFERCOUNT 0x00000020L
#define DDSD_ZBUFFERBITDEPTH 0x00000040L
#define DDSD_ALPHABITDEPTH 0x00000080L
#define DDSD_LPSURFACE 0x00000800L
#define DDSD_PIXELFORMAT 0x00001000L
#define DDSD_CKDESTOVERLAY 0x00002000L
#define DDSD_CKDESTBLT 0x00004000L
#define DDSD_CKSRCOVERLAY 0x00008000L
#define DDSD_CKSRCBLT 0x00010000L
#define DDSD_MIPMAPCOUNT 0x00020000L
#define DDSD_REFRESHRATE 0x00040000L
#define DDSD_LINEARSIZE 0x00080000L
// The bits of DDSD_ALL do not include DDSD_CAPS (bit 0), and they include 0x100, a bit that no
// flag here names.
#define DDSD_ALL 0x000ff9eeL

// ---- Surface capabilities ----
#define DDSCAPS_ALPHA 0x00000002L
#define DDSCAPS_BACKBUFFER 0x00000004L
#define DDSCAPS_COMPLEX 0x00000008L
#define DDSCAPS_FLIP 0x00000010L
#define DDSCAPS_FRONTBUFFER 0x00000020L
#define DDSCAPS_OFFSCREENPLAIN 0x00000040L
#define DDSCAPS_OVERLAY 0x00000080L
#define DDSCAPS_PALETTE 0x00000100L
// A flipping primary is usually asked for as DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP |
// DDSCAPS_COMPLEX, with DDSD_BACKBUFFERCOUNT set; its back buffer is then reached through
// GetAttachedSurface with DDSCAPS_BACKBUFFER.
#define DDSCAPS_PRIMARYSURFACE 0x00000200L
#define DDSCAPS_SYSTEMMEMORY 0x00000800L
#define DDSCAPS_TEXTURE 0x00001000L
#define DDSCAPS_3DDEVICE 0x00002000L
#define DDSCAPS_VIDEOMEMORY 0x00004000L
#define DDSCAPS_VISIBLE 0x00008000L

// ---- Pixel format flags ----
#define DDPF_ALPHAPIXELS 0x00000001L
// When DDPF_RGB is set, dwRGBBitCount and the three colour masks describe the pixel; for example,
// 16-bit 5-6-5 has masks 0xF800, 0x07E0 and 0x001F.
#define DDPF_RGB 0x00000040L

// ---- Blt flags ----
#define DDBLT_ASYNC 0x00000200L
// With DDBLT_COLORFILL the destination rectangle is filled with DDBLTFX.dwFillColor, given in the
// surface's own pixel format, and no source surface is read.
#define DDBLT_COLORFILL 0x00000400L
#define DDBLT_DDFX 0x00000800L
#define DDBLT_DDROPS 0x00001000L
#define DDBLT_KEYDEST 0x00002000L
#define DDBLT_KEYDESTOVERRIDE 0x00004000L
// DDBLT_KEYSRC skips source pixels that match the source surface's key, which is set earlier with
// SetColorKey and DDCKEY_SRCBLT; the OVERRIDE form takes the key from DDBLTFX.ddckSrcColorkey
// instead.
#define DDBLT_KEYSRC 0x00008000L
#define DDBLT_KEYSRCOVERRIDE 0x00010000L
#define DDBLT_ROP 0x00020000L
#define DDBLT_ROTATIONANGLE 0x00040000L
#define DDBLT_ZBUFFER 0x00080000L
#define DDBLT_WAIT 0x01000000L
#define DDBLT_DEPTHFILL 0x02000000L

// ---- Flip, Lock and colour-key flags ----
#define DDFLIP_WAIT 0x00000001L
// DDFLIP_WAIT and DDFLIP_NOVSYNC are separate bits and may be combined in one Flip call.
#define DDFLIP_NOVSYNC 0x00000008L
// This flag is zero, so it adds no bit: passing it is the same as passing no flags, and a test of
// the form flags & DDLOCK_SURFACEMEMORYPTR is always false.
#define DDLOCK_SURFACEMEMORYPTR 0x00000000L
#define DDLOCK_WAIT 0x00000001L
#define DDLOCK_EVENT 0x00000002L
#define DDLOCK_READONLY 0x00000010L
#define DDLOCK_WRITEONLY 0x00000020L
// The DDCKEY bits choose which of the surface's four colour keys SetColorKey sets;
// DDCKEY_COLORSPACE marks the key as a range from the low value to the high value.
#define DDCKEY_COLORSPACE 0x00000001L
#define DDCKEY_DESTBLT 0x00000002L
#define DDCKEY_DESTOVERLAY 0x00000004L
#define DDCKEY_SRCBLT 0x00000008L
#define DDCKEY_SRCOVERLAY 0x00000010L

// ---- Regions ----
#define RDH_RECTANGLES 1

// ---- Structures ----
typedef struct _GUID {
    // The four fields take 4 + 2 + 2 + 8 = 16 bytes with no padding between them.
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
} GUID;

typedef GUID IID;
// A reference, not a pointer, so callers pass the constant itself, as in
// QueryInterface(IID_IDirectDraw4, &p).
typedef const IID& REFIID;

// The interface identifiers QueryInterface takes.
extern const IID IID_IDirectDraw;
// Each of these picks, in QueryInterface, the interface of the same object to hand back.
extern const IID IID_IDirectDraw4;
extern const IID IID_IDirectDraw7;
extern const IID IID_IDirectDrawSurface;
extern const IID IID_IDirectDrawSurface4;
extern const IID IID_IDirectDrawSurface7;

// IUnknown is only declared; its sole use here is the type of the pUnkOuter arguments.
struct IUnknown;

typedef struct _DDCOLORKEY {
    // The low and high values bound a key range; a key for one single colour holds that colour in
    // both fields.
    DWORD dwColorSpaceLowValue;
    DWORD dwColorSpaceHighValue;
} DDCOLORKEY, *LPDDCOLORKEY;

typedef struct _DDSCAPS {
    DWORD dwCaps;
} DDSCAPS, *LPDDSCAPS;

// Each union gives the same word several names, and dwFlags says which reading applies (here,
// DDPF_RGB for the RGB fields).
typedef struct _DDPIXELFORMAT {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwFourCC;
    union {
        DWORD dwRGBBitCount;
        DWORD dwYUVBitCount;
        DWORD dwZBufferBitDepth;
        DWORD dwAlphaBitDepth;
    };
    union {
        DWORD dwRBitMask;
        DWORD dwYBitMask;
    };
    union {
        DWORD dwGBitMask;
        DWORD dwUBitMask;
    };
    union {
        DWORD dwBBitMask;
        DWORD dwVBitMask;
    };
    union {
        DWORD dwRGBAlphaBitMask;
        DWORD dwYUVAlphaBitMask;
    };
} DDPIXELFORMAT, *LPDDPIXELFORMAT;

// A surface description: one structure serves both for asking for a surface (CreateSurface) and
// for being told about one (GetSurfaceDesc, Lock), and dwFlags marks the fields that hold values.
typedef struct _DDSURFACEDESC {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwHeight;
    DWORD dwWidth;
    union {
        // lPitch is the distance in bytes between the starts of two rows; it is signed and may
        // exceed width times bytes per pixel.
        LONG lPitch;
        DWORD dwLinearSize;
    };
    DWORD dwBackBufferCount;
    // Three counts that share one word; which one holds depends on the DDSD flag that is set.
    union {
        DWORD dwMipMapCount;
        DWORD dwZBufferBitDepth;
        DWORD dwRefreshRate;
    };
    DWORD dwAlphaBitDepth;
    DWORD dwReserved;
    // Lock fills in this field with the address of the surface's pixels; the next Unlock ends that
    // access.
    LPVOID lpSurface;
    DDCOLORKEY ddckCKDestOverlay;
    DDCOLORKEY ddckCKDestBlt;
    DDCOLORKEY ddckCKSrcOverlay;
    DDCOLORKEY ddckCKSrcBlt;
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS ddsCaps;
} DDSURFACEDESC, *LPDDSURFACEDESC;

// The capabilities and surface description of the later interfaces (IDirectDraw4 and
// IDirectDraw7): the same fields, four words of capabilities, and a texture stage.
typedef struct _DDSCAPS2 {
    DWORD dwCaps;
    DWORD dwCaps2;
    DWORD dwCaps3;
    DWORD dwCaps4;
} DDSCAPS2, *LPDDSCAPS2;

// Up to ddpfPixelFormat, each field lies at the same offset as in DDSURFACEDESC, because both
// middle unions are one word wide; only the caps block and dwTextureStage differ.
typedef struct _DDSURFACEDESC2 {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwHeight;
    DWORD dwWidth;
    union {
        LONG lPitch;
        DWORD dwLinearSize;
    };
    DWORD dwBackBufferCount;
    // Unlike DDSURFACEDESC, this union has no dwZBufferBitDepth name.
    union {
        DWORD dwMipMapCount;
        DWORD dwRefreshRate;
    };
    DWORD dwAlphaBitDepth;
    DWORD dwReserved;
    LPVOID lpSurface;
    DDCOLORKEY ddckCKDestOverlay;
    DDCOLORKEY ddckCKDestBlt;
    DDCOLORKEY ddckCKSrcOverlay;
    DDCOLORKEY ddckCKSrcBlt;
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS2 ddsCaps;
    DWORD dwTextureStage;
} DDSURFACEDESC2, *LPDDSURFACEDESC2;

// Declared ahead of its definition because DDBLTFX refers to it by pointer.
class IDirectDrawSurface;

typedef struct _DDBLTFX {
    DWORD dwSize;
    DWORD dwDDFX;
    DWORD dwROP;
    DWORD dwDDROP;
    DWORD dwRotationAngle;
    DWORD dwZBufferOpCode;
    DWORD dwZBufferLow;
    DWORD dwZBufferHigh;
    DWORD dwZBufferBaseDest;
    DWORD dwZDestConstBitDepth;
    // Each union joins a DWORD and a pointer, so in a 64-bit build it is 8 bytes wide and
    // pointer-aligned, and sizeof(DDBLTFX) differs between 32-bit and 64-bit builds.
    union {
        DWORD dwZDestConst;
        IDirectDrawSurface* lpDDSZBufferDest;
    };
    DWORD dwZSrcConstBitDepth;
    union {
        DWORD dwZSrcConst;
        IDirectDrawSurface* lpDDSZBufferSrc;
    };
    DWORD dwAlphaEdgeBlendBitDepth;
    DWORD dwAlphaEdgeBlend;
    DWORD dwReserved;
    DWORD dwAlphaDestConstBitDepth;
    union {
        DWORD dwAlphaDestConst;
        IDirectDrawSurface* lpDDSAlphaDest;
    };
    DWORD dwAlphaSrcConstBitDepth;
    union {
        DWORD dwAlphaSrcConst;
        IDirectDrawSurface* lpDDSAlphaSrc;
    };
    // dwFillColor is the colour that DDBLT_COLORFILL writes; the other names share the same
    // storage.
    union {
        DWORD dwFillColor;
        DWORD dwFillDepth;
        DWORD dwFillPixel;
        IDirectDrawSurface* lpDDSPattern;
    };
    DDCOLORKEY ddckDestColorkey;
    DDCOLORKEY ddckSrcColorkey;
} DDBLTFX, *LPDDBLTFX;

// nCount counts the rectangles that follow the header; iType is RDH_RECTANGLES for a list of
// rectangles.
typedef struct _RGNDATAHEADER {
    DWORD dwSize;
    DWORD iType;
    DWORD nCount;
    DWORD nRgnSize;
    RECT rcBound;
} RGNDATAHEADER, *LPRGNDATAHEADER;

typedef struct _RGNDATA {
    RGNDATAHEADER rdh;
    // The RECTs are stored from Buffer onward, past the one declared byte, so a region of n
    // rectangles needs sizeof(RGNDATAHEADER) + n * sizeof(RECT) bytes allocated.
    char Buffer[1];
} RGNDATA, *LPRGNDATA;

// ---- Objects ----
// COM-style objects with reference counts. The software layer gives them plain (non-virtual)
// member functions; the public members below are the documented interface, in documented
// argument order. Implementation state is private to the software DirectDraw.
class IDirectDraw;
class IDirectDrawClipper;
struct ZanDDraw;
struct ZanDDSurface;
struct ZanDDClipper;

// A clipper restricts blits to the rectangles that SetClipList gives it; it is attached to a
// surface with SetClipper.
class IDirectDrawClipper {
public:
    ULONG AddRef();
    ULONG Release();
    HRESULT SetClipList(LPRGNDATA lpClipList, DWORD dwFlags);

    // The object holds nothing but this pointer; since the members are not virtual, each call is
    // bound at compile time to the software DirectDraw's definition.
    ZanDDClipper* impl;  // private to the software DirectDraw
};

class IDirectDrawSurface {
public:
    ULONG AddRef();
    ULONG Release();
    // IID_IDirectDrawSurface, IID_IDirectDrawSurface4 or IID_IDirectDrawSurface7 of the same
    // surface, with a reference; E_NOINTERFACE for any other.
    HRESULT QueryInterface(REFIID riid, LPVOID* ppvObj);
    // Copies lpSrcRect of the source into lpDestRect of this surface, or fills it when
    // DDBLT_COLORFILL is set; a null rectangle means the whole surface.
    HRESULT Blt(LPRECT lpDestRect, IDirectDrawSurface* lpDDSrcSurface, LPRECT lpSrcRect,
                DWORD dwFlags, LPDDBLTFX lpDDBltFx);
    HRESULT Flip(IDirectDrawSurface* lpDDSurfaceTargetOverride, DWORD dwFlags);
    // Finds the surface attached under the given caps; in the documented interface this returns a
    // reference that the caller must Release.
    HRESULT GetAttachedSurface(LPDDSCAPS lpDDSCaps, IDirectDrawSurface** lplpDDAttachedSurface);
    HRESULT GetSurfaceDesc(LPDDSURFACEDESC lpDDSurfaceDesc);
    // Gives access to the pixels through lpSurface and lPitch in the description; Unlock must
    // follow before the surface is used in other ways.
    HRESULT Lock(LPRECT lpDestRect, LPDDSURFACEDESC lpDDSurfaceDesc, DWORD dwFlags, HANDLE hEvent);
    HRESULT Unlock(LPVOID lpSurfaceData);
    HRESULT SetColorKey(DWORD dwFlags, LPDDCOLORKEY lpDDColorKey);
    HRESULT SetClipper(IDirectDrawClipper* lpDDClipper);
    // Restore and IsLost belong with DDERR_SURFACELOST: IsLost reports the loss, and Restore takes
    // back the surface's memory, though not its contents.
    HRESULT Restore();
    HRESULT IsLost();

    ZanDDSurface* impl;  // private to the software DirectDraw
};

// The later surface interfaces: here only the means of getting the first interface back
// (QueryInterface with IID_IDirectDrawSurface), through which everything else is done.
class IDirectDrawSurface4 {
public:
    // The reference count belongs to the surface shared with IDirectDrawSurface, since impl is the
    // same kind of object.
    ULONG AddRef();
    ULONG Release();
    HRESULT QueryInterface(REFIID riid, LPVOID* ppvObj);

    ZanDDSurface* impl;  // private to the software DirectDraw
};

class IDirectDrawSurface7 {
public:
    ULONG AddRef();
    ULONG Release();
    HRESULT QueryInterface(REFIID riid, LPVOID* ppvObj);

    ZanDDSurface* impl;  // private to the software DirectDraw
};

// The later DirectDraw interfaces of the same object, got with IDirectDraw::QueryInterface:
// only they create surfaces over the caller's memory (DDSD_LPSURFACE), which the first
// interface refuses as the system's does.
class IDirectDraw4 {
public:
    ULONG AddRef();
    ULONG Release();
    HRESULT QueryInterface(REFIID riid, LPVOID* ppvObj);
    // Takes the larger DDSURFACEDESC2, whose DDSD_LPSURFACE and lpSurface let the caller supply
    // the pixel memory.
    HRESULT CreateSurface(LPDDSURFACEDESC2 lpDDSurfaceDesc2, IDirectDrawSurface4** lplpDDSurface,
                          IUnknown* pUnkOuter);

    ZanDDraw* impl;  // private to the software DirectDraw
};

class IDirectDraw7 {
public:
    ULONG AddRef();
    ULONG Release();
    HRESULT QueryInterface(REFIID riid, LPVOID* ppvObj);
    HRESULT CreateSurface(LPDDSURFACEDESC2 lpDDSurfaceDesc2, IDirectDrawSurface7** lplpDDSurface,
                          IUnknown* pUnkOuter);

    ZanDDraw* impl;  // private to the software DirectDraw
};

// The object that DirectDrawCreate makes; the program sets a cooperative level and a display mode
// on it and then creates surfaces and clippers.
class IDirectDraw {
public:
    ULONG AddRef();
    ULONG Release();
    // IID_IDirectDraw (this interface), IID_IDirectDraw4 or IID_IDirectDraw7 of the same object,
    // with a reference; E_NOINTERFACE for any other.
    HRESULT QueryInterface(REFIID riid, LPVOID* ppvObj);
    // The flags are a combination of DDSCL bits, such as DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN.
    HRESULT SetCooperativeLevel(HWND hWnd, DWORD dwFlags);
    HRESULT SetDisplayMode(DWORD dwWidth, DWORD dwHeight, DWORD dwBPP);
    // Through this interface a description that asks for DDSD_LPSURFACE is refused; IDirectDraw4
    // or IDirectDraw7 is needed for that.
    HRESULT CreateSurface(LPDDSURFACEDESC lpDDSurfaceDesc, IDirectDrawSurface** lplpDDSurface,
                          IUnknown* pUnkOuter);
    HRESULT CreateClipper(DWORD dwFlags, IDirectDrawClipper** lplpDDClipper, IUnknown* pUnkOuter);

    ZanDDraw* impl;  // private to the software DirectDraw
};

// Pointer names under which the program declares its interface variables.
typedef IDirectDraw* LPDIRECTDRAW;
typedef IDirectDraw4* LPDIRECTDRAW4;
typedef IDirectDraw7* LPDIRECTDRAW7;
typedef IDirectDrawSurface4* LPDIRECTDRAWSURFACE4;
typedef IDirectDrawSurface7* LPDIRECTDRAWSURFACE7;
typedef IDirectDrawSurface* LPDIRECTDRAWSURFACE;
typedef IDirectDrawClipper* LPDIRECTDRAWCLIPPER;

// When the headless backend's display is switched off with set_display_available(0), this call
// fails.
HRESULT WINAPI DirectDrawCreate(GUID* lpGUID, LPDIRECTDRAW* lplpDD, IUnknown* pUnkOuter);

#endif  // ZAN_PLATFORM_DDRAW_H
