// Picture file reader: Windows bitmap files of every common form, and PNG files (handed to the
// PNG reader), chosen by the file's signature. A bitmap is read strictly in sequence: the header
// record, the palette (or the channel masks), the rows; every pixel is converted to the display's
// 16-bit layout with RGB16 (or kept at 8 bits a channel, for read_picture_rgb: every decoding step
// is a template over the result's pixel) and each row goes straight to its place, top row first.
// Nothing is read or written outside the buffers, whatever the file holds; every refusal is one
// log line.
//
// What a picture may cost is known before anything is allocated for it: a side longer than a
// surface takes (ZAN_PICTURE_MOST_SIDE) is refused as too large, and a pixel array longer than
// the rest of the file as truncated. Rows are read a bounded chunk at a time (run-length data,
// which is at most the file's length, whole), so a picture costs its result and at most that
// much besides.
//
// Index of this file (each part begins at its "[SECTION]" line):
//   Sources               reading a file or a memory block in sequence
//   Problems and refusal  what can be wrong with a picture, one log line per refusal
//   Header record         the file and info headers parsed into one record
//   Palette and masks     the palette, or the channel masks of direct colour
//   Row decoders          palette rows, direct colour rows, run-length data, read in chunks
//   decode_bmp            header, palette, rows; and the choice between BMP and PNG
//   Entry points          reading a file or memory; turning rows top first
#include <zan/display/bmp_loader.h>

#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include <zan/base/ZANText.h>
#include <zan/base/debug_log.h>
#include <zan/color/colors.h>
#include <zan/display/png_reader.h>

namespace {

// 8-bit channels as one pixel of the result: packed into the display's 16-bit layout with RGB16,
// or kept as 0x00RRGGBB.
template <typename P>
inline P pack(int red, int green, int blue);
template <>
inline uint16_t pack<uint16_t>(int red, int green, int blue) {
    return RGB16(red, green, blue);
}
template <>
inline uint32_t pack<uint32_t>(int red, int green, int blue) {
    return ((uint32_t)red << 16) | ((uint32_t)green << 8) | (uint32_t)blue;
}

// The PNG reader of each result.
template <typename P>
P* read_png_as(ZANPngRead read, void* context, uint64_t file_size, const char* name, int* width,
               int* height);
template <>
uint16_t* read_png_as<uint16_t>(ZANPngRead read, void* context, uint64_t file_size,
                                const char* name, int* width, int* height) {
    return read_png(read, context, file_size, name, width, height);
}
template <>
uint32_t* read_png_as<uint32_t>(ZANPngRead read, void* context, uint64_t file_size,
                                const char* name, int* width, int* height) {
    return read_png_rgb(read, context, file_size, name, width, height);
}

// [SECTION] Sources

const uint16_t BMP_SIGNATURE = 0x4D42;  // the letters B, M
const size_t FILE_HEADER_SIZE = 14;
const size_t INFO_HEADER_SIZE = 40;

// Run-length data up to this size is read with one call; a larger block is read in growing
// steps, so that a header claiming a huge block costs no more memory than the file holds.
const size_t FIRST_READ_LIMIT = (size_t)16 << 20;

// Uncompressed rows are read this many bytes at a time (whole rows, at least one): the one read
// of a font picture's pixel array, and a bounded scratch block for any larger picture.
const size_t ROW_CHUNK_BYTES = (size_t)1 << 20;

// Largest single _lread request.
const size_t READ_CHUNK_LIMIT = (size_t)1 << 30;

// Where the bytes come from: an open file read with _lread, or a block of memory.
struct BmpSource {
    bool in_memory;
    HFILE file;
    const uint8_t* data;
    uint64_t size;      // bytes of the file or the block; UINT64_MAX when the file's is not known
    uint64_t position;  // bytes read so far
};

// Reads up to `count` bytes in sequence; gives how many were read (fewer only when the data
// ends).
size_t read_bytes(BmpSource* source, void* dest, size_t count) {
    uint8_t* out = (uint8_t*)dest;
    if (source->in_memory) {
        uint64_t left = source->size - source->position;
        size_t n = count < left ? count : (size_t)left;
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
    source->position += done;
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

// [SECTION] Problems and refusal

// What went wrong in one step of the decoding: null when the step went well, "" when it failed
// without a log line (memory ran out), else the problem's text, which the log line names.
typedef const char* Problem;

const Problem UNSUPPORTED = "Unsupported format: ";
const Problem BAD_SIZE = "Bad picture size: ";
const Problem TOO_LARGE = "Picture too large: ";
const Problem NOT_COVERED = "Image size does not cover the rows: ";
const Problem TRUNCATED = "File is truncated: ";
const Problem BAD_OFFSET = "Bad pixel array offset: ";
const Problem BAD_MASK = "Bad channel mask: ";
const Problem INDEX_PAST_PALETTE = "Palette index past the palette: ";
const Problem RUN_OUTSIDE = "Run leaves the picture: ";
const Problem RUNS_END_EARLY = "Run-length data ends before the picture: ";
const Problem OUT_OF_MEMORY = "";

// Writes the refusal's line (none for OUT_OF_MEMORY) and gives the null result.
template <typename P = uint16_t>
P* refuse(Problem problem, const char* name) {
    if (problem[0] != '\0') {
        debug_log.write(ZANText("bmp_loader - read_bmp_file():  ") + problem + name);
    }
    return nullptr;
}

// Reads `count` bytes (run-length data) into a malloc'd buffer, in growing steps past
// FIRST_READ_LIMIT. Gives null when memory runs out (*truncated stays 0) or the data ends early
// (*truncated = 1).
uint8_t* read_block(BmpSource* source, size_t count, int* truncated) {
    *truncated = 0;
    size_t capacity = count < FIRST_READ_LIMIT ? count : FIRST_READ_LIMIT;
    uint8_t* raw = (uint8_t*)malloc(capacity > 0 ? capacity : 1);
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

// [SECTION] Header record

const uint32_t BI_RGB_CODE = 0;
const uint32_t BI_RLE8_CODE = 1;
const uint32_t BI_RLE4_CODE = 2;
const uint32_t BI_BITFIELDS_CODE = 3;

// How the pixel array of one accepted form is stored.
enum Storage {
    PALETTE_ROWS,  // rows of 1-, 4- or 8-bit palette indexes
    DIRECT_ROWS,   // rows of 16- or 32-bit pixels read through channel masks
    BGR_ROWS,      // rows of 24-bit pixels stored blue, green, red
    RUN_LENGTH,    // run-length compressed 4- or 8-bit palette indexes
};

// The accepted forms: bits per pixel and compression. The 8-bit palette rows keep their lenient
// rule (an index past a short palette reads black); the other palette forms refuse such an index.
struct BmpForm {
    uint16_t bits;
    uint32_t compression;
    Storage storage;
    bool strict_indexes;
};
const BmpForm FORMS[] = {
    {1, BI_RGB_CODE, PALETTE_ROWS, true},        {4, BI_RGB_CODE, PALETTE_ROWS, true},
    {8, BI_RGB_CODE, PALETTE_ROWS, false},       {4, BI_RLE4_CODE, RUN_LENGTH, true},
    {8, BI_RLE8_CODE, RUN_LENGTH, true},         {16, BI_RGB_CODE, DIRECT_ROWS, false},
    {16, BI_BITFIELDS_CODE, DIRECT_ROWS, false}, {24, BI_RGB_CODE, BGR_ROWS, false},
    {32, BI_RGB_CODE, DIRECT_ROWS, false},       {32, BI_BITFIELDS_CODE, DIRECT_ROWS, false},
};

// Channel masks of the direct forms without bit fields: 5-5-5 at 16 bits, 8-8-8 at 32 bits.
const uint32_t MASKS_555[3] = {0x7C00, 0x03E0, 0x001F};
const uint32_t MASKS_888[3] = {0xFF0000, 0x00FF00, 0x0000FF};

// A run-length picture may claim at most this many pixels per byte of its data: dense runs give
// at most 127.5, so this leaves ample room for skips while bounding what a few bytes can cost.
const uint64_t RUN_LENGTH_PIXELS_PER_BYTE = 1024;

// The headers' record: what the rest of the decoding needs, checked against each other.
struct BmpHeader {
    uint32_t header_size;
    int width;
    int rows;
    bool top_down;  // a negative height in the file marks rows stored top row first
    const BmpForm* form;
    uint16_t bits;
    uint64_t stride;       // bytes from one stored row to the next (uncompressed forms)
    uint64_t array_bytes;  // bytes of the pixel array
    uint64_t gap;          // bytes between the end of the headers and the pixel array
    uint32_t masks[3];     // red, green, blue channel masks of the direct forms
    bool masks_in_gap;     // bit-field masks follow a 40-byte header, at the start of the gap
};

const BmpForm* find_form(uint16_t bits, uint32_t compression) {
    for (const BmpForm& form : FORMS) {
        if (form.bits == bits && form.compression == compression) {
            return &form;
        }
    }
    return nullptr;
}

// Reads the information header (the 14-byte file header is already in `file_header`) and
// whatever of a larger header follows it, up to the palette or the masks.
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
    // larger ones carry the channel masks next, then colour-space fields that mean nothing here.
    const BmpForm* form = find_form(bits, compression);
    if ((header_size != 40 && header_size != 108 && header_size != 124) || form == nullptr) {
        return UNSUPPORTED;
    }
    if (file_width < 1 || file_height == 0 || file_height == INT32_MIN) {
        return BAD_SIZE;
    }
    bool top_down = file_height < 0;
    uint32_t rows = top_down ? (uint32_t)(-file_height) : (uint32_t)file_height;
    if (file_width > ZAN_PICTURE_MOST_SIDE || rows > (uint32_t)ZAN_PICTURE_MOST_SIDE) {
        return TOO_LARGE;
    }
    if (top_down && form->storage == RUN_LENGTH) {
        return UNSUPPORTED;  // run-length data runs from the bottom row only
    }
    uint64_t pixel_count = (uint64_t)file_width * rows;

    uint64_t stride = 0;
    uint64_t array_bytes = image_size;
    if (form->storage == RUN_LENGTH) {
        if (pixel_count > (uint64_t)image_size * RUN_LENGTH_PIXELS_PER_BYTE) {
            return BAD_SIZE;
        }
    } else {
        // Row stride: image size / height when the image size is a whole multiple of the
        // height; computed from the width (rows padded to 4 bytes) when the image size is 0 or
        // not such a multiple. Either way the stride must hold a row and the image size all rows.
        uint64_t row_bytes = ((uint64_t)file_width * bits + 7) / 8;
        uint64_t padded_stride = (row_bytes + 3) & ~(uint64_t)3;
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
        array_bytes = stride * rows;
    }
    // The pixel array must fit one read count.
    if (array_bytes > 0xFFFFFFFFu) {
        return BAD_SIZE;
    }

    // The rest of the information header; the palette or the masks and any gap up to the pixel
    // array at the offset the file header names follow. A pixel array that would run past the
    // end of the file is refused before anything is read or allocated for it.
    uint64_t headers_end = FILE_HEADER_SIZE + (uint64_t)header_size;
    if (pixel_offset < headers_end) {
        return BAD_OFFSET;
    }
    if ((uint64_t)pixel_offset + array_bytes > source->size) {
        return TRUNCATED;
    }
    uint8_t extra[12];
    size_t extra_read = header_size > INFO_HEADER_SIZE ? sizeof(extra) : 0;
    if (read_bytes(source, extra, extra_read) != extra_read ||
        !skip_bytes(source, header_size - INFO_HEADER_SIZE - extra_read)) {
        return TRUNCATED;
    }
    memcpy(out->masks, bits == 16 ? MASKS_555 : MASKS_888, sizeof(out->masks));
    out->masks_in_gap = compression == BI_BITFIELDS_CODE && extra_read == 0;
    if (compression == BI_BITFIELDS_CODE && extra_read > 0) {
        for (int c = 0; c < 3; c++) {
            out->masks[c] = read_u32(extra + 4 * c);
        }
    }
    out->header_size = header_size;
    out->width = file_width;
    out->rows = (int)rows;
    out->top_down = top_down;
    out->form = form;
    out->bits = bits;
    out->stride = stride;
    out->array_bytes = array_bytes;
    out->gap = pixel_offset - headers_end;
    return nullptr;
}

// [SECTION] Palette and masks

// Pixel values of a palette picture's entries in the display's layout, or the channel masks of a
// direct picture.
template <typename P>
struct BmpColors {
    P palette[256];
    int entries;  // palette entries the file holds
};

// Reads the palette of a palette picture into pixel values in the display's layout (or the
// bit-field masks that follow a 40-byte header), then skips the rest of the gap before the pixel
// array. The palette holds the entries that fit before the pixel array, at most one per index
// value; an 8-bit picture's indexes past them read black.
template <typename P>
Problem read_palette(BmpSource* source, BmpHeader* header, BmpColors<P>* colors) {
    uint64_t gap = header->gap;
    colors->entries = 0;
    if (header->masks_in_gap) {
        uint8_t masks[12];
        if (gap < sizeof(masks)) {
            return BAD_OFFSET;
        }
        if (read_bytes(source, masks, sizeof(masks)) != sizeof(masks)) {
            return TRUNCATED;
        }
        for (int c = 0; c < 3; c++) {
            header->masks[c] = read_u32(masks + 4 * c);
        }
        gap -= sizeof(masks);
    }
    if (header->bits <= 8) {
        uint64_t entries = gap / 4;
        uint64_t most = (uint64_t)1 << header->bits;
        if (entries > most) {
            entries = most;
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
                colors->palette[i] = pack<P>(e[2], e[1], e[0]);
            } else {
                colors->palette[i] = 0;
            }
        }
        colors->entries = (int)entries;
        gap -= entries * 4;
    }
    if (!skip_bytes(source, (size_t)gap)) {
        return TRUNCATED;
    }
    return nullptr;
}

// One channel of a direct pixel: the pixel is shifted right by `down` and masked with `limit`
// to give the channel's top (at most 8) bits, and `part` holds that value's share of a pixel.
template <typename P>
struct Channel {
    int down;
    uint32_t limit;
    P part[256];
};

// Checks the three masks (each non-zero, one run of bits, inside the pixel, not overlapping)
// and sets up the channels. A channel of n < 8 bits is widened by repeating its bits (5 bits
// abcde give abcdeabc), so that its full value gives 255.
template <typename P>
Problem setup_channels(const uint32_t masks[3], int bits, Channel<P> channels[3]) {
    uint32_t seen = 0;
    for (int c = 0; c < 3; c++) {
        uint32_t mask = masks[c];
        if (mask == 0 || (bits < 32 && (mask >> bits) != 0) || (mask & seen) != 0) {
            return BAD_MASK;
        }
        seen |= mask;
        int shift = 0;
        while (((mask >> shift) & 1) == 0) {
            shift++;
        }
        int width = 0;
        while (shift + width < 32 && ((mask >> (shift + width)) & 1) != 0) {
            width++;
        }
        if (shift + width < 32 && (mask >> (shift + width)) != 0) {
            return BAD_MASK;  // not one run of bits
        }
        int kept = width > 8 ? 8 : width;
        Channel<P>& channel = channels[c];
        channel.down = shift + width - kept;
        channel.limit = ((uint32_t)1 << kept) - 1;
        for (uint32_t v = 0; v <= channel.limit; v++) {
            uint32_t wide = v << (8 - kept);
            for (int have = kept; have < 8; have += kept) {
                wide |= (v << (8 - kept)) >> have;
            }
            int value = (int)(wide & 0xFF);
            channel.part[v] = c == 0 ? pack<P>(value, 0, 0)
                                     : (c == 1 ? pack<P>(0, value, 0) : pack<P>(0, 0, value));
        }
    }
    return nullptr;
}

// [SECTION] Row decoders
// Each converts `count` rows of the pixel array, from file row `first` on, into their places in
// `result` (width x rows, top row first).

// Where file row `file_row` goes in the result: bottom-up files store the top row last.
template <typename P>
inline P* output_row(const BmpHeader& header, P* result, int file_row) {
    const int row = header.top_down ? file_row : header.rows - 1 - file_row;
    return result + (size_t)row * (size_t)header.width;
}

// Rows of 1-, 4- or 8-bit palette indexes, the first pixel in the highest bits of its byte.
template <typename P>
Problem palette_rows(const uint8_t* raw, int first, int count, const BmpHeader& header,
                     const BmpColors<P>& colors, P* result) {
    const int w = header.width;
    const int bits = header.bits;
    const int entries = header.form->strict_indexes ? colors.entries : 256;
    for (int r = 0; r < count; r++) {
        const uint8_t* in = raw + (size_t)r * (size_t)header.stride;
        P* out = output_row(header, result, first + r);
        if (bits == 8) {
            for (int x = 0; x < w; x++) {
                out[x] = colors.palette[in[x]];
            }
        } else {
            const int per_byte = 8 / bits;
            const unsigned top = 8 - bits;
            const unsigned value_mask = (1u << bits) - 1;
            for (int x = 0; x < w; x++) {
                unsigned index =
                    (in[x / per_byte] >> (top - (unsigned)(x % per_byte) * bits)) & value_mask;
                if ((int)index >= entries) {
                    return INDEX_PAST_PALETTE;
                }
                out[x] = colors.palette[index];
            }
        }
    }
    return nullptr;
}

// Each 8-bit channel value's share of a pixel, for the 24-bit rows: pack<P>(r, g, b) is the sum
// of pack<P>(r, 0, 0), pack<P>(0, g, 0) and pack<P>(0, 0, b) kept to the pixel's size, and three
// table reads are cheaper per pixel than six variable shifts.
template <typename P>
struct BgrParts {
    P red[256], green[256], blue[256];
};

template <typename P>
void setup_bgr_parts(BgrParts<P>* parts) {
    for (int v = 0; v < 256; v++) {
        parts->red[v] = pack<P>(v, 0, 0);
        parts->green[v] = pack<P>(0, v, 0);
        parts->blue[v] = pack<P>(0, 0, v);
    }
}

// Rows of 24-bit pixels stored blue, green, red.
template <typename P>
Problem bgr_rows(const uint8_t* raw, int first, int count, const BmpHeader& header,
                 const BgrParts<P>& parts, P* result) {
    const int w = header.width;
    for (int r = 0; r < count; r++) {
        const uint8_t* in = raw + (size_t)r * (size_t)header.stride;
        P* out = output_row(header, result, first + r);
        for (int x = 0; x < w; x++) {
            out[x] = (P)(parts.red[in[2]] + parts.green[in[1]] + parts.blue[in[0]]);
            in += 3;
        }
    }
    return nullptr;
}

// Rows of 16- or 32-bit little-endian pixels read through the channel masks (an alpha channel
// is ignored).
template <typename P>
Problem direct_rows(const uint8_t* raw, int first, int count, const BmpHeader& header,
                    const Channel<P> channels[3], P* result) {
    const Channel<P>& red = channels[0];
    const Channel<P>& green = channels[1];
    const Channel<P>& blue = channels[2];
    const int w = header.width;
    const bool wide = header.bits == 32;
    for (int r = 0; r < count; r++) {
        const uint8_t* in = raw + (size_t)r * (size_t)header.stride;
        P* out = output_row(header, result, first + r);
        for (int x = 0; x < w; x++) {
            uint32_t p = wide ? read_u32(in + 4 * (size_t)x) : read_u16(in + 2 * (size_t)x);
            out[x] = (P)(red.part[(p >> red.down) & red.limit] +
                         green.part[(p >> green.down) & green.limit] +
                         blue.part[(p >> blue.down) & blue.limit]);
        }
    }
    return nullptr;
}

// Run-length data of 4- or 8-bit indexes, looked up in the palette straight into the result
// (pixels the data skips keep entry 0). Pairs of bytes: a count and an index (4 bits: two indexes
// taken in turn) make an encoded run; a zero count and then 0 ends the line, 1 ends the picture,
// 2 moves right and down by the next two bytes, and 3 or more is an absolute run of that many
// indexes, padded to a whole number of 16-bit words. Writers encode the pad pixels of a row as
// well (ImageMagick does), so runs may reach the row's padded width; what lies past the picture's
// width is dropped, and a run or move past the padded width or the last row is refused. An index
// past the palette is refused too, but only once the data has been found whole and in bounds.
template <typename P>
Problem expand_runs(const uint8_t* data, size_t size, const BmpHeader& header,
                    const BmpColors<P>& colors, P* result) {
    const int w = header.width;
    const int h = header.rows;
    const int bits = header.bits;
    const bool nibbles = bits == 4;
    const int entries = colors.entries;
    const int reach = (int)((((uint64_t)w * (uint64_t)bits + 31) / 32) * 32 / (uint64_t)bits);
    bool past_palette = false;
    for (size_t i = 0, n = (size_t)w * (size_t)h; i < n; i++) {
        result[i] = colors.palette[0];
    }
    size_t at = 0;
    int x = 0;
    int y = 0;
    for (;;) {
        if (size - at < 2) {
            if (y < h) {
                return RUNS_END_EARLY;  // the end-of-picture code may be missing
            }
            break;
        }
        const int count = data[at];
        const int value = data[at + 1];
        at += 2;
        if (count > 0) {
            if (y >= h || count > reach - x) {
                return RUN_OUTSIDE;
            }
            const int kept = x < w ? (count < w - x ? count : w - x) : 0;
            P* run = output_row(header, result, y) + (x < w ? x : w);
            const int pair[2] = {nibbles ? value >> 4 : value, nibbles ? value & 15 : value};
            past_palette = past_palette || (kept > 0 && pair[0] >= entries) ||
                           (kept > 1 && pair[1] >= entries);
            const P pixels[2] = {colors.palette[pair[0]], colors.palette[pair[1]]};
            for (int i = 0; i < kept; i++) {
                run[i] = pixels[i & 1];
            }
            x += count;
        } else if (value == 0) {
            x = 0;
            y++;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (size - at < 2) {
                return RUNS_END_EARLY;
            }
            const int right = data[at];
            const int down = data[at + 1];
            at += 2;
            if (right > reach - x || down >= h - y) {
                return RUN_OUTSIDE;
            }
            x += right;
            y += down;
        } else {
            const size_t bytes = nibbles ? ((size_t)value + 1) / 2 : (size_t)value;
            const size_t padded = (bytes + 1) & ~(size_t)1;
            if (size - at < padded) {
                return RUNS_END_EARLY;
            }
            if (y >= h || value > reach - x) {
                return RUN_OUTSIDE;
            }
            const int kept = x < w ? (value < w - x ? value : w - x) : 0;
            P* run = output_row(header, result, y) + (x < w ? x : w);
            const uint8_t* in = data + at;
            for (int i = 0; i < kept; i++) {
                const int index = nibbles ? ((i & 1) ? in[i / 2] & 15 : in[i / 2] >> 4) : in[i];
                past_palette = past_palette || index >= entries;
                run[i] = colors.palette[index];
            }
            at += padded;
            x += value;
        }
    }
    return past_palette ? INDEX_PAST_PALETTE : nullptr;
}

// Reads the uncompressed pixel array a chunk of whole rows at a time and converts each chunk.
template <typename P>
Problem convert_rows(BmpSource* source, const BmpHeader& header, const BmpColors<P>& colors,
                     P* result) {
    Channel<P> channels[3];
    BgrParts<P> parts;
    if (header.form->storage == DIRECT_ROWS) {
        if (Problem problem = setup_channels<P>(header.masks, header.bits, channels)) {
            return problem;
        }
    } else if (header.form->storage == BGR_ROWS) {
        setup_bgr_parts(&parts);
    }
    const size_t stride = (size_t)header.stride;
    const int chunk_rows =
        stride >= ROW_CHUNK_BYTES ? 1 : (int)(ROW_CHUNK_BYTES / (stride > 0 ? stride : 1));
    const int first_count = chunk_rows < header.rows ? chunk_rows : header.rows;
    uint8_t* raw = (uint8_t*)malloc(stride * (size_t)first_count > 0 ? stride * first_count : 1);
    if (raw == nullptr) {
        return OUT_OF_MEMORY;
    }
    Problem problem = nullptr;
    for (int first = 0; problem == nullptr && first < header.rows; first += first_count) {
        const int count = header.rows - first < first_count ? header.rows - first : first_count;
        const size_t bytes = stride * (size_t)count;
        if (read_bytes(source, raw, bytes) != bytes) {
            problem = TRUNCATED;
        } else if (header.form->storage == PALETTE_ROWS) {
            problem = palette_rows(raw, first, count, header, colors, result);
        } else if (header.form->storage == BGR_ROWS) {
            problem = bgr_rows(raw, first, count, header, parts, result);
        } else {
            problem = direct_rows(raw, first, count, header, channels, result);
        }
    }
    free(raw);
    return problem;
}

// Reads the pixel array and converts it into a malloc'd buffer of width x rows pixels (*out),
// top row first.
template <typename P>
Problem read_rows(BmpSource* source, const BmpHeader& header, const BmpColors<P>& colors, P** out) {
    P* result = (P*)malloc((size_t)header.width * (size_t)header.rows * sizeof(P));
    if (result == nullptr) {
        return OUT_OF_MEMORY;
    }
    Problem problem = nullptr;
    if (header.form->storage == RUN_LENGTH) {
        // A block shorter than the image size claims is refused rather than read as far as it
        // goes.
        int truncated = 0;
        uint8_t* raw = read_block(source, (size_t)header.array_bytes, &truncated);
        if (raw == nullptr) {
            problem = truncated ? TRUNCATED : OUT_OF_MEMORY;
        } else {
            problem = expand_runs(raw, (size_t)header.array_bytes, header, colors, result);
            free(raw);
        }
    } else {
        problem = convert_rows(source, header, colors, result);
    }
    if (problem != nullptr) {
        free(result);
        return problem;
    }
    *out = result;
    return nullptr;
}

// [SECTION] decode_bmp

// Decodes a bitmap whose 14-byte file header has been read, in three steps: the header record,
// the palette, the rows. `name` labels the log lines.
template <typename P>
P* decode_bmp(BmpSource* source, const uint8_t* file_header, const char* name, int* width,
              int* height) {
    BmpHeader header;
    if (Problem problem = read_header(source, file_header, &header)) {
        return refuse<P>(problem, name);
    }
    BmpColors<P> colors;
    if (Problem problem = read_palette(source, &header, &colors)) {
        return refuse<P>(problem, name);
    }
    P* result = nullptr;
    if (Problem problem = read_rows(source, header, colors, &result)) {
        return refuse<P>(problem, name);
    }
    *width = header.width;
    *height = header.rows;
    return result;
}

const uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// A PNG file for the PNG reader: the first bytes, already read to tell the forms apart, then the
// rest of the source.
struct PngFeed {
    BmpSource* source;
    const uint8_t* head;
    size_t head_size;
    size_t head_given;
};

size_t feed_png(void* context, uint8_t* out, size_t count) {
    PngFeed* feed = (PngFeed*)context;
    size_t given = 0;
    if (feed->head_given < feed->head_size) {
        given = feed->head_size - feed->head_given;
        given = given < count ? given : count;
        memcpy(out, feed->head + feed->head_given, given);
        feed->head_given += given;
    }
    return given + read_bytes(feed->source, out + given, count - given);
}

// Chooses the reader by the file's first bytes: a bitmap, a PNG file, or neither (null, nothing
// logged).
template <typename P>
P* decode_picture(BmpSource* source, const char* name, int* width, int* height) {
    uint8_t file_header[FILE_HEADER_SIZE];
    size_t got = read_bytes(source, file_header, FILE_HEADER_SIZE);
    if (got >= sizeof(PNG_SIGNATURE) &&
        memcmp(file_header, PNG_SIGNATURE, sizeof(PNG_SIGNATURE)) == 0) {
        // The PNG reader takes the file in sequence too: nothing of it is held whole.
        PngFeed feed = {source, file_header, got, 0};
        return read_png_as<P>(feed_png, &feed, source->size, name, width, height);
    }
    if (got < 2 || read_u16(file_header) != BMP_SIGNATURE) {
        return nullptr;  // neither a bitmap nor a PNG file: nothing is logged
    }
    if (got < FILE_HEADER_SIZE) {
        return refuse<P>(TRUNCATED, name);
    }
    return decode_bmp<P>(source, file_header, name, width, height);
}

}  // namespace

// [SECTION] Entry points
namespace {

template <typename P>
P* read_file_as(const char* filename, int* width, int* height) {
    // _lopen opens the path as given: OpenFile would search for a bare name beside the program
    // before the current folder, and refuses paths of 128 characters or more.
    HFILE file = filename != nullptr && filename[0] ? _lopen(filename, OF_READ) : HFILE_ERROR;
    if (file == HFILE_ERROR) {
        debug_log.write(ZANText("Error loading file: ") + filename);
        return nullptr;
    }
    // The file's length bounds what its headers may claim; one too long for LONG is not known.
    const LONG length = _llseek(file, 0, FILE_END);
    const bool rewound = _llseek(file, 0, FILE_BEGIN) == 0;
    BmpSource source = {false, file, nullptr, length >= 0 ? (uint64_t)length : UINT64_MAX, 0};
    P* result = rewound ? decode_picture<P>(&source, filename, width, height) : nullptr;
    _lclose(file);
    return result;
}

}  // namespace

uint16_t* read_bmp_file(const char* filename, int* width, int* height) {
    return read_file_as<uint16_t>(filename, width, height);
}

uint32_t* read_picture_rgb(const char* filename, int* width, int* height) {
    return read_file_as<uint32_t>(filename, width, height);
}

uint16_t* read_bmp_memory(const void* data, size_t size, int* width, int* height) {
    BmpSource source = {true, HFILE_ERROR, (const uint8_t*)data, data != nullptr ? size : 0, 0};
    return decode_picture<uint16_t>(&source, "(memory)", width, height);
}

uint32_t* read_picture_rgb_memory(const void* data, size_t size, int* width, int* height) {
    BmpSource source = {true, HFILE_ERROR, (const uint8_t*)data, data != nullptr ? size : 0, 0};
    return decode_picture<uint32_t>(&source, "(memory)", width, height);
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
