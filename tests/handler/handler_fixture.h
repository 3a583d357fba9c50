// Shared set-up of the text handler tests: a temporary working directory holding the diagnostic
// log, the virtual clock, a draw recorder and small command builders.
#ifndef ZAN_TESTS_HANDLER_FIXTURE_H
#define ZAN_TESTS_HANDLER_FIXTURE_H

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <unistd.h>
#include <vector>

#include <zan/base/debug_log.h>
#include <zan/handler/text_handler.h>
#include <zan/platform/headless/headless.h>

// What a node looked like each time it was drawn.
struct DrawRecord {
    const ZANTextNode* node;
    int length;
    float position[3];
    float colors[12];
};

inline std::vector<DrawRecord>& draw_records() {
    static std::vector<DrawRecord> records;
    return records;
}

inline void record_draw(ZANTextNode* node) {
    DrawRecord r;
    r.node = node;
    r.length = node->text.length;
    for (int a = 0; a < 3; a++)
        r.position[a] = node->position[a];
    for (int i = 0; i < 12; i++)
        r.colors[i] = node->colors[i];
    draw_records().push_back(r);
}

// Style group outside the table: a command that selects no draw routine, so that a recorder
// installed on the node stays in force across commands.
const int kNoRoutine = 9;

// A command that holds the text still at `y` for `duration` ms, recognisable by its y.
inline ZANTextCommand hold_command(int duration, int y) {
    ZANTextCommand c;
    c.duration = duration;
    c.style_group = kNoRoutine;
    c.position[ZAN_AXIS_Y] = y;
    return c;
}

// Runs each test in its own temporary directory with "debug.txt" opened there, the virtual
// clock at `kStart`, and the current directory restored afterwards.
class HandlerTest : public ::testing::Test {
protected:
    static const uint32_t kStart = 100000;
    char saved_cwd[4096];
    char temp_dir[64];

    void SetUp() override {
        ASSERT_NE(getcwd(saved_cwd, sizeof(saved_cwd)), nullptr);
        strcpy(temp_dir, "/tmp/zan-handler-XXXXXX");
        ASSERT_NE(mkdtemp(temp_dir), nullptr);
        ASSERT_EQ(chdir(temp_dir), 0);
        zanheadless::reset();
        zanheadless::set_time(kStart);
        debug_log.open("debug.txt");
        draw_records().clear();
    }

    void TearDown() override {
        debug_log.file_name = ZANText();
        remove((std::string(temp_dir) + "/debug.txt").c_str());
        ASSERT_EQ(chdir(saved_cwd), 0);
        rmdir(temp_dir);
    }

    // The log's lines after the run's opening banner.
    std::vector<std::string> log_lines() {
        std::vector<std::string> lines;
        FILE* f = fopen("debug.txt", "rb");
        if (f == nullptr)
            return lines;
        std::string all;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof(buf), f)) > 0)
            all.append(buf, n);
        fclose(f);
        size_t pos = 0;
        while (pos < all.size()) {
            size_t end = all.find("\r\n", pos);
            if (end == std::string::npos)
                end = all.size();
            lines.push_back(all.substr(pos, end - pos));
            pos = end + 2;
        }
        // The banner is two lines.
        if (lines.size() >= 2)
            lines.erase(lines.begin(), lines.begin() + 2);
        return lines;
    }

    void at(uint32_t ms_after_start) { zanheadless::set_time(kStart + ms_after_start); }
};

#endif  // ZAN_TESTS_HANDLER_FIXTURE_H
