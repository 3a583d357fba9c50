// ZANFont loading and single glyphs: the scan of a font picture into glyph sprites and advance
// widths, the three glyph draws and text measuring. A font picture whose glyphs would take more
// than ZAN_FONT_MOST_GLYPH_BYTES is refused before any glyph is made, so that no picture the
// loader takes costs more than its own buffer and that much.
#include <new>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <zan/base/debug_log.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/bmp_loader.h>
#include <zan/display/surface_format.h>
#include <zan/text/ZANFont.h>
#include <zan/text/font_scan.h>

ZANFont::ZANFont() {
    // Global fonts start zeroed anyway; a font made on the stack or the heap must too, and the
    // sprites leave their size to their owner.
    for (int i = 0; i < ZAN_FONT_GLYPHS; i++) {
        glyphs[i].width = 0;
        glyphs[i].height = 0;
        widths[i] = 0;
    }
    max_width = 0;
    height = 0;
    loaded = 0;
    glyph_hook.apply = nullptr;
    glyph_hook.user = nullptr;
    opacity = 255;
}

ZANFont::~ZANFont() {}

namespace {

// What the glyphs of a scanned picture take once encoded (ZANRLE::encode): per row its record,
// its runs (a value and a length each) and two blocks' bookkeeping; per stretch of ink its span
// and offset; per ink pixel its copy (and its 8-bit channels and each row's start when `wide`).
// Rows below the picture's bottom are one empty run.
uint64_t glyph_bytes(const uint16_t* pixels, int image_width, int image_height,
                     const ZANFontScan& scan, bool wide) {
    const uint64_t row_bytes = sizeof(ZANRLELine) + 2 * 16;
    const uint64_t run_bytes = 2 * sizeof(uint16_t);
    const uint64_t span_bytes = sizeof(ZANRLESpan) + sizeof(int32_t);
    uint64_t total = 0;
    for (int i = 0; i < scan.cell_count; i++) {
        const ZANFontCell& cell = scan.cells[i];
        total += (uint64_t)scan.height * (row_bytes + run_bytes + (wide ? sizeof(int32_t) : 0));
        for (int r = 0; r < scan.height && cell.y + r < image_height; r++) {
            const uint16_t* row = pixels + (size_t)(cell.y + r) * image_width + cell.x;
            for (int x = 0; x < cell.width; x++) {
                if (x > 0 && row[x] != row[x - 1]) {
                    total += run_bytes;
                }
                if (row[x] != 0) {
                    total += sizeof(uint16_t) + (wide ? sizeof(uint32_t) : 0);
                    if (x == 0 || row[x - 1] == 0) {
                        total += span_bytes;
                    }
                }
            }
        }
    }
    return total;
}

// The picture at 8 bits a channel and the same pixels packed with RGB16 (null, null when it
// cannot be read or memory runs out).
uint16_t* read_wide_picture(const char* filename, int* width, int* height, uint32_t** rgb) {
    *rgb = read_picture_rgb(filename, width, height);
    if (*rgb == nullptr) {
        return nullptr;
    }
    const size_t total = (size_t)*width * (size_t)*height;
    uint16_t* pixels = (uint16_t*)malloc(total * sizeof(uint16_t));
    if (pixels == nullptr) {
        free(*rgb);
        *rgb = nullptr;
        return nullptr;
    }
    const uint32_t* in = *rgb;
    for (size_t i = 0; i < total; i++) {
        pixels[i] = RGB16((int)(in[i] >> 16) & 0xFF, (int)(in[i] >> 8) & 0xFF, (int)in[i] & 0xFF);
    }
    return pixels;
}

}  // namespace

// A file that gives no picture (missing, empty, not a bitmap, refused) or a picture without a
// single glyph cell (no markers) loads no font: the font is left without glyphs, and one line
// names the file, after whatever line the picture loader wrote about it. On a 32-bit display
// the picture is read at 8 bits a channel and the glyphs keep them for 32-bit targets.
int ZANFont::load_file(const char* filename) {
    int image_width = 0;
    int image_height = 0;
    uint32_t* rgb = nullptr;
    const bool wide = display_pixel_format() != nullptr && display_pixel_format()->bytes == 4;
    uint16_t* pixels = wide ? read_wide_picture(filename, &image_width, &image_height, &rgb)
                            : read_bmp_file(filename, &image_width, &image_height);
    if (pixels == nullptr) {
        build_from_image(nullptr, 0, 0);  // no glyphs, height 0
        loaded = 0;
        debug_log.write(
            ZANText("font_load - ZANFont::load_file():  No picture read, font not loaded: ") +
            filename);
        return 0;
    }
    ZANFontScan* scan = (ZANFontScan*)malloc(sizeof(ZANFontScan));
    if (scan != nullptr) {
        scan_font_picture(pixels, image_width, image_height, scan);
        const uint64_t bytes = glyph_bytes(pixels, image_width, image_height, *scan, wide);
        free(scan);
        if (bytes > ZAN_FONT_MOST_GLYPH_BYTES) {
            free(pixels);
            free(rgb);
            build_from_image(nullptr, 0, 0);
            loaded = 0;
            char size[32];
            snprintf(size, sizeof(size), "%llu", (unsigned long long)(bytes >> 20));
            debug_log.write(ZANText("font_load - ZANFont::load_file():  Glyphs too large (") +
                            size + " MB), font not loaded: " + filename);
            return 0;
        }
    }
    build_from_image(pixels, rgb, image_width, image_height);
    free(pixels);
    free(rgb);
    int cells = 0;
    for (int code = 0; code < ZAN_FONT_GLYPHS; code++) {
        if (widths[code] > 0) {
            cells++;
        }
    }
    if (cells == 0) {
        build_from_image(nullptr, 0, 0);
        loaded = 0;
        debug_log.write(
            ZANText("font_load - ZANFont::load_file():  No glyph cells in the picture, font not "
                    "loaded: ") +
            filename);
        return 0;
    }
    loaded = 1;
    return 1;
}

// The picture format and the reading of pictures that break it are the scan's (font_scan.h);
// every cell found becomes the glyph of its code, and glyph rows below the picture's bottom are
// blank.
int ZANFont::build_from_image(const uint16_t* pixels, int image_width, int image_height) {
    return build_from_image(pixels, nullptr, image_width, image_height);
}

int ZANFont::build_from_image(const uint16_t* pixels, const uint32_t* rgb, int image_width,
                              int image_height) {
    // A second build replaces every glyph of the first.
    for (int i = 0; i < ZAN_FONT_GLYPHS; i++) {
        glyphs[i].~ZANRLE();
        new (&glyphs[i]) ZANRLE();
        glyphs[i].width = 0;
        glyphs[i].height = 0;
        widths[i] = 0;
    }
    max_width = 0;
    height = 0;
    if (pixels == nullptr || image_width < 1 || image_height < 1) {
        return 1;
    }
    ZANFontScan* scan = (ZANFontScan*)malloc(sizeof(ZANFontScan));
    if (scan == nullptr) {
        debug_log.write("font_load - ZANFont::build_from_image():  Out of memory for a glyph");
        return 1;
    }
    scan_font_picture(pixels, image_width, image_height, scan);
    const int h = scan->height;
    height = h;

    for (int i = 0; i < scan->cell_count; i++) {
        const ZANFontCell& cell = scan->cells[i];
        const int code = ZAN_FONT_FIRST_CODE + i;
        const int w = cell.width;
        ZANRLE& glyph = glyphs[code];
        glyph.width = w;
        glyph.height = h;
        if (h > 0) {
            uint16_t* scratch = (uint16_t*)malloc((size_t)w * h * sizeof(uint16_t));
            uint32_t* scratch_rgb =
                rgb != nullptr ? (uint32_t*)malloc((size_t)w * h * sizeof(uint32_t)) : nullptr;
            if (scratch != nullptr) {
                for (int r = 0; r < h; r++) {
                    uint16_t* out = scratch + (size_t)r * w;
                    uint32_t* out_rgb =
                        scratch_rgb != nullptr ? scratch_rgb + (size_t)r * w : nullptr;
                    if (cell.y + r < image_height) {
                        const size_t at = (size_t)(cell.y + r) * image_width + cell.x;
                        memcpy(out, pixels + at, (size_t)w * sizeof(uint16_t));
                        if (out_rgb != nullptr) {
                            memcpy(out_rgb, rgb + at, (size_t)w * sizeof(uint32_t));
                        }
                    } else {
                        memset(out, 0, (size_t)w * sizeof(uint16_t));
                        if (out_rgb != nullptr) {
                            memset(out_rgb, 0, (size_t)w * sizeof(uint32_t));
                        }
                    }
                }
                // Without memory for the 8-bit channels the glyph keeps its 16-bit ones only.
                glyph.encode(scratch, scratch_rgb);
                free(scratch);
                free(scratch_rgb);
            } else {
                debug_log.write(
                    "font_load - ZANFont::build_from_image():  Out of memory for a glyph");
                glyph.width = 0;
                glyph.height = 0;
            }
        }
        widths[code] = w;
        if (w > max_width) {
            max_width = w;
        }
    }
    free(scan);
    return 1;
}

// The glyph draws leave clipping to the sprite draws, which cut a glyph that crosses the
// surface's edge to its part inside, so nothing is written outside the surface. Every code goes
// through the sprite draw, an empty sprite too (codes 0 to 31, or past the picture's cells): it
// draws nothing, but checks and locks the surface as for any glyph, logging an invalid one.
int ZANFont::draw_glyph(ZANBitmap* surface, int x, int y, char c) {
    const unsigned code = (unsigned char)c;
    if (surface == nullptr || code >= ZAN_FONT_GLYPHS) {
        return 1;
    }
    glyphs[code].draw_full_sprite(surface, x, y);
    return 1;
}

int ZANFont::draw_colored_glyph(ZANBitmap* surface, int x, int y, char c, uint32_t color) {
    const unsigned code = (unsigned char)c;
    if (surface == nullptr || code >= ZAN_FONT_GLYPHS) {
        return 1;
    }
    glyphs[code].draw_full_colored_sprite(surface, x, y, color);
    return 1;
}

int ZANFont::draw_vertical_gradient_glyph(ZANBitmap* surface, int x, int y, char c,
                                          ZANColorGradientTable* table) {
    const unsigned code = (unsigned char)c;
    if (surface == nullptr || code >= ZAN_FONT_GLYPHS) {
        return 1;
    }
    // Rows below the end of a short table repeat its last entry (the sprite draw's rule); a
    // table without entries draws nothing.
    glyphs[code].draw_vertical_gradient_sprite(surface, x, y, table);
    return 1;
}

int ZANFont::text_width(ZANText text) {
    return range_width(text, 0, text.length);
}

// Width of the characters start .. end - 1 (codes without a glyph count 0), summed in 64 bits and
// kept to the int range for fonts of absurdly wide glyphs.
int ZANFont::range_width(const ZANText& text, int start, int end) {
    if (start < 0) {
        start = 0;
    }
    if (end > ZAN_TEXT_MAX) {
        end = ZAN_TEXT_MAX;
    }
    int64_t total = 0;
    for (int i = start; i < end; i++) {
        total += advance_width(text.buffer[i]);
    }
    return total > INT32_MAX ? INT32_MAX : (int)total;
}
