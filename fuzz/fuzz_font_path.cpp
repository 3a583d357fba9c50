// libFuzzer target of the whole font path: a picture file's bytes go through the memory loader
// into a font, which then prints a fuzzed text in every colour style on every line route (direct
// and off-screen bases, left, right, centred, justified, every alignment of the aligned layer)
// and every paragraph printer (with and without an initial, every alignment), with both clip
// settings, at fuzzed positions and spacing, onto targets with and without a clip rectangle; then
// the text handler runs fuzzed commands over a few frames. Nothing may crash, read or write out
// of bounds, leak, overflow a signed integer or hang.
//
// Input: a 128-byte header of parameters, the text (its length in the header), then the picture
// file. Seeds: fuzz/corpus/fuzz_font_path.
#include <ddraw.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <zan/base/debug_log.h>
#include <zan/color/colors.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/bmp_loader.h>
#include <zan/display/video_mode.h>
#include <zan/handler/text_handler.h>
#include <zan/platform/headless/headless.h>
#include <zan/platform/test_controls.h>
#include <zan/text/ZANFont.h>

namespace {

const size_t kHeaderBytes = 128;
const int kMaxText = 64;  // longer texts only slow the target down

// Reads the input's bytes in order; past the end every read gives zeros.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t u8() { return pos_ < size_ ? data_[pos_++] : 0; }
    uint32_t u32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; i++) {
            v |= (uint32_t)u8() << (8 * i);
        }
        return v;
    }
    // A coordinate: mostly small (on or near a 64 x 48 target), sometimes any 32-bit value.
    int coordinate() {
        const uint8_t kind = u8();
        const uint32_t raw = u32();
        if (kind < 200) {
            return (int)(raw % 160) - 48;
        }
        return (int)raw;
    }
    // A spacing: mostly a few pixels either way, sometimes any float (NaN and infinities too).
    float spacing() {
        const uint8_t kind = u8();
        const uint32_t raw = u32();
        if (kind < 200) {
            return (float)((int)(raw % 2001) - 1000) / 100.0f;
        }
        float f;
        memcpy(&f, &raw, sizeof(f));
        return f;
    }
    const uint8_t* rest(size_t* size) const {
        *size = size_ - pos_;
        return data_ + pos_;
    }
    void skip(size_t n) { pos_ = n < size_ - pos_ ? pos_ + n : size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// One target surface per pixel layout, made once: 64 x 48, its clip rectangle set per input.
struct Targets {
    ZANBitmap* bitmap[2] = {nullptr, nullptr};
    Targets() {
        debug_log.file_name = "";  // log lines go nowhere
        zanheadless::reset();
        DirectDrawCreate(nullptr, &lpdd, nullptr);
        for (int layout = 0; layout < 2; layout++) {
            zan_dd_set_pixel_layout(layout);
            bitmap[layout] = new ZANBitmap(1);
            bitmap[layout]->create(64, 48, 0);
        }
    }
};

void use_layout(int layout) {
    if (layout) {
        detect_pixel_format(0x7C00, 0x03E0, 0x001F);
    } else {
        detect_pixel_format(0xF800, 0x07E0, 0x001F);
    }
}

struct Params {
    int x1, x2, y;
    float spacing;
    int cap_lines;
    uint8_t c[12];
};

// Every line printer of every style: both bases, and left, right, centred, justified and every
// alignment of the aligned layer on both routes.
void print_lines(ZANFont& f, ZANBitmap* t, const ZANText& text, const Params& p) {
    const uint8_t* c = p.c;
    const uint16_t solid = RGB16(c[0], c[1], c[2]);
    ZANColorGradientTable table;
    table.create(f.height > 0 ? f.height : 1, c[0], c[1], c[2], c[3], c[4], c[5]);
    ZANFourColors four;
    four.set(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11]);

    f.print(t, text, p.x1, p.y, p.spacing);
    f.Cprint(t, text, p.x1, p.y, p.spacing);
    f.print_solid(t, text, p.x1, p.y, solid, p.spacing);
    f.Cprint_solid(t, text, p.x1, p.y, solid, p.spacing);
    f.print_vertical_gradient(t, text, p.x1, p.y, &table, p.spacing);
    f.Cprint_vertical_gradient(t, text, p.x1, p.y, &table, p.spacing);
    f.print_horizontal_gradient(t, text, p.x1, p.y, c[0], c[1], c[2], c[3], c[4], c[5], p.spacing);
    f.Cprint_horizontal_gradient(t, text, p.x1, p.y, c[0], c[1], c[2], c[3], c[4], c[5], p.spacing);
    f.print_horizontal_gradient_3way(t, text, p.x1, p.y, c[0], c[1], c[2], c[3], c[4], c[5], c[6],
                                     c[7], c[8], p.spacing);
    f.Cprint_horizontal_gradient_3way(t, text, p.x1, p.y, c[0], c[1], c[2], c[3], c[4], c[5], c[6],
                                      c[7], c[8], p.spacing);
    f.print_dual_gradient(t, text, p.x1, p.y, &four, p.spacing);
    f.Cprint_dual_gradient(t, text, p.x1, p.y, &four, p.spacing);

    for (int clip = 0; clip <= 1; clip++) {
        f.print_left(t, text, p.x1, p.y, clip);
        f.print_right(t, text, p.x2, p.y, clip);
        f.print_centered(t, text, p.x1, p.x2, p.y, clip);
        f.print_justified(t, text, p.x1, p.x2, p.y, clip);
        f.print_left_solid(t, text, p.x1, p.y, solid, clip);
        f.print_right_solid(t, text, p.x2, p.y, solid, clip);
        f.print_centered_solid(t, text, p.x1, p.x2, p.y, solid, clip);
        f.print_justified_solid(t, text, p.x1, p.x2, p.y, solid, clip);
        f.print_left_vertical_gradient(t, text, p.x1, p.y, &table, clip);
        f.print_right_vertical_gradient(t, text, p.x2, p.y, &table, clip);
        f.print_centered_vertical_gradient(t, text, p.x1, p.x2, p.y, &table, clip);
        f.print_justified_vertical_gradient(t, text, p.x1, p.x2, p.y, &table, clip);
        f.print_left_horizontal_gradient(t, text, p.x1, p.y, c[0], c[1], c[2], c[3], c[4], c[5],
                                         clip);
        f.print_right_horizontal_gradient(t, text, p.x2, p.y, c[0], c[1], c[2], c[3], c[4], c[5],
                                          clip);
        f.print_centered_horizontal_gradient(t, text, p.x1, p.x2, p.y, c[0], c[1], c[2], c[3], c[4],
                                             c[5], clip);
        f.print_justified_horizontal_gradient(t, text, p.x1, p.x2, p.y, c[0], c[1], c[2], c[3],
                                              c[4], c[5], clip);
        f.print_left_horizontal_gradient_3way(t, text, p.x1, p.y, c[0], c[1], c[2], c[3], c[4],
                                              c[5], c[6], c[7], c[8], clip);
        f.print_right_horizontal_gradient_3way(t, text, p.x2, p.y, c[0], c[1], c[2], c[3], c[4],
                                               c[5], c[6], c[7], c[8], clip);
        f.print_centered_horizontal_gradient_3way(t, text, p.x1, p.x2, p.y, c[0], c[1], c[2], c[3],
                                                  c[4], c[5], c[6], c[7], c[8], clip);
        f.print_justified_horizontal_gradient_3way(t, text, p.x1, p.x2, p.y, c[0], c[1], c[2], c[3],
                                                   c[4], c[5], c[6], c[7], c[8], clip);
        f.print_left_dual_gradient(t, text, p.x1, p.y, &four, clip);
        f.print_right_dual_gradient(t, text, p.x2, p.y, &four, clip);
        f.print_centered_dual_gradient(t, text, p.x1, p.x2, p.y, &four, clip);
        f.print_justified_dual_gradient(t, text, p.x1, p.x2, p.y, &four, clip);
        for (int align = -1; align <= 4; align++) {
            f.print_aligned(t, text, p.x1, p.x2, p.y, clip, align);
            f.print_aligned_solid(t, text, p.x1, p.x2, p.y, solid, clip, align);
            f.print_aligned_vertical_gradient(t, text, p.x1, p.x2, p.y, &table, clip, align);
            f.print_aligned_horizontal_gradient(t, text, p.x1, p.x2, p.y, c[0], c[1], c[2], c[3],
                                                c[4], c[5], clip, align);
            f.print_aligned_horizontal_gradient_3way(t, text, p.x1, p.x2, p.y, c[0], c[1], c[2],
                                                     c[3], c[4], c[5], c[6], c[7], c[8], clip,
                                                     align);
            f.print_aligned_dual_gradient(t, text, p.x1, p.x2, p.y, &four, clip, align);
        }
    }
}

// Every paragraph printer, with and without an initial (the font is its own capital font), for
// every alignment and both clip settings.
void print_paragraphs(ZANFont& f, ZANBitmap* t, const ZANText& text, const Params& p) {
    const uint8_t* c = p.c;
    const uint16_t solid = RGB16(c[0], c[1], c[2]);
    ZANFourColors four;
    four.set(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11]);
    const int l = p.x1, r = p.x2, y = p.y, n = p.cap_lines;
    for (int clip = 0; clip <= 1; clip++) {
        for (int a = -1; a <= 5; a++) {
            f.print_paragraph(t, text, l, r, y, clip, a);
            f.print_paragraph_solid(t, text, l, r, y, solid, clip, a);
            f.print_paragraph_vertical_gradient(t, text, l, r, y, c[0], c[1], c[2], c[3], c[4],
                                                c[5], clip, a);
            f.print_paragraph_vertical_gradient_3way(t, text, l, r, y, c[0], c[1], c[2], c[3], c[4],
                                                     c[5], c[6], c[7], c[8], clip, a);
            f.print_paragraph_horizontal_gradient(t, text, l, r, y, c[0], c[1], c[2], c[3], c[4],
                                                  c[5], clip, a);
            f.print_paragraph_horizontal_gradient_3way(t, text, l, r, y, c[0], c[1], c[2], c[3],
                                                       c[4], c[5], c[6], c[7], c[8], clip, a);
            f.print_paragraph_dual_gradient(t, text, l, r, y, &four, clip, a);
            f.print_paragraph_initial(t, text, l, r, y, &f, n, clip, a);
            f.print_paragraph_initial_solid(t, text, l, r, y, solid, &f, n, clip, a);
            f.print_paragraph_initial_vertical_gradient(t, text, l, r, y, c[0], c[1], c[2], c[3],
                                                        c[4], c[5], &f, n, clip, a);
            f.print_paragraph_initial_vertical_gradient_3way(t, text, l, r, y, c[0], c[1], c[2],
                                                             c[3], c[4], c[5], c[6], c[7], c[8], &f,
                                                             n, clip, a);
            f.print_paragraph_initial_horizontal_gradient(t, text, l, r, y, c[0], c[1], c[2], c[3],
                                                          c[4], c[5], &f, n, clip, a);
            f.print_paragraph_initial_horizontal_gradient_3way(t, text, l, r, y, c[0], c[1], c[2],
                                                               c[3], c[4], c[5], c[6], c[7], c[8],
                                                               &f, n, clip, a);
            f.print_paragraph_initial_dual_gradient(t, text, l, r, y, &four, &f, n, clip, a);
        }
    }
}

// The handler on fuzzed commands: up to four commands from the header's last bytes and the
// parameters, over eight frames of fuzzed lengths from a fuzzed start time (below 2^20 ms);
// every node is released at the end.
void run_handler(ZANFont& f, ZANBitmap* t, const ZANText& text, const Params& p, Bytes& in) {
    ZANTextHandler handler;
    zanheadless::set_time(in.u32() >> 12);  // the same start for the same input
    ZANTextQueue* queue = new ZANTextQueue();
    const int commands = 1 + in.u8() % 4;
    for (int i = 0; i < commands; i++) {
        ZANTextCommand command;
        command.duration = (int)(in.u8() % 64) * 16 - 32;
        command.font = &f;
        command.cap_font = &f;
        command.cap_lines = p.cap_lines;
        command.surface = t;
        for (int axis = 0; axis < 3; axis++) {
            command.position_mode[axis] = in.u8() % 5;
            command.velocity_mode[axis] = in.u8() % 5;
        }
        command.position[0] = p.x1;
        command.position[1] = p.x2;
        command.position[2] = p.y;
        command.velocity[0] = (int)(int8_t)in.u8() * 8;
        command.velocity[1] = (int)(int8_t)in.u8() * 8;
        command.velocity[2] = (int)(int8_t)in.u8();
        const uint8_t style = in.u8();
        command.style_group = style % 4;
        command.style = (style / 4) % 8;
        command.alignment = (int)(in.u8() % 7) - 1;
        const uint8_t* c = p.c;
        command.start_colors.set(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10],
                                 c[11]);
        command.target_colors.set(c[11], c[10], c[9], c[8], c[7], c[6], c[5], c[4], c[3], c[2],
                                  c[1], c[0]);
        const uint8_t modes = in.u8();
        command.fade = modes & 1;
        command.print_mode = (modes >> 1) % 5;
        queue->add_command(&command);
    }
    const uint8_t loop = in.u8();
    if (loop & 0x80) {
        queue->set_loop((int)(loop & 0x7F) - 1);
    }
    handler.add_text(text, queue, 0);
    for (int frame = 0; frame < 8; frame++) {
        zanheadless::advance(in.u8() * 4u);
        handler.update();
    }
    handler.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Targets targets;
    if (size < kHeaderBytes) {
        return 0;
    }
    Bytes in(data, kHeaderBytes);
    const uint8_t flags = in.u8();
    const int layout = flags & 1;
    const int text_bytes = in.u8() % (kMaxText + 1);
    Params p;
    p.x1 = in.coordinate();
    p.x2 = in.coordinate();
    p.y = in.coordinate();
    p.spacing = in.spacing();
    const uint8_t cap = in.u8();
    p.cap_lines = cap < 240 ? cap % 6 : (int)(in.u32());
    for (int i = 0; i < 12; i++) {
        p.c[i] = in.u8();
    }

    if (size - kHeaderBytes < (size_t)text_bytes) {
        return 0;
    }
    ZANText text;
    memcpy(text.buffer, data + kHeaderBytes, (size_t)text_bytes);
    text.buffer[text_bytes] = 0;
    text.length = text_bytes;
    const uint8_t* picture = data + kHeaderBytes + text_bytes;
    const size_t picture_size = size - kHeaderBytes - (size_t)text_bytes;

    use_layout(layout);
    int width = 0, height = 0;
    uint16_t* pixels = read_bmp_memory(picture, picture_size, &width, &height);
    if (pixels == nullptr) {
        return 0;
    }
    ZANFont font;
    font.build_from_image(pixels, width, height);
    free(pixels);

    // The target: cleared, and clipped to a fuzzed rectangle (which may reach past the surface
    // or be empty), or to the whole surface.
    ZANBitmap* target = targets.bitmap[layout];
    target->clear();
    if (flags & 2) {
        const int left = (int)(in.u8() % 96) - 16, top = (int)(in.u8() % 80) - 16;
        target->set_clipper(left, top, left + in.u8() % 96, top + in.u8() % 80);
    } else {
        target->set_clipper(0, 0, 64, 48);
    }

    print_lines(font, target, text, p);
    print_paragraphs(font, target, text, p);
    run_handler(font, target, text, p, in);
    return 0;
}
