// Inline markup of handler texts: {wave} {shake} {rainbow} {fade} {color=RRGGBB} spanning letters
// up to their {/name}, the typewriter's {pause=MS} and {speed=N} (letters per second from there,
// back to the command's pace at {/speed}), and {{ for a literal brace. A text is parsed once,
// when it is added, into the letters shown and ranges over them, plus per-letter marks that the
// drawing reads without parsing anything again. Parsing is one pass over the tags and one over
// the characters, linear in the text's length.
//
// Bad markup (an unknown tag, a spanning tag never closed, a closing tag without its opening, a
// bad number, nesting deeper than ZAN_MARKUP_DEPTH, a brace never closed) is kept as letters,
// drawn as written, and the text's first problem is logged in one line that names the tag and
// its position in the given text. The text is never dropped.
#ifndef ZAN_HANDLER_TEXT_MARKUP_H
#define ZAN_HANDLER_TEXT_MARKUP_H

#include <stdint.h>

#include <zan/base/ZANText.h>

// Deepest nesting of spanning tags.
#define ZAN_MARKUP_DEPTH 8

// Range kinds. The first five are spanning tags and also bits of a letter's marks.
enum ZANMarkupKind {
    ZAN_MARK_WAVE = 0,
    ZAN_MARK_SHAKE = 1,
    ZAN_MARK_RAINBOW = 2,
    ZAN_MARK_FADE = 3,
    ZAN_MARK_COLOR = 4,
    ZAN_MARK_PAUSE = 5,  // the typewriter waits `value` ms before letter `first` (first == end)
    ZAN_MARK_SPEED = 6,  // letters first .. end - 1 are typed at `value` letters per second
    ZAN_MARK_KIND_COUNT = 7
};

// Letters first .. end - 1 of the shown text; `value` is the colour as 0xRRGGBB, the pause in ms
// or the speed in letters per second (0 for the others).
struct ZANMarkupRange {
    int32_t kind;
    int32_t first;
    int32_t end;
    int32_t value;
};

class ZANTextMarkup {
public:
    // Every tag is at least three characters, so a text holds at most this many ranges.
    static const int kMaxRanges = ZAN_TEXT_BUFFER / 3 + 1;

    ZANText shown;  // the letters drawn, tags removed and bad markup kept as written
    ZANMarkupRange ranges[kMaxRanges];
    int32_t range_count;
    uint8_t marks[ZAN_TEXT_BUFFER];    // per shown letter: bit k set inside a range of kind k
    uint32_t colors[ZAN_TEXT_BUFFER];  // per shown letter inside {color}: the innermost 0xRRGGBB
    int32_t due[ZAN_TEXT_BUFFER];      // the typewriter's times, filled by typing_times
    int32_t kinds;                     // bit k set when the text holds a range of kind k
    int32_t problems;                  // bad markup found (each drawn as written)

    ZANTextMarkup();

    // Parses `source`; 1 when all of it was good markup, 0 when some was drawn as written (the
    // first problem logged).
    int parse(const ZANText& source);

    // Milliseconds after the start of typing at which each shown letter appears when typing
    // takes `duration_ms`: the pauses wait, the letters inside {speed} ranges come at their
    // speed, and the others share the time left evenly. Written into due[0 .. shown.length - 1];
    // the last letter's time is the result.
    int32_t typing_times(float duration_ms, int32_t* due) const;
};

#endif  // ZAN_HANDLER_TEXT_MARKUP_H
