// libFuzzer target of letters in motion: a fuzzed text with inline markup (or without, as the
// design's calls take it) goes to the text handler with up to four fuzzed commands (every style
// group and colour style, alignment, motion with easing curves, fades, opacity set or faded
// (blended over what is there), typing, per-letter effects with any parameters, callbacks
// that add texts, remove their own or clear the handler), and is laid out and drawn over a
// dozen frames of fuzzed lengths on a 96 x 64 target: a 16-bit surface, or (by a flag) a bitmap
// over A8R8G8B8 memory with padded rows. Nothing may crash, read or write out of
// bounds, leak, overflow a signed integer or hang, and every letter the markup keeps must be a
// letter of the given text.
//
// Input: a 160-byte header of parameters, then the text. Seeds: fuzz/corpus/fuzz_letters.
#include <ddraw.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <vector>

#include <zan/base/debug_log.h>
#include <zan/color/colors.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/surface_format.h>
#include <zan/display/video_mode.h>
#include <zan/handler/text_handler.h>
#include <zan/handler/text_markup.h>
#include <zan/platform/headless/headless.h>
#include <zan/platform/test_controls.h>
#include <zan/text/ZANFont.h>

namespace {

const size_t kHeaderBytes = 160;

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t u8() { return pos_ < size_ ? data_[pos_++] : 0; }
    uint32_t u32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; i++)
            v |= (uint32_t)u8() << (8 * i);
        return v;
    }
    // Mostly small numbers of either sign, sometimes any 32-bit value.
    int32_t number() {
        const uint8_t kind = u8();
        const uint32_t raw = u32();
        return kind < 224 ? (int32_t)(raw % 2001) - 1000 : (int32_t)raw;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// The fonts (arial, and magik for the initial) and the two targets, made once.
struct World {
    ZANFont body;
    ZANFont capital;
    ZANBitmap* target = nullptr;
    std::vector<uint32_t> wide_memory;  // 96 x 64 pixels in rows of 104
    ZANBitmap* wide = nullptr;
    World() {
        debug_log.file_name = "";  // log lines go nowhere
        zanheadless::reset();
        DirectDrawCreate(nullptr, &lpdd, nullptr);
        detect_pixel_format(0xF800, 0x07E0, 0x001F);
        body.load_file(ZAN_SOURCE_DIR "/assets/arial.bmp");
        capital.load_file(ZAN_SOURCE_DIR "/assets/magik.bmp");
        target = new ZANBitmap(1);
        target->create(96, 64, 0);
        target->set_clipper(0, 0, 96, 64);
        wide_memory.assign((size_t)104 * 64, 0);
        wide = new ZANBitmap(1);
        wide->create_over_memory(wide_memory.data(), 96, 64, 104 * 4,
                                 &zan_pixel_formats[ZAN_PIXEL_A8R8G8B8]);
        wide->set_clipper(0, 0, 96, 64);
    }
};

ZANTextHandler* running = nullptr;

// What the callbacks do, chosen per command: nothing, add a text, remove their own level, or
// clear the handler.
enum Action { kNothing, kAdd, kPurge, kClear };
int actions[4];

void on_event(const ZANTextEvent* event, void* data) {
    const int action = actions[(intptr_t)data & 3];
    if (running == nullptr || event->node == nullptr)
        return;
    ZANTextNode* node = event->node;
    switch (action) {
        case kAdd: {
            if (running->node_count >= 16)
                return;
            ZANTextCommand c;
            c.duration = 50;
            c.font = node->font;
            c.surface = node->surface;
            ZANTextQueue* q = new ZANTextQueue;
            q->add_command(&c);
            running->add_marked_text(ZANText("{wave}+{/wave}"), q, 1);
            break;
        }
        case kPurge:
            running->purge_level(node->level);
            break;
        case kClear:
            running->clear();
            break;
        default:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    if (size < kHeaderBytes)
        return 0;
    Bytes in(data, kHeaderBytes);
    ZANText text;
    size_t text_bytes = size - kHeaderBytes;
    if (text_bytes > ZAN_TEXT_MAX)
        text_bytes = ZAN_TEXT_MAX;
    memcpy(text.buffer, data + kHeaderBytes, text_bytes);
    text.buffer[text_bytes] = 0;
    text.length = (int)strlen(text.buffer);

    // The markup keeps letters of the text only, never more of them than the text has.
    ZANTextMarkup markup;
    markup.parse(text);
    if (markup.shown.length > text.length || markup.range_count > ZANTextMarkup::kMaxRanges)
        abort();
    for (int r = 0; r < markup.range_count; r++) {
        const ZANMarkupRange& g = markup.ranges[r];
        if (g.first < 0 || g.first > g.end || g.end > markup.shown.length)
            abort();
    }

    const uint8_t flags = in.u8();
    ZANTextHandler handler;
    running = &handler;
    // The engine draws in one format at a time: its scratch bitmaps follow the target's.
    ZANBitmap* target = flags & 2 ? world.wide : world.target;
    set_display_pixel_format(target->format);
    target->clear();
    zanheadless::set_time(in.u32() >> 12);
    ZANTextQueue* queue = new ZANTextQueue;
    const int commands = 1 + in.u8() % 4;
    for (int i = 0; i < commands; i++) {
        ZANTextCommand c;
        c.duration = (int)(in.u8() % 64) * 32 - 32;
        c.font = &world.body;
        c.cap_font = &world.capital;
        c.cap_lines = in.u8() % 5;
        c.surface = target;
        for (int axis = 0; axis < 3; axis++) {
            c.position_mode[axis] = (int)(in.u8() % 5) - 1;
            c.position[axis] = in.number() / 8;
            c.velocity_mode[axis] = (int)(in.u8() % 5) - 1;
            c.velocity[axis] = in.number();
        }
        const uint8_t style = in.u8();
        c.style_group = style % 4;
        c.style = (style / 4) % 8;
        c.alignment = (int)(in.u8() % 7) - 1;
        uint8_t* start = &c.start_colors.r1;
        uint8_t* target = &c.target_colors.r1;
        for (int k = 0; k < 12; k++) {
            start[k] = in.u8();
            target[k] = in.u8();
        }
        const uint8_t modes = in.u8();
        c.fade = modes & 1;
        c.print_mode = (int)((modes >> 1) % 6) - 1;
        c.motion_ease = (int)(in.u8() % (ZAN_EASE_COUNT + 2)) - 1;
        c.fade_ease = (int)(in.u8() % (ZAN_EASE_COUNT + 2)) - 1;
        // Opacity: every mode and one past them, values mostly in 0..255, sometimes any.
        c.opacity_mode = in.u8() % 4;
        c.start_opacity = in.u8() & 1 ? in.number() : in.u8();
        c.target_opacity = in.u8() & 1 ? in.number() : in.u8();
        c.opacity_ease = (int)(in.u8() % (ZAN_EASE_COUNT + 2)) - 1;
        ZANLetterEffects& fx = c.effects;
        fx.apply = in.u8() & 31;
        fx.first = (int)(int8_t)in.u8();
        fx.count = (int)(int8_t)in.u8();
        int32_t* params = &fx.wave_amplitude;
        const int param_count = (int)(sizeof(ZANLetterEffects) / sizeof(int32_t)) - 3;
        for (int k = 0; k < param_count; k++)
            params[k] = in.u8() & 1 ? in.number() : 0;
        const uint8_t call = in.u8();
        actions[i] = call % 4;
        if (call & 4) {
            c.callback = on_event;
            c.callback_data = (void*)(intptr_t)i;
            c.callback_events = call >> 4;
        }
        queue->add_command(&c);
    }
    const uint8_t loop = in.u8();
    if (loop & 0x80)
        queue->set_loop((int)(loop & 0x7F) - 1);
    if (flags & 1)
        handler.add_marked_text(text, queue, 0);
    else
        handler.add_text(text, queue, 0);
    for (int frame = 0; frame < 12; frame++) {
        zanheadless::advance(in.u8() * 8u);
        handler.update();
    }
    handler.clear();
    running = nullptr;
    return 0;
}
