// Keyboard latches that turn a held key into one press, and the frames-per-second meter that
// every menu and demo frame updates and prints in the top-left corner.
#ifndef FROST_SHELL_KEYBOARD_H
#define FROST_SHELL_KEYBOARD_H

#include <stdint.h>

// 0 = released since last use, 1 = this press has already been acted on.
extern int32_t up_latch;
extern int32_t down_latch;
extern int32_t left_latch;
extern int32_t right_latch;
extern int32_t enter_latch;
extern int32_t escape_latch;
extern int32_t space_latch;

// Frames counted since the last measurement, the tick count of that measurement, and the rate
// it gave in whole frames per second.
extern uint32_t frame_counter;
extern uint32_t fps_start_time;
extern uint32_t frames_per_second;

// 1 while the key's asynchronous state has bit 15 set.
int Key_Down(int vk);
// The pressed-once test: the key is down and its latch is 0; sets the latch and gives 1.
int Key_Pressed_Once(int vk, int32_t* latch);

// Clears the latch of every key found up (Up, Down, Left, Right, Enter, Escape, Space).
void Reset_Key_Latches();

// Space held in a demo: sleeps 500 ms every frame while the key is down (latch not consulted).
void Space_Slow_Down();
// Space in the menu: pressed once, sleeps 500 ms.
void Space_Pause_Once();

// Counts a frame and re-measures the rate once more than a second has passed. Always 1.
int Count_Frame();
// Prints the last measured rate at (0, 0) of back_buffer in white with arial_font. Always 1.
int Show_Frame_Rate();

#endif  // FROST_SHELL_KEYBOARD_H
