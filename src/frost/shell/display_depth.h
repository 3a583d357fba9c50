// The display depth the program asks for when it sets its video mode: 16 bits a pixel (the
// program as designed) unless its command line chose 32.
#ifndef FROST_SHELL_DISPLAY_DEPTH_H
#define FROST_SHELL_DISPLAY_DEPTH_H

// Chooses 16 or 32; any other value is refused (0) and changes nothing. 1 when chosen.
int Set_Display_Depth(int bits_per_pixel);
// The depth chosen, 16 until Set_Display_Depth chose another.
int Display_Depth();

#endif  // FROST_SHELL_DISPLAY_DEPTH_H
