// Start-up of the demo programme (fonts and intro) and the menu: its title, its entries (one
// table of rows, each a title and the demonstration it runs), its frame loop and the start of
// the chosen demonstration.
#include <windows.h>

#include <zan/display/ZANBitmap.h>
#include <zan/display/video_mode.h>
#include <zan/text/ZANFont.h>
#include <zan/handler/text_script.h>

#include "frost/demo/demo.h"
#include "frost/demo/fonts.h"
#include "frost/shell/console.h"
#include <zan/text/font_search.h>
#include "frost/shell/keyboard.h"

namespace {

const ZANScriptColor kBlack = {0, 0, 0};
const ZANScriptColor kIntroOrange = {255, 63, 0};
const ZANScriptColor kIntroBlue = {0, 63, 255};
const ZANScriptColor kTitleRed = {255, 0, 0};
const ZANScriptColor kTitleGrey = {63, 63, 63};
const ZANScriptColor kEntryDark = {63, 0, 0};
const ZANScriptColor kEntryBright = {255, 0, 0};

// The menu, top to bottom: an entry's title and the demonstration it runs; the row without one
// ends the program. Its index is the entry's menu index.
struct MenuRow {
    const char* title;
    void (*run)();
};

const MenuRow kMenu[] = {
    {"Matters with Motion", Demo_Motion},
    {"Delayed Reactions", Demo_Delayed_Printing},
    {"Fun with colors", Demo_Colors},
    {"Extra Effects", Demo_Extra_Effects},
    {"Quit", nullptr},
};
const int kMenuRows = (int)(sizeof(kMenu) / sizeof(kMenu[0]));

// The menu index `step` entries on from `index`, wrapping round at both ends.
int menu_step(int index, int step) {
    return (index + step + kMenuRows) % kMenuRows;
}

// One of the intro's closing words: hidden until 12 s, shown 3 s, then flown off in 0.2 s.
void add_intro_word(const char* text, int alignment, int left_x, int right_x, int y, int axis,
                    int target) {
    ZANScript s;
    s.node(&magik_font).box(left_x, right_x, y).align(alignment);
    s.hidden(12000);
    s.cmd(3000).in(kIntroBlue);
    s.cmd(200).in(kIntroBlue).to(axis, target);
    s.add(text, 0);
}

}  // namespace

void Demo_Init() {
    zan_load_font_picture(&arial_font, "arial.bmp");
    zan_load_font_picture(&swirl_font, "swirlfont.bmp");
    zan_load_font_picture(&jungle_font, "jungle.bmp");
    zan_load_font_picture(&oldcaps_font, "oldcaps.bmp");
    zan_load_font_picture(&magik_font, "magik.bmp");
    text_handler.clear();
    Intro_Sequence();
}

void Intro_Sequence() {
    {
        ZANScript s;
        s.node(&magik_font).box(0, 640, 100).align(ZAN_ALIGN_CENTERED);
        s.cmd(4000).fade(kBlack, kIntroOrange);
        s.cmd(5000).in(kIntroOrange);
        s.cmd(2000).fade(kIntroOrange, kBlack);
        s.add("Ashgrove", 0);
    }
    {
        ZANScript s;
        s.node(&magik_font).box(0, 640, 160).align(ZAN_ALIGN_CENTERED);
        s.hidden(3000);
        s.cmd(4000).fade(kBlack, kIntroOrange);
        s.cmd(2000).in(kIntroOrange);
        s.cmd(2000).fade(kIntroOrange, kBlack);
        s.add("Presents", 0);
    }
    add_intro_word("A Font Library", ZAN_ALIGN_CENTERED, 0, 640, 100, ZAN_AXIS_Y, -60);
    add_intro_word("For", ZAN_ALIGN_RIGHT, 0, 315, 160, ZAN_AXIS_RIGHT_X, 0);
    add_intro_word("All", ZAN_ALIGN_LEFT, 325, 325, 160, ZAN_AXIS_LEFT_X, 640);
    add_intro_word("Seasons.", ZAN_ALIGN_CENTERED, 0, 640, 220, ZAN_AXIS_Y, 480);

    int done = 0;
    while (!done) {
        back_buffer.clear();
        text_handler.update();
        Flip_Screen();
        // Enter and Escape end the intro however long they have been held; their latches keep
        // the press from acting again on the menu.
        if (Key_Down_Set_Latch(VK_RETURN, &enter_latch)) {
            done = 1;
            Sleep(200);
        }
        if (Key_Down_Set_Latch(VK_ESCAPE, &escape_latch))
            done = 1;
        if (text_handler.head == 0)
            done = 1;
        // The intro handles no other message, but a close (the window's button, Ctrl+C) ends
        // it at once; the program then shuts down as after a quit from the menu.
        if (Intro_Close_Requested())
            done = 1;
    }
    text_handler.clear();
}

ZANTextQueue* Title_Queue() {
    const ZANScriptColor R = kTitleRed, D = kTitleGrey;
    const ZANScriptColor steps[5][3] = {{R, D, D}, {D, R, D}, {D, D, R}, {D, R, D}, {R, D, D}};
    ZANScript s;
    s.node(&magik_font)
        .box(0, 640, 0)
        .align(ZAN_ALIGN_CENTERED)
        .style(ZAN_GROUP_LINE, ZAN_STYLE_HORIZONTAL_GRADIENT_3WAY);
    for (int i = 0; i < 4; i++)
        s.cmd(1000).fade(3, steps[i], steps[i + 1]);
    return s.take_queue();
}

ZANTextQueue* Item_Queue(int y) {
    ZANScript s;
    s.node(&magik_font).box(0, 640, y).align(ZAN_ALIGN_CENTERED);
    s.cmd(2000000).in(kEntryDark);
    return s.take_queue();
}

ZANTextQueue* Item_Queue_Selected(int y) {
    ZANScript s;
    s.node(&magik_font).box(0, 640, y).align(ZAN_ALIGN_CENTERED);
    s.cmd(2000000).in(kEntryBright);
    return s.take_queue();
}

ZANTextQueue* Item_Queue_Left(int y) {
    ZANScript s;
    s.node(&magik_font).box(0, 640, y).align(ZAN_ALIGN_CENTERED);
    s.cmd(500).fade(kEntryBright, kEntryDark);
    s.cmd(2000000).in(kEntryDark);
    return s.take_queue();
}

void Draw_Menu(int selected, int previous) {
    text_handler.purge_level(1);
    for (int i = 0; i < kMenuRows; i++) {
        int y = 80 + 60 * i;
        ZANTextQueue* queue;
        if (i == selected)
            queue = Item_Queue_Selected(y);
        else if (i == previous)
            queue = Item_Queue_Left(y);
        else
            queue = Item_Queue(y);
        text_handler.add_text(ZANText(kMenu[i].title), queue, 1);
    }
}

int Run_Demo(int index) {
    if (index < 0 || index >= kMenuRows)
        return 0;
    if (kMenu[index].run == nullptr)
        return 1;
    kMenu[index].run();
    return 0;
}

int Game_Main() {
    int selected = 0, previous = 0, done = 0;

    ZANTextQueue* title = new ZANTextQueue();
    ZANTextQueue* commands = Title_Queue();
    title->append_queue(commands);
    delete commands;
    title->set_loop(-1);
    text_handler.add_text(ZANText("Choose a demo to run:"), title, 0);

    Draw_Menu(selected, previous);

    while (!done) {
        Reset_Key_Latches();
        if (Key_Pressed_Once(VK_ESCAPE, &escape_latch)) {
            done = 1;
            quit_requested = 1;
        }
        if (Key_Pressed_Once(VK_RETURN, &enter_latch)) {
            int result = Run_Demo(selected);
            done = 1;
            if (result == 1)
                quit_requested = 1;
        }
        Space_Pause_Once();
        if (Key_Pressed_Once(VK_UP, &up_latch)) {
            previous = selected;
            selected = menu_step(selected, -1);
            Draw_Menu(selected, previous);
        }
        if (Key_Pressed_Once(VK_DOWN, &down_latch)) {
            previous = selected;
            selected = menu_step(selected, 1);
            Draw_Menu(selected, previous);
        }
        Show_Text_Frame();
        // Closing the window ends the program: the menu stops as if the user had quit.
        if (Window_Closed()) {
            done = 1;
            quit_requested = 1;
        }
    }
    Sleep(200);
    return 1;
}
