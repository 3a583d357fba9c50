// The PNG reader of the Windows and web builds, which have no libpng (Debian packages none for
// mingw-w64, and emscripten offers it only as a download):
// every PNG picture is refused with one log line naming the file. Bitmap pictures, the five
// font pictures among them, are read as on Linux.
#include <zan/base/ZANText.h>
#include <zan/base/debug_log.h>
#include <zan/display/png_reader.h>

uint16_t* read_png(ZANPngRead read, void* context, uint64_t file_size, const char* name, int* width,
                   int* height) {
    (void)read;
    (void)context;
    (void)file_size;
    (void)width;
    (void)height;
    debug_log.write(ZANText("png_reader - read_png():  PNG pictures are not read by this "
                            "build: ") +
                    name);
    return nullptr;
}

uint32_t* read_png_rgb(ZANPngRead read, void* context, uint64_t file_size, const char* name,
                       int* width, int* height) {
    read_png(read, context, file_size, name, width, height);
    return nullptr;
}
