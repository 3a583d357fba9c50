// frost-demo's options: the one table of what they do, the splitting of a Windows command line,
// and where their texts and the library's notices go on each system.
#include "frost/shell/options.h"

#include "frost/shell/display_depth.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include <zan/base/notice.h>
#include <zan/text/font_search.h>

namespace {

// Ends both the help and every usage error, so that each text finishes with the same usage line.
const char kUsage[] = "usage: frost-demo [--windowed] [--font-dir DIR] [--depth 16|32] [--help]\n";

// The #ifdef sits inside a run of adjacent literals, so each system compiles one sentence ending
// into a single string.
const char kHelp[] =
    "\n"
    "Shows the frost demo: an intro, a menu and four demonstrations of animated text.\n"
    "Keys: Up and Down choose, Enter runs, Escape goes back (quits in the menu), Space slows\n"
#ifdef _WIN32
    // Windows: the window or full screen is chosen at start only.
    "a demonstration down.\n"
#else
    "a demonstration down; Alt+Enter switches between full screen and a window.\n"
#endif
    "\n"
    "  --windowed      start in a 640 x 480 window instead of full screen (as ZAN_WINDOWED=1)\n"
    "  --font-dir DIR  look for the font pictures in DIR first (as ZAN_FONT_DIR=DIR); then\n"
    "                  in the current folder, beside the program and in the installed\n"
    "                  share/zan/fonts\n"
    "  --depth 16|32   the display's bits per pixel (16, the default, or 32)\n"
    "  --help          this text\n"
    "\n"
    "The program appends its diagnostic log to debug.txt in the current folder.\n";

// The window backend reads ZAN_WINDOWED when it opens the display.
void start_windowed() {
#ifdef _WIN32
    _putenv("ZAN_WINDOWED=1");
#else
    // The last argument 1 overwrites a ZAN_WINDOWED already in the environment. The option must
    // run before the display is opened, which WinMain ensures by reading options before Game_Init.
    setenv("ZAN_WINDOWED", "1", 1);
#endif
}

#ifdef _WIN32
std::string g_held_notices;

// CR LF separates the lines as the message box expects; notices pile up in order until
// Show_Held_Notices.
void hold_notice(const char* line) {
    g_held_notices += line;
    g_held_notices += "\r\n";
}
#endif

}  // namespace

// Options take effect as they are read. A bad option after --windowed leaves the window choice
// set, while --help returns at once and ignores everything after it.
int Read_Program_Options(const std::vector<std::string>& args, std::string* text) {
    for (size_t i = 0; i < args.size(); i++) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            *text = std::string(kUsage) + kHelp;
            return 0;
        } else if (arg == "--windowed") {
            start_windowed();
        } else if (arg == "--font-dir" && i + 1 < args.size()) {
            zan_set_font_dir(args[++i].c_str());
        } else if (arg == "--depth" && i + 1 < args.size() &&
                   Set_Display_Depth(atoi(args[i + 1].c_str()))) {
            // Skips the value just used.
            i++;
        } else {
            // A --font-dir or --depth with nothing after it fails its branch above and lands here.
            const char* what = arg == "--font-dir" ? "a folder must follow"
                               : arg == "--depth"  ? "16 or 32 must follow"
                                                   : "unknown option";
            *text = "frost-demo: " + std::string(what) + " " + arg + "\n" + kUsage;
            return 2;
        }
    }
    return -1;
}

std::vector<std::string> Split_Command_Line(const char* line) {
    std::vector<std::string> words;
    if (line == nullptr)
        return words;
    std::string word;
    bool in_word = false, quoted = false;
    // For `--font-dir "my fonts"` this gives two words, the second with its blank. A lone `""`
    // gives an empty word, because a quote sets in_word. A backslash before anything but a quote
    // stays literal.
    for (const char* p = line; *p; p++) {
        if (*p == '\\' && p[1] == '"') {
            word += '"';
            in_word = true;
            p++;
        } else if (*p == '"') {
            quoted = !quoted;
            in_word = true;
        } else if ((*p == ' ' || *p == '\t') && !quoted) {
            if (in_word)
                words.push_back(word);
            word.clear();
            in_word = false;
        } else {
            word += *p;
            in_word = true;
        }
    }
    if (in_word)
        words.push_back(word);
    return words;
}

// The Linux entry passes an empty line, so there are no words and the result is -1.
int Start_With_Command_Line(const char* command_line) {
    std::string text;
    const int status = Read_Program_Options(Split_Command_Line(command_line), &text);
#ifdef _WIN32
    if (status >= 0) {
        MessageBoxA(nullptr, text.c_str(), "frost-demo",
                    MB_OK | (status == 0 ? MB_ICONINFORMATION : MB_ICONERROR));
        return status;
    }
    // The sink is installed only when the program goes on to run, so start-up notices wait for the
    // box at finish.
    zan_set_notice_sink(hold_notice);
#else
    if (status >= 0) {
        fputs(text.c_str(), status == 0 ? stdout : stderr);
        return status;
    }
#endif
    return -1;
}

void Show_Held_Notices() {
#ifdef _WIN32
    if (g_held_notices.empty())
        return;
    MessageBoxA(nullptr, g_held_notices.c_str(), "frost-demo", MB_OK | MB_ICONWARNING);
    // Cleared so that a second call shows nothing.
    g_held_notices.clear();
#endif
}
