// The recorder's contact sheet: frames reduced by box averaging as they come, up to a bound on
// their bytes, and laid out in a grid, written as one PNG.
#include <algorithm>
#include <utility>

#include <zan/platform/png/png_writer.h>

#include "record.h"

namespace record {

namespace {
// Pixels of ground between cells and around the edge of the grid.
const int kGap = 4;
// Level of every channel where no thumbnail lies.
const uint8_t kGround = 32;
}  // namespace

bool ContactSheet::add(const Frame& frame) {
    const int f = factor_;
    Thumb t;
    // Integer division drops what is left: a 650 x 480 frame at factor 4 gives 162 x 120, and its
    // last 2 columns are never read.
    t.width = frame.width / f;
    t.height = frame.height / f;
    // A frame smaller than the factor in either direction keeps nothing, yet reports true, since
    // it was not left out for lack of room.
    if (t.width <= 0 || t.height <= 0)
        return true;
    const size_t bytes = static_cast<size_t>(t.width) * t.height * 3;
    // The bound is checked before anything is kept, so bytes_ never passes kMostBytes; a refused
    // frame is counted, and a later, smaller one may still fit.
    if (bytes_ + bytes > kMostBytes) {
        left_out_++;
        return false;
    }
    bytes_ += bytes;
    t.rgb.resize(static_cast<size_t>(t.width) * t.height * 3);
    sums_.assign(static_cast<size_t>(t.width) * 3, 0);
    // Each channel of the thumbnail is the rounded mean of an f x f block: at f = 4, 16 red values
    // summing to 1000 give (1000 + 8) / 16 = 63.
    const uint32_t area = static_cast<uint32_t>(f * f);
    for (int ty = 0; ty < t.height; ++ty) {
        for (uint32_t& s : sums_)
            s = 0;
        // The f source rows of thumbnail row ty fill sums_, three sums per thumbnail pixel; x / f
        // picks the block a pixel belongs to.
        for (int y = ty * f; y < ty * f + f; ++y) {
            const size_t row = static_cast<size_t>(y) * static_cast<size_t>(frame.width);
            for (int x = 0; x < t.width * f; ++x) {
                uint8_t rgb[3];
                zan_pixel_to_rgb(*frame.format, frame.at(row + static_cast<size_t>(x)), rgb);
                uint32_t* s = &sums_[static_cast<size_t>(x / f) * 3];
                s[0] += rgb[0];
                s[1] += rgb[1];
                s[2] += rgb[2];
            }
        }
        uint8_t* out = &t.rgb[static_cast<size_t>(ty) * t.width * 3];
        for (size_t i = 0; i < sums_.size(); ++i) {
            out[i] = static_cast<uint8_t>((sums_[i] + area / 2) / area);
        }
    }
    thumbs_.push_back(std::move(t));
    return true;
}

bool ContactSheet::write(const char* path, std::string* error) const {
    if (thumbs_.empty()) {
        *error = "no frames for the contact sheet";
        return false;
    }
    int cell_w = 0, cell_h = 0;
    for (const Thumb& t : thumbs_) {
        if (t.width > cell_w)
            cell_w = t.width;
        if (t.height > cell_h)
            cell_h = t.height;
    }
    const int n = count();
    // Fewer frames than columns give one narrower row: 3 frames with 4 columns make 3 columns.
    const int cols = n < columns_ ? n : columns_;
    const int rows = (n + cols - 1) / cols;
    // With 10 thumbnails of 160 x 120 in 4 columns there are 3 rows, and the sheet is 4 + 4 * 164
    // = 660 by 4 + 3 * 124 = 376 pixels.
    const int width = kGap + cols * (cell_w + kGap);
    const int height = kGap + rows * (cell_h + kGap);
    std::vector<uint8_t> sheet(static_cast<size_t>(width) * height * 3, kGround);
    for (int i = 0; i < n; ++i) {
        const Thumb& t = thumbs_[static_cast<size_t>(i)];
        const int x0 = kGap + (i % cols) * (cell_w + kGap);
        const int y0 = kGap + (i / cols) * (cell_h + kGap);
        // A thumbnail smaller than the cell sits in its top left corner; the rest of the cell
        // keeps the ground.
        for (int y = 0; y < t.height; ++y) {
            const uint8_t* src = &t.rgb[static_cast<size_t>(y) * t.width * 3];
            uint8_t* dst = &sheet[(static_cast<size_t>(y0 + y) * width + x0) * 3];
            std::copy(src, src + static_cast<size_t>(t.width) * 3, dst);
        }
    }
    return zanpng::write_rgb(path, sheet.data(), width, height, error);
}

}  // namespace record
