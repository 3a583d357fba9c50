// The demo programme's entry points into the shell: start-up (fonts and intro) and the menu
// with the demonstrations, which the main loop calls again and again.
#ifndef ZAN_DEMO_DEMO_H
#define ZAN_DEMO_DEMO_H

// Loads the fonts and plays the intro to its end.
void Demo_Init();
// Shows the menu and runs its frame loop until the user quits (quit_requested set) or has run
// one demonstration. The main loop ignores the result.
int Game_Main();

#endif  // ZAN_DEMO_DEMO_H
