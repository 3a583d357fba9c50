// Callbacks on the virtual clock: the events of a queue in order (letters, command ends, loops,
// the end), delivery after every node has drawn, and callbacks that add and remove texts or
// call update() again.
#include <string>

#include "handler_fixture.h"

namespace {

struct Seen {
    int kind;
    const ZANTextNode* node;
    int letter;
    char character;
    size_t draws_before;  // draw records when the callback ran
};

class CallbackTest : public HandlerTest {
protected:
    ZANTextHandler handler;
    std::vector<Seen> seen;
    // What the next callback does besides recording.
    int add_on_kind = 0;
    int purge_on_kind = 0;
    int purge_level = 0;
    int update_inside = 0;

    void TearDown() override {
        handler.clear();
        HandlerTest::TearDown();
    }

    static void on_event(const ZANTextEvent* e, void* data) {
        CallbackTest* t = (CallbackTest*)data;
        t->seen.push_back({e->kind, e->node, e->letter, e->character, draw_records().size()});
        if (t->update_inside)
            t->handler.update();
        if (e->kind == t->add_on_kind) {
            t->add_on_kind = 0;
            ZANTextCommand c = hold_command(100, 7);
            ZANTextQueue* q = new ZANTextQueue;
            q->add_command(&c);
            t->handler.add_text(ZANText("added"), q, 5);
            t->handler.tail->node->draw = record_draw;
        }
        if (e->kind == t->purge_on_kind) {
            t->purge_on_kind = 0;
            t->handler.purge_level(t->purge_level);
        }
    }

    ZANTextNode* add(const char* text, std::vector<ZANTextCommand> commands, int level = 0,
                     int loop = 0) {
        ZANTextQueue* q = new ZANTextQueue;
        for (ZANTextCommand& c : commands) {
            c.callback = on_event;
            c.callback_data = this;
            c.callback_events = ZAN_EVENT_ALL;
            q->add_command(&c);
        }
        if (loop != 0)
            q->set_loop(loop);
        handler.add_text(ZANText(text), q, level);
        ZANTextNode* node = handler.tail->node;
        node->draw = record_draw;
        return node;
    }

    void frame(uint32_t t) {
        at(t);
        handler.update();
    }

    // The events seen so far as letters and words: "a b c end end!" and so on.
    std::string story() {
        std::string s;
        for (const Seen& e : seen) {
            if (!s.empty())
                s += ' ';
            switch (e.kind) {
                case ZAN_EVENT_LETTER:
                    s += e.character;
                    break;
                case ZAN_EVENT_COMMAND_END:
                    s += "end";
                    break;
                case ZAN_EVENT_QUEUE_LOOP:
                    s += "loop";
                    break;
                case ZAN_EVENT_QUEUE_END:
                    s += "done";
                    break;
            }
        }
        return s;
    }
};

ZANTextCommand typing(int duration) {
    ZANTextCommand c = hold_command(duration, 0);
    c.print_mode = ZAN_PRINT_TYPE_IN;
    return c;
}

TEST_F(CallbackTest, EventsComeInOrderOneCallPerLetter) {
    ZANTextNode* node = add("abcd", {typing(400), hold_command(100, 0)});
    frame(150);
    EXPECT_EQ(story(), "a");
    frame(350);  // two letters in one frame: two calls
    EXPECT_EQ(story(), "a b c");
    frame(450);  // the command ends (its last letter first), the next runs
    EXPECT_EQ(story(), "a b c d end");
    EXPECT_EQ(seen.back().node, node);
    EXPECT_EQ(seen[3].letter, 3);
    frame(520);  // the last command ends: the text is still there during the call
    EXPECT_EQ(story(), "a b c d end end done");
    EXPECT_EQ(handler.node_count, 0);
}

TEST_F(CallbackTest, OnlyTheAskedKindsAreDeliveredAndNoneWithoutACallback) {
    ZANTextCommand c = typing(100);
    c.callback = on_event;
    c.callback_data = this;
    c.callback_events = ZAN_EVENT_COMMAND_END;
    ZANTextQueue* q = new ZANTextQueue;
    q->add_command(&c);
    c.callback = nullptr;  // a later command without a callback says nothing
    q->add_command(&c);
    handler.add_text(ZANText("xy"), q, 0);
    for (uint32_t t = 10; t <= 300; t += 10)
        frame(t);
    EXPECT_EQ(story(), "end");
}

TEST_F(CallbackTest, LoopingQueueReportsEachTurn) {
    add("", {hold_command(100, 1), hold_command(100, 2)}, 0, -1);
    for (uint32_t t = 50; t <= 450; t += 50)
        frame(t);
    EXPECT_EQ(story(), "end end loop end end loop");
    handler.clear();
    seen.clear();
    // Two passes: the ring turns once, then the queue ends.
    zanheadless::set_time(kStart);
    add("", {hold_command(100, 1), hold_command(100, 2)}, 0, 2);
    for (uint32_t t = 50; t <= 600; t += 50)
        frame(t);
    EXPECT_EQ(story(), "end end loop end end done");
}

TEST_F(CallbackTest, CallbacksRunAfterEveryNodeHasDrawn) {
    add("a", {typing(100)});
    add("b", {hold_command(1000, 3)});
    frame(101);
    ASSERT_EQ(seen.size(), 3u);  // the letter, the end, the queue's end of the first text
    for (const Seen& e : seen)
        EXPECT_EQ(e.draws_before, draw_records().size());
    EXPECT_EQ(draw_records().back().node, handler.tail->node);  // the second text drew first
}

TEST_F(CallbackTest, ACallbackMayAddATextDrawnFromTheNextFrame) {
    add("abc", {typing(300)});
    add_on_kind = ZAN_EVENT_LETTER;
    frame(100);
    EXPECT_EQ(handler.node_count, 2);
    EXPECT_EQ(story(), "a");
    size_t draws = draw_records().size();
    frame(150);
    EXPECT_EQ(draw_records().size(), draws + 2);
    EXPECT_EQ(draw_records().back().position[ZAN_AXIS_Y], 7.0f);
}

TEST_F(CallbackTest, ACallbackMayRemoveTextsWithEventsStillPending) {
    // Both texts type three letters in the same frame; the first one's first letter removes
    // the second text (level 2): its letters are not reported, and nothing is left dangling.
    add("abc", {typing(300)}, 1);
    add("xyz", {typing(300)}, 2);
    purge_on_kind = ZAN_EVENT_LETTER;
    purge_level = 2;
    frame(301);
    EXPECT_EQ(story(), "a b c end done");
    EXPECT_EQ(handler.node_count, 0);
    // A text removing itself in the middle of its letters: the rest are dropped.
    seen.clear();
    add("pqr", {typing(300), hold_command(1000, 0)}, 3);
    purge_on_kind = ZAN_EVENT_LETTER;
    purge_level = 3;
    frame(600);
    EXPECT_EQ(story(), "p");
    EXPECT_EQ(handler.head, nullptr);
    EXPECT_EQ(handler.node_count, 0);
}

TEST_F(CallbackTest, UpdateInsideACallbackDoesNothing) {
    ZANTextNode* node = add("ab", {typing(200), hold_command(500, 0)});
    update_inside = 1;
    frame(100);
    frame(201);
    EXPECT_EQ(story(), "a b end");
    EXPECT_EQ(node->text.length, 2);
    EXPECT_EQ(draw_records().size(), 2u);
}

}  // namespace
