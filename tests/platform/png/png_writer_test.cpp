// Tests of the PNG writer: channel widening, both pixel layouts, padded rows, byte-for-byte
// repeatability, the chunks written, and failures of writing and reading.
#include <cmath>
#include <gtest/gtest.h>
#include <png.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <unistd.h>
#include <vector>

#include <zan/platform/png/png_writer.h>

namespace {

// The 16-bit format of a layout: 0 = 5-6-5, 1 = 5-5-5.
const ZANPixelFormat* format_of(int layout555) {
    // A nonzero layout picks X1R5G5B5 and zero picks R5G6B5. The pointer is into the shared format
    // table, so it stays valid and the caller does not own it.
    return &zan_pixel_formats[layout555 ? ZAN_PIXEL_X1R5G5B5 : ZAN_PIXEL_R5G6B5];
}

// A frame with padded rows: the padding is filled with `pad` so that tests can show it is
// never read.
struct Frame {
    // Width and height are in pixels.
    int width;
    int height;
    // Bytes from the start of one row to the next: two per pixel plus the padding.
    int pitch_bytes;
    // The whole buffer, height rows of pitch_bytes each, padding included.
    std::vector<uint8_t> bytes;

    // pitch_bytes is declared before bytes, so it is set by the time the buffer size is computed.
    // For example, w = 37 with 10 padding bytes gives a pitch of 84, and h = 11 gives 924 bytes,
    // all first set to pad.
    Frame(int w, int h, int pad_bytes, uint8_t pad)
        : width(w),
          height(h),
          pitch_bytes(w * 2 + pad_bytes),
          bytes(static_cast<size_t>(pitch_bytes) * h, pad) {}
    // memcpy writes the pixel at byte offset y * pitch + x * 2 without assuming the address is
    // aligned for uint16_t. Only columns below width are touched, so the padding keeps its fill.
    void set(int x, int y, uint16_t v) {
        memcpy(&bytes[static_cast<size_t>(y) * pitch_bytes + x * 2], &v, 2);
    }
    // Rows of this pointer advance by pitch_bytes, not by width, so every caller passes
    // pitch_bytes alongside it.
    const uint16_t* pixels() const { return reinterpret_cast<const uint16_t*>(bytes.data()); }
};

// Fills every pixel with a value that walks through all 16-bit values over the frame.
void fill_pattern(Frame* f) {
    // Each value is the pixel's index times a constant, in unsigned arithmetic that wraps mod
    // 2^32, shifted right by 7 and cut to 16 bits.
    for (int y = 0; y < f->height; ++y)
        for (int x = 0; x < f->width; ++x)
            f->set(x, y, static_cast<uint16_t>((y * f->width + x) * 2654435761u >> 7));
}

// Names of the chunks of a PNG stream, in order.
std::vector<std::string> chunk_names(const std::vector<uint8_t>& png) {
    // Walks the chunks without checking their CRCs. It starts past the 8-byte signature and stops
    // once fewer than 8 bytes (length plus type) remain.
    std::vector<std::string> names;
    size_t pos = 8;
    while (pos + 8 <= png.size()) {
        uint32_t len = (uint32_t(png[pos]) << 24) | (uint32_t(png[pos + 1]) << 16) |
                       (uint32_t(png[pos + 2]) << 8) | png[pos + 3];
        names.emplace_back(reinterpret_cast<const char*>(&png[pos + 4]), 4);
        // A chunk is a 4-byte big-endian length, a 4-byte type, the data and a 4-byte CRC. The
        // first chunk, IHDR, has length 13, so the next chunk starts at 8 + 12 + 13 = 33.
        pos += 12 + len;
    }
    return names;
}

TEST(PngChannels, WideningKeepsEndsTopBitsAndStaysNearExact) {
    struct Case {
        int bits;
        uint8_t (*expand)(unsigned);
    };
    const Case cases[] = {{5, zanpng::expand5}, {6, zanpng::expand6}};
    for (const Case& c : cases) {
        // This is 31 for five bits and 63 for six.
        const unsigned max = (1u << c.bits) - 1;
        EXPECT_EQ(c.expand(0), 0) << c.bits;
        EXPECT_EQ(c.expand(max), 255) << c.bits;
        for (unsigned v = 0; v <= max; ++v) {
            // The channel's own bits stay on top, so widening then narrowing is lossless.
            EXPECT_EQ(c.expand(v) >> (8 - c.bits), v) << c.bits << " bits, value " << v;
            // Each value must be within 1 of exact scaling. For example, 5-bit 16 scales to 131.6,
            // so 131 or 132 is allowed, and both keep 16 as their top five bits.
            EXPECT_LT(std::fabs(c.expand(v) - v * 255.0 / max), 1.0) << c.bits << " bits, " << v;
            if (v > 0) {
                // Strictly increasing, so no two channel values widen to the same byte.
                EXPECT_GT(c.expand(v), c.expand(v - 1));
            }
        }
        // Bits above the channel are ignored.
        EXPECT_EQ(c.expand(max + 1), 0) << c.bits;
        // The pixel formats' widening of any width gives the same values.
        for (unsigned v = 0; v <= max; ++v)
            EXPECT_EQ(zan_widen_channel(v, c.bits), c.expand(v)) << c.bits << " bits, " << v;
    }
}

TEST(PngChannels, PixelsOfBothLayouts) {
    struct Case {
        uint16_t pixel;
        int layout555;
        uint8_t r, g, b;
    };
    // 0x0020 is green 1 in both layouts: 1/63 of 255 gives 4 in 5-6-5, and 1/31 gives 8 in 5-5-5.
    // 0x0800 is the lowest red bit in 5-6-5, giving 8. 0x8000 sets only the unused top bit of
    // 5-5-5, so it shows black, and 0x7FFF is white with or without that bit.
    const Case cases[] = {
        {0xF800, 0, 255, 0, 0},     {0x07E0, 0, 0, 255, 0}, {0x001F, 0, 0, 0, 255},
        {0x0020, 0, 0, 4, 0},       {0x0800, 0, 8, 0, 0},   {0xFFFF, 0, 255, 255, 255},
        {0x7C00, 1, 255, 0, 0},     {0x03E0, 1, 0, 255, 0}, {0x001F, 1, 0, 0, 255},
        {0x0020, 1, 0, 8, 0},       {0x8000, 1, 0, 0, 0},   {0xFFFF, 1, 255, 255, 255},
        {0x7FFF, 1, 255, 255, 255},
    };
    for (const Case& c : cases) {
        uint8_t rgb[3];
        zan_pixel_to_rgb(*format_of(c.layout555), c.pixel, rgb);
        EXPECT_EQ(rgb[0], c.r) << std::hex << c.pixel << " layout555=" << c.layout555;
        EXPECT_EQ(rgb[1], c.g) << std::hex << c.pixel << " layout555=" << c.layout555;
        EXPECT_EQ(rgb[2], c.b) << std::hex << c.pixel << " layout555=" << c.layout555;
    }
}

TEST(PngWriter, RoundTripOfPaddedFramesInBothLayouts) {
    for (int layout555 = 0; layout555 <= 1; ++layout555) {
        // The width is odd and each row carries 10 padding bytes of 0xAB, so a reader that used
        // width * 2 as the pitch would pick up padding.
        Frame f(37, 11, 10, 0xAB);
        fill_pattern(&f);
        std::vector<uint8_t> png;
        std::string error;
        ASSERT_TRUE(zanpng::encode_frame(f.pixels(), f.pitch_bytes, f.width, f.height,
                                         format_of(layout555), &png, &error))
            << error;
        std::vector<uint8_t> rgb;
        int w = 0, h = 0;
        ASSERT_TRUE(zanpng::decode_rgb(png.data(), png.size(), &rgb, &w, &h, &error)) << error;
        ASSERT_EQ(w, f.width);
        ASSERT_EQ(h, f.height);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                uint16_t p;
                // The expected pixel is read from the raw bytes at the padded pitch, independently
                // of the encoder.
                memcpy(&p, &f.bytes[static_cast<size_t>(y) * f.pitch_bytes + x * 2], 2);
                uint8_t want[3];
                zan_pixel_to_rgb(*format_of(layout555), p, want);
                const uint8_t* got = &rgb[(static_cast<size_t>(y) * w + x) * 3];
                // Round-tripping must match zan_pixel_to_rgb exactly, so the writer and the shared
                // conversion stay in agreement.
                ASSERT_EQ(0, memcmp(want, got, 3))
                    << "pixel (" << x << ", " << y << ") layout555=" << layout555;
            }
        }
    }
}

// 32-bit frames keep their 8-bit channels exactly; alpha (or the unused byte) is left out.
TEST(PngWriter, RoundTripOfThirtyTwoBitFrames) {
    for (ZANPixelFormatId id : {ZAN_PIXEL_X8R8G8B8, ZAN_PIXEL_A8R8G8B8}) {
        // The pitch is (29 + 3) * 4 = 128 bytes, leaving 12 bytes of 0xEE padding per row.
        const int w = 29, h = 5, pitch = (w + 3) * 4;
        std::vector<uint8_t> bytes((size_t)pitch * h, 0xEE);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The XOR makes the top byte vary and mostly nonzero, so any leak of the alpha or
                // unused byte into the colours would show.
                const uint32_t p = (uint32_t)(x * 2654435761u + y * 40503u) ^ 0x5A000000u;
                memcpy(&bytes[(size_t)y * pitch + x * 4], &p, 4);
            }
        std::vector<uint8_t> png, rgb;
        std::string error;
        ASSERT_TRUE(zanpng::encode_frame(bytes.data(), pitch, w, h, &zan_pixel_formats[id], &png,
                                         &error))
            << error;
        int dw = 0, dh = 0;
        ASSERT_TRUE(zanpng::decode_rgb(png.data(), png.size(), &rgb, &dw, &dh, &error)) << error;
        ASSERT_EQ(dw, w);
        ASSERT_EQ(dh, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* in = &bytes[(size_t)y * pitch + x * 4];
                const uint8_t* got = &rgb[((size_t)y * w + x) * 3];
                // The red byte comes from the third byte in memory and blue from the first, so the
                // 32-bit formats are read as bytes in blue, green, red order.
                ASSERT_EQ(got[0], in[2]) << x << "," << y;
                ASSERT_EQ(got[1], in[1]) << x << "," << y;
                ASSERT_EQ(got[2], in[0]) << x << "," << y;
            }
    }
}

// Identical pixels must encode to identical bytes whether the padding is 0x00, 0xFF or absent, and
// encoding twice gives the same result.
TEST(PngWriter, SameFrameGivesSameBytesWhateverThePadding) {
    Frame a(64, 48, 6, 0x00), b(64, 48, 6, 0xFF), c(64, 48, 0, 0x00);
    fill_pattern(&a);
    fill_pattern(&b);
    fill_pattern(&c);
    std::vector<uint8_t> pa, pa2, pb, pc;
    ASSERT_TRUE(zanpng::encode_frame(a.pixels(), a.pitch_bytes, 64, 48, format_of(0), &pa));
    ASSERT_TRUE(zanpng::encode_frame(a.pixels(), a.pitch_bytes, 64, 48, format_of(0), &pa2));
    ASSERT_TRUE(zanpng::encode_frame(b.pixels(), b.pitch_bytes, 64, 48, format_of(0), &pb));
    ASSERT_TRUE(zanpng::encode_frame(c.pixels(), c.pitch_bytes, 64, 48, format_of(0), &pc));
    EXPECT_EQ(pa, pa2);
    EXPECT_EQ(pa, pb);
    EXPECT_EQ(pa, pc);
    // A one-pixel change shows.
    c.set(63, 47, static_cast<uint16_t>(c.pixels()[63 + 47 * 64] ^ 0x0421));
    // The very last pixel of the unpadded frame is changed, which checks that the end of the final
    // row reaches the encoded data.
    ASSERT_TRUE(zanpng::encode_frame(c.pixels(), c.pitch_bytes, 64, 48, format_of(0), &pc));
    EXPECT_NE(pa, pc);
}

TEST(PngWriter, Writes8BitRgbWithoutTimeOrTextChunks) {
    Frame f(20, 10, 2, 0);
    fill_pattern(&f);
    std::vector<uint8_t> png;
    ASSERT_TRUE(zanpng::encode_frame(f.pixels(), f.pitch_bytes, 20, 10, format_of(1), &png));
    // Above 33 bytes, the signature and the whole IHDR chunk are present, so the header offsets
    // read below exist.
    ASSERT_GT(png.size(), 33u);
    std::vector<std::string> names = chunk_names(png);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "IHDR");
    EXPECT_EQ(names.back(), "IEND");
    for (const std::string& n : names) {
        EXPECT_TRUE(n == "IHDR" || n == "IDAT" || n == "IEND") << "unexpected chunk " << n;
    }
    // IHDR data starts at byte 16 after the signature, length and type. Width is at 16 to 19 and
    // height at 20 to 23, followed by depth, colour type, compression, filter and interlace at 24
    // to 28.
    EXPECT_EQ(png[24], 8);  // bit depth
    EXPECT_EQ(png[25], 2);  // colour type: RGB
    EXPECT_EQ(png[28], 0);  // not interlaced
}

TEST(PngWriter, FileWrittenReadsBackTheSame) {
    Frame f(33, 7, 4, 0x5A);
    fill_pattern(&f);
    // The process id keeps concurrent runs of this test from writing the same file.
    std::string path = std::string(ZAN_BINARY_DIR) + "/png_writer_test_" +
                       std::to_string(static_cast<long>(getpid())) + ".png";
    std::string error;
    ASSERT_TRUE(
        zanpng::write_frame(path.c_str(), f.pixels(), f.pitch_bytes, 33, 7, format_of(0), &error))
        << error;
    std::vector<uint8_t> from_file, from_memory, png;
    int w = 0, h = 0, w2 = 0, h2 = 0;
    ASSERT_TRUE(zanpng::read_rgb(path.c_str(), &from_file, &w, &h, &error)) << error;
    ASSERT_TRUE(zanpng::encode_frame(f.pixels(), f.pitch_bytes, 33, 7, format_of(0), &png));
    ASSERT_TRUE(zanpng::decode_rgb(png.data(), png.size(), &from_memory, &w2, &h2));
    // The file is removed before the remaining checks. These are EXPECTs, so they run regardless,
    // but a failed ASSERT above would leave the file behind.
    remove(path.c_str());
    EXPECT_EQ(w, 33);
    EXPECT_EQ(h, 7);
    // The file read back must equal an in-memory decode of encode_frame's output, so write_frame
    // and encode_frame store the same picture.
    EXPECT_EQ(from_file, from_memory);
}

TEST(PngWriter, FailuresAreReportedNotCrashed) {
    Frame f(8, 8, 0, 0);
    std::string error;
    EXPECT_FALSE(zanpng::write_frame("/nonexistent-dir/x/frame.png", f.pixels(), f.pitch_bytes, 8,
                                     8, format_of(0), &error));
    // The message must name the path that failed.
    EXPECT_NE(error.find("/nonexistent-dir/x/frame.png"), std::string::npos) << error;

    std::vector<uint8_t> out;
    error.clear();
    EXPECT_FALSE(
        zanpng::encode_frame(f.pixels(), 8, 8, 8, format_of(0), &out, &error));  // pitch < width*2
    EXPECT_FALSE(error.empty());
    // The error argument can be left out. A null pixel pointer or a zero width still fails.
    EXPECT_FALSE(zanpng::encode_frame(nullptr, 16, 8, 8, format_of(0), &out));
    EXPECT_FALSE(zanpng::encode_frame(f.pixels(), 16, 0, 8, format_of(0), &out));

    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    error.clear();
    EXPECT_FALSE(zanpng::read_rgb("/nonexistent-dir/none.png", &rgb, &w, &h, &error));
    EXPECT_FALSE(error.empty());
    const uint8_t garbage[] = "definitely not a picture";
    EXPECT_FALSE(zanpng::decode_rgb(garbage, sizeof garbage, &rgb, &w, &h));

    // Every truncation of a valid stream fails cleanly.
    std::vector<uint8_t> png;
    fill_pattern(&f);
    ASSERT_TRUE(zanpng::encode_frame(f.pixels(), f.pitch_bytes, 8, 8, format_of(0), &png));
    // Every prefix from zero bytes up to one short of the full stream is tried, including cuts
    // inside IEND.
    for (size_t cut = 0; cut < png.size(); ++cut) {
        error.clear();
        EXPECT_FALSE(zanpng::decode_rgb(png.data(), cut, &rgb, &w, &h, &error)) << "cut " << cut;
    }
    // A damaged byte in the picture data is caught by the checksums.
    std::vector<uint8_t> damaged = png;
    damaged[damaged.size() / 2] ^= 0x40;
    EXPECT_FALSE(zanpng::decode_rgb(damaged.data(), damaged.size(), &rgb, &w, &h));
}

// Other kinds of PNG (grey, grey with alpha, RGBA, palette), made with libpng's own simple
// writer, read back as the 8-bit RGB they show; alpha is dropped, stored colours are kept.
TEST(PngReader, ConvertsOtherKindsToRgb) {
    const int w = 5, h = 3;
    struct Case {
        const char* name;
        png_uint_32 format;
        int channels;  // bytes per pixel of the source buffer
    };
    const Case cases[] = {
        {"grey", PNG_FORMAT_GRAY, 1},
        {"grey+alpha", PNG_FORMAT_GA, 2},
        {"rgba", PNG_FORMAT_RGBA, 4},
        {"palette", PNG_FORMAT_RGB_COLORMAP, 1},
    };
    // Entry i is (i, 255 - i, i * 7 cut to 8 bits), so each palette index maps to a distinct
    // colour.
    uint8_t colormap[256 * 3];
    for (int i = 0; i < 256; ++i) {
        colormap[i * 3] = static_cast<uint8_t>(i);
        colormap[i * 3 + 1] = static_cast<uint8_t>(255 - i);
        colormap[i * 3 + 2] = static_cast<uint8_t>(i * 7);
    }
    for (const Case& c : cases) {
        // The source bytes are i * 37 + 11 mod 256, which varies both the colour and the alpha
        // bytes.
        std::vector<uint8_t> src(static_cast<size_t>(w) * h * c.channels);
        for (size_t i = 0; i < src.size(); ++i)
            src[i] = static_cast<uint8_t>(i * 37 + 11);
        png_image image;
        memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = w;
        image.height = h;
        image.format = c.format;
        image.colormap_entries = 256;
        // On entry, size is the buffer's capacity. On success, libpng's simplified writer sets it
        // to the bytes actually written, and only those are decoded.
        std::vector<uint8_t> png(4096);
        png_alloc_size_t size = png.size();
        ASSERT_TRUE(
            png_image_write_to_memory(&image, png.data(), &size, 0, src.data(), 0,
                                      c.format == PNG_FORMAT_RGB_COLORMAP ? colormap : nullptr))
            << c.name << ": " << image.message;
        std::vector<uint8_t> rgb;
        int rw = 0, rh = 0;
        std::string error;
        ASSERT_TRUE(zanpng::decode_rgb(png.data(), size, &rgb, &rw, &rh, &error))
            << c.name << ": " << error;
        ASSERT_EQ(rw, w);
        ASSERT_EQ(rh, h);
        for (int i = 0; i < w * h; ++i) {
            const uint8_t* s = &src[static_cast<size_t>(i) * c.channels];
            uint8_t want[3];
            // Palette pixels expect their colormap entry. Grey, with or without alpha, expects the
            // grey byte in all three channels. RGBA expects its first three bytes, with alpha
            // dropped.
            if (c.format == PNG_FORMAT_RGB_COLORMAP) {
                memcpy(want, &colormap[s[0] * 3], 3);
            } else if (c.channels <= 2) {
                want[0] = want[1] = want[2] = s[0];
            } else {
                memcpy(want, s, 3);
            }
            EXPECT_EQ(0, memcmp(want, &rgb[static_cast<size_t>(i) * 3], 3))
                << c.name << " pixel " << i;
        }
    }
}

}  // namespace
