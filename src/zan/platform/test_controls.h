// Test controls of the platform layer: what tests, benchmarks, fuzz targets and the off-screen
// recorder may set and read in the platform beyond the Windows and DirectDraw subset, so that
// every path of the program can be reached and checked without a real display. A program
// written for Windows never calls these. The platform core also uses some of them between its
// own parts (the window layer reports display loss and activation to DirectDraw).
//
// The headless backend's own controls (virtual clock, scripted input, frame sink) are in
// <zan/platform/headless/headless.h>; Ctrl+C and SIGTERM handling, which programs use, is in
// <zan/platform/signals.h>.
//
// Index of this file (each part begins at its "[SECTION]" line):
//   Display  pixel layout, loss of the display, whether the program holds it
//   Faults   making DirectDraw operations fail, once or by rules over a whole run
//   Objects  DirectDraw objects not yet freed or left locked; the inner loops of blits
//   Windows  the program's window, backend events, reset between tests
#ifndef ZAN_PLATFORM_TEST_CONTROLS_H
#define ZAN_PLATFORM_TEST_CONTROLS_H

#include <stdint.h>
#include <windows.h>

// [SECTION] Display

// Pixel layout of the display that the software DirectDraw offers for surfaces made from now
// on: 0 = 5-6-5 (default), 1 = 5-5-5.
void zan_dd_set_pixel_layout(int layout555);

// The display was lost: every surface that exists now becomes lost (blits, locks and flips give
// DDERR_SURFACELOST until it is restored). Surfaces made afterwards are not lost.
void zan_dd_display_lost();

// Whether the program holds the display: 1 at start and after zan_platform_reset. While it is
// 0, Restore of a lost surface gives DDERR_WRONGMODE. The window layer sets it on the backend's
// activation reports, and a report that repeats the current value changes nothing.
void zan_dd_set_app_active(int active);
int zan_dd_app_active();

// [SECTION] Faults

// Makes the next `count` calls of the named DirectDraw operation fail with `code` and do nothing
// else. Names are the operations' own: "DirectDrawCreate", "SetCooperativeLevel",
// "SetDisplayMode", "CreateSurface", "CreateClipper", "GetAttachedSurface", "Flip", "Blt",
// "Lock", "Unlock", "GetSurfaceDesc", "SetColorKey", "SetClipper", "Restore", "SetClipList".
// An unknown name arms nothing.
void zan_dd_inject_fault(const char* operation, HRESULT code, int count);
// 1 when `operation` names a DirectDraw call that faults can be injected into, else 0.
int zan_dd_fault_operation_known(const char* operation);
// Clears the pending faults and the rules below, the count of injected failures and of surfaces
// freed while locked.
void zan_dd_clear_faults();

// Rules for whole runs, kept until zan_dd_clear_faults: the call numbered `nth` (1 = the next
// one, 0 = none) of the named operation fails with `code`, and each call of it fails with
// probability `chance` (0 to 1), drawn from the platform's own generator. 1 when the name is
// known and the chance lies in 0..1; nothing is armed otherwise.
int zan_dd_add_fault_rule(const char* operation, uint32_t nth, double chance, HRESULT code);
// Starts the generator of the chance rules afresh: equal seeds give equal runs.
void zan_dd_seed_faults(uint32_t seed);
// Failures injected (pending faults and rules) since zan_dd_clear_faults.
uint32_t zan_dd_faults_injected();

// [SECTION] Objects

// Number of DirectDraw objects (DirectDraw, surfaces, clippers) not yet freed.
int zan_dd_live_objects();
// Surfaces locked now, plus those freed while still locked since zan_dd_clear_faults.
int zan_dd_locked_surfaces();

// Chooses the wide inner loops of blits (unstretched colour-keyed copies and colour fills):
// 0 = portable (SSE2 or plain), 1 = AVX2, 2 = AVX-512BW, -1 = back to the widest the processor
// has. 0 when the processor lacks the chosen one (nothing changes then), 1 otherwise. Every
// choice gives the same pixels.
int zan_dd_use_keyed_path(int path);

// [SECTION] Windows

// Takes every pending backend event into the key state and the message queue (as every
// GetAsyncKeyState, PeekMessage and Flip does).
void zan_platform_pump_backend();
// Title of the program's window, or "" when there is none.
const char* zan_platform_window_title();
// 1 while the program's window exists.
int zan_platform_window_alive();

// Forgets every window class, window, pending message and key state, and gives the program the
// display again (between tests).
void zan_platform_reset();

#endif  // ZAN_PLATFORM_TEST_CONTROLS_H
