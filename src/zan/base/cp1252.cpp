// Windows-1252: one table for codes 128 to 159 (the only ones that do not stand for the Unicode
// character of the same number), and a UTF-8 decoder that replaces what it cannot map or read.
#include <zan/base/cp1252.h>

#include <string.h>

namespace {

// Unicode characters of codes 128 to 159; 0 marks the unassigned ones.
const uint16_t HIGH_CODES[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 128-135
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 136-143
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 144-151
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 152-159
};

const char REPLACEMENT = '?';

// Reads one UTF-8 sequence at `p` (`left` bytes remain, at least 1). Gives the character, or
// -1 for a malformed or cut-off sequence; *used is the bytes to step over: the whole sequence,
// or for a malformed one its lead byte and the continuation bytes that were valid so far.
int32_t decode_one(const uint8_t* p, int left, int* used) {
    const uint8_t lead = p[0];
    *used = 1;
    if (lead < 0x80) {
        return lead;
    }
    int extra;
    uint32_t value;
    uint8_t low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        value = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        value = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    } else {
        return -1;  // a continuation byte on its own, or a lead byte never used
    }
    for (int k = 1; k <= extra; k++) {
        if (k >= left) {
            return -1;  // cut off at the end
        }
        const uint8_t c = p[k];
        if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) {
            return -1;
        }
        value = (value << 6) | (c & 0x3F);
        *used = k + 1;
    }
    return (int32_t)value;
}

}  // namespace

uint32_t cp1252_to_unicode(uint8_t code) {
    return code >= 128 && code < 160 ? HIGH_CODES[code - 128] : code;
}

int unicode_to_cp1252(uint32_t character) {
    if (character < 128 || (character >= 160 && character <= 255)) {
        return (int)character;
    }
    for (int i = 0; i < 32; i++) {
        if (HIGH_CODES[i] != 0 && HIGH_CODES[i] == character) {
            return 128 + i;
        }
    }
    return -1;
}

int utf8_to_cp1252(const char* utf8, int length, char* out, int out_size) {
    if (out == nullptr || out_size <= 0) {
        return 0;
    }
    const uint8_t* in = (const uint8_t*)utf8;
    int written = 0;
    int at = 0;
    while (utf8 != nullptr && at < length && written < out_size - 1) {
        int used = 1;
        int32_t character = decode_one(in + at, length - at, &used);
        int code = character >= 0 ? unicode_to_cp1252((uint32_t)character) : -1;
        out[written++] = code >= 0 ? (char)code : REPLACEMENT;
        at += used;
    }
    out[written] = '\0';
    return written;
}

ZANText text_from_utf8(const char* utf8) {
    ZANText text;
    int length = utf8 != nullptr ? (int)strnlen(utf8, 4 * ZAN_TEXT_BUFFER) : 0;
    text.length = utf8_to_cp1252(utf8, length, text.buffer, ZAN_TEXT_BUFFER);
    return text;
}
