// The differential scene: one fixed scene drawn through the engine (ZANBitmap, ZANFont) on
// whichever DirectDraw the program is built against - the platform layer's software DirectDraw
// on Linux, the system's DirectDraw in the Windows build - on a display of 16 bits a pixel, or
// of 32 when the environment variable ZAN_SCENE_DEPTH is 32 (the engine colour values it uses
// are then widened as the engine widens them; the raw fill values have 32-bit forms of their
// own). It writes, in the working directory:
//   scene.txt      one result line per step, the stretched areas, and the surfaces' index (each
//                  surface's size, offset in scene.pix and bytes a pixel)
//   scene.pix      the raw pixels of every surface named in scene.txt, at their own size, in
//                  that order
//   scene-log.txt  the engine's log of the run
// Two runs are compared by scene_compare: result codes and log lines must be identical, pixels
// identical outside stretched blits, and each stretched blit must follow its side's sampling
// rule. Needs arial.bmp and oldcaps.bmp in the working directory.
//
// Index: [1] output  [2] window and display  [3] fills  [4] blits  [5] stretches
//        [6] text  [7] lock misuse and key ranges  [7b] the caller's memory (and, at 32 bits,
//        A8R8G8B8 memory with a translucent line)  [8] WinMain
#include <ddraw.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include <zan/base/debug_log.h>
#include <zan/color/colors.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/dd_errors.h>
#include <zan/display/surface_format.h>
#include <zan/display/video_mode.h>
#include <zan/text/ZANFont.h>

#include "differential/scene_format.h"

namespace {

// ---- [1] output ----
FILE* results = nullptr;
FILE* pixels = nullptr;
long pixel_offset = 0;
// Stored in dd_result before each step, so a step that makes no DirectDraw call shows it.
const int32_t kNoCall = 0x7E57;
// The display's bits a pixel (16 or 32) and the bytes of the pixels the scene makes itself.
int depth = 16;
int depth_bytes = 2;

// An engine colour value (5-6-5) as a pixel of the display's format, its colour bits alone (as
// the engine's colour keys are): the system's DirectDraw under Wine writes 0 into the unused
// byte of a fill whatever the value says, and compares keys with colour bits. The fills and
// keys with bits outside the colour show those differences on their own.
uint32_t pixel_of(uint16_t value) {
    const ZANPixelFormat* format = display_pixel_format();
    return engine_pixel(format, value) & format->colour_mask;
}

void line(const char* text) {
    fprintf(results, "%s\n", text);
}

// One engine step: its name, the method's result and the DirectDraw result it stored. The log
// gets the step's name after the lines the step wrote, so that lines can be told apart by step.
void step(const char* name, int result) {
    fprintf(results, "step %s result %d code 0x%08x\n", name, result, (unsigned)dd_result);
    debug_log.write(ZANText("done: ") + name);
    dd_result = kNoCall;
}

// One direct DirectDraw call: its name and result code.
void call(const char* name, HRESULT hr) {
    fprintf(results, "call %s code 0x%08x\n", name, (unsigned)hr);
    debug_log.write(ZANText("done: ") + name);
}

void stretch_area(const char* surface, int x, int y, int w, int h, int keyed) {
    fprintf(results, "stretch %s %d %d %d %d %d %d %d\n", surface, x, y, w, h, zanscene::kSpriteW,
            zanscene::kSpriteH, keyed);
}

// Appends the surface's pixels to scene.pix and its index line to scene.txt.
void dump(const char* name, ZANBitmap* bitmap) {
    DDSURFACEDESC desc;
    memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    HRESULT hr =
        bitmap->image->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_SURFACEMEMORYPTR, nullptr);
    if (hr != DD_OK) {
        call("dump-lock", hr);
        return;
    }
    // The pixel size as the DirectDraw describes the locked surface.
    const int bytes = (desc.dwFlags & DDSD_PIXELFORMAT) != 0
                          ? (int)desc.ddpfPixelFormat.dwRGBBitCount / 8
                          : (int)bitmap->pixel_bytes;
    const int w = (int)bitmap->width, h = (int)bitmap->height;
    for (int y = 0; y < h; y++)
        fwrite((const char*)desc.lpSurface + (long)y * desc.lPitch, (size_t)bytes, (size_t)w,
               pixels);
    bitmap->image->Unlock(desc.lpSurface);
    fprintf(results, "surface %s %d %d %ld %d\n", name, w, h, pixel_offset, bytes);
    pixel_offset += (long)w * h * bytes;
}

// ---- [2] window and display ----
LRESULT CALLBACK scene_window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

int open_display(HINSTANCE instance) {
    WNDCLASSA wc;
    memset(&wc, 0, sizeof(wc));
    wc.lpfnWndProc = scene_window_proc;
    wc.hInstance = instance;
    wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    wc.lpszClassName = "ZANSCENE";
    if (!RegisterClassA(&wc))
        return 0;
    main_window = CreateWindowExA(0, "ZANSCENE", "scene", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                                  nullptr, nullptr, instance, nullptr);
    if (!main_window)
        return 0;
    ZANText message = Set_Video_Mode(640, 480, depth);
    fprintf(results, "video-mode %s\n", message.buffer);
    return message == "No Errors" ? 1 : 0;
}

// A red, green and blue mask line, so that a layout mismatch is the first difference shown.
void pixel_format_line() {
    DDSURFACEDESC desc;
    memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_PIXELFORMAT;
    HRESULT hr = primary_bitmap.image->GetSurfaceDesc(&desc);
    fprintf(results, "pixel-format code 0x%08x bits %u masks %08x %08x %08x\n", (unsigned)hr,
            (unsigned)desc.ddpfPixelFormat.dwRGBBitCount, (unsigned)desc.ddpfPixelFormat.dwRBitMask, (unsigned)desc.ddpfPixelFormat.dwGBitMask,
            (unsigned)desc.ddpfPixelFormat.dwBBitMask);
}

// The sprite: every pixel a different value (scene_format.h decodes it back to its place),
// with the colour key on a sparse diagonal pattern.
void make_sprite(ZANBitmap* sprite) {
    uint16_t px[zanscene::kSpriteW * zanscene::kSpriteH];
    const uint16_t key = RGB16(255, 0, 255);
    for (int y = 0; y < zanscene::kSpriteH; y++)
        for (int x = 0; x < zanscene::kSpriteW; x++)
            px[y * zanscene::kSpriteW + x] =
                zanscene::is_key_place(x, y) ? key : zanscene::sprite_value(x, y);
    step("sprite-create", sprite->create(zanscene::kSpriteW, zanscene::kSpriteH, 0));
    step("sprite-load", sprite->load_image_file(px));
}

// ---- [3] fills: edge values and rectangles, on a surface with and one without a clipper ----
// Fill values are raw pixels, so each has a 16-bit and a 32-bit form: the edge values of the
// pixel (all bits, the top bit, bits above the pixel, the unused top byte of a 32-bit one) and
// plain colours.
void fills(ZANBitmap* b, const char* tag) {
    char name[64];
    struct Fill {
        const char* what;
        int left, top, right, bottom;
        uint32_t color16, color32;
    };
    const Fill table[] = {
        {"whole-ffff", 0, 0, 64, 48, 0xFFFF, 0xFFFFFFFF},
        {"whole-8000", 0, 0, 64, 48, 0x8000, 0x80000000},
        {"inner-0001", 10, 10, 20, 20, 0x0001, 0x00000001},
        {"inner-0000", 22, 10, 30, 20, 0x0000, 0x00000000},
        {"wide-value", 32, 10, 40, 20, 0x12345, 0x00012345},
        {"top-bits", 42, 10, 50, 20, 0xFFFF0000, 0xFF000000},
        {"off-left-top", -5, -5, 6, 6, 0x07E0, 0x0000FF00},
        {"off-right-bottom", 58, 42, 70, 50, 0x001F, 0x000000FF},
        {"all-outside", 100, 100, 110, 110, 0xF800, 0x00FF0000},
        {"empty", 5, 30, 5, 40, 0xF800, 0x00FF0000},
        {"inverted", 20, 40, 10, 30, 0xF800, 0x00FF0000},
        {"one-pixel", 63, 47, 64, 48, 0x1234, 0x00123456},
    };
    dd_result = kNoCall;
    snprintf(name, sizeof name, "%s-clear", tag);
    step(name, b->clear());
    snprintf(name, sizeof name, "%s-clear-to-color", tag);
    step(name, b->clear_to_color(pixel_of(0x4208)));
    for (const Fill& f : table) {
        snprintf(name, sizeof name, "%s-fill-%s", tag, f.what);
        step(name, b->fill_rect(f.left, f.top, f.right, f.bottom,
                                depth == 32 ? f.color32 : f.color16));
    }
}

// ---- [4] blits: plain, keyed, partly off the surface, empty and inverted ----
void blits(ZANBitmap* sprite, ZANBitmap* b, const char* tag) {
    char name[64];
    struct Blit {
        const char* what;
        int kind;  // 0 full_blit, 1 draw_full_sprite, 2 stretch_blit, 3 stretch_sprite,
                   // 4 rotate_blit (the angle in w)
        int x, y, w, h;
    };
    const Blit table[] = {
        {"plain", 0, 2, 2, 0, 0},
        {"keyed", 1, 24, 2, 0, 0},
        {"off-left-top", 0, -4, -3, 0, 0},
        {"off-right-bottom", 0, 56, 40, 0, 0},
        {"keyed-off-right", 1, 58, 20, 0, 0},
        {"keyed-off-top", 1, 30, -6, 0, 0},
        {"all-outside", 0, 80, 80, 0, 0},
        {"same-size-stretch", 2, 2, 30, 16, 12},
        {"empty-stretch", 2, 10, 10, 0, 12},
        {"inverted-stretch", 2, 40, 10, -16, 12},
        {"inverted-sprite", 3, 40, 30, 16, -12},
        {"rotated-90", 4, 44, 2, 9000, 0},
    };
    b->clear_to_color(pixel_of(0x0841));
    for (const Blit& t : table) {
        snprintf(name, sizeof name, "%s-blit-%s", tag, t.what);
        int r = 0;
        switch (t.kind) {
            case 0:
                r = sprite->full_blit(b, t.x, t.y);
                break;
            case 1:
                r = sprite->draw_full_sprite(b, t.x, t.y);
                break;
            case 2:
                r = sprite->stretch_blit(b, t.x, t.y, t.w, t.h);
                break;
            case 3:
                r = sprite->stretch_sprite(b, t.x, t.y, t.w, t.h);
                break;
            default:
                r = sprite->rotate_blit(b, t.x, t.y, t.w);
                break;
        }
        step(name, r);
    }
}

// ---- [5] stretches: each recorded, so that the comparison applies the sampling rules ----
void stretches(ZANBitmap* sprite, ZANBitmap* s, ZANBitmap* c) {
    struct Stretch {
        const char* what;
        int keyed;
        int x, y, w, h;
    };
    const Stretch open_table[] = {
        {"double", 0, 2, 2, 32, 24},        {"two-and-a-half", 0, 40, 2, 40, 30},
        {"half", 0, 90, 2, 8, 6},           {"odd", 0, 110, 2, 23, 17},
        {"tall", 0, 140, 2, 16, 37},        {"keyed-double", 1, 2, 50, 32, 24},
        {"keyed-odd", 1, 40, 50, 27, 19},   {"keyed-shrink", 1, 80, 50, 12, 9},
        {"keyed-wide", 1, 100, 50, 50, 12},
    };
    char name[64];
    dd_result = kNoCall;
    step("stretch-canvas-clear", s->clear_to_color(zanscene::kBackground));
    for (const Stretch& t : open_table) {
        snprintf(name, sizeof name, "stretch-%s", t.what);
        step(name, t.keyed ? sprite->stretch_sprite(s, t.x, t.y, t.w, t.h)
                           : sprite->stretch_blit(s, t.x, t.y, t.w, t.h));
        stretch_area("stretch", t.x, t.y, t.w, t.h, t.keyed);
    }
    // Stretches cut by a clipper on each edge.
    const Stretch clipped_table[] = {
        {"clipped-left-top", 0, -7, -5, 40, 30},
        {"clipped-right-bottom", 1, 70, 40, 37, 29},
    };
    step("clipped-canvas-clip", c->set_clipper(0, 0, 100, 60));
    step("clipped-canvas-clear", c->clear_to_color(zanscene::kBackground));
    for (const Stretch& t : clipped_table) {
        snprintf(name, sizeof name, "stretch-%s", t.what);
        step(name, t.keyed ? sprite->stretch_sprite(c, t.x, t.y, t.w, t.h)
                           : sprite->stretch_blit(c, t.x, t.y, t.w, t.h));
        stretch_area("clipped", t.x, t.y, t.w, t.h, t.keyed);
    }
}

// ---- [6] text: every colour style on both print routes, paragraphs with initials ----
void text(ZANFont* font, ZANFont* caps) {
    ZANBitmap* b = &back_buffer;
    dd_result = kNoCall;
    step("back-clear", b->clear());
    ZANColorGradientTable vertical;
    vertical.create(font->height, 255, 255, 0, 0, 64, 255);
    ZANColorGradientTable vertical3;
    vertical3.create3way(font->height, 255, 0, 0, 0, 255, 0, 0, 0, 255);
    ZANFourColors four;
    four.set(255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255);
    const int h = font->height;
    int y = 0;
    // Route one: the pen-based printers draw glyphs onto the surface itself.
    font->print(b, "Own colours 0123", 4, y, 1.0f);
    font->print_solid(b, "Solid colour", 320, y, RGB16(255, 255, 0), 0.5f);
    y += h;
    font->print_vertical_gradient(b, "Vertical gradient", 4, y, &vertical, 0.0f);
    font->print_vertical_gradient(b, "Vertical 3-way", 320, y, &vertical3, 2.0f);
    y += h;
    font->print_horizontal_gradient(b, "Horizontal gradient", 4, y, 255, 0, 0, 0, 0, 255, 1.0f);
    font->print_horizontal_gradient_3way(b, "Horizontal 3-way", 320, y, 255, 0, 0, 0, 255, 0, 0, 0,
                                         255, 1.0f);
    y += h;
    font->print_dual_gradient(b, "Dual gradient", 4, y, &four, 1.0f);
    // Route two: the aligned printers go through a scratch surface and a keyed blit, clipped.
    y += h;
    font->print_aligned(b, "Own colours, centred", 0, 640, y, 1, 2);
    y += h;
    font->print_aligned_solid(b, "Solid, right", 0, 636, y, RGB16(0, 255, 255), 1, 1);
    font->print_aligned_vertical_gradient(b, "Vertical, left", 4, 300, y, &vertical, 1, 0);
    y += h;
    font->print_aligned_vertical_gradient(b, "Vertical 3-way justified", 4, 300, y, &vertical3, 1,
                                          3);
    font->print_aligned_horizontal_gradient(b, "Horizontal", 320, 636, y, 0, 255, 0, 255, 0, 255, 1,
                                            2);
    y += h;
    font->print_aligned_horizontal_gradient_3way(b, "Horizontal 3-way", 4, 636, y, 255, 255, 0, 0,
                                                 255, 255, 255, 0, 255, 1, 0);
    y += h;
    font->print_aligned_dual_gradient(b, "Dual gradient, centred", 0, 640, y, &four, 1, 2);
    // Lines cut by the screen's edges.
    font->print_aligned_solid(b, "Cut at the left edge", -30, 300, 150, RGB16(255, 128, 0), 1, 0);
    font->print_aligned_dual_gradient(b, "Cut at the bottom edge", 300, 640, 480 - h / 2, &four, 1,
                                      0);
    // Two justified paragraphs with initial capitals.
    const char* paragraph =
        "Every text carries a queue of timed commands that move it, type it in or out letter by "
        "letter and fade its colours; queues loop and texts are grouped in levels.";
    font->print_paragraph_initial_solid(b, paragraph, 10, 310, 180, RGB16(255, 255, 255), caps, 3,
                                        1, 3);
    font->print_paragraph_initial_dual_gradient(b, paragraph, 330, 630, 180, &four, caps, 2, 1, 4);
    // Translucent texts laid over what is drawn (the blends read the surface through Lock): both
    // routes, a line cut by the left edge and a paragraph over the two above.
    font->opacity = 100;
    font->print_solid(b, "Translucent over the rest", 40, h / 2, RGB16(0, 255, 128), 1.0f);
    font->print_aligned_dual_gradient(b, "Translucent, clipped and centred", 0, 640, 5 * h + 3,
                                      &four, 1, 2);
    font->print_aligned_solid(b, "Translucent at the left edge", -20, 300, 150 + h / 2,
                              RGB16(255, 255, 255), 1, 0);
    font->opacity = 200;
    font->print_paragraph_solid(b, paragraph, 60, 580, 200, RGB16(255, 64, 0), 1, 3);
    font->opacity = 255;
    step("text-drawn", 1);
}

// ---- [7] lock misuse and colour-key ranges, straight on the surfaces ----
void lock_misuse(ZANBitmap* b, ZANBitmap* sprite, ZANBitmap* big) {
    DDSURFACEDESC desc;
    memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    LPDIRECTDRAWSURFACE s = b->image;
    call("unlock-unlocked", s->Unlock(nullptr));
    call("lock", s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr));
    void* locked = desc.lpSurface;
    DDSURFACEDESC again;
    memset(&again, 0, sizeof(again));
    again.dwSize = sizeof(again);
    call("lock-again", s->Lock(nullptr, &again, DDLOCK_WAIT, nullptr));
    if (again.lpSurface && again.lpSurface != locked)
        call("lock-again-extra-unlock", s->Unlock(again.lpSurface));
    dd_result = kNoCall;
    step("locked-fill", b->fill_rect(0, 0, 4, 4, pixel_of(0x1111)));
    step("locked-as-destination", sprite->full_blit(b, 0, 0));
    step("locked-as-source", b->full_blit(big, 0, 0));
    call("unlock", s->Unlock(locked));
    call("unlock-twice", s->Unlock(locked));
    DDSURFACEDESC bad;
    memset(&bad, 0, sizeof(bad));
    call("lock-without-size", s->Lock(nullptr, &bad, DDLOCK_WAIT, nullptr));
    if (bad.lpSurface)
        s->Unlock(bad.lpSurface);
    step("after-misuse-fill", b->fill_rect(0, 0, 4, 4, pixel_of(0x2222)));
}

// A source key set with DDCKEY_COLORSPACE is the range low..high: values inside it are left out
// of keyed blits. Without the flag the key is the low value alone, whatever the high one says.
// On a 32-bit display the values are widened, which keeps their order. The last row gives a key
// with bits outside the pixel's colour (above a 16-bit pixel, in the unused byte of a 32-bit
// one).
void key_ranges(ZANBitmap* source, ZANBitmap* target) {
    uint16_t px[16];
    for (int i = 0; i < 16; i++)
        px[i] = (uint16_t)(0x0400 + i);
    source->create(16, 1, 0);
    source->load_image_file(px);
    target->clear_to_color(0x0000);
    struct Range {
        const char* what;
        DWORD low, high, flags;
        int top_bits;  // 1: the key also has the bits outside the colour set
    };
    const DWORD set = DDCKEY_SRCBLT | DDCKEY_COLORSPACE;
    const Range table[] = {{"range", 0x0403, 0x0408, set, 0},
                           {"single", 0x040A, 0x040A, set, 0},
                           {"high-below-low", 0x040D, 0x040B, set, 0},
                           {"range-no-colorspace", 0x0403, 0x0408, DDCKEY_SRCBLT, 0},
                           {"single-no-colorspace", 0x040A, 0x040A, DDCKEY_SRCBLT, 0},
                           {"single-top-bits", 0x040A, 0x040A, DDCKEY_SRCBLT, 1}};
    const DWORD top = depth == 32 ? 0xFF000000u : 0xFFFF0000u;
    int row = 0;
    char name[64];
    for (const Range& r : table) {
        DDCOLORKEY key;
        key.dwColorSpaceLowValue = pixel_of((uint16_t)r.low) | (r.top_bits ? top : 0);
        key.dwColorSpaceHighValue = pixel_of((uint16_t)r.high) | (r.top_bits ? top : 0);
        snprintf(name, sizeof name, "key-%s-set", r.what);
        call(name, source->image->SetColorKey(r.flags, &key));
        dd_result = kNoCall;
        snprintf(name, sizeof name, "key-%s-blit", r.what);
        step(name, source->draw_full_sprite(target, 0, row++));
    }
}

// ---- [7b] the caller's memory ----
// Rows of 16 pixels in the display's format with a gap of 8 bytes between rows, between guard
// bytes, for the surfaces made over the caller's memory: what the memory holds after Lock and
// Unlock, and how many guard bytes outside the rows' pixels changed (none may).
const int kMemW = 16, kMemH = 6, kMemGap = 8, kMemBorder = 32;
const uint8_t kMemGuard = 0x5A;

int mem_pitch() {
    return kMemW * depth_bytes + kMemGap;
}

struct CallerMemory {
    uint8_t bytes[kMemBorder * 2 + (kMemW * 4 + kMemGap) * kMemH];
    CallerMemory() { memset(bytes, kMemGuard, sizeof(bytes)); }
    uint8_t* rows() { return bytes + kMemBorder; }
};

// The memory's rows as a surface dump, and the changed guard bytes as a step.
void dump_memory(const char* name, CallerMemory* memory) {
    char step_name[64];
    int outside = 0;
    const int pitch = mem_pitch();
    for (int i = 0; i < (int)sizeof(memory->bytes); i++) {
        const int in_rows = i >= kMemBorder && i < kMemBorder + pitch * kMemH &&
                            (i - kMemBorder) % pitch < kMemW * depth_bytes;
        if (!in_rows && memory->bytes[i] != kMemGuard)
            outside++;
    }
    snprintf(step_name, sizeof step_name, "%s-outside-rows", name);
    dd_result = kNoCall;
    step(step_name, outside);
    for (int y = 0; y < kMemH; y++)
        fwrite(memory->rows() + y * pitch, (size_t)depth_bytes, (size_t)kMemW, pixels);
    fprintf(results, "surface %s %d %d %ld %d\n", name, kMemW, kMemH, pixel_offset, depth_bytes);
    pixel_offset += (long)kMemW * kMemH * depth_bytes;
}

DDSURFACEDESC2 memory_desc(CallerMemory* memory) {
    DDSURFACEDESC2 d;
    memset(&d, 0, sizeof(d));
    d.dwSize = sizeof(d);
    d.dwFlags =
        DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_LPSURFACE | DDSD_PIXELFORMAT;
    d.dwWidth = kMemW;
    d.dwHeight = kMemH;
    d.lPitch = mem_pitch();
    d.lpSurface = memory->rows();
    d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    // The display's format, so that the sprite blits into it.
    describe_pixel_format(*display_pixel_format(), &d.ddpfPixelFormat);
    return d;
}

// Fills and a blit of the sprite through the first interface of a surface over the caller's
// memory, then a Lock and Unlock, after which the memory holds the picture.
void draw_into_memory(const char* name, IDirectDrawSurface* surface, ZANBitmap* sprite,
                      CallerMemory* memory) {
    char call_name[64];
    DDBLTFX fx;
    memset(&fx, 0, sizeof(fx));
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = pixel_of(0x1234);
    snprintf(call_name, sizeof call_name, "%s-fill", name);
    call(call_name, surface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx));
    RECT to = {4, 1, 4 + 8, 1 + 4};
    RECT from = {0, 0, 8, 4};
    snprintf(call_name, sizeof call_name, "%s-blit", name);
    call(call_name, surface->Blt(&to, sprite->image, &from, DDBLT_WAIT, nullptr));
    DDSURFACEDESC desc;
    memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    snprintf(call_name, sizeof call_name, "%s-lock", name);
    HRESULT hr = surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
    call(call_name, hr);
    if (hr == DD_OK) {
        snprintf(call_name, sizeof call_name, "%s-lock-is-memory", name);
        call(call_name, desc.lpSurface == memory->rows() && desc.lPitch == mem_pitch() ? 0 : 1);
        surface->Unlock(desc.lpSurface);
    }
    dump_memory(name, memory);
}

// The first interface refuses the caller's memory; IDirectDraw4 and IDirectDraw7 take it, and
// their surfaces lead back to the first interface; ZANBitmap::create_over_memory does the same.
void callers_memory(ZANBitmap* sprite, ZANFont* font) {
    static CallerMemory first, four, seven, engine;
    DDSURFACEDESC2 d2 = memory_desc(&first);
    DDSURFACEDESC d;
    memset(&d, 0, sizeof(d));
    d.dwSize = sizeof(d);
    d.dwFlags = d2.dwFlags;
    d.dwWidth = d2.dwWidth;
    d.dwHeight = d2.dwHeight;
    d.lPitch = d2.lPitch;
    d.lpSurface = d2.lpSurface;
    d.ddsCaps.dwCaps = d2.ddsCaps.dwCaps;
    d.ddpfPixelFormat = d2.ddpfPixelFormat;
    IDirectDrawSurface* surface = nullptr;
    HRESULT hr = lpdd->CreateSurface(&d, &surface, nullptr);
    call("memory-first-interface", hr);
    if (hr == DD_OK)
        surface->Release();

    IDirectDraw4* dd4 = nullptr;
    hr = lpdd->QueryInterface(IID_IDirectDraw4, (LPVOID*)&dd4);
    call("memory-query-4", hr);
    if (hr == DD_OK) {
        IDirectDrawSurface4* s4 = nullptr;
        d2 = memory_desc(&four);
        hr = dd4->CreateSurface(&d2, &s4, nullptr);
        call("memory-create-4", hr);
        if (hr == DD_OK) {
            surface = nullptr;
            hr = s4->QueryInterface(IID_IDirectDrawSurface, (LPVOID*)&surface);
            call("memory-first-of-4", hr);
            if (hr == DD_OK) {
                draw_into_memory("memory-4", surface, sprite, &four);
                surface->Release();
            }
            s4->Release();
        }
        dd4->Release();
    }

    IDirectDraw7* dd7 = nullptr;
    hr = lpdd->QueryInterface(IID_IDirectDraw7, (LPVOID*)&dd7);
    call("memory-query-7", hr);
    if (hr == DD_OK) {
        IDirectDrawSurface7* s7 = nullptr;
        d2 = memory_desc(&seven);
        hr = dd7->CreateSurface(&d2, &s7, nullptr);
        call("memory-create-7", hr);
        if (hr == DD_OK) {
            surface = nullptr;
            hr = s7->QueryInterface(IID_IDirectDrawSurface, (LPVOID*)&surface);
            call("memory-first-of-7", hr);
            if (hr == DD_OK) {
                draw_into_memory("memory-7", surface, sprite, &seven);
                surface->Release();
            }
            s7->Release();
        }
        dd7->Release();
    }

    ZANBitmap bitmap(1);
    step("memory-bitmap-create",
         bitmap.create_over_memory(engine.rows(), kMemW, kMemH, mem_pitch(),
                                   display_pixel_format()));
    if (bitmap.valid) {
        step("memory-bitmap-clear", bitmap.clear_to_color(RGB16(0, 0, 96)));
        step("memory-bitmap-sprite", sprite->draw_full_sprite(&bitmap, 2, 1));
        font->print_solid(&bitmap, "Hi", 1, -4, RGB16(255, 255, 0), 0);
        step("memory-bitmap-finish", bitmap.finish_drawing());
        dump_memory("memory-bitmap", &engine);
    }
    if (depth != 32)
        return;
    // A8R8G8B8 memory (an ARGB texture's layout) on the 32-bit display: a background the
    // caller wrote, a translucent line blended over it and an opaque one, and the picture in the
    // memory after finish_drawing. (Last: the engine's format is the memory's from here on.)
    static CallerMemory argb;
    for (int y = 0; y < kMemH; y++)
        for (int x = 0; x < kMemW; x++) {
            const uint32_t v = (uint32_t)(0x40 + 20 * y) << 24 | (uint32_t)(15 * x) << 16 |
                               (uint32_t)(40 * y) << 8 | (uint32_t)(200 - 9 * x);
            memcpy(argb.rows() + y * mem_pitch() + x * 4, &v, 4);
        }
    ZANBitmap over(1);
    step("memory-argb-create",
         over.create_over_memory(argb.rows(), kMemW, kMemH, mem_pitch(),
                                 &zan_pixel_formats[ZAN_PIXEL_A8R8G8B8]));
    if (over.valid) {
        font->opacity = 128;
        font->print_solid(&over, "Hi", 1, -4, zan_rgb24(255, 255, 0), 0);
        font->opacity = 255;
        font->print_solid(&over, "i", 10, -6, RGB16(0, 255, 255), 0);
        step("memory-argb-finish", over.finish_drawing());
        dump_memory("memory-argb", &argb);
    }
}

}  // namespace

// ---- [8] WinMain ----
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    (void)hPrevInstance;
    (void)lpCmdLine;
    (void)nCmdShow;
    if (const char* wanted = getenv("ZAN_SCENE_DEPTH")) {
        if (strcmp(wanted, "32") == 0)
            depth = 32;
        else if (strcmp(wanted, "16") != 0)
            return 0;
    }
    depth_bytes = depth / 8;
    results = fopen("scene.txt", "w");
    pixels = fopen("scene.pix", "wb");
    if (!results || !pixels)
        return 0;
    debug_log.open("scene-log.txt");
    if (!open_display(hInstance)) {
        fclose(results);
        fclose(pixels);
        Release_Direct_Draw();
        return 0;
    }
    pixel_format_line();
    {
        ZANBitmap sprite(1), plain(1), clipped(1), stretch(1), cut(1), keys(1), keyed(1);
        make_sprite(&sprite);
        step("plain-create", plain.create(64, 48, 0));
        step("clipped-create", clipped.create(64, 48, 0));
        step("clipped-clip", clipped.set_clipper(4, 4, 60, 44));
        fills(&plain, "plain");
        fills(&clipped, "clipped");
        dump("plain-fills", &plain);
        dump("clipped-fills", &clipped);
        blits(&sprite, &plain, "plain");
        blits(&sprite, &clipped, "clipped");
        dump("plain-blits", &plain);
        dump("clipped-blits", &clipped);
        step("stretch-create", stretch.create(160, 80, 0));
        step("cut-create", cut.create(100, 60, 0));
        stretches(&sprite, &stretch, &cut);
        dump("stretch", &stretch);
        dump("clipped", &cut);
        ZANFont font, caps;
        step("font-load", font.load_file("arial.bmp"));
        step("caps-load", caps.load_file("oldcaps.bmp"));
        text(&font, &caps);
        dump("back", &back_buffer);
        lock_misuse(&plain, &sprite, &stretch);
        dump("plain-misuse", &plain);
        step("keyed-create", keyed.create(16, 6, 0));
        key_ranges(&keys, &keyed);
        dump("key-ranges", &keyed);
        dump("sprite", &sprite);
        callers_memory(&sprite, &font);
    }
    Release_Direct_Draw();
    line("end");
    fclose(results);
    fclose(pixels);
    return 1;
}
