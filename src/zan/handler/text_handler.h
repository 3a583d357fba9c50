// The text handler: timed text commands, the animated text node, command queues that may loop,
// and the handler that advances, draws and removes every node once per frame.
#ifndef ZAN_HANDLER_TEXT_HANDLER_H
#define ZAN_HANDLER_TEXT_HANDLER_H

#include <stdint.h>

#include <zan/base/ZANText.h>
#include <zan/color/colors.h>
#include <zan/handler/easing.h>
#include <zan/handler/letter_effects.h>
#include <zan/handler/letter_look.h>
#include <zan/handler/text_events.h>
#include <zan/text/placed_glyph.h>
#include <zan/text/print_codes.h>

class ZANFont;
class ZANBitmap;
class ZANTextMarkup;

// ---- Codes of the command record's fields (the handler dispatches on these values) ----

// Axes of a position: the left and right edges of the line box and the vertical position. The
// print routines place a line between left_x and right_x by its alignment, so moving a text
// sideways means moving the edge (or, centred, both edges) that its alignment uses.
enum ZANAxis { ZAN_AXIS_LEFT_X = 0, ZAN_AXIS_RIGHT_X = 1, ZAN_AXIS_Y = 2 };

// `position_mode`, applied to an axis once at command start. Any other value (ZAN_POSITION_KEEP)
// leaves the axis where it stands.
enum ZANPositionMode {
    ZAN_POSITION_SET = 0,       // axis = position
    ZAN_POSITION_ADD = 1,       // axis = axis + position
    ZAN_POSITION_SUBTRACT = 2,  // axis = axis - position
    ZAN_POSITION_KEEP = -1
};

// `velocity_mode`, fixing an axis's velocity for the whole command. Any other value
// (ZAN_VELOCITY_KEEP) keeps the previous command's velocity.
enum ZANVelocityMode {
    ZAN_VELOCITY_STOP = 0,     // no motion
    ZAN_VELOCITY_SPEED = 1,    // `velocity` pixels per second
    ZAN_VELOCITY_MOVE_BY = 2,  // `velocity` pixels over the command's duration
    ZAN_VELOCITY_MOVE_TO = 3,  // to the co-ordinate `velocity` over the command's duration
    ZAN_VELOCITY_KEEP = -1
};

// `print_mode`: how many characters are shown during the command. Any other value
// (ZAN_PRINT_KEEP) keeps the previous command's count and rate.
enum ZANPrintMode {
    ZAN_PRINT_WHOLE = 0,     // all of them, throughout
    ZAN_PRINT_TYPE_IN = 1,   // from none to all, evenly over the duration
    ZAN_PRINT_TYPE_OUT = 2,  // from all to none, evenly over the duration
    ZAN_PRINT_HIDDEN = 3,    // none (the text still moves)
    ZAN_PRINT_KEEP = -1
};

// `style_group`: the layout family. With `style` (a ZANColorStyle, <zan/text/print_codes.h>) it
// selects how the node is drawn; outside those ranges the previous family and style stay.
enum ZANStyleGroup {
    ZAN_GROUP_LINE = 0,       // one line between left_x and right_x, placed by `alignment`
    ZAN_GROUP_PARAGRAPH = 1,  // word-wrapped to the width right_x - left_x
    ZAN_GROUP_INITIAL = 2,    // the same, opened by an initial capital in cap_font
    ZAN_GROUP_COUNT = 3
};

/// `opacity_mode` of a command: how the text's opacity (0: nothing shows, 255: opaque, where
/// every text starts) changes during it. Opacity below 255 blends the text over what is there
/// on 32-bit surfaces; on 16-bit ones a text below 255 (and above 0) is not drawn, with one log
/// line per text.
enum ZANOpacityMode {
    ZAN_OPACITY_KEEP = 0,  ///< the opacity the text has (a fade's end carries into later commands)
    ZAN_OPACITY_SET = 1,   ///< `start_opacity` throughout the command
    ZAN_OPACITY_FADE = 2   ///< from `start_opacity` to `target_opacity` along `opacity_ease`
};

// One timed command: where the text goes, how it is printed and how its colours change for
// `duration` milliseconds. Filled in by the caller (or by ZANScript, <zan/handler/text_script.h>)
// and copied whole into a queue; the caller's record can then be changed and queued again.
class ZANTextCommand {
public:
    int32_t duration;    // length in milliseconds (give a positive value)
    ZANFont* font;       // the font the text is drawn with (not owned; required)
    ZANFont* cap_font;   // font of the initial capital (not owned); read by ZAN_GROUP_INITIAL only
    int32_t cap_lines;   // lines the initial capital spans; read by ZAN_GROUP_INITIAL only
    ZANBitmap* surface;  // the surface drawn on (not owned; required)
    // Per axis (ZANAxis): a ZANPositionMode applied at command start with `position` pixels.
    int32_t position_mode[3];
    int32_t position[3];
    // Per axis: a ZANVelocityMode with its speed, distance or target co-ordinate in `velocity`.
    int32_t velocity_mode[3];
    int32_t velocity[3];
    int32_t style_group;  // a ZANStyleGroup
    int32_t style;        // a ZANColorStyle: which colours of start_colors are used
    // A ZANAlignment, handed to the print routine unchanged: lines take 0 to 3, paragraphs 0 to 4.
    int32_t alignment;
    ZANFourColors start_colors;   // colours 1 to 4 at command start
    ZANFourColors target_colors;  // colours 1 to 4 at the command's end, when `fade` is set
    int32_t fade;                 // 0: the colours hold; any other value: they fade over `duration`
    int32_t print_mode;           // a ZANPrintMode

    // ---- Beyond the fields above; all zero, the command runs exactly as the fields above say ----
    // A ZANEase for the axes moved by a distance or to a co-ordinate (ZAN_VELOCITY_MOVE_BY and
    // ZAN_VELOCITY_MOVE_TO; a speed stays even) and one for the colour fade and the per-letter
    // fades. ZAN_EASE_LINEAR (0) is the even motion and fade above.
    int32_t motion_ease;
    int32_t fade_ease;
    ZANLetterEffects effects;  // per-letter effects during the command
    // Called from the handler's update(), after the frame's drawing, for the events of this
    // command whose ZANTextEventKind bits are in `callback_events` (none when it is null).
    ZANTextCallback callback;
    void* callback_data;
    int32_t callback_events;
    /// A ZANOpacityMode: ZAN_OPACITY_KEEP (0) leaves the opacity as it stands.
    int32_t opacity_mode;
    /// The opacity (0-255) held by ZAN_OPACITY_SET, and where ZAN_OPACITY_FADE starts.
    int32_t start_opacity;
    /// Where ZAN_OPACITY_FADE ends, at the command's end (0-255).
    int32_t target_opacity;
    /// The ZANEase of the opacity fade; ZAN_EASE_LINEAR (0) is an even fade.
    int32_t opacity_ease;

    // Every field zero: null pointers, black colours, every mode 0.
    ZANTextCommand();
};

class ZANTextQueueEntry {
public:
    ZANTextQueueEntry* prev;
    ZANTextQueueEntry* next;
    ZANTextCommand* command;  // owned copy

    ZANTextQueueEntry();
    // Unlinks itself from its neighbours and frees its command copy.
    ~ZANTextQueueEntry();
    ZANTextQueueEntry(const ZANTextQueueEntry&) = delete;
    ZANTextQueueEntry& operator=(const ZANTextQueueEntry&) = delete;
};

// A node's commands in order; the head is the running command. set_loop closes the list into a
// ring whose commands repeat `loop_count` more passes (for ever when negative).
class ZANTextQueue {
public:
    ZANTextQueueEntry* head;
    ZANTextQueueEntry* tail;
    int32_t loop_count;

    ZANTextQueue();
    ~ZANTextQueue();
    ZANTextQueue(const ZANTextQueue&) = delete;
    ZANTextQueue& operator=(const ZANTextQueue&) = delete;

    // Appends a heap copy of the command (into the ring, when the queue loops). 0 when no
    // command is given.
    int add_command(const ZANTextCommand* command);
    // Moves on to the next command: releases the finished one, or turns the ring.
    void advance();
    // Sets the loop count and closes the ring. An empty queue is left unchanged (result 0).
    int set_loop(int count);
    // Moves every command of `other` to the end of this queue, in order, leaving `other` empty.
    void append_queue(ZANTextQueue* other);
    // Releases every command and leaves the queue empty and not looping.
    void clear();
};

class ZANTextNode;
typedef void (*ZANTextDrawRoutine)(ZANTextNode* node);

// ZANTextNode::typed while the typewriter is not typing in.
#define ZAN_NOT_TYPING 0x7fffffff

// One animated text: its characters, position, colours and characters shown, run by the
// commands of its queue, the head of which is the current command.
class ZANTextNode {
public:
    int32_t level;
    ZANText text;
    ZANFont* font;
    ZANFont* cap_font;
    int32_t cap_lines;
    ZANBitmap* surface;
    float shown;
    float print_rate;
    int32_t full_length;
    float position[3];
    float velocity[3];
    float colors[12];
    float color_rate[12];
    int32_t duration;
    int32_t now;
    int32_t last_time;
    int32_t delta;
    int32_t end_time;
    int32_t alignment;
    ZANTextQueue* queue;  // owned
    // The node's layout family (a ZANStyleGroup's draw entry; null: the node draws nothing) and
    // colour style (a ZANColorStyle), as the last command that named valid ones set them.
    ZANTextDrawRoutine draw;
    int32_t style;
    // Run on each glyph of the text as it is drawn (<zan/text/placed_glyph.h>); none at first
    // (the font's own glyph_hook then applies). Set it on the node add_text appended (the
    // handler's tail) before the next update.
    ZANGlyphHook glyph_hook;

    // ---- Easing, callbacks, markup and letter effects ----
    int32_t born;          // the tick count when the text was added
    int32_t elapsed;       // milliseconds since the current command started
    int32_t motion_ease;   // the current command's curves (ZANEase)
    int32_t fade_ease;
    int32_t eased_axes;    // bit a: axis a moves along motion_ease from ease_from by ease_distance
    float ease_from[3];
    float ease_distance[3];
    int32_t eased_fade;    // 1: the colours move along fade_ease from fade_from by fade_distance
    float fade_from[12];
    float fade_distance[12];
    ZANLetterEffects effects;  // the current command's
    ZANTextCallback callback;  // the current command's callback, its data and its event bits
    void* callback_data;
    int32_t callback_events;
    ZANTextEventList* events;  // where events go (the handler's list; null: none are kept)
    ZANTextMarkup* markup;     // owned; null for a text added without markup
    int32_t typing_schedule;   // 1: the typewriter follows the markup's pauses and speeds
    int32_t typed;             // letters the typewriter has reported as shown in this command
    int32_t letters_active;    // 1 while the command or the markup moves or colours letters
    ZANLetterFrame letter_frame;  // the effects' values for this frame's drawing
    // Per letter, a gradient table of its own for the styles that paint glyph rows, when its
    // colours change (owned; made when a command first needs them, reused every frame after).
    ZANColorGradientTable* letter_tables;
    int32_t letter_table_count;
    ZANGlyphHook chained_hook;  // the program's own hook while the effects' hook runs

    // ---- Opacity ----
    /// The text's opacity for this frame's drawing, 0 (nothing shows) to 255 (opaque, the
    /// start); drawn rounded to the nearest whole value.
    float opacity;
    /// The current command's opacity fade: along `opacity_ease` from `opacity_from` by
    /// `opacity_distance` over the command (opacity_fading 0: the opacity holds).
    int32_t opacity_fading;
    int32_t opacity_ease;
    float opacity_from;
    float opacity_distance;
    /// 1 once the text has logged that its 16-bit surface refused an opacity below 255.
    int32_t opacity_refusal_said;

    // Only the text is set here; init sets everything else.
    ZANTextNode();
    // Destroys the queue with every command copy in it.
    ~ZANTextNode();
    ZANTextNode(const ZANTextNode&) = delete;
    ZANTextNode& operator=(const ZANTextNode&) = delete;

    // Takes the text, the queue (owned from now on) and the level, and starts the first
    // command at the current tick count.
    void init(ZANText new_text, ZANTextQueue* new_queue, int new_level);
    bool is_finished() const;

    // Loads the head command with `start` as its start time; nothing when the queue is empty.
    void start_command(int start);
    // One frame: finish the current command if its time is up, then step and draw.
    void update();
    void finish_command();

    void setup_motion(const ZANTextCommand* command);
    void set_velocity(int axis, int mode, int value);
    void setup_printing(const ZANTextCommand* command);
    void setup_fade(const ZANTextCommand* command);
    void select_draw_routine(const ZANTextCommand* command);
    /// Reads the command's opacity mode at command start.
    void setup_opacity(const ZANTextCommand* command);

    void step_motion();
    void step_printing();
    void step_fade();
    /// Moves a fading opacity to its value at the command's elapsed time.
    void step_opacity();
    /// The opacity the text is drawn at this frame (0-255), or -1 when it is not drawn: 0, or
    /// below 255 on a 16-bit surface (refused, logged once per text).
    int drawn_opacity();

    // Reads the command's and the markup's letter effects (at command start) and works out
    // their values for the frame about to be drawn.
    void setup_letters();
    void step_letters();

    // Hands an event of the current command to the event list, when its callback asks for it.
    void emit(int kind, int first, int letters);
};

class ZANTextNodeEntry {
public:
    ZANTextNodeEntry* prev;
    ZANTextNodeEntry* next;
    ZANTextNode* node;  // owned

    ZANTextNodeEntry();
    // Unlinks itself from its neighbours and destroys its node.
    ~ZANTextNodeEntry();
    ZANTextNodeEntry(const ZANTextNodeEntry&) = delete;
    ZANTextNodeEntry& operator=(const ZANTextNodeEntry&) = delete;
};

// The list of live nodes, in the order they are updated and drawn.
class ZANTextNodeList {
public:
    ZANTextNodeEntry* head;
    ZANTextNodeEntry* tail;

    ZANTextNodeList();
    ~ZANTextNodeList();

    void append_node(ZANTextNode* node);
    void remove_node(ZANTextNodeEntry* entry);
    void update_nodes();
    int remove_finished_nodes();
    void shift_times(int ms);
};

// Every animated text of the program: advanced, drawn and removed frame by frame, grouped in
// levels that can be removed together, and paused as a whole.
class ZANTextHandler : public ZANTextNodeList {
public:
    int32_t pause_time;
    int32_t node_count;
    int32_t paused;

    ZANTextHandler();
    // Nodes still present are not released (the program is ending).
    ~ZANTextHandler();
    ZANTextHandler(const ZANTextHandler&) = delete;
    ZANTextHandler& operator=(const ZANTextHandler&) = delete;

    ZANTextEventList events;  // the frame's events, handed out at the end of update()
    int32_t updating;         // 1 while update() runs: a callback's update() does nothing

    // Adds a node running `queue` (owned from now on); its first command starts now. The text
    // is drawn as it is, braces included.
    void add_text(ZANText text, ZANTextQueue* queue, int level);
    // The same for a text with inline markup (<zan/handler/text_markup.h>): the tags are read
    // once, here, and the letters between them drawn.
    void add_marked_text(ZANText text, ZANTextQueue* queue, int level);
    // Steps and draws every node, then calls the callbacks of the frame's events in the order
    // they happened, then removes the nodes whose queues ended.
    void update();
    void clear();
    void purge_level(int level);
    void pause();
    void resume();
};

extern ZANTextHandler text_handler;

#endif  // ZAN_HANDLER_TEXT_HANDLER_H
