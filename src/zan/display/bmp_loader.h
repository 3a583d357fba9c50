// Reader of Windows bitmap picture files into buffers of 16-bit pixels in the display's layout,
// top row first, and the row reversal it uses.
#ifndef ZAN_DISPLAY_BMP_LOADER_H
#define ZAN_DISPLAY_BMP_LOADER_H

#include <stddef.h>
#include <stdint.h>

// Reads an uncompressed 8-bit (palette) or 24-bit bitmap file. Gives a malloc'd buffer of
// width x height pixels, top row first (the caller frees it), or null. The width and height are
// written only on success.
uint16_t* read_bmp_file(const char* filename, int* width, int* height);

// The same decoding over the bytes of a bitmap file held in memory (log lines name the file
// "(memory)").
uint16_t* read_bmp_memory(const void* data, size_t size, int* width, int* height);

// Reverses the order of the rows in place; 0 when no scratch copy could be had (the buffer is
// then unchanged).
int flip_rows(uint16_t* pixels, int width, int height);

#endif  // ZAN_DISPLAY_BMP_LOADER_H
