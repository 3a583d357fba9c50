// Test support: a bitmap over memory of the test's own whose rows are longer than the bitmap.
// The padding holds a marker, so a draw that writes past a row's end shows in padding_changed();
// visible() gives the bitmap's pixels row by row without it. Pixel is the memory's pixel type
// (uint16_t or uint32_t) and must match the format's size.
#ifndef ZAN_TESTS_PADDED_MEMORY_H
#define ZAN_TESTS_PADDED_MEMORY_H

#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <windows.h>

#include <zan/base/pixel_format.h>
#include <zan/display/ZANBitmap.h>

namespace zantest {

template <typename Pixel>
class PaddedMemory {
public:
    // A w x h bitmap over rows of w + pad pixels, visible pixels 0, in `format`, clipped to
    // `clip` (the whole bitmap when its right edge is 0).
    PaddedMemory(int w, int h, int pad, Pixel marker, ZANPixelFormatId format, RECT clip = {})
        : w_(w), h_(h), pitch_(w + pad), marker_(marker) {
        memory_.assign((size_t)pitch_ * h, marker);
        fill(0);
        bitmap_.reset(new ZANBitmap(1));
        EXPECT_EQ(bitmap_->create_over_memory(memory_.data(), w, h, pitch_ * (int)sizeof(Pixel),
                                              &zan_pixel_formats[format]),
                  1);
        if (clip.right == 0)
            clip = RECT{0, 0, w, h};
        EXPECT_EQ(bitmap_->set_clipper(clip.left, clip.top, clip.right, clip.bottom), 1);
    }

    ZANBitmap* get() { return bitmap_.get(); }

    // Sets every visible pixel to `value`.
    void fill(Pixel value) {
        paint([value](int, int) { return value; });
    }

    // Sets each visible pixel to at(x, y).
    template <typename At>
    void paint(At at) {
        for (int y = 0; y < h_; y++)
            for (int x = 0; x < w_; x++)
                memory_[(size_t)y * pitch_ + x] = at(x, y);
    }

    std::vector<Pixel> visible() const {
        std::vector<Pixel> out;
        for (int y = 0; y < h_; y++)
            out.insert(out.end(), memory_.begin() + (size_t)y * pitch_,
                       memory_.begin() + (size_t)y * pitch_ + w_);
        return out;
    }

    // The number of padding pixels that no longer hold the marker.
    int padding_changed() const {
        int n = 0;
        for (int y = 0; y < h_; y++)
            for (int x = w_; x < pitch_; x++)
                n += memory_[(size_t)y * pitch_ + x] != marker_;
        return n;
    }

private:
    int w_, h_, pitch_;
    Pixel marker_;
    std::vector<Pixel> memory_;
    std::unique_ptr<ZANBitmap> bitmap_;
};

}  // namespace zantest

#endif  // ZAN_TESTS_PADDED_MEMORY_H
