// The program at 32 bits a pixel against the same run at 16: the intro, the menu and each
// demonstration run on X8R8G8B8 surfaces, and at the same moments each 32-bit frame, cut to
// 5-6-5, lies within one step per channel of the 16-bit frame (not exactly on it: at 32 bits the
// glyphs, gradients and fades keep 8 bits a channel, and a fade or hue turn worked out on 8-bit
// channels may cut to the next 5-6-5 step). The 32-bit runs end as the 16-bit ones do and log the
// same lines.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>
#include <vector>

#include "program/demo/demo_run.h"

namespace {

using demotest::RunPlan;
using demotest::RunResult;
using demotest::Shot;

struct DepthRun {
    const char* name;
    const char* script;
    int fps;
    uint32_t close_at;
    std::vector<uint32_t> moments;
};

// The moments of the golden runs: the intro's fades, the menu's glow, and in each demonstration
// its motion, typing, colour fades, spotlight and finale.
const DepthRun kRuns[] = {
    {"intro", "", 60, 15600, {2000, 5500, 13000, 15100, 15500}},
    {"menu", "100 Escape 100; 1000 Up 100", 60, 3000, {900, 1250, 2900}},
    {"motion", "100 Escape 100; 1000 Enter 100", 30, 45000, {1380, 21000, 44500}},
    {"delayed", "100 Escape 100; 500 Down 100; 1000 Enter 100", 30, 41000, {1500, 21000, 40000}},
    {"colors",
     "100 Escape 100; 500 Down 100; 700 Down 100; 1000 Enter 100",
     30,
     47000,
     {2500, 21000, 29500, 46000}},
    {"extra",
     "100 Escape 100; 500 Down 100; 700 Down 100; 900 Down 100; 1000 Enter 100",
     30,
     101000,
     {1100, 7000, 32500, 61000, 100500}},
};

// The largest distance, in 5-6-5 steps, between a channel of the 32-bit frame cut to 5-6-5 and
// the same channel of the 16-bit frame; where it is largest is written to *where.
int worst_step(const Shot& at16, const Shot& at32, std::string* where) {
    const int shift[3] = {3, 2, 3};
    int worst = 0;
    for (size_t i = 0; i < at16.rgb.size(); i++) {
        const int c = (int)(i % 3);
        const int a = at16.rgb[i] >> shift[c];
        const int b = at32.rgb[i] >> shift[c];
        const int d = abs(a - b);
        if (d > worst) {
            worst = d;
            const size_t pixel = i / 3;
            *where = "pixel (" + std::to_string(pixel % 640) + ", " + std::to_string(pixel / 640) +
                     ") channel " + std::to_string(c) + ": " + std::to_string(at16.rgb[i]) +
                     " at 16 bits, " + std::to_string(at32.rgb[i]) + " at 32";
        }
    }
    return worst;
}

class DepthTest : public ::testing::TestWithParam<DepthRun> {};

TEST_P(DepthTest, ThirtyTwoBitFramesMatchSixteenBitOnesToOneStep) {
    const DepthRun& r = GetParam();
    demotest::enter_work_dir(std::string("depth-") + r.name);
    RunResult results[2];
    for (int d = 0; d < 2; d++) {
        RunPlan plan;
        plan.script = r.script;
        plan.fps = r.fps;
        plan.close_at = r.close_at;
        plan.depth = d == 0 ? 16 : 32;
        for (uint32_t at : r.moments) {
            Shot s;
            s.at = at;
            plan.shots.push_back(s);
        }
        results[d] = demotest::run_program(plan);
    }
    const RunResult& at16 = results[0];
    const RunResult& at32 = results[1];
    EXPECT_EQ(at16.exit_code, at32.exit_code);
    EXPECT_EQ(at16.log, at32.log);
    EXPECT_EQ(at16.frames.size(), at32.frames.size());
    for (size_t i = 0; i < at16.shots.size(); i++) {
        SCOPED_TRACE("moment " + std::to_string(at16.shots[i].at) + " ms");
        ASSERT_TRUE(at16.shots[i].taken);
        ASSERT_TRUE(at32.shots[i].taken);
        EXPECT_EQ(at16.shots[i].frame_time, at32.shots[i].frame_time);
        // Something is drawn, so the comparison is not of two black frames.
        EXPECT_GT(demotest::lit_pixels(at32.shots[i], 0, 0, 640, 480), 0);
        std::string where;
        EXPECT_LE(worst_step(at16.shots[i], at32.shots[i], &where), 1) << where;
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, DepthTest, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<DepthRun>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
