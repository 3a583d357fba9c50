// The measured workload shared by bench_workload (wall time) and zan-frame-cost (instructions
// and allocations): a 640 x 480 display (16 bits a pixel, or 32) set up as the program does it,
// and one frame of it = clear, twelve 68-72 character lines of arial through print_left_solid,
// flip (the lines at an opacity, on 32 bits); or the same lines' glyphs blended one by one.
#ifndef ZAN_BENCH_WORKLOAD_H
#define ZAN_BENCH_WORKLOAD_H

#include <string.h>
#include <windows.h>

#include <zan/color/colors.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/video_mode.h>
#include <zan/platform/headless/headless.h>
#include <zan/platform/test_controls.h>
#include <zan/text/ZANFont.h>

namespace workload {

const char* const kLines[12] = {
    "The quick brown fox jumps over the lazy dog while the cat watches it.",
    "Glyphs are cut out of pictures and drawn as runs of equal pixel values.",
    "Every frame is cleared, twelve lines are printed and the page is flipped.",
    "A line of text costs one lock per glyph and one write per inked pixel.",
    "Sphinx of black quartz, judge my vow; pack my box with five dozen jugs.",
    "How vexingly quick daft zebras jump when the wizard quickly boxes them.",
    "The off-screen route draws into a scratch bitmap and blits it with a key.",
    "The direct route writes the glyph runs straight into the back buffer.",
    "Numbers too: 0123456789, and punctuation such as (a), [b], {c} and d!",
    "Bright vixens jump; dozy fowl quack while the five boxing wizards jump.",
    "Jackdaws love my big sphinx of quartz, and so do the other quiet birds.",
    "Measured in instructions per frame, which the shared machines keep steady.",
};

inline LRESULT CALLBACK window_proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefWindowProcA(w, m, wp, lp);
}

// A fresh headless platform, a window of the class given and the display mode; the result of
// Set_Video_Mode ("No Errors" on success).
inline ZANText open_display(const char* class_name, int bits_per_pixel = 16) {
    zanheadless::reset();
    zan_platform_reset();
    WNDCLASSA wc;
    memset(&wc, 0, sizeof wc);
    wc.lpfnWndProc = window_proc;
    wc.lpszClassName = class_name;
    RegisterClassA(&wc);
    main_window = CreateWindowExA(0, class_name, "workload", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                                  nullptr, nullptr, nullptr, nullptr);
    return Set_Video_Mode(640, 480, bits_per_pixel);
}

// One frame of the workload; clip 0 is the direct route, 1 the off-screen one; the lines at the
// font's opacity `opacity` (below 255 only on 32 bits).
inline void draw_frame(ZANFont* arial, int clip, int opacity = 255) {
    const uint16_t color = RGB16(255, 255, 0);
    back_buffer.clear();
    arial->opacity = opacity;
    for (int i = 0; i < 12; i++)
        arial->print_left_solid(&back_buffer, ZANText(kLines[i]), 8, 12 + 38 * i, color, clip);
    arial->opacity = 255;
    Flip_Screen();
}

// The workload's frame with every glyph blended at `opacity` over the cleared back buffer, the
// glyphs placed as print_left_solid places them.
inline void draw_blended_frame(ZANFont* arial, int opacity) {
    const uint16_t color = RGB16(255, 255, 0);
    back_buffer.clear();
    for (int i = 0; i < 12; i++) {
        int x = 8;
        for (const char* c = kLines[i]; *c != 0; c++) {
            arial->glyphs[(uint8_t)*c].blend_colored_sprite(&back_buffer, x, 12 + 38 * i, color,
                                                           opacity);
            x += arial->advance_width(*c);
        }
    }
    Flip_Screen();
}

}  // namespace workload

#endif  // ZAN_BENCH_WORKLOAD_H
