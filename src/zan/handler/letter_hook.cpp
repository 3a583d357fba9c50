// The per-glyph hook of a text with letter effects: each placed glyph of the text takes its
// letter's look (<zan/handler/letter_look.h>) as it is laid out, before it is drawn. Offsets
// move it, a hidden letter is not drawn, a letter fading in does so by its opacity (from
// transparent, over whatever is under it, in any colours), and its colours change as its style
// paints it: a solid colour is changed itself, rows of a gradient are copied into the letter's own
// table first, and the font's own colours, which have no colour to turn, become a solid colour of
// the hue (a rainbow). On a 32-bit surface every colour is worked out and kept at 8 bits a
// channel.
#include <zan/color/colors.h>
#include <zan/display/ZANBitmap.h>
#include <zan/handler/letter_look.h>
#include <zan/handler/text_handler.h>
#include <zan/text/placed_glyph.h>

void zan_letter_hook(ZANPlacedGlyph* glyph, void* user) {
    ZANTextNode* node = (ZANTextNode*)user;
    // A wave over the whole text is all there is (and no hook of the program's follows).
    if (node->letter_frame.wave_only) {
        glyph->offset_y += zan_wave_dy(node->letter_frame, glyph->index);
        return;
    }
    ZANLetterLook look;
    zan_letter_look(node->letter_frame, glyph->index, &look);
    const bool wide = node->surface != nullptr && node->surface->pixel_bytes == 4;
    glyph->offset_x += look.dx;
    glyph->offset_y += look.dy;
    if (look.visible && look.fade < 256) {
        // The letter fades in from transparent, over what is there.
        glyph->opacity = glyph->opacity * look.fade >> 8;
        look.fade = 256;
    }
    if (!look.visible) {
        glyph->visible = 0;
    } else if (look.rgb >= 0 || look.hue >= 0) {
        if (look.rgb >= 0) {
            glyph->paint = ZAN_PAINT_SOLID;
            glyph->color = zan_color_for(wide, (look.rgb >> 16) & 255, (look.rgb >> 8) & 255,
                                         look.rgb & 255);
        }
        switch (glyph->paint) {
            case ZAN_PAINT_SOLID:
                glyph->color = zan_look_color(glyph->color, look);
                break;
            case ZAN_PAINT_ROWS: {
                const int index = glyph->index;
                if (glyph->table == nullptr || glyph->table->colors == nullptr || index < 0 ||
                    index >= node->letter_table_count) {
                    break;
                }
                ZANColorGradientTable* own = &node->letter_tables[index];
                own->create_sub(0, glyph->table->places, glyph->table);
                if (own->colors == nullptr)
                    break;
                for (int r = 0; r < own->places; r++)
                    own->colors[r] = zan_look_pixel(own->colors[r], look);
                if (own->colors32 != nullptr) {
                    for (int r = 0; r < own->places; r++)
                        own->colors32[r] = zan_look_color(own->colors32[r], look);
                }
                glyph->table = own;
                break;
            }
            case ZAN_PAINT_OWN:
                if (look.hue >= 0) {
                    glyph->paint = ZAN_PAINT_SOLID;
                    const int32_t rgb = zan_turn_hue(0xFFFFFF, look.hue);
                    glyph->color =
                        zan_color_for(wide, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
                }
                break;
            default:
                break;
        }
    }
    // A hook the program set on the node runs after the effects.
    if (node->chained_hook.apply != nullptr)
        node->chained_hook.apply(glyph, node->chained_hook.user);
}
