// Whole-program runs for the demo tests: WinMain on the headless backend with a key script,
// frames captured at chosen times, the node count of every frame, and the run's debug.txt.
#ifndef ZAN_TESTS_DEMO_RUN_H
#define ZAN_TESTS_DEMO_RUN_H

#include <functional>
#include <stdint.h>
#include <string>
#include <vector>

namespace demotest {

// The frame on screen at `at` ms: the last one presented at or before that time.
struct Shot {
    uint32_t at = 0;
    std::string name;  // reference file name without ".png"; empty = not compared
    bool taken = false;
    uint32_t frame_time = 0;   // when the captured frame was presented
    std::vector<uint8_t> rgb;  // 640 x 480 x 3, as the PNG writer converts it
};

// What one presented frame showed, besides its pixels.
struct FrameInfo {
    uint32_t time_ms;
    int node_count;
};

struct RunPlan {
    std::string script;     // headless script: "<ms> <Key> <hold>; <ms> Focus <away>; ..."
    uint32_t close_at = 0;  // closes the window at this time (0: no close)
    int fps = 60;
    int depth = 16;  // the display's bits per pixel (16 or 32)
    // The tick count the program reads at time 0 (times here are the run's own, which never
    // wrap; the tick count wraps round to 0 after 2^32 ms).
    uint32_t tick_start = 0;
    std::vector<Shot> shots;  // in rising order of `at`
    // Runs after the platform was reset and before WinMain (fault injection, removed files).
    std::function<void()> before;
    // Runs after each presented frame, with its time (signals, faults at a moment).
    std::function<void(uint32_t)> each_frame;
    // Stops a run that does not end: the window is closed at this time at the latest.
    uint32_t give_up_at = 400000;
};

struct RunResult {
    int exit_code = -1;
    uint32_t end_ms = 0;
    std::vector<FrameInfo> frames;
    std::vector<Shot> shots;
    std::vector<std::string> log;  // debug.txt of this run, line by line
    int live_objects_after = -1;   // DirectDraw objects not freed after WinMain returned
};

// Makes a fresh working directory for the test (under the build directory) holding copies of
// the five font pictures, except the one named in `leave_out`, and changes into it.
void enter_work_dir(const std::string& name, const std::string& leave_out = "");

// Resets the platform and the program's globals (latches, frame meter, quit flag, fonts, text
// handler, rand()), runs WinMain once and gathers what it showed and logged.
RunResult run_program(const RunPlan& plan);

// Compares a shot with tests/golden/demo/<name>.png pixel for pixel. With ZAN_UPDATE_GOLDEN=1
// in the environment the reference is (re)written instead. Empty string = equal; otherwise
// what differs.
std::string compare_with_reference(const Shot& shot);

// Reads a text file of reference lines (tests/golden/demo/<name>) or, with ZAN_UPDATE_GOLDEN=1,
// writes `lines` there first.
std::vector<std::string> reference_lines(const std::string& name,
                                         const std::vector<std::string>& lines);

// Counts pixels that are not black inside a rectangle of a shot.
int lit_pixels(const Shot& shot, int x0, int y0, int x1, int y1);

}  // namespace demotest

#endif  // ZAN_TESTS_DEMO_RUN_H
