// The program's shell: the entry point, the window procedure of class "WINXCLASS", start-up and
// shut-down, the one-message pump of every frame loop, and the shell's plain globals.
#ifndef FROST_SHELL_CONSOLE_H
#define FROST_SHELL_CONSOLE_H

#include <windows.h>

// The application instance passed to WinMain.
extern HINSTANCE main_instance;
// 0 while the program runs; the main loop ends once it is non-zero. Set by the menu when the
// user quits, and by the window procedure when the window is destroyed.
extern int quit_requested;

// Entry point (declared in <windows.h>): log, window class, window, Game_Init, the main loop,
// Game_Shutdown. 0 on a failed start-up, 1 after a normal end.
// int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int);

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

// Sets the 640 x 480 mode at the display depth (16 bits unless Set_Display_Depth chose 32) and
// runs Demo_Init; 0 when the mode could not be set.
int Game_Init();
// Releases the DirectDraw objects. Always 1.
int Game_Shutdown();

// Takes at most one pending message (any window, any kind) and dispatches it; never waits.
void Pump_Message();

// For frame loops that handle no messages (the intro): dispatches a pending close of the window
// only; 1 once the window is gone or the quit was requested.
int Intro_Close_Requested();

// 1 once the program's window has been destroyed (closed by the user or the system). Frame
// loops end when it is set, just as when quit_requested is set.
int Window_Closed();

#endif  // FROST_SHELL_CONSOLE_H
