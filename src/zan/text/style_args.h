/// \file
/// The colour style of one print as a record: which style (the row of the printers' colour-style
/// table it selects) and its colours. The named printers make one from their arguments; callers
/// of the styled entries (ZANFont::print_line_styled and its paragraph twins) make one with the
/// makers below, once, and hand it over.
#ifndef ZAN_TEXT_STYLE_ARGS_H
#define ZAN_TEXT_STYLE_ARGS_H

#include <stdint.h>

#include <zan/color/colors.h>
#include <zan/text/print_codes.h>

struct ZANStyleRow;  ///< a row of the colour-style table (internal to the printers)

/// The colour arguments of one print call, read as its row says; fields a style does not use stay
/// zero. The table and the four colours are the caller's and must outlive the print call.
struct ZANStyleArgs {
    const ZANStyleRow* row;        ///< the colour style's row of the printers' table
    uint32_t color;                ///< solid: an engine colour value (RGB16 or zan_rgb24)
    ZANColorGradientTable* table;  ///< vertical table of a line
    int channels[9];               ///< colours 1 to 3 as red, green, blue
    const ZANFourColors* four;     ///< dual

    /// The glyphs' own colours (ZAN_STYLE_OWN).
    static ZANStyleArgs own();
    /// One colour (ZAN_STYLE_SOLID): an engine colour value, a pixel of the display's 16-bit
    /// layout as RGB16 packs it or 8-bit channels as zan_rgb24 makes them.
    static ZANStyleArgs solid(uint32_t color);
    /// A line's vertical gradient: glyph row r takes entry r of the caller's table.
    static ZANStyleArgs vertical(ZANColorGradientTable* table);
    /// The styles of two colours (a paragraph's vertical gradient, any horizontal gradient) and
    /// of three (their three-way twins); `style` is a ZANColorStyle, the channels are 0..255.
    ///@{
    static ZANStyleArgs two_colors(int style, int r1, int g1, int b1, int r2, int g2, int b2);
    static ZANStyleArgs three_colors(int style, int r1, int g1, int b1, int r2, int g2, int b2,
                                     int r3, int g3, int b3);
    ///@}
    /// Four colours, 1 and 2 along the top and 3 and 4 along the bottom
    /// (ZAN_STYLE_DUAL_GRADIENT); the record is the caller's and must outlive the print call.
    static ZANStyleArgs dual(const ZANFourColors* colors);
};

#endif  // ZAN_TEXT_STYLE_ARGS_H
