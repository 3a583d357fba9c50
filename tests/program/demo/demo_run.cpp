// Whole-program runs for the demo tests: platform and program reset, WinMain on the headless
// backend, frame capture by time, reference PNG and log comparison with an update switch.
#include "program/demo/demo_run.h"

#include <new>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#include <windows.h>

#include <zan/display/video_mode.h>
#include <zan/handler/text_handler.h>
#include <zan/platform/headless/headless.h>
#include <zan/platform/png/png_writer.h>
#include <zan/platform/test_controls.h>
#include <zan/text/ZANFont.h>

#include "frost/demo/fonts.h"
#include "frost/shell/console.h"
#include "frost/shell/display_depth.h"
#include "frost/shell/frame_rate.h"
#include "frost/shell/keyboard.h"

namespace demotest {
namespace {

// The five font pictures copied into every work directory; enter_work_dir's leave_out is compared
// with these names.
const char* const kFonts[5] = {"arial.bmp", "swirlfont.bmp", "jungle.bmp", "oldcaps.bmp",
                               "magik.bmp"};

// Copies in 64 KB blocks. Returns false if either file cannot be opened, if any write is short, or
// if closing the copy fails; reading goes on after a short write.
bool copy_file(const std::string& from, const std::string& to) {
    FILE* in = fopen(from.c_str(), "rb");
    if (!in)
        return false;
    FILE* out = fopen(to.c_str(), "wb");
    if (!out) {
        fclose(in);
        return false;
    }
    char buf[65536];
    size_t n;
    bool ok = true;
    while ((n = fread(buf, 1, sizeof buf, in)) > 0)
        ok = ok && fwrite(buf, 1, n, out) == n;
    fclose(in);
    return fclose(out) == 0 && ok;
}

// Splits on '\n' and drops one '\r' before it, so CRLF and LF files give the same lines. A final
// line without a newline is still kept, and a missing file gives no lines. Example: "a\r\nb" gives
// {"a", "b"}.
std::vector<std::string> read_lines(const std::string& path) {
    std::vector<std::string> lines;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return lines;
    std::string cur;
    int c;
    bool pending = false;
    while ((c = fgetc(f)) != EOF) {
        pending = true;
        if (c == '\n') {
            if (!cur.empty() && cur.back() == '\r')
                cur.pop_back();
            lines.push_back(cur);
            cur.clear();
            pending = false;
        } else {
            cur.push_back(static_cast<char>(c));
        }
    }
    if (pending)
        lines.push_back(cur);
    fclose(f);
    return lines;
}

// True only when ZAN_UPDATE_GOLDEN is exactly "1".
bool update_mode() {
    const char* v = getenv("ZAN_UPDATE_GOLDEN");
    return v && strcmp(v, "1") == 0;
}

std::string reference_path(const std::string& name) {
    return std::string(ZAN_SOURCE_DIR) + "/tests/golden/demo/" + name;
}

// Raw copies of the candidate frames, converted once the run is over.
struct Capture {
    std::vector<Shot>* shots;
    // raw and format are indexed in step with *shots, sized to it before the run.
    std::vector<std::vector<uint8_t>> raw;  // rows packed, pixels in format[i]
    std::vector<const ZANPixelFormat*> format;
    std::vector<FrameInfo>* frames;
    // Points at the plan's callback, which may be empty; on_frame checks it before calling.
    const std::function<void(uint32_t)>* each_frame;
};

// Frame sink for the headless backend. Every frame appends its time and node count. Each shot
// keeps the last frame at or before its time and no more than 2000 ms earlier, since later
// qualifying frames overwrite the copy. Example: for a shot at 5000, frames at 4980 and 5000 are
// both copied, 5000 last; a frame at 5010 is skipped.
void on_frame(const void* pixels, int pitch_bytes, int width, int height,
              const ZANPixelFormat* format, uint32_t time_ms, uint32_t, void* user) {
    Capture* cap = static_cast<Capture*>(user);
    cap->frames->push_back({time_ms, text_handler.node_count});
    for (size_t i = 0; i < cap->shots->size(); i++) {
        Shot& s = (*cap->shots)[i];
        if (time_ms > s.at)
            continue;
        // Frames are never more than a pause apart, so only those shortly before the wanted
        // time are copied; a shot whose time no frame came near stays untaken and fails.
        if (s.at - time_ms > 2000)
            continue;
        std::vector<uint8_t>& raw = cap->raw[i];
        // The pitch may exceed width × bytes per pixel, so rows are copied one by one into a
        // packed buffer.
        const size_t row_bytes = static_cast<size_t>(width) * static_cast<size_t>(format->bytes);
        raw.resize(row_bytes * static_cast<size_t>(height));
        for (int y = 0; y < height; y++)
            memcpy(&raw[static_cast<size_t>(y) * row_bytes],
                   reinterpret_cast<const uint8_t*>(pixels) + static_cast<size_t>(y) * pitch_bytes,
                   row_bytes);
        cap->format[i] = format;
        s.taken = true;
        s.frame_time = time_ms;
    }
    if (*cap->each_frame)
        (*cap->each_frame)(time_ms);
}

// Puts back everything a run can change: the backend, the platform, DirectDraw faults and layout,
// and the program's latches, counters, quit flag and text handler. Many runs can then share one
// process.
void reset_program_state() {
    zanheadless::reset();
    zan_platform_reset();
    zan_dd_clear_faults();
    zan_dd_set_pixel_layout(0);
    Set_Display_Depth(16);
    up_latch = down_latch = left_latch = right_latch = 0;
    enter_latch = escape_latch = space_latch = 0;
    frame_counter = 0;
    fps_start_time = 0;
    frames_per_second = 0;
    quit_requested = 0;
    text_handler.clear();
    // A font whose picture is missing keeps nothing of an earlier run.
    ZANFont* fonts[5] = {&arial_font, &swirl_font, &jungle_font, &oldcaps_font, &magik_font};
    for (ZANFont* f : fonts) {
        // Each font object is destroyed and rebuilt in place, so the program's references to these
        // globals stay valid.
        f->~ZANFont();
        new (f) ZANFont();
    }
    // The program never seeds rand(): every run starts the sequence where a fresh process does.
    srand(1);
    // Removing debug.txt leaves only this run's lines for run_program to read.
    unlink("debug.txt");
}

}  // namespace

// Creates demo-work/<name> under the build directory, puts fresh copies of the fonts from run/
// into it, then enters it. Every font is unlinked first, so a font left out is absent even if an
// earlier run copied it there. Failures are only printed.
void enter_work_dir(const std::string& name, const std::string& leave_out) {
    std::string dir = std::string(ZAN_BINARY_DIR) + "/demo-work";
    mkdir(dir.c_str(), 0777);
    dir += "/" + name;
    mkdir(dir.c_str(), 0777);
    for (const char* font : kFonts) {
        std::string to = dir + "/" + font;
        unlink(to.c_str());
        if (leave_out == font)
            continue;
        if (!copy_file(std::string(ZAN_BINARY_DIR) + "/run/" + font, to))
            fprintf(stderr, "demo tests: cannot copy %s into %s\n", font, dir.c_str());
    }
    if (chdir(dir.c_str()) != 0)
        fprintf(stderr, "demo tests: cannot enter %s\n", dir.c_str());
}

// The order matters: reset, frame rate, depth and tick start, then script, close, the before hook
// and the frame sink, and only then WinMain. A bad script returns early with one log line and no
// run.
RunResult run_program(const RunPlan& plan) {
    RunResult result;
    result.shots = plan.shots;
    reset_program_state();
    zanheadless::set_frame_rate(plan.fps);
    Set_Display_Depth(plan.depth);
    zanheadless::set_tick_start(plan.tick_start);
    if (!plan.script.empty()) {
        char error[256] = "";
        if (!zanheadless::parse_script(plan.script.c_str(), error, sizeof error)) {
            result.log.push_back(std::string("bad script: ") + error);
            return result;
        }
    }
    // A close_at of 0 means the run is closed at give_up_at instead.
    zanheadless::add_close(plan.close_at ? plan.close_at : plan.give_up_at);
    if (plan.before)
        plan.before();

    Capture cap;
    cap.shots = &result.shots;
    cap.raw.resize(result.shots.size());
    cap.format.resize(result.shots.size());
    cap.frames = &result.frames;
    cap.each_frame = &plan.each_frame;
    zanheadless::set_frame_sink(on_frame, &cap);

    // The static gives WinMain a non-null instance handle that is distinct for the whole process.
    static char instance_marker;
    char command_line[1] = {0};
    result.exit_code =
        WinMain(reinterpret_cast<HINSTANCE>(&instance_marker), nullptr, command_line, 1);
    result.end_ms = (uint32_t)zanheadless::run_time();
    // The sink is cleared before cap goes out of scope.
    zanheadless::set_frame_sink(nullptr, nullptr);
    result.live_objects_after = zan_dd_live_objects();

    for (size_t i = 0; i < result.shots.size(); i++) {
        Shot& s = result.shots[i];
        // A frame is on screen at `at` only if the run was still going then.
        if (s.taken && result.end_ms < s.at)
            s.taken = false;
        if (!s.taken)
            continue;
        s.rgb.resize(640 * 480 * 3);
        // The packed rows have a pitch of 640 × bytes, matching the copies made in on_frame for a
        // 640 x 480 frame.
        zanpng::frame_to_rgb(cap.raw[i].data(), 640 * cap.format[i]->bytes, 640, 480,
                             cap.format[i], s.rgb.data());
    }
    result.log = read_lines("debug.txt");
    // Depth goes back to 16 so a later test starts from the default.
    Set_Display_Depth(16);
    return result;
}

// Returns "" on a match, or once a reference has been written in update mode; otherwise returns a
// message for the failure.
std::string compare_with_reference(const Shot& shot) {
    if (!shot.taken)
        return "no frame was on screen at " + std::to_string(shot.at) + " ms";
    const std::string path = reference_path(shot.name + ".png");
    if (update_mode()) {
        std::string error;
        if (!zanpng::write_rgb(path.c_str(), shot.rgb.data(), 640, 480, &error))
            return "cannot write " + path + ": " + error;
        return "";
    }
    std::vector<uint8_t> ref;
    int w = 0, h = 0;
    std::string error;
    if (!zanpng::read_rgb(path.c_str(), &ref, &w, &h, &error))
        return "cannot read " + path + " (" + error +
               "); ZAN_UPDATE_GOLDEN=1 writes the references";
    if (w != 640 || h != 480)
        return path + " is not 640 x 480";
    int differing = 0, first_x = -1, first_y = -1;
    // Counts the differing pixels and keeps the first one in row order. Example: i = 1283 gives
    // (3, 2).
    for (int i = 0; i < 640 * 480; i++) {
        if (memcmp(&ref[i * 3], &shot.rgb[i * 3], 3) != 0) {
            if (differing++ == 0) {
                first_x = i % 640;
                first_y = i / 640;
            }
        }
    }
    if (differing == 0)
        return "";
    // Keep the frame beside the build for a look.
    std::string actual = std::string(ZAN_BINARY_DIR) + "/demo-work/" + shot.name + "-actual.png";
    zanpng::write_rgb(actual.c_str(), shot.rgb.data(), 640, 480);
    return std::to_string(differing) + " pixels differ from " + path + ", the first at (" +
           std::to_string(first_x) + ", " + std::to_string(first_y) +
           "); this run's frame: " + actual;
}

// In update mode the lines are written first, so the read-back equals them. Otherwise the stored
// reference is returned, or no lines if it is missing.
std::vector<std::string> reference_lines(const std::string& name,
                                         const std::vector<std::string>& lines) {
    const std::string path = reference_path(name);
    if (update_mode()) {
        FILE* f = fopen(path.c_str(), "wb");
        if (f) {
            for (const std::string& l : lines)
                fprintf(f, "%s\n", l.c_str());
            fclose(f);
        }
    }
    return read_lines(path);
}

// Counts non-black pixels in [x0, x1) × [y0, y1), clipped at 640 and 480. A shot without a
// converted frame gives 0.
int lit_pixels(const Shot& shot, int x0, int y0, int x1, int y1) {
    int lit = 0;
    if (shot.rgb.size() != 640 * 480 * 3)
        return 0;
    for (int y = y0; y < y1 && y < 480; y++)
        for (int x = x0; x < x1 && x < 640; x++) {
            const uint8_t* p = &shot.rgb[(y * 640 + x) * 3];
            if (p[0] | p[1] | p[2])
                lit++;
        }
    return lit;
}

}  // namespace demotest
