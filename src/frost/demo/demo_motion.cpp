// "Matters with Motion": title words sliding in and out, explanation lines, and examples of the
// three velocity modes (speed, move by, move to), closing with "The End" meeting at the centre.
#include <zan/text/ZANFont.h>
#include <zan/handler/text_script.h>

#include "frost/demo/demo.h"
#include "frost/demo/fonts.h"

namespace {

const ZANScriptColor kTitle = {0, 127, 255};
const ZANScriptColor kWhite = {255, 255, 255};
const ZANScriptColor kYellow = {255, 255, 0};
const ZANScriptColor kGreen = {0, 255, 0};
const ZANScriptColor kBlue = {0, 0, 255};
const ZANScriptColor kCyan = {0, 255, 255};
const ZANScriptColor kRed = {255, 0, 0};
const ZANScriptColor kEndBlue = {0, 63, 255};

// A title word: slides in from one side in 0.5 s, holds 2 s, slides out to the other side.
void title_word(ZANScript& s, const char* text, int y, int in_from, int out_to, int move_y) {
    s.node(&magik_font);
    // The box starts a full screen width off to one side; the targets 0 and 640 slide it onto the
    // screen in 0.5 s.
    s.cmd(500)
        .box(in_from, in_from + 640, y)
        .align(ZAN_ALIGN_CENTERED)
        .in(kTitle)
        .to(ZAN_AXIS_LEFT_X, 0)
        .to(ZAN_AXIS_RIGHT_X, 640);
    if (move_y)
        s.to(ZAN_AXIS_Y, y);
    // cmd clears the motion, so the word rests on the screen for 2 s.
    s.cmd(2000).box(0, 640, y).in(kTitle);
    // The 0..640 box carries over from the hold and slides to out_to..out_to + 640, so each word
    // is gone 0.5 + 2 + 0.5 = 3 s after the start.
    s.cmd(500).in(kTitle).to(ZAN_AXIS_LEFT_X, out_to).to(ZAN_AXIS_RIGHT_X, out_to + 640);
    if (move_y)
        s.to(ZAN_AXIS_Y, y);
    s.add(text, 0);
}

// An explanation line: slides in from one side in 1.5 s at y, stays, and leaves.
void explanation(ZANScript& s, int wait, int from, int y, ZANScriptColor color, int hold) {
    s.node(&arial_font);
    s.hidden(wait);
    s.cmd(1500)
        .box(from, from + 640, y)
        .align(ZAN_ALIGN_CENTERED)
        .in(color)
        .to(ZAN_AXIS_LEFT_X, 0)
        .to(ZAN_AXIS_RIGHT_X, 640);
    // Callers queue the leaving command after this hold, and the box and alignment carry into it.
    s.cmd(hold).box(0, 640, y).in(color);
}

}  // namespace

void Demo_Motion() {
    text_handler.clear();
    ZANScript s;

    title_word(s, "Matters", 100, -640, 640, 1);
    title_word(s, "with", 150, 640, -640, 0);
    title_word(s, "Motion", 200, -640, 640, 0);

    // Settles at 3.5 + 1.5 = 5 s, holds to 89.5 s, and rises off the top by 91 s, a second before
    // "The End".
    explanation(s, 3500, -640, 40, kWhite, 84500);
    s.cmd(1500).in(kWhite).to(ZAN_AXIS_Y, -20);
    s.add("Welcome to 'Matters with Motion', the scrolling text demo.", 0);

    explanation(s, 7500, -640, 60, kYellow, 80500);
    s.cmd(1500).in(kYellow).to(ZAN_AXIS_LEFT_X, 640).to(ZAN_AXIS_RIGHT_X, 1280);
    s.add("Text scrolling is pretty simple, and has three modes:", 0);

    // Leaves to the right at 10 + 1.5 + 25 = 36.5 s, the moment the second-mode line starts
    // sliding in from the left at the same y.
    explanation(s, 10000, -640, 80, kGreen, 25000);
    s.cmd(1500).in(kGreen).to(ZAN_AXIS_LEFT_X, 640).to(ZAN_AXIS_RIGHT_X, 1280);
    s.add("In the first mode, you are able to specify the speed in pixels per second", 0);

    // First mode: speed in pixels per second.
    s.node(&arial_font).hidden(12000);
    // At 50 px/s for 25 s the left edge moves 1250 px, from -400 to 850; the left alignment set
    // here carries into the next three nodes, as node() does not change it.
    s.cmd(25000).box(-400, 0, 200).align(ZAN_ALIGN_LEFT).in(kBlue).speed(ZAN_AXIS_LEFT_X, 50);
    s.add("Left Margin scrolling +50 pixels per second", 0);

    s.node(&arial_font).hidden(12000);
    // -75 px/s over 25 s carries the left edge from 700 to -1175.
    s.cmd(25000).box(700, 0, 300).in(kCyan).speed(ZAN_AXIS_LEFT_X, -75);
    s.add("Left Margin scrolling -75 pixels per second", 0);

    s.node(&arial_font).hidden(12000);
    s.cmd(25000).box(50, 0, 500).in(kWhite).speed(ZAN_AXIS_LEFT_X, 0).speed(ZAN_AXIS_Y, -40);
    s.add("Y scrolling -40 pixels per second", 0);

    s.node(&arial_font).hidden(12000);
    // Starts above the top edge at (-50, -20) and ends at (950, 480) after moving 1000 px right
    // and 500 px down.
    s.cmd(25000).box(-50, -20, -20).in(kRed).speed(ZAN_AXIS_LEFT_X, 40).speed(ZAN_AXIS_Y, 20);
    s.add("Y scrolling: +20 PPS   X scrolling: +40 PPS", 0);

    // Second mode: a distance over the command's duration.
    explanation(s, 36500, -640, 80, kGreen, 25000);
    s.cmd(1500).in(kGreen).to(ZAN_AXIS_LEFT_X, -640).to(ZAN_AXIS_RIGHT_X, 0);
    s.add("In the Second Mode, the text is told to move over X pixels in Y amount of time", 0);

    s.node(&arial_font).hidden(39000);
    // Each second-mode example starts where the previous one stopped, at the moment it stopped: 20
    // + 400 = 420 at 46 s, 420 - 200 = 220 at 52 s, and y 200 - 100 = 100 at 57 s.
    s.cmd(7000).box(20, 0, 200).align(ZAN_ALIGN_LEFT).in(kRed).by(ZAN_AXIS_LEFT_X, 400);
    s.add("Moving right 400 pixels in 7 seconds", 0);

    s.node(&arial_font).hidden(46000);
    s.cmd(6000).box(420, 0, 200).in(kRed).by(ZAN_AXIS_LEFT_X, -200);
    s.add("Moving left 200 pixels in 6 seconds", 0);

    s.node(&arial_font).hidden(52000);
    s.cmd(5000).box(220, 0, 200).in(kRed).by(ZAN_AXIS_Y, -100);
    s.add("Moving up 100 pixels in 5 seconds", 0);

    s.node(&arial_font).hidden(57000);
    s.cmd(7000).box(220, 0, 100).in(kRed).by(ZAN_AXIS_LEFT_X, 300).by(ZAN_AXIS_Y, 500);
    s.add("Right 300 and Down 500 in 7 seconds.", 0);

    // Third mode: exact co-ordinates.
    explanation(s, 63000, 640, 80, kGreen, 25000);
    s.cmd(1500).in(kGreen).to(ZAN_AXIS_LEFT_X, -640).to(ZAN_AXIS_RIGHT_X, 0);
    s.add("The third mode lets you specify which exact co-ordinates to move the text to.", 0);

    s.node(&arial_font).hidden(66000);
    s.cmd(10000)
        .box(-100, 0, 500)
        .align(ZAN_ALIGN_LEFT)
        .in(kBlue)
        .to(ZAN_AXIS_LEFT_X, 320)
        .to(ZAN_AXIS_Y, 240);
    s.add("Moving to (320, 240) in 10 seconds.", 0);

    // Starts at (320, 240), where the previous example arrived at 66 + 10 = 76 s; the next two
    // chain the same way at 79 and 83 s.
    s.node(&arial_font).hidden(76000);
    s.cmd(3000).box(320, 0, 240).in(kBlue).to(ZAN_AXIS_LEFT_X, 0).to(ZAN_AXIS_Y, 0);
    s.add("Moving to (0, 0) in 3 seconds.", 0);

    s.node(&arial_font).hidden(79000);
    s.cmd(4000).box(0, 0, 0).in(kBlue).to(ZAN_AXIS_LEFT_X, 640).to(ZAN_AXIS_Y, 240);
    s.add("Moving to (640, 240) in 4 seconds.", 0);

    s.node(&arial_font).hidden(83000);
    s.cmd(4000).box(640, 0, 240).in(kBlue).to(ZAN_AXIS_LEFT_X, 0).to(ZAN_AXIS_Y, 480);
    s.add("Moving to (0, 480) in 4 seconds.", 0);

    // "The" and "End" slide in from the two sides and meet at the centre.
    s.node(&magik_font).hidden(92000);
    // Right-aligned with its right edge at 0, "The" begins off the left edge and slides until it
    // ends at 315.
    s.cmd(2000)
        .box(0, 0, 210)
        .align(ZAN_ALIGN_RIGHT)
        .in(kEndBlue)
        .to(ZAN_AXIS_LEFT_X, 0)
        .to(ZAN_AXIS_RIGHT_X, 315);
    s.cmd(200000).box(315, 315, 210).in(kEndBlue);
    s.add("The", 0);

    s.node(&magik_font).hidden(92000);
    // Left-aligned from 640, "End" comes in from the right edge and stops at 325, 10 px after
    // "The", around the centre x of 320.
    s.cmd(2000)
        .box(640, 0, 210)
        .align(ZAN_ALIGN_LEFT)
        .in(kEndBlue)
        .to(ZAN_AXIS_LEFT_X, 325)
        .to(ZAN_AXIS_RIGHT_X, 315);
    s.cmd(200000).box(325, 0, 210).in(kEndBlue);
    s.add("End", 0);

    Demo_Frame_Loop();
}
