// The drawing half shared by the menu and demonstration frames, the frame loop of the four
// demonstrations, and the node-count line printed in the corner.
#include <windows.h>

#include <zan/display/ZANBitmap.h>
#include <zan/display/video_mode.h>
#include <zan/handler/text_handler.h>
#include <zan/text/ZANFont.h>

#include "frost/demo/demo.h"
#include "frost/demo/fonts.h"
#include "frost/shell/console.h"
#include "frost/shell/frame_rate.h"
#include "frost/shell/keyboard.h"

void Print_Node_Count() {
    arial_font.print_solid(&back_buffer, int_to_text(text_handler.node_count), 0, 20,
                           RGB16(255, 255, 255), 0);
}

void Show_Text_Frame() {
    back_buffer.clear();
    text_handler.update();
    Print_Node_Count();
    Count_Frame();
    Show_Frame_Rate();
    Flip_Screen();
    Pump_Message();
}

void Demo_Frame_Loop() {
    int done = 0;
    while (!done) {
        Reset_Key_Latches();
        if (Key_Pressed_Once(VK_ESCAPE, &escape_latch))
            done = 1;
        if (Key_Pressed_Once(VK_RETURN, &enter_latch))
            done = 1;
        // Space held slows the demonstration; its latch is not consulted.
        Space_Slow_Down();
        Show_Text_Frame();
        // A closed window ends the demonstration; the menu then ends the program.
        if (Window_Closed())
            done = 1;
    }
    text_handler.clear();
}
