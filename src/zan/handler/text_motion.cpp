// ZANTextNode: loading a command, per-frame motion, timed printing and fades on the tick
// counter, and finishing each command exactly at its end time.
#include <string.h>

#include <zan/base/float_trunc.h>
#include <zan/handler/handler_time.h>
#include <zan/handler/text_handler.h>
#include <zan/handler/text_markup.h>

namespace {

// The share of the command's time gone, for the eased curves.
inline float command_share(int32_t elapsed, int32_t duration) {
    return duration > 0 ? (float)elapsed / (float)duration : 1.0f;
}

}  // namespace

// The twelve channels of a four-colour record in order (r1, g1, b1, ... b4), read field by field.
static void four_color_channels(const ZANFourColors& c, uint8_t out[12]) {
    const uint8_t channels[12] = {c.r1, c.g1, c.b1, c.r2, c.g2, c.b2,
                                  c.r3, c.g3, c.b3, c.r4, c.g4, c.b4};
    memcpy(out, channels, sizeof(channels));
}

ZANTextNode::ZANTextNode() {
    level = 0;
    font = nullptr;
    cap_font = nullptr;
    cap_lines = 0;
    surface = nullptr;
    shown = 0.0f;
    print_rate = 0.0f;
    full_length = 0;
    for (int a = 0; a < 3; a++) {
        position[a] = 0.0f;
        velocity[a] = 0.0f;
    }
    for (int i = 0; i < 12; i++) {
        colors[i] = 0.0f;
        color_rate[i] = 0.0f;
    }
    duration = 0;
    now = 0;
    last_time = 0;
    delta = 0;
    end_time = 0;
    alignment = 0;
    queue = nullptr;
    draw = nullptr;
    style = 0;
    glyph_hook.apply = nullptr;
    glyph_hook.user = nullptr;
    born = 0;
    elapsed = 0;
    motion_ease = 0;
    fade_ease = 0;
    eased_axes = 0;
    eased_fade = 0;
    for (int a = 0; a < 3; a++) {
        ease_from[a] = 0.0f;
        ease_distance[a] = 0.0f;
    }
    for (int i = 0; i < 12; i++) {
        fade_from[i] = 0.0f;
        fade_distance[i] = 0.0f;
    }
    memset((void*)&effects, 0, sizeof(effects));
    callback = nullptr;
    callback_data = nullptr;
    callback_events = 0;
    events = nullptr;
    markup = nullptr;
    typing_schedule = 0;
    typed = ZAN_NOT_TYPING;
    letters_active = 0;
    memset((void*)&letter_frame, 0, sizeof(letter_frame));
    letter_tables = nullptr;
    letter_table_count = 0;
    chained_hook.apply = nullptr;
    chained_hook.user = nullptr;
    opacity = 255.0f;
    opacity_fading = 0;
    opacity_ease = 0;
    opacity_from = 255.0f;
    opacity_distance = 0.0f;
}

ZANTextNode::~ZANTextNode() {
    if (queue != nullptr) {
        delete queue;
        queue = nullptr;
    }
    // Events of this frame not yet handed out go with the node.
    if (events != nullptr) {
        events->forget(this);
    }
    delete markup;
    delete[] letter_tables;
}

void ZANTextNode::init(ZANText new_text, ZANTextQueue* new_queue, int new_level) {
    text = new_text;
    full_length = text.length;
    queue = new_queue;
    level = new_level;
    int start = handler_ticks();
    born = start;
    now = start;
    last_time = start;
    end_time = start;
    start_command(start);
}

bool ZANTextNode::is_finished() const {
    return queue == nullptr || queue->head == nullptr;
}

void ZANTextNode::start_command(int start) {
    if (queue == nullptr || queue->head == nullptr) {
        return;
    }
    const ZANTextCommand* cmd = queue->head->command;
    duration = cmd->duration;
    alignment = cmd->alignment;
    font = cmd->font;
    cap_font = cmd->cap_font;
    cap_lines = cmd->cap_lines;
    surface = cmd->surface;
    motion_ease = cmd->motion_ease;
    fade_ease = cmd->fade_ease;
    effects = cmd->effects;
    callback = cmd->callback;
    callback_data = cmd->callback_data;
    callback_events = cmd->callback_events;
    elapsed = 0;

    uint8_t start_channels[12];
    four_color_channels(cmd->start_colors, start_channels);
    for (int i = 0; i < 12; i++) {
        colors[i] = (float)start_channels[i];
    }

    setup_motion(cmd);
    setup_printing(cmd);
    setup_fade(cmd);
    setup_opacity(cmd);
    select_draw_routine(cmd);
    setup_letters();

    // A command of no time (or less) ends where it starts, in its end state; time never
    // runs backwards into the next command.
    last_time = start;
    end_time = ticks_add(last_time, duration > 0 ? duration : 0);
}

void ZANTextNode::setup_motion(const ZANTextCommand* command) {
    for (int a = 0; a < 3; a++) {
        switch (command->position_mode[a]) {
            case ZAN_POSITION_SET:
                position[a] = (float)command->position[a];
                break;
            case ZAN_POSITION_ADD:
                position[a] = position[a] + (float)command->position[a];
                break;
            case ZAN_POSITION_SUBTRACT:
                position[a] = position[a] - (float)command->position[a];
                break;
            default:
                break;
        }
    }
    eased_axes = 0;
    for (int a = 0; a < 3; a++) {
        float from = position[a];
        set_velocity(a, command->velocity_mode[a], command->velocity[a]);
        // An eased distance is placed from the command's start by the curve each frame
        // instead of being stepped at an even speed.
        int mode = command->velocity_mode[a];
        if (motion_ease != ZAN_EASE_LINEAR && duration > 0 &&
            (mode == ZAN_VELOCITY_MOVE_BY || mode == ZAN_VELOCITY_MOVE_TO)) {
            float v = (float)command->velocity[a];
            eased_axes |= 1 << a;
            ease_from[a] = from;
            ease_distance[a] = mode == ZAN_VELOCITY_MOVE_BY ? v : v - from;
            velocity[a] = 0.0f;
        }
    }
}

void ZANTextNode::set_velocity(int axis, int mode, int value) {
    float v = (float)value;
    switch (mode) {
        case ZAN_VELOCITY_STOP:
            velocity[axis] = 0.0f;
            break;
        case ZAN_VELOCITY_SPEED:
            velocity[axis] = v / 1000.0f;
            break;
        case ZAN_VELOCITY_MOVE_BY:
            if (duration > 0) {
                velocity[axis] = v / (float)duration;
            } else {
                // No time to move in: the distance is covered at once.
                position[axis] = position[axis] + v;
                velocity[axis] = 0.0f;
            }
            break;
        case ZAN_VELOCITY_MOVE_TO:
            if (duration > 0) {
                velocity[axis] = (v - position[axis]) / (float)duration;
            } else {
                position[axis] = v;
                velocity[axis] = 0.0f;
            }
            break;
        default:
            break;
    }
}

void ZANTextNode::setup_printing(const ZANTextCommand* command) {
    typing_schedule = 0;
    typed = ZAN_NOT_TYPING;
    if (command->print_mode == ZAN_PRINT_TYPE_IN && duration > 0) {
        typed = 0;
        // Pauses and speeds in the markup: each letter's time is worked out once, here.
        if (markup != nullptr && full_length > 0 &&
            (markup->kinds & ((1 << ZAN_MARK_PAUSE) | (1 << ZAN_MARK_SPEED))) != 0) {
            markup->typing_times((float)duration, markup->due);
            typing_schedule = 1;
        }
    }
    switch (command->print_mode) {
        case ZAN_PRINT_WHOLE:
            print_rate = 0.0f;
            shown = (float)full_length;
            break;
        case ZAN_PRINT_TYPE_IN:
            if (duration > 0) {
                shown = 0.0f;
                print_rate = (float)full_length / (float)duration;
            } else {
                shown = (float)full_length;
                print_rate = 0.0f;
            }
            break;
        case ZAN_PRINT_TYPE_OUT:
            if (duration > 0) {
                shown = (float)full_length;
                print_rate = -((float)full_length / (float)duration);
            } else {
                shown = 0.0f;
                print_rate = 0.0f;
            }
            break;
        case ZAN_PRINT_HIDDEN:
            print_rate = 0.0f;
            shown = 0.0f;
            break;
        default:
            break;
    }
}

void ZANTextNode::setup_fade(const ZANTextCommand* command) {
    eased_fade = 0;
    if (command->fade == 0) {
        for (int i = 0; i < 12; i++) {
            color_rate[i] = 0.0f;
        }
        return;
    }
    uint8_t start_channels[12];
    uint8_t target_channels[12];
    four_color_channels(command->start_colors, start_channels);
    four_color_channels(command->target_colors, target_channels);
    if (fade_ease != ZAN_EASE_LINEAR && duration > 0) {
        eased_fade = 1;
        for (int i = 0; i < 12; i++) {
            fade_from[i] = (float)start_channels[i];
            fade_distance[i] = (float)((int)target_channels[i] - (int)start_channels[i]);
            color_rate[i] = 0.0f;
        }
        return;
    }
    for (int i = 0; i < 12; i++) {
        int difference = (int)target_channels[i] - (int)start_channels[i];
        if (duration > 0) {
            color_rate[i] = (float)difference / (float)duration;
        } else {
            colors[i] = (float)target_channels[i];
            color_rate[i] = 0.0f;
        }
    }
}

void ZANTextNode::step_motion() {
    float d = (float)delta;
    position[0] = position[0] + d * velocity[0];
    position[1] = position[1] + d * velocity[1];
    position[2] = position[2] + d * velocity[2];
    if (eased_axes != 0) {
        float share = zan_ease(motion_ease, command_share(elapsed, duration));
        for (int a = 0; a < 3; a++) {
            if (eased_axes & (1 << a))
                position[a] = ease_from[a] + ease_distance[a] * share;
        }
    }
}

void ZANTextNode::step_printing() {
    if (typing_schedule) {
        // The letters whose time has come (all of them once the command's time is up).
        int count = typed;
        if (elapsed >= duration) {
            count = full_length;
        } else {
            while (count < full_length && markup->due[count] <= elapsed)
                count++;
        }
        shown = (float)count;
        text.length = count;
        if (count > typed) {
            emit(ZAN_EVENT_LETTER, typed, count - typed);
            typed = count;
        }
        return;
    }
    shown = shown + (float)delta * print_rate;
    // The print routines read exactly text.length characters: the count stays within the
    // characters the text holds even when a late frame carries `shown` past either end.
    int count = trunc_to_int(shown);
    if (count < 0) {
        count = 0;
    } else if (count > full_length) {
        count = full_length;
    }
    text.length = count;
    if (print_rate > 0.0f && count > typed) {
        emit(ZAN_EVENT_LETTER, typed, count - typed);
        typed = count;
    }
}

void ZANTextNode::step_fade() {
    if (eased_fade) {
        float share = zan_ease(fade_ease, command_share(elapsed, duration));
        for (int i = 0; i < 12; i++) {
            colors[i] = fade_from[i] + fade_distance[i] * share;
        }
        return;
    }
    float d = (float)delta;
    for (int i = 0; i < 12; i++) {
        colors[i] = colors[i] + d * color_rate[i];
    }
}

void ZANTextNode::emit(int kind, int first, int letters) {
    if (events != nullptr && callback != nullptr && (callback_events & kind) != 0) {
        events->push(kind, this, first, letters, callback, callback_data);
    }
}

void ZANTextNode::finish_command() {
    if (queue == nullptr || queue->head == nullptr) {
        return;
    }
    if (ticks_diff(now, end_time) > 0) {
        // Usually negative: pulls motion and printing back from the overshoot of the last frame
        // to exactly where the command ends them.
        delta = ticks_diff(end_time, last_time);
        elapsed = ticks_add(elapsed, delta);
        step_motion();
        step_printing();
        step_opacity();
        emit(ZAN_EVENT_COMMAND_END, -1, 0);
        // The ring turns back to its first command when its last one ends while it loops.
        int turns = queue->loop_count != 0 && queue->head == queue->tail;
        queue->advance();
        if (queue->head == nullptr) {
            emit(ZAN_EVENT_QUEUE_END, -1, 0);
        } else if (turns) {
            emit(ZAN_EVENT_QUEUE_LOOP, -1, 0);
        }
        start_command(end_time);
    }
}

void ZANTextNode::update() {
    now = handler_ticks();
    finish_command();
    if (is_finished()) {
        return;
    }
    delta = ticks_diff(now, last_time);
    last_time = now;
    elapsed = ticks_add(elapsed, delta);
    step_motion();
    step_printing();
    step_fade();
    step_opacity();
    step_letters();
    if (draw != nullptr) {
        draw(this);
    }
}
