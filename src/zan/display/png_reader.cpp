// PNG reader: libpng decodes the file from memory into 8-bit red, green, blue rows, which are
// packed into the display's 16-bit layout with RGB16. libpng reports errors by a long jump back
// into read_png_memory; nothing that needs a destructor lives across that jump, and every buffer
// is freed on both ways out.
#include <zan/display/png_reader.h>

#include <png.h>
#include <stdlib.h>
#include <string.h>

#include <zan/base/ZANText.h>
#include <zan/base/debug_log.h>
#include <zan/color/colors.h>

namespace {

// Deflate expands its input at most 1032 times, so a file of n bytes holds at most 1032 n bytes
// of rows: a header claiming more is refused before any buffer is made for it.
const uint64_t DEFLATE_MOST_RATIO = 1032;

struct PngInput {
    const uint8_t* data;
    size_t size;
    size_t position;
    bool ran_out;  // libpng asked for bytes past the end of the file
};

void read_input(png_structp png, png_bytep out, size_t count) {
    PngInput* input = (PngInput*)png_get_io_ptr(png);
    if (input->size - input->position < count) {
        input->ran_out = true;
        png_error(png, "truncated");
    }
    memcpy(out, input->data + input->position, count);
    input->position += count;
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
    debug_log.write(ZANText("png_reader - read_png_memory():  ") + problem + name);
    return nullptr;
}

}  // namespace

uint16_t* read_png_memory(const uint8_t* data, size_t size, const char* name, int* width,
                          int* height) {
    PngInput input = {data, data != nullptr ? size : 0, 0, false};
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quiet_error, quiet_warning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;  // out of memory: nothing is logged
    }
    // Written after the jump point and read after a jump back: kept out of registers.
    uint8_t* volatile rgb = nullptr;
    uint16_t* volatile result = nullptr;
    const char* volatile problem = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        free(rgb);
        free(result);
        return refuse(problem != nullptr
                          ? problem
                          : (input.ran_out ? "File is truncated: " : "Damaged PNG data: "),
                      name);
    }
    png_set_read_fn(png, &input, read_input);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    const int color_type = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    const int channels = png_get_channels(png, info);

    const uint64_t pixel_count = (uint64_t)w * h;
    const uint64_t packed_row = ((uint64_t)w * (uint64_t)(channels * depth) + 7) / 8;
    if (w == 0 || h == 0 || pixel_count > (uint64_t)(INT32_MAX / 2) ||
        (packed_row + 1) * h > (uint64_t)input.size * DEFLATE_MOST_RATIO) {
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
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_channels(png, info) != 3 || png_get_bit_depth(png, info) != 8) {
        problem = "Unsupported format: ";
        png_longjmp(png, 1);
    }

    // An interlaced picture is built up over several passes and needs all its rows at once; a
    // plain one is converted row by row through one row buffer.
    const size_t row_bytes = (size_t)w * 3;
    const size_t kept_rows = passes > 1 ? (size_t)h : 1;
    rgb = (uint8_t*)malloc(row_bytes * kept_rows);
    result = (uint16_t*)malloc((size_t)pixel_count * sizeof(uint16_t));
    if (rgb == nullptr || result == nullptr) {
        problem = "";
        png_longjmp(png, 1);
    }

    // Each channel's share of RGB16 for every 8-bit value (see the bitmap reader).
    uint16_t red_part[256], green_part[256], blue_part[256];
    for (int v = 0; v < 256; v++) {
        red_part[v] = RGB16(v, 0, 0);
        green_part[v] = RGB16(0, v, 0);
        blue_part[v] = RGB16(0, 0, v);
    }
    for (int pass = 0; pass < passes; pass++) {
        for (png_uint_32 y = 0; y < h; y++) {
            png_read_row(png, rgb + (passes > 1 ? (size_t)y * row_bytes : 0), nullptr);
            if (pass == passes - 1) {
                const uint8_t* in = rgb + (passes > 1 ? (size_t)y * row_bytes : 0);
                uint16_t* out = result + (size_t)y * w;
                for (png_uint_32 x = 0; x < w; x++) {
                    out[x] = (uint16_t)(red_part[in[0]] + green_part[in[1]] + blue_part[in[2]]);
                    in += 3;
                }
            }
        }
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    free(rgb);
    uint16_t* pixels = result;
    *width = (int)w;
    *height = (int)h;
    return pixels;
}
