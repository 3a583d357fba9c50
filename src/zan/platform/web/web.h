// What the web backend offers the page's entry besides the backend seam: the end of a run, which
// the page learns with the program's result and its log.
#ifndef ZAN_PLATFORM_WEB_H
#define ZAN_PLATFORM_WEB_H

namespace zanweb {

// The program's WinMain returned `result`; `log` is its debug.txt (empty when there is none).
// Frames asked for by time that were still on screen when the run ended are handed to the page
// now, then the page is told that the run is over.
void run_ended(int result, const char* log);

}  // namespace zanweb

#endif  // ZAN_PLATFORM_WEB_H
