/// \file
/// Windows-1252, the character set of the font codes 128 to 255: the code of each character, and
/// the conversion of UTF-8 texts to it. Texts stay byte strings; this is how UTF-8 from outside
/// (source files, data) becomes the bytes the fonts print.
#ifndef ZAN_BASE_CP1252_H
#define ZAN_BASE_CP1252_H

#include <stdint.h>

#include <zan/base/ZANText.h>

/// The Unicode character of a Windows-1252 code (0 to 127 and 160 to 255 stand for themselves), or
/// 0 for the five codes it leaves unassigned (129, 141, 143, 144, 157).
uint32_t cp1252_to_unicode(uint8_t code);

/// The Windows-1252 code of a Unicode character, or -1 when it has none.
int unicode_to_cp1252(uint32_t character);

/// Converts `length` bytes of UTF-8 into Windows-1252 bytes in `out` (at most out_size - 1 of
/// them, then a terminating 0; nothing when out_size is 0) and gives how many were written.
/// Characters without a code become '?'; so does each malformed sequence (a stray continuation
/// byte, a lead byte without its continuations, an overlong form, a surrogate, a value past
/// U+10FFFF), and a sequence cut off at the end. Nothing is read past `length` bytes.
int utf8_to_cp1252(const char* utf8, int length, char* out, int out_size);

/// The same for a zero-terminated UTF-8 string into a text (cut at the text's capacity).
ZANText text_from_utf8(const char* utf8);

#endif  // ZAN_BASE_CP1252_H
