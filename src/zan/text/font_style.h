// Colour style records of the print routines: what the named line and paragraph printers hand to
// the shared layout cores of ZANFont (internal to the text module).
#ifndef ZAN_TEXT_FONT_STYLE_H
#define ZAN_TEXT_FONT_STYLE_H

#include <stdint.h>

#include <zan/color/colors.h>

// Colour styles of a printed line.
enum ZANLineStyleKind {
    ZAN_LINE_OWN = 0,          // the glyph's own pixels
    ZAN_LINE_SOLID,            // every ink pixel one colour
    ZAN_LINE_VERTICAL,         // glyph row r takes entry r of a caller's table
    ZAN_LINE_HORIZONTAL,       // character i solid in entry i of a table from colour 1 to 2
    ZAN_LINE_HORIZONTAL_3WAY,  // the same through a middle colour
    ZAN_LINE_DUAL              // each character its own vertical gradient
};

struct ZANLineStyle {
    int kind;
    uint16_t color;                // solid
    ZANColorGradientTable* table;  // vertical
    int channels[9];               // horizontal styles: colours 1 to 3 as red, green, blue
    const ZANFourColors* four;     // dual

    static ZANLineStyle own() {
        ZANLineStyle s = blank(ZAN_LINE_OWN);
        return s;
    }
    static ZANLineStyle solid(uint16_t color) {
        ZANLineStyle s = blank(ZAN_LINE_SOLID);
        s.color = color;
        return s;
    }
    static ZANLineStyle vertical(ZANColorGradientTable* table) {
        ZANLineStyle s = blank(ZAN_LINE_VERTICAL);
        s.table = table;
        return s;
    }
    static ZANLineStyle horizontal(int r1, int g1, int b1, int r2, int g2, int b2) {
        ZANLineStyle s = blank(ZAN_LINE_HORIZONTAL);
        s.set_channels(r1, g1, b1, r2, g2, b2, 0, 0, 0);
        return s;
    }
    static ZANLineStyle horizontal3(int r1, int g1, int b1, int r2, int g2, int b2, int r3, int g3,
                                    int b3) {
        ZANLineStyle s = blank(ZAN_LINE_HORIZONTAL_3WAY);
        s.set_channels(r1, g1, b1, r2, g2, b2, r3, g3, b3);
        return s;
    }
    static ZANLineStyle dual(const ZANFourColors* colors) {
        ZANLineStyle s = blank(ZAN_LINE_DUAL);
        s.four = colors;
        return s;
    }

private:
    static ZANLineStyle blank(int kind) {
        ZANLineStyle s;
        s.kind = kind;
        s.color = 0;
        s.table = nullptr;
        for (int i = 0; i < 9; i++) {
            s.channels[i] = 0;
        }
        s.four = nullptr;
        return s;
    }
    void set_channels(int r1, int g1, int b1, int r2, int g2, int b2, int r3, int g3, int b3) {
        channels[0] = r1;
        channels[1] = g1;
        channels[2] = b1;
        channels[3] = r2;
        channels[4] = g2;
        channels[5] = b2;
        channels[6] = r3;
        channels[7] = g3;
        channels[8] = b3;
    }
};

// Colour styles of a paragraph: how the colours fall on its lines and on the initial capital.
enum ZANParagraphStyleKind {
    ZAN_PARA_OWN = 0,
    ZAN_PARA_SOLID,
    ZAN_PARA_VERTICAL,       // one table over the paragraph's height, a slice per line
    ZAN_PARA_VERTICAL_3WAY,  // the same through a middle colour
    ZAN_PARA_HORIZONTAL,     // every line its own horizontal gradient
    ZAN_PARA_HORIZONTAL_3WAY,
    ZAN_PARA_DUAL  // four corner colours, each line its own four colours
};

struct ZANParagraphStyle {
    int kind;
    uint16_t color;
    int channels[9];
    const ZANFourColors* four;

    static ZANParagraphStyle own() {
        return make(ZAN_PARA_OWN, 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    static ZANParagraphStyle solid(uint16_t color) {
        return make(ZAN_PARA_SOLID, color, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    // The styles of two colours (vertical or horizontal gradient) and of three (their three-way
    // twins) differ only in their kind.
    static ZANParagraphStyle two_colors(int kind, int r1, int g1, int b1, int r2, int g2, int b2) {
        return make(kind, 0, nullptr, r1, g1, b1, r2, g2, b2, 0, 0, 0);
    }
    static ZANParagraphStyle three_colors(int kind, int r1, int g1, int b1, int r2, int g2, int b2,
                                          int r3, int g3, int b3) {
        return make(kind, 0, nullptr, r1, g1, b1, r2, g2, b2, r3, g3, b3);
    }
    static ZANParagraphStyle dual(const ZANFourColors* colors) {
        return make(ZAN_PARA_DUAL, 0, colors, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }

private:
    static ZANParagraphStyle make(int kind, uint16_t color, const ZANFourColors* four, int r1,
                                  int g1, int b1, int r2, int g2, int b2, int r3, int g3, int b3) {
        ZANParagraphStyle s;
        s.kind = kind;
        s.color = color;
        s.four = four;
        s.channels[0] = r1;
        s.channels[1] = g1;
        s.channels[2] = b1;
        s.channels[3] = r2;
        s.channels[4] = g2;
        s.channels[5] = b2;
        s.channels[6] = r3;
        s.channels[7] = g3;
        s.channels[8] = b3;
        return s;
    }
};

#endif  // ZAN_TEXT_FONT_STYLE_H
