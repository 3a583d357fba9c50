// libFuzzer target of the font picture scan and the printers: any bytes become a picture (its
// width from the first byte, pixels from the rest, in a buffer of exactly the picture's size)
// and a text, printed with the resulting font on both routes onto a small surface.
#include <ddraw.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <zan/color/colors.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/video_mode.h>
#include <zan/platform/test_controls.h>
#include <zan/text/ZANFont.h>

namespace {

struct Surface {
    ZANBitmap* bitmap = nullptr;
    Surface() {
        zan_dd_set_pixel_layout(0);
        detect_pixel_format(0xF800, 0x07E0, 0x001F);
        DirectDrawCreate(nullptr, &lpdd, nullptr);
        bitmap = new ZANBitmap(1);
        bitmap->create(64, 48, 0);
        bitmap->set_clipper(0, 0, 64, 48);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Surface surface;
    if (size < 4) {
        return 0;
    }
    const int width = 1 + data[0] % 64;
    const int text_bytes = data[1] % 48;
    const int cap_lines = data[2] % 5;
    const int alignment = (int)(data[3] % 7) - 1;
    data += 4;
    size -= 4;
    if ((size_t)text_bytes > size) {
        return 0;
    }
    ZANText text;
    memcpy(text.buffer, data, (size_t)text_bytes);
    text.buffer[text_bytes] = 0;
    text.length = text_bytes;
    data += text_bytes;
    size -= (size_t)text_bytes;

    // Pixels: two bytes each, every byte value that is not 0 or 1 read as a few levels so that
    // empty and marked pixels both occur often.
    const size_t count = size / 2;
    const int height = (int)(count / (size_t)width);
    if (height < 1 || height > 400) {
        return 0;
    }
    uint16_t* pixels = (uint16_t*)malloc((size_t)width * height * sizeof(uint16_t));
    for (size_t i = 0; i < (size_t)width * height; i++) {
        pixels[i] = (uint16_t)(data[2 * i] < 128 ? 0 : (data[2 * i] << 8) | data[2 * i + 1]);
    }
    static ZANFont font;
    font.build_from_image(pixels, width, height);
    free(pixels);
    if (font.height < 0 || font.height > height || font.max_width > width) {
        abort();
    }
    for (int c = 0; c < ZAN_FONT_GLYPHS; c++) {
        if (font.widths[c] < 0 || font.widths[c] > width) {
            abort();
        }
    }

    ZANFourColors four;
    four.set(255, 200, 10, 10, 200, 255, 128, 128, 128, 40, 40, 40);
    for (int clip = 0; clip <= 1; clip++) {
        font.print_left_dual_gradient(surface.bitmap, text, -5, 3, &four, clip);
        font.print_aligned_horizontal_gradient_3way(surface.bitmap, text, 2, 60, -2, 1, 2, 3, 4, 5,
                                                    6, 7, 8, 9, clip, alignment);
        font.print_paragraph_vertical_gradient(surface.bitmap, text, 3, 61, 0, 255, 0, 0, 0, 0, 255,
                                               clip, alignment);
        font.print_paragraph_initial_dual_gradient(surface.bitmap, text, 0, 64, 1, &four, &font,
                                                   cap_lines, clip, alignment);
    }
    return 0;
}
