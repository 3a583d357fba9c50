// The platform's entry for window programs (zan::sdl): the process starts here and runs the
// program's WinMain, then turns its result into an exit status (WinMain gives 0 after a failed
// start-up). A program with a main of its own never takes this one from the library.
#include <stdio.h>
#include <windows.h>

#include <zan/platform/signals.h>

namespace {
// The program's instance handle only has to be a distinct non-null value.
char instance_marker;
}  // namespace

int main(int argc, char** argv) {
    (void)argc;
    char command_line[1] = {0};
    const int show_normal = 1;
    // Ctrl+C and SIGTERM close the window, so the program ends through its usual shut-down.
    zan_platform_catch_signals();
    int result = WinMain((HINSTANCE)&instance_marker, nullptr, command_line, show_normal);
    if (result == 0) {
        fprintf(stderr, "%s: start-up failed; the reason is in debug.txt\n", argv[0]);
        return 1;
    }
    return 0;
}
