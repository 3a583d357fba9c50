// Reader of PNG picture files held in memory into buffers of 16-bit pixels in the display's
// layout, top row first (used by the picture loader, which chooses it by the file's signature).
#ifndef ZAN_DISPLAY_PNG_READER_H
#define ZAN_DISPLAY_PNG_READER_H

#include <stddef.h>
#include <stdint.h>

// Decodes the PNG file in `data` (every colour type and bit depth, interlaced or not; alpha and
// transparency are ignored, 16-bit channels are rounded to 8 bits). Gives a malloc'd buffer of
// width x height pixels (the caller frees it), or null with one log line naming `name`. The width
// and height are written only on success.
uint16_t* read_png_memory(const uint8_t* data, size_t size, const char* name, int* width,
                          int* height);

#endif  // ZAN_DISPLAY_PNG_READER_H
