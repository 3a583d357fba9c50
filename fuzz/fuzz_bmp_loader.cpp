// libFuzzer target of the picture loader: any bytes go through the memory entry point, and
// every so often through a file as well, under both pixel layouts.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <zan/base/debug_log.h>
#include <zan/color/colors.h>
#include <zan/display/bmp_loader.h>

namespace {

// Touches every pixel of a result so that a short buffer would be caught by the sanitizer.
uint32_t checksum(const uint16_t* pixels, int width, int height) {
    uint32_t sum = 0;
    size_t count = (size_t)width * (size_t)height;
    for (size_t i = 0; i < count; i++) {
        sum = sum * 31u + pixels[i];
    }
    return sum;
}

void check(uint16_t* pixels, int width, int height) {
    if (pixels == nullptr) {
        return;
    }
    if (width < 1 || height < 1) {
        abort();  // a picture is never given without a size
    }
    volatile uint32_t sink = checksum(pixels, width, height);
    (void)sink;
    free(pixels);
}

char file_path[64];

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Log lines go nowhere: the log has no file name.
    debug_log.file_name = "";
    snprintf(file_path, sizeof(file_path), "/tmp/fuzz_bmp_loader_%d.bmp", (int)getpid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static unsigned runs = 0;
    runs++;
    if (runs & 1) {
        detect_pixel_format(0xF800, 0x07E0, 0x001F);
    } else {
        detect_pixel_format(0x7C00, 0x03E0, 0x001F);
    }
    int width = -1, height = -1;
    check(read_bmp_memory(data, size, &width, &height), width, height);

    // The file path reads through _lread in pieces; it costs a file write, so only every 16th
    // input takes it.
    if ((runs & 15) == 0) {
        FILE* f = fopen(file_path, "wb");
        if (f != nullptr) {
            size_t written = size > 0 ? fwrite(data, 1, size, f) : 0;
            fclose(f);
            if (written == size) {
                width = height = -1;
                check(read_bmp_file(file_path, &width, &height), width, height);
            }
            unlink(file_path);
        }
    }
    return 0;
}
