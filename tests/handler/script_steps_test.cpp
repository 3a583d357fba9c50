// Builder steps beyond the design's: keeping the position a text slid to, and the effects and
// callbacks carried from command to command like every other field of the script.
#include <zan/handler/text_script.h>

#include "handler_fixture.h"

namespace {

class ScriptStepsTest : public HandlerTest {
protected:
    ZANTextHandler handler;
    void TearDown() override {
        handler.clear();
        HandlerTest::TearDown();
    }
    ZANTextNode* add(ZANScript& s) {
        handler.add_text(ZANText("slide"), s.take_queue(), 0);
        ZANTextNode* node = handler.tail->node;
        node->draw = record_draw;
        return node;
    }
};

TEST_F(ScriptStepsTest, BoxCarriesIntoLaterCommandsUnlessKeepPositionSaysOtherwise) {
    // As a new user writes it: slide 200 px right, then hold. Without keep_position the box of
    // the first command is set again and the text jumps back.
    ZANScript jumps;
    jumps.node(nullptr).box(0, 640, 100);
    jumps.cmd(1000).by(ZAN_AXIS_LEFT_X, 200);
    jumps.cmd(1000);
    ZANScript stays;
    stays.node(nullptr).box(0, 640, 100);
    stays.cmd(1000).by(ZAN_AXIS_LEFT_X, 200);
    stays.cmd(1000).keep_position();
    ZANTextNode* a = add(jumps);
    ZANTextNode* b = add(stays);
    at(1500);
    handler.update();
    EXPECT_EQ(a->position[ZAN_AXIS_LEFT_X], 0.0f);
    EXPECT_EQ(b->position[ZAN_AXIS_LEFT_X], 200.0f);
    EXPECT_EQ(b->position[ZAN_AXIS_Y], 100.0f);
}

TEST_F(ScriptStepsTest, EffectsAndCallbacksCarryOnUntilChanged) {
    ZANScript s;
    s.node(nullptr).cmd(100).wave(3, 6, 900).ease(ZAN_EASE_BOUNCE_OUT);
    s.cmd(100).letters(2, 3).drop_in(-10, 300, ZAN_EASE_BACK_OUT, 50);
    s.cmd(100).tagged_only();
    s.cmd(100).no_effects().ease_motion(ZAN_EASE_SINE_IN);
    ZANTextQueue* q = s.take_queue();
    ASSERT_NE(q, nullptr);
    const ZANTextQueueEntry* e = q->head;
    EXPECT_EQ(e->command->effects.apply, ZAN_EFFECT_WAVE);
    EXPECT_EQ(e->command->fade_ease, ZAN_EASE_BOUNCE_OUT);
    e = e->next;
    EXPECT_EQ(e->command->effects.apply, ZAN_EFFECT_WAVE | ZAN_EFFECT_ARRIVE);
    EXPECT_EQ(e->command->effects.arrive_offset, 10);  // a drop comes from above
    EXPECT_EQ(e->command->effects.first, 2);
    e = e->next;
    EXPECT_EQ(e->command->effects.apply, 0);
    EXPECT_EQ(e->command->effects.wave_amplitude, 3);  // kept for {wave} tags
    e = e->next;
    EXPECT_EQ(e->command->effects.wave_amplitude, 0);
    EXPECT_EQ(e->command->motion_ease, ZAN_EASE_SINE_IN);
    EXPECT_EQ(e->command->fade_ease, ZAN_EASE_BOUNCE_OUT);
    delete q;
}

}  // namespace
