// Texts that fade in and out over a picture (SDL2): the program paints a picture into 32-bit
// A8R8G8B8 memory of its own, zan's text handler blends its texts over it at their opacity, and
// the memory goes to the screen through an SDL streaming texture. zan's headless backend serves
// only as the clock and the DirectDraw object's display: no zan window, no WinMain.
//
//   overlay                          a 640 x 360 window; Escape or closing it quits
//   overlay --frames N --shot FILE   no window: N frames on a virtual clock at 60 frames a
//                                    second, the last one written to FILE as a PNG picture
#include <SDL.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

#include <zan/base/debug_log.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/video_mode.h>
#include <zan/handler/text_handler.h>
#include <zan/handler/text_script.h>
#include <zan/platform/headless/headless.h>
#include <zan/platform/png/png_writer.h>
#include <zan/text/ZANFont.h>

namespace {

const int kWidth = 640;
const int kHeight = 360;

// The picture behind the texts: an evening sky over the sea with a low sun, one 0xAARRGGBB
// pixel each (alpha 255).
std::vector<uint32_t> paint_picture() {
    std::vector<uint32_t> picture((size_t)kWidth * kHeight);
    const int horizon = 230;
    for (int y = 0; y < kHeight; y++) {
        for (int x = 0; x < kWidth; x++) {
            float r, g, b;
            if (y < horizon) {  // from deep blue at the top to orange at the horizon
                const float t = (float)y / horizon;
                r = 30 + 220 * t;
                g = 40 + 110 * t * t;
                b = 110 - 60 * t;
            } else {  // the sea: darker, with bands of light under the sun
                const float t = (float)(y - horizon) / (kHeight - horizon);
                r = 40 - 20 * t;
                g = 50 - 20 * t;
                b = 90 - 30 * t;
                const float glint = 1.0f - fabsf((float)x - 470.0f) / (60.0f + 200.0f * t);
                if (glint > 0 && (y / 3) % 2 == 0) {
                    r += 200 * glint;
                    g += 120 * glint;
                    b += 40 * glint;
                }
            }
            const float dx = (float)x - 470.0f, dy = (float)y - 205.0f;
            if (y < horizon && dx * dx + dy * dy < 45.0f * 45.0f) {  // the sun
                r = 255;
                g = 200;
                b = 90;
            }
            const uint32_t R = r > 255 ? 255 : (uint32_t)r, G = g > 255 ? 255 : (uint32_t)g,
                           B = b > 255 ? 255 : (uint32_t)b;
            picture[(size_t)y * kWidth + x] = 0xFF000000u | R << 16 | G << 8 | B;
        }
    }
    return picture;
}

// The texts. Each queue takes 5 seconds and loops; a text fades in from transparent (opacity 0)
// along an easing curve, holds, fades out and waits. On a 32-bit surface the per-letter fade
// goes by opacity too, so each letter appears over the picture.
void add_texts(ZANFont* font, ZANFont* script, ZANBitmap* frame) {
    const ZANScriptColor white = {255, 255, 255};
    const ZANScriptColor gold[2] = {{255, 230, 140}, {255, 140, 70}};
    ZANScript s;

    // The title in a vertical gradient from white to gold.
    const ZANScriptColor white_gold[2] = {white, gold[0]};
    s.node(script).surface(frame).box(0, kWidth, 40).align(ZAN_ALIGN_CENTERED);
    s.style(ZAN_GROUP_LINE, ZAN_STYLE_VERTICAL_GRADIENT).in(2, white_gold);
    s.cmd(1200).fade_opacity(0, 255, ZAN_EASE_SINE_OUT);
    s.cmd(2000).opacity(255);
    s.cmd(1000).fade_opacity(255, 0, ZAN_EASE_SINE_IN);
    s.hidden(800);
    ZANTextQueue* title = s.take_queue();
    title->set_loop(-1);  // again and again
    text_handler.add_text("Evening over the sea", title, 0);

    s.node(font).surface(frame).box(0, kWidth, 120).align(ZAN_ALIGN_CENTERED);
    s.style(ZAN_GROUP_LINE, ZAN_STYLE_HORIZONTAL_GRADIENT).in(2, gold);
    s.hidden(600).opacity(0);
    s.cmd(1400).fade_opacity(0, 255, ZAN_EASE_QUAD_OUT);
    s.cmd(1400).opacity(255);
    s.cmd(1000).fade_opacity(255, 0, ZAN_EASE_QUAD_IN);
    s.hidden(600);
    ZANTextQueue* line = s.take_queue();
    line->set_loop(-1);
    text_handler.add_text("texts drawn over a picture, at any opacity", line, 0);

    s.node(font).surface(frame).box(0, kWidth, 290).align(ZAN_ALIGN_CENTERED).in(white);
    s.hidden(1000).opacity(255);
    s.cmd(2600).fade_letters(400, 60);  // each letter fades in 60 ms after the one before
    s.cmd(800).no_effects().fade_opacity(255, 0);
    s.hidden(600);
    ZANTextQueue* letters = s.take_queue();
    letters->set_loop(-1);
    text_handler.add_text("fading in letter by letter, then out all at once", letters, 0);
}

// Draws `frames` frames (0: until the window is closed) into `pixels` and, with a window, onto
// the screen through `texture`.
void run(SDL_Renderer* renderer, SDL_Texture* texture, std::vector<uint32_t>& pixels,
         int frames) {
    const int pitch = kWidth * 4;
    ZANBitmap frame(1);
    if (!frame.create_over_memory(pixels.data(), kWidth, kHeight, pitch,
                                  &zan_pixel_formats[ZAN_PIXEL_A8R8G8B8]))
        return;                                // the reason is in debug.txt
    frame.set_clipper(0, 0, kWidth, kHeight);  // texts are cut at the frame's edges

    ZANFont font;
    font.load_file("arial.bmp");
    ZANFont script;
    script.load_file("swirlfont.bmp");
    add_texts(&font, &script, &frame);

    const std::vector<uint32_t> picture = paint_picture();
    for (int n = 0; renderer || n < frames; n++) {
        if (renderer) {
            SDL_Event event;
            bool quit = false;
            while (SDL_PollEvent(&event))
                quit |= event.type == SDL_QUIT ||
                        (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE);
            if (quit)
                break;
        } else {
            zanheadless::set_time((uint32_t)(n * 1000 / 60));
        }
        pixels = picture;        // the picture under this frame's texts
        text_handler.update();   // moves, fades and blends every text over it
        frame.finish_drawing();  // the memory holds the picture (needed on Windows)
        if (renderer) {
            SDL_UpdateTexture(texture, nullptr, pixels.data(), pitch);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
        }
    }
    text_handler.clear();  // the texts refer to the fonts and the frame
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 0;  // 0: run in a window until asked to stop
    const char* shot = nullptr;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            frames = atoi(argv[++i]);
        else if (strcmp(argv[i], "--shot") == 0 && i + 1 < argc)
            shot = argv[++i];
        else {
            fprintf(stderr, "usage: overlay [--frames N --shot FILE]\n");
            return 2;
        }
    }
    const bool windowed = frames == 0;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    if (windowed) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            fprintf(stderr, "overlay: %s\n", SDL_GetError());
            return 1;
        }
        window = SDL_CreateWindow("overlay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  kWidth, kHeight, 0);
        if (window)
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
        // A streaming texture of the same 32-bit layout as the memory: each frame is one copy.
        if (renderer)
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
        if (!texture) {
            fprintf(stderr, "overlay: %s\n", SDL_GetError());
            if (renderer)
                SDL_DestroyRenderer(renderer);
            if (window)
                SDL_DestroyWindow(window);
            SDL_Quit();
            return 1;
        }
    }
    // The program's own frame: A8R8G8B8 pixels (SDL's ARGB8888 on a little-endian machine).
    std::vector<uint32_t> pixels((size_t)kWidth * kHeight);

    // create_over_memory makes the DirectDraw object zan draws through and takes the pixel
    // format from its arguments; Release_Direct_Draw lets the object go.
    debug_log.open("debug.txt");
    zanheadless::set_real_clock(windowed ? 1 : 0);
    run(renderer, texture, pixels, frames);
    Release_Direct_Draw();

    int status = 0;
    std::string error;
    if (shot && !zanpng::write_frame(shot, pixels.data(), kWidth * 4, kWidth, kHeight,
                                     &zan_pixel_formats[ZAN_PIXEL_A8R8G8B8], &error)) {
        fprintf(stderr, "overlay: %s\n", error.c_str());
        status = 1;
    }
    if (windowed) {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    return status;
}
