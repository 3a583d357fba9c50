// Tests of the diagnostic log: the run banner, appending across runs with CR LF line ends, lines
// written unchanged, and a log file that cannot be opened.
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

#include <zan/base/debug_log.h>

#include "support/log_capture.h"

namespace {

// The banner: a slash, 71 asterisks and a slash; then 25 blanks and the words.
std::string banner() {
    std::string first = "/" + std::string(71, '*') + "/";
    std::string second = std::string(25, ' ') + "Debug session opened:";
    EXPECT_EQ(first.size(), 73u);
    EXPECT_EQ(second.size(), 46u);
    return first + "\r\n" + second + "\r\n";
}

TEST(DebugLog, OpenWritesTheBanner) {
    LogCapture log;
    ASSERT_TRUE(log.ready());
    debug_log.open("debug.txt");
    EXPECT_EQ(log.contents(), banner());
    EXPECT_TRUE(debug_log.file_name == "debug.txt");
}

TEST(DebugLog, RunsAppendAfterEarlierContent) {
    LogCapture log;
    ASSERT_TRUE(log.ready());
    FILE* f = fopen("debug.txt", "wb");
    ASSERT_NE(f, nullptr);
    fputs("earlier run\r\n", f);
    fclose(f);

    debug_log.open("debug.txt");
    debug_log.write("first run line");
    debug_log.open("debug.txt");
    debug_log.write("second run line");
    EXPECT_EQ(log.contents(), "earlier run\r\n" + banner() + "first run line\r\n" + banner() +
                                  "second run line\r\n");
}

TEST(DebugLog, LinesAreWrittenExactly) {
    LogCapture log;
    ASSERT_TRUE(log.ready());
    debug_log.write("");
    debug_log.write("a\nb");  // a line feed of its own is not split or escaped
    debug_log.write("tab\there");
    std::string longest(1023, 'w');
    debug_log.write(longest.c_str());
    ZANText with_zero("x y");
    with_zero.buffer[1] = 0;  // the length, not the terminator, decides what is written
    debug_log.write(with_zero);
    EXPECT_EQ(log.contents(), "\r\na\nb\r\ntab\there\r\n" + longest + "\r\n" +
                                  std::string("x\0y\r\n", 5));
}

TEST(DebugLog, UnopenableFileDropsTheLine) {
    LogCapture log;
    ASSERT_TRUE(log.ready());
    debug_log.open("missing-dir/debug.txt");  // the directory does not exist
    debug_log.write("dropped");
    struct stat st;
    EXPECT_NE(stat("missing-dir", &st), 0);

    // The program goes on: a later line to a file that can be opened is written.
    debug_log.file_name = "debug.txt";
    debug_log.write("kept");
    EXPECT_EQ(log.contents(), "kept\r\n");
}

TEST(DebugLog, WriteBeforeOpenGoesNowhere) {
    LogCapture log;
    ASSERT_TRUE(log.ready());
    debug_log.file_name = "";
    debug_log.write("nowhere");
    EXPECT_EQ(log.contents(), "");
}

}  // namespace
