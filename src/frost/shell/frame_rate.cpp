// The frame-rate meter: counts the frames of the menu and the demonstrations, measures frames
// per second about once a second, and prints the last measurement in the top-left corner of the
// back buffer, in white, with the Arial font.
#include "frost/shell/frame_rate.h"

#include <windows.h>

#include <zan/base/ZANText.h>
#include <zan/color/colors.h>
#include <zan/display/ZANBitmap.h>
#include <zan/text/ZANFont.h>

#include "frost/demo/fonts.h"

uint32_t frame_counter = 0;
uint32_t fps_start_time = 0;
uint32_t frames_per_second = 0;

int Count_Frame() {
    frame_counter += 1;
    // Unsigned difference: still the true elapsed time when the tick count wraps round.
    uint32_t elapsed = GetTickCount() - fps_start_time;
    if (elapsed > 1000) {
        // 64-bit product, so a long stall with many counted frames cannot overflow.
        frames_per_second = (uint32_t)(((uint64_t)frame_counter * 1000u) / elapsed);
        fps_start_time = GetTickCount();
        frame_counter = 0;
    }
    return 1;
}

int Show_Frame_Rate() {
    arial_font.print_solid(&back_buffer, int_to_text((int)frames_per_second), 0, 0,
                           RGB16(255, 255, 255), 0);
    return 1;
}
