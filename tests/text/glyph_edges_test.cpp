// Every glyph of every font picture, through each sprite draw, at every position around each edge
// of a surface whose pitch is larger than its row: the pixels must be those of the glyph's runs
// cut to the surface, nothing may be written outside the surface (its row padding included), and
// where the glyph lies wholly inside, the draw from the ink spans and the draw from the rows of
// runs must give the same pixels.
#include <stdint.h>
#include <string.h>
#include <string>
#include <vector>

#include <zan/color/colors.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/ZANRLE.h>
#include <zan/text/ZANFont.h>

#include "support/display_fixture.h"

namespace {

enum Draw { OWN, COLORED, GRADIENT };
const char* const kDrawNames[] = {"draw_full_sprite", "draw_full_colored_sprite",
                                  "draw_vertical_gradient_sprite"};
const uint16_t kBackground = 0x0821;
const uint16_t kColor = 0xFFE0;

// The glyph's pixels laid out again from its rows of runs (not from its ink spans).
std::vector<uint16_t> decode_runs(const ZANRLE& sprite) {
    std::vector<uint16_t> out;
    for (int r = 0; r < sprite.line_count; r++) {
        const ZANRLELine& line = sprite.lines[r];
        for (int j = 0; j < line.run_count; j++)
            out.insert(out.end(), line.lengths[j], line.colors[j]);
    }
    return out;
}

class GlyphEdgeTest : public zantest::DisplayTest {
protected:
    // A surface of w x h, all pixels background; its row padding as first made is kept in
    // `padding_` to see later that no draw touched it.
    void make_target(int w, int h) {
        target_.reset(new ZANBitmap(1));
        ASSERT_EQ(target_->create(w, h, 0), 1);
        w_ = w;
        h_ = h;
        ZANLockedPixels locked;
        ASSERT_EQ(target_->lock(&locked), DD_OK);
        ASSERT_GT(locked.pitch, w) << "the surface's rows must be padded";
        pitch_ = locked.pitch;
        padding_.clear();
        for (int y = 0; y < h; y++)
            padding_.insert(padding_.end(), locked.pixels + y * pitch_ + w,
                            locked.pixels + (y + 1) * pitch_);
        target_->unlock(locked);
    }

    void fill_background() {
        ZANLockedPixels locked;
        ASSERT_EQ(target_->lock(&locked), DD_OK);
        for (int y = 0; y < h_; y++)
            for (int x = 0; x < w_; x++)
                locked.pixels[y * pitch_ + x] = kBackground;
        target_->unlock(locked);
    }

    int run(Draw draw, ZANRLE& glyph, int x, int y) {
        switch (draw) {
            case OWN:
                return glyph.draw_full_sprite(target_.get(), x, y);
            case COLORED:
                return glyph.draw_full_colored_sprite(target_.get(), x, y, kColor);
            case GRADIENT:
                return glyph.draw_vertical_gradient_sprite(target_.get(), x, y, &table_);
        }
        return -1;
    }

    // Number of surface rows that differ from the glyph at (x, y) cut to the surface; the first
    // differing pixel is described in `where`. Each expected row is the background with the
    // glyph's part of that row laid over it.
    int count_differences(Draw draw, const ZANRLE& glyph, const std::vector<uint16_t>& pixels,
                          int x, int y, std::string* where) {
        ZANLockedPixels locked;
        EXPECT_EQ(target_->lock(&locked), DD_OK);
        const std::vector<uint16_t> background((size_t)w_, kBackground);
        std::vector<uint16_t> want((size_t)w_);
        int differences = 0;
        for (int dy = 0; dy < h_; dy++) {
            memcpy(want.data(), background.data(), (size_t)w_ * 2);
            const int sy = dy - y;
            if (sy >= 0 && sy < glyph.height) {
                const uint16_t entry =
                    draw == GRADIENT ? table_.colors[sy < table_.places ? sy : table_.places - 1]
                                     : 0;
                const uint16_t* row = &pixels[(size_t)sy * glyph.width];
                for (int sx = x < 0 ? -x : 0; sx < glyph.width && x + sx < w_; sx++) {
                    const uint16_t v = row[sx];
                    if (v != 0)
                        want[x + sx] = draw == OWN ? v : draw == COLORED ? kColor : entry;
                }
            }
            const uint16_t* got = locked.pixels + dy * pitch_;
            if (memcmp(got, want.data(), (size_t)w_ * 2) == 0)
                continue;
            for (int dx = 0; dx < w_ && differences == 0; dx++) {
                if (got[dx] != want[dx])
                    *where = "pixel " + std::to_string(dx) + "," + std::to_string(dy) + " is " +
                             std::to_string(got[dx]) + ", not " + std::to_string(want[dx]);
            }
            differences++;
        }
        target_->unlock(locked);
        return differences;
    }

    std::vector<uint16_t> current_padding() {
        ZANLockedPixels locked;
        EXPECT_EQ(target_->lock(&locked), DD_OK);
        std::vector<uint16_t> out;
        for (int y = 0; y < h_; y++)
            out.insert(out.end(), locked.pixels + y * pitch_ + w_,
                       locked.pixels + (y + 1) * pitch_);
        target_->unlock(locked);
        return out;
    }

    void TearDown() override {
        target_.reset();
        zantest::DisplayTest::TearDown();
    }

    std::unique_ptr<ZANBitmap> target_;
    ZANColorGradientTable table_;
    std::vector<uint16_t> padding_;
    int w_ = 0, h_ = 0, pitch_ = 0;
};

TEST_F(GlyphEdgeTest, EveryGlyphAtEveryEdgeMatchesItsRuns) {
    const char* const fonts[] = {"arial.bmp", "swirlfont.bmp", "jungle.bmp", "oldcaps.bmp",
                                 "magik.bmp"};
    int glyphs_drawn = 0;
    int span_draws = 0;
    for (const char* name : fonts) {
        ZANFont font;
        ASSERT_EQ(font.load_file((std::string(ZAN_SOURCE_DIR) + "/assets/" + name).c_str()), 1)
            << name;
        for (int code = 0; code < ZAN_FONT_GLYPHS; code++) {
            ZANRLE& glyph = font.glyphs[code];
            if (glyph.lines == nullptr || glyph.width < 1 || glyph.height < 1)
                continue;
            ASSERT_EQ(glyph.ink.ready, 1) << name << " glyph " << code;
            const int gw = glyph.width, gh = glyph.height;
            const std::vector<uint16_t> pixels = decode_runs(glyph);
            ASSERT_EQ(pixels.size(), (size_t)gw * gh);
            // A surface 3 pixels wider and higher than the glyph: wholly inside at 4 x 4
            // places, across each edge and corner at all others below.
            make_target(gw + 3, gh + 3);
            // A table shorter than the glyph, so its last entry stands for the rows past it.
            table_.create(gh > 2 ? gh - 2 : 1, 255, 40, 0, 0, 90, 255);

            std::vector<std::pair<int, int>> places;
            for (int x = -gw; x <= w_; x++) {  // across the left and the right edge
                places.push_back({x, 1});
            }
            for (int y = -gh; y <= h_; y++) {  // across the top and the bottom edge
                places.push_back({1, y});
            }
            for (int k = 0; k <= gw || k <= gh; k++) {  // into each corner
                places.push_back({-k, -k});
                places.push_back({w_ - gw + k, -k});
                places.push_back({-k, h_ - gh + k});
                places.push_back({w_ - gw + k, h_ - gh + k});
            }
            for (Draw draw : {OWN, COLORED, GRADIENT}) {
                for (const auto& p : places) {
                    const bool inside =
                        p.first >= 0 && p.second >= 0 && p.first + gw <= w_ && p.second + gh <= h_;
                    // Inside, the ink spans draw first, then the rows of runs; across an edge
                    // only the rows of runs can.
                    for (int spans = inside ? 1 : 0; spans >= 0; spans--) {
                        glyph.ink.ready = spans;
                        fill_background();
                        EXPECT_EQ(run(draw, glyph, p.first, p.second), 1);
                        std::string where;
                        const int differences =
                            count_differences(draw, glyph, pixels, p.first, p.second, &where);
                        EXPECT_EQ(differences, 0)
                            << name << " glyph " << code << " " << kDrawNames[draw] << " at "
                            << p.first << "," << p.second << (spans ? " from spans" : " from runs")
                            << ": " << where;
                        span_draws += spans;
                        glyph.ink.ready = 1;
                        if (differences != 0)
                            return;  // one glyph's report is enough
                    }
                }
            }
            EXPECT_EQ(current_padding(), padding_) << name << " glyph " << code;
            glyphs_drawn++;
        }
    }
    // The five pictures have glyphs, and the spans drew at the 12 places inside (4 beside each
    // side edge, 4 beside the top and bottom, the 4 corners) in each of the three draws.
    EXPECT_GT(glyphs_drawn, 5 * 60);
    EXPECT_EQ(span_draws, glyphs_drawn * 3 * 12);
    EXPECT_TRUE(zantest::log_lines().empty());
}

// A sprite given a new width or height after it was encoded no longer matches its spans: the
// draws fall back to the rows of runs, which read only the encoded rows.
TEST_F(GlyphEdgeTest, SpansStandAsideWhenTheSizeChangedAfterEncoding) {
    make_target(8, 8);
    const std::vector<uint16_t> pixels = {7, 0, 7, 0, 7, 7};  // 3 x 2
    ZANRLE sprite;
    sprite.width = 3;
    sprite.height = 2;
    sprite.encode(pixels.data());
    ASSERT_EQ(sprite.ink.ready, 1);
    sprite.height = 5;
    fill_background();
    EXPECT_EQ(sprite.draw_full_sprite(target_.get(), 2, 2), 1);
    std::string where;
    sprite.height = 2;  // the model reads the encoded rows only
    EXPECT_EQ(count_differences(OWN, sprite, pixels, 2, 2, &where), 0) << where;
}

}  // namespace
