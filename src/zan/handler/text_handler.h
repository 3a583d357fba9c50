/// \file
/// The text handler: timed text commands, the animated text node, command queues that may loop,
/// and the handler that advances, draws and removes every node once per frame.
//
// Index of this file (each part begins at its "[SECTION]" line):
//   Codes       the values of the command record's mode fields
//   Command     ZANTextCommand, one timed command
//   Queue       ZANTextQueueEntry and ZANTextQueue, a node's commands (a ring when looping)
//   Node        ZANTextNode, one animated text
//   Handler     ZANTextNodeEntry, ZANTextNodeList and ZANTextHandler, every text of the program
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

// [SECTION] Codes
// ---- Codes of the command record's fields (the handler dispatches on these values) ----

/// Axes of a position: the left and right edges of the line box and the vertical position. The
/// print routines place a line between left_x and right_x by its alignment, so moving a text
/// sideways means moving the edge (or, centred, both edges) that its alignment uses.
enum ZANAxis {
    ZAN_AXIS_LEFT_X = 0,   ///< the left edge of the line box, pixels from the surface's left
    ZAN_AXIS_RIGHT_X = 1,  ///< the right edge of the line box, pixels from the surface's left
    ZAN_AXIS_Y = 2         ///< the top of the text, pixels from the surface's top
};

/// `position_mode`, applied to an axis once at command start. Any other value (ZAN_POSITION_KEEP)
/// leaves the axis where it stands.
enum ZANPositionMode {
    ZAN_POSITION_SET = 0,       ///< axis = position
    ZAN_POSITION_ADD = 1,       ///< axis = axis + position
    ZAN_POSITION_SUBTRACT = 2,  ///< axis = axis - position
    ZAN_POSITION_KEEP = -1      ///< the axis stays where it stands
};

/// `velocity_mode`, fixing an axis's velocity for the whole command. Any other value
/// (ZAN_VELOCITY_KEEP) keeps the previous command's velocity.
enum ZANVelocityMode {
    ZAN_VELOCITY_STOP = 0,     ///< no motion
    ZAN_VELOCITY_SPEED = 1,    ///< `velocity` pixels per second
    ZAN_VELOCITY_MOVE_BY = 2,  ///< `velocity` pixels over the command's duration
    ZAN_VELOCITY_MOVE_TO = 3,  ///< to the co-ordinate `velocity` over the command's duration
    ZAN_VELOCITY_KEEP = -1     ///< the previous command's velocity goes on
};

/// `print_mode`: how many characters are shown during the command. Any other value
/// (ZAN_PRINT_KEEP) keeps the previous command's count and rate.
enum ZANPrintMode {
    ZAN_PRINT_WHOLE = 0,     ///< all of them, throughout
    ZAN_PRINT_TYPE_IN = 1,   ///< from none to all, evenly over the duration
    ZAN_PRINT_TYPE_OUT = 2,  ///< from all to none, evenly over the duration
    ZAN_PRINT_HIDDEN = 3,    ///< none (the text still moves)
    ZAN_PRINT_KEEP = -1      ///< the previous command's count and rate go on
};

/// `style_group`: the layout family. With `style` (a ZANColorStyle, <zan/text/print_codes.h>) it
/// selects how the node is drawn; outside those ranges the previous family and style stay.
enum ZANStyleGroup {
    ZAN_GROUP_LINE = 0,       ///< one line between left_x and right_x, placed by `alignment`
    ZAN_GROUP_PARAGRAPH = 1,  ///< word-wrapped to the width right_x - left_x
    ZAN_GROUP_INITIAL = 2,    ///< the same, opened by an initial capital in cap_font
    ZAN_GROUP_COUNT = 3       ///< the number of families (not a family)
};

/// `opacity_mode` of a command: how the text's opacity (0: nothing shows, 255: opaque, where
/// every text starts) changes during it. Opacity below 255 blends the text over what is there
/// (see ZANFont::opacity).
enum ZANOpacityMode {
    ZAN_OPACITY_KEEP = 0,  ///< the opacity the text has (a fade's end carries into later commands)
    ZAN_OPACITY_SET = 1,   ///< `start_opacity` throughout the command
    ZAN_OPACITY_FADE = 2   ///< from `start_opacity` to `target_opacity` along `opacity_ease`
};

// [SECTION] Command
/// One timed command: where the text goes, how it is printed and how its colours change for
/// `duration` milliseconds. Filled in by the caller (or by ZANScript, <zan/handler/text_script.h>)
/// and copied whole into a queue; the caller's record can then be changed and queued again.
class ZANTextCommand {
public:
    int32_t duration;    ///< length in milliseconds (give a positive value)
    ZANFont* font;       ///< the font the text is drawn with (not owned; required)
    ZANFont* cap_font;   ///< the initial capital's font (not owned); read by ZAN_GROUP_INITIAL
    int32_t cap_lines;   ///< lines the initial capital spans; read by ZAN_GROUP_INITIAL
    ZANBitmap* surface;  ///< the surface drawn on (not owned; required)
    /// Per axis (ZANAxis): a ZANPositionMode applied at command start.
    int32_t position_mode[3];
    int32_t position[3];  ///< per axis: the pixels `position_mode` sets, adds or subtracts
    /// Per axis (ZANAxis): a ZANVelocityMode.
    int32_t velocity_mode[3];
    /// Per axis: the speed (pixels per second), distance or target co-ordinate (pixels) of its
    /// `velocity_mode`.
    int32_t velocity[3];
    int32_t style_group;  ///< a ZANStyleGroup
    int32_t style;        ///< a ZANColorStyle: which colours of start_colors are used
    /// A ZANAlignment, handed to the print routine unchanged: lines take 0 to 3, paragraphs 0
    /// to 4.
    int32_t alignment;
    ZANFourColors start_colors;   ///< colours 1 to 4 at command start
    ZANFourColors target_colors;  ///< colours 1 to 4 at the command's end, when `fade` is set
    int32_t fade;                 ///< 0: the colours hold; else they fade over `duration`
    int32_t print_mode;           ///< a ZANPrintMode

    // ---- Beyond the fields above; all zero, the command runs exactly as the fields above say ----
    /// A ZANEase for the axes moved by a distance or to a co-ordinate (ZAN_VELOCITY_MOVE_BY and
    /// ZAN_VELOCITY_MOVE_TO; a speed stays even). ZAN_EASE_LINEAR (0) is the even motion.
    int32_t motion_ease;
    /// A ZANEase for the colour fade and the per-letter fades. ZAN_EASE_LINEAR (0) is the even
    /// fade.
    int32_t fade_ease;
    ZANLetterEffects effects;  ///< per-letter effects during the command
    /// Called from the handler's update(), after the frame's drawing, for the events of this
    /// command whose ZANTextEventKind bits are in `callback_events` (none when it is null).
    ZANTextCallback callback;
    void* callback_data;      ///< handed to `callback` as it is
    int32_t callback_events;  ///< the ZANTextEventKind bits `callback` is called for
    /// A ZANOpacityMode: ZAN_OPACITY_KEEP (0) leaves the opacity as it stands.
    int32_t opacity_mode;
    /// The opacity (0-255) held by ZAN_OPACITY_SET, and where ZAN_OPACITY_FADE starts.
    int32_t start_opacity;
    /// Where ZAN_OPACITY_FADE ends, at the command's end (0-255).
    int32_t target_opacity;
    /// The ZANEase of the opacity fade; ZAN_EASE_LINEAR (0) is an even fade.
    int32_t opacity_ease;

    /// Every field zero: null pointers, black colours, every mode 0.
    ZANTextCommand();
};

// [SECTION] Queue
/// One command of a queue.
class ZANTextQueueEntry {
public:
    ZANTextQueueEntry* prev;  ///< the command before, or null (in a ring the head's is the tail)
    ZANTextQueueEntry* next;  ///< the command after, or null (in a ring the tail's is the head)
    ZANTextCommand* command;  ///< owned copy

    /// An unlinked entry without a command.
    ZANTextQueueEntry();
    /// Unlinks itself from its neighbours and frees its command copy.
    ~ZANTextQueueEntry();
    /// Not copyable: it owns its command copy.
    ///@{
    ZANTextQueueEntry(const ZANTextQueueEntry&) = delete;
    ZANTextQueueEntry& operator=(const ZANTextQueueEntry&) = delete;
    ///@}
};

/// A node's commands in order; the head is the running command. set_loop closes the list into a
/// ring whose commands repeat `loop_count` more passes (for ever when negative).
class ZANTextQueue {
public:
    ZANTextQueueEntry* head;  ///< the running command; null when the queue is empty (ended)
    ZANTextQueueEntry* tail;  ///< the last command of a pass
    int32_t loop_count;       ///< passes still to repeat: 0 none, negative for ever

    /// An empty queue that does not loop.
    ZANTextQueue();
    /// Releases every command.
    ~ZANTextQueue();
    /// Not copyable: it owns its commands.
    ///@{
    ZANTextQueue(const ZANTextQueue&) = delete;
    ZANTextQueue& operator=(const ZANTextQueue&) = delete;
    ///@}

    /// Appends a heap copy of the command (into the ring, when the queue loops). 0 when no
    /// command is given.
    int add_command(const ZANTextCommand* command);
    /// Moves on to the next command: releases the finished one, or turns the ring.
    void advance();
    /// Sets the loop count and closes the ring. An empty queue is left unchanged (result 0).
    int set_loop(int count);
    /// Moves every command of `other` to the end of this queue, in order, leaving `other` empty.
    void append_queue(ZANTextQueue* other);
    /// Releases every command and leaves the queue empty and not looping.
    void clear();
};

// [SECTION] Node
class ZANTextNode;
/// Draws a node in one layout family (line, paragraph, initial capital).
typedef void (*ZANTextDrawRoutine)(ZANTextNode* node);

/// ZANTextNode::typed while the typewriter is not typing in.
#define ZAN_NOT_TYPING 0x7fffffff

/// One animated text: its characters, position, colours and characters shown, run by the
/// commands of its queue, the head of which is the current command.
class ZANTextNode {
public:
    int32_t level;  ///< the level it was added at (ZANTextHandler::purge_level removes by it)
    /// The characters drawn: the whole text, cut to the characters shown this frame
    /// (`text.length` follows `shown`).
    ZANText text;
    /// The current command's fonts, lines of the initial capital and surface (none owned).
    ///@{
    ZANFont* font;
    ZANFont* cap_font;
    int32_t cap_lines;
    ZANBitmap* surface;
    ///@}
    float shown;          ///< characters shown, 0 .. full_length (fractional while typing)
    float print_rate;     ///< characters per millisecond `shown` changes by (negative: typing out)
    int32_t full_length;  ///< characters of the whole text
    float position[3];    ///< per ZANAxis: pixels
    float velocity[3];    ///< per ZANAxis: pixels per millisecond of the even motion
    /// Colours 1 to 4 as red, green, blue (r1, g1, b1, ... b4), 0..255 each.
    float colors[12];
    float color_rate[12];  ///< per channel of `colors`: change per millisecond of an even fade
    int32_t duration;      ///< the current command's length, milliseconds
    int32_t now;           ///< the tick count of this frame
    int32_t last_time;     ///< the tick count the node was last stepped to
    int32_t delta;         ///< milliseconds the node was stepped by this frame
    int32_t end_time;      ///< the tick count at which the current command ends
    int32_t alignment;     ///< the current command's ZANAlignment
    ZANTextQueue* queue;  ///< owned
    /// The node's layout family (a ZANStyleGroup's draw entry; null: the node draws nothing),
    /// as the last command that named a valid one set it.
    ZANTextDrawRoutine draw;
    /// The node's colour style (a ZANColorStyle), as the last command that named a valid one
    /// set it.
    int32_t style;
    /// Run on each glyph of the text as it is drawn (<zan/text/placed_glyph.h>); none at first
    /// (the font's own glyph_hook then applies). Set it on the node add_text appended (the
    /// handler's tail) before the next update.
    ZANGlyphHook glyph_hook;

    // ---- Easing, callbacks, markup and letter effects ----
    int32_t born;          ///< the tick count when the text was added
    int32_t elapsed;       ///< milliseconds since the current command started
    /// The current command's curves (ZANEase) of the motion and of the fade.
    ///@{
    int32_t motion_ease;
    int32_t fade_ease;
    ///@}
    /// Bit a: axis a moves along motion_ease from ease_from by ease_distance.
    int32_t eased_axes;
    float ease_from[3];      ///< per ZANAxis: the eased motion's start, pixels
    float ease_distance[3];  ///< per ZANAxis: the eased motion's whole way, pixels
    int32_t eased_fade;  ///< 1: the colours move along fade_ease from fade_from by fade_distance
    float fade_from[12];      ///< per channel of `colors`: the eased fade's start
    float fade_distance[12];  ///< per channel of `colors`: the eased fade's whole change
    ZANLetterEffects effects;  ///< the current command's
    /// The current command's callback, its data and its event bits.
    ///@{
    ZANTextCallback callback;
    void* callback_data;
    int32_t callback_events;
    ///@}
    ZANTextEventList* events;  ///< where events go (the handler's list; null: none are kept)
    ZANTextMarkup* markup;     ///< owned; null for a text added without markup
    int32_t typing_schedule;   ///< 1: the typewriter follows the markup's pauses and speeds
    int32_t typed;             ///< letters the typewriter has reported as shown in this command
    int32_t letters_active;    ///< 1 while the command or the markup moves or colours letters
    ZANLetterFrame letter_frame;  ///< the effects' values for this frame's drawing
    /// Per letter, a gradient table of its own for the styles that paint glyph rows, when its
    /// colours change (owned; made when a command first needs them, reused every frame after).
    ZANColorGradientTable* letter_tables;
    int32_t letter_table_count;  ///< entries of letter_tables (0 while there are none)
    ZANGlyphHook chained_hook;  ///< the program's own hook while the effects' hook runs

    /// \name Opacity
    ///@{
    /// The text's opacity for this frame's drawing, 0 (nothing shows) to 255 (opaque, the
    /// start); drawn rounded to the nearest whole value.
    float opacity;
    int32_t opacity_fading;  ///< 1 while the current command fades the opacity
    int32_t opacity_ease;    ///< the fade's curve (a ZANEase)
    float opacity_from;      ///< where the fade starts
    float opacity_distance;  ///< how far it goes by the command's end
    ///@}

    /// Only the text is set here; init sets everything else.
    ZANTextNode();
    /// Destroys the queue with every command copy in it.
    ~ZANTextNode();
    /// Not copyable: it owns its queue, its markup and its letter tables.
    ///@{
    ZANTextNode(const ZANTextNode&) = delete;
    ZANTextNode& operator=(const ZANTextNode&) = delete;
    ///@}

    /// Takes the text, the queue (owned from now on) and the level, and starts the first
    /// command at the current tick count.
    void init(ZANText new_text, ZANTextQueue* new_queue, int new_level);
    /// True when its queue has ended (no command left): the handler removes it.
    bool is_finished() const;

    /// Loads the head command with `start` as its start time; nothing when the queue is empty.
    void start_command(int start);
    /// One frame: finish the current command if its time is up, then step and draw.
    void update();
    /// When the current command's time is up: steps the node back or on to exactly the
    /// command's end, reports the end (and the queue's loop or end), moves the queue on and
    /// starts the next command at the end time.
    void finish_command();

    /// Applies the command's position modes, then sets each axis's velocity (or its eased way).
    void setup_motion(const ZANTextCommand* command);
    /// Sets one axis's (a ZANAxis) velocity from a ZANVelocityMode and its value; a distance
    /// or target with no time to move in is reached at once.
    void set_velocity(int axis, int mode, int value);
    /// Sets the characters shown and their rate from the command's ZANPrintMode.
    void setup_printing(const ZANTextCommand* command);
    /// Sets the colours' rates (or eased way) towards the command's target colours.
    void setup_fade(const ZANTextCommand* command);
    /// Takes the command's layout family and colour style when they are valid.
    void select_draw_routine(const ZANTextCommand* command);
    /// Reads the command's opacity mode at command start.
    void setup_opacity(const ZANTextCommand* command);

    /// One frame's step of `delta` milliseconds: the motion, the characters shown (reporting
    /// letters typed) and the fade.
    ///@{
    void step_motion();
    void step_printing();
    void step_fade();
    /// Moves a fading opacity to its value at the command's elapsed time.
    void step_opacity();
    ///@}
    /// The opacity the text is drawn at this frame (0-255), or -1 when it is not drawn: 0, or
    /// below 255 on a 16-bit surface (refused, logged once per text).
    int drawn_opacity();

    /// Reads the command's and the markup's letter effects (at command start) and works out
    /// their values for the frame about to be drawn.
    void setup_letters();
    /// Works out the letter effects' values for the frame about to be drawn.
    void step_letters();

    /// Hands an event of the current command to the event list, when its callback asks for it.
    void emit(int kind, int first, int letters);
};

// [SECTION] Handler
/// One entry of the node list.
class ZANTextNodeEntry {
public:
    ZANTextNodeEntry* prev;  ///< the entry before, or null at the head
    ZANTextNodeEntry* next;  ///< the entry after, or null at the tail
    ZANTextNode* node;  ///< owned

    /// An unlinked entry without a node.
    ZANTextNodeEntry();
    /// Unlinks itself from its neighbours and destroys its node.
    ~ZANTextNodeEntry();
    /// Not copyable: it owns its node.
    ///@{
    ZANTextNodeEntry(const ZANTextNodeEntry&) = delete;
    ZANTextNodeEntry& operator=(const ZANTextNodeEntry&) = delete;
    ///@}
};

/// The list of live nodes, in the order they are updated and drawn.
class ZANTextNodeList {
public:
    ZANTextNodeEntry* head;  ///< the first entry, or null when the list is empty
    ZANTextNodeEntry* tail;  ///< the last entry, or null when the list is empty

    /// An empty list.
    ZANTextNodeList();
    /// Leaves the entries alone.
    ~ZANTextNodeList();

    /// Appends an entry for `node`, which the list owns from now on.
    void append_node(ZANTextNode* node);
    /// Takes the entry out and destroys it with its node; a null entry changes nothing.
    void remove_node(ZANTextNodeEntry* entry);
    /// Updates (steps and draws) every node in order.
    void update_nodes();
    /// Removes the nodes whose queues ended; gives how many.
    int remove_finished_nodes();
    /// Moves every node's times `ms` milliseconds later (the time spent paused).
    void shift_times(int ms);
};

/// Every animated text of the program: advanced, drawn and removed frame by frame, grouped in
/// levels that can be removed together, and paused as a whole.
class ZANTextHandler : public ZANTextNodeList {
public:
    int32_t pause_time;  ///< the tick count when pause() took effect
    int32_t node_count;  ///< nodes in the list
    int32_t paused;      ///< 1 between pause() and resume(): update() does nothing

    /// An empty handler, not paused.
    ZANTextHandler();
    /// Nodes still present are not released (the program is ending).
    ~ZANTextHandler();
    /// Not copyable: it owns the program's texts.
    ///@{
    ZANTextHandler(const ZANTextHandler&) = delete;
    ZANTextHandler& operator=(const ZANTextHandler&) = delete;
    ///@}

    ZANTextEventList events;  ///< the frame's events, handed out at the end of update()
    int32_t updating;         ///< 1 while update() runs: a callback's update() does nothing

    /// Adds a node running `queue` (owned from now on); its first command starts now. The text
    /// is drawn as it is, braces included.
    void add_text(ZANText text, ZANTextQueue* queue, int level);
    /// The same for a text with inline markup (<zan/handler/text_markup.h>): the tags are read
    /// once, here, and the letters between them drawn.
    void add_marked_text(ZANText text, ZANTextQueue* queue, int level);
    /// Steps and draws every node, then calls the callbacks of the frame's events in the order
    /// they happened, then removes the nodes whose queues ended.
    void update();
    /// Removes every node at once.
    void clear();
    /// Removes every node added at `level`, with a log line for the call and one per node.
    void purge_level(int level);
    /// Stops the texts: update() does nothing until resume(). A second pause while paused is
    /// ignored.
    void pause();
    /// Goes on where pause() stopped: every node's times move on by the time spent paused, so
    /// no command loses time. Without a pause it does nothing.
    void resume();
};

/// The program's one text handler.
extern ZANTextHandler text_handler;

#endif  // ZAN_HANDLER_TEXT_HANDLER_H
