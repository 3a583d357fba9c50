// The key scripts of the virtual-clock backends (headless, and the web page's deterministic
// mode): events separated by ';' or newlines, each "<ms> <Key> <hold ms>", "<ms> Focus <away ms>"
// or "<ms> Close". Key names: Up, Down, Left, Right, Enter, Escape, Space (case-insensitive).
#ifndef ZAN_PLATFORM_KEY_SCRIPT_H
#define ZAN_PLATFORM_KEY_SCRIPT_H

#include <stdint.h>
#include <vector>

#include <zan/platform/backend.h>

namespace zanplat {

// One backend event due at `at` ms on the clock.
struct TimedEvent {
    uint32_t at;
    BackendEvent event;
};

// Reads a script into backend events in the script's order (not sorted by time): a key gives
// its press at <ms> and its release <hold> later, a focus loss the loss and the return <away>
// later (times stop at the largest count instead of wrapping), a close one event. 1 on success;
// 0 with a message in error otherwise ("script event N: ..."), and *out is then left empty.
int parse_key_script(const char* script, std::vector<TimedEvent>* out, char* error, int error_size);

// The first frame boundary floor(n * 1000 / fps) strictly after now_ms: where a present that
// waits for a display of fps frames a second moves a virtual clock. A 32-bit clock that keeps
// the result wraps round to 0 past the largest count, as the platform's tick counter does.
inline uint64_t next_frame_boundary(uint64_t now_ms, int fps) {
    uint64_t now = now_ms;
    uint64_t rate = (uint64_t)fps;
    uint64_t n = now * rate / 1000u;
    while (n * 1000u / rate <= now)
        n++;
    return n * 1000u / rate;
}

}  // namespace zanplat

#endif  // ZAN_PLATFORM_KEY_SCRIPT_H
