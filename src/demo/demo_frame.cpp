// The frame loop of the four demonstrations and the node-count line that the menu and the
// demonstrations print in the corner.
#include <windows.h>

#include "demo/demo.h"
#include "display/ZANBitmap.h"
#include "display/video_mode.h"
#include "handler/text_handler.h"
#include "shell/console.h"
#include "shell/keyboard.h"
#include "text/ZANFont.h"

void Print_Node_Count() {
    arial_font.print_solid(&back_buffer, int_to_text(text_handler.node_count), 0, 20,
                           RGB16(255, 255, 255), 0);
}

void Demo_Frame_Loop() {
    int done = 0;
    while (!done) {
        Reset_Key_Latches();
        if ((GetAsyncKeyState(VK_ESCAPE) & 0x8000) && !escape_latch) {
            escape_latch = 1;
            done = 1;
        }
        if ((GetAsyncKeyState(VK_RETURN) & 0x8000) && !enter_latch) {
            enter_latch = 1;
            done = 1;
        }
        // Space held slows the demonstration; its latch is not consulted.
        if (GetAsyncKeyState(VK_SPACE) & 0x8000) Sleep(500);
        back_buffer.clear();
        text_handler.update();
        Print_Node_Count();
        Count_Frame();
        Show_Frame_Rate();
        Flip_Screen();
        Pump_Message();
        // A closed window ends the demonstration; the menu then ends the program.
        if (Window_Closed()) done = 1;
    }
    text_handler.clear();
}
