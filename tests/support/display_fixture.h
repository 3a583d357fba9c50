// Test support for the display and sprite tests: a fixture with a fresh platform, a DirectDraw
// object, the 5-6-5 layout and the debug log in a temporary directory, plus pixel helpers.
#ifndef ZAN_TESTS_DISPLAY_FIXTURE_H
#define ZAN_TESTS_DISPLAY_FIXTURE_H

#include <ddraw.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <unistd.h>
#include <vector>

#include <zan/base/debug_log.h>
#include <zan/color/colors.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/dd_errors.h>
#include <zan/display/surface_format.h>
#include <zan/display/surface_list.h>
#include <zan/display/video_mode.h>
#include <zan/platform/headless/headless.h>
#include <zan/platform/test_controls.h>

namespace zantest {

// Lines of "debug.txt" in the current directory, each ended by CR LF in the file.
inline std::vector<std::string> log_lines() {
    debug_log.flush();  // repeats the log still holds back
    std::ifstream in("debug.txt", std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string all = buffer.str();
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t end = all.find("\r\n", start);
        if (end == std::string::npos) break;
        lines.push_back(all.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, all.size()) << "log ends in a partial line";
    return lines;
}

inline void clear_log() {
    debug_log.flush();
    unlink("debug.txt");
}

// Number of entries in the surface list, walking forwards; checks the backward links too.
inline int list_length() {
    int n = 0;
    ZANSurfaceNode* previous = nullptr;
    for (ZANSurfaceNode* e = surface_list.head; e != nullptr; e = e->next) {
        EXPECT_EQ(e->prev, previous);
        previous = e;
        n++;
    }
    EXPECT_EQ(surface_list.tail, previous);
    return n;
}

// Reads or writes pixels of a surface through Lock (rows `pitch` apart).
inline uint16_t pixel_at(LPDIRECTDRAWSURFACE surface, int x, int y) {
    DDSURFACEDESC ddsd;
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    EXPECT_EQ(surface->Lock(nullptr, &ddsd, DDLOCK_WAIT, nullptr), DD_OK);
    uint16_t value = ((uint16_t*)ddsd.lpSurface)[(ddsd.lPitch >> 1) * y + x];
    surface->Unlock(ddsd.lpSurface);
    return value;
}

// All pixels of a surface, row by row, without the pitch's padding.
inline std::vector<uint16_t> surface_pixels(LPDIRECTDRAWSURFACE surface) {
    DDSURFACEDESC ddsd;
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    std::vector<uint16_t> out;
    if (surface->Lock(nullptr, &ddsd, DDLOCK_WAIT, nullptr) != DD_OK) {
        ADD_FAILURE() << "Lock failed";
        return out;
    }
    for (DWORD y = 0; y < ddsd.dwHeight; y++) {
        const uint16_t* row = (const uint16_t*)ddsd.lpSurface + (ddsd.lPitch >> 1) * y;
        out.insert(out.end(), row, row + ddsd.dwWidth);
    }
    surface->Unlock(ddsd.lpSurface);
    return out;
}

// Fills a whole surface with one value through Lock (not through the code under test).
inline void fill_surface(LPDIRECTDRAWSURFACE surface, uint16_t value) {
    DDSURFACEDESC ddsd;
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    ASSERT_EQ(surface->Lock(nullptr, &ddsd, DDLOCK_WAIT, nullptr), DD_OK);
    for (DWORD y = 0; y < ddsd.dwHeight; y++) {
        uint16_t* row = (uint16_t*)ddsd.lpSurface + (ddsd.lPitch >> 1) * y;
        for (DWORD x = 0; x < ddsd.dwWidth; x++) row[x] = value;
    }
    surface->Unlock(ddsd.lpSurface);
}

// A 24-bit bitmap file of the given pixels (r, g, b per pixel, top row first), written out
// byte by byte: bottom-up rows padded to 4 bytes.
inline void write_bmp24(const char* name, int width, int height,
                        const std::vector<uint8_t>& rgb) {
    int row_bytes = (width * 3 + 3) & ~3;
    int image_size = row_bytes * height;
    std::vector<uint8_t> f(54 + image_size, 0);
    auto put16 = [&](int at, int v) {
        f[at] = (uint8_t)v;
        f[at + 1] = (uint8_t)(v >> 8);
    };
    auto put32 = [&](int at, int v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, (v >> 16) & 0xFFFF);
    };
    f[0] = 'B';
    f[1] = 'M';
    put32(2, (int)f.size());
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    put16(26, 1);
    put16(28, 24);
    put32(34, image_size);
    for (int y = 0; y < height; y++) {
        uint8_t* row = &f[54 + (height - 1 - y) * row_bytes];
        for (int x = 0; x < width; x++) {
            const uint8_t* p = &rgb[(y * width + x) * 3];
            row[x * 3] = p[2];
            row[x * 3 + 1] = p[1];
            row[x * 3 + 2] = p[0];
        }
    }
    std::ofstream out(name, std::ios::binary);
    out.write((const char*)f.data(), (std::streamsize)f.size());
}

// A fresh platform with a DirectDraw object in `lpdd` (no display mode), the 5-6-5 layout (the
// colour rule and the format of the surfaces the engine makes), and the debug log writing
// "debug.txt" in a temporary working directory.
class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(getcwd(old_cwd_, sizeof(old_cwd_)), nullptr);
        strcpy(temp_dir_, "/tmp/zan-display-XXXXXX");
        ASSERT_NE(mkdtemp(temp_dir_), nullptr);
        ASSERT_EQ(chdir(temp_dir_), 0);
        debug_log.file_name = "debug.txt";

        zan_platform_reset();
        zanheadless::reset();
        zan_dd_clear_faults();
        zan_dd_set_pixel_layout(0);
        detect_pixel_format(0xF800, 0x07E0, 0x001F);
        // A test that drew into 32-bit memory left its format as the engine's.
        set_display_pixel_format(&zan_pixel_formats[ZAN_PIXEL_R5G6B5]);
        main_window = nullptr;
        live_at_start_ = zan_dd_live_objects();
        if (create_directdraw_) {
            ASSERT_EQ(DirectDrawCreate(nullptr, &lpdd, nullptr), DD_OK);
        }
    }

    void TearDown() override {
        zan_dd_clear_faults();
        Release_Direct_Draw();
        EXPECT_EQ(zan_dd_live_objects(), live_at_start_) << "DirectDraw objects left alive";
        EXPECT_EQ(surface_list.head, nullptr) << "entries left in the surface list";
        debug_log.file_name = "";
        unlink("debug.txt");
        EXPECT_EQ(chdir(old_cwd_), 0);
        std::filesystem::remove_all(temp_dir_);
    }

    int create_directdraw_ = 1;
    int live_at_start_ = 0;
    char old_cwd_[4096];
    char temp_dir_[64];
};

}  // namespace zantest

#endif  // ZAN_TESTS_DISPLAY_FIXTURE_H
