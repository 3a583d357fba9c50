// Letters in motion on zan's shell: inline markup ({wave} {shake} {rainbow} {fade} {color=..}
// {pause=..} {speed=..}), letters dropping and rising into place along easing curves, every
// curve of the table side by side, a typewriter whose callback counts the letters it shows,
// and a justified paragraph with an initial capital under a rainbow, a wave and letters fading
// in. Escape or closing the window quits. Run it where the font pictures arial.bmp,
// oldcaps.bmp and magik.bmp are.
#include <stdio.h>
#include <windows.h>

#include <zan/base/debug_log.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/video_mode.h>
#include <zan/handler/text_handler.h>
#include <zan/handler/text_script.h>
#include <zan/text/ZANFont.h>

namespace {

bool running = true;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_DESTROY)
        running = false;
    return DefWindowProcA(window, message, wparam, lparam);
}

const ZANScriptColor kWhite = {255, 255, 255};
const ZANScriptColor kGold = {255, 210, 60};
const ZANScriptColor kSky = {90, 170, 255};
const ZANScriptColor kRose = {255, 90, 140};
const ZANScriptColor kGreen = {80, 255, 120};

// What the typewriter's callback has counted.
struct Counts {
    int letters;
    int loops;
};

void count(const ZANTextEvent* event, void* data) {
    Counts* counts = (Counts*)data;
    if (event->kind == ZAN_EVENT_LETTER)
        counts->letters++;  // a program would play its click here
    else if (event->kind == ZAN_EVENT_QUEUE_LOOP)
        counts->loops++;
}

void add_title(ZANFont* font) {
    const ZANScriptColor corners[4] = {kGold, kRose, kSky, kGreen};
    ZANScript s;
    s.node(font).box(0, 640, 4).align(ZAN_ALIGN_CENTERED).style(ZAN_GROUP_LINE,
                                                                 ZAN_STYLE_DUAL_GRADIENT);
    s.cmd(3600000).in(4, corners).wave(5, 10, 1600).rainbow(4000, 20);
    s.add("Letters in motion", 0);
}

void add_tags(ZANFont* font) {
    // The effects' settings serve the tags only (tagged_only): the other letters stay still.
    ZANScript l;
    l.node(font).box(0, 640, 50).align(ZAN_ALIGN_CENTERED);
    l.cmd(4000).in(kWhite).wave(4, 6, 900).shake(2, 7, 60).fade_letters(300, 40).tagged_only();
    l.cmd(1000).in(kWhite);
    ZANTextQueue* queue = l.take_queue();
    queue->set_loop(-1);
    text_handler.add_marked_text(
        "{wave}wave{/wave}  {shake}shake{/shake}  {rainbow}rainbow{/rainbow}  "
        "{fade}fade in{/fade}  {color=FF8000}colour{/color}  {{braces}",
        queue, 0);
}

void add_arrivals(ZANFont* font) {
    ZANScript drop;
    drop.node(font).box(40, 600, 84).style(ZAN_GROUP_LINE, ZAN_STYLE_DUAL_GRADIENT);
    const ZANScriptColor warm[4] = {kGold, kRose, kRose, kGold};
    drop.cmd(2000).in(4, warm).type_in().drop_in(30, 600, ZAN_EASE_BACK_OUT, 0);
    drop.cmd(2500).in(4, warm).no_effects();  // effects carry on like every step: end them
    ZANTextQueue* q = drop.take_queue();
    q->set_loop(-1);
    text_handler.add_text("Letters drop in, one after another, and overshoot a little", q, 0);

    ZANScript rise;
    rise.node(font).box(40, 600, 112).style(ZAN_GROUP_LINE, ZAN_STYLE_VERTICAL_GRADIENT);
    const ZANScriptColor cool[2] = {kWhite, kSky};
    rise.cmd(2000).in(2, cool).type_in().rise_in(24, 700, ZAN_EASE_BOUNCE_OUT, 0);
    rise.cmd(2500).in(2, cool).no_effects();
    q = rise.take_queue();
    q->set_loop(-1);
    text_handler.add_text("...or rise from below and bounce into place", q, 0);
}

void add_typewriter(ZANFont* font, Counts* counts) {
    ZANScript s;
    s.node(font).box(40, 600, 140);
    s.cmd(3000).in(kGreen).type_in().callback(count, counts);
    s.cmd(1500).in(kGreen);
    ZANTextQueue* q = s.take_queue();
    q->set_loop(-1);
    text_handler.add_marked_text(
        "Typing, {pause=700}a pause, {speed=40}then quickly{/speed}, then evenly again.", q, 0);
}

// Every easing curve: a label moving 110 pixels right along its curve and back, in three
// columns.
void add_curves(ZANFont* font) {
    for (int c = 0; c < ZAN_EASE_COUNT; c++) {
        int x = 12 + (c / 7) * 210;
        int y = 176 + (c % 7) * 19;
        ZANScript s;
        s.node(font).box(x, x + 200, y);
        s.cmd(1500).in(kGold).ease(c).by(ZAN_AXIS_LEFT_X, 90);
        s.cmd(500).in(kGold).keep_position();
        s.cmd(1500).in(kSky).ease(c).keep_position().by(ZAN_AXIS_LEFT_X, -90);
        s.cmd(500).in(kSky).keep_position();
        ZANTextQueue* q = s.take_queue();
        q->set_loop(-1);
        text_handler.add_text(zan_ease_table[c].name, q, 0);
    }
}

void add_paragraph(ZANFont* font, ZANFont* capitals) {
    const ZANScriptColor corners[4] = {kWhite, kGold, kSky, kRose};
    ZANScript s;
    s.node(font).box(40, 600, 326).style(ZAN_GROUP_INITIAL, ZAN_STYLE_DUAL_GRADIENT);
    s.cap(capitals, 3).align(ZAN_ALIGN_JUSTIFIED);
    // The wave's settings serve the {wave} tag; every letter fades in, 12 ms after the one
    // before.
    s.cmd(3600000).in(4, corners).wave(3, 9, 1200).tagged_only().fade_letters(400, 12);
    s.add_marked(
        "Once the letters of a text could only move together. Now each one has a life of its "
        "own: a {wave}word can wave{/wave}, a name can {shake}shake{/shake}, a title can "
        "{rainbow}cycle through every hue{/rainbow} while the gradient of the paragraph turns "
        "with it, and all of them fade in one after another, the initial first.",
        0);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    debug_log.open("debug.txt");
    WNDCLASSA window_class = {};
    window_class.lpfnWndProc = WindowProc;
    window_class.hInstance = instance;
    window_class.lpszClassName = "LETTERS";
    RegisterClassA(&window_class);
    main_window = CreateWindowExA(0, "LETTERS", "Letters", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                                  nullptr, nullptr, instance, nullptr);
    if (!main_window || !(Set_Video_Mode(640, 480, 16) == "No Errors")) {
        Release_Direct_Draw();
        return 0;
    }

    ZANFont arial, magik, oldcaps;
    arial.load_file("arial.bmp");
    magik.load_file("magik.bmp");
    oldcaps.load_file("oldcaps.bmp");
    Counts counts = {0, 0};
    add_title(&oldcaps);
    add_tags(&arial);
    add_arrivals(&arial);
    add_typewriter(&arial, &counts);
    add_curves(&arial);
    add_paragraph(&arial, &magik);

    while (running && !(GetAsyncKeyState(VK_ESCAPE) & 0x8000)) {
        MSG message;
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        back_buffer.clear();
        text_handler.update();
        char line[64];
        snprintf(line, sizeof line, "letters typed: %d   loops: %d", counts.letters,
                 counts.loops);
        arial.print_solid(&back_buffer, line, 40, 456, RGB16(140, 140, 140), 0);
        Flip_Screen();
    }
    text_handler.clear();
    Release_Direct_Draw();
    return 1;
}
