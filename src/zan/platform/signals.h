// Ending a program from outside: Ctrl+C (SIGINT) and SIGTERM, once caught, close the program's
// window as its close button does, so that the program shuts down in its normal order. A
// file-size limit (SIGXFSZ) does not end it: writes past it fail as on a full disk.
#ifndef ZAN_PLATFORM_SIGNALS_H
#define ZAN_PLATFORM_SIGNALS_H

// From now on Ctrl+C and SIGTERM close the program's window (the next look at the keyboard or
// the message queue turns the signal into a close); a second signal ends the process at once.
// Both are caught even when the process started with them ignored. SIGXFSZ is ignored. The
// program's entries call it.
void zan_platform_catch_signals();

#endif  // ZAN_PLATFORM_SIGNALS_H
