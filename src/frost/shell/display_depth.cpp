// The display depth the program asks for.
#include "frost/shell/display_depth.h"

namespace {
int g_display_depth = 16;
}  // namespace

int Set_Display_Depth(int bits_per_pixel) {
    if (bits_per_pixel != 16 && bits_per_pixel != 32) {
        return 0;
    }
    g_display_depth = bits_per_pixel;
    return 1;
}

int Display_Depth() {
    return g_display_depth;
}
