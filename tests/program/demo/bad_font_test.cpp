// Whole runs with a bad font picture: the "Extra Effects" finale (a paragraph in the body font
// "arial.bmp" with an initial from "magik.bmp") with either picture missing, empty, truncated,
// random or in a refused format. The run goes on as usual, a line names the file, and the log
// stays a few lines long instead of growing by the paragraph's lines and glyphs on every frame.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>
#include <vector>

#include "program/demo/demo_run.h"

namespace {

std::vector<unsigned char> read_asset(const char* name) {
    std::vector<unsigned char> bytes;
    FILE* f = fopen((std::string(ZAN_SOURCE_DIR) + "/assets/" + name).c_str(), "rb");
    if (f == nullptr)
        return bytes;
    int c;
    while ((c = fgetc(f)) != EOF)
        bytes.push_back((unsigned char)c);
    fclose(f);
    return bytes;
}

void write_file(const char* name, const std::vector<unsigned char>& bytes) {
    FILE* f = fopen(name, "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty())
        fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

struct BadFont {
    const char* name;
    const char* file;
    // The bytes put in place of the picture; null: the file is left out.
    std::vector<unsigned char> (*bytes)(const char* file);
};

std::vector<unsigned char> empty(const char*) {
    return {};
}
std::vector<unsigned char> truncated(const char* file) {
    std::vector<unsigned char> b = read_asset(file);
    b.resize(2000);
    return b;
}
std::vector<unsigned char> random_bytes(const char*) {
    std::vector<unsigned char> b(5000);
    unsigned v = 1;
    for (unsigned char& c : b) {
        v = v * 1103515245u + 12345u;
        c = (unsigned char)(v >> 16);
    }
    return b;
}
// A bitmap of 7 bits per pixel.
std::vector<unsigned char> refused(const char* file) {
    std::vector<unsigned char> b = read_asset(file);
    b[28] = 7;
    return b;
}

TEST(BadFontPicture, FinaleRunsWithAShortLog) {
    const BadFont cases[] = {
        {"missing", "arial.bmp", nullptr},     {"empty", "arial.bmp", empty},
        {"truncated", "arial.bmp", truncated}, {"random", "arial.bmp", random_bytes},
        {"refused", "arial.bmp", refused},     {"missing", "magik.bmp", nullptr},
    };
    for (const BadFont& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.file);
        demotest::enter_work_dir(std::string("bad-font-") + c.name + "-" + c.file, c.file);
        if (c.bytes != nullptr)
            write_file(c.file, c.bytes(c.file));
        // "Extra Effects" fast-forwarded by Space (half a second a frame) into the finale, which
        // starts 54 s into the demo, and 8 s of it.
        demotest::RunPlan plan;
        plan.script =
            "100 Escape 100; 300 Down 100; 500 Down 100; 700 Down 100; 1000 Enter 100; "
            "1200 Space 62000";
        plan.close_at = 63000;
        demotest::RunResult r = demotest::run_program(plan);
        ASSERT_EQ(1, r.exit_code);
        int finale_frames = 0;
        for (const demotest::FrameInfo& f : r.frames)
            finale_frames += f.time_ms > 56000 && f.node_count > 0;
        EXPECT_GT(finale_frames, 10);
        bool named = false;
        for (const std::string& line : r.log)
            named = named || line.find(c.file) != std::string::npos;
        EXPECT_TRUE(named) << "no log line names " << c.file;
        // The start-up lines, the font's lines and the handler's purges: a few dozen at most.
        EXPECT_LT(r.log.size(), 60u);
    }
}

}  // namespace
