// Test helpers of the picture loader: a builder of bitmap file bytes with every header field
// under control, file writing, and a reader of binary PPM pictures used as references.
#ifndef ZAN_TESTS_BMP_BMP_TEST_UTIL_H
#define ZAN_TESTS_BMP_BMP_TEST_UTIL_H

#include <stdint.h>
#include <stdio.h>
#include <string>
#include <vector>

namespace bmptest {

// Whether a fixture is a PNG file that this build leaves out: the Windows build refuses PNG
// files, and its unit tests (run under Wine) define ZAN_TESTS_WITHOUT_PNG. Elsewhere none is.
inline bool skips_png(const std::string& name) {
#ifdef ZAN_TESTS_WITHOUT_PNG
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".png") == 0;
#else
    (void)name;
    return false;
#endif
}

struct Rgb {
    uint8_t r, g, b;
};

// The colour a test palette holds at entry i (all entries distinct in their high bits for the
// low indexes the tests use).
inline Rgb palette_color(int i) {
    return Rgb{(uint8_t)(255 - i), (uint8_t)((i * 37 + 64) & 0xFF), (uint8_t)((i * 101) & 0xFF)};
}

// Every field of a bitmap file. Defaults make a standard bottom-up file with a 40-byte header,
// a full palette for 8 bits, rows padded to 4 bytes and the pixel array right after the headers.
struct BmpLayout {
    uint16_t signature = 0x4D42;
    int32_t width = 1;
    int32_t height = 1;
    uint16_t bits = 24;
    uint32_t compression = 0;
    uint32_t header_size = 40;
    int palette_entries = -1;  // -1: 256 for 8 bits, none otherwise
    uint32_t colors_used = 0;
    uint32_t gap = 0;         // bytes between the palette and the pixel array
    int64_t offset = -1;      // -1: where the pixel array really starts
    int64_t stride = -1;      // -1: row bytes padded to 4
    int64_t image_size = -1;  // -1: stride x rows
    uint8_t pad_byte = 0xEE;  // content of pad and gap bytes, never a pixel value
    size_t cut = 0;           // bytes dropped from the end of the file
    // Channel masks: in the header from byte 54 when it is larger than 40 bytes, else right after
    // it, before the palette.
    std::vector<uint32_t> masks;
};

inline void put16(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    v[at] = (uint8_t)x;
    v[at + 1] = (uint8_t)(x >> 8);
}
inline void put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int k = 0; k < 4; k++) {
        v[at + (size_t)k] = (uint8_t)(x >> (8 * k));
    }
}

// Builds the file. `rows` holds the pixel bytes of each row in file order (bottom row first for
// a positive height), row-bytes long each; they are padded to the stride.
inline std::vector<uint8_t> build_bmp(const BmpLayout& s,
                                      const std::vector<std::vector<uint8_t>>& rows) {
    int entries = s.palette_entries >= 0 ? s.palette_entries : (s.bits == 8 ? 256 : 0);
    size_t row_bytes = rows.empty() ? 0 : rows[0].size();
    size_t stride = s.stride >= 0 ? (size_t)s.stride : (row_bytes + 3) & ~(size_t)3;
    // A header size below 40 is only written into the field; the 40 bytes are still laid out.
    std::vector<uint8_t> f(14 + (s.header_size > 40 ? s.header_size : 40), 0);
    put16(f, 0, s.signature);
    put32(f, 6, 0);
    put32(f, 14, s.header_size);
    put32(f, 18, (uint32_t)s.width);
    put32(f, 22, (uint32_t)s.height);
    put16(f, 26, 1);
    put16(f, 28, s.bits);
    put32(f, 30, s.compression);
    put32(f, 34, s.image_size >= 0 ? (uint32_t)s.image_size : (uint32_t)(stride * rows.size()));
    put32(f, 38, 2835);
    put32(f, 42, 2835);
    put32(f, 46, s.colors_used);
    for (size_t k = 54; k < f.size(); k++) {
        f[k] = 0x5A;  // fields of the larger headers: never read as pixels or palette
    }
    for (size_t k = 0; k < s.masks.size(); k++) {
        if (s.header_size > 40) {
            put32(f, 54 + 4 * k, s.masks[k]);
        } else {
            f.insert(f.end(), 4, 0);
            put32(f, f.size() - 4, s.masks[k]);
        }
    }
    for (int i = 0; i < entries; i++) {
        Rgb c = palette_color(i);
        f.push_back(c.b);
        f.push_back(c.g);
        f.push_back(c.r);
        f.push_back(0x99);  // reserved
    }
    f.insert(f.end(), s.gap, s.pad_byte);
    put32(f, 10, s.offset >= 0 ? (uint32_t)s.offset : (uint32_t)f.size());
    for (const std::vector<uint8_t>& row : rows) {
        std::vector<uint8_t> padded = row;
        padded.resize(stride, s.pad_byte);
        f.insert(f.end(), padded.begin(), padded.end());
    }
    put32(f, 2, (uint32_t)f.size());
    f.resize(f.size() > s.cut ? f.size() - s.cut : 0);
    return f;
}

inline bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    bool ok = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return fclose(f) == 0 && ok;
}

// A binary PPM (P6, maxval 255): width, height and red, green, blue per pixel, top row first.
struct Ppm {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

inline bool read_ppm(const std::string& path, Ppm* out) {
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr) {
        return false;
    }
    int maxval = 0;
    bool ok = fscanf(f, "P6 %d %d %d", &out->width, &out->height, &maxval) == 3 && maxval == 255 &&
              fgetc(f) != EOF && out->width > 0 && out->height > 0;
    if (ok) {
        out->rgb.resize((size_t)out->width * (size_t)out->height * 3);
        ok = fread(out->rgb.data(), 1, out->rgb.size(), f) == out->rgb.size();
    }
    fclose(f);
    return ok;
}

}  // namespace bmptest

#endif  // ZAN_TESTS_BMP_BMP_TEST_UTIL_H
