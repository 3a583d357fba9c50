// ZANText: the fixed-capacity string of the engine (1023 characters in an inline buffer, never
// allocating), and the free utility functions over texts.
#ifndef ZAN_BASE_ZANTEXT_H
#define ZAN_BASE_ZANTEXT_H

#include <stdint.h>

// Capacity of every text: characters in use, and the buffer with its terminator.
#define ZAN_TEXT_MAX 1023
#define ZAN_TEXT_BUFFER 1024

class ZANText {
public:
    char buffer[ZAN_TEXT_BUFFER];
    int32_t length;

    ZANText();
    explicit ZANText(int n);
    ZANText(const char* s);
    ZANText(const ZANText& other) = default;

    void operator=(ZANText other);
    void operator=(const char* s);

    bool operator==(const char* s) const;
    bool operator!=(const char* s) const;

    char& operator[](int i);
    char operator[](int i) const;

    ZANText operator+(ZANText other) const;
    ZANText operator+(const char* s) const;
    void operator+=(ZANText other);
    void operator+=(const char* s);

private:
    int clamp_index(int i) const;
};

ZANText make_text(const char* s);
ZANText concat(ZANText a, ZANText b);
ZANText slashes_to_backslashes(ZANText s);
ZANText to_upper(ZANText s);
ZANText to_lower(ZANText s);
ZANText trim(ZANText s);
ZANText left(ZANText s, int n);
ZANText right(ZANText s, int n);
ZANText mid(ZANText s, int start, int count);
int find(ZANText text, ZANText pattern, int start);
ZANText word(ZANText s, int index, int max_chars);
ZANText random_caps(ZANText s);
ZANText random_caps(const char* s);
int to_int(ZANText s);
float to_float(ZANText s);
double to_double(ZANText s);
ZANText int_to_text(int n);

#endif  // ZAN_BASE_ZANTEXT_H
