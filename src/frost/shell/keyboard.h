// Keyboard latches that turn a held key into one press. Every key test of the intro, the menu
// and the demonstrations goes through the helpers below; nothing else reads the key state.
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

// 1 while the key's asynchronous state has bit 15 set.
int Key_Down(int vk);
// The pressed-once test of the menu and the demonstrations: the key is down and its latch is 0;
// sets the latch and gives 1.
int Key_Pressed_Once(int vk, int32_t* latch);
// The intro's test: the key is down, whatever its latch; sets the latch and gives 1, so that the
// press that ends the intro does not act again on the menu.
int Key_Down_Set_Latch(int vk, int32_t* latch);

// Clears the latch of every key found up (Up, Down, Left, Right, Enter, Escape, Space).
void Reset_Key_Latches();

// Space held in a demo: sleeps 500 ms every frame while the key is down (latch not consulted).
void Space_Slow_Down();
// Space in the menu: pressed once, sleeps 500 ms.
void Space_Pause_Once();

#endif  // FROST_SHELL_KEYBOARD_H
