// Test support for drawing tests that compare two renderings: a display fixture with a body font
// (arial) and a capital font (magik) loaded, a text handler, and two cleared 320 x 200 bitmaps,
// `drawn` for the code under test and `expected` for the reference drawn another way.
#ifndef ZAN_TESTS_TEXT_PAIR_FIXTURE_H
#define ZAN_TESTS_TEXT_PAIR_FIXTURE_H

#include <memory>
#include <vector>

#include <zan/handler/text_handler.h>
#include <zan/text/ZANFont.h>

#include "support/display_fixture.h"

namespace zantest {

class TextPairTest : public DisplayTest {
protected:
    static const int kWidth = 320;
    static const int kHeight = 200;

    ZANFont body;
    ZANFont capital;
    std::unique_ptr<ZANBitmap> drawn;
    std::unique_ptr<ZANBitmap> expected;
    ZANTextHandler handler;

    void SetUp() override {
        DisplayTest::SetUp();
        ASSERT_EQ(body.load_file(ZAN_SOURCE_DIR "/assets/arial.bmp"), 1);
        ASSERT_EQ(capital.load_file(ZAN_SOURCE_DIR "/assets/magik.bmp"), 1);
        drawn.reset(new ZANBitmap(1));
        expected.reset(new ZANBitmap(1));
        for (ZANBitmap* b : {drawn.get(), expected.get()}) {
            ASSERT_EQ(b->create(kWidth, kHeight, 0), 1);
            ASSERT_EQ(b->set_clipper(0, 0, kWidth, kHeight), 1);
        }
        clear_both();
    }

    void TearDown() override {
        handler.clear();
        drawn.reset();
        expected.reset();
        DisplayTest::TearDown();
    }

    void clear_both() {
        fill_surface(drawn->image, 0);
        fill_surface(expected->image, 0);
    }

    std::vector<uint16_t> pixels(ZANBitmap* b) { return surface_pixels(b->image); }
};

}  // namespace zantest

#endif  // ZAN_TESTS_TEXT_PAIR_FIXTURE_H
