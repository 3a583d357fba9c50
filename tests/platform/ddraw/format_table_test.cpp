// Every pixel format of the table through every pixel operation of the software DirectDraw:
// fills, plain, keyed, stretched and clipped blits, colour keys that compare only colour bits,
// locks of a rectangle and descriptions, on surfaces over memory with guard bytes around them
// and padding in every row, against a plain per-pixel model of the documented results.
#include <stdint.h>
#include <string.h>
#include <string>
#include <vector>

#include <zan/base/pixel_format.h>

#include "dd_helpers.h"

namespace {

const uint8_t kGuard = 0xC3;
const int kGuardBytes = 64;
const int kPadPixels = 3;  // pixels' worth of padding after each row

// Surface memory of one format with guard bytes before and after it; the surface is made over
// the middle, its rows kPadPixels pixels longer than the width.
struct GuardedSurface {
    const ZANPixelFormat* format;
    int width, height, pitch;
    std::vector<uint8_t> memory;
    IDirectDrawSurface* surface = nullptr;

    uint8_t* base() { return memory.data() + kGuardBytes; }
    uint8_t* at(int x, int y) { return base() + (size_t)y * pitch + (size_t)x * format->bytes; }
    uint32_t get(int x, int y) { return zan_load_pixel(at(x, y), format->bytes); }
    void put(int x, int y, uint32_t v) { memcpy(at(x, y), &v, (size_t)format->bytes); }

    // 1 when nothing outside the rows' pixels was written.
    int guards_intact() {
        for (int i = 0; i < kGuardBytes; i++)
            if (memory[i] != kGuard || memory[memory.size() - 1 - i] != kGuard)
                return 0;
        for (int y = 0; y < height; y++)
            for (int b = width * format->bytes; b < pitch; b++)
                if (base()[(size_t)y * pitch + b] != kGuard)
                    return 0;
        return 1;
    }
};

// A pixel value of the format made from a seed: spread over all its bits.
uint32_t pattern(const ZANPixelFormat& f, uint32_t seed) {
    return (seed * 2654435761u + 0x9E37u) & f.pixel_mask;
}

class FormatTableTest : public DDTest {
protected:
    void make(GuardedSurface* g, const ZANPixelFormat* format, int width, int height,
              uint32_t seed) {
        g->format = format;
        g->width = width;
        g->height = height;
        g->pitch = (width + kPadPixels) * format->bytes;
        g->memory.assign((size_t)g->pitch * height + 2 * kGuardBytes, kGuard);
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                g->put(x, y, pattern(*format, seed + (uint32_t)(y * width + x)));
        DDSURFACEDESC d;
        memset(&d, 0, sizeof(d));
        d.dwSize = sizeof(d);
        d.dwFlags =
            DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_LPSURFACE | DDSD_PIXELFORMAT;
        d.dwWidth = (DWORD)width;
        d.dwHeight = (DWORD)height;
        d.lPitch = g->pitch;
        d.lpSurface = g->base();
        d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        d.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
        d.ddpfPixelFormat.dwFlags = DDPF_RGB | (format->alpha_mask ? DDPF_ALPHAPIXELS : 0);
        d.ddpfPixelFormat.dwRGBBitCount = (DWORD)format->bit_count;
        d.ddpfPixelFormat.dwRBitMask = format->red_mask;
        d.ddpfPixelFormat.dwGBitMask = format->green_mask;
        d.ddpfPixelFormat.dwBBitMask = format->blue_mask;
        d.ddpfPixelFormat.dwRGBAlphaBitMask = format->alpha_mask;
        ASSERT_EQ(create_client(dd, d, &g->surface), DD_OK) << format->name;
    }

    void release(GuardedSurface* g) {
        if (g->surface)
            g->surface->Release();
        g->surface = nullptr;
    }

    // Copies the surface's pixels as the model's starting point.
    std::vector<uint32_t> snapshot(GuardedSurface* g) {
        std::vector<uint32_t> out((size_t)g->width * g->height);
        for (int y = 0; y < g->height; y++)
            for (int x = 0; x < g->width; x++)
                out[(size_t)y * g->width + x] = g->get(x, y);
        return out;
    }

    void expect_pixels(GuardedSurface* g, const std::vector<uint32_t>& want, const char* what) {
        int wrong = 0;
        for (int y = 0; y < g->height; y++)
            for (int x = 0; x < g->width; x++)
                if (g->get(x, y) != want[(size_t)y * g->width + x] && wrong++ < 3)
                    ADD_FAILURE() << g->format->name << " " << what << ": pixel " << x << "," << y
                                  << " is " << std::hex << g->get(x, y) << ", not "
                                  << want[(size_t)y * g->width + x];
        EXPECT_EQ(wrong, 0) << g->format->name << " " << what;
        EXPECT_TRUE(g->guards_intact()) << g->format->name << " " << what;
    }
};

// The model of a blit without a clip list: destination column x of `d` reads source column
// s.left + (x - d.left) * sw / dw (rows likewise), a keyed blit skipping source pixels whose
// colour bits equal the key's. `clip` (right/bottom exclusive) limits what is written, for
// unstretched blits cut by a clipper.
void model_blit(std::vector<uint32_t>* dst, int dst_width, int dst_height,
                const std::vector<uint32_t>& src, int src_width, RECT s, RECT d, int keyed,
                uint32_t key, uint32_t colour_mask, const std::vector<RECT>& clip) {
    const int sw = s.right - s.left, sh = s.bottom - s.top;
    const int dw = d.right - d.left, dh = d.bottom - d.top;
    for (int y = d.top; y < d.bottom; y++) {
        for (int x = d.left; x < d.right; x++) {
            if (x < 0 || y < 0 || x >= dst_width || y >= dst_height)
                continue;
            int inside = clip.empty();
            for (const RECT& r : clip)
                inside |= x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            if (!inside)
                continue;
            const int sx = s.left + (x - d.left) * sw / dw;
            const int sy = s.top + (y - d.top) * sh / dh;
            const uint32_t p = src[(size_t)sy * src_width + sx];
            if (keyed && (p & colour_mask) == (key & colour_mask))
                continue;
            (*dst)[(size_t)y * dst_width + x] = p;
        }
    }
}

TEST_F(FormatTableTest, EveryOperationOnEveryFormat) {
    for (const ZANPixelFormat& f : zan_pixel_formats) {
        SCOPED_TRACE(f.name);
        GuardedSurface src, dst;
        make(&src, &f, 13, 7, 1);
        make(&dst, &f, 17, 9, 500);
        ASSERT_NE(src.surface, nullptr);
        ASSERT_NE(dst.surface, nullptr);

        // The description gives the format back as asked.
        DDSURFACEDESC desc;
        memset(&desc, 0, sizeof(desc));
        desc.dwSize = sizeof(desc);
        ASSERT_EQ(dst.surface->GetSurfaceDesc(&desc), DD_OK);
        EXPECT_EQ(desc.lPitch, dst.pitch);
        EXPECT_EQ(desc.ddpfPixelFormat.dwRGBBitCount, (DWORD)f.bit_count);
        EXPECT_EQ(desc.ddpfPixelFormat.dwRBitMask, f.red_mask);
        EXPECT_EQ(desc.ddpfPixelFormat.dwGBitMask, f.green_mask);
        EXPECT_EQ(desc.ddpfPixelFormat.dwBBitMask, f.blue_mask);
        EXPECT_EQ(desc.ddpfPixelFormat.dwRGBAlphaBitMask, f.alpha_mask);
        EXPECT_EQ((desc.ddpfPixelFormat.dwFlags & DDPF_ALPHAPIXELS) != 0, f.alpha_mask != 0);

        // A lock of a rectangle starts at its top-left pixel.
        RECT area = {4, 3, 6, 5};
        ASSERT_EQ(dst.surface->Lock(&area, &desc, DDLOCK_WAIT, NULL), DD_OK);
        EXPECT_EQ(desc.lpSurface, (void*)dst.at(4, 3));
        ASSERT_EQ(dst.surface->Unlock(desc.lpSurface), DD_OK);

        // A fill, its colour cut to the pixel's bits.
        std::vector<uint32_t> want = snapshot(&dst);
        const uint32_t fill = pattern(f, 77);
        DDBLTFX fx = fill_fx(fill | ~f.pixel_mask);
        RECT fill_rect = {2, 1, 11, 6};
        ASSERT_EQ(dst.surface->Blt(&fill_rect, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &fx),
                  DD_OK);
        for (int y = fill_rect.top; y < fill_rect.bottom; y++)
            for (int x = fill_rect.left; x < fill_rect.right; x++)
                want[(size_t)y * dst.width + x] = fill;
        expect_pixels(&dst, want, "fill");

        // The source gets key pixels, some differing from the key only in bits that carry no
        // colour (keyed out too).
        const uint32_t key = pattern(f, 4242) & f.colour_mask;
        const uint32_t other_bits = f.pixel_mask & ~f.colour_mask;
        for (int i = 0; i < src.width * src.height; i += 3)
            src.put(i % src.width, i / src.width, (i % 2) ? key : (key | other_bits));
        DDCOLORKEY ck = {key, key};
        ASSERT_EQ(src.surface->SetColorKey(DDCKEY_SRCBLT, &ck), DD_OK);
        const std::vector<uint32_t> source = snapshot(&src);

        struct Blit {
            const char* what;
            RECT s, d;
            DWORD flags;
        };
        const Blit blits[] = {
            {"plain blit", {1, 1, 9, 6}, {3, 2, 11, 7}, DDBLT_WAIT},
            {"keyed blit", {0, 0, 13, 7}, {4, 1, 17, 8}, DDBLT_WAIT | DDBLT_KEYSRC},
            {"stretched blit", {0, 0, 13, 7}, {2, 1, 8, 9}, DDBLT_WAIT},
            {"keyed stretched blit", {1, 0, 12, 7}, {0, 0, 17, 9}, DDBLT_WAIT | DDBLT_KEYSRC},
        };
        for (const Blit& b : blits) {
            RECT s = b.s, d = b.d;
            ASSERT_EQ(dst.surface->Blt(&d, src.surface, &s, b.flags, NULL), DD_OK) << b.what;
            model_blit(&want, dst.width, dst.height, source, src.width, s, d,
                       (b.flags & DDBLT_KEYSRC) != 0, key, f.colour_mask, {});
            expect_pixels(&dst, want, b.what);
        }

        // A blit over the surface's corner, cut to a clip list of two rectangles.
        const std::vector<RECT> clip = {{0, 0, 5, 9}, {8, 2, 17, 5}};
        set_clip_list(dd, dst.surface, clip);
        RECT s = {0, 0, 13, 7}, d = {-3, -2, 10, 5};
        ASSERT_EQ(dst.surface->Blt(&d, src.surface, &s, DDBLT_WAIT | DDBLT_KEYSRC, NULL), DD_OK);
        model_blit(&want, dst.width, dst.height, source, src.width, s, d, 1, key, f.colour_mask,
                   clip);
        expect_pixels(&dst, want, "clipped keyed blit");
        EXPECT_TRUE(src.guards_intact());

        // Blits between different formats are refused and change nothing.
        for (const ZANPixelFormat& other : zan_pixel_formats) {
            if (&other == &f)
                continue;
            GuardedSurface foreign;
            make(&foreign, &other, 13, 7, 9);
            RECT fs = {0, 0, 13, 7}, fd = {0, 0, 13, 7};
            EXPECT_EQ(dst.surface->Blt(&fd, foreign.surface, &fs, DDBLT_WAIT, NULL),
                      DDERR_INVALIDPIXELFORMAT)
                << other.name;
            release(&foreign);
        }
        expect_pixels(&dst, want, "refused blits");
        release(&src);
        release(&dst);
    }
}

}  // namespace

// Rows long enough for every wide loop (and its tail) of every pixel size, on every path the
// processor has: fills and keyed copies against the model.
TEST_F(FormatTableTest, WideRowsOnEveryPath) {
    for (int path = 0; path < 3; path++) {
        if (!zan_dd_use_keyed_path(path))
            continue;
        for (const ZANPixelFormat& f : zan_pixel_formats) {
            SCOPED_TRACE(std::string(f.name) + " path " + std::to_string(path));
            GuardedSurface src, dst;
            make(&src, &f, 71, 3, 3);
            make(&dst, &f, 75, 4, 900);
            ASSERT_NE(src.surface, nullptr);
            ASSERT_NE(dst.surface, nullptr);
            std::vector<uint32_t> want = snapshot(&dst);
            const uint32_t fill = pattern(f, 5);
            DDBLTFX fx = fill_fx(fill);
            for (int width = 1; width <= 70; width += 23) {
                RECT r = {2, 0, 2 + width, 4};
                ASSERT_EQ(dst.surface->Blt(&r, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &fx),
                          DD_OK);
                for (int y = 0; y < 4; y++)
                    for (int x = r.left; x < r.right; x++)
                        want[(size_t)y * dst.width + x] = fill;
                expect_pixels(&dst, want, "wide fill");
            }
            const uint32_t key = pattern(f, 99) & f.colour_mask;
            for (int i = 0; i < src.width * src.height; i += 2)
                src.put(i % src.width, i / src.width, key | ((i % 4) ? 0 : f.pixel_mask & ~f.colour_mask));
            DDCOLORKEY ck = {key, key};
            ASSERT_EQ(src.surface->SetColorKey(DDCKEY_SRCBLT, &ck), DD_OK);
            const std::vector<uint32_t> source = snapshot(&src);
            RECT s = {0, 0, 71, 3}, d = {3, 1, 74, 4};
            ASSERT_EQ(dst.surface->Blt(&d, src.surface, &s, DDBLT_WAIT | DDBLT_KEYSRC, NULL),
                      DD_OK);
            model_blit(&want, dst.width, dst.height, source, src.width, s, d, 1, key,
                       f.colour_mask, {});
            expect_pixels(&dst, want, "wide keyed blit");
            release(&src);
            release(&dst);
        }
    }
    zan_dd_use_keyed_path(-1);
}
