// Command queues and the handler on the virtual clock: loops and their log lines, rings that
// grow, moving queues, levels, removal of finished nodes, pause and resume.
#include "handler_fixture.h"

namespace {

// Log lines the queues and the handler are expected to emit; tests compare the whole log, in
// order, against lists built from these.
const char* const kLooping = "Looping queue, not removing node";
const char* const kLoopCompleted = "Loop completed";
const char* const kPurge = "void ZANTextHandler::purge_level( int level )";
const char* const kRemoving = "Removing node...";

// Fixture that gives each test its own handler, separate from the global text_handler, and drives
// it on the virtual clock through at() and update().
class QueueTest : public HandlerTest {
protected:
    ZANTextHandler handler;

    // Clears the handler before the base fixture tears down, so nodes a test leaves running never
    // outlive it.
    void TearDown() override {
        handler.clear();
        HandlerTest::TearDown();
    }

    // Appends a node running `queue` at `level` and swaps its draw callback for record_draw, so
    // each draw of the node lands in draw_records(); the queue is handed to the handler and never
    // deleted here.
    ZANTextNode* add_queue(ZANTextQueue* queue, int level = 0, const char* text = "text") {
        handler.add_text(ZANText(text), queue, level);
        // add_text appends, so the new node is always the tail of the handler's list.
        ZANTextNode* node = handler.tail->node;
        node->draw = record_draw;
        return node;
    }

    // Runs frames every `step` ms up to `until` and gives the y of each drawn frame, with runs of
    // equal values collapsed: the order in which the commands ran.
    std::vector<int> run_sequence(uint32_t step, uint32_t until) {
        std::vector<int> seq;
        // Frames fall at step, 2*step, ... up to and including `until`; step 10 and until 600 give
        // 60 updates, the last at 600.
        for (uint32_t t = step; t <= until; t += step) {
            // Only the draws made by this frame's update are read, starting from the count taken
            // before it.
            size_t before = draw_records().size();
            at(t);
            handler.update();
            for (size_t i = before; i < draw_records().size(); i++) {
                int y = (int)draw_records()[i].position[ZAN_AXIS_Y];
                // Neighbouring draws with the same y merge, so 1,1,1,2,2 becomes 1,2; the tests
                // give adjacent commands different ys so each command shows up once per run.
                if (seq.empty() || seq.back() != y)
                    seq.push_back(y);
            }
        }
        return seq;
    }
};

// Builds a heap queue from the commands in order; add_command copies each one, so the vector's
// temporaries may go away once this returns.
ZANTextQueue* queue_of(std::vector<ZANTextCommand> commands) {
    ZANTextQueue* queue = new ZANTextQueue;
    for (const ZANTextCommand& c : commands)
        queue->add_command(&c);
    return queue;
}

// The ys of the commands of a queue, from the head, following `next` at most `limit` times.
std::vector<int> queue_ys(const ZANTextQueue& queue, int limit) {
    std::vector<int> ys;
    const ZANTextQueueEntry* e = queue.head;
    // On a looped queue `next` never reaches null, so `limit` is the only stop there: a ring of
    // 1,2,3 read with limit 7 gives 1,2,3,1,2,3,1.
    for (int i = 0; e != nullptr && i < limit; i++, e = e->next) {
        ys.push_back(e->command->position[ZAN_AXIS_Y]);
    }
    return ys;
}

// A default-built command must equal an all-zero byte image of the type, pointers included.
TEST(CommandTest, DefaultCommandIsAllZero) {
    ZANTextCommand c;
    ZANTextCommand zero;
    memset((void*)&zero, 0, sizeof(zero));
    EXPECT_EQ(memcmp((const void*)&c, (const void*)&zero, sizeof(c)), 0);
    EXPECT_EQ(c.font, nullptr);
    EXPECT_EQ(c.surface, nullptr);
}

TEST(CommandTest, QueuedCopiesAreIndependentOfTheCallersRecord) {
    ZANTextQueue queue;
    ZANTextCommand c = hold_command(100, 1);
    queue.add_command(&c);
    // Changing the caller's record after the first add must leave the queued copy untouched; the
    // second add takes the changed values.
    c.duration = 555;
    c.position[ZAN_AXIS_Y] = 2;
    queue.add_command(&c);
    ASSERT_NE(queue.head, queue.tail);
    EXPECT_EQ(queue.head->command->duration, 100);
    EXPECT_EQ(queue.head->command->position[ZAN_AXIS_Y], 1);
    EXPECT_EQ(queue.tail->command->duration, 555);
    EXPECT_NE(queue.head->command, &c);
    // A null command is refused with 0 and adds nothing, so the queue still reads 1,2.
    EXPECT_EQ(queue.add_command(nullptr), 0);
    EXPECT_EQ(queue_ys(queue, 10), (std::vector<int>{1, 2}));
}

// A two-command queue with set_loop(2) runs A, B, A, B and then ends; the log must hold exactly
// the five lines below, in that order.
TEST_F(QueueTest, TwoCommandsLoopingTwiceRunTwiceWithTheirLogLines) {
    ZANTextQueue* q = queue_of({hold_command(100, 1), hold_command(200, 2)});
    q->set_loop(2);
    add_queue(q);
    // A 0..100, B 100..300, A 300..400, B 400..600.
    EXPECT_EQ(run_sequence(10, 600), (std::vector<int>{1, 2, 1, 2}));
    // At 600 the last command's end time is reached but not passed, so the node still lives.
    EXPECT_EQ(handler.node_count, 1);
    size_t drawn = draw_records().size();
    // One millisecond past the end, the node is removed in the same update without a further draw.
    at(601);
    handler.update();
    EXPECT_EQ(draw_records().size(), drawn);  // not drawn in the update in which it ends
    EXPECT_EQ(handler.node_count, 0);
    EXPECT_EQ(handler.head, nullptr);
    EXPECT_EQ(log_lines(), (std::vector<std::string>{kLooping, kLoopCompleted, kLooping, kLooping,
                                                     kLoopCompleted}));
}

// Move-by mode 2 of 100 px over 100 ms is 1 px/ms; the position restarts on the second run, so at
// 150 it reads 50, not 150.
TEST_F(QueueTest, SingleCommandLoopingOnceRunsTwice) {
    ZANTextCommand move = hold_command(100, 0);
    move.velocity_mode[ZAN_AXIS_LEFT_X] = 2;
    move.velocity[ZAN_AXIS_LEFT_X] = 100;
    ZANTextQueue* q = queue_of({move});
    q->set_loop(1);
    ZANTextNode* node = add_queue(q);
    at(150);
    handler.update();
    EXPECT_NEAR(node->position[ZAN_AXIS_LEFT_X], 50.0f, 1e-3);  // second run, 50 ms in
    at(200);
    handler.update();
    // At 200 the second run's end is reached but not passed; only the update at 201 removes the
    // node.
    EXPECT_EQ(handler.node_count, 1);
    at(201);
    handler.update();
    EXPECT_EQ(handler.node_count, 0);
    EXPECT_EQ(log_lines(), (std::vector<std::string>{kLooping, kLoopCompleted}));
}

// set_loop(0) still links the tail back to the head, yet the commands run once, the node ends
// after 200 ms and nothing is logged.
TEST_F(QueueTest, LoopZeroClosesTheRingButRunsOnceSilently) {
    ZANTextQueue* q = queue_of({hold_command(100, 1), hold_command(100, 2)});
    q->set_loop(0);
    EXPECT_EQ(q->tail->next, q->head);
    add_queue(q);
    EXPECT_EQ(run_sequence(10, 200), (std::vector<int>{1, 2}));
    at(201);
    handler.update();
    EXPECT_EQ(handler.node_count, 0);
    EXPECT_TRUE(log_lines().empty());
}

// At level 3 an endless ring of two 100 ms commands runs through 200 frames of 50 ms: 10000 ms is
// 100 commands, so the sequence holds 100 alternating ys.
TEST_F(QueueTest, EndlessLoopLivesUntilPurged) {
    ZANTextQueue* q = queue_of({hold_command(100, 1), hold_command(100, 2)});
    q->set_loop(-1);
    add_queue(q, 3);
    std::vector<int> seq = run_sequence(50, 10000);
    EXPECT_EQ(seq.size(), 100u);
    EXPECT_EQ(handler.node_count, 1);
    std::vector<std::string> lines = log_lines();
    ASSERT_EQ(lines.size(), 99u);  // one per command change, never "Loop completed"
    for (const std::string& l : lines)
        EXPECT_EQ(l, kLooping);
    handler.purge_level(3);
    EXPECT_EQ(handler.node_count, 0);
    EXPECT_EQ(handler.head, nullptr);
    lines = log_lines();
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines[99], kPurge);
    EXPECT_EQ(lines[100], kRemoving);
}

// Commands added after set_loop(-1) are spliced into the ring, so the tail's next is still the
// head and the head's prev is still the tail.
TEST_F(QueueTest, CommandsAddedAfterSetLoopJoinTheRing) {
    ZANTextQueue* q = queue_of({hold_command(100, 1)});
    q->set_loop(-1);
    ZANTextCommand b = hold_command(100, 2);
    ZANTextCommand c = hold_command(100, 3);
    q->add_command(&b);
    q->add_command(&c);
    EXPECT_EQ(q->tail->next, q->head);
    EXPECT_EQ(q->head->prev, q->tail);
    EXPECT_EQ(queue_ys(*q, 7), (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
    add_queue(q);
    // 600 ms at 100 ms per command runs the three-command ring twice.
    EXPECT_EQ(run_sequence(50, 600), (std::vector<int>{1, 2, 3, 1, 2, 3}));
}

// A command added after set_loop(2) joins both passes: 1,2 twice over 400 ms, and the node is gone
// one millisecond after that.
TEST_F(QueueTest, CommandAddedToAFiniteLoopRunsInEveryPass) {
    ZANTextQueue* q = queue_of({hold_command(100, 1)});
    q->set_loop(2);
    ZANTextCommand b = hold_command(100, 2);
    q->add_command(&b);
    add_queue(q);
    EXPECT_EQ(run_sequence(50, 400), (std::vector<int>{1, 2, 1, 2}));
    at(401);
    handler.update();
    EXPECT_EQ(handler.node_count, 0);
}

// append_queue moves the other queue's commands to the end of this one and leaves the other empty;
// as neither queue loops, the chain ends in null and nothing is logged.
TEST_F(QueueTest, AppendQueueMovesEveryCommandInOrder) {
    ZANTextQueue* mine = queue_of({hold_command(100, 1)});
    ZANTextQueue other;
    ZANTextCommand c;
    for (int y = 2; y <= 4; y++) {
        c = hold_command(100, y);
        other.add_command(&c);
    }
    mine->append_queue(&other);
    EXPECT_EQ(other.head, nullptr);
    EXPECT_EQ(other.tail, nullptr);
    EXPECT_EQ(queue_ys(*mine, 10), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(mine->tail->next, nullptr);
    add_queue(mine);
    EXPECT_EQ(run_sequence(50, 400), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(log_lines().empty());
}

// After advance() the ring starts at the second command, so appending takes 2,3,1, each once; the
// appended chain ends, since a limit of 10 reads exactly three, and the emptied source loses its
// loop count.
TEST_F(QueueTest, AppendFromALoopingQueueTakesEachCommandOnce) {
    ZANTextQueue mine;
    ZANTextQueue other;
    ZANTextCommand c;
    for (int y = 1; y <= 3; y++) {
        c = hold_command(100, y);
        other.add_command(&c);
    }
    other.set_loop(-1);
    other.advance();  // the ring now runs from the second command
    mine.append_queue(&other);
    EXPECT_EQ(other.head, nullptr);
    EXPECT_EQ(other.loop_count, 0);
    EXPECT_EQ(queue_ys(mine, 10), (std::vector<int>{2, 3, 1}));
    mine.append_queue(&mine);  // onto itself: nothing to move
    EXPECT_EQ(queue_ys(mine, 10), (std::vector<int>{2, 3, 1}));
}

// set_loop on an empty queue returns 0 and sets no count, so a command added later forms no ring,
// and advance() on the single entry empties the queue.
TEST_F(QueueTest, SetLoopOnAnEmptyQueueChangesNothing) {
    ZANTextQueue q;
    EXPECT_EQ(q.set_loop(3), 0);
    EXPECT_EQ(q.loop_count, 0);
    ZANTextCommand c = hold_command(100, 1);
    q.add_command(&c);
    EXPECT_EQ(q.head->next, nullptr);
    q.advance();
    EXPECT_EQ(q.head, nullptr);
    EXPECT_TRUE(log_lines().empty());
}

// clear() must release a ring stopped after an advance, reset the loop count, and leave the queue
// usable as a plain queue; the test deletes it, as it was never handed to a handler.
TEST_F(QueueTest, ClearReleasesARingStoppedAnywhere) {
    ZANTextQueue* q = queue_of({hold_command(100, 1), hold_command(100, 2), hold_command(1, 3)});
    q->set_loop(5);
    q->advance();
    q->clear();
    EXPECT_EQ(q->head, nullptr);
    EXPECT_EQ(q->tail, nullptr);
    EXPECT_EQ(q->loop_count, 0);
    // Reusable afterwards as a plain queue.
    ZANTextCommand c = hold_command(100, 9);
    q->add_command(&c);
    EXPECT_EQ(queue_ys(*q, 5), (std::vector<int>{9}));
    delete q;
}

// The node with an empty queue is dropped in the first update without a draw, leaving only the
// other node, drawn once.
TEST_F(QueueTest, EmptyQueueNodeIsRemovedWithoutBeingDrawn) {
    add_queue(queue_of({hold_command(1000, 1)}));
    add_queue(new ZANTextQueue);
    EXPECT_EQ(handler.node_count, 2);
    at(10);
    handler.update();
    EXPECT_EQ(handler.node_count, 1);
    ASSERT_EQ(draw_records().size(), 1u);
    EXPECT_EQ(draw_records()[0].node, handler.head->node);
    EXPECT_EQ(handler.head, handler.tail);
}

// A node added with a null queue is already finished and is removed by the next update.
TEST_F(QueueTest, NodeWithoutAQueueIsFinishedFromTheStart) {
    handler.add_text(ZANText("x"), nullptr, 0);
    EXPECT_TRUE(handler.tail->node->is_finished());
    handler.update();
    EXPECT_EQ(handler.node_count, 0);
}

// An update of an empty handler does nothing; purge_level on it still logs its own line but no
// removals.
TEST_F(QueueTest, UpdateOfAnEmptyHandlerDoesNothing) {
    handler.update();
    EXPECT_EQ(handler.node_count, 0);
    EXPECT_EQ(handler.head, nullptr);
    handler.purge_level(0);
    EXPECT_EQ(log_lines(), (std::vector<std::string>{kPurge}));
}

// Levels 0,1,0,1,1 hold a..e: purging 1 removes b, d and e, three removals, and a and c must be
// relinked both ways, with the tail moved back from e to c.
TEST_F(QueueTest, PurgeLevelRemovesExactlyThatLevel) {
    const int levels[] = {0, 1, 0, 1, 1};
    const char* texts[] = {"a", "b", "c", "d", "e"};
    for (int i = 0; i < 5; i++)
        add_queue(queue_of({hold_command(1000, i)}), levels[i], texts[i]);
    handler.purge_level(1);
    EXPECT_EQ(handler.node_count, 2);
    EXPECT_EQ(log_lines(), (std::vector<std::string>{kPurge, kRemoving, kRemoving, kRemoving}));
    ASSERT_NE(handler.head, nullptr);
    EXPECT_STREQ(handler.head->node->text.buffer, "a");
    EXPECT_STREQ(handler.tail->node->text.buffer, "c");
    EXPECT_EQ(handler.head->next, handler.tail);
    EXPECT_EQ(handler.tail->prev, handler.head);
    // The list stays usable at both ends.
    add_queue(queue_of({hold_command(1000, 5)}), 1, "f");
    EXPECT_STREQ(handler.tail->node->text.buffer, "f");
    handler.purge_level(0);
    EXPECT_EQ(handler.node_count, 1);
    EXPECT_EQ(handler.head, handler.tail);
    EXPECT_EQ(handler.head->prev, nullptr);
}

// Each node draws once per update, in the order it was added; its y equals its index.
TEST_F(QueueTest, NodesAreDrawnInTheOrderTheyWereAdded) {
    for (int i = 0; i < 4; i++)
        add_queue(queue_of({hold_command(1000, i)}));
    at(5);
    handler.update();
    ASSERT_EQ(draw_records().size(), 4u);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ((int)draw_records()[i].position[ZAN_AXIS_Y], i);
}

// Durations 100, 300 and 200: at 150 only the first has ended, at 250 the third has too, and
// clear() empties what is left.
TEST_F(QueueTest, FinishedNodesLeaveTheCount) {
    add_queue(queue_of({hold_command(100, 0)}));
    add_queue(queue_of({hold_command(300, 0)}));
    add_queue(queue_of({hold_command(200, 0)}));
    at(150);
    handler.update();
    EXPECT_EQ(handler.node_count, 2);
    at(250);
    handler.update();
    EXPECT_EQ(handler.node_count, 1);
    handler.clear();
    EXPECT_EQ(handler.node_count, 0);
    EXPECT_EQ(handler.head, nullptr);
    EXPECT_EQ(handler.tail, nullptr);
}

// Fixture whose mover() gives one 10000 ms command that moves left_x 10000 px (1 px/ms), types in
// ten characters and fades red to 250, so each value grows linearly with elapsed time.
class PauseTest : public QueueTest {
protected:
    ZANTextNode* mover() {
        ZANTextCommand move = hold_command(10000, 0);
        move.velocity_mode[ZAN_AXIS_LEFT_X] = 2;
        move.velocity[ZAN_AXIS_LEFT_X] = 10000;  // 1 px/ms
        move.print_mode = 1;
        move.fade = 1;
        move.target_colors.r1 = 250;
        return add_queue(queue_of({move}), 0, "0123456789");
    }
};

// Update at 1500, pause at 1700, resume at 6700: a 5000 ms paused span that must count neither
// toward motion nor toward the end time.
TEST_F(PauseTest, ResumeContinuesWhereThePauseStopped) {
    ZANTextNode* node = mover();
    at(1500);
    handler.update();
    at(1700);
    handler.pause();
    EXPECT_EQ(handler.paused, 1);
    at(4000);
    size_t drawn = draw_records().size();
    handler.update();
    EXPECT_EQ(draw_records().size(), drawn);  // paused: neither advanced nor drawn
    // The paused update leaves the position where the 1500 update put it.
    EXPECT_NEAR(node->position[ZAN_AXIS_LEFT_X], 1500.0f, 1e-2);
    at(6700);
    handler.resume();
    EXPECT_EQ(handler.paused, 0);
    at(6800);
    handler.update();
    // The step covers 200 ms before the pause and 100 ms after the resume.
    EXPECT_EQ(node->delta, 300);
    EXPECT_NEAR(node->position[ZAN_AXIS_LEFT_X], 1800.0f, 1e-2);
    EXPECT_EQ(node->text.length, 1);  // 10 * 1800 / 10000
    EXPECT_NEAR(node->colors[0], 45.0f, 1e-2);
    // The end moved by the paused 5000 ms.
    EXPECT_EQ(node->end_time, (int32_t)(kStart + 15000));
}

// The second pause at 3000 must not restart the span; the span from 1000 to 6000 is 5000 ms, so
// the update right after the resume steps 0 ms, where a restart at 3000 would have stepped 2000.
TEST_F(PauseTest, SecondPauseDoesNotRestartThePausedSpan) {
    ZANTextNode* node = mover();
    at(1000);
    handler.update();
    handler.pause();
    at(3000);
    handler.pause();
    at(6000);
    handler.resume();
    handler.update();
    EXPECT_EQ(node->delta, 0);
    EXPECT_NEAR(node->position[ZAN_AXIS_LEFT_X], 1000.0f, 1e-2);
}

// A resume with no pause before it shifts nothing: the 100 ms step moves to 1100 and the end time
// stays at 10000.
TEST_F(PauseTest, ResumeWithoutPauseShiftsNothing) {
    ZANTextNode* node = mover();
    at(1000);
    handler.update();
    handler.resume();
    at(1100);
    handler.update();
    EXPECT_NEAR(node->position[ZAN_AXIS_LEFT_X], 1100.0f, 1e-2);
    EXPECT_EQ(node->end_time, (int32_t)(kStart + 10000));
}

// The global text_handler is shared, so it is cleared first, to keep nodes from elsewhere out of
// node_count; one draw at 50, and the node is gone at 101.
TEST_F(QueueTest, GlobalHandlerRunsNodes) {
    text_handler.clear();
    text_handler.add_text(ZANText("global"), queue_of({hold_command(100, 4)}), 0);
    text_handler.tail->node->draw = record_draw;
    EXPECT_EQ(text_handler.node_count, 1);
    at(50);
    text_handler.update();
    EXPECT_EQ(draw_records().size(), 1u);
    at(101);
    text_handler.update();
    EXPECT_EQ(text_handler.node_count, 0);
    EXPECT_EQ(text_handler.head, nullptr);
}

}  // namespace
