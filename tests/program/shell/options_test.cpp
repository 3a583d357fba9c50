// frost-demo's options as WinMain reads them from a Windows command line: the splitting into
// words, the options' effects, and --help and bad options ending the program with their text.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>
#include <vector>
#include <windows.h>

#include <zan/text/font_search.h>

#include "frost/shell/options.h"

namespace {

using Words = std::vector<std::string>;

TEST(ProgramOptions, CommandLinesSplitIntoWords) {
    struct Case {
        const char* line;
        Words words;
    };
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"--windowed", {"--windowed"}},
        {"  --font-dir   fonts\t--help ", {"--font-dir", "fonts", "--help"}},
        {"--font-dir \"C:\\Program Files\\frost\\fonts\"",
         {"--font-dir", "C:\\Program Files\\frost\\fonts"}},
        {"--font-dir \"\"", {"--font-dir", ""}},
        {"a\\\"b", {"a\"b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.words, Split_Command_Line(c.line)) << c.line;
    EXPECT_EQ(Words(), Split_Command_Line(nullptr));
}

TEST(ProgramOptions, OptionsTakeEffectOrEndWithTheirText) {
    struct Case {
        Words args;
        int status;
        const char* text;  // a part of the text shown; "" when none
    };
    const Case cases[] = {
        {{}, -1, ""},
        {{"--help"}, 0, "--font-dir DIR"},
        {{"-h"}, 0, "--windowed"},
        {{"--bogus"}, 2, "unknown option --bogus\nusage: frost-demo"},
        {{"--font-dir"}, 2, "a folder must follow --font-dir\nusage: frost-demo"},
        {{"-x", "--help"}, 2, "unknown option -x"},
        {{"--depth", "24"}, 2, "16 or 32 must follow --depth"},
        {{"--depth"}, 2, "16 or 32 must follow --depth"},
        {{"--depth", "32"}, -1, ""},
        {{"--depth", "16"}, -1, ""},
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_EQ(c.status, Read_Program_Options(c.args, &text)) << c.text;
        EXPECT_NE(std::string::npos, text.find(c.text)) << text;
    }

    // --font-dir and --windowed take effect: the font search starts in that folder, and the
    // window backend is told to open a window.
    unsetenv("ZAN_WINDOWED");
    std::string text;
    const std::string dir = std::string(ZAN_SOURCE_DIR) + "/assets";
    EXPECT_EQ(-1, Read_Program_Options({"--windowed", "--font-dir", dir}, &text));
    ZANText path, tried;
    EXPECT_EQ(1, zan_find_font_picture("magik.bmp", &path, &tried));
    EXPECT_STREQ((dir + "/magik.bmp").c_str(), path.buffer);
    ASSERT_NE(nullptr, getenv("ZAN_WINDOWED"));
    EXPECT_STREQ("1", getenv("ZAN_WINDOWED"));
    unsetenv("ZAN_WINDOWED");
    zan_set_font_dir(nullptr);
}

// WinMain reads its command line: --help ends it at once with the help (on standard output
// here, in a message box on Windows), before any log or window.
TEST(ProgramOptions, WinMainEndsOnHelpAndBadOptions) {
    testing::internal::CaptureStdout();
    char help[] = "--help";
    EXPECT_EQ(0, WinMain(nullptr, nullptr, help, 1));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("usage: frost-demo"));
    testing::internal::CaptureStderr();
    char bad[] = "--font-dir";
    EXPECT_EQ(2, WinMain(nullptr, nullptr, bad, 1));
    EXPECT_NE(std::string::npos,
              testing::internal::GetCapturedStderr().find("a folder must follow --font-dir"));
}

}  // namespace
