// Tests of the diagnostic log: the run banner, appending across runs with CR LF line ends, lines
// written unchanged, a log file that cannot be opened or is not a regular file, repeated lines
// summed up, the session cap and a full disk that leaves no half line.
#include <gtest/gtest.h>
#include <signal.h>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include <zan/base/debug_log.h>
#include <zan/base/notice.h>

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
    EXPECT_EQ(log.contents(),
              "\r\na\nb\r\ntab\there\r\n" + longest + "\r\n" + std::string("x\0y\r\n", 5));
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

std::vector<std::string> g_notices;
void keep_notice(const char* line) {
    g_notices.push_back(line);
}

// A log that cannot be written is not lost silently: the first lost line of each session gives
// one notice naming the file, however many lines follow.
TEST(DebugLog, UnwritableLogIsToldOncePerSession) {
    LogCapture log;
    ASSERT_TRUE(log.ready());
    g_notices.clear();
    ZANNoticeSink before = zan_set_notice_sink(keep_notice);
    debug_log.open("missing-dir/debug.txt");  // the banner's two lines are lost
    debug_log.write("one");
    debug_log.write("two");
    ASSERT_EQ(g_notices.size(), 1u);
    EXPECT_NE(g_notices[0].find("cannot write the log file missing-dir/debug.txt"),
              std::string::npos)
        << g_notices[0];
    debug_log.open("missing-dir/debug.txt");
    EXPECT_EQ(g_notices.size(), 2u);
    debug_log.open("debug.txt");  // a writable log says nothing
    debug_log.write("kept");
    EXPECT_EQ(g_notices.size(), 2u);
    zan_set_notice_sink(before);
}

// A FIFO named as the log, with no reader (opening it for writing would wait for one) or with a
// reader: the session is refused at once with one line on stderr, and nothing reaches the FIFO.
// A child process writes, so that a hang fails the test instead of stopping it.
TEST(DebugLog, AFifoIsRefusedWithoutWaiting) {
    for (bool with_reader : {false, true}) {
        SCOPED_TRACE(with_reader ? "with a reader" : "without a reader");
        LogCapture log;
        ASSERT_TRUE(log.ready());
        ASSERT_EQ(mkfifo("debug.txt", 0600), 0);
        const int reader = with_reader ? open("debug.txt", O_RDONLY | O_NONBLOCK) : -1;
        ASSERT_EQ(with_reader, reader >= 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(10);
            if (freopen("stderr.txt", "w", stderr) == nullptr) {
                _exit(2);
            }
            debug_log.open("debug.txt");
            debug_log.write("one");
            debug_log.write("two");
            fflush(stderr);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the log waited on the FIFO";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        FILE* f = fopen("stderr.txt", "r");
        ASSERT_NE(f, nullptr);
        std::vector<std::string> lines;
        char line[256];
        while (fgets(line, sizeof(line), f) != nullptr) {
            lines.push_back(line);
        }
        fclose(f);
        EXPECT_EQ(lines,
                  std::vector<std::string>{
                      "debug log: debug.txt is not a regular file; nothing is written to it\n"});
        if (reader >= 0) {
            char byte;
            EXPECT_LE(read(reader, &byte, 1), 0) << "something reached the FIFO";
            close(reader);
        }
        unlink("debug.txt");
    }
}

TEST(DebugLog, WriteBeforeOpenGoesNowhere) {
    LogCapture log;
    ASSERT_TRUE(log.ready());
    debug_log.file_name = "";
    debug_log.write("nowhere");
    EXPECT_EQ(log.contents(), "");
}

uint32_t g_clock_ms = 0;
uint32_t test_clock() {
    return g_clock_ms;
}

// The log with a clock of the test's own, back to no clock and the default limit afterwards.
class DebugLogProtection : public ::testing::Test {
protected:
    void SetUp() override {
        g_clock_ms = 5000;
        debug_log.set_clock(test_clock);
    }
    void TearDown() override {
        debug_log.flush();
        debug_log.set_clock(nullptr);
        debug_log.set_session_limit(ZANDebugLog::kDefaultSessionLimit);
    }
    static std::string times(const std::string& line, int n) {
        std::string all;
        for (int i = 0; i < n; i++)
            all += line + "\r\n";
        return all;
    }
};

TEST_F(DebugLogProtection, RepeatsWithinASecondAreWrittenAsTheyCameUpToTheLimit) {
    struct Case {
        int copies;
        std::string expected;
    };
    const Case cases[] = {
        {2, times("again", 2)},
        {20, times("again", 20)},
        {21, "again\r\nlast line repeated 20 times\r\n"},
        {5000, "again\r\nlast line repeated 4999 times\r\n"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        ASSERT_TRUE(log.ready());
        for (int i = 0; i < c.copies; i++)
            debug_log.write("again");
        debug_log.write("other");
        EXPECT_EQ(log.contents(), c.expected + "other\r\n") << c.copies;
    }
}

// Lines that alternate, or go round a cycle of up to four, are counted as a line repeated is:
// once two rounds are written, up to 20 rounds in all come as they came, more become one line
// (and the lines of an unfinished round follow it).
TEST_F(DebugLogProtection, ShortCyclesOfLinesAreCountedToo) {
    struct Case {
        std::vector<std::string> cycle;
        int lines;  // lines written, going round the cycle
        std::string expected;
    };
    const Case cases[] = {
        {{"A", "B"}, 40, times("A\r\nB", 20)},
        {{"A", "B"}, 42, times("A\r\nB", 2) + "last 2 lines repeated 19 times\r\n"},
        {{"A", "B"}, 10000, times("A\r\nB", 2) + "last 2 lines repeated 4998 times\r\n"},
        {{"A", "B"}, 61, times("A\r\nB", 2) + "last 2 lines repeated 28 times\r\nA\r\n"},
        {{"A", "B", "C"}, 300, times("A\r\nB\r\nC", 2) + "last 3 lines repeated 98 times\r\n"},
        {{"A", "B", "C", "D"}, 100, times("A\r\nB\r\nC\r\nD", 2) + "last 4 lines repeated 23 times\r\n"},
        // A cycle with a line twice in a row is no cycle here; the repeats of that line are
        // counted on their own (fewer than 20: written as they came).
        {{"A", "A", "B"}, 30, times("A\r\nA\r\nB", 10)},
    };
    for (const Case& c : cases) {
        LogCapture log;
        ASSERT_TRUE(log.ready());
        for (int i = 0; i < c.lines; i++)
            debug_log.write(c.cycle[(size_t)i % c.cycle.size()].c_str());
        debug_log.write("other");
        EXPECT_EQ(log.contents(), c.expected + "other\r\n") << c.cycle.size() << " " << c.lines;
    }
    // Held for one second from the second round: then the count starts again.
    LogCapture log;
    ASSERT_TRUE(log.ready());
    for (int i = 0; i < 50; i++) {
        debug_log.write(i % 2 ? "B" : "A");
        g_clock_ms += 10;  // 50 lines in 500 ms
    }
    g_clock_ms += 600;
    for (int i = 0; i < 4; i++)
        debug_log.write(i % 2 ? "B" : "A");
    EXPECT_EQ(log.contents(), times("A\r\nB", 2) + "last 2 lines repeated 23 times\r\n" +
                                  times("A\r\nB", 2));
}

TEST_F(DebugLogProtection, TheSummaryComesWhenTheSecondEnds) {
    LogCapture log;
    ASSERT_TRUE(log.ready());
    for (int i = 0; i < 30; i++) {
        debug_log.write("flood");
        g_clock_ms += 10;  // 30 lines in 300 ms
    }
    g_clock_ms += 700;  // the second is over: the same line starts a new count
    for (int i = 0; i < 3; i++)
        debug_log.write("flood");
    EXPECT_EQ(log.contents(), "flood\r\nlast line repeated 29 times\r\n" + times("flood", 3));
}

TEST_F(DebugLogProtection, TheSessionStopsAtItsLimitWithOneLastLine) {
    LogCapture log;
    ASSERT_TRUE(log.ready());
    const std::string full =
        "debug_log - ZANDebugLog::write():  The log is full; nothing more is written this session";
    debug_log.set_session_limit(400);
    debug_log.open("debug.txt");
    for (int i = 0; i < 100; i++) {
        std::string line = "line " + std::to_string(i);
        debug_log.write(line.c_str());
    }
    std::string all = log.contents();
    EXPECT_LE(all.size(), 400u);
    ASSERT_GE(all.size(), full.size() + 2);
    EXPECT_EQ(all.substr(all.size() - full.size() - 2), full + "\r\n");
    EXPECT_EQ(all.find(full), all.size() - full.size() - 2) << "the full line comes once";
    // The next session writes again.
    debug_log.open("debug.txt");
    debug_log.write("next run");
    EXPECT_EQ(log.contents().substr(all.size()), banner() + "next run\r\n");
}

TEST_F(DebugLogProtection, AFullDiskLeavesNoHalfLine) {
    LogCapture log;
    ASSERT_TRUE(log.ready());
    debug_log.write("before");
    // A child process whose files may not grow past 100 bytes plays the full disk.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        debug_log.write(std::string(300, 'x').c_str());
        debug_log.write(std::string(60, 'y').c_str());
        debug_log.write(std::string(60, 'z').c_str());
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The 300-byte line did not fit and left nothing; the first 60-byte line fitted whole; the
    // second did not and left nothing either.
    EXPECT_EQ(log.contents(), "before\r\n" + std::string(60, 'y') + "\r\n");
}

}  // namespace
