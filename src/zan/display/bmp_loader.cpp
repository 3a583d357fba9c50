// Bitmap file reader: checks the headers, reads the palette and the pixel array in file order and
// converts every pixel to the display's 16-bit layout with RGB16, then puts the top row first.
#include <zan/display/bmp_loader.h>

#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include <zan/base/ZANText.h>
#include <zan/base/debug_log.h>
#include <zan/color/colors.h>

namespace {

const uint16_t BMP_SIGNATURE = 0x4D42;  // the letters B, M
const size_t FILE_HEADER_SIZE = 14;
const size_t INFO_HEADER_SIZE = 40;

// A pixel array up to this size is read with one call; a larger one is read in growing steps,
// so that a header claiming a huge picture costs no more memory than the file really holds.
const size_t FIRST_READ_LIMIT = (size_t)16 << 20;

// Largest single _lread request.
const size_t READ_CHUNK_LIMIT = (size_t)1 << 30;

// Where the bytes come from: an open file read with _lread, or a block of memory.
struct BmpSource {
    bool in_memory;
    HFILE file;
    const uint8_t* data;
    size_t size;
    size_t position;
};

// Reads up to `count` bytes in sequence; gives how many were read (fewer only when the data
// ends).
size_t read_bytes(BmpSource* source, void* dest, size_t count) {
    uint8_t* out = (uint8_t*)dest;
    if (source->in_memory) {
        size_t left = source->size - source->position;
        size_t n = count < left ? count : left;
        if (n > 0) {
            memcpy(out, source->data + source->position, n);
        }
        source->position += n;
        return n;
    }
    size_t done = 0;
    while (done < count) {
        size_t chunk = count - done;
        if (chunk > READ_CHUNK_LIMIT) {
            chunk = READ_CHUNK_LIMIT;
        }
        UINT got = _lread(source->file, out + done, (UINT)chunk);
        if (got == (UINT)HFILE_ERROR || got == 0) {
            break;
        }
        done += got;
    }
    return done;
}

// Reads and drops `count` bytes; 0 when the data ends first.
int skip_bytes(BmpSource* source, size_t count) {
    uint8_t scratch[4096];
    while (count > 0) {
        size_t n = count < sizeof(scratch) ? count : sizeof(scratch);
        if (read_bytes(source, scratch, n) != n) {
            return 0;
        }
        count -= n;
    }
    return 1;
}

inline uint16_t read_u16(const uint8_t* p) {
    return (uint16_t)(p[0] | (p[1] << 8));
}

inline uint32_t read_u32(const uint8_t* p) {
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

// What went wrong in one step of the decoding: null when the step went well, "" when it failed
// without a log line (memory ran out), else the problem's text, which the log line names.
typedef const char* Problem;

const Problem UNSUPPORTED = "Unsupported format: ";
const Problem BAD_SIZE = "Bad picture size: ";
const Problem NOT_COVERED = "Image size does not cover the rows: ";
const Problem TRUNCATED = "File is truncated: ";
const Problem BAD_OFFSET = "Bad pixel array offset: ";
const Problem OUT_OF_MEMORY = "";

// Writes the refusal's line (none for OUT_OF_MEMORY) and gives the null result.
uint16_t* refuse(Problem problem, const char* name) {
    if (problem[0] != '\0') {
        debug_log.write(ZANText("bmp_loader - read_bmp_file():  ") + problem + name);
    }
    return nullptr;
}

// Reads the whole pixel array (`count` bytes) into a malloc'd buffer. Gives null when memory
// runs out (*truncated stays 0) or the data ends early (*truncated = 1).
uint8_t* read_pixel_array(BmpSource* source, size_t count, int* truncated) {
    *truncated = 0;
    size_t capacity = count < FIRST_READ_LIMIT ? count : FIRST_READ_LIMIT;
    uint8_t* raw = (uint8_t*)malloc(capacity);
    if (raw == nullptr) {
        return nullptr;
    }
    size_t filled = read_bytes(source, raw, capacity);
    while (filled == capacity && capacity < count) {
        size_t grown = capacity <= count / 2 ? capacity * 2 : count;
        uint8_t* bigger = (uint8_t*)realloc(raw, grown);
        if (bigger == nullptr) {
            free(raw);
            return nullptr;
        }
        raw = bigger;
        capacity = grown;
        filled += read_bytes(source, raw + filled, capacity - filled);
    }
    if (filled < count) {
        free(raw);
        *truncated = 1;
        return nullptr;
    }
    return raw;
}

// The headers' record: what the rest of the decoding needs, checked against each other.
struct BmpHeader {
    uint32_t header_size;
    int width;
    int rows;
    bool top_down;  // a negative height in the file marks rows stored top row first
    uint16_t bits;
    uint64_t stride;       // bytes from one stored row to the next
    uint64_t array_bytes;  // bytes of the pixel array
    uint64_t gap;          // bytes between the end of the headers and the pixel array
};

// Reads the information header (the 14-byte file header is already in `file_header`) and
// whatever of a larger header follows it, up to the palette.
Problem read_header(BmpSource* source, const uint8_t* file_header, BmpHeader* out) {
    uint32_t pixel_offset = read_u32(file_header + 10);
    uint8_t info[INFO_HEADER_SIZE];
    if (read_bytes(source, info, INFO_HEADER_SIZE) != INFO_HEADER_SIZE) {
        return TRUNCATED;
    }
    uint32_t header_size = read_u32(info + 0);
    int32_t file_width = (int32_t)read_u32(info + 4);
    int32_t file_height = (int32_t)read_u32(info + 8);
    uint16_t bits = read_u16(info + 14);
    uint32_t compression = read_u32(info + 16);
    uint32_t image_size = read_u32(info + 20);

    // The 40-byte header and its 108- and 124-byte successors share their first 40 bytes; the
    // extra fields (channel masks, colour space) mean nothing for uncompressed pictures.
    if ((header_size != 40 && header_size != 108 && header_size != 124) ||
        (bits != 8 && bits != 24) || compression != 0) {
        return UNSUPPORTED;
    }
    if (file_width < 1 || file_height == 0 || file_height == INT32_MIN) {
        return BAD_SIZE;
    }
    bool top_down = file_height < 0;
    uint32_t rows = top_down ? (uint32_t)(-file_height) : (uint32_t)file_height;

    // Row stride: image size / height when the image size is a whole multiple of the height;
    // computed from the width (rows padded to 4 bytes) when the image size is 0 or not such a
    // multiple. Either way the stride must hold a row and the image size all the rows.
    uint64_t row_bytes = (uint64_t)file_width * (bits >> 3);
    uint64_t padded_stride = (row_bytes + 3) & ~(uint64_t)3;
    uint64_t stride;
    if (image_size == 0) {
        stride = padded_stride;
    } else if (image_size % rows == 0) {
        stride = image_size / rows;
    } else {
        stride = padded_stride;
        if ((uint64_t)image_size < stride * rows) {
            return NOT_COVERED;
        }
    }
    if (stride < row_bytes) {
        return NOT_COVERED;
    }
    // The pixel array must fit one read count and the picture's byte count an int.
    uint64_t array_bytes = stride * rows;
    uint64_t pixel_count = (uint64_t)file_width * rows;
    if (array_bytes > 0xFFFFFFFFu || pixel_count > (uint64_t)(INT32_MAX / 2)) {
        return BAD_SIZE;
    }

    // The rest of the information header; the palette and any gap up to the pixel array at the
    // offset the file header names follow.
    uint64_t headers_end = FILE_HEADER_SIZE + (uint64_t)header_size;
    if (pixel_offset < headers_end) {
        return BAD_OFFSET;
    }
    if (!skip_bytes(source, header_size - INFO_HEADER_SIZE)) {
        return TRUNCATED;
    }
    out->header_size = header_size;
    out->width = file_width;
    out->rows = (int)rows;
    out->top_down = top_down;
    out->bits = bits;
    out->stride = stride;
    out->array_bytes = array_bytes;
    out->gap = pixel_offset - headers_end;
    return nullptr;
}

// Reads the palette of a palette picture into pixel values in the display's layout, then skips
// the rest of the gap before the pixel array. The palette holds the entries that fit before the
// pixel array (256 at most); indexes past them read black.
Problem read_palette(BmpSource* source, const BmpHeader& header, uint16_t palette_pixels[256]) {
    uint64_t gap = header.gap;
    if (header.bits == 8) {
        uint64_t entries = gap / 4;
        if (entries > 256) {
            entries = 256;
        }
        if (entries == 0) {
            return UNSUPPORTED;
        }
        uint8_t palette[1024];
        if (read_bytes(source, palette, (size_t)entries * 4) != (size_t)entries * 4) {
            return TRUNCATED;
        }
        for (uint64_t i = 0; i < 256; i++) {
            if (i < entries) {
                const uint8_t* e = palette + i * 4;  // blue, green, red, reserved
                palette_pixels[i] = RGB16(e[2], e[1], e[0]);
            } else {
                palette_pixels[i] = 0;
            }
        }
        gap -= entries * 4;
    }
    if (!skip_bytes(source, (size_t)gap)) {
        return TRUNCATED;
    }
    return nullptr;
}

// Reads the pixel array and converts it in one pass in file order into a malloc'd buffer of
// width x rows pixels (*out), rows still in file order.
Problem read_rows(BmpSource* source, const BmpHeader& header, const uint16_t palette_pixels[256],
                  uint16_t** out) {
    // A pixel array shorter than its rows is refused rather than returned with undefined pixels.
    int truncated = 0;
    uint8_t* raw = read_pixel_array(source, (size_t)header.array_bytes, &truncated);
    if (raw == nullptr) {
        return truncated ? TRUNCATED : OUT_OF_MEMORY;
    }
    const int w = header.width;
    const int h = header.rows;
    uint16_t* result = (uint16_t*)malloc((size_t)w * (size_t)h * sizeof(uint16_t));
    if (result == nullptr) {
        free(raw);
        return OUT_OF_MEMORY;
    }

    // Each channel's share of RGB16 for every 8-bit value: RGB16(r, g, b) is the sum of
    // RGB16(r, 0, 0), RGB16(0, g, 0) and RGB16(0, 0, b) kept to 16 bits, and three table reads
    // are cheaper per pixel than six variable shifts.
    uint16_t red_part[256], green_part[256], blue_part[256];
    if (header.bits == 24) {
        for (int v = 0; v < 256; v++) {
            red_part[v] = RGB16(v, 0, 0);
            green_part[v] = RGB16(0, v, 0);
            blue_part[v] = RGB16(0, 0, v);
        }
    }

    // Each row starts at its multiple of the stride, so the pad bytes at the end of the rows
    // are skipped.
    uint16_t* row_out = result;
    for (int r = 0; r < h; r++) {
        const uint8_t* in = raw + (size_t)r * (size_t)header.stride;
        if (header.bits == 8) {
            for (int x = 0; x < w; x++) {
                row_out[x] = palette_pixels[in[x]];
            }
        } else {
            for (int x = 0; x < w; x++) {
                // stored blue, green, red
                row_out[x] = (uint16_t)(red_part[in[2]] + green_part[in[1]] + blue_part[in[0]]);
                in += 3;
            }
        }
        row_out += w;
    }
    free(raw);
    *out = result;
    return nullptr;
}

// Decodes a bitmap from `source` in three steps: the header record, the palette, the rows; then
// turns bottom-up rows top row first. `name` only labels the log lines.
uint16_t* decode_bmp(BmpSource* source, const char* name, int* width, int* height) {
    uint8_t file_header[FILE_HEADER_SIZE];
    size_t got = read_bytes(source, file_header, FILE_HEADER_SIZE);
    if (got < 2 || read_u16(file_header) != BMP_SIGNATURE) {
        return nullptr;  // not a bitmap file: nothing is logged
    }
    if (got < FILE_HEADER_SIZE) {
        return refuse(TRUNCATED, name);
    }
    BmpHeader header;
    if (Problem problem = read_header(source, file_header, &header)) {
        return refuse(problem, name);
    }
    uint16_t palette_pixels[256];
    if (Problem problem = read_palette(source, header, palette_pixels)) {
        return refuse(problem, name);
    }
    uint16_t* result = nullptr;
    if (Problem problem = read_rows(source, header, palette_pixels, &result)) {
        return refuse(problem, name);
    }
    // A picture that cannot be turned is not given out upside down.
    if (!header.top_down && !flip_rows(result, header.width, header.rows)) {
        free(result);
        return refuse(OUT_OF_MEMORY, name);
    }
    *width = header.width;
    *height = header.rows;
    return result;
}

}  // namespace

uint16_t* read_bmp_file(const char* filename, int* width, int* height) {
    OFSTRUCT open_info;
    memset(&open_info, 0, sizeof(open_info));
    HFILE file = filename != nullptr ? OpenFile(filename, &open_info, OF_READ) : HFILE_ERROR;
    if (file == HFILE_ERROR) {
        debug_log.write(ZANText("Error loading file: ") + filename);
        return nullptr;
    }
    BmpSource source = {false, file, nullptr, 0, 0};
    uint16_t* result = decode_bmp(&source, filename, width, height);
    _lclose(file);
    return result;
}

uint16_t* read_bmp_memory(const void* data, size_t size, int* width, int* height) {
    BmpSource source = {true, HFILE_ERROR, (const uint8_t*)data, data != nullptr ? size : 0, 0};
    return decode_bmp(&source, "(memory)", width, height);
}

int flip_rows(uint16_t* pixels, int width, int height) {
    if (pixels == nullptr || width < 1 || height < 2) {
        return 1;  // nothing to reverse
    }
    size_t row = (size_t)width;
    size_t total = row * (size_t)height * sizeof(uint16_t);
    uint16_t* scratch = (uint16_t*)malloc(total);
    if (scratch == nullptr) {
        return 0;
    }
    memcpy(scratch, pixels, total);
    for (int r = 0; r < height; r++) {
        memcpy(pixels + (size_t)(height - 1 - r) * row, scratch + (size_t)r * row,
               row * sizeof(uint16_t));
    }
    free(scratch);
    return 1;
}
