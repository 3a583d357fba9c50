// frost-demo's entry: reads the few options, then runs the program's WinMain on the window
// backend and turns its result into an exit status (WinMain gives 0 after a failed start-up).
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include <zan/platform/signals.h>

#include "frost/shell/display_depth.h"
#include "frost/shell/font_search.h"

namespace {

const char kUsage[] =
    "usage: frost-demo [--windowed] [--font-dir DIR] [--depth 16|32] [--help]\n";

const char kHelp[] =
    "\n"
    "Shows the frost demo: an intro, a menu and four demonstrations of animated text.\n"
    "Keys: Up and Down choose, Enter runs, Escape goes back (quits in the menu), Space slows\n"
    "a demonstration down; Alt+Enter switches between full screen and a window.\n"
    "\n"
    "  --windowed      start in a 640 x 480 window instead of full screen (as ZAN_WINDOWED=1)\n"
    "  --font-dir DIR  look for the font pictures in DIR first (as ZAN_FONT_DIR=DIR); then\n"
    "                  in the current folder, beside the program and in the installed\n"
    "                  share/zan/fonts\n"
    "  --depth 16|32   the display's bits per pixel (16, the default, or 32)\n"
    "  --help          this text\n"
    "\n"
    "The program appends its diagnostic log to debug.txt in the current folder.\n";

char instance_marker;

// The window backend reads ZAN_WINDOWED when it opens the display.
void start_windowed() {
#ifdef _WIN32
    _putenv("ZAN_WINDOWED=1");
#else
    setenv("ZAN_WINDOWED", "1", 1);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        if (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0) {
            printf("%s%s", kUsage, kHelp);
            return 0;
        } else if (strcmp(arg, "--windowed") == 0) {
            start_windowed();
        } else if (strcmp(arg, "--font-dir") == 0 && i + 1 < argc) {
            Set_Font_Dir(argv[++i]);
        } else if (strcmp(arg, "--depth") == 0 && i + 1 < argc &&
                   Set_Display_Depth(atoi(argv[i + 1]))) {
            i++;
        } else {
            const char* what = strcmp(arg, "--font-dir") == 0 ? "a folder must follow"
                               : strcmp(arg, "--depth") == 0 ? "16 or 32 must follow"
                                                              : "unknown option";
            fprintf(stderr, "frost-demo: %s %s\n%s", what, arg, kUsage);
            return 2;
        }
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
