// The pixel-format table looked up by DirectDraw pixel formats, and the display's format.
#include <zan/display/surface_format.h>

#include <string.h>

namespace {
// Holds 5-6-5 until set_display_pixel_format is called, so any lookup made before setup sees the
// 16-bit format.
const ZANPixelFormat* g_display_format = &zan_pixel_formats[ZAN_PIXEL_R5G6B5];
}  // namespace

const ZANPixelFormat* pixel_format_of(const DDPIXELFORMAT& pf) {
    // A format without the RGB flag (palettized, YUV) has no row in the table and gives null.
    if (!(pf.dwFlags & DDPF_RGB)) {
        return nullptr;
    }
    // The alpha mask field counts only when DDPF_ALPHAPIXELS is set, so a format without alpha is
    // looked up with alpha 0.
    const DWORD alpha = (pf.dwFlags & DDPF_ALPHAPIXELS) ? pf.dwRGBAlphaBitMask : 0;
    return zan_find_pixel_format(pf.dwRGBBitCount, pf.dwRBitMask, pf.dwGBitMask, pf.dwBBitMask,
                                 alpha);
}

void describe_pixel_format(const ZANPixelFormat& format, DDPIXELFORMAT* pf) {
    // Zeroed first, so every field not set below (FourCC among them) reads as zero.
    memset(pf, 0, sizeof(*pf));
    pf->dwSize = sizeof(DDPIXELFORMAT);
    pf->dwFlags = DDPF_RGB | (format.alpha_mask != 0 ? DDPF_ALPHAPIXELS : 0);
    pf->dwRGBBitCount = (DWORD)format.bit_count;
    pf->dwRBitMask = format.red_mask;
    pf->dwGBitMask = format.green_mask;
    pf->dwBBitMask = format.blue_mask;
    pf->dwRGBAlphaBitMask = format.alpha_mask;
}

const ZANPixelFormat* display_pixel_format() {
    return g_display_format;
}

void set_display_pixel_format(const ZANPixelFormat* format) {
    // The pointer is stored as it is: the caller keeps ownership, and a null is handed back
    // unchanged by display_pixel_format.
    g_display_format = format;
}
