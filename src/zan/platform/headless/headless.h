/// \file
/// Controls of the headless backend: the virtual clock, scripted keys and window events, the
/// display switch and the frame sink that receives every presented frame.
#ifndef ZAN_PLATFORM_HEADLESS_H
#define ZAN_PLATFORM_HEADLESS_H

#include <stdint.h>

#include <zan/base/pixel_format.h>

namespace zanheadless {

/// Back to the start state: virtual clock at 0 ms, 60 frames a second, no script, no sink,
/// display available, no frames presented.
void reset();

/// Virtual clock (default): time moves only through Sleep, advance/set_time and waiting
/// presents. Real clock: the run's time and Sleep follow the machine's monotonic clock.
/// The run's own time (run_time, in which scripted events fall due) is 64 bits and never wraps;
/// the tick counter the program reads (now, GetTickCount) is tick_start + run time, which wraps
/// round to 0 after 2^32 ms as the platform's does (after 49.7 days).
/// `real` non-zero selects the real clock, 0 the virtual one.
void set_real_clock(int real);
/// The run's time in milliseconds (64 bits, never wraps).
uint64_t run_time();
/// The tick count the program reads (GetTickCount): tick_start + run time, wrapping at 2^32 ms.
uint32_t now();
/// Sets the run's time, in milliseconds (virtual clock).
void set_time(uint64_t ms);
/// Moves the run's time on by `ms` milliseconds (virtual clock).
void advance(uint32_t ms);
/// The tick count at run time 0 (default 0): a start just below 2^32 makes the count wrap early in
/// a run.
void set_tick_start(uint32_t ms);

/// Rate of the virtual display. A present that waits for the display moves the virtual clock
/// to the next frame boundary floor(n * 1000 / fps) strictly after the current time. 0 = presents
/// never move the clock.
void set_frame_rate(int fps);

/// 0 makes the display unavailable, so that DirectDrawCreate fails.
void set_display_available(int available);

/// Scripted input, delivered by time on the virtual (or real) clock as the program polls:
///   key:   pressed at at_ms, released at at_ms + hold_ms
///   focus: the program loses the display at at_ms and gets it back at at_ms + away_ms
///   close: the user closes the window at at_ms
/// Key names in scripts: Up, Down, Left, Right, Enter, Escape, Space (case-insensitive).
/// Times are in the run's time.
///@{
void add_key(uint64_t at_ms, int vk, uint32_t hold_ms);
void add_focus_loss(uint64_t at_ms, uint32_t away_ms);
void add_close(uint64_t at_ms);
///@}
/// The window needs repainting at at_ms (it was uncovered).
void add_expose(uint64_t at_ms);
/// Parses a script of events separated by ';' or newlines, each "<ms> <Key> <hold ms>",
/// "<ms> Focus <away ms>" or "<ms> Close". 1 on success; 0 with a message in error otherwise
/// (nothing of a bad script is added).
int parse_script(const char* script, char* error, int error_size);

/// Time of the latest scripted event not yet delivered (0 when none is left).
uint64_t last_event_time();

/// Receives every presented frame (pixels in the display's format, rows pitch_bytes apart), with
/// the low 32 bits of the run's time (run_time gives all of it).
typedef void (*FrameSink)(const void* pixels, int pitch_bytes, int width, int height,
                          const ZANPixelFormat* format, uint32_t time_ms, uint32_t frame_index,
                          void* user);
/// Sets the sink that receives every presented frame with `user` (null: none).
void set_frame_sink(FrameSink sink, void* user);
/// Frames presented since the last reset().
uint32_t frames_presented();

}  // namespace zanheadless

#endif  // ZAN_PLATFORM_HEADLESS_H
