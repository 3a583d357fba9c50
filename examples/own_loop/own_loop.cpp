// A program with its own window and loop (SDL2) that draws zan's handler texts into its own
// RGB565 pixels: a ZANBitmap is made over the SDL surface's memory, and zan's headless backend
// serves only as the clock (the real one) and the DirectDraw object's display. No zan window,
// no WinMain.
//
//   own_loop                          a 640 x 480 window; Escape or closing it quits
//   own_loop --frames N --shot FILE   no window: N frames on a virtual clock at 60 frames a
//                                     second, the last one written to FILE as a PNG picture
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>

#include <zan/base/debug_log.h>
#include <zan/color/colors.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/video_mode.h>
#include <zan/handler/text_handler.h>
#include <zan/platform/headless/headless.h>
#include <zan/platform/png/png_writer.h>
#include <zan/text/ZANFont.h>

namespace {

const int kWidth = 640;
const int kHeight = 480;

// A text that slides in from the left to `y` and pulses between two colours, for ever.
void add_sliding_text(ZANFont* font, ZANBitmap* frame, const char* text, int y, int delay) {
    ZANTextCommand wait;  // every field starts at zero
    wait.font = font;
    wait.surface = frame;
    wait.position[ZAN_AXIS_LEFT_X] = -400;  // off the frame
    wait.position[ZAN_AXIS_RIGHT_X] = 0;
    wait.position[ZAN_AXIS_Y] = y;
    wait.print_mode = ZAN_PRINT_HIDDEN;
    wait.duration = delay;
    ZANTextCommand slide = wait;
    for (int axis = 0; axis < 3; axis++)
        slide.position_mode[axis] = ZAN_POSITION_KEEP;            // every axis stays where it is
    slide.print_mode = ZAN_PRINT_WHOLE;                           // shown whole...
    slide.velocity_mode[ZAN_AXIS_LEFT_X] = ZAN_VELOCITY_MOVE_TO;  // ...while left_x moves to 40
    slide.velocity[ZAN_AXIS_LEFT_X] = 40;
    slide.velocity_mode[ZAN_AXIS_RIGHT_X] = ZAN_VELOCITY_MOVE_TO;  // and right_x to 440
    slide.velocity[ZAN_AXIS_RIGHT_X] = 440;
    slide.style = ZAN_STYLE_SOLID;  // colour 1
    slide.start_colors.set(255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    slide.duration = 1000;
    ZANTextCommand pulse = slide;
    pulse.velocity_mode[ZAN_AXIS_LEFT_X] = ZAN_VELOCITY_STOP;
    pulse.velocity_mode[ZAN_AXIS_RIGHT_X] = ZAN_VELOCITY_STOP;
    pulse.fade = 1;  // colour 1 runs to orange and back
    pulse.target_colors.set(255, 128, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    pulse.duration = 700;
    ZANTextCommand back = pulse;
    back.start_colors = pulse.target_colors;
    back.target_colors = slide.start_colors;

    ZANTextQueue* queue = new ZANTextQueue();
    queue->add_command(&wait);
    queue->add_command(&slide);
    queue->add_command(&pulse);
    queue->add_command(&back);
    queue->set_loop(-1);                    // again and again
    text_handler.add_text(text, queue, 0);  // the handler owns the queue
}

// Draws `frames` frames (0: until the window is closed) into the SDL surface `pixels`.
void run(SDL_Window* window, SDL_Surface* pixels, int frames) {
    ZANBitmap frame(1);
    if (!frame.create_over_memory(pixels->pixels, kWidth, kHeight, pixels->pitch, 0))
        return;                                // the reason is in debug.txt
    frame.set_clipper(0, 0, kWidth, kHeight);  // texts moving off the frame are cut there

    ZANFont font;
    font.load_file("arial.bmp");
    add_sliding_text(&font, &frame, "Drawn by zan", 180, 0);
    add_sliding_text(&font, &frame, "into an SDL surface", 230, 300);
    add_sliding_text(&font, &frame, "in a loop of its own", 280, 600);

    for (int n = 0; window || n < frames; n++) {
        if (window) {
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
        frame.clear_to_color(RGB16(0, 0, 64));
        text_handler.update();   // moves, fades and draws every text into `pixels`
        frame.finish_drawing();  // the memory holds the picture (needed on Windows)
        if (window) {
            SDL_BlitSurface(pixels, nullptr, SDL_GetWindowSurface(window), nullptr);
            SDL_UpdateWindowSurface(window);
            SDL_Delay(10);
        }
    }
    text_handler.clear();  // the texts refer to the font and the frame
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
            fprintf(stderr, "usage: own_loop [--frames N --shot FILE]\n");
            return 2;
        }
    }
    const bool windowed = frames == 0;

    SDL_Window* window = nullptr;
    if (windowed) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            fprintf(stderr, "own_loop: %s\n", SDL_GetError());
            return 1;
        }
        window = SDL_CreateWindow("own_loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  kWidth, kHeight, 0);
        if (!window) {
            fprintf(stderr, "own_loop: %s\n", SDL_GetError());
            SDL_Quit();
            return 1;
        }
    }
    // The program's own frame: 16-bit 5-6-5 pixels, owned by SDL.
    SDL_Surface* pixels =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 16, SDL_PIXELFORMAT_RGB565);

    // create_over_memory makes the DirectDraw object zan draws through and takes the colour
    // rule from the frame's layout; Release_Direct_Draw lets the object go.
    debug_log.open("debug.txt");
    zanheadless::set_real_clock(windowed ? 1 : 0);
    run(window, pixels, frames);
    Release_Direct_Draw();

    int status = 0;
    std::string error;
    if (shot && !zanpng::write_frame(shot, pixels->pixels, pixels->pitch, kWidth, kHeight,
                                     &zan_pixel_formats[ZAN_PIXEL_R5G6B5], &error)) {
        fprintf(stderr, "own_loop: %s\n", error.c_str());
        status = 1;
    }
    SDL_FreeSurface(pixels);
    if (window) {
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    return status;
}
