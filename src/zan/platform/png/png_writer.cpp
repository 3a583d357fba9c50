// PNG files of 16-bit frames: channel widening to 8-bit RGB, encoding with libpng into memory or
// a file, and decoding a PNG file back into 8-bit RGB rows.
#include <zan/platform/png/png_writer.h>

#include <errno.h>
#include <png.h>
#include <stdio.h>
#include <string.h>

namespace zanpng {

namespace {

// State shared with libpng's callbacks. libpng reports errors by longjmp, so the functions that
// set the jump point create no objects with destructors after it; output goes into vectors that
// belong to the caller.
struct PngIo {
    // on_write appends each piece that libpng hands it to this vector, so the vector ends up
    // holding the whole file; encode_rgb clears it beforehand.
    std::vector<uint8_t>* out = nullptr;  // encoding target
    const uint8_t* in = nullptr;          // decoding source
    size_t in_size = 0;
    // on_read copies from in at in_pos and never lets in_pos pass in_size.
    size_t in_pos = 0;
    // Filled either by on_error or when a libpng structure cannot be created, and then copied into
    // the caller's error; snprintf cuts longer text off at 199 characters.
    char message[200] = "";
};

// Must not return: png_longjmp goes back to the setjmp in encode_with_libpng or
// decode_with_libpng, which frees the structures and returns 0.
void on_error(png_structp png, png_const_charp msg) {
    PngIo* io = static_cast<PngIo*>(png_get_error_ptr(png));
    snprintf(io->message, sizeof io->message, "%s", msg ? msg : "libpng error");
    png_longjmp(png, 1);
}

// Warnings are dropped; only errors end the work.
void on_warning(png_structp, png_const_charp) {}

void on_write(png_structp png, png_bytep data, png_size_t length) {
    PngIo* io = static_cast<PngIo*>(png_get_io_ptr(png));
    io->out->insert(io->out->end(), data, data + length);
}

// Nothing to flush, because the output is a vector in memory.
void on_flush(png_structp) {}

void on_read(png_structp png, png_bytep data, png_size_t length) {
    PngIo* io = static_cast<PngIo*>(png_get_io_ptr(png));
    // Written as a subtraction so that in_pos + length cannot overflow; in_pos never exceeds
    // in_size, so the subtraction cannot wrap. For example, with in_size 100, in_pos 96 and length
    // 8, the test is 8 > 4, so the read fails.
    if (length > io->in_size - io->in_pos) {
        png_error(png, "unexpected end of PNG data");
    }
    memcpy(data, io->in + io->in_pos, length);
    io->in_pos += length;
}

// error may be null, in which case the message is dropped.
void set_error(std::string* error, const char* text) {
    if (error)
        *error = text;
}

// Encodes with the jump point in place; 1 on success.
int encode_with_libpng(PngIo* io, const uint8_t* rgb, int width, int height) {
    // io becomes the error pointer, which is how on_error finds the message buffer.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, io, on_error, on_warning);
    if (!png) {
        snprintf(io->message, sizeof io->message, "cannot create the PNG writer");
        return 0;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        snprintf(io->message, sizeof io->message, "cannot create the PNG header record");
        return 0;
    }
    // A nonzero return means on_error jumped here; both structures are freed, with the message
    // already in io.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return 0;
    }
    png_set_write_fn(png, io, on_write, on_flush);
    // Fixed settings: the bytes depend on the pixels alone.
    png_set_compression_level(png, 6);
    // Eight bits per channel, RGB without alpha and not interlaced: a 3-byte-per-pixel layout that
    // matches frame_to_rgb's output.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The input rows are packed: a width of 320 means rows 960 bytes apart.
    const size_t row_bytes = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y) {
        png_write_row(png, const_cast<png_bytep>(rgb + row_bytes * static_cast<size_t>(y)));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return 1;
}

// Decodes into *rgb with the jump point in place; 1 on success.
int decode_with_libpng(PngIo* io, std::vector<uint8_t>* rgb, int* width, int* height) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, io, on_error, on_warning);
    if (!png) {
        snprintf(io->message, sizeof io->message, "cannot create the PNG reader");
        return 0;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        snprintf(io->message, sizeof io->message, "cannot create the PNG header record");
        return 0;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return 0;
    }
    png_set_read_fn(png, io, on_read);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info);
    png_uint_32 h = png_get_image_height(png, info);
    // The size is checked before the buffer is allocated; at most 32768 × 32768 × 3 bytes.
    if (w == 0 || h == 0 || w > 32768 || h > 32768) {
        png_error(png, "picture size out of range");
    }
    // Everything becomes 8-bit RGB without alpha; stored values are taken as they are (no
    // gamma correction), which is what comparisons of frames want.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    // 1 for a plain file and 7 for an Adam7-interlaced one; each pass reads every row again into
    // the same buffer, and the rows are complete after the last pass.
    int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Checks that the conversions gave exactly w * 3 bytes per row, which the row addressing below
    // depends on.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 3) {
        png_error(png, "unexpected row layout after conversion");
    }
    rgb->assign(static_cast<size_t>(w) * h * 3, 0);
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < h; ++y) {
            png_read_row(png, rgb->data() + static_cast<size_t>(y) * w * 3, nullptr);
        }
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return 1;
}

}  // namespace

// The caller's rgb must hold width * height * 3 bytes; the output rows are packed, with no pitch.
void frame_to_rgb(const void* pixels, int pitch_bytes, int width, int height,
                  const ZANPixelFormat* format, uint8_t* rgb) {
    // Each channel's widened values, looked up rather than worked out per pixel.
    const ZANPixelFormat& f = *format;
    const uint32_t masks[3] = {f.red_mask, f.green_mask, f.blue_mask};
    const int shifts[3] = {f.red_shift, f.green_shift, f.blue_shift};
    const int widths[3] = {f.red_bits, f.green_bits, f.blue_bits};
    uint8_t widened[3][256];
    for (int c = 0; c < 3; c++) {
        // A channel of n bits under 8 has 2^n table entries; one of 8 bits or more has 256, since
        // its value is first cut to the top 8 bits.
        const int levels = widths[c] >= 8 ? 256 : 1 << widths[c];
        for (int v = 0; v < levels; v++)
            widened[c][v] = zan_widen_channel((uint32_t)v, widths[c] > 8 ? 8 : widths[c]);
    }
    // Channels wider than 8 bits keep their top 8.
    int drop[3];
    // drop is the shift plus the bits above 8: a 10-bit channel at shift 20 drops 22 bits, which
    // leaves an index from 0 to 255.
    for (int c = 0; c < 3; c++)
        drop[c] = shifts[c] + (widths[c] > 8 ? widths[c] - 8 : 0);
    const uint8_t* row = static_cast<const uint8_t*>(pixels);
    const int bytes = f.bytes;
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = row;
        for (int x = 0; x < width; ++x) {
            // Reads f.bytes bytes as one pixel value; the masks then pick each channel out of it.
            const uint32_t p = zan_load_pixel(src, bytes);
            rgb[0] = widened[0][(p & masks[0]) >> drop[0]];
            rgb[1] = widened[1][(p & masks[1]) >> drop[1]];
            rgb[2] = widened[2][(p & masks[2]) >> drop[2]];
            src += bytes;
            rgb += 3;
        }
        // Steps by the pitch and not by width * bytes, so any padding at the end of a row is
        // skipped.
        row += pitch_bytes;
    }
}

bool encode_rgb(const uint8_t* rgb, int width, int height, std::vector<uint8_t>* out,
                std::string* error) {
    if (!rgb || !out || width <= 0 || height <= 0) {
        set_error(error, "no picture to encode");
        return false;
    }
    out->clear();
    PngIo io;
    io.out = out;
    // On failure out is cleared again, so a failed encode never leaves part of a file behind in
    // it.
    if (!encode_with_libpng(&io, rgb, width, height)) {
        out->clear();
        set_error(error, io.message);
        return false;
    }
    return true;
}

bool write_rgb(const char* path, const uint8_t* rgb, int width, int height, std::string* error) {
    std::vector<uint8_t> bytes;
    // The picture is encoded into memory before the file is opened, so a failed encode creates no
    // file.
    if (!encode_rgb(rgb, width, height, &bytes, error))
        return false;
    FILE* f = fopen(path, "wb");
    if (!f) {
        set_error(
            error,
            (std::string("cannot open ") + path + " for writing: " + strerror(errno)).c_str());
        return false;
    }
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose runs even after a short write, and its failure also counts, because buffered data may
    // only be written when the file is closed.
    ok = (fclose(f) == 0) && ok;
    if (!ok) {
        // A file cut short (a full disk, a file-size limit) is no picture: it goes.
        remove(path);
        set_error(error, (std::string("cannot write ") + path).c_str());
    }
    return ok;
}

bool encode_frame(const void* pixels, int pitch_bytes, int width, int height,
                  const ZANPixelFormat* format, std::vector<uint8_t>* out, std::string* error) {
    // A pitch smaller than one row of pixels is refused: 320 pixels of 2 bytes need a pitch of at
    // least 640.
    if (!pixels || !format || width <= 0 || height <= 0 || pitch_bytes < width * format->bytes) {
        set_error(error, "no frame to encode");
        return false;
    }
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    frame_to_rgb(pixels, pitch_bytes, width, height, format, rgb.data());
    return encode_rgb(rgb.data(), width, height, out, error);
}

bool write_frame(const char* path, const void* pixels, int pitch_bytes, int width, int height,
                 const ZANPixelFormat* format, std::string* error) {
    if (!pixels || !format || width <= 0 || height <= 0 || pitch_bytes < width * format->bytes) {
        set_error(error, "no frame to write");
        return false;
    }
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    frame_to_rgb(pixels, pitch_bytes, width, height, format, rgb.data());
    return write_rgb(path, rgb.data(), width, height, error);
}

bool decode_rgb(const uint8_t* data, size_t size, std::vector<uint8_t>* rgb, int* width,
                int* height, std::string* error) {
    if (!data || !rgb || !width || !height) {
        set_error(error, "nothing to decode");
        return false;
    }
    // The 8-byte PNG signature is checked first, so data that is not a PNG, or is shorter than 8
    // bytes, never reaches libpng.
    if (size < 8 || png_sig_cmp(const_cast<png_bytep>(data), 0, 8) != 0) {
        set_error(error, "not a PNG file");
        return false;
    }
    PngIo io;
    io.in = data;
    io.in_size = size;
    if (!decode_with_libpng(&io, rgb, width, height)) {
        // A failed decode leaves rgb empty, and width and height as they were.
        rgb->clear();
        set_error(error, io.message);
        return false;
    }
    return true;
}

bool read_rgb(const char* path, std::vector<uint8_t>* rgb, int* width, int* height,
              std::string* error) {
    FILE* f = fopen(path, "rb");
    if (!f) {
        set_error(error, (std::string("cannot open ") + path + ": " + strerror(errno)).c_str());
        return false;
    }
    std::vector<uint8_t> bytes;
    // The whole file is read into memory 64 KB at a time and then decoded in one go by decode_rgb.
    uint8_t chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    // fread returns 0 both at the end of the file and on an error; ferror tells the two apart.
    bool read_error = ferror(f) != 0;
    fclose(f);
    if (read_error) {
        set_error(error, (std::string("cannot read ") + path).c_str());
        return false;
    }
    // An empty file gives size 0 and so fails as "not a PNG file".
    return decode_rgb(bytes.data(), bytes.size(), rgb, width, height, error);
}

}  // namespace zanpng
