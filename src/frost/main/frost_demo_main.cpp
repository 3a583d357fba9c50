// frost-demo's entry on Linux: reads the few options (frost/shell/options.h), then runs the
// program's WinMain on the window backend and turns its result into an exit status (WinMain gives
// 0 after a failed start-up).
#include <stdio.h>
#include <string>
#include <vector>
#include <windows.h>

#include <zan/platform/signals.h>

#include "frost/shell/options.h"

namespace {
char instance_marker;
}  // namespace

int main(int argc, char** argv) {
    std::string text;
    const int status = Read_Program_Options(std::vector<std::string>(argv + 1, argv + argc), &text);
    if (status >= 0) {
        fputs(text.c_str(), status == 0 ? stdout : stderr);
        return status;
    }
    // Ctrl+C and SIGTERM close the window, so the program ends through its usual shut-down (also
    // when it was started with SIGINT ignored, as a background job is).
    zan_platform_catch_signals();
    char command_line[1] = {0};
    const int show_normal = 1;
    int result = WinMain((HINSTANCE)&instance_marker, nullptr, command_line, show_normal);
    if (result == 0) {
        fprintf(stderr, "frost-demo: start-up failed; the reason is in debug.txt\n");
        return 1;
    }
    return 0;
}
