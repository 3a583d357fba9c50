/// \file
/// Names for the integer codes the print routines take: the alignment of a line or paragraph, the
/// colour styles (numbered as the text handler's `style` field numbers them) and the drawing route
/// chosen by the `clip` argument. The routines keep their int parameters; these are the values
/// to pass.
#ifndef ZAN_TEXT_PRINT_CODES_H
#define ZAN_TEXT_PRINT_CODES_H

/// `alignment` of the aligned line printers (0 to 3; any other value prints nothing) and of the
/// paragraph printers (0 to 4; any other value prints no line).
enum ZANAlignment {
    ZAN_ALIGN_LEFT = 0,          ///< starting at the left edge
    ZAN_ALIGN_RIGHT = 1,         ///< ending at the right edge
    ZAN_ALIGN_CENTERED = 2,      ///< centred between the edges
    ZAN_ALIGN_JUSTIFIED = 3,     ///< spread from edge to edge; a paragraph's last line left-aligned
    ZAN_ALIGN_JUSTIFIED_ALL = 4  ///< paragraphs only: every line justified, the final one too
};

/// Colour styles. Lines exist in every style but the vertical three-way one (a line takes any
/// vertical table through its vertical-gradient printers); paragraphs in all seven.
enum ZANColorStyle {
    ZAN_STYLE_OWN = 0,                       ///< the glyphs' own colours
    ZAN_STYLE_SOLID = 1,                     ///< one colour
    ZAN_STYLE_VERTICAL_GRADIENT = 2,         ///< colour 1 at the top to colour 2 at the bottom
    ZAN_STYLE_VERTICAL_GRADIENT_3WAY = 3,    ///< colours 1, 2, 3 from top to bottom
    ZAN_STYLE_HORIZONTAL_GRADIENT = 4,       ///< colour 1 at the first character to colour 2
    ZAN_STYLE_HORIZONTAL_GRADIENT_3WAY = 5,  ///< colours 1, 2, 3 from the first character on
    ZAN_STYLE_DUAL_GRADIENT = 6,             ///< colours 1, 2 along the top, 3, 4 along the bottom
    ZAN_STYLE_COUNT = 7  ///< the number of styles (not a style)
};

/// `clip` of the line and paragraph printers: which route draws the glyphs.
enum ZANPrintRoute {
    ZAN_ROUTE_DIRECT = 0,  ///< straight into the target (any value but 1 means this)
    ZAN_ROUTE_CLIPPED = 1  ///< composed off-screen and blitted through the target's clipper
};

#endif  // ZAN_TEXT_PRINT_CODES_H
