// Keyboard latches: polls the asynchronous key state of the seven keys the program uses and
// turns a key held over many frames into one press.
#include "frost/shell/keyboard.h"

#include <windows.h>

int32_t up_latch = 0;
int32_t down_latch = 0;
int32_t left_latch = 0;
int32_t right_latch = 0;
int32_t enter_latch = 0;
int32_t escape_latch = 0;
int32_t space_latch = 0;

int Key_Down(int vk) {
    return (GetAsyncKeyState(vk) & 0x8000) ? 1 : 0;
}

int Key_Pressed_Once(int vk, int32_t* latch) {
    if (Key_Down(vk) && *latch == 0) {
        *latch = 1;
        return 1;
    }
    return 0;
}

int Key_Down_Set_Latch(int vk, int32_t* latch) {
    if (!Key_Down(vk))
        return 0;
    *latch = 1;
    return 1;
}

void Reset_Key_Latches() {
    if (!Key_Down(VK_UP))
        up_latch = 0;
    if (!Key_Down(VK_DOWN))
        down_latch = 0;
    if (!Key_Down(VK_LEFT))
        left_latch = 0;
    if (!Key_Down(VK_RIGHT))
        right_latch = 0;
    if (!Key_Down(VK_RETURN))
        enter_latch = 0;
    if (!Key_Down(VK_ESCAPE))
        escape_latch = 0;
    if (!Key_Down(VK_SPACE))
        space_latch = 0;
}

void Space_Slow_Down() {
    if (Key_Down(VK_SPACE))
        Sleep(500);
}

void Space_Pause_Once() {
    if (Key_Pressed_Once(VK_SPACE, &space_latch))
        Sleep(500);
}
