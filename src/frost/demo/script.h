// A small builder over the one command record a script fills, queues, changes and queues again:
// fields a step does not name keep their values from the previous command of the same script.
#ifndef FROST_DEMO_SCRIPT_H
#define FROST_DEMO_SCRIPT_H

#include <zan/handler/text_handler.h>

struct ZANScriptColor {
    int r, g, b;
};

enum { AXIS_LEFT = 0, AXIS_RIGHT = 1, AXIS_Y = 2 };
enum { ALIGN_LEFT = 0, ALIGN_RIGHT = 1, ALIGN_CENTRE = 2, ALIGN_JUSTIFY_ALL = 4 };

class ZANScript {
public:
    ZANTextCommand command;  // the record carried from command to command
    ZANTextQueue* queue;     // the queue being filled; handed to the handler by add()
    int pending;             // 1 while `command` describes a command not queued yet

    ZANScript() : queue(0), pending(0) {}

    // Starts a command of the given duration: no motion on any axis, the whole text shown.
    ZANScript& cmd(int duration) {
        flush();
        command.duration = duration;
        command.print_mode = 0;
        for (int axis = 0; axis < 3; axis++) command.velocity_mode[axis] = 0;
        pending = 1;
        return *this;
    }
    // A command during which the node waits unseen.
    ZANScript& hidden(int duration) {
        cmd(duration);
        command.print_mode = 3;
        return *this;
    }
    ZANScript& type_in() { command.print_mode = 1; return *this; }
    ZANScript& type_out() { command.print_mode = 2; return *this; }

    ZANScript& font(ZANFont* f) { command.font = f; return *this; }
    // Opens a node's commands: its font, and the solid single-line style unless a step names
    // another.
    ZANScript& node(ZANFont* f) {
        flush();
        command.font = f;
        return style(0, 1);
    }
    ZANScript& box(int left_x, int right_x, int y) {
        for (int axis = 0; axis < 3; axis++) command.position_mode[axis] = 0;
        command.position[AXIS_LEFT] = left_x;
        command.position[AXIS_RIGHT] = right_x;
        command.position[AXIS_Y] = y;
        return *this;
    }
    ZANScript& align(int alignment) { command.alignment = alignment; return *this; }
    ZANScript& style(int group, int s) { command.style_group = group; command.style = s; return *this; }
    ZANScript& cap(ZANFont* f, int lines) { command.cap_font = f; command.cap_lines = lines; return *this; }

    ZANScript& speed(int axis, int pixels_per_second) { return motion(axis, 1, pixels_per_second); }
    ZANScript& by(int axis, int pixels) { return motion(axis, 2, pixels); }
    ZANScript& to(int axis, int coordinate) { return motion(axis, 3, coordinate); }

    // Colours from colour 1 on, held for the command.
    ZANScript& in(int count, const ZANScriptColor* colors) {
        set_colors(command.start_colors, count, colors);
        command.fade = 0;
        return *this;
    }
    ZANScript& in(ZANScriptColor c1) { return in(1, &c1); }
    // Colours from colour 1 on, faded from `from` to `to` over the command.
    ZANScript& fade(int count, const ZANScriptColor* from, const ZANScriptColor* to) {
        set_colors(command.start_colors, count, from);
        set_colors(command.target_colors, count, to);
        command.fade = 1;
        return *this;
    }
    ZANScript& fade(ZANScriptColor from, ZANScriptColor to) { return fade(1, &from, &to); }

    // Queues the pending command and hands over the queue (null when nothing was queued).
    ZANTextQueue* take_queue() {
        flush();
        ZANTextQueue* q = queue;
        queue = 0;
        return q;
    }
    // Queues the pending command, then adds the text with every queued command to the handler.
    void add(const char* text, int level);

    static void set_colors(ZANFourColors& record, int count, const ZANScriptColor* colors);

private:
    ZANScript& motion(int axis, int mode, int value) {
        command.velocity_mode[axis] = mode;
        command.velocity[axis] = value;
        return *this;
    }
    void flush();
};

#endif  // FROST_DEMO_SCRIPT_H
