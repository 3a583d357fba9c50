// "Fun with colors": title words fading in and out, explanation lines fading in, fades of a
// solid colour, a two-colour and a three-colour horizontal gradient, and a grey-white "The End".
#include <zan/text/ZANFont.h>
#include <zan/handler/text_script.h>

#include "frost/demo/demo.h"
#include "frost/demo/fonts.h"

namespace {

// These three colours are the fade ends of the title words and the explanation lines.
const ZANScriptColor kBlack = {0, 0, 0};
const ZANScriptColor kWhite = {255, 255, 255};
const ZANScriptColor kLilac = {127, 127, 255};

// A title word: fades in from black in 1 s, holds, fades out in 1 s.
void title_word(ZANScript& s, const char* text, int wait, int y, int hold) {
    s.node(&magik_font);
    // A wait of 0 skips the hidden step, so "Fun" starts fading in on the first frame.
    if (wait > 0)
        s.hidden(wait);
    s.cmd(1000).box(0, 640, y).align(ZAN_ALIGN_CENTERED).fade(kBlack, kWhite);
    s.cmd(hold).in(kWhite);
    s.cmd(1000).fade(kWhite, kBlack);
    s.add(text, 0);
}

// An explanation line: fades in from black in 1 s, holds, fades out in 1 s.
void explanation(ZANScript& s, const char* text, int wait, int y, ZANScriptColor color, int hold) {
    s.node(&arial_font).hidden(wait);
    s.cmd(1000).box(0, 640, y).align(ZAN_ALIGN_CENTERED).fade(kBlack, color);
    s.cmd(hold).in(color);
    s.cmd(1000).fade(color, kBlack);
    s.add(text, 0);
}

}  // namespace

void Demo_Colors() {
    text_handler.clear();
    ZANScript s;

    // For each word, wait + 1000 + hold + 1000 comes to 6000 ms: 0+1000+4000+1000,
    // 1000+1000+3000+1000 and 2000+1000+2000+1000. So the three words fade out together, even
    // though they appear one second apart.
    title_word(s, "Fun", 0, 130, 4000);
    title_word(s, "With", 1000, 190, 3000);
    title_word(s, "Colors!", 2000, 245, 2000);

    // The lines appear 2 s apart, and their holds shrink by 1000 ms each. They therefore finish
    // one second apart: the first at 7000+1000+44000+1000 = 53000 ms and the last at 57000 ms,
    // which is when "The End" begins.
    explanation(s, "Welcome to the color effect printing demo", 7000, 40, kWhite, 44000);
    explanation(s, "This section deals with the many complex combinations of color fading", 9000,
                60, kLilac, 43000);
    explanation(s, "that are possible with the text handler.", 11000, 80, kLilac, 42000);
    explanation(s,
                "Basically, any color style (solid, 2/3 way gradients and dual gradients) can "
                "have",
                13000, 100, kLilac, 41000);
    explanation(s, "any of their colors fade to another color in the specified time.", 15000, 120,
                kLilac, 40000);

    const ZANScriptColor red = {255, 0, 0};
    const ZANScriptColor blue = {0, 0, 255};
    const ZANScriptColor green = {0, 255, 0};

    // This line waits 18000 ms and then runs two 4000 ms fades, so it is gone at 26000 ms, the
    // moment the next line's wait ends.
    s.node(&arial_font).hidden(18000);
    s.cmd(4000).box(40, 640, 300).align(ZAN_ALIGN_LEFT).fade(kBlack, red);
    s.cmd(4000).fade(red, kBlack);
    s.add("Fade from BLACK to RED in 4 seconds. (Solid)", 0);

    {
        const ZANScriptColor black2[2] = {kBlack, kBlack};
        const ZANScriptColor red_blue[2] = {red, blue};
        // The count 2 gives a two-colour gradient, faded over 5000 ms each way, so the line ends
        // at 36000 ms.
        s.node(&arial_font).hidden(26000);
        s.cmd(5000)
            .box(70, 640, 200)
            .align(ZAN_ALIGN_LEFT)
            .style(ZAN_GROUP_LINE, ZAN_STYLE_HORIZONTAL_GRADIENT)
            .fade(2, black2, red_blue);
        s.cmd(5000).fade(2, red_blue, black2);
        s.add("Fade from BLACK to RED and BLACK to BLUE in 5 seconds. (Horizontal)", 0);
    }
    {
        // Six colour sets feed five commands. Command i fades steps[i] to steps[i+1], so durations
        // needs one entry fewer than steps. The durations total 16000 ms, ending at 52000 ms.
        const ZANScriptColor steps[6][3] = {{kBlack, kBlack, kBlack}, {kWhite, kWhite, kWhite},
                                            {kWhite, green, kWhite},  {red, green, kWhite},
                                            {red, green, blue},       {kBlack, kBlack, kBlack}};
        const int durations[5] = {4000, 3000, 3000, 3000, 3000};
        s.node(&arial_font).hidden(36000);
        s.cmd(durations[0])
            .box(0, 640, 350)
            .align(ZAN_ALIGN_CENTERED)
            .style(ZAN_GROUP_LINE, ZAN_STYLE_HORIZONTAL_GRADIENT_3WAY)
            .fade(3, steps[0], steps[1]);
        for (int i = 1; i < 5; i++)
            s.cmd(durations[i]).fade(3, steps[i], steps[i + 1]);
        s.add("A Complex queue of commands that are difficult to explain", 0);
    }
    {
        const ZANScriptColor grey = {127, 127, 127};
        const ZANScriptColor black3[3] = {kBlack, kBlack, kBlack};
        const ZANScriptColor end[3] = {grey, kWhite, grey};
        s.node(&magik_font).hidden(57000);
        s.cmd(4000)
            .box(0, 640, 210)
            .align(ZAN_ALIGN_CENTERED)
            .style(ZAN_GROUP_LINE, ZAN_STYLE_HORIZONTAL_GRADIENT_3WAY)
            .fade(3, black3, end);
        // A hold of 10000000 ms keeps "The End" on screen until the frame loop is left.
        s.cmd(10000000).in(3, end);
        s.add("The End", 0);
    }

    // Everything above only queues texts. They are drawn here frame by frame, and the handler is
    // cleared when the loop ends.
    Demo_Frame_Loop();
}
