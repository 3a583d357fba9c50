// Paragraph printing: the word wrap, the per-line colours of each style, the initial capital and
// the 14 named paragraph printers, all over one layout core.
#include <string.h>

#include <zan/base/debug_log.h>
#include <zan/base/float_trunc.h>
#include <zan/display/ZANBitmap.h>
#include <zan/text/ZANFont.h>
#include <zan/text/font_style.h>

namespace {

// A wrapped line: characters start .. start + length - 1 of the paragraph's text.
struct LineRange {
    int start;
    int length;
};

// Every wrapped line holds at least one character and is followed by its break, so a text of
// at most 1023 characters yields at most 512 wrapped lines: this array never overflows, and a
// paragraph is never cut short for want of room.
const int kMaxWrappedLines = ZAN_TEXT_BUFFER / 2 + 1;

ZANText line_text(const ZANText& text, LineRange range) {
    ZANText out;
    int length = range.length;
    if (length < 0) {
        length = 0;
    }
    memcpy(out.buffer, text.buffer + range.start, (size_t)length);
    out.buffer[length] = 0;
    out.length = length;
    return out;
}

int clamp_channel(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// The colours of a paragraph's lines, handed out line by line from the top.
class LineColors {
public:
    LineColors(const ZANParagraphStyle& style, int line_total, int line_height)
        : style_(style), h_(line_height) {
        const int* ch = style.channels;
        if (style.kind == ZAN_PARA_VERTICAL) {
            whole_.create(line_total * h_, ch[0], ch[1], ch[2], ch[3], ch[4], ch[5]);
        } else if (style.kind == ZAN_PARA_VERTICAL_3WAY) {
            whole_.create3way(line_total * h_, ch[0], ch[1], ch[2], ch[3], ch[4], ch[5], ch[6],
                              ch[7], ch[8]);
        } else if (style.kind == ZAN_PARA_DUAL && style.four != nullptr) {
            const ZANFourColors* c = style.four;
            const int c1[3] = {c->r1, c->g1, c->b1};
            const int c2[3] = {c->r2, c->g2, c->b2};
            const int c3[3] = {c->r3, c->g3, c->b3};
            const int c4[3] = {c->r4, c->g4, c->b4};
            for (int k = 0; k < 3; k++) {
                step_left_[k] = (float)(c1[k] - c3[k]) / (float)line_total;
                step_right_[k] = (float)(c2[k] - c4[k]) / (float)line_total;
                left_[k] = (float)c1[k];
                right_[k] = (float)c2[k];
            }
        }
    }

    // Whether the vertical table holds the h entries of line j.
    bool has_slice(int j) const {
        return whole_.colors != nullptr && h_ > 0 && j >= 0 && (j + 1) * h_ <= whole_.places;
    }

    // The style of printed line j (counted from the top over the lines of the text). A line
    // that holds text moves the dual gradient on to the next line's colours (`advance`).
    ZANLineStyle line_style(int j, bool advance) {
        const int* ch = style_.channels;
        switch (style_.kind) {
            case ZAN_PARA_SOLID:
                return ZANLineStyle::solid(style_.color);
            case ZAN_PARA_VERTICAL:
            case ZAN_PARA_VERTICAL_3WAY:
                if (has_slice(j)) {
                    slice_.create_sub(j * h_, h_, &whole_);
                    return ZANLineStyle::vertical(&slice_);
                }
                if (h_ < 1) {
                    // A font of height 0: the slice of no entries is asked for all the same, and
                    // its build logs that it was given too few places.
                    slice_.create_sub(j * h_, h_, &whole_);
                }
                return ZANLineStyle::vertical(whole_.colors != nullptr ? &whole_ : nullptr);
            case ZAN_PARA_HORIZONTAL:
                return ZANLineStyle::horizontal(ch[0], ch[1], ch[2], ch[3], ch[4], ch[5]);
            case ZAN_PARA_HORIZONTAL_3WAY:
                return ZANLineStyle::horizontal3(ch[0], ch[1], ch[2], ch[3], ch[4], ch[5], ch[6],
                                                 ch[7], ch[8]);
            case ZAN_PARA_DUAL: {
                if (style_.four == nullptr) {
                    return ZANLineStyle::dual(nullptr);
                }
                // Top colours are the running ones, bottom colours one step further on, so each
                // line's bottom is the next line's top.
                four_.r1 = (uint8_t)trunc_to_int(left_[0]);
                four_.g1 = (uint8_t)trunc_to_int(left_[1]);
                four_.b1 = (uint8_t)trunc_to_int(left_[2]);
                four_.r2 = (uint8_t)trunc_to_int(right_[0]);
                four_.g2 = (uint8_t)trunc_to_int(right_[1]);
                four_.b2 = (uint8_t)trunc_to_int(right_[2]);
                four_.r3 = (uint8_t)trunc_to_int(left_[0] - step_left_[0]);
                four_.g3 = (uint8_t)trunc_to_int(left_[1] - step_left_[1]);
                four_.b3 = (uint8_t)trunc_to_int(left_[2] - step_left_[2]);
                four_.r4 = (uint8_t)trunc_to_int(right_[0] - step_right_[0]);
                four_.g4 = (uint8_t)trunc_to_int(right_[1] - step_right_[1]);
                four_.b4 = (uint8_t)trunc_to_int(right_[2] - step_right_[2]);
                if (advance) {
                    for (int k = 0; k < 3; k++) {
                        left_[k] -= step_left_[k];
                        right_[k] -= step_right_[k];
                    }
                }
                return ZANLineStyle::dual(&four_);
            }
            default:
                return ZANLineStyle::own();
        }
    }

    // Fills `table` with the initial capital's vertical gradient of `rows` entries: entry r of
    // the slice of the first `slice_lines` lines, the slice's last entry repeated below its end
    // (a slice of no lines gives the paragraph's first entry to every row). 0 when the
    // paragraph has no table.
    int initial_slice(ZANColorGradientTable* table, int slice_lines, int rows) {
        if (slice_lines * h_ < 1) {
            // No wrapped line (or a font of height 0): the slice of no entries is asked for all
            // the same, and its build logs that it was given too few places.
            ZANColorGradientTable none;
            none.create_sub(0, slice_lines * h_, &whole_);
        }
        if (whole_.colors == nullptr || whole_.places < 1 || rows < 1) {
            return 0;
        }
        int slice = slice_lines * h_;
        if (slice > whole_.places) {
            slice = whole_.places;
        }
        if (slice < 1) {
            slice = 1;
        }
        // A table of the right size; its entries are then taken from the paragraph's table.
        table->create(rows, 0, 0, 0, 0, 0, 0);
        if (table->colors == nullptr || table->places < rows) {
            return 0;
        }
        for (int r = 0; r < rows; r++) {
            table->colors[r] = whole_.colors[r < slice ? r : slice - 1];
        }
        return 1;
    }

    // The dual gradient's left colour after `lines` steps (the bottom-left colour of line
    // lines - 1), each channel kept within 0..255.
    void dual_left_after(int lines, int out[3]) const {
        float left[3] = {left_[0], left_[1], left_[2]};
        for (int s = 0; s < lines; s++) {
            for (int k = 0; k < 3; k++) {
                left[k] -= step_left_[k];
            }
        }
        for (int k = 0; k < 3; k++) {
            out[k] = clamp_channel(trunc_to_int(left[k]));
        }
    }

private:
    const ZANParagraphStyle& style_;
    int h_;
    ZANColorGradientTable whole_;
    ZANColorGradientTable slice_;
    float left_[3] = {0, 0, 0};
    float right_[3] = {0, 0, 0};
    float step_left_[3] = {0, 0, 0};
    float step_right_[3] = {0, 0, 0};
    ZANFourColors four_ = {};
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Layout core
// ---------------------------------------------------------------------------------------------

void ZANFont::paragraph(ZANBitmap* surface, const ZANText& text, int left, int right, int y,
                        const ZANParagraphStyle& style, ZANFont* cap_font, int cap_lines, int clip,
                        int alignment, int with_initial) {
    if (surface == nullptr) {
        return;
    }
    if (with_initial && cap_font == nullptr) {
        debug_log.write(
            "print_paragraph - ZANFont::print_paragraph_initial():  No font for the initial, "
            "paragraph not printed");
        return;
    }
    int n = text.length;
    if (n < 0) {
        n = 0;
    }
    if (n > ZAN_TEXT_MAX) {
        n = ZAN_TEXT_MAX;
    }
    const int box = right - left;
    if (cap_lines < 0) {
        cap_lines = 0;
    }

    // The initial's size: its glyph in cap_font scaled to span cap_lines body lines.
    char cap_char = 0;
    int cap_glyph_width = 0;
    int cap_width = 0;
    int cap_height = 0;
    if (with_initial) {
        cap_char = text[0];
        cap_glyph_width = cap_font->advance_width(cap_char);
        float scale = 0.0f;
        if (cap_font->height > 0) {
            scale = ((float)height * (float)cap_lines) / (float)cap_font->height;
        }
        cap_width = trunc_to_int((float)cap_glyph_width * scale);
        cap_height = trunc_to_int((float)cap_font->height * scale);
    }

    // Word wrap. Position n is read through the clamped index: it is the terminator, or the
    // next character still hidden while a text is being typed in, which keeps a word being typed
    // on its line until the character after it shows.
    LineRange lines[kMaxWrappedLines];
    int line_count = 0;
    int line_start = with_initial ? 1 : 0;
    int last_break = 0;
    int current_box = with_initial ? box - cap_width : box;
    int beside = cap_lines;
    // Width of characters line_start .. measured_to - 1, carried on from break to break.
    int measured_to = line_start;
    int measured = 0;
    for (int i = line_start; i <= n; i++) {
        const char c = text[i];
        if (c != ' ' && c != 0) {
            continue;
        }
        measured += range_width(text, measured_to, i);
        measured_to = i;
        const int w = measured;
        if (w > current_box) {
            if (last_break - line_start <= 0) {
                return;  // a word wider than its line: nothing of the paragraph is printed
            }
            if (line_count < kMaxWrappedLines) {
                lines[line_count].start = line_start;
                lines[line_count].length = last_break - line_start;
                line_count++;
            }
            i = last_break;
            line_start = last_break + 1;
            measured_to = line_start;
            measured = 0;
            if (with_initial) {
                beside--;
                if (beside == 0) {
                    current_box = box;
                }
            }
        }
        last_break = i;
    }
    LineRange final_line = {line_start, n - line_start};
    if (final_line.length < 0) {
        final_line.length = 0;
    }

    // Alignment 3: justified lines and a left-aligned final line; 4: all justified.
    const int wrapped_alignment = (alignment == 3 || alignment == 4) ? 3 : alignment;
    const int final_alignment = alignment == 3 ? 0 : (alignment == 4 ? 3 : alignment);

    const int line_total = line_count + 1;
    LineColors colors(style, line_total, height);

    if (!with_initial) {
        int j = 0;
        for (int k = 0; k < line_count; k++) {
            const ZANLineStyle line_style = colors.line_style(j, true);
            line_aligned(surface, line_text(text, lines[k]), left, right, y, line_style, clip,
                         wrapped_alignment);
            j++;
            y += height;
            if (y > surface->height) {
                break;
            }
        }
        line_aligned(surface, line_text(text, final_line), left, right, y,
                     colors.line_style(j, true), clip, final_alignment);
        return;
    }

    // The initial, drawn unscaled into a scratch bitmap in the style's initial colour.
    if (line_count > 0) {
        // The first line beside the initial loses its leading and trailing spaces.
        LineRange& first = lines[0];
        while (first.length > 0 && text.buffer[first.start] == ' ') {
            first.start++;
            first.length--;
        }
        while (first.length > 0 && text.buffer[first.start + first.length - 1] == ' ') {
            first.length--;
        }
    }
    // A scratch bitmap that cannot be made (an empty text's initial is the terminator, 0 wide) is
    // cleared, drawn into and blitted all the same: each step logs its complaint and does nothing.
    ZANBitmap scratch(1);
    scratch.create(cap_glyph_width, cap_font->height, 0);
    scratch.clear_to_color(magenta_key());
    {
        const int* ch = style.channels;
        ZANColorGradientTable cap_table;
        switch (style.kind) {
            case ZAN_PARA_SOLID:
                cap_font->draw_colored_glyph(&scratch, 0, 0, cap_char, style.color);
                break;
            case ZAN_PARA_VERTICAL:
            case ZAN_PARA_VERTICAL_3WAY:
                if (colors.initial_slice(&cap_table, line_count, cap_font->height)) {
                    cap_font->draw_vertical_gradient_glyph(&scratch, 0, 0, cap_char, &cap_table);
                }
                break;
            case ZAN_PARA_HORIZONTAL:
            case ZAN_PARA_HORIZONTAL_3WAY:
                cap_font->draw_colored_glyph(&scratch, 0, 0, cap_char, RGB16(ch[0], ch[1], ch[2]));
                break;
            case ZAN_PARA_DUAL:
                if (style.four != nullptr) {
                    int bottom[3];
                    colors.dual_left_after(cap_lines, bottom);
                    cap_table.create(cap_font->height, style.four->r1, style.four->g1,
                                     style.four->b1, bottom[0], bottom[1], bottom[2]);
                    cap_font->draw_vertical_gradient_glyph(&scratch, 0, 0, cap_char, &cap_table);
                }
                break;
            default:
                cap_font->draw_glyph(&scratch, 0, 0, cap_char);
                break;
        }
    }
    scratch.stretch_sprite(surface, left, y, cap_width, cap_height);

    // The rows beside the initial are taken even when the paragraph has fewer lines.
    const ZANText empty;
    for (int k = 0; k < cap_lines; k++) {
        if (k < line_count) {
            line_aligned(surface, line_text(text, lines[k]), left + cap_width, right, y,
                         colors.line_style(k, true), clip, wrapped_alignment);
        } else {
            line_aligned(surface, empty, left + cap_width, right, y,
                         colors.line_style(line_count, false), clip, wrapped_alignment);
        }
        y += height;
    }
    for (int k = cap_lines; k < line_count; k++) {
        line_aligned(surface, line_text(text, lines[k]), left, right, y, colors.line_style(k, true),
                     clip, wrapped_alignment);
        y += height;
    }
    line_aligned(surface, line_text(text, final_line), left, right, y,
                 colors.line_style(line_count, true), clip, final_alignment);
}

// ---------------------------------------------------------------------------------------------
// Paragraphs
// ---------------------------------------------------------------------------------------------

void ZANFont::print_paragraph(ZANBitmap* surface, ZANText text, int left, int right, int y,
                              int clip, int alignment) {
    paragraph(surface, text, left, right, y, ZANParagraphStyle::own(), nullptr, 0, clip, alignment,
              0);
}
void ZANFont::print_paragraph_solid(ZANBitmap* surface, ZANText text, int left, int right, int y,
                                    uint16_t color, int clip, int alignment) {
    paragraph(surface, text, left, right, y, ZANParagraphStyle::solid(color), nullptr, 0, clip,
              alignment, 0);
}
void ZANFont::print_paragraph_vertical_gradient(ZANBitmap* surface, ZANText text, int left,
                                                int right, int y, uint8_t r1, uint8_t g1,
                                                uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2,
                                                int clip, int alignment) {
    paragraph(surface, text, left, right, y,
              ZANParagraphStyle::two_colors(ZAN_PARA_VERTICAL, r1, g1, b1, r2, g2, b2), nullptr, 0,
              clip, alignment, 0);
}
void ZANFont::print_paragraph_vertical_gradient_3way(ZANBitmap* surface, ZANText text, int left,
                                                     int right, int y, uint8_t r1, uint8_t g1,
                                                     uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2,
                                                     uint8_t r3, uint8_t g3, uint8_t b3, int clip,
                                                     int alignment) {
    paragraph(
        surface, text, left, right, y,
        ZANParagraphStyle::three_colors(ZAN_PARA_VERTICAL_3WAY, r1, g1, b1, r2, g2, b2, r3, g3, b3),
        nullptr, 0, clip, alignment, 0);
}
void ZANFont::print_paragraph_horizontal_gradient(ZANBitmap* surface, ZANText text, int left,
                                                  int right, int y, uint8_t r1, uint8_t g1,
                                                  uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2,
                                                  int clip, int alignment) {
    paragraph(surface, text, left, right, y,
              ZANParagraphStyle::two_colors(ZAN_PARA_HORIZONTAL, r1, g1, b1, r2, g2, b2), nullptr,
              0, clip, alignment, 0);
}
void ZANFont::print_paragraph_horizontal_gradient_3way(ZANBitmap* surface, ZANText text, int left,
                                                       int right, int y, uint8_t r1, uint8_t g1,
                                                       uint8_t b1, uint8_t r2, uint8_t g2,
                                                       uint8_t b2, uint8_t r3, uint8_t g3,
                                                       uint8_t b3, int clip, int alignment) {
    paragraph(surface, text, left, right, y,
              ZANParagraphStyle::three_colors(ZAN_PARA_HORIZONTAL_3WAY, r1, g1, b1, r2, g2, b2, r3,
                                              g3, b3),
              nullptr, 0, clip, alignment, 0);
}
void ZANFont::print_paragraph_dual_gradient(ZANBitmap* surface, ZANText text, int left, int right,
                                            int y, ZANFourColors* colors, int clip, int alignment) {
    paragraph(surface, text, left, right, y, ZANParagraphStyle::dual(colors), nullptr, 0, clip,
              alignment, 0);
}

// ---------------------------------------------------------------------------------------------
// Paragraphs with an initial capital
// ---------------------------------------------------------------------------------------------

void ZANFont::print_paragraph_initial(ZANBitmap* surface, ZANText text, int left, int right, int y,
                                      ZANFont* cap_font, int cap_lines, int clip, int alignment) {
    paragraph(surface, text, left, right, y, ZANParagraphStyle::own(), cap_font, cap_lines, clip,
              alignment, 1);
}
void ZANFont::print_paragraph_initial_solid(ZANBitmap* surface, ZANText text, int left, int right,
                                            int y, uint16_t color, ZANFont* cap_font, int cap_lines,
                                            int clip, int alignment) {
    paragraph(surface, text, left, right, y, ZANParagraphStyle::solid(color), cap_font, cap_lines,
              clip, alignment, 1);
}
void ZANFont::print_paragraph_initial_vertical_gradient(ZANBitmap* surface, ZANText text, int left,
                                                        int right, int y, uint8_t r1, uint8_t g1,
                                                        uint8_t b1, uint8_t r2, uint8_t g2,
                                                        uint8_t b2, ZANFont* cap_font,
                                                        int cap_lines, int clip, int alignment) {
    paragraph(surface, text, left, right, y,
              ZANParagraphStyle::two_colors(ZAN_PARA_VERTICAL, r1, g1, b1, r2, g2, b2), cap_font,
              cap_lines, clip, alignment, 1);
}
void ZANFont::print_paragraph_initial_vertical_gradient_3way(
    ZANBitmap* surface, ZANText text, int left, int right, int y, uint8_t r1, uint8_t g1,
    uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2, uint8_t r3, uint8_t g3, uint8_t b3,
    ZANFont* cap_font, int cap_lines, int clip, int alignment) {
    paragraph(
        surface, text, left, right, y,
        ZANParagraphStyle::three_colors(ZAN_PARA_VERTICAL_3WAY, r1, g1, b1, r2, g2, b2, r3, g3, b3),
        cap_font, cap_lines, clip, alignment, 1);
}
void ZANFont::print_paragraph_initial_horizontal_gradient(ZANBitmap* surface, ZANText text,
                                                          int left, int right, int y, uint8_t r1,
                                                          uint8_t g1, uint8_t b1, uint8_t r2,
                                                          uint8_t g2, uint8_t b2, ZANFont* cap_font,
                                                          int cap_lines, int clip, int alignment) {
    paragraph(surface, text, left, right, y,
              ZANParagraphStyle::two_colors(ZAN_PARA_HORIZONTAL, r1, g1, b1, r2, g2, b2), cap_font,
              cap_lines, clip, alignment, 1);
}
void ZANFont::print_paragraph_initial_horizontal_gradient_3way(
    ZANBitmap* surface, ZANText text, int left, int right, int y, uint8_t r1, uint8_t g1,
    uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2, uint8_t r3, uint8_t g3, uint8_t b3,
    ZANFont* cap_font, int cap_lines, int clip, int alignment) {
    paragraph(surface, text, left, right, y,
              ZANParagraphStyle::three_colors(ZAN_PARA_HORIZONTAL_3WAY, r1, g1, b1, r2, g2, b2, r3,
                                              g3, b3),
              cap_font, cap_lines, clip, alignment, 1);
}
void ZANFont::print_paragraph_initial_dual_gradient(ZANBitmap* surface, ZANText text, int left,
                                                    int right, int y, ZANFourColors* colors,
                                                    ZANFont* cap_font, int cap_lines, int clip,
                                                    int alignment) {
    paragraph(surface, text, left, right, y, ZANParagraphStyle::dual(colors), cap_font, cap_lines,
              clip, alignment, 1);
}
