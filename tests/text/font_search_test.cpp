// The library's font search: the folder set by the program (or ZAN_FONT_DIR) first, then the
// current folder, then the executable's folder, then share/zan/fonts beside it; a picture in the
// current folder is opened by its bare name; a picture found nowhere names the folders tried,
// counts as missing and gives one notice; a first folder that does not exist is told once.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <zan/base/notice.h>
#include <zan/text/font_search.h>

#include "support/log_capture.h"

namespace {

std::vector<std::string> g_notices;
void keep_notice(const char* line) {
    g_notices.push_back(line);
}

void write_file(const std::string& path, const char* text) {
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    fputs(text, f);
    fclose(f);
}

class FontSearch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(log.ready());
        g_notices.clear();
        before = zan_set_notice_sink(keep_notice);
        unsetenv("ZAN_FONT_DIR");
        zan_set_font_dir(nullptr);
        mkdir("chosen", 0755);
        exe_dir = std::string(ZAN_BINARY_DIR);  // where the test program is
    }
    void TearDown() override {
        unlink((exe_dir + "/zz-search-beside.bmp").c_str());
        zan_set_notice_sink(before);
        zan_set_font_dir(nullptr);
        unsetenv("ZAN_FONT_DIR");
    }
    LogCapture log;  // a fresh current folder
    ZANNoticeSink before = nullptr;
    std::string exe_dir;
};

TEST_F(FontSearch, FoldersAreSearchedInTheDocumentedOrder) {
    ZANText path, tried;
    // Beside the program only: found there.
    write_file(exe_dir + "/zz-search-beside.bmp", "x");
    ASSERT_EQ(1, zan_find_font_picture("zz-search-beside.bmp", &path, &tried));
    EXPECT_STREQ((exe_dir + "/zz-search-beside.bmp").c_str(), path.buffer);
    // In the current folder as well: the current folder wins, by the bare name (a broken
    // picture beside the program does not beat a good one here).
    write_file("zz-search-beside.bmp", "x");
    ASSERT_EQ(1, zan_find_font_picture("zz-search-beside.bmp", &path, &tried));
    EXPECT_STREQ("zz-search-beside.bmp", path.buffer);
    // In the chosen folder too: it comes first, by ZAN_FONT_DIR or, before that, the call.
    write_file("chosen/zz-search-beside.bmp", "x");
    setenv("ZAN_FONT_DIR", "chosen", 1);
    ASSERT_EQ(1, zan_find_font_picture("zz-search-beside.bmp", &path, &tried));
    EXPECT_STREQ("chosen/zz-search-beside.bmp", path.buffer);
    zan_set_font_dir("elsewhere");
    ASSERT_EQ(1, zan_find_font_picture("zz-search-beside.bmp", &path, &tried));
    EXPECT_STREQ("zz-search-beside.bmp", path.buffer);
    // "elsewhere" does not exist: said once, however often the search runs.
    ASSERT_EQ(1u, g_notices.size());
    EXPECT_EQ("zan: the font folder elsewhere does not exist", g_notices[0]);
}

TEST_F(FontSearch, APictureFoundNowhereNamesTheFoldersAndCounts) {
    zan_set_font_dir("chosen");
    ZANText path, tried;
    EXPECT_EQ(0, zan_find_font_picture("zz-nowhere.bmp", &path, &tried));
    EXPECT_STREQ("zz-nowhere.bmp", path.buffer);
    const std::string list = tried.buffer;
    EXPECT_EQ(0u, list.find("chosen, ., " + exe_dir + ", " + exe_dir + "/../share/zan/fonts"))
        << list;

    const int missing = zan_font_pictures_missing();
    ZANFont font;
    EXPECT_EQ(0, zan_load_font_picture(&font, "zz-nowhere.bmp"));
    EXPECT_EQ(missing + 1, zan_font_pictures_missing());
    ASSERT_EQ(1u, g_notices.size());
    EXPECT_EQ(0u, g_notices[0].find("zan: cannot find the font picture zz-nowhere.bmp (looked in "
                                    "chosen, ., "))
        << g_notices[0];

    // A picture that is found but cannot be loaded is not missing; it is named with its path.
    write_file("chosen/zz-broken.bmp", "not a picture");
    EXPECT_EQ(0, zan_load_font_picture(&font, "zz-broken.bmp"));
    EXPECT_EQ(missing + 1, zan_font_pictures_missing());
    ASSERT_EQ(2u, g_notices.size());
    EXPECT_EQ("zan: cannot load the font picture zz-broken.bmp (chosen/zz-broken.bmp)",
              g_notices[1]);
}

TEST_F(FontSearch, LoadsTheFirstPictureFound) {
    const std::string assets = std::string(ZAN_SOURCE_DIR) + "/assets";
    zan_set_font_dir(assets.c_str());
    ZANFont font;
    EXPECT_EQ(1, zan_load_font_picture(&font, "arial.bmp"));
    EXPECT_TRUE(g_notices.empty());
}

}  // namespace
