// The markup parser: a first pass reads every tag and matches openings with closings on a
// stack of ZAN_MARKUP_DEPTH, a second copies the letters and turns good tags into ranges; then
// the per-letter marks and colours are filled from the ranges.
#include <zan/handler/text_markup.h>

#include <stdio.h>
#include <string.h>

#include <zan/base/debug_log.h>

namespace {

// What a tag of the first pass is.
enum TagType {
    kEscape,    // "{{": one literal brace
    kOpen,      // a spanning tag's opening
    kClose,     // a spanning tag's closing
    kPause,     // {pause=MS}
    kSpeed,     // {speed=N}
    kSpeedEnd,  // {/speed}
    kBad        // drawn as written
};

// The problems, in the words of the log line.
enum Problem { kNone, kUnknown, kBadNumber, kUnclosed, kUnmatched, kTooDeep, kUnterminated };

struct Tag {
    int32_t start;  // position of '{' in the source
    int32_t end;    // one past '}' (one past '{' for an unterminated brace)
    int8_t type;
    int8_t kind;     // ZANMarkupKind of openings, closings, pauses and speeds
    int8_t problem;  // why a kBad tag is bad
    int8_t closed;   // openings: 1 once their closing was found
    int32_t value;
    int32_t range;  // second pass: the range an opening started
};

const char* const kSpanNames[5] = {"wave", "shake", "rainbow", "fade", "color"};

bool name_is(const char* s, int n, const char* name) {
    return (int)strlen(name) == n && memcmp(s, name, (size_t)n) == 0;
}

int span_kind(const char* s, int n) {
    for (int k = 0; k < 5; k++) {
        if (name_is(s, n, kSpanNames[k]))
            return k;
    }
    return -1;
}

// Decimal digits only, 1 to `max_digits` of them, value from `low` to `high`.
bool read_decimal(const char* s, int n, int max_digits, int low, int high, int32_t* out) {
    if (n < 1 || n > max_digits)
        return false;
    int v = 0;
    for (int i = 0; i < n; i++) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        v = v * 10 + (s[i] - '0');
    }
    if (v < low || v > high)
        return false;
    *out = v;
    return true;
}

// Exactly six hex digits.
bool read_rgb(const char* s, int n, int32_t* out) {
    if (n != 6)
        return false;
    int v = 0;
    for (int i = 0; i < n; i++) {
        char c = s[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        v = v * 16 + d;
    }
    *out = v;
    return true;
}

// Reads the tag body s[0 .. n-1] (between the braces) into `tag`.
void classify(const char* s, int n, Tag* tag) {
    tag->type = kBad;
    tag->problem = kUnknown;
    bool closing = n > 0 && s[0] == '/';
    if (closing) {
        s++;
        n--;
    }
    int eq = 0;
    while (eq < n && s[eq] != '=')
        eq++;
    const char* value = s + eq + 1;
    int value_length = eq < n ? n - eq - 1 : -1;  // -1: no '='
    int kind = span_kind(s, eq);
    if (closing) {
        if (value_length >= 0)
            return;
        if (kind >= 0) {
            tag->type = kClose;
            tag->kind = (int8_t)kind;
            tag->problem = kNone;
        } else if (name_is(s, eq, "speed")) {
            tag->type = kSpeedEnd;
            tag->kind = ZAN_MARK_SPEED;
            tag->problem = kNone;
        }
        return;
    }
    if (kind >= 0 && kind != ZAN_MARK_COLOR) {
        if (value_length < 0) {
            tag->type = kOpen;
            tag->kind = (int8_t)kind;
            tag->problem = kNone;
        }
        return;
    }
    // The tags that take a number: a missing or malformed one is a bad number.
    int32_t v = 0;
    if (kind == ZAN_MARK_COLOR) {
        tag->kind = ZAN_MARK_COLOR;
        if (value_length < 0 || !read_rgb(value, value_length, &v)) {
            tag->problem = kBadNumber;
            return;
        }
        tag->type = kOpen;
    } else if (name_is(s, eq, "pause")) {
        tag->kind = ZAN_MARK_PAUSE;
        if (value_length < 0 || !read_decimal(value, value_length, 5, 0, 60000, &v)) {
            tag->problem = kBadNumber;
            return;
        }
        tag->type = kPause;
    } else if (name_is(s, eq, "speed")) {
        tag->kind = ZAN_MARK_SPEED;
        if (value_length < 0 || !read_decimal(value, value_length, 5, 1, 10000, &v)) {
            tag->problem = kBadNumber;
            return;
        }
        tag->type = kSpeed;
    } else {
        return;
    }
    tag->problem = kNone;
    tag->value = v;
}

// The log line of the text's first problem.
void log_problem(const ZANText& source, const Tag& tag, int problems) {
    static const char* const kWords[] = {"",          "unknown tag", "bad number in",
                                         "unclosed tag", "unmatched",   "tag nested deeper than 8",
                                         "unterminated"};
    char shown_tag[40];
    int n = tag.end - tag.start;
    if (n > 32) {
        memcpy(shown_tag, source.buffer + tag.start, 29);
        memcpy(shown_tag + 29, "...", 4);
    } else {
        memcpy(shown_tag, source.buffer + tag.start, (size_t)n);
        shown_tag[n] = 0;
    }
    char line[160];
    if (problems > 1) {
        snprintf(line, sizeof(line), "Markup: %s %s at %d (and %d more)", kWords[tag.problem],
                 shown_tag, tag.start, problems - 1);
    } else {
        snprintf(line, sizeof(line), "Markup: %s %s at %d", kWords[tag.problem], shown_tag,
                 tag.start);
    }
    debug_log.write(line);
}

}  // namespace

ZANTextMarkup::ZANTextMarkup() : range_count(0), kinds(0), problems(0) {
    memset(marks, 0, sizeof(marks));
    memset(colors, 0, sizeof(colors));
}

int ZANTextMarkup::parse(const ZANText& source) {
    const char* src = source.buffer;
    int length = source.length;
    if (length < 0)
        length = 0;
    if (length > ZAN_TEXT_MAX)
        length = ZAN_TEXT_MAX;

    // ---- First pass: the tags, with openings matched to closings ----
    Tag tags[ZAN_TEXT_BUFFER];
    int tag_count = 0;
    int stack[ZAN_MARKUP_DEPTH];
    int depth = 0;
    int i = 0;
    while (i < length) {
        if (src[i] != '{') {
            i++;
            continue;
        }
        Tag& t = tags[tag_count++];
        memset((void*)&t, 0, sizeof(t));
        t.start = i;
        if (i + 1 < length && src[i + 1] == '{') {
            t.type = kEscape;
            t.end = i + 2;
            i += 2;
            continue;
        }
        // A tag ends at the next '}'; another '{' or the end first leaves a lone brace.
        int j = i + 1;
        while (j < length && src[j] != '}' && src[j] != '{')
            j++;
        if (j >= length || src[j] == '{') {
            t.type = kBad;
            t.problem = kUnterminated;
            t.end = i + 1;
            i = i + 1;
            continue;
        }
        t.end = j + 1;
        classify(src + i + 1, j - i - 1, &t);
        i = j + 1;
        if (t.type == kOpen) {
            if (depth == ZAN_MARKUP_DEPTH) {
                t.type = kBad;
                t.problem = kTooDeep;
            } else {
                stack[depth++] = tag_count - 1;
            }
        } else if (t.type == kClose) {
            if (depth > 0 && tags[stack[depth - 1]].kind == t.kind) {
                tags[stack[depth - 1]].closed = 1;
                depth--;
            } else {
                t.type = kBad;
                t.problem = kUnmatched;
            }
        }
    }
    for (int d = 0; d < depth; d++) {
        tags[stack[d]].type = kBad;
        tags[stack[d]].problem = kUnclosed;
    }

    // ---- Second pass: the letters and the ranges ----
    range_count = 0;
    kinds = 0;
    problems = 0;
    int first_bad = -1;
    int out = 0;
    int open_speed = -1;
    int open_ranges[ZAN_MARKUP_DEPTH];
    int open_depth = 0;
    int t = 0;
    for (i = 0; i < length;) {
        if (t >= tag_count || i < tags[t].start) {
            shown.buffer[out++] = src[i++];
            continue;
        }
        Tag& tag = tags[t++];
        i = tag.end;
        switch (tag.type) {
            case kEscape:
                shown.buffer[out++] = '{';
                break;
            case kBad:
                problems++;
                if (first_bad < 0)
                    first_bad = t - 1;
                for (int k = tag.start; k < tag.end; k++)
                    shown.buffer[out++] = src[k];
                break;
            case kOpen:
                ranges[range_count] = {tag.kind, out, out, tag.value};
                open_ranges[open_depth++] = range_count++;
                break;
            case kClose:
                ranges[open_ranges[--open_depth]].end = out;
                break;
            case kPause:
                ranges[range_count++] = {ZAN_MARK_PAUSE, out, out, tag.value};
                break;
            case kSpeed:
            case kSpeedEnd:
                if (open_speed >= 0)
                    ranges[open_speed].end = out;
                open_speed = -1;
                if (tag.type == kSpeed) {
                    open_speed = range_count;
                    ranges[range_count++] = {ZAN_MARK_SPEED, out, out, tag.value};
                }
                break;
        }
    }
    if (open_speed >= 0)
        ranges[open_speed].end = out;
    shown.buffer[out] = 0;
    shown.length = out;

    // ---- Per-letter marks: each range marks its letters, inner colours after outer ones ----
    memset(marks, 0, (size_t)out + 1);
    for (int r = 0; r < range_count; r++) {
        const ZANMarkupRange& range = ranges[r];
        kinds |= 1 << range.kind;
        if (range.kind > ZAN_MARK_COLOR)
            continue;
        for (int k = range.first; k < range.end; k++) {
            marks[k] |= (uint8_t)(1 << range.kind);
            if (range.kind == ZAN_MARK_COLOR)
                colors[k] = (uint32_t)range.value;
        }
    }
    if (first_bad >= 0)
        log_problem(source, tags[first_bad], problems);
    return problems == 0 ? 1 : 0;
}

int32_t ZANTextMarkup::typing_times(float duration_ms, int32_t* due) const {
    // The time the pauses and the {speed} letters take is fixed; the other letters share what
    // is left of the duration evenly (nothing when the fixed part fills it).
    float fixed = 0.0f;
    int paced = 0;
    int covered = 0;  // letters inside {speed} ranges
    for (int r = 0; r < range_count; r++) {
        const ZANMarkupRange& range = ranges[r];
        if (range.kind == ZAN_MARK_PAUSE && range.first < shown.length) {
            fixed += (float)range.value;
        } else if (range.kind == ZAN_MARK_SPEED) {
            int n = range.end - range.first;
            covered += n;
            fixed += (float)n * 1000.0f / (float)range.value;
        }
    }
    paced = shown.length - covered;
    float rest = duration_ms - fixed;
    float step = paced > 0 && rest > 0.0f ? rest / (float)paced : 0.0f;

    // Then each letter in order, the ranges being in the order of their first letter.
    float clock = 0.0f;
    float letter_step = step;
    int speed_end = -1;
    int r = 0;
    for (int k = 0; k < shown.length; k++) {
        if (k == speed_end) {
            letter_step = step;
            speed_end = -1;
        }
        for (; r < range_count && ranges[r].first <= k; r++) {
            if (ranges[r].first != k)
                continue;
            if (ranges[r].kind == ZAN_MARK_PAUSE) {
                clock += (float)ranges[r].value;
            } else if (ranges[r].kind == ZAN_MARK_SPEED && ranges[r].end > k) {
                letter_step = 1000.0f / (float)ranges[r].value;
                speed_end = ranges[r].end;
            }
        }
        clock += letter_step;
        due[k] = (int32_t)clock;
    }
    return shown.length > 0 ? due[shown.length - 1] : 0;
}
