// The frames-per-second meter that every menu and demo frame updates and prints in the top-left
// corner of the back buffer.
#ifndef FROST_SHELL_FRAME_RATE_H
#define FROST_SHELL_FRAME_RATE_H

#include <stdint.h>

// Frames counted since the last measurement, the tick count of that measurement, and the rate
// it gave in whole frames per second.
extern uint32_t frame_counter;
extern uint32_t fps_start_time;
extern uint32_t frames_per_second;

// Counts a frame and re-measures the rate once more than a second has passed. Always 1.
int Count_Frame();
// Prints the last measured rate at (0, 0) of back_buffer in white with arial_font. Always 1.
int Show_Frame_Rate();

#endif  // FROST_SHELL_FRAME_RATE_H
