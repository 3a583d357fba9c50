// Tests of Blt in the software DirectDraw: copies and stretches, source colour keys in both pixel
// layouts, clipping with source trimming, rectangle checks and colour fills.
#include <algorithm>
#include <limits.h>
#include <string>

#include <zan/platform/test_controls.h>

#include "platform/ddraw/dd_helpers.h"

namespace {

const uint16_t kBack = 0xEEEE;  // destination background, never a source value

struct Box {
    int64_t l, t, r, b;
};

// Expected destination after a blit of the source rectangle s onto the destination rectangle
// d cut to each clip area: edges of the source move in by the clipped distance times
// src_w / dst_w (truncated), then each area reads column t.l + (x - a.l) * t_w / a_w.
std::vector<uint16_t> reference_blit(const std::vector<uint16_t>& src, int src_w,
                                     std::vector<uint16_t> dst, int dst_w, int dst_h, Box d, Box s,
                                     const std::vector<Box>& clips, int keyed, uint16_t key,
                                     uint16_t mask) {
    for (const Box& c : clips) {
        Box a{std::max({d.l, c.l, (int64_t)0}), std::max({d.t, c.t, (int64_t)0}),
              std::min({d.r, c.r, (int64_t)dst_w}), std::min({d.b, c.b, (int64_t)dst_h})};
        if (a.l >= a.r || a.t >= a.b)
            continue;
        int64_t sw = s.r - s.l, dw = d.r - d.l, sh = s.b - s.t, dh = d.b - d.t;
        Box t{s.l + (a.l - d.l) * sw / dw, s.t + (a.t - d.t) * sh / dh, s.r - (d.r - a.r) * sw / dw,
              s.b - (d.b - a.b) * sh / dh};
        for (int64_t y = a.t; y < a.b; y++) {
            int64_t sy = t.t + (y - a.t) * (t.b - t.t) / (a.b - a.t);
            for (int64_t x = a.l; x < a.r; x++) {
                int64_t sx = t.l + (x - a.l) * (t.r - t.l) / (a.r - a.l);
                uint16_t p = src[(size_t)(sy * src_w + sx)];
                if (keyed && (p & mask) == (key & mask))
                    continue;
                dst[(size_t)(y * dst_w + x)] = p;
            }
        }
    }
    return dst;
}

// Source pixel (x, y) = 0x100 * (y + 1) + x + 1: every pixel tells where it came from.
std::vector<uint16_t> numbered(int w, int h) {
    std::vector<uint16_t> p((size_t)w * h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            p[(size_t)y * w + x] = (uint16_t)(0x100 * (y + 1) + x + 1);
    return p;
}

RECT R(LONG l, LONG t, LONG r, LONG b) {
    RECT x;
    x.left = l;
    x.top = t;
    x.right = r;
    x.bottom = b;
    return x;
}

class BltTest : public DDTest {};

// ---- One-row cases worked out by hand: source row 1 2 3 4, destination 8 x 1. ----

struct RowCase {
    const char* name;
    int clipped;  // 1: clipper (0, 0, 8, 1) on the destination
    RECT dst;
    RECT src;
    uint16_t expect[8];
};

const uint16_t E = kBack;
const RowCase kRowCases[] = {
    {"copy", 0, {2, 0, 6, 1}, {0, 0, 4, 1}, {E, E, 1, 2, 3, 4, E, E}},
    {"stretch_2_to_4", 0, {0, 0, 4, 1}, {0, 0, 2, 1}, {1, 1, 2, 2, E, E, E, E}},
    // x * 3 / 8 = 0 0 0 1 1 1 2 2
    {"stretch_3_to_8", 0, {0, 0, 8, 1}, {0, 0, 3, 1}, {1, 1, 1, 2, 2, 2, 3, 3}},
    // x * 4 / 2 = 0 2
    {"shrink_4_to_2", 0, {0, 0, 2, 1}, {0, 0, 4, 1}, {1, 3, E, E, E, E, E, E}},
    // x * 4 / 3 = 0 1 2
    {"shrink_4_to_3", 0, {5, 0, 8, 1}, {0, 0, 4, 1}, {E, E, E, E, E, 1, 2, 3}},
    // left edge, 2x: src.left += 2 * 4 / 8 = 1; 3 columns over 6: 1 1 2 2 3 3
    {"clip_left_2x", 1, {-2, 0, 6, 1}, {0, 0, 4, 1}, {2, 2, 3, 3, 4, 4, E, E}},
    // left edge, 2x, odd cut: src.left += 1 * 4 / 8 = 0; 4 columns over 7: 0 0 1 1 2 2 3
    {"clip_left_odd", 1, {-1, 0, 7, 1}, {0, 0, 4, 1}, {1, 1, 2, 2, 3, 3, 4, E}},
    // right edge, 2x: src.right -= (12 - 8) * 4 / 8 = 2; 2 columns over 4: 0 0 1 1
    {"clip_right_2x", 1, {4, 0, 12, 1}, {0, 0, 4, 1}, {E, E, E, E, 1, 1, 2, 2}},
    // shrink at the left edge: src.left += 1 * 4 / 2 = 2; 2 columns over 1: column 2
    {"clip_left_shrink", 1, {-1, 0, 1, 1}, {0, 0, 4, 1}, {3, E, E, E, E, E, E, E}},
    // plain copy cut at the left: src.left += 1 * 4 / 4 = 1, columns 1..3 land at 0..2
    {"clip_both_copy", 1, {-1, 0, 3, 1}, {0, 0, 4, 1}, {2, 3, 4, E, E, E, E, E}},
};

TEST_F(BltTest, RowCasesWorkedByHand) {
    for (const RowCase& c : kRowCases) {
        SCOPED_TRACE(c.name);
        IDirectDrawSurface* src = make_surface(4, 1);
        IDirectDrawSurface* dst = make_surface(8, 1);
        write_pixels(src, {1, 2, 3, 4});
        write_pixels(dst, std::vector<uint16_t>(8, kBack));
        if (c.clipped)
            set_clip_list(dd, dst, {R(0, 0, 8, 1)});
        RECT d = c.dst, s = c.src;
        EXPECT_EQ(dst->Blt(&d, src, &s, DDBLT_WAIT, NULL), DD_OK);
        std::vector<uint16_t> got = read_pixels(dst);
        EXPECT_EQ(got, std::vector<uint16_t>(c.expect, c.expect + 8));
        EXPECT_TRUE(padding_intact(dst));
        src->Release();
        dst->Release();
    }
}

// ---- Two-dimensional cases against the rule, clipped at every edge. ----

struct GridCase {
    const char* name;
    std::vector<RECT> clip;  // empty: no clipper
    int has_dst;
    RECT dst;
    int has_src;
    RECT src;
    HRESULT expect;
};

const std::vector<RECT> kInner = {R(2, 2, 14, 10)};
const std::vector<GridCase> kGridCases = {
    {"whole_to_whole_stretch", {}, 0, {}, 0, {}, DD_OK},
    {"copy_at_origin", {}, 1, R(0, 0, 8, 6), 0, {}, DD_OK},
    {"copy_part", {}, 1, R(5, 3, 9, 6), 1, R(2, 1, 6, 4), DD_OK},
    {"stretch_up_3x2", {}, 1, R(1, 0, 13, 12), 1, R(0, 0, 4, 6), DD_OK},
    {"shrink_down", {}, 1, R(0, 0, 3, 2), 0, {}, DD_OK},
    {"clip_left_up", kInner, 1, R(-3, 4, 13, 8), 0, {}, DD_OK},
    {"clip_right_up", kInner, 1, R(5, 3, 21, 9), 0, {}, DD_OK},
    {"clip_top_up", kInner, 1, R(3, -5, 11, 7), 0, {}, DD_OK},
    {"clip_bottom_up", kInner, 1, R(3, 6, 11, 19), 0, {}, DD_OK},
    {"clip_all_edges_up", kInner, 1, R(-7, -3, 23, 17), 0, {}, DD_OK},
    {"clip_all_edges_down", kInner, 1, R(1, 1, 16, 12), 1, R(0, 0, 8, 6), DD_OK},
    {"clip_left_down", kInner, 1, R(-1, 3, 4, 6), 0, {}, DD_OK},
    {"clip_right_down", kInner, 1, R(12, 3, 16, 6), 0, {}, DD_OK},
    {"clip_copy_corner", kInner, 1, R(10, 7, 18, 13), 0, {}, DD_OK},
    {"clipper_wider_than_surface", {R(-100, -100, 100, 100)}, 1, R(10, 9, 18, 15), 0, {}, DD_OK},
    {"two_clip_rects", {R(0, 0, 6, 12), R(9, 0, 16, 12)}, 1, R(-2, 1, 15, 11), 0, {}, DD_OK},
    {"outside_clip_draws_nothing", kInner, 1, R(20, 20, 28, 26), 0, {}, DD_OK},
    {"empty_clip_list_draws_nothing", {}, 0, {}, 0, {}, DD_OK},
    // rectangles a clipper accepts whatever their size
    {"wild_all_of_int", kInner, 1, R(INT_MIN, INT_MIN, INT_MAX, INT_MAX), 0, {}, DD_OK},
    {"wild_far_left", kInner, 1, R(INT_MIN, 3, 4, 5), 0, {}, DD_OK},
    {"wild_far_right", kInner, 1, R(12, 3, INT_MAX, 5), 1, R(1, 1, 3, 5), DD_OK},
    {"wild_tall", kInner, 1, R(3, -2000000000, 5, 2000000000), 0, {}, DD_OK},
    // rectangles refused with a clipper
    {"clip_inverted", kInner, 1, R(8, 2, 4, 6), 0, {}, DDERR_INVALIDRECT},
    {"clip_empty", kInner, 1, R(4, 2, 4, 6), 0, {}, DDERR_INVALIDRECT},
    {"clip_source_outside", kInner, 1, R(0, 0, 8, 6), 1, R(0, 0, 9, 6), DDERR_INVALIDRECT},
    {"clip_wild_source", kInner, 1, R(0, 0, 8, 6), 1, R(INT_MIN, 0, INT_MAX, 6), DDERR_INVALIDRECT},
    // without a clipper every rectangle must lie inside its surface
    {"dest_empty", {}, 1, R(3, 3, 3, 6), 0, {}, DDERR_INVALIDRECT},
    {"dest_inverted", {}, 1, R(6, 3, 2, 6), 0, {}, DDERR_INVALIDRECT},
    {"dest_inverted_vertically", {}, 1, R(2, 6, 6, 3), 0, {}, DDERR_INVALIDRECT},
    {"dest_past_right", {}, 1, R(10, 0, 18, 6), 0, {}, DDERR_INVALIDRECT},
    {"dest_past_bottom", {}, 1, R(0, 7, 8, 13), 0, {}, DDERR_INVALIDRECT},
    {"dest_negative", {}, 1, R(-1, 0, 7, 6), 0, {}, DDERR_INVALIDRECT},
    {"dest_wild", {}, 1, R(INT_MIN, INT_MIN, INT_MAX, INT_MAX), 0, {}, DDERR_INVALIDRECT},
    {"dest_far_outside", {}, 1, R(100, 100, 108, 106), 0, {}, DDERR_INVALIDRECT},
    {"source_past_right", {}, 1, R(0, 0, 8, 6), 1, R(1, 0, 9, 6), DDERR_INVALIDRECT},
    {"source_negative", {}, 1, R(0, 0, 8, 6), 1, R(0, -1, 8, 5), DDERR_INVALIDRECT},
    {"source_empty", {}, 1, R(0, 0, 8, 6), 1, R(2, 2, 2, 4), DDERR_INVALIDRECT},
    {"source_inverted", {}, 1, R(0, 0, 8, 6), 1, R(5, 2, 1, 4), DDERR_INVALIDRECT},
};

TEST_F(BltTest, GridCasesFollowTheTrimmingRule) {
    const int sw = 8, sh = 6, dw = 16, dh = 12;
    const std::vector<uint16_t> source = numbered(sw, sh);
    for (const GridCase& c : kGridCases) {
        SCOPED_TRACE(c.name);
        IDirectDrawSurface* src = make_surface(sw, sh);
        IDirectDrawSurface* dst = make_surface(dw, dh);
        write_pixels(src, source);
        const std::vector<uint16_t> before((size_t)dw * dh, kBack);
        write_pixels(dst, before);
        int clipped = !c.clip.empty() || strcmp(c.name, "empty_clip_list_draws_nothing") == 0;
        if (clipped)
            set_clip_list(dd, dst, c.clip);
        RECT d = c.dst, s = c.src;
        HRESULT hr = dst->Blt(c.has_dst ? &d : NULL, src, c.has_src ? &s : NULL, DDBLT_WAIT, NULL);
        EXPECT_EQ(hr, c.expect);
        std::vector<uint16_t> expected = before;
        if (c.expect == DD_OK) {
            Box db = c.has_dst ? Box{d.left, d.top, d.right, d.bottom} : Box{0, 0, dw, dh};
            Box sb = c.has_src ? Box{s.left, s.top, s.right, s.bottom} : Box{0, 0, sw, sh};
            std::vector<Box> clips;
            if (!clipped)
                clips.push_back(Box{0, 0, dw, dh});
            for (const RECT& r : c.clip)
                clips.push_back(Box{r.left, r.top, r.right, r.bottom});
            expected = reference_blit(source, sw, before, dw, dh, db, sb, clips, 0, 0, 0xFFFF);
        }
        EXPECT_EQ(read_pixels(dst), expected);
        EXPECT_TRUE(padding_intact(dst));
        src->Release();
        dst->Release();
    }
}

TEST_F(BltTest, WildRectangleFillsTheClipWithOneSourcePixel) {
    // Over a destination rectangle 2^32 - 1 wide, trimming keeps source columns
    // 8 * 2^31 / (2^32 - 1) = 4 from the left and 8 * (2^31 - 15) / (2^32 - 1) = 3 from the
    // right: column 4 only, and row 3 likewise (6 * 2^31 / (2^32 - 1) = 3).
    IDirectDrawSurface* src = make_surface(8, 6);
    IDirectDrawSurface* dst = make_surface(16, 12);
    write_pixels(src, numbered(8, 6));
    set_clip_list(dd, dst, {R(0, 0, 16, 12)});
    RECT d = R(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    ASSERT_EQ(dst->Blt(&d, src, NULL, DDBLT_WAIT, NULL), DD_OK);
    EXPECT_EQ(read_pixels(dst), std::vector<uint16_t>(16 * 12, 0x100 * 4 + 5));
    src->Release();
    dst->Release();
}

TEST_F(BltTest, BlitWithinOneSurfaceReadsTheSourceBeforeWriting) {
    IDirectDrawSurface* s = make_surface(9, 1);
    write_pixels(s, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    RECT from = R(0, 0, 8, 1), to = R(1, 0, 9, 1);
    ASSERT_EQ(s->Blt(&to, s, &from, DDBLT_WAIT, NULL), DD_OK);
    EXPECT_EQ(read_pixels(s), (std::vector<uint16_t>{1, 1, 2, 3, 4, 5, 6, 7, 8}));
    RECT back_from = R(1, 0, 9, 1), back_to = R(0, 0, 8, 1);
    ASSERT_EQ(s->Blt(&back_to, s, &back_from, DDBLT_WAIT, NULL), DD_OK);
    EXPECT_EQ(read_pixels(s), (std::vector<uint16_t>{1, 2, 3, 4, 5, 6, 7, 8, 8}));
    s->Release();
}

// Rectangles drawn at random, tame and wild, with and without a clipper, plain and keyed: each
// gives the result the rules say, the pixels of the rule, and no write outside the pixels.
TEST_F(BltTest, RandomRectanglesFollowTheRules) {
    uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const LONG extremes[] = {INT_MIN, INT_MIN + 1, -2000000000, -65536,
                             65536,   2000000000,  INT_MAX - 1, INT_MAX};
    auto coord = [&](int size) -> LONG {
        uint32_t r = next();
        if (r % 5 == 0)
            return extremes[(r / 5) % 8];
        return (LONG)(r / 5 % (uint32_t)(size + 9)) - 4;  // -4 .. size + 4
    };
    const int sw = 7, sh = 5, dw = 11, dh = 9;
    const std::vector<uint16_t> source = numbered(sw, sh);
    const uint16_t key = source[3];  // pixel (3, 0) is the key
    const std::vector<uint16_t> before((size_t)dw * dh, kBack);
    IDirectDrawSurface* src = make_surface(sw, sh);
    write_pixels(src, source);
    DDCOLORKEY k = {key, key};
    ASSERT_EQ(src->SetColorKey(DDCKEY_SRCBLT, &k), DD_OK);
    int drawn = 0, drawn_wild = 0;
    for (int n = 0; n < 3000; n++) {
        SCOPED_TRACE(n);
        IDirectDrawSurface* dst = make_surface(dw, dh);
        write_pixels(dst, before);
        const int clipped = next() % 2;
        RECT clip = R(coord(dw), coord(dh), coord(dw), coord(dh));
        if (clip.left > clip.right)
            std::swap(clip.left, clip.right);
        if (clip.top > clip.bottom)
            std::swap(clip.top, clip.bottom);
        if (clipped)
            set_clip_list(dd, dst, {clip});
        const int has_src = next() % 3 == 0;
        RECT d = R(coord(dw), coord(dh), coord(dw), coord(dh));
        RECT s = R(coord(sw), coord(sh), coord(sw), coord(sh));
        if (next() % 2) {  // mostly well-ordered rectangles, so that many blits draw
            if (d.left > d.right)
                std::swap(d.left, d.right);
            if (d.top > d.bottom)
                std::swap(d.top, d.bottom);
            if (s.left > s.right)
                std::swap(s.left, s.right);
            if (s.top > s.bottom)
                std::swap(s.top, s.bottom);
        }
        const int keyed = next() % 2;
        HRESULT hr =
            dst->Blt(&d, src, has_src ? &s : NULL, keyed ? DDBLT_KEYSRC : DDBLT_WAIT, NULL);

        Box db{d.left, d.top, d.right, d.bottom};
        Box sb = has_src ? Box{s.left, s.top, s.right, s.bottom} : Box{0, 0, sw, sh};
        auto empty = [](const Box& b) { return b.l >= b.r || b.t >= b.b; };
        auto inside = [](const Box& b, int w, int h) {
            return b.l >= 0 && b.t >= 0 && b.r <= w && b.b <= h;
        };
        HRESULT expect = DD_OK;
        if (empty(sb) || !inside(sb, sw, sh) || empty(db) || (!clipped && !inside(db, dw, dh)))
            expect = DDERR_INVALIDRECT;
        ASSERT_EQ(hr, expect);
        std::vector<uint16_t> expected = before;
        if (expect == DD_OK) {
            drawn++;
            if (db.r - db.l > 1000 || db.b - db.t > 1000)
                drawn_wild++;
            std::vector<Box> clips = {clipped ? Box{clip.left, clip.top, clip.right, clip.bottom}
                                              : Box{0, 0, dw, dh}};
            expected =
                reference_blit(source, sw, before, dw, dh, db, sb, clips, keyed, key, 0xFFFF);
        }
        ASSERT_EQ(read_pixels(dst), expected);
        ASSERT_TRUE(padding_intact(dst));
        dst->Release();
    }
    src->Release();
    // The run covered many accepted blits, wild ones among them.
    EXPECT_GT(drawn, 300);
    EXPECT_GT(drawn_wild, 50);
}

// ---- Source colour keys ----

struct KeyCase {
    const char* name;
    int layout555;
    uint16_t key_low;
    uint16_t key_high;
    uint16_t row[6];
    uint16_t expect[6];
    DWORD colour_space;  // DDCKEY_COLORSPACE: the key is the range low..high
};

const KeyCase kKeyCases[] = {
    // 5-6-5 magenta: only the exact key is skipped; the pixel differing in the top bit is
    // another colour in this layout and is copied, as are the key's neighbours.
    {"565_magenta",
     0,
     0xF81F,
     0xF81F,
     {0xF81F, 0xF81E, 0xF81F, 0x781F, 0xF83F, 0x0000},
     {E, 0xF81E, E, 0x781F, 0xF83F, 0x0000},
     0},
    // 5-5-5 magenta: bit 15 carries no colour, so 0xFC1F is the key too.
    {"555_magenta",
     1,
     0x7C1F,
     0x7C1F,
     {0x7C1F, 0xFC1F, 0x7C1E, 0x7C3F, 0x8000, 0x0000},
     {E, E, 0x7C1E, 0x7C3F, 0x8000, 0x0000},
     0},
    // A key given with the unused bit set matches the pixels without it.
    {"555_key_with_top_bit",
     1,
     0xFC1F,
     0xFC1F,
     {0x7C1F, 0x1234, 0xFC1F, 0, 0, 0},
     {E, 0x1234, E, 0, 0, 0},
     0},
    // A key set with DDCKEY_COLORSPACE is the inclusive range low..high: both ends and
    // everything between are skipped.
    {"range_is_inclusive",
     0,
     0x0010,
     0x0012,
     {0x0010, 0x0011, 0x0012, 0x000F, 0x0010, 0x0013},
     {E, E, E, 0x000F, E, 0x0013},
     DDCKEY_COLORSPACE},
    // Without DDCKEY_COLORSPACE the same record keys its low value alone.
    {"range_without_colour_space_keys_low",
     0,
     0x0010,
     0x0012,
     {0x0010, 0x0011, 0x0012, 0x000F, 0x0010, 0x0013},
     {E, 0x0011, 0x0012, 0x000F, E, 0x0013},
     0},
    // A high value below the low one keys the low value alone.
    {"high_below_low_keys_low",
     0,
     0x0012,
     0x0010,
     {0x0010, 0x0011, 0x0012, 0x000F, 0x0012, 0x0013},
     {0x0010, 0x0011, E, 0x000F, E, 0x0013},
     DDCKEY_COLORSPACE},
    // In 5-5-5 the range is compared on the colour bits: the top bit plays no part.
    {"555_range_on_colour_bits",
     1,
     0x8100,
     0x0102,
     {0x0100, 0x8101, 0x0102, 0x0103, 0x80FF, 0x0000},
     {E, E, E, 0x0103, 0x80FF, 0x0000},
     DDCKEY_COLORSPACE},
};

TEST_F(BltTest, KeyedBlitSkipsExactlyTheKey) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        zan_dd_set_pixel_layout(c.layout555);
        IDirectDrawSurface* src = make_surface(6, 1);
        IDirectDrawSurface* dst = make_surface(6, 1);
        write_pixels(src, std::vector<uint16_t>(c.row, c.row + 6));
        write_pixels(dst, std::vector<uint16_t>(6, kBack));
        DDCOLORKEY key = {c.key_low, c.key_high};
        ASSERT_EQ(src->SetColorKey(DDCKEY_SRCBLT | c.colour_space, &key), DD_OK);
        ASSERT_EQ(dst->Blt(NULL, src, NULL, DDBLT_WAIT | DDBLT_KEYSRC, NULL), DD_OK);
        EXPECT_EQ(read_pixels(dst), std::vector<uint16_t>(c.expect, c.expect + 6));
        src->Release();
        dst->Release();
    }
}

TEST_F(BltTest, KeyedBlitsOfLongRowsMatchTheRule) {
    // Rows long enough for the wide inner loops, with keys at every phase, a run of keys
    // covering whole groups, pixels that differ from the key in the top bit only (a key in
    // 5-5-5, a colour in 5-6-5), and stretched and clipped variants, in both layouts.
    const int w = 45, h = 3;
    struct Case {
        const char* name;
        RECT dst;
        int clipped;
    } cases[] = {{"copy", R(0, 0, 45, 3), 0},
                 {"copy_offset", R(7, 2, 52, 5), 0},
                 {"stretch", R(0, 0, 60, 7), 0},
                 {"shrink", R(3, 1, 30, 3), 0},
                 {"clipped_stretch", R(-9, -2, 70, 8), 1}};
    for (int path = 0; path <= 2; path++) {
        // Every inner loop this processor has gives the same pixels.
        if (!zan_dd_use_keyed_path(path))
            continue;
        for (int layout555 : {0, 1}) {
            zan_dd_set_pixel_layout(layout555);
            const uint16_t key = layout555 ? 0x7C1F : 0xF81F;
            const uint16_t mask = layout555 ? 0x7FFF : 0xFFFF;
            std::vector<uint16_t> src_pixels((size_t)w * h);
            for (int i = 0; i < w * h; i++) {
                int x = i % w;
                if (x % 3 == 1 || (x >= 16 && x < 32))
                    src_pixels[i] = key;
                else if (x % 5 == 2)
                    src_pixels[i] = key ^ 0x8000;
                else
                    src_pixels[i] = (uint16_t)(i + 1);
            }
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.name) + (layout555 ? " 555" : " 565") + " path " +
                             std::to_string(path));
                IDirectDrawSurface* src = make_surface(w, h);
                IDirectDrawSurface* dst = make_surface(64, 8);
                write_pixels(src, src_pixels);
                std::vector<uint16_t> before(64 * 8, kBack);
                write_pixels(dst, before);
                if (c.clipped)
                    set_clip_list(dd, dst, {R(1, 1, 63, 7)});
                DDCOLORKEY k = {key, key};
                ASSERT_EQ(src->SetColorKey(DDCKEY_SRCBLT, &k), DD_OK);
                RECT d = c.dst;
                ASSERT_EQ(dst->Blt(&d, src, NULL, DDBLT_WAIT | DDBLT_KEYSRC, NULL), DD_OK);
                std::vector<Box> clips = {c.clipped ? Box{1, 1, 63, 7} : Box{0, 0, 64, 8}};
                EXPECT_EQ(read_pixels(dst), reference_blit(src_pixels, w, before, 64, 8,
                                                           Box{d.left, d.top, d.right, d.bottom},
                                                           Box{0, 0, w, h}, clips, 1, key, mask));
                EXPECT_TRUE(padding_intact(dst));
                src->Release();
                dst->Release();
            }
        }
    }
    zan_dd_use_keyed_path(-1);
}

TEST_F(BltTest, KeyedBlitWithoutKeyIsRefused) {
    IDirectDrawSurface* src = make_surface(4, 4);
    IDirectDrawSurface* dst = make_surface(4, 4);
    write_pixels(src, std::vector<uint16_t>(16, 7));
    EXPECT_EQ(dst->Blt(NULL, src, NULL, DDBLT_WAIT | DDBLT_KEYSRC, NULL), DDERR_INVALIDPARAMS);
    EXPECT_EQ(read_pixels(dst), std::vector<uint16_t>(16, 0));
    // A key removed again is no key.
    DDCOLORKEY k = {7, 7};
    ASSERT_EQ(src->SetColorKey(DDCKEY_SRCBLT, &k), DD_OK);
    ASSERT_EQ(src->SetColorKey(DDCKEY_SRCBLT, NULL), DD_OK);
    EXPECT_EQ(dst->Blt(NULL, src, NULL, DDBLT_WAIT | DDBLT_KEYSRC, NULL), DDERR_INVALIDPARAMS);
    src->Release();
    dst->Release();
}

// Ranges (set with DDCKEY_COLORSPACE) hold on stretched blits, in the override key, and in the
// surface description.
TEST_F(BltTest, KeyRangesInStretchesOverridesAndDescriptions) {
    IDirectDrawSurface* src = make_surface(4, 1);
    IDirectDrawSurface* dst = make_surface(8, 1);
    write_pixels(src, {1, 2, 3, 4});
    write_pixels(dst, std::vector<uint16_t>(8, E));
    DDCOLORKEY key = {2, 3};
    ASSERT_EQ(src->SetColorKey(DDCKEY_SRCBLT | DDCKEY_COLORSPACE, &key), DD_OK);
    ASSERT_EQ(dst->Blt(NULL, src, NULL, DDBLT_WAIT | DDBLT_KEYSRC, NULL), DD_OK);
    EXPECT_EQ(read_pixels(dst), (std::vector<uint16_t>{1, 1, E, E, E, E, 4, 4}));
    DDSURFACEDESC d;
    memset(&d, 0, sizeof(d));
    d.dwSize = sizeof(d);
    ASSERT_EQ(src->GetSurfaceDesc(&d), DD_OK);
    EXPECT_EQ(d.ddckCKSrcBlt.dwColorSpaceLowValue, 2u);
    EXPECT_EQ(d.ddckCKSrcBlt.dwColorSpaceHighValue, 3u);
    write_pixels(dst, std::vector<uint16_t>(8, E));
    DDBLTFX fx = fill_fx(0);
    fx.ddckSrcColorkey.dwColorSpaceLowValue = 1;
    fx.ddckSrcColorkey.dwColorSpaceHighValue = 2;
    RECT left_half = R(0, 0, 4, 1);
    ASSERT_EQ(dst->Blt(&left_half, src, NULL, DDBLT_KEYSRCOVERRIDE, &fx), DD_OK);
    EXPECT_EQ(read_pixels(dst), (std::vector<uint16_t>{E, E, 3, 4, E, E, E, E}));
    src->Release();
    dst->Release();
}

TEST_F(BltTest, KeyOverrideComesFromTheEffects) {
    IDirectDrawSurface* src = make_surface(3, 1);
    IDirectDrawSurface* dst = make_surface(3, 1);
    write_pixels(src, {5, 6, 5});
    write_pixels(dst, {E, E, E});
    DDBLTFX fx = fill_fx(0);
    fx.ddckSrcColorkey.dwColorSpaceLowValue = 5;
    fx.ddckSrcColorkey.dwColorSpaceHighValue = 5;
    ASSERT_EQ(dst->Blt(NULL, src, NULL, DDBLT_KEYSRCOVERRIDE, &fx), DD_OK);
    EXPECT_EQ(read_pixels(dst), (std::vector<uint16_t>{E, 6, E}));
    EXPECT_EQ(dst->Blt(NULL, src, NULL, DDBLT_KEYSRCOVERRIDE, NULL), DDERR_INVALIDPARAMS);
    src->Release();
    dst->Release();
}

// ---- Colour fills ----

struct FillCase {
    const char* name;
    std::vector<RECT> clip;
    int has_rect;
    RECT rect;
    HRESULT expect;
    Box filled;  // expected filled area (empty when nothing changes)
};

const std::vector<FillCase> kFillCases = {
    {"whole_surface", {}, 0, {}, DD_OK, {0, 0, 7, 5}},
    {"rectangle", {}, 1, R(1, 2, 4, 5), DD_OK, {1, 2, 4, 5}},
    {"one_pixel", {}, 1, R(6, 4, 7, 5), DD_OK, {6, 4, 7, 5}},
    {"past_edge_refused", {}, 1, R(5, 0, 9, 2), DDERR_INVALIDRECT, {0, 0, 0, 0}},
    {"inverted_refused", {}, 1, R(4, 0, 2, 2), DDERR_INVALIDRECT, {0, 0, 0, 0}},
    {"empty_refused", {}, 1, R(2, 2, 2, 4), DDERR_INVALIDRECT, {0, 0, 0, 0}},
    {"clipped_rectangle", {R(0, 0, 7, 5)}, 1, R(5, -3, 9, 2), DD_OK, {5, 0, 7, 2}},
    {"clipped_whole", {R(2, 1, 5, 3)}, 0, {}, DD_OK, {2, 1, 5, 3}},
    {"clipped_wild",
     {R(1, 1, 6, 4)},
     1,
     R(INT_MIN, INT_MIN, INT_MAX, INT_MAX),
     DD_OK,
     {1, 1, 6, 4}},
    {"clipped_outside", {R(0, 0, 7, 5)}, 1, R(-10, -10, 0, 0), DD_OK, {0, 0, 0, 0}},
};

TEST_F(BltTest, ColourFills) {
    for (const FillCase& c : kFillCases) {
        SCOPED_TRACE(c.name);
        IDirectDrawSurface* s = make_surface(7, 5);
        write_pixels(s, std::vector<uint16_t>(35, kBack));
        if (!c.clip.empty())
            set_clip_list(dd, s, c.clip);
        // Only the low 16 bits of the fill value are a pixel.
        DDBLTFX fx = fill_fx(0xABCD1234u);
        RECT r = c.rect;
        EXPECT_EQ(s->Blt(c.has_rect ? &r : NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &fx),
                  c.expect);
        std::vector<uint16_t> expected(35, kBack);
        for (int64_t y = c.filled.t; y < c.filled.b; y++)
            for (int64_t x = c.filled.l; x < c.filled.r; x++)
                expected[y * 7 + x] = 0x1234;
        EXPECT_EQ(read_pixels(s), expected);
        EXPECT_TRUE(padding_intact(s));
        s->Release();
    }
}

TEST_F(BltTest, FillOfWideSurfaceCoversEveryPixel) {
    // Widths around the store groups of every inner loop this processor has, filled whole and
    // in a rectangle that starts and ends off any group boundary: exactly the rectangle's pixels
    // change, whichever loop runs.
    for (int path = 0; path <= 2; path++) {
        if (!zan_dd_use_keyed_path(path))
            continue;
        for (int w : {1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 127, 128, 129, 640}) {
            SCOPED_TRACE("width " + std::to_string(w) + " path " + std::to_string(path));
            IDirectDrawSurface* s = make_surface(w + 6, 3);
            write_pixels(s, std::vector<uint16_t>((size_t)(w + 6) * 3, kBack));
            DDBLTFX fx = fill_fx(0x5A5A);
            RECT r = R(3, 1, 3 + w, 2);
            ASSERT_EQ(s->Blt(&r, NULL, NULL, DDBLT_COLORFILL, &fx), DD_OK);
            std::vector<uint16_t> expected((size_t)(w + 6) * 3, kBack);
            for (int x = 3; x < 3 + w; x++)
                expected[(size_t)(w + 6) + x] = 0x5A5A;
            EXPECT_EQ(read_pixels(s), expected);
            ASSERT_EQ(s->Blt(NULL, NULL, NULL, DDBLT_COLORFILL, &fx), DD_OK);
            EXPECT_EQ(read_pixels(s), std::vector<uint16_t>((size_t)(w + 6) * 3, 0x5A5A));
            EXPECT_TRUE(padding_intact(s));
            s->Release();
        }
    }
    zan_dd_use_keyed_path(-1);
}

// ---- Flags and arguments ----

TEST_F(BltTest, RotationIsRefusedAndDrawsNothing) {
    IDirectDrawSurface* src = make_surface(4, 4);
    IDirectDrawSurface* dst = make_surface(4, 4);
    write_pixels(src, std::vector<uint16_t>(16, 9));
    DDBLTFX fx = fill_fx(0);
    fx.dwRotationAngle = 9000;
    EXPECT_EQ(dst->Blt(NULL, src, NULL, DDBLT_WAIT | DDBLT_ROTATIONANGLE | DDBLT_DDFX, &fx),
              DDERR_NOROTATIONHW);
    EXPECT_EQ(read_pixels(dst), std::vector<uint16_t>(16, 0));
    src->Release();
    dst->Release();
}

TEST_F(BltTest, BadArgumentsAreRefused) {
    IDirectDrawSurface* src = make_surface(4, 4);
    IDirectDrawSurface* dst = make_surface(4, 4);
    DDBLTFX fx = fill_fx(1);
    DDBLTFX bad_fx = fill_fx(1);
    bad_fx.dwSize = 12;
    EXPECT_EQ(dst->Blt(NULL, NULL, NULL, DDBLT_WAIT, NULL), DDERR_INVALIDPARAMS);
    EXPECT_EQ(dst->Blt(NULL, NULL, NULL, DDBLT_COLORFILL, NULL), DDERR_INVALIDPARAMS);
    EXPECT_EQ(dst->Blt(NULL, NULL, NULL, DDBLT_COLORFILL, &bad_fx), DDERR_INVALIDPARAMS);
    EXPECT_EQ(dst->Blt(NULL, src, NULL, 0x80000000u, NULL), DDERR_INVALIDPARAMS);
    EXPECT_EQ(dst->Blt(NULL, src, NULL, DDBLT_ROTATIONANGLE, NULL), DDERR_INVALIDPARAMS);
    EXPECT_EQ(dst->Blt(NULL, src, NULL, DDBLT_COLORFILL | DDBLT_KEYSRC, &fx), DDERR_INVALIDPARAMS);
    EXPECT_EQ(dst->Blt(NULL, src, NULL, DDBLT_ROP, &fx), DDERR_UNSUPPORTED);
    EXPECT_EQ(read_pixels(dst), std::vector<uint16_t>(16, 0));
    // A clipper without a clip list cannot clip.
    IDirectDrawClipper* c = nullptr;
    ASSERT_EQ(dd->CreateClipper(0, &c, NULL), DD_OK);
    ASSERT_EQ(dst->SetClipper(c), DD_OK);
    EXPECT_EQ(dst->Blt(NULL, src, NULL, DDBLT_WAIT, NULL), DDERR_NOCLIPLIST);
    c->Release();
    src->Release();
    dst->Release();
}

// A clip region of up to two rectangles, its header filled in for `count` rectangles in a buffer
// said to be `size` bytes.
struct TwoRectRegion {
    RGNDATAHEADER h;
    RECT r[2];
};

TwoRectRegion region_header(DWORD count, DWORD size) {
    TwoRectRegion rgn;
    memset(&rgn, 0, sizeof(rgn));
    rgn.h.dwSize = sizeof(RGNDATAHEADER);
    rgn.h.iType = RDH_RECTANGLES;
    rgn.h.nCount = count;
    rgn.h.nRgnSize = size;
    return rgn;
}

TEST_F(BltTest, ClipListArgumentsAreChecked) {
    IDirectDrawClipper* c = nullptr;
    ASSERT_EQ(dd->CreateClipper(0, &c, NULL), DD_OK);
    TwoRectRegion rgn = region_header(1, sizeof(RECT));
    rgn.r[0] = R(0, 0, 10, 10);
    EXPECT_EQ(c->SetClipList((LPRGNDATA)&rgn, 0), DD_OK);
    EXPECT_EQ(c->SetClipList((LPRGNDATA)&rgn, 1), DDERR_INVALIDPARAMS);
    rgn.h.nCount = 2;  // more rectangles than the buffer size says
    EXPECT_EQ(c->SetClipList((LPRGNDATA)&rgn, 0), DDERR_INVALIDCLIPLIST);
    rgn.h.nCount = 1;
    rgn.h.iType = 2;
    EXPECT_EQ(c->SetClipList((LPRGNDATA)&rgn, 0), DDERR_INVALIDPARAMS);
    rgn.h.iType = RDH_RECTANGLES;
    rgn.h.dwSize = 16;
    EXPECT_EQ(c->SetClipList((LPRGNDATA)&rgn, 0), DDERR_INVALIDPARAMS);
    rgn.h.dwSize = sizeof(RGNDATAHEADER);
    rgn.r[0] = R(5, 0, 2, 10);
    EXPECT_EQ(c->SetClipList((LPRGNDATA)&rgn, 0), DDERR_INVALIDCLIPLIST);
    c->Release();
}

// A region whose buffer size is given as 0 ("not known") is taken by its count, and clips.
TEST_F(BltTest, ClipListOfUnknownBufferSizeIsTakenByItsCount) {
    IDirectDrawClipper* c = nullptr;
    ASSERT_EQ(dd->CreateClipper(0, &c, NULL), DD_OK);
    TwoRectRegion rgn = region_header(2, 0);
    rgn.r[0] = R(0, 0, 1, 2);
    rgn.r[1] = R(3, 0, 4, 2);
    ASSERT_EQ(c->SetClipList((LPRGNDATA)&rgn, 0), DD_OK);
    IDirectDrawSurface* dst = make_surface(4, 2);
    ASSERT_EQ(dst->SetClipper(c), DD_OK);
    DDBLTFX fx = fill_fx(7);
    ASSERT_EQ(dst->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
    EXPECT_EQ(read_pixels(dst), (std::vector<uint16_t>{7, 0, 0, 7, 7, 0, 0, 7}));
    c->Release();
    dst->Release();
}

TEST_F(BltTest, PixelLayoutIsReportedThroughMasks) {
    struct {
        int layout555;
        DWORD r, g, b;
    } cases[] = {{0, 0xF800, 0x07E0, 0x001F}, {1, 0x7C00, 0x03E0, 0x001F}};
    for (const auto& c : cases) {
        zan_dd_set_pixel_layout(c.layout555);
        IDirectDrawSurface* s = make_surface(3, 3);
        DDSURFACEDESC d;
        memset(&d, 0, sizeof(d));
        d.dwSize = sizeof(d);
        d.dwFlags = DDSD_PIXELFORMAT;
        ASSERT_EQ(s->GetSurfaceDesc(&d), DD_OK);
        EXPECT_EQ(d.ddpfPixelFormat.dwRGBBitCount, 16u);
        EXPECT_EQ(d.ddpfPixelFormat.dwRBitMask, c.r);
        EXPECT_EQ(d.ddpfPixelFormat.dwGBitMask, c.g);
        EXPECT_EQ(d.ddpfPixelFormat.dwBBitMask, c.b);
        s->Release();
    }
    // No conversion between layouts: a blit across them is refused.
    zan_dd_set_pixel_layout(0);
    IDirectDrawSurface* a = make_surface(2, 2);
    zan_dd_set_pixel_layout(1);
    IDirectDrawSurface* b = make_surface(2, 2);
    EXPECT_EQ(b->Blt(NULL, a, NULL, 0, NULL), DDERR_INVALIDPIXELFORMAT);
    a->Release();
    b->Release();
}

TEST_F(BltTest, OffscreenRowsArePaddedAndFollowThePitch) {
    for (int w : {1, 3, 4, 10, 640}) {
        SCOPED_TRACE(w);
        IDirectDrawSurface* s = make_surface(w, 4);
        DDSURFACEDESC d;
        memset(&d, 0, sizeof(d));
        d.dwSize = sizeof(d);
        ASSERT_EQ(s->Lock(NULL, &d, DDLOCK_WAIT, NULL), DD_OK);
        EXPECT_GT(d.lPitch, (LONG)(w * 2));
        EXPECT_EQ(d.lPitch % 2, 0);
        EXPECT_NE(d.dwFlags & DDSD_LPSURFACE, 0u);
        // Row 2 written through the pitch is what a blit reads as row 2.
        uint16_t* row2 = (uint16_t*)((uint8_t*)d.lpSurface + 2 * d.lPitch);
        for (int x = 0; x < w; x++)
            row2[x] = (uint16_t)(x + 100);
        ASSERT_EQ(s->Unlock(d.lpSurface), DD_OK);
        IDirectDrawSurface* t = make_surface(w, 1);
        RECT from = R(0, 2, w, 3);
        ASSERT_EQ(t->Blt(NULL, s, &from, 0, NULL), DD_OK);
        std::vector<uint16_t> expected(w);
        for (int x = 0; x < w; x++)
            expected[x] = (uint16_t)(x + 100);
        EXPECT_EQ(read_pixels(t), expected);
        s->Release();
        t->Release();
    }
}

}  // namespace
