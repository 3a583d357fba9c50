// Parts of the headless recorder: an animated GIF written frame by frame and a contact sheet of
// reduced frames, both fed with frames as the display shows them (16 or 32 bits a pixel).
#ifndef ZAN_TOOLS_RECORD_H
#define ZAN_TOOLS_RECORD_H

#include <stdint.h>
#include <string>
#include <vector>

#include <zan/base/pixel_format.h>

namespace record {

// A copy of one presented frame, rows packed (width pixels of the format's size each).
struct Frame {
    int width = 0;
    int height = 0;
    const ZANPixelFormat* format = nullptr;
    uint64_t time_ms = 0;  // in the run's time
    uint32_t index = 0;
    std::vector<uint8_t> pixels;

    // Pixel i (row-major) as a value of the format.
    uint32_t at(size_t i) const {
        return zan_load_pixel(&pixels[i * static_cast<size_t>(format->bytes)], format->bytes);
    }

    void assign(const void* src, int pitch_bytes, int w, int h, const ZANPixelFormat* pixel_format,
                uint64_t time, uint32_t frame_index);
    bool same_picture(const Frame& other) const;
};

// An animated GIF that loops for ever. Each frame is held until the next one arrives, so that it
// can be written with the time it stays on screen; a frame equal to the one before only makes
// that one stay longer. Frames of at most 256 colours keep their exact colours; busier frames
// are reduced to a fixed 6 x 7 x 6 colour cube.
class GifStream {
public:
    GifStream();
    ~GifStream();
    GifStream(const GifStream&) = delete;
    GifStream& operator=(const GifStream&) = delete;

    bool open(const char* path, std::string* error);
    bool add(const Frame& frame, std::string* error);
    // Writes the held frame, shown until end_ms, and closes the file.
    bool close(uint64_t end_ms, std::string* error);
    bool is_open() const { return file_ != nullptr; }
    int frames_written() const { return frames_written_; }

private:
    bool write_held(uint64_t until_ms, std::string* error);

    void* file_;  // GifFileType*, when giflib is built in
    std::string path_;
    Frame held_;
    bool have_held_ = false;
    bool screen_written_ = false;
    bool failed_ = false;  // a write failed: the file is removed at close
    uint32_t last_delay_cs_ = 10;
    int frames_written_ = 0;
    // Colour bits of a pixel -> palette entry, -1 when unused (2^16 entries for 16-bit frames,
    // 2^24 once a 32-bit frame came).
    std::vector<int16_t> colour_index_;
    std::vector<uint32_t> colours_used_;
    std::vector<uint8_t> line_;
};

// True when the program was built with GIF support.
bool gif_supported();

// Frames reduced by an integer factor (box average of 8-bit channels) as they come, laid out in
// a grid with 4-pixel gaps on a dark grey ground, written as one PNG. The reduced frames kept
// take at most kMostBytes: frames past that are left out (and counted), so that a long run's
// sheet cannot grow without end.
class ContactSheet {
public:
    static const size_t kMostBytes = static_cast<size_t>(16) << 20;

    ContactSheet(int columns, int factor) : columns_(columns), factor_(factor) {}
    // False when the frame was left out: the sheet is full.
    bool add(const Frame& frame);
    bool write(const char* path, std::string* error) const;
    int count() const { return static_cast<int>(thumbs_.size()); }
    int left_out() const { return left_out_; }

private:
    struct Thumb {
        int width;
        int height;
        std::vector<uint8_t> rgb;
    };
    int columns_;
    int factor_;
    std::vector<Thumb> thumbs_;
    size_t bytes_ = 0;  // of the reduced frames kept
    int left_out_ = 0;
    std::vector<uint32_t> sums_;  // per reduced row: running channel sums
};

}  // namespace record

#endif  // ZAN_TOOLS_RECORD_H
