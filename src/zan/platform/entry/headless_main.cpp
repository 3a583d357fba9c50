// The entry of zan::headless: runs the program's WinMain without a window, on the virtual clock
// (60 frames a second), for tests and recordings of programs built on the library. Three
// environment variables steer a run:
//   ZAN_HEADLESS_SCRIPT  key and window events, "<ms> <Key> <hold ms>; <ms> Close; ..." (the
//                        headless backend's script form)
//   ZAN_HEADLESS_FRAMES  after this many frames the window is closed; a program still running
//                        600 frames later is stopped with exit status 3
//   ZAN_HEADLESS_SHOT    a PNG file that receives frame ZAN_HEADLESS_FRAMES (or, without it,
//                        the last frame shown)
// The exit status is 0 after a WinMain that gave a non-zero result, 1 after 0 (a failed
// start-up), 2 for a bad variable, 1 when the picture cannot be written.
#include <algorithm>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <vector>
#include <windows.h>

#include <zan/platform/headless/headless.h>
#include <zan/platform/png/png_writer.h>

namespace {

struct Run {
    uint32_t frames = 0;  // ZAN_HEADLESS_FRAMES, 0 = no limit
    const char* shot = nullptr;
    std::vector<uint8_t> last;  // the frame to write, rows packed
    int width = 0, height = 0;
    const ZANPixelFormat* format = nullptr;
};

const uint32_t kGrace = 600;

void keep(Run* run, const void* pixels, int pitch_bytes, int width, int height,
          const ZANPixelFormat* format) {
    const size_t row_bytes = (size_t)width * (size_t)format->bytes;
    run->last.resize(row_bytes * (size_t)height);
    for (int y = 0; y < height; y++) {
        const uint8_t* row = (const uint8_t*)pixels + (size_t)y * pitch_bytes;
        std::copy(row, row + row_bytes, run->last.begin() + (size_t)y * row_bytes);
    }
    run->width = width;
    run->height = height;
    run->format = format;
}

void on_frame(const void* pixels, int pitch_bytes, int width, int height,
              const ZANPixelFormat* format, uint32_t time_ms, uint32_t frame_index, void* user) {
    Run* run = (Run*)user;
    const uint32_t number = frame_index + 1;
    if (run->shot && (run->frames == 0 || number == run->frames))
        keep(run, pixels, pitch_bytes, width, height, format);
    if (run->frames != 0 && number == run->frames)
        zanheadless::add_close(time_ms);
    if (run->frames != 0 && number == run->frames + kGrace) {
        fprintf(stderr, "headless: the program still runs %u frames after its window was closed\n",
                kGrace);
        exit(3);
    }
}

char instance_marker;

}  // namespace

int main(int argc, char** argv) {
    (void)argc;
    static Run run;
    zanheadless::reset();
    if (const char* script = getenv("ZAN_HEADLESS_SCRIPT")) {
        char error[256] = "";
        if (!zanheadless::parse_script(script, error, sizeof error)) {
            fprintf(stderr, "%s: ZAN_HEADLESS_SCRIPT: %s\n", argv[0], error);
            return 2;
        }
    }
    if (const char* frames = getenv("ZAN_HEADLESS_FRAMES")) {
        char* end = nullptr;
        long n = strtol(frames, &end, 10);
        if (end == frames || *end != '\0' || n < 1 || n > 1000000) {
            fprintf(stderr, "%s: ZAN_HEADLESS_FRAMES: '%s' is not a number from 1 to 1000000\n",
                    argv[0], frames);
            return 2;
        }
        run.frames = (uint32_t)n;
    }
    run.shot = getenv("ZAN_HEADLESS_SHOT");
    zanheadless::set_frame_sink(on_frame, &run);

    char command_line[1] = {0};
    const int result = WinMain((HINSTANCE)&instance_marker, nullptr, command_line, 1);
    zanheadless::set_frame_sink(nullptr, nullptr);

    if (run.shot) {
        std::string error;
        if (run.last.empty()) {
            fprintf(stderr, "%s: no frame to write to %s\n", argv[0], run.shot);
            return 1;
        }
        if (!zanpng::write_frame(run.shot, run.last.data(), run.width * run.format->bytes,
                                 run.width, run.height, run.format, &error)) {
            fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
            return 1;
        }
    }
    if (result == 0) {
        fprintf(stderr, "%s: start-up failed; the reason is in debug.txt\n", argv[0]);
        return 1;
    }
    return 0;
}
