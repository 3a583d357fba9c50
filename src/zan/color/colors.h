/// \file
/// Pixel colours: the 16-bit pixel layout globals and their detection from channel masks, the
/// RGB16 packing rule, the colour records, and the colour gradient tables built from them.
#ifndef ZAN_COLOR_COLORS_H
#define ZAN_COLOR_COLORS_H

#include <stdint.h>

#include <zan/base/pixel_format.h>

// ---- Pixel layout of the display (all 0 until detect_pixel_format runs) ----
/// The bit of a display pixel where each channel's lowest bit sits (-1 for a channel the masks
/// leave out).
///@{
extern int32_t red_position;
extern int32_t green_position;
extern int32_t blue_position;
///@}
/// Each channel's width in bits (5 or 6 in a 16-bit layout; 0 for a channel left out).
///@{
extern int32_t red_bits;
extern int32_t green_bits;
extern int32_t blue_bits;
///@}
/// The values each channel can take: 1 << its width.
///@{
extern int32_t red_levels;
extern int32_t green_levels;
extern int32_t blue_levels;
///@}
/// How far RGB16 shifts an 8-bit channel right to fit its width: 8 - the width.
///@{
extern int32_t red_shift;
extern int32_t green_shift;
extern int32_t blue_shift;
///@}

/// Derives the layout globals from the red, green and blue bit masks (bits 0 to 23). Gives 1.
int detect_pixel_format(uint32_t red_mask, uint32_t green_mask, uint32_t blue_mask);

/// Packs 8-bit red, green and blue into a pixel of the display's layout. Channels are not masked;
/// the shift counts are taken modulo 32 so that a layout with a missing or over-wide channel
/// still packs without undefined shifts (such a channel then contributes nothing meaningful).
inline uint16_t RGB16(int red, int green, int blue) {
    return (uint16_t)((((uint32_t)red >> (red_shift & 31)) << (red_position & 31)) +
                      (((uint32_t)green >> (green_shift & 31)) << (green_position & 31)) +
                      (((uint32_t)blue >> (blue_shift & 31)) << (blue_position & 31)));
}

/// The colour key of off-screen bitmaps: magenta, (255, 0, 255) packed in the display's layout.
/// Pixels of this value are left out by colour-keyed blits.
inline uint16_t magenta_key() {
    return RGB16(255, 0, 255);
}

// ---- Colour values of 8-bit channels (for 32-bit targets) ----
/// \name Engine colour values
/// The engine's colour values (a solid glyph colour, a gradient entry) are of two kinds, told
/// apart by their top byte: a 16-bit pixel of the colour globals' layout, as RGB16 packs it (top
/// byte 0), or a colour of 8-bit channels as an opaque 32-bit pixel, 0xFFRRGGBB (top byte 0xFF).
/// A draw for a 16-bit target packs the second kind with RGB16 (the very value RGB16 gives for
/// the same channels); a draw for a 32-bit target writes it as it is and widens the first kind
/// from 5-6-5 (the layout the colour globals take on a 32-bit display). The printers and the text
/// handler make values of the second kind only when they draw for a 32-bit target, so that
/// 16-bit drawing stays as it was.
///@{

/// A colour of 8-bit channels as an engine colour value: the opaque 32-bit pixel 0xFFRRGGBB.
/// Channels are kept to their low 8 bits.
inline uint32_t zan_rgb24(int red, int green, int blue) {
    return 0xFF000000u | ((uint32_t)(red & 0xFF) << 16) | ((uint32_t)(green & 0xFF) << 8) |
           (uint32_t)(blue & 0xFF);
}

/// 1 when an engine colour value holds 8-bit channels (zan_rgb24), 0 for a packed 16-bit pixel.
inline int zan_is_rgb24(uint32_t value) {
    return (value >> 24) == 0xFFu;
}

/// An engine colour value as a 16-bit pixel of the colour globals' layout: a packed value
/// unchanged, 8-bit channels packed with RGB16. (The packing is marked unlikely where the
/// compiler takes the hint, so that a value already packed, as 16-bit drawing has, costs the test
/// alone.)
inline uint16_t zan_color_to_16(uint32_t value) {
#if defined(__GNUC__) || defined(__clang__)
    if (__builtin_expect(zan_is_rgb24(value), 0)) {
#else
    if (zan_is_rgb24(value)) {
#endif
        return RGB16((int)((value >> 16) & 0xFF), (int)((value >> 8) & 0xFF), (int)(value & 0xFF));
    }
    return (uint16_t)value;
}

/// An engine colour value as an opaque 32-bit pixel (X8R8G8B8 or A8R8G8B8): 8-bit channels
/// unchanged, a packed value widened from 5-6-5.
inline uint32_t zan_color_to_32(uint32_t value) {
    return zan_is_rgb24(value) ? value : widen_565((uint16_t)value);
}

/// The engine colour value of 8-bit channels (0..255) for a target: zan_rgb24 when `wide` (a
/// 32-bit target, drawn at 8 bits a channel), packed with RGB16 otherwise.
inline uint32_t zan_color_for(int wide, int red, int green, int blue) {
    return wide ? zan_rgb24(red, green, blue) : RGB16(red, green, blue);
}
///@}

// ---- Colour records: 8-bit channels, colours numbered from 1 ----
/// Two colours of 8-bit channels (0..255), numbered from 1.
struct ZANTwoColors {
    /// Colour 1: red, green, blue.
    ///@{
    uint8_t r1, g1, b1;
    ///@}
    /// Colour 2: red, green, blue.
    ///@{
    uint8_t r2, g2, b2;
    ///@}

    /// Sets every channel, colour 1 first.
    void set(uint8_t red1, uint8_t green1, uint8_t blue1, uint8_t red2, uint8_t green2,
             uint8_t blue2);
};

/// Three colours of 8-bit channels (0..255), numbered from 1.
struct ZANThreeColors {
    /// Colour 1: red, green, blue.
    ///@{
    uint8_t r1, g1, b1;
    ///@}
    /// Colour 2: red, green, blue.
    ///@{
    uint8_t r2, g2, b2;
    ///@}
    /// Colour 3: red, green, blue.
    ///@{
    uint8_t r3, g3, b3;
    ///@}

    /// Sets every channel, colour 1 first.
    void set(uint8_t red1, uint8_t green1, uint8_t blue1, uint8_t red2, uint8_t green2,
             uint8_t blue2, uint8_t red3, uint8_t green3, uint8_t blue3);
};

/// Four colours of 8-bit channels (0..255), numbered from 1.
struct ZANFourColors {
    /// Colour 1: red, green, blue.
    ///@{
    uint8_t r1, g1, b1;
    ///@}
    /// Colour 2: red, green, blue.
    ///@{
    uint8_t r2, g2, b2;
    ///@}
    /// Colour 3: red, green, blue.
    ///@{
    uint8_t r3, g3, b3;
    ///@}
    /// Colour 4: red, green, blue.
    ///@{
    uint8_t r4, g4, b4;
    ///@}

    /// Sets every channel, colour 1 first.
    void set(uint8_t red1, uint8_t green1, uint8_t blue1, uint8_t red2, uint8_t green2,
             uint8_t blue2, uint8_t red3, uint8_t green3, uint8_t blue3, uint8_t red4,
             uint8_t green4, uint8_t blue4);
};

// ---- Colour gradient tables ----
/// An array of pixel values running from one colour towards another (the end colour itself is
/// never reached), or through a middle colour towards a third. Entries are read directly.
/// `colors` holds the 16-bit pixels (RGB16 of each entry's truncated channels); a table built
/// with `wide` set also keeps every entry at 8 bits a channel in `colors32` (zan_rgb24 of the
/// same truncated channels), which the draws for 32-bit targets take.
/// The entries of a table of up to kInlinePlaces places are kept inside the table object, so
/// the tables made per line and per character cost no heap allocation; larger ones are
/// allocated with malloc (a few freed arrays are kept for the next large tables). `colors`
/// points at the entries either way.
class ZANColorGradientTable {
public:
    int32_t places;    ///< entries in `colors`; 0 before the first build
    uint16_t* colors;  ///< the entries, pixels of the display's layout (null before a build)
    /// The same entries at 8 bits a channel (0xFFRRGGBB) when the last build was made with
    /// `wide` set (or sliced from a table that had them); null otherwise.
    uint32_t* colors32;
    /// Set to 1 before a build to keep `colors32` as well (for drawing on 32-bit targets);
    /// 0 (the default) builds the 16-bit entries alone, as they always were.
    int32_t wide;

    /// Tables of up to this many places keep their entries inside the object.
    static const int kInlinePlaces = 64;

    /// An empty table: no places, no entries.
    ZANColorGradientTable();
    /// Frees (or keeps for the next large table) an allocated array of entries.
    ~ZANColorGradientTable();
    /// Not copyable: it may hold an allocated array of entries, which it frees.
    ///@{
    ZANColorGradientTable(const ZANColorGradientTable&) = delete;
    ZANColorGradientTable& operator=(const ZANColorGradientTable&) = delete;
    ///@}

    /// Builds `places` entries from the start colour towards the end colour (channels kept to
    /// their low 8 bits), each channel stepping by (start - end) / places per entry. Fewer than
    /// 1 place writes a log line and leaves the table as it was; so does running out of memory,
    /// without the line.
    void create(int places, int start_red, int start_green, int start_blue, int end_red,
                int end_green, int end_blue);
    /// The same from colour 1 towards colour 2 of `colors`.
    void create(int places, ZANTwoColors colors);
    /// Copies `places` entries of `source` from its entry `first` on. An index outside the
    /// source takes its nearest entry (black when it has none), so a slice never reads past it;
    /// a table may be sliced from itself. Fewer than 1 place writes a log line and changes
    /// nothing.
    void create_sub(int first, int places, ZANColorGradientTable* source);
    /// Builds `places` entries from colour 1 towards colour 2 over the first places / 2 of them,
    /// then from colour 2 towards colour 3. 1 on success; 0 when places / 2 is below 1 (with a
    /// log line) or no memory was left, the table then unchanged.
    int create3way(int places, int red1, int green1, int blue1, int red2, int green2, int blue2,
                   int red3, int green3, int blue3);
    /// The tables of a line's characters: tables[i].create(places, top - i * top_step,
    /// bottom - i * bottom_step) (per channel: red, green, blue) for i < count, with the same
    /// entries, worked out for several tables side by side where the processor allows.
    /// `wide`: every table is built wide (its `wide` set to 1); 0 leaves each table's flag as it
    /// is.
    static void create_line(ZANColorGradientTable* tables, int count, int places, const int top[3],
                            const int top_step[3], const int bottom[3], const int bottom_step[3],
                            int wide = 0);

private:
    uint16_t inline_entries[kInlinePlaces];
    uint32_t inline_entries32[kInlinePlaces];
    int32_t places32;  // entries colors32 was made for

    // Room for `count` entries: the current array when it has that many places, else the
    // inline entries or a new block; null when out of memory.
    uint16_t* room_for(int count);
    // Makes `entries` (from room_for) the table's array of `count` places, freeing the old one.
    void take_entries(uint16_t* entries, int count);
    // The same for the 8-bit entries; take_entries32(nullptr, 0) drops them.
    uint32_t* room_for32(int count);
    void take_entries32(uint32_t* entries, int count);
};

/// A column of gradient tables whose start and end colours run down two edges.
class ZANColorGradientGrid {
public:
    int32_t rows;                   ///< tables in `tables`; 0 before the first build
    ZANColorGradientTable* tables;  ///< `rows` tables, top first (null before a build)
    /// Set to 1 before a build to have every table built wide (ZANColorGradientTable::wide).
    int32_t wide;

    /// An empty grid.
    ZANColorGradientGrid();
    /// Destroys the tables.
    ~ZANColorGradientGrid();
    /// Not copyable: it owns its tables.
    ///@{
    ZANColorGradientGrid(const ZANColorGradientGrid&) = delete;
    ZANColorGradientGrid& operator=(const ZANColorGradientGrid&) = delete;
    ///@}

    /// Builds `rows` tables of `places` entries: the tables' start colours run down from colour
    /// 1 towards colour 2 and their end colours from colour 3 towards colour 4, in whole steps of
    /// (first - last) / rows per row. Fewer than 1 row changes nothing; out of memory leaves the
    /// grid empty.
    void create(int rows, int places, int red1, int green1, int blue1, int red2, int green2,
                int blue2, int red3, int green3, int blue3, int red4, int green4, int blue4);
    /// The same with the four colours of `colors`.
    void create(int rows, int places, ZANFourColors colors);
};

#endif  // ZAN_COLOR_COLORS_H
