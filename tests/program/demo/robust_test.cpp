// Whole-program runs that once hung, flooded the log or lost input: a close while the program is
// in the background during the intro, a signal in the intro, failed Unlocks, a
// surface description that cannot be read at start-up, short key taps, a flood of log lines.
#include <algorithm>
#include <ddraw.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <string>
#include <vector>
#include <windows.h>

#include <zan/platform/headless/headless.h>
#include <zan/platform/signals.h>
#include <zan/platform/test_controls.h>

#include "program/demo/demo_run.h"

namespace {

using demotest::FrameInfo;
using demotest::RunPlan;
using demotest::RunResult;

class DemoRobust : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        demotest::enter_work_dir(std::string("robust-") + info->name());
    }
};

// Lines of a log that are neither the banner nor the handler's ordinary event lines.
int problem_lines(const RunResult& r) {
    int n = 0;
    for (const std::string& line : r.log)
        if (line.find(" - ") != std::string::npos)
            n++;
    return n;
}

TEST_F(DemoRobust, ACloseWhileInTheBackgroundDuringTheIntroEndsTheProgram) {
    RunPlan plan;
    plan.script = "10000 Focus 1000";
    plan.close_at = 10500;
    plan.give_up_at = 60000;
    RunResult r = demotest::run_program(plan);
    EXPECT_EQ(1, r.exit_code);
    EXPECT_EQ(0, r.live_objects_after);
    EXPECT_GE(r.end_ms, 10500u);
    EXPECT_LT(r.end_ms, 11000u);
    // Drawing onto the lost display costs a few lines, not a flood.
    EXPECT_LT(r.log.size(), 40u);
    EXPECT_EQ("Program de-activation detected", r.log.back());
}

TEST_F(DemoRobust, ASignalEndsTheProgramWithinAFrameInEveryPhase) {
    struct Case {
        const char* where;
        const char* script;
        uint32_t at;
        int signal_number;
    };
    const Case cases[] = {{"intro", "", 5000, SIGINT},
                          {"menu", "100 Escape 100", 2000, SIGTERM},
                          {"demo", "100 Escape 100; 1000 Enter 100", 3000, SIGINT}};
    for (const Case& c : cases) {
        RunPlan plan;
        plan.script = c.script;
        plan.give_up_at = 60000;
        bool raised = false;
        const Case* cp = &c;
        plan.before = [] { zan_platform_catch_signals(); };
        plan.each_frame = [&raised, cp](uint32_t t) {
            if (!raised && t >= cp->at) {
                raised = true;
                raise(cp->signal_number);
            }
        };
        RunResult r = demotest::run_program(plan);
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        EXPECT_TRUE(raised) << c.where;
        EXPECT_EQ(1, r.exit_code) << c.where;
        EXPECT_EQ(0, r.live_objects_after) << c.where;
        // A frame or two, and the menu's 200 ms sleep on the way out.
        EXPECT_LT(r.end_ms, c.at + 300) << c.where;
    }
}

TEST_F(DemoRobust, AFailedUnlockIsTriedAgainAndTheFramesGoOn) {
    RunPlan plan;
    plan.script = "100 Escape 100; 1000 Enter 100";  // "Matters with Motion"
    plan.close_at = 8000;
    RunResult clean = demotest::run_program(plan);
    // Single failed Unlocks here and there, in the intro, the menu and the demo (the coloured
    // sprite draw among them, which reports none): each is tried again, so no surface stays
    // locked and no later draw or flip fails.
    plan.before = [] {
        for (uint32_t n = 18; n < 40000; n += 997)
            zan_dd_add_fault_rule("Unlock", n, 0.0, DDERR_GENERIC);
    };
    RunResult faulty = demotest::run_program(plan);
    EXPECT_EQ(1, faulty.exit_code);
    EXPECT_EQ(0, zan_dd_locked_surfaces());
    EXPECT_GT(zan_dd_faults_injected(), 5u);
    // Frames go on being shown as in the clean run, with the same texts.
    ASSERT_EQ(clean.frames.size(), faulty.frames.size());
    for (size_t i = 0; i < clean.frames.size(); i++)
        EXPECT_EQ(clean.frames[i].node_count, faulty.frames[i].node_count) << i;
    EXPECT_EQ(0, problem_lines(faulty));
}

TEST_F(DemoRobust, AnUnreadableSurfaceDescriptionFailsTheStartUp) {
    struct Case {
        uint32_t nth;  // GetSurfaceDesc calls: 1 = the primary surface, 2 = the back buffer
        const char* message;
    };
    const Case cases[] = {{1, "Main Surface NOT usable. Its description could not be read."},
                          {2, "Back Surface NOT usable. Its description could not be read."}};
    for (const Case& c : cases) {
        RunPlan plan;
        const uint32_t nth = c.nth;
        plan.before = [nth] { zan_dd_add_fault_rule("GetSurfaceDesc", nth, 0.0, DDERR_GENERIC); };
        RunResult r = demotest::run_program(plan);
        EXPECT_EQ(0, r.exit_code) << c.nth;
        EXPECT_TRUE(r.frames.empty()) << c.nth;
        EXPECT_EQ(0, r.live_objects_after) << c.nth;
        // The banner, the activation by the window's creation, then the failure's lines.
        ASSERT_EQ(7u, r.log.size()) << c.nth;
        EXPECT_EQ("Program activation detected", r.log[2]);
        EXPECT_EQ(0u, r.log[4].find("ZANBitmap - ZANBitmap::create() - image->GetSurfaceDesc"))
            << r.log[4];
        EXPECT_EQ(std::string("console - Game_init - Set_Video_Mode:") + c.message, r.log[5]);
        EXPECT_EQ("console - Game_Init():  Failed to Initialise the Game", r.log[6]);
    }
}

TEST_F(DemoRobust, ShortKeyTapsActLikePresses) {
    // Down and Enter released before the program's next look at the keyboard (0 ms) do what
    // held keys do: "Delayed Reactions" starts.
    RunPlan plan;
    plan.close_at = 6000;
    plan.script = "100 Escape 0; 1000 Down 0; 2000 Enter 0";
    RunResult tapped = demotest::run_program(plan);
    plan.script = "100 Escape 100; 1000 Down 100; 2000 Enter 100";
    RunResult held = demotest::run_program(plan);
    ASSERT_EQ(held.frames.size(), tapped.frames.size());
    for (size_t i = 0; i < held.frames.size(); i++) {
        EXPECT_EQ(held.frames[i].time_ms, tapped.frames[i].time_ms) << i;
        EXPECT_EQ(held.frames[i].node_count, tapped.frames[i].node_count) << i;
    }
    EXPECT_EQ(held.log, tapped.log);
}

TEST_F(DemoRobust, UnreadTapsAreDroppedAfterAFrame) {
    // Down tapped during the intro, which never reads Down, is gone once the intro is skipped:
    // the menu shows the same selection as a run without that tap.
    RunPlan plan;
    plan.close_at = 9000;
    plan.shots.push_back(demotest::Shot());
    plan.shots.back().at = 8000;
    plan.script = "1000 Escape 100";
    RunResult plain = demotest::run_program(plan);
    plan.script = "500 Down 0; 1000 Escape 100";
    RunResult tapped = demotest::run_program(plan);
    ASSERT_TRUE(plain.shots.at(0).taken && tapped.shots.at(0).taken);
    EXPECT_TRUE(plain.shots[0].rgb == tapped.shots[0].rgb) << "the intro's Down moved the menu";
    EXPECT_EQ(plain.log, tapped.log);
}

TEST_F(DemoRobust, FailingFlipsAreLoggedOncePerFrameAndCounted) {
    // Every flip of the menu fails: each dropped frame logs one line, and the log sums the
    // repeats up instead of writing them all.
    RunPlan plan;
    plan.script = "100 Escape 100";
    plan.close_at = 3000;
    plan.each_frame = [](uint32_t t) {
        if (t >= 1000 && t < 1020)
            zan_dd_add_fault_rule("Flip", 1, 1.0, DDERR_GENERIC);
    };
    RunResult r = demotest::run_program(plan);
    EXPECT_EQ(1, r.exit_code);
    const std::string flip_line =
        "video_mode - Flip_Screen() - dd_primary->Flip(NULL, DDFLIP_WAIT); - Generic Error: "
        "DirectX has no clue what happened.";
    const long flips = std::count(r.log.begin(), r.log.end(), flip_line);
    // About 120 frames are dropped (each one 16 ms); runs of more than 20 equal lines in a
    // second are written once and summed up.
    EXPECT_GE(flips, 1);
    EXPECT_LE(flips, 20);
    bool summed = false;
    for (const std::string& line : r.log)
        summed = summed || line.rfind("last line repeated ", 0) == 0;
    EXPECT_TRUE(summed);
    EXPECT_LT(r.log.size(), 40u);
}

}  // namespace
