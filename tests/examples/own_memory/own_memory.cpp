// An outside program that draws into its own memory with only <zan/zan.h>: no DirectDrawCreate,
// no detect_pixel_format, no log. It fills 5-6-5 pixels, prints a yellow line with the font the
// library's search finds, makes the memory hold the picture and checks it pixel by pixel: the
// background exact, yellow letters, nothing else, and the padding after each row untouched.
// Exit status 0 when all holds.
#include <stdint.h>
#include <stdio.h>
#include <vector>

#include <zan/zan.h>

int main() {
    const int width = 96, height = 24, pitch_pixels = 100;  // four pixels of padding a row
    std::vector<uint16_t> memory((size_t)pitch_pixels * height, 0xABCD);
    ZANBitmap frame(1);
    if (!frame.create_over_memory(memory.data(), width, height, pitch_pixels * 2, 0)) {
        fprintf(stderr, "own_memory: create_over_memory failed\n");
        return 1;
    }
    ZANFont font;
    if (!zan_load_font_picture(&font, "arial.bmp")) {
        fprintf(stderr, "own_memory: no font\n");
        return 1;
    }
    frame.clear_to_color(RGB16(0, 0, 255));
    font.print_solid(&frame, "Own memory", 2, 2, RGB16(255, 255, 0), 0);
    if (!frame.finish_drawing()) {
        fprintf(stderr, "own_memory: finish_drawing failed\n");
        return 1;
    }
    int blue = 0, yellow = 0, other = 0, padding = 0;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < pitch_pixels; x++) {
            const uint16_t p = memory[(size_t)y * pitch_pixels + x];
            if (x >= width)
                padding += p != 0xABCD;
            else if (p == 0x001F)
                blue++;
            else if (p == 0xFFE0)
                yellow++;
            else
                other++;
        }
    }
    frame.create(1, 1, 0);  // lets go of the memory before it goes
    text_handler.clear();
    Release_Direct_Draw();
    printf("own_memory: %d blue, %d yellow, %d other pixels, %d padding pixels changed\n", blue,
           yellow, other, padding);
    return blue > width * height / 2 && yellow > 50 && other == 0 && padding == 0 ? 0 : 1;
}
