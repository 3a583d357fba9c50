// The program's entry point, start-up and shut-down: opens the log, registers the window class,
// creates the window, sets the video mode, runs the main loop and releases the display.
#include "frost/shell/console.h"

#include <zan/base/debug_log.h>
#include <zan/display/video_mode.h>

#include "frost/demo/demo.h"
#include "frost/shell/options.h"
#include "frost/shell/display_depth.h"

namespace {

// The log tells one second from the next by the tick counter.
uint32_t log_clock() {
    return (uint32_t)GetTickCount();
}

// Writes what the log holds back, shows the notices held for the user (Windows) and gives the
// entry's result.
int finish(int result) {
    debug_log.flush();
    Show_Held_Notices();
    return result;
}

}  // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    (void)hPrevInstance;
    (void)nCmdShow;  // the window is created visible

    // The options on the command line (Windows; the Linux entry reads them from its arguments
    // and passes an empty line): --help and a bad option end the program here.
    const int options = Start_With_Command_Line(lpCmdLine);
    if (options >= 0)
        return options;

    debug_log.open("debug.txt");
    debug_log.set_clock(log_clock);

    WNDCLASSA winclass;
    winclass.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC | CS_DBLCLKS;
    winclass.lpfnWndProc = WindowProc;
    winclass.cbClsExtra = 0;
    winclass.cbWndExtra = 0;
    winclass.hInstance = hInstance;
    winclass.hIcon = LoadIconA(nullptr, (LPCSTR)IDI_APPLICATION);
    winclass.hCursor = LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
    winclass.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    winclass.lpszMenuName = nullptr;
    winclass.lpszClassName = "WINXCLASS";
    if (!RegisterClassA(&winclass)) {
        debug_log.write("console - RegisterClass:  Failed to register the WindowProc class");
        return finish(0);
    }

    HWND hwnd = CreateWindowExA(
        0, "WINXCLASS", "FROST RPG Engine Game Console version 0008 pre-alpha",
        WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr, hInstance, nullptr);
    if (!hwnd) {
        debug_log.write("console - CreateWindow():  Failed to create Window");
        return finish(0);
    }

    main_window = hwnd;
    main_instance = hInstance;

    if (!Game_Init()) {
        debug_log.write("console - Game_Init():  Failed to Initialise the Game");
        return finish(0);
    }

    while (!quit_requested) {
        Pump_Message();
        // A window closed by that message has already requested the quit: the menu is not
        // shown again without a window.
        if (Window_Closed())
            break;
        Game_Main();
    }

    Game_Shutdown();
    return finish(1);
}

int Game_Init() {
    ZANText message = Set_Video_Mode(640, 480, Display_Depth());
    if (message != "No Errors") {
        Release_Direct_Draw();
        debug_log.write(ZANText("console - Game_init - Set_Video_Mode:") + message);
        return 0;
    }
    Demo_Init();
    return 1;
}

int Game_Shutdown() {
    Release_Direct_Draw();
    return 1;
}
