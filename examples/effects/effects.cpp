// zan's effects on its shell: one line in each of the seven colour styles, a justified
// paragraph with a three-line initial capital, and a line whose queue of timed commands loops
// for ever (it moves right, fades, moves back). Escape or closing the window quits. Run it where
// the font pictures arial.bmp, oldcaps.bmp and magik.bmp are.
#include <windows.h>

#include <zan/base/debug_log.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/video_mode.h>
#include <zan/handler/text_handler.h>
#include <zan/text/ZANFont.h>

namespace {

bool running = true;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_DESTROY)
        running = false;
    return DefWindowProcA(window, message, wparam, lparam);
}

// A command that shows a text at (left_x .. right_x, y) for an hour.
ZANTextCommand still(ZANFont* font, int left_x, int right_x, int y) {
    ZANTextCommand c;  // every field starts at zero: single line, whole text, no motion
    c.font = font;
    c.surface = &back_buffer;
    c.position[ZAN_AXIS_LEFT_X] = left_x;
    c.position[ZAN_AXIS_RIGHT_X] = right_x;
    c.position[ZAN_AXIS_Y] = y;
    c.duration = 3600000;
    return c;
}

void add(const char* text, const ZANTextCommand& command) {
    ZANTextQueue* queue = new ZANTextQueue();
    queue->add_command(&command);
    text_handler.add_text(text, queue, 0);
}

void add_styles(ZANFont* font) {
    // Colour styles of a single line, and the colours each one reads.
    struct Row {
        const char* text;
        int style;
    };
    const Row rows[] = {
        {"0  the font's own colours", ZAN_STYLE_OWN},
        {"1  solid: colour 1", ZAN_STYLE_SOLID},
        {"2  vertical gradient: colour 1 to 2", ZAN_STYLE_VERTICAL_GRADIENT},
        {"3  vertical, three-way: 1, 2, 3", ZAN_STYLE_VERTICAL_GRADIENT_3WAY},
        {"4  horizontal gradient: colour 1 to 2", ZAN_STYLE_HORIZONTAL_GRADIENT},
        {"5  horizontal, three-way: 1, 2, 3", ZAN_STYLE_HORIZONTAL_GRADIENT_3WAY},
        {"6  dual gradient: four corners", ZAN_STYLE_DUAL_GRADIENT},
    };
    int y = 8;
    for (const Row& row : rows) {
        ZANTextCommand c = still(font, 20, 620, y);
        c.style = row.style;
        c.start_colors.set(255, 220, 0, 255, 40, 40, 60, 120, 255, 40, 255, 120);
        add(row.text, c);
        y += font->height + 2;
    }
}

void add_paragraph(ZANFont* font, ZANFont* capitals) {
    ZANTextCommand c = still(font, 40, 600, 300);
    c.style_group = ZAN_GROUP_INITIAL;  // paragraph with an initial capital...
    c.cap_font = capitals;
    c.cap_lines = 3;                    // ...three lines high
    c.alignment = ZAN_ALIGN_JUSTIFIED;  // the last line left-aligned
    c.style = ZAN_STYLE_VERTICAL_GRADIENT;
    c.start_colors.set(255, 255, 255, 120, 160, 255, 0, 0, 0, 0, 0, 0);
    add("Once upon a time a font was cut out of a picture, glyph by glyph, and every "
        "glyph became a sprite of runs. Lines of them were laid out, wrapped at the words, "
        "spread to both margins and painted in gradients, and the first letter grew three "
        "lines tall.",
        c);
}

void add_loop(ZANFont* font) {
    ZANTextCommand right = still(font, 20, 0, 440);
    right.duration = 2000;
    right.style = ZAN_STYLE_SOLID;
    right.start_colors.set(80, 255, 80, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    right.velocity_mode[ZAN_AXIS_LEFT_X] = ZAN_VELOCITY_MOVE_TO;  // to 420 in two seconds
    right.velocity[ZAN_AXIS_LEFT_X] = 420;
    ZANTextCommand fade = right;
    for (int axis = 0; axis < 3; axis++)
        fade.position_mode[axis] = ZAN_POSITION_KEEP;  // stay there
    fade.velocity_mode[ZAN_AXIS_LEFT_X] = ZAN_VELOCITY_STOP;
    fade.duration = 1000;
    fade.fade = 1;  // colour 1 runs to red
    fade.target_colors.set(255, 60, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    ZANTextCommand back = fade;
    back.fade = 0;
    back.start_colors = fade.target_colors;
    back.velocity_mode[ZAN_AXIS_LEFT_X] = ZAN_VELOCITY_MOVE_TO;  // and back to 20
    back.velocity[ZAN_AXIS_LEFT_X] = 20;
    back.duration = 2000;

    ZANTextQueue* queue = new ZANTextQueue();
    queue->add_command(&right);
    queue->add_command(&fade);
    queue->add_command(&back);
    queue->set_loop(-1);  // for ever
    text_handler.add_text("A queue that loops", queue, 0);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    debug_log.open("debug.txt");
    WNDCLASSA window_class = {};
    window_class.lpfnWndProc = WindowProc;
    window_class.hInstance = instance;
    window_class.lpszClassName = "EFFECTS";
    RegisterClassA(&window_class);
    main_window = CreateWindowExA(0, "EFFECTS", "Effects", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                                  nullptr, nullptr, instance, nullptr);
    if (!main_window || !(Set_Video_Mode(640, 480, 16) == "No Errors")) {
        Release_Direct_Draw();
        return 0;
    }

    ZANFont arial, magik, oldcaps;
    arial.load_file("arial.bmp");
    magik.load_file("magik.bmp");
    oldcaps.load_file("oldcaps.bmp");
    add_styles(&oldcaps);
    add_paragraph(&arial, &magik);
    add_loop(&arial);

    while (running && !(GetAsyncKeyState(VK_ESCAPE) & 0x8000)) {
        MSG message;
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        back_buffer.clear();
        text_handler.update();
        Flip_Screen();
    }
    text_handler.clear();
    Release_Direct_Draw();
    return 1;
}
