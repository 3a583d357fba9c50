// Tests of the Windows-1252 table and the UTF-8 conversion: a table of texts (ASCII, two- and
// three-byte letters, the euro sign, unmappable characters, malformed and cut-off sequences),
// the whole code table both ways, and the output capacity.
#include <gtest/gtest.h>
#include <string.h>
#include <string>

#include <zan/base/cp1252.h>

namespace {

std::string convert(const std::string& utf8, int out_size = 64) {
    std::string out((size_t)out_size, '\x55');
    int n = utf8_to_cp1252(utf8.data(), (int)utf8.size(), &out[0], out_size);
    EXPECT_EQ(out[(size_t)n], '\0');
    return out.substr(0, (size_t)n);
}

TEST(Cp1252, TableOfTexts) {
    struct Case {
        const char* what;
        std::string utf8;
        std::string expected;
    };
    const Case cases[] = {
        {"empty", "", ""},
        {"ASCII with controls", "Hi!\t~\x7F", "Hi!\t~\x7F"},
        {"two-byte letters", "Caf\xC3\xA9 na\xC3\xAFve \xC3\x9F", "Caf\xE9 na\xEFve \xDF"},
        {"euro, copyright",
         "\xE2\x82\xAC"
         "5 \xC2\xA9",
         "\x80"
         "5 \xA9"},
        {"curly quotes and dashes", "\xE2\x80\x9Cx\xE2\x80\x9D \xE2\x80\x93\xE2\x80\x94",
         "\x93x\x94 \x96\x97"},
        {"three-byte letters of the upper table", "\xC5\x92\xC5\xBD\xE2\x84\xA2", "\x8C\x8E\x99"},
        {"non-breaking space and y diaeresis", "\xC2\xA0\xC3\xBF", "\xA0\xFF"},
        {"unmappable: C1 control, Greek, CJK, emoji",
         "a\xC2\x81"
         "b\xCE\xB1"
         "c\xE4\xB8\xAD"
         "d\xF0\x9F\x98\x80"
         "e",
         "a?b?c?d?e"},
        {"stray continuation bytes",
         "a\x80\xBF"
         "b",
         "a??b"},
        {"lead byte without continuation",
         "a\xC3"
         "b\xE2\x82"
         "c",
         "a?b?c"},
        {"overlong forms", "\xC0\xAF\xE0\x80\xAF\xC1\xBF",
         "?????"
         "??"},
        {"surrogate", "\xED\xA0\x80", "???"},
        {"past U+10FFFF", "\xF4\x90\x80\x80\xF5\x80", "??????"},
        {"cut off at the end (two bytes)", "ok\xC3", "ok?"},
        {"cut off at the end (four bytes)", "ok\xF0\x9F\x98", "ok?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(convert(c.utf8), c.expected);
    }
}

// The length bounds the reading: a sequence whose continuation lies past it is cut off, even when
// the bytes after it would complete it.
TEST(Cp1252, NothingIsReadPastTheLength) {
    const char bytes[] = "x\xE2\x82\xAC";
    char out[8];
    EXPECT_EQ(utf8_to_cp1252(bytes, 3, out, sizeof(out)), 2);
    EXPECT_STREQ(out, "x?");
    EXPECT_EQ(utf8_to_cp1252(bytes, 4, out, sizeof(out)), 2);
    EXPECT_STREQ(out, "x\x80");
}

// The output holds at most out_size - 1 characters and its terminator; no room, nothing written.
TEST(Cp1252, OutputCapacity) {
    EXPECT_EQ(convert("\xC3\xA9t\xC3\xA9", 3), "\xE9t");
    EXPECT_EQ(convert("abc", 1), "");
    char untouched = 'z';
    EXPECT_EQ(utf8_to_cp1252("abc", 3, &untouched, 0), 0);
    EXPECT_EQ(untouched, 'z');
    EXPECT_EQ(convert(std::string(), 1), "");
    char out[4];
    EXPECT_EQ(utf8_to_cp1252(nullptr, 5, out, sizeof(out)), 0);
    EXPECT_STREQ(out, "");
}

// Every assigned code maps to its character and back; the five unassigned codes map to nothing,
// and their numbers as characters (C1 controls) have no code.
TEST(Cp1252, WholeTableBothWays) {
    int unassigned = 0;
    for (int code = 0; code < 256; code++) {
        uint32_t character = cp1252_to_unicode((uint8_t)code);
        if (character == 0 && code != 0) {
            unassigned++;
            EXPECT_EQ(unicode_to_cp1252((uint32_t)code), -1) << code;
            continue;
        }
        EXPECT_EQ(unicode_to_cp1252(character), code) << code;
        // Through UTF-8 as well.
        char utf8[4];
        int n = 0;
        if (character < 0x80) {
            utf8[n++] = (char)character;
        } else if (character < 0x800) {
            utf8[n++] = (char)(0xC0 | (character >> 6));
            utf8[n++] = (char)(0x80 | (character & 0x3F));
        } else {
            utf8[n++] = (char)(0xE0 | (character >> 12));
            utf8[n++] = (char)(0x80 | ((character >> 6) & 0x3F));
            utf8[n++] = (char)(0x80 | (character & 0x3F));
        }
        EXPECT_EQ(convert(std::string(utf8, (size_t)n)), std::string(1, (char)code)) << code;
    }
    EXPECT_EQ(unassigned, 5);
    EXPECT_EQ(cp1252_to_unicode(0x80), 0x20ACu);
    EXPECT_EQ(cp1252_to_unicode(0x9F), 0x0178u);
    EXPECT_EQ(cp1252_to_unicode(0xE9), 0x00E9u);
}

TEST(Cp1252, TextFromUtf8) {
    ZANText t = text_from_utf8(
        "Caf\xC3\xA9 na\xC3\xAFve \xE2\x82\xAC"
        "5 \xC2\xA9");
    EXPECT_EQ(t.length, 15);
    EXPECT_TRUE(t ==
                "Caf\xE9 na\xEFve \x80"
                "5 \xA9");
    EXPECT_EQ(text_from_utf8(nullptr).length, 0);
    // Cut at the text's capacity.
    std::string many(3000, 'a');
    ZANText full = text_from_utf8(many.c_str());
    EXPECT_EQ(full.length, ZAN_TEXT_MAX);
    EXPECT_EQ(full.buffer[ZAN_TEXT_MAX], '\0');
}

}  // namespace
