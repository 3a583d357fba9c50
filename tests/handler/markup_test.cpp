// Inline markup: a table of good and bad texts with the letters shown, the ranges found and the
// exact log line; the typewriter's pauses and speeds on the virtual clock; texts added without
// markup keep their braces.
#include <string>

#include <zan/handler/text_markup.h>
#include <zan/handler/text_script.h>

#include "handler_fixture.h"

namespace {

// The ranges as one line: "wave 6-11", "color 0-3 #FF8000", "pause 1 250", "speed 2-4 20".
std::string describe(const ZANTextMarkup& m) {
    // kNames is indexed by g.kind for the kinds that carry no value, so its order has to follow
    // the ZAN_MARK_ numbering.
    static const char* const kNames[] = {"wave",  "shake", "rainbow", "fade",
                                         "color", "pause", "speed"};
    std::string out;
    char part[64];
    for (int r = 0; r < m.range_count; r++) {
        const ZANMarkupRange& g = m.ranges[r];
        // Colour, pause and speed carry a value. A pause prints no end because it stands before
        // one letter: "a{pause=250}b" gives "pause 1 250".
        if (g.kind == ZAN_MARK_COLOR)
            snprintf(part, sizeof(part), "color %d-%d #%06X", g.first, g.end, (unsigned)g.value);
        else if (g.kind == ZAN_MARK_PAUSE)
            snprintf(part, sizeof(part), "pause %d %d", g.first, g.value);
        else if (g.kind == ZAN_MARK_SPEED)
            snprintf(part, sizeof(part), "speed %d-%d %d", g.first, g.end, g.value);
        else
            snprintf(part, sizeof(part), "%s %d-%d", kNames[g.kind], g.first, g.end);
        // Only the first part goes in without a separator, so two ranges read "wave 0-3, rainbow
        // 0-2".
        out += (out.empty() ? "" : ", ") + std::string(part);
    }
    return out;
}

// One row holds the source given to parse, the text it should show, the ranges in describe's form
// and the whole expected log file without its line ending.
struct Case {
    const char* source;
    const char* shown;
    const char* ranges;
    const char* log;  // "" when nothing is logged
};

// Nine tags open at 0, 6, …, 48, so the ninth starts at 48, the place the log names. It stays as
// text, and the eight ranges cover 0-7, the shown "{wave}x".
std::string nine_deep() {
    std::string s;
    for (int i = 0; i < 9; i++)
        s += "{wave}";
    s += "x";
    for (int i = 0; i < 9; i++)
        s += "{/wave}";
    return s;
}

// Both strings are built once and live for the whole run, so the c_str() pointers stored in kCases
// stay valid.
const std::string kNineDeep = nine_deep();
// A forty-letter tag name: the log line cuts it to 28 letters and "...".
const std::string kLongTag = "{" + std::string(40, 'a') + "}";

// parse's return is checked against whether the row expects a log line: 1 when it is empty, 0
// otherwise.
const Case kCases[] = {
    // ---- good ----
    {"Hello {wave}world{/wave}", "Hello world", "wave 6-11", ""},
    {"{{wave}", "{wave}", "", ""},
    {"{{{wave}a{/wave}", "{a", "wave 1-2", ""},
    {"a}b", "a}b", "", ""},
    {"a{pause=250}b{speed=20}cd{/speed}e", "abcde", "pause 1 250, speed 2-4 20", ""},
    {"{speed=5}ab{speed=50}c", "abc", "speed 0-2 5, speed 2-3 50", ""},
    {"{/speed}x", "x", "", ""},
    {"{color=FF8000}hot{/color} {color=00ff7f}cool{/color}", "hot cool",
     "color 0-3 #FF8000, color 4-8 #00FF7F", ""},
    {"{wave}{rainbow}ab{/rainbow}c{/wave}", "abc", "wave 0-3, rainbow 0-2", ""},
    {"{shake}{fade}x{/fade}{/shake}", "x", "shake 0-1, fade 0-1", ""},
    {"x{fade}{/fade}y", "xy", "fade 1-1", ""},
    // ---- bad: drawn as written, the first problem logged ----
    {"Hi {blink}x{/blink}", "Hi {blink}x{/blink}", "", "Markup: unknown tag {blink} at 3 (and 1 more)"},
    {"{}", "{}", "", "Markup: unknown tag {} at 0"},
    {"{wave=3}a", "{wave=3}a", "", "Markup: unknown tag {wave=3} at 0"},
    {"a{/pause}", "a{/pause}", "", "Markup: unknown tag {/pause} at 1"},
    {"{wave}abc", "{wave}abc", "", "Markup: unclosed tag {wave} at 0"},
    {"ok {color=ff00aa}pink", "ok {color=ff00aa}pink", "", "Markup: unclosed tag {color=ff00aa} at 3"},
    {"{color=GG0000}x{/color}", "{color=GG0000}x{/color}", "",
     "Markup: bad number in {color=GG0000} at 0 (and 1 more)"},
    {"{color=FFF}x", "{color=FFF}x", "", "Markup: bad number in {color=FFF} at 0"},
    {"{color}x", "{color}x", "", "Markup: bad number in {color} at 0"},
    {"{pause=abc}x", "{pause=abc}x", "", "Markup: bad number in {pause=abc} at 0"},
    {"{pause=60001}x", "{pause=60001}x", "", "Markup: bad number in {pause=60001} at 0"},
    {"{speed=0}x", "{speed=0}x", "", "Markup: bad number in {speed=0} at 0"},
    {"a{/wave}b", "a{/wave}b", "", "Markup: unmatched {/wave} at 1"},
    {"{wave}{shake}x{/wave}{/shake}", "{wave}x{/wave}", "shake 6-14",
     "Markup: unclosed tag {wave} at 0 (and 1 more)"},
    {"a{wave", "a{wave", "", "Markup: unterminated { at 1"},
    {"{a{wave}b{/wave}", "{ab", "wave 2-3", "Markup: unterminated { at 0"},
    {kNineDeep.c_str(), "{wave}x{/wave}", "wave 0-7, wave 0-7, wave 0-7, wave 0-7, wave 0-7, "
     "wave 0-7, wave 0-7, wave 0-7",
     "Markup: tag nested deeper than 8 {wave} at 48 (and 1 more)"},
    {kLongTag.c_str(), kLongTag.c_str(), "", "Markup: unknown tag {aaaaaaaaaaaaaaaaaaaaaaaaaaaa... at 0"},
};

class MarkupTest : public HandlerTest {};

TEST_F(MarkupTest, TableOfGoodAndBadTexts) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.source);
        // The log is removed before each parse, so the file read below holds only this case's
        // lines.
        remove("debug.txt");
        ZANTextMarkup m;
        int good = m.parse(ZANText(c.source));
        EXPECT_STREQ(m.shown.buffer, c.shown);
        EXPECT_EQ(m.shown.length, (int)strlen(c.shown));
        EXPECT_EQ(describe(m), c.ranges);
        EXPECT_EQ(good, c.log[0] == 0 ? 1 : 0);
        std::vector<std::string> lines = log_lines();
        // The file was removed, so there is no banner: take every line back.
        FILE* f = fopen("debug.txt", "rb");
        std::string all;
        if (f != nullptr) {
            char buf[512];
            size_t n;
            while ((n = fread(buf, 1, sizeof(buf), f)) > 0)
                all.append(buf, n);
            fclose(f);
        }
        EXPECT_EQ(all, c.log[0] == 0 ? std::string() : std::string(c.log) + "\r\n");
    }
}

TEST_F(MarkupTest, WaveWithNestedWavesLeavesNoLetterOutsideItsRanges) {
    ZANTextMarkup m;
    m.parse(ZANText("ab{wave}cd{color=102030}e{color=405060}f{/color}{/color}{/wave}g"));
    EXPECT_STREQ(m.shown.buffer, "abcdefg");
    // marks holds one bit per kind for each shown letter. Letters a, b and g lie outside the wave
    // and get 0.
    const uint8_t wave = 1 << ZAN_MARK_WAVE;
    const uint8_t color = 1 << ZAN_MARK_COLOR;
    const uint8_t expected_marks[] = {0, 0, wave, wave, wave | color, wave | color, 0};
    for (int k = 0; k < 7; k++)
        EXPECT_EQ(m.marks[k], expected_marks[k]) << k;
    // e is inside only the outer colour. f is inside both colours and takes the inner one.
    EXPECT_EQ(m.colors[4], 0x102030u);
    EXPECT_EQ(m.colors[5], 0x405060u);  // the inner colour wins
    EXPECT_EQ(m.kinds, (1 << ZAN_MARK_WAVE) | (1 << ZAN_MARK_COLOR));
}

TEST_F(MarkupTest, TypingTimesShareWhatPausesAndSpeedsLeave) {
    ZANTextMarkup m;
    int32_t due[8];
    m.parse(ZANText("ab{pause=500}cd"));
    // The returned total is the command's 1300 ms. The 500 ms pause leaves 800 for four letters,
    // 200 each: a 200, b 400, then c at 400 + 500 + 200 = 1100.
    EXPECT_EQ(m.typing_times(1300.0f, due), 1300);
    EXPECT_EQ(due[0], 200);
    EXPECT_EQ(due[1], 400);
    EXPECT_EQ(due[2], 1100);
    m.parse(ZANText("a{speed=10}bc{/speed}d"));
    // Here the speed=10 letters b and c take 100 ms each. The other 800 ms go 400 each to a and d.
    m.typing_times(1000.0f, due);
    EXPECT_EQ(due[0], 400);
    EXPECT_EQ(due[1], 500);
    EXPECT_EQ(due[2], 600);
    EXPECT_EQ(due[3], 1000);
    // Pauses longer than the command: the letters come at their pauses, the rest at once.
    m.parse(ZANText("a{pause=900}b"));
    // The pause alone outlasts the 500 ms, so nothing is left to share: a is due at once and b at
    // its pause.
    m.typing_times(500.0f, due);
    EXPECT_EQ(due[0], 0);
    EXPECT_EQ(due[1], 900);
}

class MarkedTextTest : public HandlerTest {
protected:
    ZANTextHandler handler;
    // The handler is cleared before the base teardown runs, so no text is still held when the
    // fixture finishes.
    void TearDown() override {
        handler.clear();
        HandlerTest::TearDown();
    }
};

TEST_F(MarkedTextTest, TypewriterWaitsAtPausesAndEndsWithItsCommand) {
    ZANTextCommand c = hold_command(1300, 0);
    c.print_mode = ZAN_PRINT_TYPE_IN;
    ZANTextQueue* q = new ZANTextQueue;
    q->add_command(&c);
    c.print_mode = ZAN_PRINT_WHOLE;
    q->add_command(&c);
    handler.add_marked_text(ZANText("ab{pause=500}cd"), q, 0);
    ZANTextNode* node = handler.tail->node;
    node->draw = record_draw;
    // These times straddle the due times worked out above: 200, 400, 1100 and 1300. At 1300 the
    // type-in command ends and the whole-print command follows, so 1299 shows three letters and
    // 1301 shows all four.
    const uint32_t times[] = {199, 200, 400, 1099, 1100, 1299, 1301};
    const int shown[] = {0, 1, 2, 2, 3, 3, 4};
    for (int i = 0; i < 7; i++) {
        at(times[i]);
        handler.update();
        EXPECT_EQ(node->text.length, shown[i]) << times[i];
    }
    EXPECT_STREQ(node->text.buffer, "abcd");
}

TEST_F(MarkedTextTest, PlainAddKeepsBracesAndBuilderReadsMarkupOnlyWhenAsked) {
    handler.add_text(ZANText("{wave}x{/wave}"), new ZANTextQueue, 0);
    // add_text does not parse, so the braces stay in the text and no markup is attached.
    EXPECT_EQ(handler.head->node->markup, nullptr);
    handler.clear();
    ZANScript s;
    s.cmd(100);
    ZANTextQueue* q = s.take_queue();
    handler.add_marked_text(ZANText("{wave}x{/wave}"), q, 0);
    ASSERT_NE(handler.tail->node->markup, nullptr);
    // add_marked_text keeps only the shown letters, and full_length counts those letters, not the
    // source with its tags.
    EXPECT_STREQ(handler.tail->node->text.buffer, "x");
    EXPECT_EQ(handler.tail->node->full_length, 1);
}

}  // namespace
