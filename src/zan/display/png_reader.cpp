// PNG reader: libpng decodes the file, read in sequence, into 8-bit red, green, blue rows, which
// are packed into the display's 16-bit layout with RGB16 as they come (or kept at 8 bits a
// channel, for read_png_rgb). An interlaced picture's
// passes are decoded row by row too, each pass row's pixels going straight to their places, so
// no picture costs more than its result and one row. libpng reports errors by a long jump back
// into read_png; nothing that needs a destructor lives across that jump, and every buffer is
// freed on both ways out.
#include <zan/display/png_reader.h>

#include <png.h>
#include <stdlib.h>
#include <string.h>

#include <zan/base/ZANText.h>
#include <zan/base/debug_log.h>
#include <zan/color/colors.h>
#include <zan/display/bmp_loader.h>

namespace {

// Deflate expands its input at most 1032 times, so a file of n bytes holds at most 1032 n bytes
// of rows: a header claiming more is refused before any buffer is made for it.
const uint64_t DEFLATE_MOST_RATIO = 1032;

// Ancillary chunks (text, colour profiles) are dropped unread past this size, so that a chunk
// claiming megabytes costs nothing; the picture's data is never held whole anyway.
const png_alloc_size_t MOST_CHUNK_BYTES = 1 << 20;

struct PngInput {
    ZANPngRead read;
    void* context;
    bool ran_out;  // libpng asked for bytes past the end of the file
};

void read_input(png_structp png, png_bytep out, size_t count) {
    PngInput* input = (PngInput*)png_get_io_ptr(png);
    if (input->read(input->context, out, count) != count) {
        input->ran_out = true;
        png_error(png, "truncated");
    }
}

// libpng's own messages are not written anywhere: the refusal's line says what went wrong.
void quiet_error(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void quiet_warning(png_structp, png_const_charp) {}

// Writes the refusal's line (none when memory ran out: an empty problem) and gives null.
uint16_t* refuse(const char* problem, const char* name) {
    if (problem[0] == '\0') {
        return nullptr;
    }
    debug_log.write(ZANText("png_reader - read_png():  ") + problem + name);
    return nullptr;
}

}  // namespace

namespace {

// 8-bit channels as one pixel of the result: RGB16 in the display's layout, or 0x00RRGGBB.
inline void set_part(uint16_t* part, int shift_channel, int v) {
    part[0] = shift_channel == 0 ? RGB16(v, 0, 0)
                                 : (shift_channel == 1 ? RGB16(0, v, 0) : RGB16(0, 0, v));
}
inline void set_part(uint32_t* part, int shift_channel, int v) {
    part[0] = (uint32_t)v << (16 - 8 * shift_channel);
}

template <typename P>
P* decode_png(ZANPngRead read, void* context, uint64_t file_size, const char* name, int* width,
              int* height) {
    PngInput input = {read, context, false};
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quiet_error, quiet_warning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;  // out of memory: nothing is logged
    }
    // Written after the jump point and read after a jump back: kept out of registers.
    uint8_t* volatile rgb = nullptr;
    P* volatile result = nullptr;
    const char* volatile problem = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        free(rgb);
        free(result);
        refuse(problem != nullptr ? problem
                                  : (input.ran_out ? "File is truncated: " : "Damaged PNG data: "),
               name);
        return nullptr;
    }
    png_set_read_fn(png, &input, read_input);
    png_set_chunk_malloc_max(png, MOST_CHUNK_BYTES);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    const int color_type = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    const int channels = png_get_channels(png, info);
    const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;

    const uint64_t packed_row = ((uint64_t)w * (uint64_t)(channels * depth) + 7) / 8;
    if (w == 0 || h == 0) {
        problem = "Bad picture size: ";
        png_longjmp(png, 1);
    }
    if (w > (png_uint_32)ZAN_PICTURE_MOST_SIDE || h > (png_uint_32)ZAN_PICTURE_MOST_SIDE) {
        problem = "Picture too large: ";
        png_longjmp(png, 1);
    }
    if (file_size < UINT64_MAX / DEFLATE_MOST_RATIO &&
        (packed_row + 1) * h > file_size * DEFLATE_MOST_RATIO) {
        problem = "Bad picture size: ";
        png_longjmp(png, 1);
    }

    // Every form becomes 8-bit red, green, blue: palettes and grey expanded, 16-bit channels
    // rounded, alpha (and the transparency a tRNS chunk would add) dropped; no gamma change.
    if (color_type == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (color_type == PNG_COLOR_TYPE_GRAY && depth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (color_type == PNG_COLOR_TYPE_GRAY || color_type == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    if (depth == 16) {
        png_set_scale_16(png);
    }
    png_set_strip_alpha(png);
    png_read_update_info(png, info);
    if (png_get_channels(png, info) != 3 || png_get_bit_depth(png, info) != 8) {
        problem = "Unsupported format: ";
        png_longjmp(png, 1);
    }

    // One row buffer serves every row: without libpng's own interlace handling an interlaced
    // file gives the rows of each pass's reduced picture in turn (passes with no pixels are
    // skipped, as libpng skips them), and their pixels are spread to where the pass puts them.
    rgb = (uint8_t*)malloc((size_t)w * 3);
    result = (P*)malloc((size_t)w * (size_t)h * sizeof(P));
    if (rgb == nullptr || result == nullptr) {
        problem = "";
        png_longjmp(png, 1);
    }

    // Each channel's share of a pixel for every 8-bit value (see the bitmap reader).
    P red_part[256], green_part[256], blue_part[256];
    for (int v = 0; v < 256; v++) {
        set_part(&red_part[v], 0, v);
        set_part(&green_part[v], 1, v);
        set_part(&blue_part[v], 2, v);
    }
    const int passes = interlaced ? 7 : 1;
    for (int pass = 0; pass < passes; pass++) {
        const png_uint_32 columns = interlaced ? PNG_PASS_COLS(w, pass) : w;
        const png_uint_32 rows = interlaced ? PNG_PASS_ROWS(h, pass) : h;
        if (columns == 0 || rows == 0) {
            continue;
        }
        const png_uint_32 x0 = interlaced ? PNG_PASS_START_COL(pass) : 0;
        const png_uint_32 dx = interlaced ? PNG_PASS_COL_OFFSET(pass) : 1;
        const png_uint_32 y0 = interlaced ? PNG_PASS_START_ROW(pass) : 0;
        const png_uint_32 dy = interlaced ? PNG_PASS_ROW_OFFSET(pass) : 1;
        for (png_uint_32 r = 0; r < rows; r++) {
            png_read_row(png, rgb, nullptr);
            const uint8_t* in = rgb;
            P* out = result + (size_t)(y0 + r * dy) * w + x0;
            for (png_uint_32 i = 0; i < columns; i++) {
                out[(size_t)i * dx] = (P)(red_part[in[0]] + green_part[in[1]] + blue_part[in[2]]);
                in += 3;
            }
        }
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    free(rgb);
    P* pixels = result;
    *width = (int)w;
    *height = (int)h;
    return pixels;
}

}  // namespace

uint16_t* read_png(ZANPngRead read, void* context, uint64_t file_size, const char* name, int* width,
                   int* height) {
    return decode_png<uint16_t>(read, context, file_size, name, width, height);
}

uint32_t* read_png_rgb(ZANPngRead read, void* context, uint64_t file_size, const char* name,
                       int* width, int* height) {
    return decode_png<uint32_t>(read, context, file_size, name, width, height);
}
