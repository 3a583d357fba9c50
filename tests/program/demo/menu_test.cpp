// Tests of the menu's rows outside a whole run: the "Quit" row ends the program and an index
// outside the menu runs nothing (the whole-program tests cover the demonstrations' rows).
#include <gtest/gtest.h>
#include <windows.h>

#include <zan/handler/text_handler.h>
#include <zan/platform/headless/headless.h>

#include "frost/demo/demo.h"

namespace {

TEST(MenuRows, QuitEndsTheProgramAndIndexesOutsideTheMenuRunNothing) {
    zanheadless::reset();
    text_handler.clear();
    const struct {
        int index;
        int result;
    } cases[] = {{4, 1}, {5, 0}, {-1, 0}, {1000, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, Run_Demo(c.index)) << c.index;
        // A demonstration would have added its texts and spent time in its frames.
        EXPECT_EQ(0, text_handler.node_count) << c.index;
        EXPECT_EQ(0u, GetTickCount()) << c.index;
        EXPECT_EQ(0u, zanheadless::frames_presented()) << c.index;
    }
}

}  // namespace
