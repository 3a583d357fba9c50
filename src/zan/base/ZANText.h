/// \file
/// ZANText: the fixed-capacity string of the engine (1023 characters in an inline buffer, never
/// allocating), and the free utility functions over texts.
#ifndef ZAN_BASE_ZANTEXT_H
#define ZAN_BASE_ZANTEXT_H

#include <stdint.h>

/// Capacity of every text: characters in use.
#define ZAN_TEXT_MAX 1023
/// Capacity of every text: the buffer with its terminator.
#define ZAN_TEXT_BUFFER 1024

/// The engine's string: up to ZAN_TEXT_MAX characters in an inline buffer, never allocating.
/// Whatever would pass the capacity (a longer C string, a concatenation) is cut off there.
class ZANText {
public:
    char buffer[ZAN_TEXT_BUFFER];  ///< the characters, terminated by a 0 at `length`
    int32_t length;                ///< characters in use, 0 .. ZAN_TEXT_MAX

    /// The empty text.
    ZANText();
    /// A text of `n` zero characters (`n` kept within 0 .. ZAN_TEXT_MAX), the scratch result of
    /// concatenations.
    explicit ZANText(int n);
    /// A copy of the C string `s`, cut at ZAN_TEXT_MAX characters; null gives the empty text.
    ZANText(const char* s);
    /// A copy of `other`.
    ZANText(const ZANText& other) = default;

    /// Copies `other`.
    void operator=(ZANText other);
    /// Copies the C string `s`, cut at ZAN_TEXT_MAX characters; null gives the empty text.
    void operator=(const char* s);

    /// True when the text begins with the characters of `s`: only `s`'s length is compared,
    /// and a null `s` equals every text.
    bool operator==(const char* s) const;
    /// The opposite of operator==.
    bool operator!=(const char* s) const;

    /// The character at `i`, with `i` clamped into the buffer: past the length gives the last
    /// character, the length itself the terminator, a negative index (or an empty text) the
    /// first byte, so no access leaves the buffer.
    ///@{
    char& operator[](int i);
    char operator[](int i) const;
    ///@}

    /// This text followed by `other`, cut at ZAN_TEXT_MAX characters.
    ///@{
    ZANText operator+(ZANText other) const;
    ZANText operator+(const char* s) const;
    ///@}
    /// Appends `other`, cut at ZAN_TEXT_MAX characters.
    ///@{
    void operator+=(ZANText other);
    void operator+=(const char* s);
    ///@}

private:
    int clamp_index(int i) const;
};

/// The C string `s` as a text (cut at ZAN_TEXT_MAX characters).
ZANText make_text(const char* s);
/// `a` followed by `b`, cut at ZAN_TEXT_MAX characters.
ZANText concat(ZANText a, ZANText b);
/// `s` with every '/' turned into '\\'.
ZANText slashes_to_backslashes(ZANText s);
/// `s` with the ASCII letters a-z made capitals; other characters are kept.
ZANText to_upper(ZANText s);
/// `s` with the ASCII letters A-Z made small; other characters are kept.
ZANText to_lower(ZANText s);
/// `s` without leading and trailing spaces (0x20 only); a text of spaces becomes empty.
ZANText trim(ZANText s);
/// The first `n` characters of `s` (all of it when shorter; empty for `n` below 1).
ZANText left(ZANText s, int n);
/// The last `n` characters of `s` (all of it when shorter; empty for `n` below 1).
ZANText right(ZANText s, int n);
/// Up to `count` characters of `s` from `start` (0-based). A start outside 0 .. length, or a
/// count below 1, gives the empty text.
ZANText mid(ZANText s, int start, int count);
/// The index of the first match of `pattern` in `text` at or after `start` (a negative start
/// counts as 0), or -1 when there is none.
int find(ZANText text, ZANText pattern, int start);
/// Word `index` (0-based) of `s`, words being separated by single spaces, at most `max_chars`
/// characters of it; empty when `s` has fewer words.
ZANText word(ZANText s, int index, int max_chars);
/// `s` in small letters with each letter made a capital or not at random (from rand()).
///@{
ZANText random_caps(ZANText s);
ZANText random_caps(const char* s);
///@}
/// The digits of `s` read as a decimal number; every other character (a sign included) is
/// skipped, so the result is never negative for a text of at most 9 digits.
int to_int(ZANText s);
/// The digits of `s` read as a decimal number, a '.' marking where the fraction starts; every
/// other character (a sign included) is skipped.
///@{
float to_float(ZANText s);
double to_double(ZANText s);
///@}
/// The decimal text of `n`, with a '-' when negative (every 32-bit value, the most negative
/// one included).
ZANText int_to_text(int n);

#endif  // ZAN_BASE_ZANTEXT_H
