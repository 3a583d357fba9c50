// The frame-rate display: the last measured frames per second printed in the top-left corner of
// the back buffer, in white, with the Arial font.
#include <zan/base/ZANText.h>
#include <zan/color/colors.h>
#include <zan/display/ZANBitmap.h>
#include <zan/text/ZANFont.h>

#include "frost/demo/fonts.h"
#include "frost/shell/keyboard.h"

int Show_Frame_Rate() {
    arial_font.print_solid(&back_buffer, int_to_text((int)frames_per_second), 0, 0,
                           RGB16(255, 255, 255), 0);
    return 1;
}
