// Checks of the library on whichever system it is built for, run from a prepared folder tree
// (run_platform_checks.sh makes it; on Windows it runs under Wine):
//   ROOT/bin/<this program> beside a broken arial.bmp
//   ROOT/cwd/arial.bmp       a good picture in the current folder, where the program runs
//   ROOT/share/zan/fonts/oldcaps.bmp
//   ZAN_FONT_DIR             a folder with jungle.bmp whose path is 128 characters or longer
// It checks the font search (current folder before the program's own, long paths, the installed
// folder relative to the program, no folder of the build machine compiled in on Windows) and
// drawing into the program's own memory with no other call first. Each check writes one line to
// checks.txt ("ok NAME" or "FAIL NAME: why"); WinMain gives 1 when all passed.
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include <zan/color/colors.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/video_mode.h>
#include <zan/text/ZANFont.h>
#include <zan/text/font_search.h>

namespace {

FILE* out = nullptr;
int failures = 0;

void check(const char* name, int ok, const char* why) {
    fprintf(out, ok ? "ok %s\n" : "FAIL %s: %s\n", name, why);
    failures += ok ? 0 : 1;
}

void font_search() {
    ZANText path, tried;
    ZANFont font;
    // A broken arial.bmp beside the program does not beat the good one here.
    const int found = zan_find_font_picture("arial.bmp", &path, &tried);
    check("current-folder-first", found && strcmp(path.buffer, "arial.bmp") == 0, path.buffer);
    check("current-folder-loads", zan_load_font_picture(&font, "arial.bmp") == 1, "load failed");

    const int long_found = zan_find_font_picture("jungle.bmp", &path, &tried);
    check("long-font-dir-found", long_found && path.length >= 128, path.buffer);
    check("long-font-dir-loads", zan_load_font_picture(&font, "jungle.bmp") == 1, path.buffer);

    const int installed = zan_find_font_picture("oldcaps.bmp", &path, &tried);
    check("installed-folder-beside-program",
          installed && strstr(path.buffer, "share/zan/fonts/oldcaps.bmp") != nullptr, path.buffer);
    check("installed-folder-loads", zan_load_font_picture(&font, "oldcaps.bmp") == 1, path.buffer);

    zan_find_font_picture("no-such-picture.bmp", &path, &tried);
#ifdef _WIN32
    // Every folder is the program's own or relative to it: none of the build machine's.
    check("no-unix-folder-compiled-in", strstr(tried.buffer, ", /") == nullptr, tried.buffer);
#endif
}

void own_memory() {
    // No DirectDrawCreate and no detect_pixel_format before: the bitmap makes what it needs.
    static uint16_t memory[24 * 20];
    ZANBitmap bitmap(1);
    check("memory-create", bitmap.create_over_memory(memory, 24, 20, 48, 0) == 1,
          "create_over_memory failed (see debug.txt)");
    if (!bitmap.valid)
        return;
    bitmap.clear_to_color(RGB16(0, 0, 255));
    ZANFont font;
    font.load_file("arial.bmp");
    font.print_solid(&bitmap, "W", 2, 1, RGB16(255, 255, 0), 0);
    check("memory-finish", bitmap.finish_drawing() == 1, "finish_drawing failed");
    int yellow = 0, blue = 0, other = 0;
    for (uint16_t p : memory) {
        if (p == 0xFFE0)
            yellow++;
        else if (p == 0x001F)
            blue++;
        else
            other++;
    }
    char why[96];
    snprintf(why, sizeof why, "%d yellow, %d blue, %d other pixels", yellow, blue, other);
    check("memory-colours", yellow > 10 && blue > 300 && other == 0, why);
    bitmap.create(1, 1, 0);  // lets go of the memory
    Release_Direct_Draw();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    out = fopen("checks.txt", "w");
    if (out == nullptr)
        return 0;
    font_search();
    own_memory();
    fprintf(out, "%s\n", failures == 0 ? "all passed" : "FAILED");
    fclose(out);
    return failures == 0 ? 1 : 0;
}
