// Tests of ZANText: construction and the 1023-character cut, clamped indexing, comparison,
// concatenation, and the free utilities (case, trim, sub-texts, find, word, number conversions).
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <string>

#include <zan/base/ZANText.h>

namespace {

// Builds the string from the buffer and the length, not from the terminator, so a zero inside the
// text or a length that stops before the terminator shows up in the comparison.
std::string str(const ZANText& t) { return std::string(t.buffer, (size_t)t.length); }

// The terminator must follow the characters in use.
void expect_text(const ZANText& t, const std::string& expected) {
    // The length is checked first because it is used next as a string size and as a buffer index;
    // a failed ASSERT returns from this helper before either is done.
    ASSERT_GE(t.length, 0);
    ASSERT_LE(t.length, ZAN_TEXT_MAX);
    EXPECT_EQ(str(t), expected);
    EXPECT_EQ(t.buffer[t.length], 0);
}

// The buffer comes first, so a pointer to a text is a pointer to its characters; a copy is the
// whole 1028-byte object.
TEST(ZANTextConstruct, Layout) {
    // 1028 bytes is the whole object, buffer and length together, so a change to the capacity or
    // to the fields shows up here first.
    EXPECT_EQ(sizeof(ZANText), 1028u);
    ZANText t("abc");
    EXPECT_EQ((const void*)&t, (const void*)t.buffer);
    EXPECT_STREQ((const char*)&t, "abc");
}

TEST(ZANTextConstruct, EmptyAndFromString) {
    expect_text(ZANText(), "");
    expect_text(ZANText("hello"), "hello");
    expect_text(make_text("a b"), "a b");
    expect_text(ZANText(""), "");
}

// A count builds that many zero characters, and the terminator after them is zero as well; a count
// of zero or below gives the empty text.
TEST(ZANTextConstruct, CountOfZeroCharacters) {
    ZANText t(3);
    EXPECT_EQ(t.length, 3);
    for (int i = 0; i <= 3; i++) {
        EXPECT_EQ(t.buffer[i], 0) << "byte " << i;
    }
    EXPECT_EQ(ZANText(0).length, 0);
    EXPECT_EQ(ZANText(-5).length, 0);  // a negative count gives the empty text
}

// The marks at 1022 and 1023 pin the cut to its exact place: 'L' is the last character kept and
// 'Z' the first dropped. Assigning from a C string cuts the same way, and a count of 5000 is
// clamped to 1023.
TEST(ZANTextConstruct, LongInputsAreCutAt1023) {
    std::string long_text(1500, 'x');
    long_text[1022] = 'L';
    long_text[1023] = 'Z';
    ZANText t(long_text.c_str());
    expect_text(t, long_text.substr(0, 1023));
    EXPECT_EQ(t.buffer[1022], 'L');

    ZANText u;
    u = long_text.c_str();
    expect_text(u, long_text.substr(0, 1023));

    ZANText zeros(5000);
    EXPECT_EQ(zeros.length, 1023);
    EXPECT_EQ(zeros.buffer[1023], 0);
}

// Assigning a text copies only its characters in use; a length of 5000 set by hand is clamped to
// 1023, so the copy never reads or writes past the buffer.
TEST(ZANTextConstruct, AssignCopiesAndRepairsAnOutOfRangeLength) {
    ZANText a("abc");
    ZANText b("longer text");
    b = a;
    expect_text(b, "abc");

    // A text whose length was set past the capacity by hand is copied cut to the capacity.
    ZANText broken;
    memset(broken.buffer, 'q', sizeof(broken.buffer));
    broken.length = 5000;
    ZANText copy;
    copy = broken;
    expect_text(copy, std::string(1023, 'q'));
}

// Indexes from 0 up to the length give that slot, the length itself being the terminator's; any
// index past it gives the last character, so t[7] on "abc" is buffer[2].
TEST(ZANTextIndex, ClampsToTheBuffer) {
    ZANText t("abc");
    EXPECT_EQ(t[0], 'a');
    EXPECT_EQ(t[2], 'c');
    EXPECT_EQ(&t[3], &t.buffer[3]);  // the terminator's slot
    EXPECT_EQ(t[3], 0);
    EXPECT_EQ(&t[7], &t.buffer[2]);  // past the length: the last character
    EXPECT_EQ(t[7], 'c');
    const ZANText& ct = t;
    EXPECT_EQ(ct[7], 'c');
    EXPECT_EQ(ct[3], 0);

    // Writing through the terminator's slot is legitimate.
    t[3] = 'd';
    EXPECT_EQ(t.buffer[3], 'd');
}

// An empty text has no last character to fall back on, so here the only rule is that every index,
// INT_MIN and INT_MAX included, lands somewhere inside the buffer.
TEST(ZANTextIndex, EmptyTextAndNegativeIndexesStayInsideTheBuffer) {
    ZANText empty;
    const char* begin = empty.buffer;
    const char* end = empty.buffer + sizeof(empty.buffer);
    for (int i : {-100000, -1, 0, 1, 5, 2000, INT_MAX, INT_MIN}) {
        const char* p = &empty[i];
        EXPECT_TRUE(p >= begin && p < end) << "index " << i;
    }
    ZANText t("abc");
    for (int i : {-1, -3, INT_MIN}) {
        const char* p = &t[i];
        EXPECT_TRUE(p >= t.buffer && p < t.buffer + sizeof(t.buffer)) << "index " << i;
    }
}

struct CompareCase {
    const char* text;
    const char* other;
    bool equal;
};

// Comparison is a prefix test over the other string's length: "Hello" == "He" holds because only
// two characters are compared, "" equals every text, and "ab" == "abc" fails because the 'c' meets
// the terminator.
TEST(ZANTextCompare, RunsOverTheOtherStringsLengthOnly) {
    const CompareCase cases[] = {
        {"Hello", "He", true},      {"Hello", "Hello!", false}, {"Hello", "", true},
        {"", "", true},             {"abc", "ab", true},        {"ab", "abc", false},
        {"abc", "abd", false},      {"", "a", false},           {"Hello", "Hello", true},
        {"Hello", "hello", false},
    };
    for (const CompareCase& c : cases) {
        ZANText t(c.text);
        EXPECT_EQ(t == c.other, c.equal) << "'" << c.text << "' == '" << c.other << "'";
        EXPECT_EQ(t != c.other, !c.equal) << "'" << c.text << "' != '" << c.other << "'";
    }
    // A string longer than the whole buffer is never equal (and is not read past the buffer).
    std::string huge(3000, 'a');
    // The first 1023 characters of the two strings match, so the false result must come from the
    // other string running past the buffer.
    ZANText full(std::string(1023, 'a').c_str());
    EXPECT_FALSE(full == huge.c_str());
}

// Text plus text, text plus C string, concat and += are checked for the same joined result.
TEST(ZANTextConcat, AllFourForms) {
    ZANText a("ab");
    ZANText b("cd");
    expect_text(a + b, "abcd");
    expect_text(a + "xyz", "abxyz");
    expect_text(a, "ab");  // the receiving text is unchanged by +
    expect_text(concat(a, b), "abcd");
    expect_text(ZANText() + "", "");

    ZANText c("1");
    c += ZANText("23");
    c += "45";
    c += "";
    expect_text(c, "12345");
}

// 1000 plus 100 characters keeps 23 of the right part. The loop appends 50 times 40 characters,
// 2000 in all, cut to 1023; as the piece repeats every 10 characters, index 1022 holds '2'.
TEST(ZANTextConcat, ResultsAreCutAt1023) {
    std::string left_part(1000, 'l');
    std::string right_part(100, 'r');
    ZANText l(left_part.c_str());
    ZANText r(right_part.c_str());
    expect_text(l + r, left_part + std::string(23, 'r'));
    expect_text(l + right_part.c_str(), left_part + std::string(23, 'r'));

    ZANText grow;
    for (int i = 0; i < 50; i++) {
        grow += "0123456789012345678901234567890123456789";
    }
    EXPECT_EQ(grow.length, 1023);
    EXPECT_EQ(grow.buffer[1023], 0);
    EXPECT_EQ(grow.buffer[1022], "0123456789"[1022 % 10]);
}

struct MapCase {
    const char* input;
    const char* expected;
};

// '`' and '{' sit just outside a..z and '@' and '[' just outside A..Z, so an off-by-one range
// check would change them.
TEST(ZANTextUtilities, SlashesAndCase) {
    expect_text(slashes_to_backslashes(ZANText("a/b//c\\d")), "a\\b\\\\c\\d");
    // Only a..z and A..Z move; the neighbours of the letter ranges stay.
    expect_text(to_upper(ZANText("abz{`AZ1 @[")), "ABZ{`AZ1 @[");
    expect_text(to_lower(ZANText("ABZ[@az1 `{")), "abz[@az1 `{");
    expect_text(to_upper(ZANText("")), "");
}

// Only the space character is trimmed: tabs stay, so "  \tx" loses its two spaces and keeps its
// tab, and a text of 1023 spaces becomes empty.
TEST(ZANTextUtilities, TrimRemovesSpacesOnly) {
    const MapCase cases[] = {
        {"  a b  ", "a b"}, {"", ""},         {"     ", ""},     {" ", ""},
        {"x", "x"},         {"\ta \t", "\ta \t"}, {"  \tx", "\tx"}, {"ab  ", "ab"},
    };
    for (const MapCase& c : cases) {
        expect_text(trim(ZANText(c.input)), c.expected);
    }
    std::string spaces(1023, ' ');
    expect_text(trim(ZANText(spaces.c_str())), "");
}

struct SubCase {
    char kind;  // 'l' left, 'r' right, 'm' mid
    const char* input;
    int a;
    int b;
    const char* expected;
};

// A count past the length gives the whole text and a count of zero or below gives the empty text.
// mid takes a start and a count: a start outside the text gives the empty text and the count is
// clamped to what remains, so mid("abc", 1, INT_MAX) is "bc".
TEST(ZANTextUtilities, LeftRightMid) {
    const SubCase cases[] = {
        {'m', "abcdef", 2, 10, "cdef"}, {'l', "abc", 7, 0, "abc"},   {'r', "abcdef", 2, 0, "ef"},
        {'l', "abcdef", 2, 0, "ab"},    {'l', "abc", 0, 0, ""},      {'l', "abc", -1, 0, ""},
        {'r', "abc", 9, 0, "abc"},      {'r', "abc", 0, 0, ""},      {'r', "abc", -2, 0, ""},
        {'m', "abcdef", 0, 6, "abcdef"}, {'m', "abcdef", 5, 1, "f"}, {'m', "abcdef", 6, 3, ""},
        {'m', "abcdef", 1, 0, ""},      {'m', "abcdef", 1, -4, ""},  {'m', "abc", 7, 2, ""},
        {'m', "abc", -1, 2, ""},        {'m', "abc", INT_MIN, INT_MAX, ""},
        {'m', "abc", 1, INT_MAX, "bc"},
    };
    for (const SubCase& c : cases) {
        ZANText in(c.input);
        ZANText out = c.kind == 'l' ? left(in, c.a) : c.kind == 'r' ? right(in, c.a) : mid(in, c.a, c.b);
        SCOPED_TRACE(std::string(1, c.kind) + " '" + c.input + "' " + std::to_string(c.a) + " " +
                     std::to_string(c.b));
        expect_text(out, c.expected);
    }
}

struct FindCase {
    const char* text;
    const char* pattern;
    int start;
    int expected;
};

// The result is the index of the first match at or after the start, or -1. A negative start
// searches from 0, a start at or past the length finds nothing, and a pattern longer than the text
// finds nothing.
TEST(ZANTextUtilities, Find) {
    const FindCase cases[] = {
        {"aab", "ab", 0, 1},      {"abc", "x", 0, -1},      {"abcabc", "abc", 1, 3},
        {"abc", "abc", 0, 0},     {"abc", "cd", 0, -1},     {"abc", "a", 3, -1},
        {"abc", "c", 2, 2},       {"abc", "abcd", 0, -1},   {"a b c", " ", 2, 3},
        {"", "a", 0, -1},         {"abc", "b", 10, -1},     {"abc", "a", -5, 0},
    };
    for (const FindCase& c : cases) {
        EXPECT_EQ(find(ZANText(c.text), ZANText(c.pattern), c.start), c.expected)
            << "'" << c.pattern << "' in '" << c.text << "' from " << c.start;
    }
}

struct WordCase {
    const char* text;
    int index;
    int max_chars;
    const char* expected;
};

// Words are split at each single space, so "a  b" has an empty word 1 and "b" as word 2. max_chars
// cuts the word ("three" with 2 gives "th"), and an index past the last word gives the empty text.
TEST(ZANTextUtilities, Word) {
    const WordCase cases[] = {
        {"one two three", 1, 3, "two"},   {"one two three", 5, 3, ""},
        {"one two three", 2, 2, "th"},    {"one two three", 0, 99, "one"},
        {"one two three", 2, 99, "three"}, {"one two three", 3, 99, ""},
        {"a  b", 1, 5, ""},               {"a  b", 2, 5, "b"},
        {"word", 0, 0, ""},               {"", 0, 5, ""},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "' word " + std::to_string(c.index));
        expect_text(word(ZANText(c.text), c.index, c.max_chars), c.expected);
    }
}

// One rand() call per character, letter or not; a lower-case letter goes up on an odd value.
TEST(ZANTextUtilities, RandomCapsDrawsOncePerCharacter) {
    const char* input = "Hello, World 42 xyz";
    srand(1234);
    std::string expected;
    for (const char* p = input; *p != 0; p++) {
        // Capitals are lowered before the draw, so the case of each output letter depends only on
        // its draw: 'H' becomes 'h' and goes up again only on an odd value.
        char c = (*p >= 'A' && *p <= 'Z') ? (char)(*p + 0x20) : *p;
        int r = rand();
        if (c >= 'a' && c <= 'z' && r % 2 != 0) {
            c = (char)(c - 0x20);
        }
        expected += c;
    }
    // The value after one draw per input character; if random_caps draws once more or once less,
    // the rand() after it differs from this.
    int next_after_expected = rand();

    srand(1234);
    ZANText got = random_caps(ZANText(input));
    expect_text(got, expected);
    EXPECT_EQ(rand(), next_after_expected);

    // The C string form is seeded the same way and must give the same letters.
    srand(1234);
    expect_text(random_caps(input), expected);
}

struct IntCase {
    const char* text;
    int expected;
};

// Only the digits count: the sign, commas, points and spaces are skipped, so "-12" is 12 and
// "9.75" is 975.
TEST(ZANTextNumbers, ToIntSkipsEverythingButDigits) {
    const IntCase cases[] = {
        {"a1b2", 12}, {"1,234", 1234}, {"-12", 12},   {"", 0},
        {"0", 0},     {"007", 7},      {"x y z", 0},  {"2147483647", 2147483647},
        {"9.75", 975}, {" 5 ", 5},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(to_int(ZANText(c.text)), c.expected) << "'" << c.text << "'";
    }
}

struct FloatCase {
    const char* text;
    float expected;
};

TEST(ZANTextNumbers, ToFloatAccumulatesInSinglePrecision) {
    // Each expected value is the float quotient of all the digits over a power of ten set by the
    // digits after the last point, which the conversion must match exactly.
    const FloatCase cases[] = {
        {"12.5", 12.5f},
        {"1.2.3", 123.0f / 10.0f},  // only the digits behind the last point are fraction digits
        {"-3", 3.0f},
        {"0.25", 0.25f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"3.14159", 314159.0f / 100000.0f},
        {"", 0.0f},
        // Summed from the last digit: 23456789 rounds to 23456788 (tie to even, spacing 2),
        // then 123456788 rounds to 123456784 (tie to even, spacing 8). Converting 123456789
        // in one step would give 123456792.
        {"123456789", 123456784.0f},
    };
    for (const FloatCase& c : cases) {
        EXPECT_EQ(to_float(ZANText(c.text)), c.expected) << "'" << c.text << "'";
    }
}

// The same digit rules in double precision, where 123456789 is exact, unlike the float case above.
TEST(ZANTextNumbers, ToDoubleAccumulatesInDoublePrecision) {
    EXPECT_EQ(to_double(ZANText("123456789")), 123456789.0);
    EXPECT_EQ(to_double(ZANText("12.5")), 12.5);
    EXPECT_EQ(to_double(ZANText("1.2.3")), 123.0 / 10.0);
    EXPECT_EQ(to_double(ZANText("-0.125")), 0.125);
}

// INT_MIN is listed because its magnitude has no int value, so it tests the negative path at its
// limit; 9, 10, 100 and 1000 test the change of digit count.
TEST(ZANTextNumbers, IntToText) {
    const struct {
        int n;
        const char* expected;
    } cases[] = {
        {0, "0"},     {-45, "-45"},     {1000, "1000"},           {9, "9"},
        {10, "10"},   {-1, "-1"},       {999999999, "999999999"}, {-999999999, "-999999999"},
        {100, "100"}, {INT_MAX, "2147483647"},                    {INT_MIN, "-2147483648"},
    };
    for (const auto& c : cases) {
        expect_text(int_to_text(c.n), c.expected);
    }
}

}  // namespace
