// The frame-rate display: the last measured frames per second printed in the top-left corner of
// the back buffer, in white, with the Arial font.
#include "color/colors.h"
#include "display/ZANBitmap.h"
#include "shell/keyboard.h"
#include "text/ZANFont.h"
#include "text/ZANText.h"

int Show_Frame_Rate() {
    arial_font.print_solid(&back_buffer, int_to_text((int)frames_per_second), 0, 0,
                           RGB16(255, 255, 255), 0);
    return 1;
}
