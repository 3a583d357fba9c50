// Tests of the DirectDraw error texts: every explained result code with its text letter for
// letter, and the log lines of Log_DD_Error for known, unknown and success codes.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include <zan/display/dd_errors.h>

#include "support/log_capture.h"

namespace {

// One row per result code that DD_Error_Text must explain: the code, the exact text expected back,
// and the name, which is used only to label a failing assertion.
struct Explained {
    uint32_t code;  // 0x88760000 + n for DirectDraw's own codes, or the generic COM code
    const char* name;
    const char* text;
};

// The first block expects texts that are just the name between " - " and a trailing space
// (DDERR_NOOVERLAYHW has none). The later rows expect worded texts, matched exactly as written,
// including spelling and the double space in DDERR_NOPALETTEATTACHED. Codes outside the 0x8876
// range are generic COM codes that DirectDraw reuses.
const Explained explained[] = {
    {0x88760239u, "DDERR_NOHWND", " - DDERR_NOHWND "},
    {0x88760242u, "DDERR_NOOVERLAYDEST", " - DDERR_NOOVERLAYDEST "},
    {0x88760104u, "DDERR_NOOVERLAYHW", " - DDERR_NOOVERLAYHW"},
    {0x88760118u, "DDERR_NORASTEROPHW", " - DDERR_NORASTEROPHW "},
    {0x88760136u, "DDERR_NOSTRETCHHW", " - DDERR_NOSTRETCHHW "},
    {0x8876013Cu, "DDERR_NOT4BITCOLOR", " - DDERR_NOT4BITCOLOR "},
    {0x8876013Du, "DDERR_NOT4BITCOLORINDEX", " - DDERR_NOT4BITCOLORINDEX "},
    {0x88760140u, "DDERR_NOT8BITCOLOR", " - DDERR_NOT8BITCOLOR "},
    {0x88760244u, "DDERR_NOTAOVERLAYSURFACE", " - DDERR_NOTAOVERLAYSURFACE "},
    {0x8876014Au, "DDERR_NOTEXTUREHW", " - DDERR_NOTEXTUREHW "},
    {0x88760246u, "DDERR_NOTFLIPPABLE", " - DDERR_NOTFLIPPABLE "},
    {0x887600FFu, "DDERR_NOTFOUND", " - DDERR_NOTFOUND "},
    {0x800401F0u, "DDERR_NOTINITIALIZED", " - DDERR_NOTINITIALIZED "},
    {0x88760248u, "DDERR_NOTLOCKED", " - DDERR_NOTLOCKED "},
    {0x887602A8u, "DDERR_NOTPAGELOCKED", " - DDERR_NOTPAGELOCKED "},
    {0x8876024Du, "DDERR_NOTPALETTIZED", " - DDERR_NOTPALETTIZED "},
    {0x8876014Fu, "DDERR_NOVSYNCHW", " - DDERR_NOVSYNCHW "},
    {0x88760154u, "DDERR_NOZBUFFERHW", " - DDERR_NOZBUFFERHW "},
    {0x8876015Eu, "DDERR_NOZOVERLAYHW", " - DDERR_NOZOVERLAYHW "},
    {0x88760168u, "DDERR_OUTOFCAPS", " - DDERR_OUTOFCAPS "},
    {0x8007000Eu, "DDERR_OUTOFMEMORY", " - DDERR_OUTOFMEMORY "},
    {0x8876017Cu, "DDERR_OUTOFVIDEOMEMORY", " - DDERR_OUTOFVIDEOMEMORY "},
    {0x8876017Eu, "DDERR_OVERLAYCANTCLIP", " - DDERR_OVERLAYCANTCLIP "},
    {0x88760180u, "DDERR_OVERLAYCOLORKEYONLYONEACTIVE", " - DDERR_OVERLAYCOLORKEYONLYONEACTIVE "},
    {0x88760241u, "DDERR_OVERLAYNOTVISIBLE", " - DDERR_OVERLAYNOTVISIBLE "},
    {0x88760183u, "DDERR_PALETTEBUSY", " - DDERR_PALETTEBUSY "},
    {0x88760234u, "DDERR_PRIMARYSURFACEALREADYEXISTS", " - DDERR_PRIMARYSURFACEALREADYEXISTS "},
    {0x88760236u, "DDERR_REGIONTOOSMALL", " - DDERR_REGIONTOOSMALL "},
    {0x8876019Au, "DDERR_SURFACEALREADYATTACHED", " - DDERR_SURFACEALREADYATTACHED "},
    {0x887601A4u, "DDERR_SURFACEALREADYDEPENDENT", " - DDERR_SURFACEALREADYDEPENDENT "},
    {0x887601AEu, "DDERR_SURFACEBUSY", " - DDERR_SURFACEBUSY "},
    {0x887601B8u, "DDERR_SURFACEISOBSCURED", " - DDERR_SURFACEISOBSCURED "},
    {0x887601C2u, "DDERR_SURFACELOST", " - DDERR_SURFACELOST "},
    {0x887601CCu, "DDERR_SURFACENOTATTACHED", " - DDERR_SURFACENOTATTACHED "},
    {0x887601D6u, "DDERR_TOOBIGHEIGHT", " - DDERR_TOOBIGHEIGHT "},
    {0x887601E0u, "DDERR_TOOBIGSIZE", " - DDERR_TOOBIGSIZE "},
    {0x887601EAu, "DDERR_TOOBIGWIDTH", " - DDERR_TOOBIGWIDTH "},
    {0x80004001u, "DDERR_UNSUPPORTED", " - DDERR_UNSUPPORTED "},
    {0x887601FEu, "DDERR_UNSUPPORTEDFORMAT", " - DDERR_UNSUPPORTEDFORMAT "},
    {0x88760208u, "DDERR_UNSUPPORTEDMASK", " - DDERR_UNSUPPORTEDMASK "},
    {0x8876024Eu, "DDERR_UNSUPPORTEDMODE", " - DDERR_UNSUPPORTEDMODE "},
    {0x88760219u, "DDERR_VERTICALBLANKINPROGRESS", " - DDERR_VERTICALBLANKINPROGRESS "},
    {0x8876021Cu, "DDERR_WASSTILLDRAWING", " - DDERR_WASSTILLDRAWING "},
    {0x8876024Bu, "DDERR_WRONGMODE", " - DDERR_WRONGMODE "},
    {0x88760230u, "DDERR_XALIGN", " - DDERR_XALIGN "},
    {0x88760005u, "DDERR_ALREADYINITIALIZED", " - Object already created"},
    {0x8876023Eu, "DDERR_BLTFASTCANTCLIP", " - Cannot BlitFast"},
    {0x8876000Au, "DDERR_CANNOTATTACHSURFACE", " - Cannot Attach Surface"},
    {0x88760014u, "DDERR_CANNOTDETACHSURFACE", " - Cannot Detach Surface"},
    {0x88760249u, "DDERR_CANTCREATEDC", " - Cannot Create Device Context"},
    {0x88760247u, "DDERR_CANTDUPLICATE", " - Cannot duplicate Surface"},
    {0x887601B3u, "DDERR_CANTLOCKSURFACE", " - Cannot Lock Surface"},
    {0x88760280u, "DDERR_CANTPAGELOCK", " - Cannot Page Lock surface"},
    {0x88760294u, "DDERR_CANTPAGEUNLOCK", " - Cannot Page Unlock Surface"},
    {0x88760237u, "DDERR_CLIPPERISUSINGHWND", " - Clipper is monitoring a HWND"},
    {0x88760190u, "DDERR_COLORKEYNOTSET", " - Color Key Not Set"},
    {0x88760028u, "DDERR_CURRENTLYNOTAVAIL", " - There is no support for this feature"},
    {0x8876026Cu, "DDERR_DCALREADYCREATED", " - The Device Context has already been created"},
    {0x88760232u, "DDERR_DIRECTDRAWALREADYCREATED",
     " - Direct Draw object already created for this driver"},
    {0x88760037u, "DDERR_EXCEPTION", " - An Exception occured."},
    {0x88760245u, "DDERR_EXCLUSIVEMODEALREADYSET", " - Exclusive mode is already set"},
    {0x80004005u, "DDERR_GENERIC", " - Generic Error: DirectX has no clue what happened."},
    {0x8876005Au, "DDERR_HEIGHTALIGN", " - The hight of the rectangle is not of proper alignment"},
    {0x8876023Bu, "DDERR_HWNDALREADYSET", " - The HWND is already set."},
    {0x8876023Au, "DDERR_HWNDSUBCLASSED", " - The HWND is already sublassed."},
    {0x8876024Cu, "DDERR_IMPLICITLYCREATED", " - Implicitly declared surface: Cannot be restored."},
    {0x8876005Fu, "DDERR_INCOMPATIBLEPRIMARY", " - Incompatible Primary Surface"},
    {0x88760064u, "DDERR_INVALIDCAPS", " - Invalid capabilities passed in"},
    {0x8876006Eu, "DDERR_INVALIDCLIPLIST", " - invalid clip list."},
    {0x88760231u, "DDERR_INVALIDDIRECTDRAWGUID", " - Invalid Direct Draw GUID"},
    {0x88760078u, "DDERR_INVALIDMODE", " - invalid mode"},
    {0x88760082u, "DDERR_INVALIDOBJECT", " - Invalid Driect Draw object"},
    {0x80070057u, "DDERR_INVALIDPARAMS", " - Invalid parameters"},
    {0x88760091u, "DDERR_INVALIDPIXELFORMAT", " - Invalid Pixel Format"},
    {0x88760243u, "DDERR_INVALIDPOSITION", " - Invalid position for Overlay"},
    {0x88760096u, "DDERR_INVALIDRECT", " - Invalid RECT structure"},
    {0x88760250u, "DDERR_INVALIDSURFACETYPE", " - Invalid surface type"},
    {0x887600A0u, "DDERR_LOCKEDSURFACES", " - Surface is locked"},
    {0x887600AAu, "DDERR_NO3D", " - No 3d Hardware or emulation is present"},
    {0x887600B4u, "DDERR_NOALPHAHW", " - No hardware acceleration of alpha is present"},
    {0x8876023Fu, "DDERR_NOBLTHW", " - No blitter hardware is present"},
    {0x887600CDu, "DDERR_NOCLIPLIST", " - No clip list available"},
    {0x88760238u, "DDERR_NOCLIPPERATTACHED", " - No clipper is attached to the surface"},
    {0x887600D2u, "DDERR_NOCOLORCONVHW", " - No color conversion hardware available"},
    {0x887600D7u, "DDERR_NOCOLORKEY", " - Surface doesn't have a Color Key"},
    {0x887600DCu, "DDERR_NOCOLORKEYHW", " - No hardware support for color keying"},
    {0x887600D4u, "DDERR_NOCOOPERATIVELEVELSET", " - Cooperation level not set yet"},
    {0x8876024Au, "DDERR_NODC", " - Surface has no Device Context"},
    {0x88760240u, "DDERR_NODDROPSHW", " - No Raster OPeration hardware available"},
    {0x88760233u, "DDERR_NODIRECTDRAWHW", " - NO direct Draw hardware support at all"},
    {0x887600DEu, "DDERR_NODIRECTDRAWSUPPORT", " - No directDraw support using current hardware"},
    {0x88760235u, "DDERR_NOEMULATION", " - Software emulation not available"},
    {0x887600E1u, "DDERR_NOEXCLUSIVEMODE", " - Exclusive mode not set."},
    {0x887600E6u, "DDERR_NOFLIPHW", " - Flipping Visible surfaces is not supported"},
    {0x887600F0u, "DDERR_NOGDI", " - No GDI is present"},
    {0x8876024Fu, "DDERR_NOMIPMAPHW", " - No mip-mapping hardware available"},
    {0x887600FAu, "DDERR_NOMIRRORHW", " - No mirroring hardware present"},
    {0x8876023Cu, "DDERR_NOPALETTEATTACHED", " -  No pallette attached"},
    {0x8876023Du, "DDERR_NOPALETTEHW", " - No hardware palette support"},
    {0x88760122u, "DDERR_NOROTATIONHW", " - No rotation hardware"},
};

// Walks the whole table, so a text changed in the library fails here with the name of its code.
TEST(DDErrors, EveryCodeHasItsText) {
    // The count comes from the array itself, so a row added or dropped without updating the
    // expected 100 fails at once.
    const int count = (int)(sizeof(explained) / sizeof(explained[0]));
    ASSERT_EQ(count, 100);
    // Matching the library's own count means no text can sit in the library without a row here, as
    // long as every code below is found.
    EXPECT_EQ(DD_Error_Count(), 100);
    // Collects the codes so that a duplicated row, which would still pass each lookup, shows up as
    // a set smaller than 100 at the end.
    std::set<uint32_t> codes;
    for (const Explained& e : explained) {
        codes.insert(e.code);
        // HRESULT is a signed 32-bit type, so codes such as 0x887601C2 become negative values
        // after this cast; the lookup has to match them bit for bit.
        const char* text = DD_Error_Text((HRESULT)e.code);
        // ASSERT rather than EXPECT, so the string comparison below never receives a null pointer.
        ASSERT_NE(text, nullptr) << e.name;
        EXPECT_STREQ(text, e.text) << e.name;
    }
    EXPECT_EQ(codes.size(), 100u);
}

// Ties the header constants to the numbers the table uses, so the table and the names used in the
// other tests agree.
TEST(DDErrors, HeaderConstantsCarryThePublishedValues) {
    EXPECT_EQ((uint32_t)DDERR_SURFACELOST, 0x887601C2u);
    EXPECT_EQ((uint32_t)DDERR_GENERIC, 0x80004005u);
    EXPECT_EQ((uint32_t)DDERR_INVALIDPARAMS, 0x80070057u);
    EXPECT_EQ((uint32_t)DDERR_OUTOFMEMORY, 0x8007000Eu);
    EXPECT_EQ((uint32_t)DDERR_UNSUPPORTED, 0x80004001u);
    EXPECT_EQ((uint32_t)DDERR_NOTINITIALIZED, 0x800401F0u);
    EXPECT_EQ((uint32_t)DDERR_WASSTILLDRAWING, 0x8876021Cu);
}

// One logging case: a code and the exact lines Log_DD_Error must write, where an empty vector
// means it must write nothing.
struct LogCase {
    HRESULT code;
    std::vector<std::string> lines;
};

TEST(DDErrors, LogWritesThePrefixAndTheText) {
    // A realistic call-site prefix. Every expected line is this prefix followed directly by the
    // text, because the function adds no separator of its own.
    const char* prefix =
        "ZANBitmap - ZANBitmap::clear() - image->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | "
        "DDBLT_WAIT, &fxstruct);";
    const std::string p = prefix;
    // The cases cover a name-only text, a text without a trailing space, worded texts and generic
    // COM codes. Success codes 0 and 1 write nothing. A failure code with no text is written as
    // "Unknown error code 0x" plus eight uppercase hex digits; for example, 0x80004002 is not in
    // the table and falls through to that form.
    const LogCase cases[] = {
        {DDERR_SURFACELOST, {p + " - DDERR_SURFACELOST "}},
        {DDERR_INVALIDPARAMS, {p + " - Invalid parameters"}},
        {DDERR_NOOVERLAYHW, {p + " - DDERR_NOOVERLAYHW"}},
        {DDERR_NOPALETTEATTACHED, {p + " -  No pallette attached"}},
        {DDERR_GENERIC, {p + " - Generic Error: DirectX has no clue what happened."}},
        {DDERR_OUTOFMEMORY, {p + " - DDERR_OUTOFMEMORY "}},
        {0, {}},  // success: no line
        // Failure codes without a text are written with their value.
        {(HRESULT)0x88760001u, {p + " - Unknown error code 0x88760001"}},  // not published
        {(HRESULT)0x80004002u, {p + " - Unknown error code 0x80004002"}},  // unused COM code
        {(HRESULT)0xFFFFFFFFu, {p + " - Unknown error code 0xFFFFFFFF"}},
        {1, {}},  // a success code other than 0: no line
    };
    for (const LogCase& c : cases) {
        // Labels any failure with the code being tried, since several cases share the same
        // assertions.
        SCOPED_TRACE(c.code);
        // A fresh capture for each case keeps one case's lines out of the next case's comparison.
        LogCapture log;
        // Without a working capture, the cases expecting no line would pass vacuously.
        ASSERT_TRUE(log.ready());
        Log_DD_Error(c.code, prefix);
        // Comparing the whole vector also checks that exactly one line, or none, was written.
        EXPECT_EQ(log.lines(), c.lines);
    }
}

// Shows that an overlong line is shortened at its end and that the prefix is not dropped.
TEST(DDErrors, LongPrefixIsCutAtTheTextCapacity) {
    LogCapture log;
    ASSERT_TRUE(log.ready());
    // 1015 characters of prefix leave room for only 8 characters of text, so the line stops at
    // 1023 characters.
    std::string prefix(1015, 'p');
    Log_DD_Error(DDERR_SURFACELOST, prefix.c_str());
    std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    // The first 8 characters of " - DDERR_SURFACELOST " are " - DDERR". Cutting anywhere else, or
    // dropping the text altogether, would fail this comparison.
    EXPECT_EQ(lines[0], prefix + std::string(" - DDERR_SURFACELOST ").substr(0, 8));
}

}  // namespace
