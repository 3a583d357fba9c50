// Keyboard latches and the frame counter: polls the asynchronous key state of the seven keys
// the program uses, and measures frames per second about once a second.
#include "frost/shell/keyboard.h"

#include <windows.h>

int32_t up_latch = 0;
int32_t down_latch = 0;
int32_t left_latch = 0;
int32_t right_latch = 0;
int32_t enter_latch = 0;
int32_t escape_latch = 0;
int32_t space_latch = 0;

uint32_t frame_counter = 0;
uint32_t fps_start_time = 0;
uint32_t frames_per_second = 0;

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
