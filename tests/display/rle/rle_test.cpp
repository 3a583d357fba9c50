// Tests of ZANRLE: run encoding, the four draws against a pixel-by-pixel model, clipping at
// every edge of the destination, invalid destinations and failed locks.
#include <climits>
#include <functional>
#include <memory>

#include <zan/display/ZANRLE.h>

#include "support/display_fixture.h"

using zantest::clear_log;
using zantest::fill_surface;
using zantest::log_lines;
using zantest::surface_pixels;

namespace {

typedef std::vector<std::pair<uint16_t, uint16_t>> Runs;  // (value, length)

Runs runs_of(const ZANRLELine& line) {
    Runs out;
    for (int j = 0; j < line.run_count; j++) out.push_back({line.colors[j], line.lengths[j]});
    return out;
}

// The runs of a sprite laid out again as pixels.
std::vector<uint16_t> decode(const ZANRLE& sprite) {
    std::vector<uint16_t> out;
    for (int r = 0; r < sprite.height; r++)
        for (const auto& run : runs_of(sprite.lines[r])) out.insert(out.end(), run.second, run.first);
    return out;
}

TEST(RleEncode, RunsOfARow) {
    struct Case {
        std::vector<uint16_t> row;
        Runs runs;
    } cases[] = {
        {{0, 0, 5, 5, 5, 0}, {{0, 2}, {5, 3}, {0, 1}}},
        {{9, 9, 9, 9, 9, 9, 9}, {{9, 7}}},
        {{1, 2, 3, 4}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {{42}, {{42, 1}}},
        {{0, 0, 0}, {{0, 3}}},
        {{7, 0, 7}, {{7, 1}, {0, 1}, {7, 1}}},
    };
    for (const Case& c : cases) {
        ZANRLE sprite;
        sprite.width = (int)c.row.size();
        sprite.height = 1;
        EXPECT_EQ(sprite.encode(c.row.data()), 1);
        ASSERT_NE(sprite.lines, nullptr);
        EXPECT_EQ(runs_of(sprite.lines[0]), c.runs);
    }
}

TEST(RleEncode, RunsStopAtTheEndOfARow) {
    ZANRLE sprite;
    sprite.width = 3;
    sprite.height = 3;
    std::vector<uint16_t> pixels = {4, 4, 4, 4, 4, 6, 6, 6, 6};
    sprite.encode(pixels.data());
    EXPECT_EQ(runs_of(sprite.lines[0]), (Runs{{4, 3}}));
    EXPECT_EQ(runs_of(sprite.lines[1]), (Runs{{4, 2}, {6, 1}}));
    EXPECT_EQ(runs_of(sprite.lines[2]), (Runs{{6, 3}}));
}

// A picture of a few values at pseudo-random places: every row's runs are non-empty, add up to
// the width, differ from their neighbours, and give the picture back.
TEST(RleEncode, InvariantsOverAMixedPicture) {
    const int w = 37, h = 11;
    std::vector<uint16_t> pixels(w * h);
    uint32_t seed = 12345;
    for (auto& p : pixels) {
        seed = seed * 1103515245u + 12345u;
        p = (uint16_t)((seed >> 16) % 4 == 0 ? (seed >> 20) % 3 : 0);
    }
    ZANRLE sprite;
    sprite.width = w;
    sprite.height = h;
    sprite.encode(pixels.data());
    for (int r = 0; r < h; r++) {
        const ZANRLELine& line = sprite.lines[r];
        ASSERT_GE(line.run_count, 1);
        int sum = 0;
        for (int j = 0; j < line.run_count; j++) {
            EXPECT_GE(line.lengths[j], 1);
            if (j > 0) {
                EXPECT_NE(line.colors[j], line.colors[j - 1]);
            }
            sum += line.lengths[j];
        }
        EXPECT_EQ(sum, w);
    }
    EXPECT_EQ(decode(sprite), pixels);

    // Encoding again replaces the rows (the old ones are freed).
    std::vector<uint16_t> flat(w * h, 3);
    sprite.encode(flat.data());
    EXPECT_EQ(runs_of(sprite.lines[h - 1]), (Runs{{3, (uint16_t)w}}));
}

// The runs and the ink spans of pictures of every width from 1 to 40 (rows that end inside and
// on the edge of the encoder's 8-pixel steps) and several densities of ink, rows ending and
// starting in ink included: both give the picture back, the spans hold exactly the non-zero
// pixels, and the runs are as few as can be.
TEST(RleEncode, RunsAndInkOverWidthsAndDensities) {
    uint32_t seed = 99;
    for (int w = 1; w <= 40; w++) {
        for (int density = 0; density <= 4; density++) {
            SCOPED_TRACE("width " + std::to_string(w) + ", density " + std::to_string(density));
            const int h = 1 + (w * 7 + density) % 9;
            std::vector<uint16_t> pixels((size_t)w * h);
            for (auto& p : pixels) {
                seed = seed * 1103515245u + 12345u;
                // Density 0: no ink; 4: ink everywhere; between: runs of a few values.
                const bool inked = density == 4 || (int)((seed >> 16) % 4) < density;
                p = inked ? (uint16_t)(1 + (seed >> 24) % 3) : 0;
            }
            ZANRLE sprite;
            sprite.width = w;
            sprite.height = h;
            ASSERT_EQ(sprite.encode(pixels.data()), 1);
            EXPECT_EQ(decode(sprite), pixels);
            for (int r = 0; r < h; r++) {
                for (int j = 1; j < sprite.lines[r].run_count; j++) {
                    EXPECT_NE(sprite.lines[r].colors[j], sprite.lines[r].colors[j - 1]);
                }
            }
            ASSERT_EQ(sprite.ink.ready, 1);
            std::vector<uint16_t> from_spans(pixels.size(), 0);
            const uint16_t* ink = sprite.ink.pixels;
            for (int i = 0; i < sprite.ink.span_count; i++) {
                const ZANRLESpan& span = sprite.ink.spans[i];
                ASSERT_LT(span.row, h);
                ASSERT_LE(span.x + span.length, w);
                ASSERT_GE(span.length, 1);
                for (int k = 0; k < span.length; k++) {
                    EXPECT_NE(*ink, 0);
                    from_spans[(size_t)span.row * w + span.x + k] = *ink++;
                }
                // Spans are as long as they can be: no ink just before or after one.
                if (span.x > 0) {
                    EXPECT_EQ(pixels[(size_t)span.row * w + span.x - 1], 0);
                }
                if (span.x + span.length < w) {
                    EXPECT_EQ(pixels[(size_t)span.row * w + span.x + span.length], 0);
                }
            }
            EXPECT_EQ(from_spans, pixels);
        }
    }
}

TEST(RleEncode, ARunLongerThanSixteenBitsIsSplit) {
    const int w = 70000;
    std::vector<uint16_t> row(w, 3);
    ZANRLE sprite;
    sprite.width = w;
    sprite.height = 1;
    sprite.encode(row.data());
    EXPECT_EQ(runs_of(sprite.lines[0]), (Runs{{3, 65535}, {3, (uint16_t)(w - 65535)}}));
}

// The owner sets a new size before encoding again: the old rows go by their own count, whatever
// the new height, and a sprite given a new height without being encoded again is freed whole.
TEST(RleEncode, NewSizeBeforeEncodingAgain) {
    const int heights[][2] = {{1, 6}, {6, 1}, {3, 0}, {0, 4}};
    for (const auto& h : heights) {
        SCOPED_TRACE(std::to_string(h[0]) + " rows, then " + std::to_string(h[1]));
        ZANRLE sprite;
        sprite.width = 2;
        sprite.height = h[0];
        std::vector<uint16_t> first((size_t)2 * h[0], 7);
        sprite.encode(first.data());
        sprite.height = h[1];
        std::vector<uint16_t> second((size_t)2 * h[1] + 2, 9);
        EXPECT_EQ(sprite.encode(second.data()), 1);
        if (h[1] > 0) {
            ASSERT_NE(sprite.lines, nullptr);
            EXPECT_EQ(runs_of(sprite.lines[h[1] - 1]), (Runs{{9, 2}}));
        } else {
            EXPECT_EQ(sprite.lines, nullptr);
        }
        sprite.height = h[0] + h[1] + 5;  // destroyed with a height it was never encoded at
    }
}

TEST(RleEncode, NothingToEncode) {
    ZANRLE sprite;
    sprite.width = 0;
    sprite.height = 4;
    uint16_t pixel = 1;
    EXPECT_EQ(sprite.encode(&pixel), 1);
    EXPECT_EQ(sprite.lines, nullptr);
}

TEST(RleLine, SetRunsCopiesExactly) {
    ZANRLELine line;
    uint16_t values[] = {1, 2, 3, 4};
    uint16_t lengths[] = {5, 6, 7, 8};
    line.set_runs(2, values, lengths);
    EXPECT_EQ(runs_of(line), (Runs{{1, 5}, {2, 6}}));
    line.set_runs(3, values + 1, lengths + 1);
    EXPECT_EQ(runs_of(line), (Runs{{2, 6}, {3, 7}, {4, 8}}));
}

enum Draw { FULL_BLIT, SPRITE, COLORED, GRADIENT };
const char* kDrawNames[] = {"full_blit", "draw_full_sprite", "draw_full_colored_sprite",
                            "draw_vertical_gradient_sprite"};

class RleDrawTest : public zantest::DisplayTest {
protected:
    static constexpr int W = 16, H = 8;
    static constexpr uint16_t kBackground = 0x1111;
    static constexpr uint16_t kColor = 0xFFE0;  // RGB16(255, 255, 0) on 5-6-5

    void SetUp() override {
        zantest::DisplayTest::SetUp();
        target_.reset(new ZANBitmap(1));
        ASSERT_EQ(target_->create(W, H, 0), 1);
        gradient_.create(8, 255, 0, 0, 0, 0, 255);
    }

    void TearDown() override {
        target_.reset();
        zantest::DisplayTest::TearDown();
    }

    // Fills the surface, padding included, with the background, so that a write past the right
    // edge of a row shows up in the padding.
    void fill_with_padding() {
        DDSURFACEDESC ddsd;
        memset(&ddsd, 0, sizeof(ddsd));
        ddsd.dwSize = sizeof(ddsd);
        ASSERT_EQ(target_->image->Lock(nullptr, &ddsd, DDLOCK_WAIT, nullptr), DD_OK);
        pitch_ = ddsd.lPitch >> 1;
        uint16_t* p = (uint16_t*)ddsd.lpSurface;
        for (int i = 0; i < pitch_ * H; i++) p[i] = kBackground;
        target_->image->Unlock(ddsd.lpSurface);
    }

    void expect_padding_untouched(const char* what) {
        DDSURFACEDESC ddsd;
        memset(&ddsd, 0, sizeof(ddsd));
        ddsd.dwSize = sizeof(ddsd);
        ASSERT_EQ(target_->image->Lock(nullptr, &ddsd, DDLOCK_WAIT, nullptr), DD_OK);
        const uint16_t* p = (const uint16_t*)ddsd.lpSurface;
        for (int y = 0; y < H; y++)
            for (int x = W; x < pitch_; x++)
                EXPECT_EQ(p[y * pitch_ + x], kBackground) << what << " padding " << x << "," << y;
        target_->image->Unlock(ddsd.lpSurface);
    }

    int run(Draw draw, ZANRLE& sprite, ZANBitmap* destination, int x, int y) {
        switch (draw) {
            case FULL_BLIT: return sprite.full_blit(destination, x, y);
            case SPRITE: return sprite.draw_full_sprite(destination, x, y);
            case COLORED: return sprite.draw_full_colored_sprite(destination, x, y, kColor);
            case GRADIENT: return sprite.draw_vertical_gradient_sprite(destination, x, y, &gradient_);
        }
        return -1;
    }

    // What the draw should leave: each sprite pixel that lands on the surface, in the draw's
    // value, transparent pixels (0) left out except by full_blit.
    std::vector<uint16_t> model(Draw draw, int w, int h, const std::vector<uint16_t>& pixels,
                                int x, int y) {
        std::vector<uint16_t> out(W * H, kBackground);
        for (int sy = 0; sy < h; sy++) {
            for (int sx = 0; sx < w; sx++) {
                long long dx = (long long)x + sx, dy = (long long)y + sy;
                if (dx < 0 || dx >= W || dy < 0 || dy >= H) continue;
                uint16_t v = pixels[sy * w + sx];
                if (draw != FULL_BLIT && v == 0) continue;
                if (draw == COLORED) v = kColor;
                if (draw == GRADIENT) v = gradient_.colors[sy];
                out[dy * W + dx] = v;
            }
        }
        return out;
    }

    std::unique_ptr<ZANBitmap> target_;
    ZANColorGradientTable gradient_;
    int pitch_ = 0;
};

TEST_F(RleDrawTest, TheDesignRowInEachDraw) {
    ASSERT_EQ(RGB16(255, 255, 0), kColor);
    std::vector<uint16_t> row = {0, 0, 5, 5, 5, 0};
    ZANRLE sprite;
    sprite.width = 6;
    sprite.height = 1;
    sprite.encode(row.data());
    for (Draw draw : {FULL_BLIT, SPRITE, COLORED, GRADIENT}) {
        fill_surface(target_->image, kBackground);
        EXPECT_EQ(run(draw, sprite, target_.get(), 3, 2), 1);
        std::vector<uint16_t> got = surface_pixels(target_->image);
        uint16_t opaque = draw == COLORED ? kColor : draw == GRADIENT ? gradient_.colors[0] : 5;
        uint16_t clear = draw == FULL_BLIT ? 0 : kBackground;
        std::vector<uint16_t> want_row = {clear, clear, opaque, opaque, opaque, clear};
        for (int i = 0; i < 6; i++) EXPECT_EQ(got[2 * W + 3 + i], want_row[i]) << kDrawNames[draw] << i;
        EXPECT_EQ(got[2 * W + 2], kBackground);
        EXPECT_EQ(got[2 * W + 9], kBackground);
        EXPECT_EQ(got[1 * W + 5], kBackground);
    }
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(RleDrawTest, GradientGivesEachRowItsEntry) {
    const int w = 4, h = 5;
    std::vector<uint16_t> pixels = {1, 0, 2, 3, 4, 4, 4, 4, 0, 0, 0, 9, 7, 8, 0, 0, 1, 1, 1, 1};
    ZANRLE sprite;
    sprite.width = w;
    sprite.height = h;
    sprite.encode(pixels.data());
    fill_with_padding();
    sprite.draw_vertical_gradient_sprite(target_.get(), 2, 1, &gradient_);
    EXPECT_EQ(surface_pixels(target_->image), model(GRADIENT, w, h, pixels, 2, 1));
    // All entries of the gradient differ, so each row shows its own.
    for (int r = 1; r < h; r++) EXPECT_NE(gradient_.colors[r], gradient_.colors[r - 1]);
}

TEST_F(RleDrawTest, GradientShorterThanTheSpriteUsesItsLastEntry) {
    ZANColorGradientTable short_table;
    short_table.create(2, 255, 255, 255, 0, 0, 0);
    std::vector<uint16_t> pixels(3 * 4, 6);
    ZANRLE sprite;
    sprite.width = 3;
    sprite.height = 4;
    sprite.encode(pixels.data());
    fill_surface(target_->image, kBackground);
    EXPECT_EQ(sprite.draw_vertical_gradient_sprite(target_.get(), 0, 0, &short_table), 1);
    std::vector<uint16_t> got = surface_pixels(target_->image);
    EXPECT_EQ(got[0 * W], short_table.colors[0]);
    EXPECT_EQ(got[1 * W], short_table.colors[1]);
    EXPECT_EQ(got[2 * W], short_table.colors[1]);
    EXPECT_EQ(got[3 * W + 2], short_table.colors[1]);

    // No table: nothing drawn.
    fill_surface(target_->image, kBackground);
    EXPECT_EQ(sprite.draw_vertical_gradient_sprite(target_.get(), 0, 0, nullptr), 1);
    EXPECT_EQ(surface_pixels(target_->image), std::vector<uint16_t>(W * H, kBackground));
}

// A sprite crossing each edge and corner, or wholly outside, in every draw: only its part on
// the surface is drawn and nothing is written past a row's end.
TEST_F(RleDrawTest, ClippedAtEveryEdge) {
    const int w = 5, h = 4;
    std::vector<uint16_t> pixels = {1, 1, 0, 2, 2, 3, 0, 0, 0, 3, 4, 4, 4, 4, 4, 0, 5, 6, 7, 0};
    ZANRLE sprite;
    sprite.width = w;
    sprite.height = h;
    sprite.encode(pixels.data());
    const int places[][2] = {
        {-2, 2},  {-4, 2},  {13, 2},  {15, 2},  {5, -2},  {5, -3}, {5, 6},
        {5, 7},   {-3, -2}, {14, -1}, {-1, 6},  {13, 5},  {0, 0}, {W - w, H - h},
        {-5, 2},  {W, 2},   {5, -4},  {5, H},   {-100, -100}, {1000, 1000},
        {INT_MIN, 0}, {INT_MAX, 0}, {0, INT_MIN}, {0, INT_MAX}, {INT_MAX - 2, INT_MAX - 2},
    };
    for (Draw draw : {FULL_BLIT, SPRITE, COLORED, GRADIENT}) {
        for (const auto& p : places) {
            fill_with_padding();
            EXPECT_EQ(run(draw, sprite, target_.get(), p[0], p[1]), 1);
            EXPECT_EQ(surface_pixels(target_->image), model(draw, w, h, pixels, p[0], p[1]))
                << kDrawNames[draw] << " at " << p[0] << "," << p[1];
            expect_padding_untouched(kDrawNames[draw]);
        }
    }
    EXPECT_TRUE(log_lines().empty());
}

// A height raised after encoding does not make the draws read rows that were never encoded.
TEST_F(RleDrawTest, RaisedHeightDrawsOnlyTheEncodedRows) {
    std::vector<uint16_t> pixels = {4, 0, 4, 0, 4, 4};
    ZANRLE sprite;
    sprite.width = 3;
    sprite.height = 2;
    sprite.encode(pixels.data());
    sprite.height = 7;
    for (Draw draw : {FULL_BLIT, SPRITE, COLORED, GRADIENT}) {
        fill_with_padding();
        EXPECT_EQ(run(draw, sprite, target_.get(), 1, 1), 1);
        EXPECT_EQ(surface_pixels(target_->image), model(draw, 3, 2, pixels, 1, 1))
            << kDrawNames[draw];
        expect_padding_untouched(kDrawNames[draw]);
    }
}

TEST_F(RleDrawTest, InvalidDestination) {
    ZANRLE sprite;
    sprite.width = 2;
    sprite.height = 1;
    uint16_t row[] = {1, 2};
    sprite.encode(row);
    ZANBitmap invalid(1);
    const char* lines[] = {
        "ZANRLE - ZANRLE::full_blit() - Error blitting: Destination surface invalid!",
        "ZANRLE - ZANRLE::draw_full_sprite() - Error blitting: Destination surface invalid!",
        "ZANRLE - ZANRLE::draw_full_colored_sprite() - Error blitting: Destination surface "
        "invalid!",
        "ZANRLE - ZANRLE::draw_vertical_gradient_sprite() - Error blitting: Destination surface "
        "invalid!",
    };
    for (Draw draw : {FULL_BLIT, SPRITE, COLORED, GRADIENT}) {
        for (ZANBitmap* destination : {&invalid, (ZANBitmap*)nullptr}) {
            clear_log();
            EXPECT_EQ(run(draw, sprite, destination, 0, 0), 0);
            EXPECT_EQ(log_lines(), std::vector<std::string>{lines[draw]});
        }
    }
}

// A failed Lock draws nothing and leaves nothing locked; only full_blit and draw_full_sprite
// report it. A failed Unlock is reported by the same two.
TEST_F(RleDrawTest, FailedLockAndUnlock) {
    ZANRLE sprite;
    sprite.width = 2;
    sprite.height = 1;
    uint16_t row[] = {1, 2};
    sprite.encode(row);
    const char* lock_lines[] = {
        "ZANRLE - ZANRLE::full_blit() - Destination->image->Lock(NULL, &ddsd, DDLOCK_WAIT | "
        "DDLOCK_SURFACEMEMORYPTR, NULL); - DDERR_SURFACELOST ",
        "ZANRLE - ZANRLE::draw_full_sprite() - Destination->image->Lock(NULL, &ddsd, DDLOCK_WAIT "
        "| DDLOCK_SURFACEMEMORYPTR, NULL); - DDERR_SURFACELOST ",
        nullptr, nullptr};
    const char* unlock_lines[] = {
        "ZANRLE - ZANRLE::full_blit() - Destination->image->Unlock(ddsd.lpSurface); - "
        "DDERR_NOTLOCKED ",
        "ZANRLE - ZANRLE::draw_full_sprite() - Destination->image->Unlock(ddsd.lpSurface); - "
        "DDERR_NOTLOCKED ",
        nullptr, nullptr};
    for (Draw draw : {FULL_BLIT, SPRITE, COLORED, GRADIENT}) {
        fill_surface(target_->image, kBackground);
        clear_log();
        zan_dd_inject_fault("Lock", DDERR_SURFACELOST, 1);
        dd_result = 12345;
        EXPECT_EQ(run(draw, sprite, target_.get(), 0, 0), 1);
        std::vector<std::string> want;
        if (lock_lines[draw]) want.push_back(lock_lines[draw]);
        EXPECT_EQ(log_lines(), want) << kDrawNames[draw];
        // Only the two draws that test the result keep it.
        EXPECT_EQ(dd_result, lock_lines[draw] ? DDERR_SURFACELOST : 12345) << kDrawNames[draw];
        EXPECT_EQ(surface_pixels(target_->image), std::vector<uint16_t>(W * H, kBackground))
            << kDrawNames[draw];

        clear_log();
        zan_dd_inject_fault("Unlock", DDERR_NOTLOCKED, 1);
        dd_result = 12345;
        EXPECT_EQ(run(draw, sprite, target_.get(), 0, 0), 1);
        want.clear();
        if (unlock_lines[draw]) want.push_back(unlock_lines[draw]);
        EXPECT_EQ(log_lines(), want) << kDrawNames[draw];
        EXPECT_EQ(dd_result, unlock_lines[draw] ? DDERR_NOTLOCKED : 12345) << kDrawNames[draw];
        zan_dd_clear_faults();
        // The failed Unlock was tried again: the surface is not left locked.
        EXPECT_EQ(target_->image->Unlock(nullptr), DDERR_NOTLOCKED) << kDrawNames[draw];
        // The draw itself went through (its Unlock fault aside).
        EXPECT_NE(zantest::pixel_at(target_->image, 1, 0), kBackground) << kDrawNames[draw];

        // Every Unlock fails (the first and the 15 tries again): the surface is restored, which
        // ends the lock, with one line; the draw's pixels stay and the next draw goes through.
        fill_surface(target_->image, kBackground);
        clear_log();
        zan_dd_inject_fault("Unlock", DDERR_NOTLOCKED, 16);
        EXPECT_EQ(run(draw, sprite, target_.get(), 0, 0), 1);
        want.clear();
        if (unlock_lines[draw]) want.push_back(unlock_lines[draw]);
        want.push_back(
            "ZANBitmap - ZANBitmap::unlock_again():  Unlock keeps failing; the surface was "
            "restored");
        EXPECT_EQ(log_lines(), want) << kDrawNames[draw];
        EXPECT_EQ(zan_dd_locked_surfaces(), 0) << kDrawNames[draw];
        EXPECT_NE(zantest::pixel_at(target_->image, 1, 0), kBackground) << kDrawNames[draw];
        fill_surface(target_->image, kBackground);
        clear_log();
        EXPECT_EQ(run(draw, sprite, target_.get(), 0, 0), 1);
        EXPECT_EQ(log_lines(), std::vector<std::string>()) << kDrawNames[draw];
        EXPECT_NE(zantest::pixel_at(target_->image, 1, 0), kBackground) << kDrawNames[draw];
        zan_dd_clear_faults();
    }
}

TEST_F(RleDrawTest, LoadFile) {
    ZANRLE sprite;
    sprite.width = 1;
    sprite.height = 1;
    uint16_t one = 4;
    sprite.encode(&one);
    EXPECT_EQ(sprite.load_file("missing.bmp"), 0);
    EXPECT_EQ(sprite.width, 1);
    ASSERT_NE(sprite.lines, nullptr);
    EXPECT_EQ(runs_of(sprite.lines[0]), (Runs{{4, 1}}));

    // Black, red, red / white, black, black on 5-6-5.
    zantest::write_bmp24("sprite.bmp", 3, 2,
                         {0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(sprite.load_file("sprite.bmp"), 1);
    EXPECT_EQ(sprite.width, 3);
    EXPECT_EQ(sprite.height, 2);
    EXPECT_EQ(runs_of(sprite.lines[0]), (Runs{{0, 1}, {0xF800, 2}}));
    EXPECT_EQ(runs_of(sprite.lines[1]), (Runs{{0xFFFF, 1}, {0, 2}}));
}

}  // namespace
