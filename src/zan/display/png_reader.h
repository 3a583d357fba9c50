// Reader of PNG picture files, taken in sequence through a read function, into buffers of 16-bit
// pixels in the display's layout, top row first (used by the picture loader, which chooses it by
// the file's signature).
#ifndef ZAN_DISPLAY_PNG_READER_H
#define ZAN_DISPLAY_PNG_READER_H

#include <stddef.h>
#include <stdint.h>

// Gives up to `count` bytes of the file, in sequence from its first byte; fewer only at its end.
typedef size_t (*ZANPngRead)(void* context, uint8_t* out, size_t count);

// Decodes the PNG file that `read` gives (every colour type and bit depth, interlaced or not;
// alpha and transparency are ignored, 16-bit channels are rounded to 8 bits). `file_size` is the
// file's length (UINT64_MAX when not known). A side past ZAN_PICTURE_MOST_SIDE is refused as too
// large, and a header claiming more rows than deflate can make of `file_size` bytes as a bad
// size, both before any buffer is made. Gives a malloc'd buffer of width x height pixels (the
// caller frees it) or null with one log line naming `name` (none when memory ran out); besides
// the result, decoding holds one row. The width and height are written only on success.
uint16_t* read_png(ZANPngRead read, void* context, uint64_t file_size, const char* name, int* width,
                   int* height);
// The same with every pixel kept at 8 bits a channel, as 0x00RRGGBB (a buffer twice the size).
uint32_t* read_png_rgb(ZANPngRead read, void* context, uint64_t file_size, const char* name,
                       int* width, int* height);

#endif  // ZAN_DISPLAY_PNG_READER_H
