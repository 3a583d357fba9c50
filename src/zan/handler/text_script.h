/// \file
/// ZANScript: a fluent builder of text command queues for the text handler. It fills one command
/// record, queues it, changes it and queues it again, so fields a step does not name keep their
/// values from the previous command of the same script. Typical use:
///
///     ZANScript s;
///     s.node(&font).box(0, 640, 200).align(ZAN_ALIGN_CENTERED);  // solid single line
///     s.cmd(2000).in(yellow).type_in();                          // typed in over 2 s
///     s.cmd(5000).in(yellow);                                    // then held for 5 s
///     s.add("Hello", 0);                                         // the handler runs it
///
/// A command's surface is the back buffer unless surface() names another.
#ifndef ZAN_HANDLER_TEXT_SCRIPT_H
#define ZAN_HANDLER_TEXT_SCRIPT_H

#include <string.h>

#include <zan/handler/text_handler.h>

/// A colour of 8-bit channels as the builder takes it.
struct ZANScriptColor {
    /// Red, green and blue, each 0..255.
    ///@{
    int r, g, b;
    ///@}
};

/// A fluent builder of text command queues for the text handler: each step sets fields of one
/// command record, cmd() and hidden() queue the record so far and start the next one, and add()
/// hands the text with its queue to the global handler. Fields a step does not name keep their
/// values from the previous command of the same script.
class ZANScript {
public:
    ZANTextCommand command;  ///< the record carried from command to command
    ZANTextQueue* queue;     ///< the queue being filled; handed to the handler by add()
    int pending;             ///< 1 while `command` describes a command not queued yet, else 0

    /// An empty script: no queue yet, nothing pending.
    ZANScript() : queue(0), pending(0) {}

    /// Queues the pending command, then starts one of `duration` milliseconds: no motion on any
    /// axis, the whole text shown.
    ZANScript& cmd(int duration) {
        flush();
        command.duration = duration;
        command.print_mode = ZAN_PRINT_WHOLE;
        for (int axis = 0; axis < 3; axis++) {
            command.velocity_mode[axis] = ZAN_VELOCITY_STOP;
        }
        pending = 1;
        return *this;
    }
    /// Starts a command of `duration` milliseconds during which the node waits unseen.
    ZANScript& hidden(int duration) {
        cmd(duration);
        command.print_mode = ZAN_PRINT_HIDDEN;
        return *this;
    }
    /// The command types the text in, letter by letter over its duration.
    ZANScript& type_in() {
        command.print_mode = ZAN_PRINT_TYPE_IN;
        return *this;
    }
    /// The command takes the text away letter by letter over its duration.
    ZANScript& type_out() {
        command.print_mode = ZAN_PRINT_TYPE_OUT;
        return *this;
    }

    /// The font the text is drawn in from this command on.
    ZANScript& font(ZANFont* f) {
        command.font = f;
        return *this;
    }
    /// The surface the text is drawn on from this command on (the back buffer when null).
    ZANScript& surface(ZANBitmap* s) {
        command.surface = s;
        return *this;
    }
    /// Queues the pending command and opens a node's commands: its font, and the solid
    /// single-line style unless a step names another.
    ZANScript& node(ZANFont* f) {
        flush();
        command.font = f;
        return style(ZAN_GROUP_LINE, ZAN_STYLE_SOLID);
    }
    /// Sets all three axes at command start: the line box from `left_x` to `right_x` (pixels),
    /// its top at `y`.
    ZANScript& box(int left_x, int right_x, int y) {
        for (int axis = 0; axis < 3; axis++) {
            command.position_mode[axis] = ZAN_POSITION_SET;
        }
        command.position[ZAN_AXIS_LEFT_X] = left_x;
        command.position[ZAN_AXIS_RIGHT_X] = right_x;
        command.position[ZAN_AXIS_Y] = y;
        return *this;
    }
    /// How the line sits in its box: a ZANAlignment.
    ZANScript& align(int alignment) {
        command.alignment = alignment;
        return *this;
    }
    /// The layout (a ZANStyleGroup) and the colour style (a ZANColorStyle) of the text.
    ZANScript& style(int group, int color_style) {
        command.style_group = group;
        command.style = color_style;
        return *this;
    }
    /// Leaves every axis where the previous command left it, from this command on (box() sets
    /// them, and that carries into later commands until a step says otherwise).
    ZANScript& keep_position() {
        for (int axis = 0; axis < 3; axis++) {
            command.position_mode[axis] = ZAN_POSITION_KEEP;
        }
        return *this;
    }
    /// The initial capital of ZAN_GROUP_INITIAL: its font and the number of lines it spans.
    ZANScript& cap(ZANFont* f, int lines) {
        command.cap_font = f;
        command.cap_lines = lines;
        return *this;
    }

    /// Moves one axis (a ZANAxis) at a steady speed during the command, in pixels per second
    /// (negative: left or up).
    ZANScript& speed(int axis, int pixels_per_second) {
        return motion(axis, ZAN_VELOCITY_SPEED, pixels_per_second);
    }
    /// Moves one axis (a ZANAxis) by `pixels` over the command, along the motion easing curve.
    ZANScript& by(int axis, int pixels) { return motion(axis, ZAN_VELOCITY_MOVE_BY, pixels); }
    /// Moves one axis (a ZANAxis) to `coordinate` (pixels) over the command, along the motion
    /// easing curve.
    ZANScript& to(int axis, int coordinate) {
        return motion(axis, ZAN_VELOCITY_MOVE_TO, coordinate);
    }

    /// Colours 1 .. `count` (at most 4) from `colors`, held for the command.
    ZANScript& in(int count, const ZANScriptColor* colors) {
        set_colors(command.start_colors, count, colors);
        command.fade = 0;
        return *this;
    }
    /// Colour 1, held for the command.
    ZANScript& in(ZANScriptColor c1) { return in(1, &c1); }
    /// Colours 1 .. `count` (at most 4), faded from `from` to `to` over the command.
    ZANScript& fade(int count, const ZANScriptColor* from, const ZANScriptColor* to) {
        set_colors(command.start_colors, count, from);
        set_colors(command.target_colors, count, to);
        command.fade = 1;
        return *this;
    }
    /// Colour 1, faded from `from` to `to` over the command.
    ZANScript& fade(ZANScriptColor from, ZANScriptColor to) { return fade(1, &from, &to); }

    // ---- Opacity (0: nothing shows, 255: opaque, where every text starts); like the other
    //      fields it carries into the commands after, until a step names another ----
    /// The text's opacity from this command's start, held through the command.
    ZANScript& opacity(int value) {
        command.opacity_mode = ZAN_OPACITY_SET;
        command.start_opacity = value;
        return *this;
    }
    /// The opacity faded from `from` to `to` over the command along `curve` (a ZANEase): a
    /// text fades in with fade_opacity(0, 255) and out with fade_opacity(255, 0).
    ZANScript& fade_opacity(int from, int to, int curve = ZAN_EASE_LINEAR) {
        command.opacity_mode = ZAN_OPACITY_FADE;
        command.start_opacity = from;
        command.target_opacity = to;
        command.opacity_ease = curve;
        return *this;
    }
    /// The opacity stays where the commands before left it.
    ZANScript& keep_opacity() {
        command.opacity_mode = ZAN_OPACITY_KEEP;
        return *this;
    }

    // ---- Easing curves (ZANEase): by() and to() motion, colour fades and per-letter fades ----
    /// One easing curve (a ZANEase) for both the by()/to() motion and the colour fade.
    ZANScript& ease(int curve) {
        command.motion_ease = curve;
        command.fade_ease = curve;
        return *this;
    }
    /// The easing curve (a ZANEase) of the by()/to() motion only.
    ZANScript& ease_motion(int curve) {
        command.motion_ease = curve;
        return *this;
    }
    /// The easing curve (a ZANEase) of the colour fade only.
    ZANScript& ease_fade(int curve) {
        command.fade_ease = curve;
        return *this;
    }

    // ---- Per-letter effects (<zan/handler/letter_effects.h>); 0 takes a parameter's default.
    //      Each covers the letters named by letters() (the whole text unless named) and the
    //      letters of its markup tag. ----
    /// The letters the effect steps cover: from `first` (0-based), `count` of them (0: to the
    /// end).
    ZANScript& letters(int first, int count) {
        command.effects.first = first;
        command.effects.count = count;
        return *this;
    }
    /// Letters bob up and down on a wave: `amplitude` pixels, one wave over `length_in_letters`
    /// letters, one cycle every `period_ms` milliseconds.
    ZANScript& wave(int amplitude, int length_in_letters, int period_ms) {
        command.effects.wave_amplitude = amplitude;
        command.effects.wave_length = length_in_letters;
        command.effects.wave_period = period_ms;
        command.effects.apply |= ZAN_EFFECT_WAVE;
        return *this;
    }
    /// Letters jitter within +- `amplitude` pixels in x and y, new offsets every `rate_ms`
    /// milliseconds (0: every 50 ms), from a generator seeded with `seed` (the same seed on the
    /// same clock gives the same frames).
    ZANScript& shake(int amplitude, int seed, int rate_ms = 0) {
        command.effects.shake_amplitude = amplitude;
        command.effects.shake_seed = seed;
        command.effects.shake_rate = rate_ms;
        command.effects.apply |= ZAN_EFFECT_SHAKE;
        return *this;
    }
    /// Letters fall `offset` pixels into place (rise_in: come up from below), each over `time_ms`
    /// along `curve` (a ZANEase), `stagger_ms` after the one before (or as the typewriter shows
    /// them).
    ///@{
    ZANScript& drop_in(int offset, int time_ms, int curve, int stagger_ms) {
        return arrive(offset < 0 ? -offset : offset, time_ms, curve, stagger_ms);
    }
    ZANScript& rise_in(int offset, int time_ms, int curve, int stagger_ms) {
        return arrive(offset < 0 ? offset : -offset, time_ms, curve, stagger_ms);
    }
    ///@}
    /// Letters cycle through the hues, once every `period_ms` milliseconds, each letter
    /// `degrees_per_letter` further round the colour wheel than the one before.
    ZANScript& rainbow(int period_ms, int degrees_per_letter) {
        command.effects.rainbow_period = period_ms;
        command.effects.rainbow_step = degrees_per_letter;
        command.effects.apply |= ZAN_EFFECT_RAINBOW;
        return *this;
    }
    /// Letters fade in from the background one after another, each over `time_ms`
    /// milliseconds, `stagger_ms` after the one before.
    ZANScript& fade_letters(int time_ms, int stagger_ms) {
        command.effects.fade_time = time_ms;
        command.effects.stagger = stagger_ms;
        command.effects.apply |= ZAN_EFFECT_FADE;
        return *this;
    }
    /// Keeps the effects' parameters for their markup tags only: no letter outside a tag moves.
    ZANScript& tagged_only() {
        command.effects.apply = 0;
        return *this;
    }
    /// No per-letter effect from this command on (markup tags take the defaults).
    ZANScript& no_effects() {
        memset((void*)&command.effects, 0, sizeof(command.effects));
        return *this;
    }

    // ---- Callbacks (<zan/handler/text_events.h>): `function` is called with `user_data` from
    //      the handler's update(), after the frame's drawing, for the ZANTextEventKind bits in
    //      `events`; a null function calls nothing. ----
    /// Calls `function` with `user_data` for the events named in `events` (ZANTextEventKind
    /// bits), from this command on.
    ZANScript& callback(ZANTextCallback function, void* user_data, int events = ZAN_EVENT_ALL) {
        command.callback = function;
        command.callback_data = user_data;
        command.callback_events = events;
        return *this;
    }

    /// Queues the pending command and hands over the queue (null when nothing was queued); the
    /// script starts a new queue afterwards.
    ZANTextQueue* take_queue() {
        flush();
        ZANTextQueue* q = queue;
        queue = 0;
        return q;
    }
    /// Queues the pending command, then adds the text with every queued command to the global
    /// text handler at `level` (texts of one level are removed or paused together).
    void add(const char* text, int level);
    /// The same as add() for a text with inline markup (<zan/handler/text_markup.h>).
    void add_marked(const char* text, int level);

    /// Sets colours 1 .. `count` (at most 4) of `record` from `colors`.
    static void set_colors(ZANFourColors& record, int count, const ZANScriptColor* colors);

private:
    ZANScript& arrive(int offset, int time_ms, int curve, int stagger_ms) {
        command.effects.arrive_offset = offset;
        command.effects.arrive_time = time_ms;
        command.effects.arrive_ease = curve;
        command.effects.stagger = stagger_ms;
        command.effects.apply |= ZAN_EFFECT_ARRIVE;
        return *this;
    }
    ZANScript& motion(int axis, int mode, int value) {
        command.velocity_mode[axis] = mode;
        command.velocity[axis] = value;
        return *this;
    }
    void flush();
};

#endif  // ZAN_HANDLER_TEXT_SCRIPT_H
