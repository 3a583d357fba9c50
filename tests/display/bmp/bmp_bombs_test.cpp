// Decompression bombs and the largest pictures, each read in a child process whose address space
// may grow by only 64 MB (RLIMIT_AS): a small file whose header claims a huge picture is refused
// by its header with the reason, before anything is allocated for it, and a picture of the
// largest size taken (4096 x 4096, a 32 MB result) is read within the limit, interlaced PNG and
// run-length bitmap included. Under AddressSanitizer, whose shadow memory takes terabytes of
// address space, the limit cannot be set and the tests are skipped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include <zan/base/debug_log.h>
#include <zan/display/bmp_loader.h>

#include "display/bmp/bmp_test_util.h"
#include "support/log_capture.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZAN_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZAN_TEST_ASAN 1
#endif
#endif

namespace {

using Bytes = std::vector<uint8_t>;

const size_t kHeadroom = (size_t)64 << 20;

void put_be32(Bytes& out, uint32_t v) {
    for (int k = 3; k >= 0; k--) {
        out.push_back((uint8_t)(v >> (8 * k)));
    }
}

void png_chunk(Bytes& out, const char* kind, const Bytes& data) {
    put_be32(out, (uint32_t)data.size());
    const size_t start = out.size();
    out.insert(out.end(), kind, kind + 4);
    out.insert(out.end(), data.begin(), data.end());
    put_be32(out, (uint32_t)crc32(0, out.data() + start, (uInt)(out.size() - start)));
}

// Rows of zeros of every Adam7 pass (or of the plain picture), each with its filter byte.
size_t zero_data_bytes(uint32_t w, uint32_t h, int bits_per_pixel, bool interlaced) {
    if (!interlaced) {
        return (size_t)h * (1 + ((size_t)w * bits_per_pixel + 7) / 8);
    }
    const uint32_t pass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                 {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    size_t total = 0;
    for (const auto& p : pass) {
        const size_t cols = w > p[0] ? (w - p[0] + p[2] - 1) / p[2] : 0;
        const size_t rows = h > p[1] ? (h - p[1] + p[3] - 1) / p[3] : 0;
        if (cols > 0 && rows > 0) {
            total += rows * (1 + (cols * bits_per_pixel + 7) / 8);
        }
    }
    return total;
}

// A PNG file of w x h pixels, all zero; `data_bytes` of its filtered rows compressed (all of
// them when 0).
Bytes zero_png(uint32_t w, uint32_t h, int depth, int colour_type, bool interlaced,
               size_t data_bytes = 0) {
    const int channels = colour_type == 2 ? 3 : 1;
    const size_t all = zero_data_bytes(w, h, depth * channels, interlaced);
    Bytes raw(data_bytes > 0 && data_bytes < all ? data_bytes : all, 0);
    Bytes squeezed(compressBound((uLong)raw.size()));
    uLongf size = (uLongf)squeezed.size();
    EXPECT_EQ(compress2(squeezed.data(), &size, raw.data(), (uLong)raw.size(), 9), Z_OK);
    squeezed.resize(size);
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    put_be32(ihdr, w);
    put_be32(ihdr, h);
    ihdr.insert(ihdr.end(), {(uint8_t)depth, (uint8_t)colour_type, 0, 0, (uint8_t)interlaced});
    png_chunk(out, "IHDR", ihdr);
    png_chunk(out, "IDAT", squeezed);
    png_chunk(out, "IEND", {});
    return out;
}

// A run-length 8-bit bitmap of w x h pixels whose data ends each line at once (all pixels
// entry 0), padded with zeros to `image_size` bytes.
Bytes empty_rle8(int32_t w, int32_t h, size_t lines, size_t image_size) {
    Bytes runs;
    for (size_t i = 0; i < lines; i++) {
        runs.insert(runs.end(), {0, 0});
    }
    runs.insert(runs.end(), {0, 1});
    if (runs.size() < image_size) {
        runs.resize(image_size, 0);
    }
    bmptest::BmpLayout layout;
    layout.width = w;
    layout.height = h;
    layout.bits = 8;
    layout.compression = 1;
    layout.image_size = (int64_t)runs.size();
    return bmptest::build_bmp(layout, {runs});
}

Bytes one_bit_bmp(int32_t w, int32_t h) {
    bmptest::BmpLayout layout;
    layout.width = w;
    layout.height = h;
    layout.bits = 1;
    layout.palette_entries = 2;
    return bmptest::build_bmp(layout, std::vector<Bytes>((size_t)h, Bytes((size_t)(w + 7) / 8)));
}

// The address space the process holds now, in bytes.
size_t address_space() {
    FILE* f = fopen("/proc/self/status", "r");
    char line[256];
    size_t kb = 0;
    while (f != nullptr && fgets(line, sizeof(line), f) != nullptr) {
        if (sscanf(line, "VmSize: %zu kB", &kb) == 1) {
            break;
        }
    }
    if (f != nullptr) {
        fclose(f);
    }
    return kb * 1024;
}

// In the child: the address space may grow by kHeadroom from here; a block of a little more
// must not be had (else the limit does not hold and nothing is shown), then the picture is read.
// Exits 0 when the outcome is `want` ("W x H", or the refusal's log line).
void read_under_limit(const std::string& path, const std::string& want) {
    const size_t now = address_space();
    struct rlimit limit = {now + kHeadroom, now + kHeadroom};
    if (now == 0 || setrlimit(RLIMIT_AS, &limit) != 0) {
        fprintf(stderr, "cannot limit the address space\n");
        _exit(2);
    }
    void* too_much = malloc(kHeadroom + ((size_t)1 << 20));
    if (too_much != nullptr) {
        fprintf(stderr, "the limit does not hold\n");
        _exit(3);
    }
    int width = 0;
    int height = 0;
    uint16_t* pixels = read_bmp_file(path.c_str(), &width, &height);
    std::string got;
    if (pixels != nullptr) {
        got = std::to_string(width) + " x " + std::to_string(height);
        free(pixels);
    } else {
        debug_log.flush();
        FILE* f = fopen("debug.txt", "rb");
        char line[512] = "";
        if (f == nullptr || fgets(line, sizeof(line), f) == nullptr) {
            snprintf(line, sizeof(line), "null with no log line (out of memory)");
        }
        if (f != nullptr) {
            fclose(f);
        }
        got = line;
        while (!got.empty() && (got.back() == '\n' || got.back() == '\r')) {
            got.pop_back();
        }
    }
    if (got != want) {
        fprintf(stderr, "got: %s\nwanted: %s\n", got.c_str(), want.c_str());
        _exit(1);
    }
    _exit(0);
}

struct Bomb {
    const char* name;
    Bytes bytes;
    const char* want;  // "W x H", or the refusal's reason (the log line's middle)
};

class BmpBombs : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef ZAN_TEST_ASAN
        GTEST_SKIP() << "AddressSanitizer's shadow memory leaves no address space to limit";
#endif
        ASSERT_TRUE(log.ready());
    }

    void expect_read(const std::string& file, const std::string& want) {
        SCOPED_TRACE(file);
        const bool size = want.find(" x ") != std::string::npos;
        const std::string line =
            size ? want
                 : (file.find(".png") != std::string::npos ? "png_reader - read_png():  "
                                                           : "bmp_loader - read_bmp_file():  ") +
                       want + file;
        unlink("debug.txt");  // the child reads the one line its read writes
        EXPECT_EXIT(read_under_limit(file, line), ::testing::ExitedWithCode(0), "");
    }

    LogCapture log;
};

TEST_F(BmpBombs, HugeClaimsAreRefusedByTheirHeaders) {
    const Bomb bombs[] = {
        // 30000 x 30000 pixels, 1 bit each: 110 KB of zeros once took 3.5 GB (6.2 GB interlaced).
        {"png_1bit_30000.png", zero_png(30000, 30000, 1, 0, false, 64 << 10), "Picture too large: "},
        {"png_1bit_30000_interlaced.png", zero_png(30000, 30000, 1, 0, true, 64 << 10),
         "Picture too large: "},
        {"png_rgb_4097.png", zero_png(4097, 1, 8, 2, false), "Picture too large: "},
        // 40000 x 40000 run-length pixels from lines that end at once.
        {"rle8_40000.bmp", empty_rle8(40000, 40000, 40000, 0), "Picture too large: "},
        {"bmp1_4097.bmp", one_bit_bmp(1, 4097), "Picture too large: "},
        // A 4096 x 4096 24-bit pixel array of 48 MB claimed by a file of 70 bytes.
        {"bmp24_4096_claim.bmp",
         [] {
             bmptest::BmpLayout layout;
             layout.width = 4096;
             layout.height = 4096;
             layout.image_size = 0;
             return bmptest::build_bmp(layout, {Bytes(12, 0)});
         }(),
         "File is truncated: "},
    };
    for (const Bomb& b : bombs) {
        ASSERT_TRUE(bmptest::write_file(b.name, b.bytes));
        expect_read(b.name, b.want);
    }
}

// A PNG file of 1 GB (sparse: it takes no disk) whose one data chunk claims 2 GB: read in
// sequence, never held whole.
TEST_F(BmpBombs, AHugePngFileIsNeverHeldWhole) {
    Bytes head = zero_png(4096, 4096, 8, 2, false);
    head.resize(33);  // the signature and the header chunk
    put_be32(head, 0x7FFFFFFF);
    head.insert(head.end(), {'I', 'D', 'A', 'T'});
    ASSERT_TRUE(bmptest::write_file("huge.png", head));
    ASSERT_EQ(truncate("huge.png", (off_t)1 << 30), 0);
    expect_read("huge.png", "Damaged PNG data: ");
}

TEST_F(BmpBombs, TheLargestPicturesAreReadWithinTheLimit) {
    const Bomb pictures[] = {
        {"png_1bit_4096.png", zero_png(4096, 4096, 1, 0, false), "4096 x 4096"},
        {"png_rgb_4096_interlaced.png", zero_png(4096, 4096, 8, 2, true), "4096 x 4096"},
        // 16 M pixels from 16 KB of runs: 1024 pixels a byte, the most taken.
        {"rle8_4096.bmp", empty_rle8(4096, 4096, 4096, 16384), "4096 x 4096"},
        {"bmp1_4096.bmp", one_bit_bmp(4096, 4096), "4096 x 4096"},
    };
    for (const Bomb& p : pictures) {
        ASSERT_TRUE(bmptest::write_file(p.name, p.bytes));
        expect_read(p.name, p.want);
    }
}

}  // namespace
