// The smallest complete program on zan's shell: a window, the 640 x 480 x 16 video mode, one
// line typed in by the text handler, and Escape (or closing the window) to quit. It finds the
// font picture arial.bmp as the programs do (ZAN_FONT_DIR, the current folder, beside the
// program, the installed share/zan/fonts); failures are written to debug.txt.
#include <windows.h>

#include <zan/base/debug_log.h>
#include <zan/color/colors.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/video_mode.h>
#include <zan/handler/text_handler.h>
#include <zan/handler/text_script.h>
#include <zan/text/ZANFont.h>
#include <zan/text/font_search.h>

static bool running = true;

static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_DESTROY)
        running = false;  // the window was closed
    return DefWindowProcA(window, message, wparam, lparam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    debug_log.open("debug.txt");

    WNDCLASSA window_class = {};
    window_class.lpfnWndProc = WindowProc;
    window_class.hInstance = instance;
    window_class.lpszClassName = "HELLO";
    RegisterClassA(&window_class);
    main_window = CreateWindowExA(0, "HELLO", "Hello", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                                  nullptr, nullptr, instance, nullptr);
    if (!main_window || !(Set_Video_Mode(640, 480, 16) == "No Errors")) {
        Release_Direct_Draw();
        return 0;  // the reason is in debug.txt
    }

    ZANFont font;
    zan_load_font_picture(&font, "arial.bmp");  // found as the programs find their fonts

    const ZANScriptColor yellow = {255, 255, 0};
    ZANScript script;  // builds the queue of one text, command by command
    script
        .node(&font)                         // a single line in a solid colour (the defaults)...
        .box(0, 640, 220)                    // ...between left_x 0 and right_x 640, at y 220...
        .align(ZAN_ALIGN_CENTERED);          // ...centred
    script.cmd(1000).in(yellow).type_in();   // typed in over a second
    script.cmd(3600000).in(yellow);          // then shown whole for an hour
    script.add("Hello, animated world", 0);  // the handler runs it from now on

    while (running && !(GetAsyncKeyState(VK_ESCAPE) & 0x8000)) {
        MSG message;
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        back_buffer.clear();
        font.print_solid(&back_buffer, "Escape quits", 10, 10, RGB16(255, 255, 255), 0);
        text_handler.update();  // advances and draws every text
        Flip_Screen();
    }

    text_handler.clear();
    Release_Direct_Draw();
    return 1;
}
