// "Delayed Reactions": lines typed in, held and typed out; four examples type in over 6, 2, 4
// and 1 seconds; "The End" is typed in at 67 s and stays.
#include <zan/text/ZANFont.h>
#include <zan/handler/text_script.h>

#include "frost/demo/demo.h"
#include "frost/demo/fonts.h"

namespace {

// A line that waits `wait` ms unseen, types in, holds and types out in its colour.
void typed_line(ZANScript& s, ZANFont* font, const char* text, int wait, int type_ms, int hold,
                int out_ms, int left_x, int y, int alignment, ZANScriptColor color) {
    s.node(font);
    // With no wait, no hidden command is queued, so the type-in comes first; the title "Delayed"
    // relies on this.
    if (wait > 0)
        s.hidden(wait);
    s.cmd(type_ms).box(left_x, 640, y).align(alignment).in(color).type_in();
    // cmd resets only the duration, print mode and motion, so the box and alignment of the type-in
    // carry into the hold and the type-out.
    s.cmd(hold).in(color);
    s.cmd(out_ms).in(color).type_out();
    s.add(text, 0);
}

}  // namespace

void Demo_Delayed_Printing() {
    // Drops the menu's title and entries before this demonstration's nodes are added.
    text_handler.clear();
    ZANScript s;
    const ZANScriptColor title = {0, 127, 255};

    typed_line(s, &magik_font, "Delayed", 0, 1000, 4000, 1000, 0, 150, ZAN_ALIGN_CENTERED, title);
    typed_line(s, &magik_font, "Reactions", 1000, 1000, 4000, 1000, 0, 210, ZAN_ALIGN_CENTERED,
               title);
    // A line lasts wait + type-in + hold + type-out: here 8 + 2 + 54 + 2 = 66 s, one second before
    // "The End" appears.
    typed_line(s, &arial_font, "Welcome to the delayed Printing demo", 8000, 2000, 54000, 2000, 0,
               40, ZAN_ALIGN_CENTERED, {255, 255, 255});
    typed_line(s, &arial_font,
               "Delayed printing is even simpler than scrolling and has two modes:", 11000, 2000,
               47000, 2000, 0, 60, ZAN_ALIGN_CENTERED, {127, 127, 255});
    typed_line(s, &arial_font, "The first mode prints out the text in the given time", 14000, 2000,
               18000, 2000, 0, 80, ZAN_ALIGN_CENTERED, {255, 127, 127});
    // The examples are typed out as slowly as they were typed in, from left edges 200, 300, 250
    // and 100; this one ends at 17 + 6 + 17 + 6 = 46 s.
    typed_line(s, &arial_font, "Delayed printing in 6 seconds", 17000, 6000, 17000, 6000, 200, 200,
               ZAN_ALIGN_LEFT, {127, 127, 127});
    typed_line(s, &arial_font, "Delayed printing in 2 seconds", 24000, 2000, 21000, 2000, 300, 150,
               ZAN_ALIGN_LEFT, {127, 255, 127});
    typed_line(s, &arial_font, "Delayed printing in 4 seconds", 27000, 4000, 19000, 4000, 250, 350,
               ZAN_ALIGN_LEFT, {255, 127, 255});
    typed_line(s, &arial_font, "Delayed printing in 1 second", 32000, 1000, 22000, 1000, 100, 250,
               ZAN_ALIGN_LEFT, {255, 255, 127});
    typed_line(s, &arial_font,
               "The second mode does the exact opposite, and makes the text disappear", 37000, 2000,
               18000, 2000, 0, 80, ZAN_ALIGN_CENTERED, {255, 127, 127});

    const ZANScriptColor end = {255, 63, 63};
    s.node(&magik_font).hidden(67000);
    s.cmd(1000).box(0, 640, 210).align(ZAN_ALIGN_CENTERED).in(end).type_in();
    // A hold of 1234567890 ms, over 14 days, keeps "The End" up until Escape, Enter or a closed
    // window ends the frame loop.
    s.cmd(1234567890).in(end);
    s.add("The End", 0);

    Demo_Frame_Loop();
}
