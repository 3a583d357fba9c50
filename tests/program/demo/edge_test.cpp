// Edge cases of the whole program: held keys acting once, Space slowing a demo, Escape and Enter
// together, missing fonts, falling node counts, unseeded random colours, focus, close, faults.
#include <algorithm>
#include <ddraw.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>
#include <vector>
#include <windows.h>

#include <zan/platform/headless/headless.h>
#include <zan/platform/test_controls.h>

#include "program/demo/demo_run.h"

namespace {

using demotest::FrameInfo;
using demotest::RunPlan;
using demotest::RunResult;
using demotest::Shot;

const char kBanner[] = "/***********************************************************************/";
const char kPurge[] = "void ZANTextHandler::purge_level( int level )";

int count_lines(const std::vector<std::string>& log, const std::string& line) {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
}

// Largest node count of the frames presented in [from, to).
int max_nodes(const RunResult& r, uint32_t from, uint32_t to) {
    int m = -1;
    for (const FrameInfo& f : r.frames)
        if (f.time_ms >= from && f.time_ms < to)
            m = std::max(m, f.node_count);
    return m;
}

Shot shot_at(uint32_t at) {
    Shot s;
    s.at = at;
    return s;
}

class DemoEdge : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        demotest::enter_work_dir(std::string("edge-") + info->name());
    }
};

TEST_F(DemoEdge, EnterHeldThroughTheEndOfTheIntroDoesNotStartADemo) {
    // Enter ends the intro at 14 s and stays down until 17 s: the menu (6 nodes) stays; the
    // next press starts the first demo (22 nodes).
    RunPlan plan;
    plan.script = "14000 Enter 3000; 18000 Enter 100";
    plan.close_at = 18500;
    RunResult r = demotest::run_program(plan);
    ASSERT_EQ(1, r.exit_code);
    EXPECT_EQ(6, max_nodes(r, 14300, 18000));
    EXPECT_EQ(22, max_nodes(r, 18000, 18500));
}

TEST_F(DemoEdge, HoldingUpMovesTheSelectionOnce) {
    // Up held for 2 s from the first entry selects "Quit" only; Enter then ends the program.
    // A second move would have selected "Extra Effects" and started it.
    RunPlan plan;
    plan.script = "100 Escape 100; 1000 Up 2000; 3500 Enter 100";
    plan.close_at = 6000;
    RunResult r = demotest::run_program(plan);
    ASSERT_EQ(1, r.exit_code);
    EXPECT_LT(r.end_ms, 4000u);
    EXPECT_EQ(6, max_nodes(r, 0, 6000));
    EXPECT_EQ(2, count_lines(r.log, kPurge));  // the first menu and one move
}

TEST_F(DemoEdge, HoldingSpaceSlowsADemoToHalfASecondAFrame) {
    RunPlan plan;
    plan.script = "100 Escape 100; 1000 Enter 100; 2000 Space 3000";
    plan.close_at = 7000;
    RunResult r = demotest::run_program(plan);
    ASSERT_EQ(1, r.exit_code);
    int slow = 0, fast = 0;
    for (size_t i = 1; i < r.frames.size(); i++) {
        uint32_t t = r.frames[i].time_ms, gap = t - r.frames[i - 1].time_ms;
        if (t > 2100 && t <= 5000) {
            EXPECT_GE(gap, 500u) << "frame at " << t;
            slow++;
        } else if (t > 1100 && t < 2000) {
            EXPECT_LT(gap, 20u) << "frame at " << t;
            fast++;
        }
    }
    EXPECT_GE(slow, 4);
    EXPECT_GE(fast, 40);
}

TEST_F(DemoEdge, EscapeAndEnterInOneFrameRunTheDemoAndThenQuit) {
    RunPlan plan;
    plan.script = "100 Escape 100; 1000 Escape 100; 1000 Enter 100; 3000 Escape 100";
    plan.close_at = 10000;
    RunResult r = demotest::run_program(plan);
    ASSERT_EQ(1, r.exit_code);
    EXPECT_EQ(22, max_nodes(r, 1000, 3000));  // the first demo ran
    // It ended with the Escape at 3 s, and the program ended after it without a menu frame.
    EXPECT_GE(r.end_ms, 3000u);
    EXPECT_LT(r.end_ms, 3500u);
    EXPECT_LT(max_nodes(r, 3040, 10000), 6);
    EXPECT_EQ(0, r.live_objects_after);
}

TEST_F(DemoEdge, EnterOnQuitEndsTheProgramExactlyLikeEscape) {
    RunPlan plan;
    plan.close_at = 10000;
    plan.script = "100 Escape 100; 1000 Up 100; 2000 Enter 100";
    RunResult by_enter = demotest::run_program(plan);
    plan.script = "100 Escape 100; 1000 Up 100; 2000 Escape 100";
    RunResult by_escape = demotest::run_program(plan);
    ASSERT_EQ(1, by_enter.exit_code);
    ASSERT_EQ(1, by_escape.exit_code);
    EXPECT_LT(by_enter.end_ms, 2500u);
    EXPECT_EQ(by_escape.end_ms, by_enter.end_ms);
    EXPECT_EQ(by_escape.frames.size(), by_enter.frames.size());
    EXPECT_EQ(by_escape.log, by_enter.log);
}

struct MissingFont {
    const char* file;
    bool corner_lit;  // the two numbers (arial) are seen
    bool menu_lit;    // the menu (magik) is seen
};

TEST_F(DemoEdge, AMissingFontFileDoesNotStopStartUp) {
    const MissingFont cases[] = {
        {"magik.bmp", true, false}, {"arial.bmp", false, true}, {"jungle.bmp", true, true}};
    for (const MissingFont& c : cases) {
        demotest::enter_work_dir(std::string("edge-missing-") + c.file, c.file);
        RunPlan plan;
        plan.script = "100 Escape 100";
        plan.close_at = 1500;
        plan.shots.push_back(shot_at(1400));
        RunResult r = demotest::run_program(plan);
        ASSERT_EQ(1, r.exit_code) << c.file;
        ASSERT_TRUE(r.shots[0].taken) << c.file;
        EXPECT_EQ(6, max_nodes(r, 500, 1500)) << c.file;
        EXPECT_EQ(c.corner_lit, demotest::lit_pixels(r.shots[0], 0, 0, 40, 40) > 0) << c.file;
        EXPECT_EQ(c.menu_lit, demotest::lit_pixels(r.shots[0], 0, 60, 640, 400) > 0) << c.file;
        bool named = false;
        for (const std::string& line : r.log)
            if (line.find(c.file) != std::string::npos)
                named = true;
        EXPECT_TRUE(named) << "no log line names " << c.file;
    }
}

TEST_F(DemoEdge, NodeCountFallsAsNodesFinish) {
    // "Delayed Reactions" fast-forwarded by Space (half a second a frame): 11 nodes at the
    // start, fewer as the lines finish, only "The End" left at the end.
    RunPlan plan;
    plan.script = "100 Escape 100; 500 Down 100; 1000 Enter 100; 1200 Space 72000";
    plan.close_at = 74000;
    RunResult r = demotest::run_program(plan);
    ASSERT_EQ(1, r.exit_code);
    std::vector<int> counts;
    for (const FrameInfo& f : r.frames)
        if (f.time_ms > 1100 && f.time_ms < 74000)
            counts.push_back(f.node_count);
    ASSERT_GT(counts.size(), 50u);
    EXPECT_EQ(11, counts.front());
    EXPECT_EQ(1, counts.back());
    for (size_t i = 1; i < counts.size(); i++)
        EXPECT_LE(counts[i], counts[i - 1]) << i;
    std::vector<int> distinct(counts);
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_GE(distinct.size(), 6u);  // it falls step by step
}

TEST_F(DemoEdge, FinaleRandomColoursAreTheSameOnEveryRun) {
    // The harness starts rand() as a fresh process does (the golden finale frames show the
    // same across processes); here two runs agree, and a differently seeded run does not.
    RunPlan plan;
    plan.script =
        "100 Escape 100; 300 Down 100; 500 Down 100; 700 Down 100; 1000 Enter 100; "
        "1200 Space 55000";
    plan.close_at = 59000;
    plan.shots.push_back(shot_at(58500));
    RunResult a = demotest::run_program(plan);
    RunResult b = demotest::run_program(plan);
    plan.before = [] { srand(2); };
    RunResult other = demotest::run_program(plan);
    ASSERT_TRUE(a.shots[0].taken && b.shots[0].taken && other.shots[0].taken);
    EXPECT_GT(demotest::lit_pixels(a.shots[0], 0, 60, 640, 300), 1000);
    EXPECT_TRUE(a.shots[0].rgb == b.shots[0].rgb);
    EXPECT_FALSE(a.shots[0].rgb == other.shots[0].rgb);
}

TEST_F(DemoEdge, SwitchingAwayAndBackLogsBothLinesAndRestoresTheSurfaces) {
    RunPlan plan;
    plan.script = "100 Escape 100; 1000 Focus 500";
    plan.close_at = 2600;
    plan.shots.push_back(shot_at(2500));
    RunResult away = demotest::run_program(plan);
    plan.script = "100 Escape 100";
    RunResult stayed = demotest::run_program(plan);
    ASSERT_EQ(1, away.exit_code);
    auto find = [&](const std::string& line) {
        return std::find(away.log.begin(), away.log.end(), line) - away.log.begin();
    };
    const long n = static_cast<long>(away.log.size());
    // The window's creation activated the program first (right after the banner); the switch
    // back is the second activation, after the de-activation.
    ASSERT_GE(n, 4);
    EXPECT_EQ("Program activation detected", away.log[2]);
    EXPECT_EQ("ZANSurfaceList::restore_surfaces() called", away.log[3]);
    auto find_after = [&](long from, const std::string& line) {
        return std::find(away.log.begin() + from, away.log.end(), line) - away.log.begin();
    };
    long off = find("Program de-activation detected");
    long on = find_after(4, "Program activation detected");
    long restored = find_after(on < n ? on : n, "ZANSurfaceList::restore_surfaces() called");
    ASSERT_LT(off, n);
    ASSERT_LT(on, n);
    ASSERT_LT(restored, n);
    EXPECT_LT(off, on);
    EXPECT_LT(on, restored);
    EXPECT_EQ(2, count_lines(away.log, "Program activation detected"));
    // Back in the menu, the frame is the one of a run that never lost the display, but for
    // the frame rate in the top line (the frames not shown while away lower it).
    ASSERT_TRUE(away.shots[0].taken && stayed.shots[0].taken);
    EXPECT_GT(demotest::lit_pixels(away.shots[0], 0, 60, 640, 400), 1000);
    const size_t top_line = 20 * 640 * 3;
    EXPECT_TRUE(std::equal(away.shots[0].rgb.begin() + top_line, away.shots[0].rgb.end(),
                           stayed.shots[0].rgb.begin() + top_line));
}

struct CloseCase {
    const char* where;
    const char* script;
    uint32_t close_at;
};

TEST_F(DemoEdge, ClosingTheWindowEndsTheProgramWithTheNormalShutdown) {
    const CloseCase cases[] = {{"menu", "100 Escape 100", 2000},
                               {"demo", "100 Escape 100; 1000 Enter 100", 3000},
                               {"intro", "", 5000}};
    for (const CloseCase& c : cases) {
        RunPlan plan;
        plan.script = c.script;
        plan.close_at = c.close_at;
        RunResult r = demotest::run_program(plan);
        EXPECT_EQ(1, r.exit_code) << c.where;
        EXPECT_EQ(0, r.live_objects_after) << c.where;
        // Within a frame or two and the menu's 200 ms sleep, in every phase: the intro, which
        // handles no other message, still looks for a close.
        uint32_t ends_by = c.close_at + 500;
        EXPECT_GE(r.end_ms, c.close_at) << c.where;
        EXPECT_LT(r.end_ms, ends_by) << c.where;
        ASSERT_GE(r.log.size(), 2u) << c.where;
        EXPECT_EQ(kBanner, r.log[0]) << c.where;
    }
}

struct FaultCase {
    const char* operation;
    const char* message;
};

TEST_F(DemoEdge, AFailingVideoModeLeavesExactlyTwoLinesAfterTheBanner) {
    const FaultCase cases[] = {
        {"DirectDrawCreate",
         "Direct Draw NOT Initialised. Please make sure you have DirectX 5.0 or higher "
         "installed"},
        {"SetCooperativeLevel", "Cooperation Levels NOT set. I have no idea why not."},
        {"SetDisplayMode",
         "Display Mode NOT set. This error will be fixed in later versions to accomodate ALL "
         "video cards."},
        {"CreateSurface",
         "Main Surface NOT created. Please make sure you have enough Video Memory to run this "
         "game (2MB)"},
        {"GetAttachedSurface",
         "Back Surface NOT created. Please make sure you have enough Video Memory to run this "
         "game (2MB)"},
    };
    for (const FaultCase& c : cases) {
        RunPlan plan;
        const char* op = c.operation;
        plan.before = [op] { zan_dd_inject_fault(op, DDERR_GENERIC, 1); };
        RunResult r = demotest::run_program(plan);
        EXPECT_EQ(0, r.exit_code) << op;
        EXPECT_TRUE(r.frames.empty()) << op;
        EXPECT_EQ(0, r.live_objects_after) << op;
        // The banner, the activation by the window's creation, then exactly the two lines.
        ASSERT_EQ(6u, r.log.size()) << op;
        EXPECT_EQ(kBanner, r.log[0]);
        EXPECT_EQ("Program activation detected", r.log[2]);
        EXPECT_EQ("ZANSurfaceList::restore_surfaces() called", r.log[3]);
        EXPECT_EQ(std::string("console - Game_init - Set_Video_Mode:") + c.message, r.log[4]);
        EXPECT_EQ("console - Game_Init():  Failed to Initialise the Game", r.log[5]);
    }
    // The same through the display being unavailable.
    RunPlan plan;
    plan.before = [] { zanheadless::set_display_available(0); };
    RunResult r = demotest::run_program(plan);
    EXPECT_EQ(0, r.exit_code);
    ASSERT_EQ(6u, r.log.size());
    EXPECT_EQ(std::string("console - Game_init - Set_Video_Mode:") + cases[0].message, r.log[4]);
}

}  // namespace
