// Controls of the platform layer for tests and tools: display pixel layout, DirectDraw fault
// injection and object counts, and a reset of the window and message state.
#ifndef ZAN_PLATFORM_CONTROL_H
#define ZAN_PLATFORM_CONTROL_H

#include <stdint.h>
#include <windows.h>

// Pixel layout of the display that the software DirectDraw offers: 0 = 5-6-5 (default), 1 = 5-5-5.
void zan_dd_set_pixel_layout(int layout555);

// Makes the next `count` calls of the named DirectDraw operation fail with `code` and do nothing
// else. Names are the operations' own: "DirectDrawCreate", "SetCooperativeLevel",
// "SetDisplayMode", "CreateSurface", "CreateClipper", "GetAttachedSurface", "Flip", "Blt",
// "Lock", "Unlock", "GetSurfaceDesc", "SetColorKey", "SetClipper", "Restore", "SetClipList".
void zan_dd_inject_fault(const char* operation, HRESULT code, int count);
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
// Surfaces locked now, plus those freed while still locked since zan_dd_clear_faults.
int zan_dd_locked_surfaces();

// Number of DirectDraw objects (DirectDraw, surfaces, clippers) not yet freed.
int zan_dd_live_objects();

// Ctrl+C (SIGINT) and SIGTERM close the program's window from then on, as its close button
// does; a second signal ends the process at once. The program's entries call it.
void zan_platform_catch_signals();

// Forgets every window class, window, pending message and key state, and gives the program the
// display again (between tests).
void zan_platform_reset();

#endif  // ZAN_PLATFORM_CONTROL_H
