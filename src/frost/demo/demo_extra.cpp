// "Extra Effects": lines typed in while their gradients fade, the moving spotlight, and the
// finale: a justified paragraph of verse with a three-line initial capital in a drifting dual
// gradient.
#include <stdlib.h>

#include <zan/text/ZANFont.h>
#include <zan/handler/text_script.h>

#include "frost/demo/demo.h"
#include "frost/demo/fonts.h"

namespace {

const ZANScriptColor kBlack = {0, 0, 0};
const ZANScriptColor kWhite = {255, 255, 255};

// Fifteen lines of verse joined into one text, every line after the first opened by a blank.
const char kVerse[] =
    "Upon the pane the winter sets its letters thin and white,"
    " a patient hand of frost that writes all through the silent night;"
    " it leans each stroke a little left, it curls each tail with care,"
    " and leaves a page of silver script for every eye aware."
    " The morning reads it in the sun and slowly rubs it out,"
    " the capitals go first, the commas last, and all without a doubt"
    " the lines run soft and thin and fade as type that tires of being seen,"
    " till only breath upon the glass remembers where they've been."
    " Yet every dusk the scribe returns with colder ink and pen,"
    " and spells the names of sleeping fields and hills and woods again;"
    " it sets the words in even rows and neatly justifies the rhyme,"
    " it gives the first a tall drop cap to lead the rest in time."
    " So watch the window when it's dark and count the glyphs that grow:"
    " a font of ice, a page of light, a quiet tale in the snow,"
    " that fades to nothing when you wake and then writes itself once more.";
// sizeof counts the closing null, hence the minus one; any change to the verse's length stops the
// build until this count is changed too.
static_assert(sizeof(kVerse) - 1 == 943, "the finale's paragraph is 943 characters");

// Opens a "phosphor burn" line: typed in over 2 s while its two-colour gradient fades from
// `from` to `mid`, then fading to `held` in 1 s. The callers queue how it holds and goes out.
void burn_line(ZANScript& s, int wait, int y, const ZANScriptColor from[2],
               const ZANScriptColor mid[2], const ZANScriptColor held[2]) {
    // Every caller passes a positive wait, so each burn line opens with a hidden command.
    s.node(&arial_font).hidden(wait);
    // Both gradient colours go from `from` to `mid` over the same 2 s in which the text is typed
    // in.
    s.cmd(2000)
        .box(0, 640, y)
        .align(ZAN_ALIGN_LEFT)
        .style(ZAN_GROUP_LINE, ZAN_STYLE_HORIZONTAL_GRADIENT)
        .fade(2, from, mid)
        .type_in();
    // cmd keeps the box, alignment and gradient style, so only the colours change; in the green
    // scheme colour 1 is already deep blue and colour 2 now follows it.
    s.cmd(1000).fade(2, mid, held);
}

// Each channel is rand() % 256, so it lies in 0..255.
void random_colors(ZANScriptColor colors[4]) {
    for (int i = 0; i < 4; i++) {
        colors[i].r = rand() % 256;
        colors[i].g = rand() % 256;
        colors[i].b = rand() % 256;
    }
}

}  // namespace

void Demo_Extra_Effects() {
    text_handler.clear();
    ZANScript s;

    s.node(&magik_font);
    s.cmd(200).box(0, 640, 180).align(ZAN_ALIGN_CENTERED).fade(kBlack, kWhite);
    s.cmd(3800).fade(kWhite, kBlack);
    s.add("Extra", 0);

    // "Effects" waits 0.2 s, so both words reach black together: 0.2 + 0.2 + 3.6 = 4 s, matching
    // 0.2 + 3.8 for "Extra".
    s.node(&magik_font).hidden(200);
    s.cmd(200).box(0, 640, 240).align(ZAN_ALIGN_CENTERED).fade(kBlack, kWhite);
    s.cmd(3600).fade(kWhite, kBlack);
    s.add("Effects", 0);

    const ZANScriptColor deep_blue = {0, 0, 191};
    const ZANScriptColor green_from[2] = {{0, 128, 63}, {0, 255, 0}};
    const ZANScriptColor green_mid[2] = {deep_blue, {0, 255, 0}};
    const ZANScriptColor green_held[2] = {deep_blue, deep_blue};
    const ZANScriptColor black2[2] = {kBlack, kBlack};

    burn_line(s, 5000, 40, green_from, green_mid, green_held);
    // Timeline 5 + 2 + 1 + 44 + 1 = 53 s; the second line's 7 + 2 + 1 + 42 + 1 also ends at 53 s,
    // so both leave together.
    s.cmd(44000).in(2, green_held);
    // The gradient style set in burn_line carries over, so this step returns to solid before
    // fading the single colour out.
    s.cmd(1000).style(ZAN_GROUP_LINE, ZAN_STYLE_SOLID).fade(deep_blue, kBlack);
    s.add("Welcome to Extra Effects. There are an infinite number of combinations of text", 0);

    burn_line(s, 7000, 60, green_from, green_mid, green_held);
    s.cmd(42000).in(2, green_held);
    s.cmd(1000).style(ZAN_GROUP_LINE, ZAN_STYLE_SOLID).fade(deep_blue, kBlack);
    s.add("effects that can be created with the text handler, so here is only a glimpse...", 0);

    burn_line(s, 11000, 200, green_from, green_mid, green_held);
    s.cmd(3000).in(2, green_held);
    // Stays a gradient and fades both colours to black, gone at 11 + 2 + 1 + 3 + 2 = 19 s, before
    // the red line starts at 20 s.
    s.cmd(2000).fade(2, green_held, black2);
    s.add("I call this Phosphor burn. Its a combination of color fading and delayed printing.", 0);

    const ZANScriptColor dark_red = {191, 0, 0};
    const ZANScriptColor red_from[2] = {{191, 127, 0}, {255, 255, 0}};
    const ZANScriptColor red_mid[2] = {dark_red, {255, 255, 0}};
    const ZANScriptColor red_held[2] = {dark_red, dark_red};
    burn_line(s, 20000, 200, red_from, red_mid, red_held);
    s.cmd(3000).in(2, red_held);
    s.cmd(2000).fade(2, red_held, black2);
    s.add("Here it is in a different color scheme this time, using yellow and red.", 0);

    // The moving spotlight: a bright colour walks across a grey three-way gradient and back.
    {
        const ZANScriptColor W = kWhite, D = {47, 47, 47}, R = {255, 47, 47}, B = {47, 47, 255};
        const ZANScriptColor K = kBlack;
        // Seventeen states give sixteen one-second fades, each from one row to the next; the first
        // and last rows are black, so the line fades in and out.
        const ZANScriptColor steps[17][3] = {{K, K, K}, {W, D, D}, {D, W, D}, {D, D, W}, {D, W, D},
                                             {W, D, D}, {R, D, D}, {D, R, D}, {D, D, R}, {D, R, D},
                                             {R, D, D}, {B, D, D}, {D, B, D}, {D, D, B}, {D, B, D},
                                             {B, D, D}, {K, K, K}};
        s.node(&arial_font).hidden(29000);
        // i stops at 15, so steps[i + 1] reaches the last row, index 16; the effect runs from 29 s
        // to 45 s.
        for (int i = 0; i < 16; i++) {
            s.cmd(1000)
                .box(0, 640, 200)
                .align(ZAN_ALIGN_CENTERED)
                .style(ZAN_GROUP_LINE, ZAN_STYLE_HORIZONTAL_GRADIENT_3WAY)
                .fade(3, steps[i], steps[i + 1]);
        }
        s.add("This is what I call the moving spotlight effect.", 0);
    }

    // Starts at 46 s and ends at 46 + 2 + 2 + 2 = 52 s, two seconds before the finale.
    s.node(&arial_font).hidden(46000);
    s.cmd(2000).box(0, 640, 200).align(ZAN_ALIGN_CENTERED).fade(kBlack, kWhite);
    s.cmd(2000).in(kWhite);
    s.cmd(2000).fade(kWhite, kBlack);
    s.add("warning: coding this demo just became very boring, so here's the finale.", 0);

    // The finale: the verse, justified on every line, under a drifting dual gradient.
    {
        const ZANScriptColor grey = {47, 47, 47};
        const ZANScriptColor black4[4] = {kBlack, kBlack, kBlack, kBlack};
        const ZANScriptColor grey4[4] = {grey, grey, grey, grey};
        const ZANScriptColor final4[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, kWhite};
        ZANScriptColor from[4], to[4];
        s.node(&arial_font).hidden(54000);
        // The initial capital uses the magik font across three lines, and all four colours fade in
        // from black to grey over 2 s.
        s.cmd(2000)
            .box(0, 640, 60)
            .align(ZAN_ALIGN_JUSTIFIED_ALL)
            .style(ZAN_GROUP_INITIAL, ZAN_STYLE_DUAL_GRADIENT)
            .cap(&magik_font, 3)
            .fade(4, black4, grey4);
        // The drift starts from grey, where the fade-in ended, so the first random fade has no
        // jump.
        for (int i = 0; i < 4; i++)
            from[i] = grey4[i];
        // Forty one-second fades, each starting at the last target, make the colours drift without
        // jumps; they run from 56 s to 96 s, and the fade to final4 ends at 97 s.
        for (int n = 0; n < 40; n++) {
            random_colors(to);
            s.cmd(1000).fade(4, from, to);
            for (int i = 0; i < 4; i++)
                from[i] = to[i];
        }
        s.cmd(1000).fade(4, from, final4);
        // Equal start and target keep final4 fixed for 1000 s.
        s.cmd(1000000).fade(4, final4, final4);
        s.add(kVerse, 0);
    }

    // Appears at 97 s, as the verse reaches final4, then fades to black over 1000 s.
    s.node(&arial_font).hidden(97000);
    s.cmd(1000).box(0, 640, 420).align(ZAN_ALIGN_CENTERED).fade(kBlack, kWhite);
    s.cmd(1000000).fade(kWhite, kBlack);
    s.add("I hadn't realized moving gradients looked so bad in 16 bit color,", 0);

    s.node(&arial_font).hidden(98000);
    s.cmd(1000).box(0, 640, 440).align(ZAN_ALIGN_CENTERED).fade(kBlack, kWhite);
    s.cmd(1000000).in(kWhite);
    s.add("so I apologize that the finale looked so lame. The End.", 0);

    Demo_Frame_Loop();
}
