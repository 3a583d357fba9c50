// Explanations of DirectDraw result codes and Log_DD_Error, which writes a failed call's
// description followed by the explanation of its result code as one log line.
#include <zan/display/dd_errors.h>

#include <stdio.h>

#include <zan/base/debug_log.h>

// Result of the last stored DirectDraw call, kept for callers. Nothing in this file reads or
// writes it, which is why Log_DD_Error takes its code as a parameter. It starts at 0, which
// DirectDraw uses for success (DD_OK).
int32_t dd_result = 0;

namespace {

// One row of the explanation table: a result code and its text. Each text begins with " - " so
// that it reads as a suffix after the caller's prefix.
struct DDErrorText {
    // Matched by exact value. If two rows held the same code, the first would win, because the
    // lookup returns the first match.
    HRESULT code;
    // Points to a string literal, so the pointer DD_Error_Text hands out stays valid for the whole
    // run and must never be freed.
    const char* text;
};

// The lookup needs no order. Adding a code takes only a new row whose text starts with " - ";
// DD_Error_Count follows on its own because it is computed from the array's size.
const DDErrorText dd_error_texts[] = {
    {DDERR_ALREADYINITIALIZED, " - Object already created"},
    {DDERR_BLTFASTCANTCLIP, " - Cannot BlitFast"},
    {DDERR_CANNOTATTACHSURFACE, " - Cannot Attach Surface"},
    {DDERR_CANNOTDETACHSURFACE, " - Cannot Detach Surface"},
    {DDERR_CANTCREATEDC, " - Cannot Create Device Context"},
    {DDERR_CANTDUPLICATE, " - Cannot duplicate Surface"},
    {DDERR_CANTLOCKSURFACE, " - Cannot Lock Surface"},
    {DDERR_CANTPAGELOCK, " - Cannot Page Lock surface"},
    {DDERR_CANTPAGEUNLOCK, " - Cannot Page Unlock Surface"},
    {DDERR_CLIPPERISUSINGHWND, " - Clipper is monitoring a HWND"},
    {DDERR_COLORKEYNOTSET, " - Color Key Not Set"},
    {DDERR_CURRENTLYNOTAVAIL, " - There is no support for this feature"},
    {DDERR_DCALREADYCREATED, " - The Device Context has already been created"},
    {DDERR_DIRECTDRAWALREADYCREATED, " - Direct Draw object already created for this driver"},
    {DDERR_EXCEPTION, " - An Exception occured."},
    {DDERR_EXCLUSIVEMODEALREADYSET, " - Exclusive mode is already set"},
    {DDERR_GENERIC, " - Generic Error: DirectX has no clue what happened."},
    {DDERR_HEIGHTALIGN, " - The hight of the rectangle is not of proper alignment"},
    {DDERR_HWNDALREADYSET, " - The HWND is already set."},
    {DDERR_HWNDSUBCLASSED, " - The HWND is already sublassed."},
    {DDERR_IMPLICITLYCREATED, " - Implicitly declared surface: Cannot be restored."},
    {DDERR_INCOMPATIBLEPRIMARY, " - Incompatible Primary Surface"},
    {DDERR_INVALIDCAPS, " - Invalid capabilities passed in"},
    {DDERR_INVALIDCLIPLIST, " - invalid clip list."},
    {DDERR_INVALIDDIRECTDRAWGUID, " - Invalid Direct Draw GUID"},
    {DDERR_INVALIDMODE, " - invalid mode"},
    {DDERR_INVALIDOBJECT, " - Invalid Driect Draw object"},
    {DDERR_INVALIDPARAMS, " - Invalid parameters"},
    {DDERR_INVALIDPIXELFORMAT, " - Invalid Pixel Format"},
    {DDERR_INVALIDPOSITION, " - Invalid position for Overlay"},
    {DDERR_INVALIDRECT, " - Invalid RECT structure"},
    {DDERR_INVALIDSURFACETYPE, " - Invalid surface type"},
    {DDERR_LOCKEDSURFACES, " - Surface is locked"},
    {DDERR_NO3D, " - No 3d Hardware or emulation is present"},
    {DDERR_NOALPHAHW, " - No hardware acceleration of alpha is present"},
    {DDERR_NOBLTHW, " - No blitter hardware is present"},
    {DDERR_NOCLIPLIST, " - No clip list available"},
    {DDERR_NOCLIPPERATTACHED, " - No clipper is attached to the surface"},
    {DDERR_NOCOLORCONVHW, " - No color conversion hardware available"},
    {DDERR_NOCOLORKEY, " - Surface doesn't have a Color Key"},
    {DDERR_NOCOLORKEYHW, " - No hardware support for color keying"},
    {DDERR_NOCOOPERATIVELEVELSET, " - Cooperation level not set yet"},
    {DDERR_NODC, " - Surface has no Device Context"},
    {DDERR_NODDROPSHW, " - No Raster OPeration hardware available"},
    {DDERR_NODIRECTDRAWHW, " - NO direct Draw hardware support at all"},
    {DDERR_NODIRECTDRAWSUPPORT, " - No directDraw support using current hardware"},
    {DDERR_NOEMULATION, " - Software emulation not available"},
    {DDERR_NOEXCLUSIVEMODE, " - Exclusive mode not set."},
    {DDERR_NOFLIPHW, " - Flipping Visible surfaces is not supported"},
    {DDERR_NOGDI, " - No GDI is present"},
    {DDERR_NOHWND, " - DDERR_NOHWND "},
    {DDERR_NOMIPMAPHW, " - No mip-mapping hardware available"},
    {DDERR_NOMIRRORHW, " - No mirroring hardware present"},
    {DDERR_NOOVERLAYDEST, " - DDERR_NOOVERLAYDEST "},
    {DDERR_NOOVERLAYHW, " - DDERR_NOOVERLAYHW"},
    {DDERR_NOPALETTEATTACHED, " -  No pallette attached"},
    {DDERR_NOPALETTEHW, " - No hardware palette support"},
    {DDERR_NORASTEROPHW, " - DDERR_NORASTEROPHW "},
    {DDERR_NOROTATIONHW, " - No rotation hardware"},
    {DDERR_NOSTRETCHHW, " - DDERR_NOSTRETCHHW "},
    {DDERR_NOT4BITCOLOR, " - DDERR_NOT4BITCOLOR "},
    {DDERR_NOT4BITCOLORINDEX, " - DDERR_NOT4BITCOLORINDEX "},
    {DDERR_NOT8BITCOLOR, " - DDERR_NOT8BITCOLOR "},
    {DDERR_NOTAOVERLAYSURFACE, " - DDERR_NOTAOVERLAYSURFACE "},
    {DDERR_NOTEXTUREHW, " - DDERR_NOTEXTUREHW "},
    {DDERR_NOTFLIPPABLE, " - DDERR_NOTFLIPPABLE "},
    {DDERR_NOTFOUND, " - DDERR_NOTFOUND "},
    {DDERR_NOTINITIALIZED, " - DDERR_NOTINITIALIZED "},
    {DDERR_NOTLOCKED, " - DDERR_NOTLOCKED "},
    {DDERR_NOTPAGELOCKED, " - DDERR_NOTPAGELOCKED "},
    {DDERR_NOTPALETTIZED, " - DDERR_NOTPALETTIZED "},
    {DDERR_NOVSYNCHW, " - DDERR_NOVSYNCHW "},
    {DDERR_NOZBUFFERHW, " - DDERR_NOZBUFFERHW "},
    {DDERR_NOZOVERLAYHW, " - DDERR_NOZOVERLAYHW "},
    {DDERR_OUTOFCAPS, " - DDERR_OUTOFCAPS "},
    {DDERR_OUTOFMEMORY, " - DDERR_OUTOFMEMORY "},
    {DDERR_OUTOFVIDEOMEMORY, " - DDERR_OUTOFVIDEOMEMORY "},
    {DDERR_OVERLAYCANTCLIP, " - DDERR_OVERLAYCANTCLIP "},
    {DDERR_OVERLAYCOLORKEYONLYONEACTIVE, " - DDERR_OVERLAYCOLORKEYONLYONEACTIVE "},
    {DDERR_OVERLAYNOTVISIBLE, " - DDERR_OVERLAYNOTVISIBLE "},
    {DDERR_PALETTEBUSY, " - DDERR_PALETTEBUSY "},
    {DDERR_PRIMARYSURFACEALREADYEXISTS, " - DDERR_PRIMARYSURFACEALREADYEXISTS "},
    {DDERR_REGIONTOOSMALL, " - DDERR_REGIONTOOSMALL "},
    {DDERR_SURFACEALREADYATTACHED, " - DDERR_SURFACEALREADYATTACHED "},
    {DDERR_SURFACEALREADYDEPENDENT, " - DDERR_SURFACEALREADYDEPENDENT "},
    {DDERR_SURFACEBUSY, " - DDERR_SURFACEBUSY "},
    {DDERR_SURFACEISOBSCURED, " - DDERR_SURFACEISOBSCURED "},
    {DDERR_SURFACELOST, " - DDERR_SURFACELOST "},
    {DDERR_SURFACENOTATTACHED, " - DDERR_SURFACENOTATTACHED "},
    {DDERR_TOOBIGHEIGHT, " - DDERR_TOOBIGHEIGHT "},
    {DDERR_TOOBIGSIZE, " - DDERR_TOOBIGSIZE "},
    {DDERR_TOOBIGWIDTH, " - DDERR_TOOBIGWIDTH "},
    {DDERR_UNSUPPORTED, " - DDERR_UNSUPPORTED "},
    {DDERR_UNSUPPORTEDFORMAT, " - DDERR_UNSUPPORTEDFORMAT "},
    {DDERR_UNSUPPORTEDMASK, " - DDERR_UNSUPPORTEDMASK "},
    {DDERR_UNSUPPORTEDMODE, " - DDERR_UNSUPPORTEDMODE "},
    {DDERR_VERTICALBLANKINPROGRESS, " - DDERR_VERTICALBLANKINPROGRESS "},
    {DDERR_WASSTILLDRAWING, " - DDERR_WASSTILLDRAWING "},
    {DDERR_WRONGMODE, " - DDERR_WRONGMODE "},
    {DDERR_XALIGN, " - DDERR_XALIGN "},
};

}  // namespace

// Scans every row in turn, so the cost grows with the table. For example, DDERR_SURFACELOST gives
// " - DDERR_SURFACELOST ".
const char* DD_Error_Text(HRESULT result) {
    for (const DDErrorText& row : dd_error_texts) {
        if (row.code == result) {
            return row.text;
        }
    }
    // Null both for success codes and for failure codes that have no row. Log_DD_Error relies on
    // this to fall back to the hexadecimal form.
    return nullptr;
}

int DD_Error_Count() {
    // Worked out at compile time from the array itself, so it cannot drift from the table as rows
    // are added or removed.
    return (int)(sizeof(dd_error_texts) / sizeof(dd_error_texts[0]));
}

// A failure code outside the table still gets its line, with the code in hexadecimal where
// the explanation would be, so that no failed call goes unreported; success codes write nothing.
void Log_DD_Error(HRESULT result, ZANText prefix) {
    // A code with a row always gets its own text, even though the sign test below would also catch
    // it.
    const char* text = DD_Error_Text(result);
    if (text != nullptr) {
        // The prefix and the text go out in a single write, so they form one log line.
        debug_log.write(prefix + text);
    } else if (result < 0) {
        // 48 bytes holds the 24 characters of fixed text, eight hexadecimal digits and the
        // terminator, which is 33 bytes in all. snprintf would cut the text short rather than
        // overrun the buffer.
        char unknown[48];
        // The cast to unsigned prints the code's bits rather than a signed number. For example,
        // -2147467259 is printed as 0x80004005. A negative 32-bit code always has its top bit set,
        // so it fills all eight digits.
        snprintf(unknown, sizeof(unknown), " - Unknown error code 0x%08X", (unsigned)result);
        // The text goes out with the prefix in front of it, the same shape as an explained code,
        // so both kinds of line read alike.
        debug_log.write(prefix + unknown);
    }
}
