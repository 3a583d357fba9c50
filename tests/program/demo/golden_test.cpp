// Golden runs of the whole program: the intro (to its end, cut short by Enter and by Escape), the
// menu and each demonstration, frames compared with tests/golden/demo/*.png and logs with *.log.
// ZAN_UPDATE_GOLDEN=1 rewrites the references from this build (look at them before committing).
// Each run is made again with the tick count starting so that it wraps round past 2^32 ms (or
// passes 2^31, the sign of the handler's times) half-way through: that must change nothing.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "program/demo/demo_run.h"

namespace {

using demotest::RunPlan;
using demotest::RunResult;
using demotest::Shot;

struct GoldenShot {
    uint32_t at;
    const char* name;
};

struct GoldenRun {
    const char* name;
    const char* script;
    int fps;
    uint32_t close_at;
    std::vector<GoldenShot> shots;
};

// The intro is skipped by Escape at 100 ms in the demo runs; Down presses choose the demo and
// Enter at 1000 ms starts it, so the demo's own clock starts at about 1000 ms.
const GoldenRun kRuns[] = {
    {"intro",
     "",
     60,
     15600,
     {{2000, "intro-ashgrove-fading-in"},
      {5500, "intro-presents-fading-in"},
      {13000, "intro-title"},
      {15100, "intro-title-flying-off"},
      {15500, "menu-after-intro"}}},
    {"intro_enter",
     "5000 Enter 100",
     60,
     5800,
     {{4900, "intro-before-enter"}, {5700, "menu-after-enter"}}},
    {"intro_escape", "5000 Escape 100", 60, 5800, {{5700, "menu-after-escape"}}},
    // Up from the first entry selects "Quit"; Down from "Quit" wraps to the first entry.
    {"menu",
     "100 Escape 100; 1000 Up 100; 2000 Down 100",
     60,
     3000,
     {{900, "menu-first-selected"},
      {1250, "menu-up-wraps-to-quit"},
      {2250, "menu-down-wraps-to-first"},
      {2900, "menu-first-settled"}}},
    {"motion",
     "100 Escape 100; 1000 Enter 100",
     30,
     96000,
     {{1380, "motion-title-sliding-in"},
      {21000, "motion-speed-mode"},
      {44500, "motion-move-by"},
      {72000, "motion-move-to"},
      {94000, "motion-the-end-meeting"}}},
    {"delayed",
     "100 Escape 100; 500 Down 100; 1000 Enter 100",
     30,
     69000,
     {{1500, "delayed-title-half-typed"},
      {21000, "delayed-six-seconds-half-typed"},
      {40000, "delayed-second-mode"},
      {68500, "delayed-the-end-typing"}}},
    {"colors",
     "100 Escape 100; 500 Down 100; 700 Down 100; 1000 Enter 100",
     30,
     61000,
     {{2500, "colors-title-fading"},
      {21000, "colors-solid-fade-half-way"},
      {29500, "colors-horizontal-fade-half-way"},
      {46000, "colors-three-way-queue"},
      {60000, "colors-the-end-fading-in"}}},
    {"extra",
     "100 Escape 100; 500 Down 100; 700 Down 100; 900 Down 100; 1000 Enter 100",
     30,
     101000,
     {{1100, "extra-title-fading-in"},
      {7000, "extra-phosphor-burn-typing"},
      {32500, "extra-spotlight"},
      {61000, "extra-finale-dual-gradient"},
      {100500, "extra-finale-settled"}}},
};

class Golden : public ::testing::TestWithParam<GoldenRun> {};

TEST_P(Golden, FramesAndLogMatchTheReferences) {
    const GoldenRun& g = GetParam();
    demotest::enter_work_dir(std::string("golden-") + g.name);
    RunPlan plan;
    plan.script = g.script;
    plan.fps = g.fps;
    plan.close_at = g.close_at;
    for (const GoldenShot& s : g.shots) {
        Shot shot;
        shot.at = s.at;
        shot.name = s.name;
        plan.shots.push_back(shot);
    }
    RunResult r = demotest::run_program(plan);
    EXPECT_EQ(1, r.exit_code);
    // Closing the window ended the run at once: no frame after the close.
    ASSERT_FALSE(r.frames.empty());
    EXPECT_LE(r.frames.back().time_ms, g.close_at + 1000 / g.fps + 1);
    EXPECT_EQ(0, r.live_objects_after);
    for (const Shot& s : r.shots)
        EXPECT_EQ("", demotest::compare_with_reference(s)) << s.name;

    std::vector<std::string> expected =
        demotest::reference_lines(std::string(g.name) + ".log", r.log);
    ASSERT_GE(r.log.size(), 2u);
    EXPECT_EQ("/***********************************************************************/",
              r.log[0]);
    EXPECT_EQ(expected, r.log);
}

INSTANTIATE_TEST_SUITE_P(Runs, Golden, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<GoldenRun>& info) {
                             return std::string(info.param.name);
                         });

// The frame-rate meter starts from a tick count of 0, so a run whose count starts elsewhere
// measures its first second differently (as on a real machine): the runs across the wrap and the
// sign change are compared with one whose count starts at 2^30, far from both.
TEST_P(Golden, TheTickWrapChangesNothing) {
    const GoldenRun& g = GetParam();
    const uint32_t half = g.close_at / 2;
    const uint32_t starts[] = {1u << 30, (uint32_t)(0x100000000ull - half), (1u << 31) - half};
    std::vector<RunResult> runs;
    for (uint32_t start : starts) {
        demotest::enter_work_dir(std::string("golden-wrap-") + g.name);
        RunPlan plan;
        plan.script = g.script;
        plan.fps = g.fps;
        plan.close_at = g.close_at;
        plan.tick_start = start;
        for (const GoldenShot& s : g.shots) {
            Shot shot;
            shot.at = s.at;
            plan.shots.push_back(shot);
        }
        runs.push_back(demotest::run_program(plan));
    }
    const RunResult& ref = runs[0];
    ASSERT_FALSE(ref.frames.empty());
    for (size_t i = 1; i < runs.size(); i++) {
        SCOPED_TRACE("tick count starting at " + std::to_string(starts[i]));
        const RunResult& r = runs[i];
        EXPECT_EQ(ref.exit_code, r.exit_code);
        EXPECT_EQ(ref.end_ms, r.end_ms);
        ASSERT_EQ(ref.frames.size(), r.frames.size());
        for (size_t f = 0; f < r.frames.size(); f++) {
            ASSERT_EQ(ref.frames[f].time_ms, r.frames[f].time_ms) << "frame " << f;
            ASSERT_EQ(ref.frames[f].node_count, r.frames[f].node_count) << "frame " << f;
        }
        ASSERT_EQ(ref.shots.size(), r.shots.size());
        for (size_t k = 0; k < r.shots.size(); k++) {
            EXPECT_TRUE(r.shots[k].taken);
            EXPECT_TRUE(ref.shots[k].rgb == r.shots[k].rgb) << "frame at " << r.shots[k].at;
        }
        EXPECT_EQ(ref.log, r.log);
    }
}

}  // namespace
