// Timing of text nodes on the virtual clock: typing in and out, motion modes, the finishing
// correction, fades, the end-time boundary, zero durations and the tick counter's wrap.
#include <math.h>

#include "handler_fixture.h"

namespace {

// Fixture like QueueTest that builds each node's queue from a list of commands; frame() is one
// update at a time given in ms after the start.
class TimingTest : public HandlerTest {
protected:
    ZANTextHandler handler;

    void TearDown() override {
        handler.clear();
        HandlerTest::TearDown();
    }

    // Adds a node running the given commands and installs the draw recorder on it.
    ZANTextNode* add(const char* text, std::vector<ZANTextCommand> commands) {
        // The queue goes to the handler; add_command copies each command, so the caller's vector
        // may go away.
        ZANTextQueue* queue = new ZANTextQueue;
        for (const ZANTextCommand& c : commands)
            queue->add_command(&c);
        handler.add_text(ZANText(text), queue, 0);
        ZANTextNode* node = handler.tail->node;
        node->draw = record_draw;
        return node;
    }

    void frame(uint32_t ms_after_start) {
        at(ms_after_start);
        handler.update();
    }
};

// A command that holds y at 0 for `duration` ms in the given print mode; the mode rows tested
// below use 0 for whole, 1 for type-in, 2 for type-out and 3 for hidden, and treat other values as
// carrying on.
ZANTextCommand typing(int duration, int print_mode) {
    ZANTextCommand c = hold_command(duration, 0);
    c.print_mode = print_mode;
    return c;
}

// 29 characters over 2000 ms is 0.0145 per ms; at 1000 that is 14.5, shown as 14.
TEST_F(TimingTest, TypeInShowsCharactersInProportionToElapsedTime) {
    ZANTextNode* node = add("Delayed printing in 2 seconds", {typing(2000, 1)});
    ASSERT_EQ(node->full_length, 29);
    frame(1000);
    EXPECT_EQ(node->text.length, 14);  // trunc(29 * 1000 / 2000)
    frame(2000);
    EXPECT_EQ(node->text.length, 29);
    // The characters beyond the shown count were never changed.
    EXPECT_STREQ(node->text.buffer, "Delayed printing in 2 seconds");
}

TEST_F(TimingTest, FinishingStepPullsTypeInBackToItsEnd) {
    ZANTextCommand carry_on = typing(5000, 7);  // keeps the count and the rate of the type-in
    ZANTextNode* node = add("Delayed printing in 2 seconds", {typing(2000, 1), carry_on});
    // Uneven frame steps; the last one before the end, 1987, is 13 ms short of 2000, where 28.8
    // shows as 28.
    const uint32_t frames[] = {17, 333, 999, 1016, 1500, 1987};
    for (uint32_t t : frames)
        frame(t);
    EXPECT_EQ(node->text.length, 28);  // trunc(29 * 1987 / 2000)
    frame(2043);
    // Finished at 2000 with 29 shown; the next command ran 43 ms at the same rate. The count
    // stays within the 29 characters the text holds.
    EXPECT_NEAR(node->shown, 29.0f + 43 * 0.0145f, 1e-3);
    EXPECT_EQ(node->text.length, 29);
}

// Type-out of 10 characters over 1000 ms runs at -0.01 per ms: 10 - 2.5 = 7.5 at 250, shown as 7,
// and 0 at 1000.
TEST_F(TimingTest, TypeOutOfTenCharacters) {
    ZANTextNode* node = add("0123456789", {typing(1000, 2), typing(1000, 7)});
    frame(250);
    EXPECT_EQ(node->text.length, 7);  // trunc(7.5)
    frame(1000);
    EXPECT_EQ(node->text.length, 0);
    frame(1010);  // the next command continues at the finished command's rate: none shown
    EXPECT_EQ(node->text.length, 0);
    EXPECT_NEAR(node->shown, -0.1f, 1e-4);  // the float itself is not clamped
}

// With no characters the rate is 0 in every mode, so 21 frames from 0 to 400 all show an empty
// text.
TEST_F(TimingTest, EmptyTextStaysEmptyInEveryPrintMode) {
    ZANTextNode* node = add("", {typing(100, 1), typing(100, 2), typing(100, 0), typing(100, 3)});
    for (uint32_t t = 0; t <= 400; t += 20) {
        frame(t);
        EXPECT_EQ(node->text.length, 0);
        EXPECT_EQ(node->print_rate, 0.0f);
    }
}

// Speed mode 1 takes velocity in px per second: 50 is 0.05 px/ms, so -400 becomes -300 after 2000
// ms and 850 after 25000 (-400 + 1250), which the next command adds its zero position to.
TEST_F(TimingTest, SpeedModeMovesPixelsPerSecond) {
    ZANTextCommand c = hold_command(25000, 0);
    c.position[ZAN_AXIS_LEFT_X] = -400;
    c.velocity_mode[ZAN_AXIS_LEFT_X] = 1;
    c.velocity[ZAN_AXIS_LEFT_X] = 50;
    ZANTextCommand after = hold_command(1000, 0);
    after.position_mode[ZAN_AXIS_LEFT_X] = 1;  // continue from where the axis stands
    ZANTextNode* node = add("x", {c, after});
    EXPECT_EQ(node->position[ZAN_AXIS_LEFT_X], -400.0f);
    frame(2000);
    EXPECT_NEAR(node->position[ZAN_AXIS_LEFT_X], -300.0f, 1e-3);
    frame(25001);
    EXPECT_NEAR(node->position[ZAN_AXIS_LEFT_X], 850.0f, 1e-2);
}

// Move-by of 400 px over 7000 ms from 20 is halfway, at 220, after 3500 ms and at 420 at the end.
TEST_F(TimingTest, MoveByCoversItsDistanceInItsTime) {
    ZANTextCommand c = hold_command(7000, 0);
    c.position[ZAN_AXIS_LEFT_X] = 20;
    c.velocity_mode[ZAN_AXIS_LEFT_X] = 2;
    c.velocity[ZAN_AXIS_LEFT_X] = 400;
    ZANTextNode* node = add("x", {c});
    frame(3500);
    EXPECT_NEAR(node->position[ZAN_AXIS_LEFT_X], 220.0f, 1e-3);
    frame(7000);
    EXPECT_NEAR(node->position[ZAN_AXIS_LEFT_X], 420.0f, 1e-3);
}

// A move-to on y from 220 to 480 over 4000 ms; the next command keeps y where it stands.
struct MoveToCase {
    // Last frame at or before the 4000 ms end, so the move is still running.
    uint32_t last_frame_before;
    // First frame past the end, so the stay command has begun.
    uint32_t first_frame_after;
};

class MoveToTest : public TimingTest, public ::testing::WithParamInterface<MoveToCase> {};

// Move-to from 220 to 480 over 4000 ms gives (480 - 220) / 4000 = 0.065 px/ms; before the end y
// must not pass 480, and after it y sits exactly on 480 and the stay command's velocity is 0.
TEST_P(MoveToTest, EndsExactlyAtTheTarget) {
    ZANTextCommand move = hold_command(4000, 220);
    move.velocity_mode[ZAN_AXIS_Y] = 3;
    move.velocity[ZAN_AXIS_Y] = 480;
    ZANTextCommand stay = hold_command(1000, 0);
    stay.position_mode[ZAN_AXIS_Y] = 1;
    ZANTextNode* node = add("x", {move, stay});
    EXPECT_FLOAT_EQ(node->velocity[ZAN_AXIS_Y], 0.065f);
    frame(1000);
    frame(GetParam().last_frame_before);
    EXPECT_LT(node->position[ZAN_AXIS_Y], 480.0f + 1e-3f);
    frame(GetParam().first_frame_after);
    EXPECT_NEAR(node->position[ZAN_AXIS_Y], 480.0f, 1e-3);
    EXPECT_EQ(node->velocity[ZAN_AXIS_Y], 0.0f);
}

// Each pair crosses the end by a different amount, from 1 ms to 50 ms late, and from 30 ms or 1 ms
// before it.
INSTANTIATE_TEST_SUITE_P(Frames, MoveToTest,
                         ::testing::Values(MoveToCase{3970, 4001}, MoveToCase{4000, 4050},
                                           MoveToCase{3970, 4050}, MoveToCase{3999, 4001}));

// Red fades from 0 to 255 over 4000 ms, so it is 127.5 at 2000; green and blue stay at 0.
TEST_F(TimingTest, FadeFromBlackToRedIsHalfwayAfterHalfTheTime) {
    ZANTextCommand c = hold_command(4000, 0);
    c.fade = 1;
    c.target_colors.r1 = 255;
    ZANTextNode* node = add("x", {c});
    frame(2000);
    EXPECT_FLOAT_EQ(node->colors[0], 127.5f);
    EXPECT_EQ(node->colors[1], 0.0f);
    EXPECT_EQ(node->colors[2], 0.0f);
}

TEST_F(TimingTest, FadeRunsDownAsWellAsUpInEveryComponent) {
    ZANTextCommand c = hold_command(1000, 0);
    c.fade = 1;
    // The test indexes the twelve colour bytes from r1 onward, matching colors[0] to colors[11].
    uint8_t* start = &c.start_colors.r1;
    uint8_t* target = &c.target_colors.r1;
    for (int i = 0; i < 12; i++) {
        start[i] = (uint8_t)(i * 20);
        target[i] = (uint8_t)(240 - i * 20);
    }
    ZANTextNode* node = add("x", {c});
    frame(250);
    for (int i = 0; i < 12; i++) {
        // The difference 240 - 40i turns negative from component 7, so fades run down as well as
        // up; a quarter of the way in, component 0 is 60 and component 11 is 220 - 50 = 170.
        float expected = i * 20 + (240 - 40 * i) * 0.25f;
        EXPECT_NEAR(node->colors[i], expected, 1e-3) << "component " << i;
    }
}

// Component 4 (g2) fades to 200 over 1000 ms, 198 at 990; the next command reloads every colour
// from its own start values, so g2 falls to 0 and b4 (component 11) becomes 9.
TEST_F(TimingTest, ColoursAreReloadedAtEveryCommandStart) {
    ZANTextCommand fade = hold_command(1000, 0);
    fade.fade = 1;
    fade.target_colors.g2 = 200;
    ZANTextCommand next = hold_command(1000, 0);
    next.start_colors.b4 = 9;
    ZANTextNode* node = add("x", {fade, next});
    frame(990);
    EXPECT_NEAR(node->colors[4], 198.0f, 1e-3);
    frame(1001);
    EXPECT_EQ(node->colors[4], 0.0f);
    EXPECT_EQ(node->colors[11], 9.0f);
}

// A command ends only once now passes its end time: at 1000 the first still runs, at 1001 the
// second has begun.
TEST_F(TimingTest, CommandHasNotEndedWhileNowEqualsItsEndTime) {
    ZANTextNode* node = add("x", {hold_command(1000, 1), hold_command(1000, 2)});
    frame(1000);
    EXPECT_EQ(node->position[ZAN_AXIS_Y], 1.0f);
    EXPECT_EQ(node->end_time, (int32_t)(kStart + 1000));
    frame(1001);
    EXPECT_EQ(node->position[ZAN_AXIS_Y], 2.0f);
    // The next command started at the old end time, not at the frame's time.
    EXPECT_EQ(node->end_time, (int32_t)(kStart + 2000));
    EXPECT_EQ(node->last_time, (int32_t)(kStart + 1001));
}

// The second moves 1 px/ms from its start at the old end time of 1000, so a frame at 1300 shows
// 300, not 0.
TEST_F(TimingTest, LateFrameShowsTheNewCommandAdvancedFromTheOldEndTime) {
    ZANTextCommand first = hold_command(1000, 0);
    ZANTextCommand second = hold_command(1000, 0);
    second.velocity_mode[ZAN_AXIS_LEFT_X] = 2;
    second.velocity[ZAN_AXIS_LEFT_X] = 1000;
    ZANTextNode* node = add("x", {first, second});
    frame(1300);
    EXPECT_NEAR(node->position[ZAN_AXIS_LEFT_X], 300.0f, 1e-3);
}

// At 350 three 100 ms commands would all be over, yet one update finishes only one, so the second
// runs with end 200 and the next update moves on to the third.
TEST_F(TimingTest, AtMostOneCommandFinishesPerUpdate) {
    ZANTextNode* node =
        add("x", {hold_command(100, 1), hold_command(100, 2), hold_command(100, 3)});
    frame(350);
    EXPECT_EQ(node->position[ZAN_AXIS_Y], 2.0f);
    EXPECT_EQ(node->end_time, (int32_t)(kStart + 200));
    frame(351);
    EXPECT_EQ(node->position[ZAN_AXIS_Y], 3.0f);
    EXPECT_EQ(node->end_time, (int32_t)(kStart + 300));
}

// Position mode 5, velocity mode -1 and print mode 4 all keep the previous command's state: left_x
// goes on at 0.1 px/ms to 150 at 1500, and the count reaches 15 by the rate, shown as 10.
TEST_F(TimingTest, ModesOutsideTheirTablesContinueThePreviousCommand) {
    ZANTextCommand move = hold_command(1000, 0);
    move.velocity_mode[ZAN_AXIS_LEFT_X] = 1;
    move.velocity[ZAN_AXIS_LEFT_X] = 100;  // 0.1 px/ms
    move.print_mode = 1;
    ZANTextCommand carry_on = hold_command(1000, 0);
    for (int a = 0; a < 3; a++) {
        carry_on.position_mode[a] = 5;
        carry_on.velocity_mode[a] = -1;
    }
    carry_on.print_mode = 4;
    ZANTextNode* node = add("0123456789", {move, carry_on});
    frame(1500);
    EXPECT_NEAR(node->position[ZAN_AXIS_LEFT_X], 150.0f, 1e-3);
    EXPECT_FLOAT_EQ(node->print_rate, 0.01f);
    EXPECT_EQ(node->text.length, 10);  // 15 by the rate, held within the text
}

// Every row of the position, velocity and print mode tables, applied by a second command to
// what the first one left: left_x at 300 moving 0.2 px/ms, all 10 characters shown with a
// type-in rate of 0.01 per ms. The second command gives 40 as its position, 60 as its velocity
// and lasts 500 ms.
struct ModeCase {
    // Row name, used as the test's name.
    const char* name;
    int position_mode;
    int velocity_mode;
    int print_mode;
    float position;  // left_x once the position mode is applied
    float velocity;  // px/ms
    float shown;     // at the command's start
    float print_rate;
};

// For example add_speed_type_in: 300 + 40 = 340, 60 px/s is 0.06 px/ms, and type-in restarts from
// 0 at 10 / 500 = 0.02 per ms; subtract with move-by gives 260 and 60 / 500 = 0.12.
const ModeCase kModeCases[] = {
    {"set_stop_whole", 0, 0, 0, 40.0f, 0.0f, 10.0f, 0.0f},
    {"add_speed_type_in", 1, 1, 1, 340.0f, 0.06f, 0.0f, 0.02f},
    {"subtract_move_by_type_out", 2, 2, 2, 260.0f, 0.12f, 10.0f, -0.02f},
    {"subtract_move_to_hidden", 2, 3, 3, 260.0f, (60.0f - 260.0f) / 500.0f, 0.0f, 0.0f},
    {"all_outside_above", 3, 4, 4, 300.0f, 0.2f, 10.0f, 0.01f},
    {"keep_move_to_outside_below", -1, 3, -1, 300.0f, (60.0f - 300.0f) / 500.0f, 10.0f, 0.01f},
};

// gtest prints a row by its name instead of its bytes.
void PrintTo(const ModeCase& m, std::ostream* os) {
    *os << m.name;
}

class ModeTest : public TimingTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeTest, SecondCommandAppliesItsModesToWhatTheFirstLeft) {
    const ModeCase& m = GetParam();
    ZANTextCommand first = hold_command(1000, 0);
    first.position[ZAN_AXIS_LEFT_X] = 100;
    first.velocity_mode[ZAN_AXIS_LEFT_X] = 2;
    first.velocity[ZAN_AXIS_LEFT_X] = 200;
    first.print_mode = 1;
    ZANTextCommand second = hold_command(500, 0);
    second.position_mode[ZAN_AXIS_LEFT_X] = m.position_mode;
    second.position[ZAN_AXIS_LEFT_X] = 40;
    second.velocity_mode[ZAN_AXIS_LEFT_X] = m.velocity_mode;
    second.velocity[ZAN_AXIS_LEFT_X] = 60;
    second.print_mode = m.print_mode;
    ZANTextNode* node = add("0123456789", {first, second});
    // The end time is 1500 because the second command starts at the first's end time of 1000.
    frame(1004);  // the first command ends at 1000; the second has run 4 ms
    EXPECT_EQ(node->end_time, (int32_t)(kStart + 1500));
    EXPECT_NEAR(node->velocity[ZAN_AXIS_LEFT_X], m.velocity, 1e-6);
    EXPECT_NEAR(node->position[ZAN_AXIS_LEFT_X], m.position + 4 * m.velocity, 1e-3);
    EXPECT_NEAR(node->print_rate, m.print_rate, 1e-7);
    EXPECT_NEAR(node->shown, m.shown + 4 * m.print_rate, 1e-4);
    // The shown count is the float truncated and held within the 10 characters: type-out gives 10
    // - 0.08 = 9.92, shown as 9.
    int length = (int)(m.shown + 4 * m.print_rate);
    EXPECT_EQ(node->text.length, length < 10 ? length : 10);
}

// Test names come from the row names.
INSTANTIATE_TEST_SUITE_P(Table, ModeTest, ::testing::ValuesIn(kModeCases),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                             return std::string(info.param.name);
                         });

// A hidden command shows nothing while y moves 50 px; the next command shows all 3 characters and
// adds its 0 to y, keeping 50, and the third sets y to 7.
TEST_F(TimingTest, HiddenCommandMovesTheTextUnseen) {
    ZANTextCommand hidden = hold_command(1000, 0);
    hidden.print_mode = 3;
    hidden.velocity_mode[ZAN_AXIS_Y] = 2;
    hidden.velocity[ZAN_AXIS_Y] = 50;
    ZANTextCommand show_here = hold_command(1000, 0);
    show_here.position_mode[ZAN_AXIS_Y] = 1;
    ZANTextCommand show_default = hold_command(1000, 7);
    ZANTextNode* node = add("abc", {hidden, show_here, show_default});
    frame(500);
    EXPECT_EQ(node->text.length, 0);
    frame(1001);
    EXPECT_EQ(node->text.length, 3);
    EXPECT_NEAR(node->position[ZAN_AXIS_Y], 50.0f, 1e-3);
    frame(2001);
    EXPECT_EQ(node->position[ZAN_AXIS_Y], 7.0f);
}

// Durations of 0 or less: nothing divides by them; the command ends at once in its end state.
class ZeroDurationTest : public TimingTest, public ::testing::WithParamInterface<int> {};

// Whatever the duration, the end state holds at once: left_x 10 + 30 = 40, right_x 90, all 4
// characters shown and g1 (component 1) at 200, and no rate is infinite or NaN.
TEST_P(ZeroDurationTest, CommandEndsAtOnceInItsEndState) {
    ZANTextCommand c = hold_command(GetParam(), 0);
    c.position[ZAN_AXIS_LEFT_X] = 10;
    c.velocity_mode[ZAN_AXIS_LEFT_X] = 2;  // by 30
    c.velocity[ZAN_AXIS_LEFT_X] = 30;
    c.position[ZAN_AXIS_RIGHT_X] = 10;
    c.velocity_mode[ZAN_AXIS_RIGHT_X] = 3;  // to 90
    c.velocity[ZAN_AXIS_RIGHT_X] = 90;
    c.print_mode = 1;
    c.fade = 1;
    c.target_colors.g1 = 200;
    // Print mode 8 carries on, and position mode 1 adds 0, so the next command keeps what the
    // zero-length command left.
    ZANTextCommand next = hold_command(1000, 5);
    next.position_mode[ZAN_AXIS_LEFT_X] = 1;
    next.position_mode[ZAN_AXIS_RIGHT_X] = 1;
    next.print_mode = 8;
    ZANTextNode* node = add("abcd", {c, next});
    frame(0);
    for (int a = 0; a < 3; a++)
        EXPECT_TRUE(isfinite(node->velocity[a]));
    EXPECT_TRUE(isfinite(node->print_rate));
    for (int i = 0; i < 12; i++)
        EXPECT_TRUE(isfinite(node->color_rate[i]));
    EXPECT_EQ(node->position[ZAN_AXIS_LEFT_X], 40.0f);
    EXPECT_EQ(node->position[ZAN_AXIS_RIGHT_X], 90.0f);
    EXPECT_EQ(node->text.length, 4);
    EXPECT_EQ(node->colors[1], 200.0f);
    frame(1);
    // The next command started at the zero-length command's start, with its state.
    EXPECT_EQ(node->position[ZAN_AXIS_Y], 5.0f);
    EXPECT_EQ(node->position[ZAN_AXIS_LEFT_X], 40.0f);
    EXPECT_EQ(node->position[ZAN_AXIS_RIGHT_X], 90.0f);
    EXPECT_EQ(node->text.length, 4);
    EXPECT_EQ(node->end_time, (int32_t)(kStart + 1000));
}

INSTANTIATE_TEST_SUITE_P(Durations, ZeroDurationTest, ::testing::Values(0, -1, -5000));

// A type-out of 0 ms ends at once with nothing shown and a rate of 0, which the next command, in
// mode 9, carries on.
TEST_F(TimingTest, TypeOutOfNoTimeShowsNothing) {
    ZANTextNode* node = add("abcd", {typing(0, 2), typing(100, 9)});
    frame(5);
    EXPECT_EQ(node->text.length, 0);
    EXPECT_EQ(node->print_rate, 0.0f);
}

// The tick counter wraps after 2^32 ms; commands run across the wrap (and across the sign
// change of the stored 32-bit times) for exactly their duration.
class WrapTest : public TimingTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(WrapTest, EndTestAndElapsedTimeHoldAcrossTheWrap) {
    const uint32_t start = GetParam();
    // Sets the tick counter itself, because the start is the parameter.
    zanheadless::set_time(start);
    ZANTextCommand c = hold_command(1000, 1);
    c.velocity_mode[ZAN_AXIS_LEFT_X] = 2;
    c.velocity[ZAN_AXIS_LEFT_X] = 1000;
    ZANTextNode* node = add("x", {c, hold_command(1000, 2)});
    zanheadless::set_time(start + 100);
    handler.update();
    EXPECT_EQ(node->position[ZAN_AXIS_Y], 1.0f);
    EXPECT_NEAR(node->position[ZAN_AXIS_LEFT_X], 100.0f, 1e-3);
    zanheadless::set_time(start + 600);
    handler.update();
    EXPECT_EQ(node->position[ZAN_AXIS_Y], 1.0f);
    EXPECT_NEAR(node->position[ZAN_AXIS_LEFT_X], 600.0f, 1e-3);
    zanheadless::set_time(start + 1000);
    handler.update();
    EXPECT_EQ(node->position[ZAN_AXIS_Y], 1.0f);
    zanheadless::set_time(start + 1001);
    handler.update();
    EXPECT_EQ(node->position[ZAN_AXIS_Y], 2.0f);
    zanheadless::set_time(start + 2001);
    handler.update();
    EXPECT_EQ(handler.node_count, 0);
}

// 0xFFFFFF00 wraps 256 ms in, during the first command; 0x7FFFFF00 reaches 0x80000000 256 ms in,
// where the stored times change sign; 0xFFFFFC18 is 1000 ms before the wrap, so the first
// command's end time wraps to 0.
INSTANTIATE_TEST_SUITE_P(Starts, WrapTest,
                         ::testing::Values(0xFFFFFF00u, 0x7FFFFF00u, 0xFFFFFC18u));

// A duration of 1234567890 ms still fits a signed 32-bit value; the node lives through that
// millisecond and ends at the next.
TEST_F(TimingTest, LongCommandOfTheDemosDoesNotEndEarly) {
    ZANTextNode* node = add("The End", {hold_command(1234567890, 3)});
    frame(1234567890);
    EXPECT_EQ(handler.node_count, 1);
    EXPECT_EQ(node->position[ZAN_AXIS_Y], 3.0f);
    frame(1234567891);
    EXPECT_EQ(handler.node_count, 0);
}

}  // namespace
