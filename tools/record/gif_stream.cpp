// The recorder's animated GIF (giflib) written frame by frame, and the frame copies that the
// recorder keeps; without giflib the GIF reports that it is not built in.
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <zan/platform/png/png_writer.h>
#include "record.h"

#ifdef ZAN_HAVE_GIF
#include <gif_lib.h>
#endif

namespace record {

void Frame::assign(const void* src, int pitch_bytes, int w, int h,
                   const ZANPixelFormat* pixel_format, uint64_t time, uint32_t frame_index) {
    width = w;
    height = h;
    format = pixel_format;
    time_ms = time;
    index = frame_index;
    const size_t row_bytes = static_cast<size_t>(w) * static_cast<size_t>(pixel_format->bytes);
    pixels.resize(row_bytes * static_cast<size_t>(h));
    const uint8_t* row = static_cast<const uint8_t*>(src);
    for (int y = 0; y < h; ++y) {
        memcpy(&pixels[static_cast<size_t>(y) * row_bytes], row, row_bytes);
        row += pitch_bytes;
    }
}

bool Frame::same_picture(const Frame& other) const {
    return width == other.width && height == other.height && format == other.format &&
           pixels == other.pixels;
}

#ifdef ZAN_HAVE_GIF

bool gif_supported() {
    return true;
}

namespace {

GifFileType* as_gif(void* p) {
    return static_cast<GifFileType*>(p);
}

std::string gif_error(const char* what, int code) {
    const char* text = GifErrorString(code);
    return std::string(what) + ": " + (text ? text : "giflib error");
}

// Level of a channel in the 6 x 7 x 6 cube used for frames of more than 256 colours.
int cube_level(int value, int levels) {
    return (value * (levels - 1) + 127) / 255;
}

// Largest delay of one GIF frame, in hundredths of a second (a 16-bit field: 655.35 s).
const int kMaxDelayCs = 65535;

// A frame that changes nothing (one transparent pixel) and stays delay_cs hundredths: what a
// frame shown longer than kMaxDelayCs adds to its time.
bool put_still(GifFileType* gif, int delay_cs) {
    GifColorType colours[2] = {{0, 0, 0}, {0, 0, 0}};
    ColorMapObject* map = GifMakeMapObject(2, colours);
    if (!map)
        return false;
    GraphicsControlBlock gcb;
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = delay_cs;
    gcb.TransparentColor = 0;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    GifPixelType pixel = 0;
    bool ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) != GIF_ERROR &&
              EGifPutImageDesc(gif, 0, 0, 1, 1, false, map) != GIF_ERROR &&
              EGifPutLine(gif, &pixel, 1) != GIF_ERROR;
    GifFreeMapObject(map);
    return ok;
}

}  // namespace

GifStream::GifStream() : file_(nullptr) {}

GifStream::~GifStream() {
    if (file_) {
        int err = 0;
        EGifCloseFile(as_gif(file_), &err);
    }
}

bool GifStream::open(const char* path, std::string* error) {
    // Opened here rather than by giflib, so that the file gets the usual permissions.
    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) {
        *error = std::string("cannot create ") + path + ": " + strerror(errno);
        return false;
    }
    int err = 0;
    GifFileType* gif = EGifOpenFileHandle(fd, &err);
    if (!gif) {
        ::close(fd);
        *error = gif_error((std::string("cannot create ") + path).c_str(), err);
        return false;
    }
    EGifSetGifVersion(gif, true);
    file_ = gif;
    path_ = path;
    colour_index_.assign((size_t)1 << 16, -1);
    return true;
}

bool GifStream::add(const Frame& frame, std::string* error) {
    if (!file_)
        return false;
    if (have_held_) {
        if (frame.same_picture(held_))
            return true;  // the held frame just stays longer
        if (!write_held(frame.time_ms, error)) {
            failed_ = true;
            return false;
        }
    }
    held_ = frame;
    have_held_ = true;
    return true;
}

bool GifStream::close(uint64_t end_ms, std::string* error) {
    if (!file_)
        return false;
    bool ok = true;
    if (have_held_) {
        // The last frame stays as long as the run showed it, or as long as the one before.
        uint64_t until = end_ms > held_.time_ms ? end_ms : held_.time_ms + last_delay_cs_ * 10;
        ok = write_held(until, error);
        have_held_ = false;
    }
    int err = 0;
    if (EGifCloseFile(as_gif(file_), &err) == GIF_ERROR && ok) {
        *error = gif_error((std::string("cannot finish ") + path_).c_str(), err);
        ok = false;
    }
    file_ = nullptr;
    if (ok && frames_written_ == 0) {
        *error = "no frames for the GIF " + path_;
        ok = false;
    }
    // A GIF cut short by a failed write, or one of no frames (a bare trailer), is no picture.
    if (!ok || failed_)
        remove(path_.c_str());
    return ok;
}

bool GifStream::write_held(uint64_t until_ms, std::string* error) {
    GifFileType* gif = as_gif(file_);
    const Frame& f = held_;
    const std::string fail = "cannot write " + path_;
    if (!screen_written_) {
        if (EGifPutScreenDesc(gif, f.width, f.height, 8, 0, nullptr) == GIF_ERROR) {
            *error = gif_error(fail.c_str(), gif->Error);
            return false;
        }
        // Loop for ever (the application extension that browsers read).
        static const unsigned char kLoop[3] = {1, 0, 0};
        if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
            EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_ERROR ||
            EGifPutExtensionBlock(gif, 3, kLoop) == GIF_ERROR ||
            EGifPutExtensionTrailer(gif) == GIF_ERROR) {
            *error = gif_error(fail.c_str(), gif->Error);
            return false;
        }
        screen_written_ = true;
    }

    // Time on screen in hundredths of a second, rounded on the run's clock so that rounding
    // errors do not add up over many frames.
    const int64_t hundredths =
        static_cast<int64_t>((until_ms + 5) / 10) - static_cast<int64_t>((f.time_ms + 5) / 10);
    int delay = hundredths > INT32_MAX ? INT32_MAX : static_cast<int>(hundredths);
    if (delay < 1)
        delay = 1;
    last_delay_cs_ = static_cast<uint32_t>(delay);

    // Colours of the frame in order of first appearance; bits that carry no colour do not count.
    const uint32_t mask = f.format->colour_mask;
    const size_t index_size = f.format->bytes == 4 ? (size_t)1 << 24 : (size_t)1 << 16;
    if (colour_index_.size() < index_size)
        colour_index_.assign(index_size, -1);
    colours_used_.clear();
    bool exact = true;
    const size_t count = static_cast<size_t>(f.width) * static_cast<size_t>(f.height);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = f.at(i) & mask;
        if (colour_index_[p] >= 0)
            continue;
        if (colours_used_.size() == 256) {
            exact = false;
            break;
        }
        colour_index_[p] = static_cast<int16_t>(colours_used_.size());
        colours_used_.push_back(p);
    }
    GifColorType palette[256];
    memset(palette, 0, sizeof palette);
    int palette_size = 256;
    if (exact) {
        for (size_t i = 0; i < colours_used_.size(); ++i) {
            uint8_t rgb[3];
            zan_pixel_to_rgb(*f.format, colours_used_[i], rgb);
            palette[i].Red = rgb[0];
            palette[i].Green = rgb[1];
            palette[i].Blue = rgb[2];
        }
        palette_size =
            1 << GifBitSize(static_cast<int>(colours_used_.size() < 2 ? 2 : colours_used_.size()));
    } else {
        for (int i = 0; i < 6 * 7 * 6; ++i) {
            palette[i].Red = static_cast<GifByteType>((i / 42) * 255 / 5);
            palette[i].Green = static_cast<GifByteType>((i / 6 % 7) * 255 / 6);
            palette[i].Blue = static_cast<GifByteType>((i % 6) * 255 / 5);
        }
    }
    ColorMapObject* map = GifMakeMapObject(palette_size, palette);
    if (!map) {
        *error = fail + ": out of memory";
        return false;
    }

    GraphicsControlBlock gcb;
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    gcb.UserInputFlag = false;
    gcb.DelayTime = delay > kMaxDelayCs ? kMaxDelayCs : delay;
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    bool ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) != GIF_ERROR &&
              EGifPutImageDesc(gif, 0, 0, f.width, f.height, false, map) != GIF_ERROR;
    GifFreeMapObject(map);
    line_.resize(static_cast<size_t>(f.width));
    for (int y = 0; ok && y < f.height; ++y) {
        const size_t row = static_cast<size_t>(y) * static_cast<size_t>(f.width);
        for (int x = 0; x < f.width; ++x) {
            const uint32_t p = f.at(row + static_cast<size_t>(x)) & mask;
            if (exact) {
                line_[x] = static_cast<uint8_t>(colour_index_[p]);
            } else {
                uint8_t rgb[3];
                zan_pixel_to_rgb(*f.format, p, rgb);
                line_[x] = static_cast<uint8_t>(cube_level(rgb[0], 6) * 42 +
                                                cube_level(rgb[1], 7) * 6 + cube_level(rgb[2], 6));
            }
        }
        ok = EGifPutLine(gif, line_.data(), f.width) != GIF_ERROR;
    }
    // Back to an empty colour table for the next frame.
    for (uint32_t p : colours_used_)
        colour_index_[p] = -1;
    // A frame longer than one delay field can hold stays on through invisible frames.
    for (int rest = delay - kMaxDelayCs; ok && rest > 0; rest -= kMaxDelayCs)
        ok = put_still(gif, rest > kMaxDelayCs ? kMaxDelayCs : rest);
    if (!ok) {
        *error = gif_error(fail.c_str(), gif->Error);
        return false;
    }
    ++frames_written_;
    return true;
}

#else  // no giflib

bool gif_supported() {
    return false;
}

GifStream::GifStream() : file_(nullptr) {}
GifStream::~GifStream() {}

bool GifStream::open(const char*, std::string* error) {
    *error = "this frost-record was built without giflib (install libgif-dev and rebuild)";
    return false;
}

bool GifStream::add(const Frame&, std::string*) {
    return false;
}
bool GifStream::close(uint64_t, std::string*) {
    return false;
}
bool GifStream::write_held(uint64_t, std::string*) {
    return false;
}

#endif

}  // namespace record
