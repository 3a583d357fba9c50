// ZANText: construction, assignment, comparison, clamped indexing and concatenation, and the
// free text utilities (case, trimming, sub-texts, search, words and number conversions).
#include <zan/base/ZANText.h>

#include <stdlib.h>
#include <string.h>

namespace {

// Length of a character string, never more than the capacity of a text.
int capped_strlen(const char* s) {
    if (s == nullptr) {
        return 0;
    }
    size_t n = strlen(s);
    return n > ZAN_TEXT_MAX ? ZAN_TEXT_MAX : (int)n;
}

int clamp_length(int n) {
    if (n < 0) {
        return 0;
    }
    return n > ZAN_TEXT_MAX ? ZAN_TEXT_MAX : n;
}

}  // namespace

ZANText::ZANText() : length(0) {
    buffer[0] = 0;
}

// A text of n zero characters (the scratch result of concatenations); n is kept within capacity.
ZANText::ZANText(int n) {
    length = clamp_length(n);
    memset(buffer, 0, (size_t)length + 1);
}

ZANText::ZANText(const char* s) {
    length = capped_strlen(s);
    if (length > 0) {
        memcpy(buffer, s, (size_t)length);
    }
    buffer[length] = 0;
}

void ZANText::operator=(ZANText other) {
    length = clamp_length(other.length);
    for (int i = 0; i < length; i++) {
        buffer[i] = other[i];
    }
    buffer[length] = 0;
}

void ZANText::operator=(const char* s) {
    length = capped_strlen(s);
    if (length > 0) {
        memcpy(buffer, s, (size_t)length);
    }
    buffer[length] = 0;
}

// Compares over the other string's length only; every index is visited. A string longer than
// the buffer cannot be equal.
bool ZANText::operator==(const char* s) const {
    if (s == nullptr) {
        return true;
    }
    size_t n = strlen(s);
    if (n > ZAN_TEXT_BUFFER) {
        return false;
    }
    bool equal = true;
    for (size_t i = 0; i < n; i++) {
        if (buffer[i] != s[i]) {
            equal = false;
        }
    }
    return equal;
}

bool ZANText::operator!=(const char* s) const {
    return !(*this == s);
}

// An index past the length gives the last character; the length itself gives the terminator
// slot. An empty text and negative indexes give the first byte, so no access leaves the buffer.
int ZANText::clamp_index(int i) const {
    if (i < 0) {
        return 0;
    }
    if (i > length) {
        return length > 0 ? length - 1 : 0;
    }
    return i;
}

char& ZANText::operator[](int i) {
    return buffer[clamp_index(i)];
}

char ZANText::operator[](int i) const {
    return buffer[clamp_index(i)];
}

// Concatenations are cut at the capacity: characters that would pass it are dropped.
ZANText ZANText::operator+(ZANText other) const {
    int own = clamp_length(length);
    int total = clamp_length(own + clamp_length(other.length));
    ZANText scratch(total);
    for (int i = 0; i < own; i++) {
        scratch[i] = buffer[i];
    }
    for (int j = 0; own + j < total; j++) {
        scratch[own + j] = other[j];
    }
    scratch[total] = 0;
    return scratch;
}

ZANText ZANText::operator+(const char* s) const {
    int own = clamp_length(length);
    int other_length = capped_strlen(s);
    int total = clamp_length(own + other_length);
    ZANText scratch(total);
    for (int i = 0; i < own; i++) {
        scratch[i] = buffer[i];
    }
    for (int j = 0; own + j < total; j++) {
        scratch[own + j] = s[j];
    }
    scratch[total] = 0;
    return scratch;
}

void ZANText::operator+=(ZANText other) {
    *this = *this + other;
}

void ZANText::operator+=(const char* s) {
    *this = *this + s;
}

ZANText make_text(const char* s) {
    return ZANText(s);
}

ZANText concat(ZANText a, ZANText b) {
    return a + b;
}

ZANText slashes_to_backslashes(ZANText s) {
    for (int i = 0; i < s.length; i++) {
        if (s.buffer[i] == '/') {
            s.buffer[i] = '\\';
        }
    }
    return s;
}

ZANText to_upper(ZANText s) {
    for (int i = 0; i < s.length; i++) {
        if (s.buffer[i] >= 'a' && s.buffer[i] <= 'z') {
            s.buffer[i] = (char)(s.buffer[i] - 0x20);
        }
    }
    return s;
}

ZANText to_lower(ZANText s) {
    for (int i = 0; i < s.length; i++) {
        if (s.buffer[i] >= 'A' && s.buffer[i] <= 'Z') {
            s.buffer[i] = (char)(s.buffer[i] + 0x20);
        }
    }
    return s;
}

// Removes leading and trailing spaces (0x20 only); a text of spaces only becomes empty.
ZANText trim(ZANText s) {
    int first = 0;
    int last = s.length - 1;
    while (first <= last && s.buffer[first] == ' ') {
        first++;
    }
    while (last >= first && s.buffer[last] == ' ') {
        last--;
    }
    return mid(s, first, last - first + 1);
}

ZANText left(ZANText s, int n) {
    return mid(s, 0, n);
}

ZANText right(ZANText s, int n) {
    if (n <= 0) {
        return ZANText();
    }
    int count = n < s.length ? n : s.length;
    return mid(s, s.length - count, count);
}

// A start outside 0 .. length, or a count below 1, gives the empty text.
ZANText mid(ZANText s, int start, int count) {
    ZANText result;
    if (start < 0 || start > s.length || count <= 0) {
        return result;
    }
    int available = s.length - start;
    int n = count < available ? count : available;
    memcpy(result.buffer, s.buffer + start, (size_t)n);
    result.length = n;
    result.buffer[n] = 0;
    return result;
}

// A comparison that reaches the text's terminator compares against it (and so fails for any
// printable pattern character); it never reads beyond it.
int find(ZANText text, ZANText pattern, int start) {
    if (start < 0) {
        start = 0;
    }
    for (int p = start; p < text.length; p++) {
        if (text.buffer[p] != pattern.buffer[0]) {
            continue;
        }
        bool match = true;
        for (int k = 0; k < pattern.length; k++) {
            if (p + k > text.length || text.buffer[p + k] != pattern.buffer[k]) {
                match = false;
                break;
            }
        }
        if (match) {
            return p;
        }
    }
    return -1;
}

ZANText word(ZANText s, int index, int max_chars) {
    int position = 0;
    ZANText space(" ");
    for (int n = 0; n < index; n++) {
        int found = find(s, space, position);
        if (found < 0) {
            return ZANText();
        }
        position = found + 1;
    }
    ZANText result;
    int copied = 0;
    while (copied < max_chars && position < s.length && s.buffer[position] != ' ') {
        result.buffer[copied++] = s.buffer[position++];
    }
    result.length = copied;
    result.buffer[copied] = 0;
    return result;
}

ZANText random_caps(ZANText s) {
    s = to_lower(s);
    for (int i = 0; i < s.length; i++) {
        int r = rand();
        if (s.buffer[i] >= 'a' && s.buffer[i] <= 'z' && r % 2 != 0) {
            s.buffer[i] = (char)(s.buffer[i] - 0x20);
        }
    }
    return s;
}

ZANText random_caps(const char* s) {
    return random_caps(ZANText(s));
}

// Digits are summed by place value from the last character; every other character is skipped.
// Unsigned arithmetic keeps over-long texts (outside the contract) free of overflow faults.
int to_int(ZANText s) {
    uint32_t result = 0;
    uint32_t place = 1;
    for (int i = s.length - 1; i >= 0; i--) {
        char c = s.buffer[i];
        if (c >= '0' && c <= '9') {
            result += (uint32_t)(c - '0') * place;
            place *= 10;
        }
    }
    return (int)result;
}

namespace {

// Digits read from the right, each times its place value, in the given precision; a point
// divides by ten once per digit to its right. Other characters are skipped.
template <typename Real>
Real parse_decimal(const ZANText& s) {
    Real value = 0;
    uint32_t place = 1;
    int fraction_digits = 0;
    bool point_seen = false;
    for (int i = s.length - 1; i >= 0; i--) {
        char c = s.buffer[i];
        if (c >= '0' && c <= '9') {
            value += (Real)(c - '0') * (Real)(int32_t)place;
            place *= 10;
            if (!point_seen) {
                fraction_digits++;
            }
        } else if (c == '.') {
            point_seen = true;
        }
    }
    if (point_seen) {
        Real divisor = 1;
        for (int k = 0; k < fraction_digits; k++) {
            divisor *= (Real)10;
        }
        value /= divisor;
    }
    return value;
}

}  // namespace

float to_float(ZANText s) {
    return parse_decimal<float>(s);
}

double to_double(ZANText s) {
    return parse_decimal<double>(s);
}

// Decimal text of n. The power runs in 64 bits, so every 32-bit value converts, the most
// negative one included.
ZANText int_to_text(int n) {
    bool negative = n < 0;
    uint64_t magnitude = negative ? (uint64_t)(-(int64_t)n) : (uint64_t)n;
    uint64_t power = 10;
    while (magnitude >= power) {
        power *= 10;
    }
    power /= 10;
    ZANText result;
    int length = 0;
    if (negative) {
        result.buffer[length++] = '-';
    }
    while (power > 0) {
        uint64_t digit = magnitude / power;
        result.buffer[length++] = (char)('0' + digit);
        magnitude -= digit * power;
        power /= 10;
    }
    result.length = length;
    result.buffer[length] = 0;
    return result;
}
