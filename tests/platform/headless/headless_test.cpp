// Tests of the headless backend: the virtual clock, Sleep, presents stepping to frame
// boundaries, scripted events delivered by time, script parsing and the frame sink.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

#include <zan/platform/backend.h>
#include <zan/platform/headless/headless.h>
#include <zan/platform/test_controls.h>

namespace {

class Headless : public ::testing::Test {
protected:
    void SetUp() override {
        zanheadless::reset();
        zan_platform_reset();
    }
    void TearDown() override { zanheadless::reset(); }
};

// Takes every event due now.
std::vector<zanplat::BackendEvent> poll_all() {
    std::vector<zanplat::BackendEvent> out;
    zanplat::BackendEvent e;
    while (zanplat::backend_poll(&e))
        out.push_back(e);
    return out;
}

void present(int wait) {
    uint16_t pixels[4] = {1, 2, 3, 4};
    zanplat::backend_present(pixels, 4, 2, 2, 0, wait);
}

TEST_F(Headless, ClockStartsAtZeroAndMovesOnlyThroughSleepAndAdvance) {
    EXPECT_EQ(0u, GetTickCount());
    EXPECT_EQ(0u, GetTickCount());
    Sleep(250);
    EXPECT_EQ(250u, GetTickCount());
    zanheadless::advance(5);
    EXPECT_EQ(255u, zanheadless::now());
    // The count wraps round after 2^32 ms like the platform's: 0xFFFFFFF0 + 100 = 2^32 + 84.
    zanheadless::set_time(0xFFFFFFF0u);
    Sleep(100);
    EXPECT_EQ(84u, GetTickCount());
    zanheadless::set_time(0xFFFFFFFFu);
    zanheadless::advance(2);
    EXPECT_EQ(1u, GetTickCount());
}

// The run's time goes on past 2^32 ms while the tick counter wraps: an event scripted near 2^32
// falls due after the wrap, in its turn, and never early. A tick start shifts only the count.
TEST_F(Headless, TheRunsTimeOutlivesTheTickWrap) {
    zanheadless::add_key(4294967000u, VK_UP, 1000);  // released at 2^32 + 704
    zanheadless::add_close(4294967296ull + 5000);
    zanheadless::set_time(4294966000u);
    EXPECT_TRUE(poll_all().empty());
    Sleep(1000);
    std::vector<zanplat::BackendEvent> e = poll_all();
    ASSERT_EQ(1u, e.size());
    EXPECT_EQ(1, e[0].down);
    Sleep(1000);  // run time 2^32 + 704, tick 704
    EXPECT_EQ(704u, GetTickCount());
    EXPECT_EQ(4294967296ull + 704, zanheadless::run_time());
    e = poll_all();
    ASSERT_EQ(1u, e.size());
    EXPECT_EQ(0, e[0].down);
    EXPECT_EQ(4294967296ull + 5000, zanheadless::last_event_time());
    Sleep(4295);
    EXPECT_TRUE(poll_all().empty()) << "the close came before its time";
    Sleep(1);
    e = poll_all();
    ASSERT_EQ(1u, e.size());
    EXPECT_EQ(zanplat::BE_CLOSE, e[0].type);

    zanheadless::reset();
    zanheadless::set_tick_start(0xFFFFFF00u);
    EXPECT_EQ(0xFFFFFF00u, GetTickCount());
    EXPECT_EQ(0u, zanheadless::run_time());
    present(1);  // the first boundary, 16 ms
    EXPECT_EQ(0xFFFFFF10u, GetTickCount());
    Sleep(0x100);
    EXPECT_EQ(0x10u, GetTickCount());
    EXPECT_EQ(0x110u, zanheadless::run_time());
}

TEST_F(Headless, WaitingPresentStepsToTheNextFrameBoundary) {
    // 60 Hz: frame n at floor(n * 1000 / 60) = 16, 33, 50, 66, ... 1000 at n = 60.
    const uint32_t expected[] = {16, 33, 50, 66, 83, 100};
    for (uint32_t t : expected) {
        present(1);
        EXPECT_EQ(t, GetTickCount());
    }
    // From a time between boundaries the present goes to the next one; from a boundary,
    // strictly past it.
    zanheadless::set_time(990);
    present(1);
    EXPECT_EQ(1000u, GetTickCount());
    present(1);
    EXPECT_EQ(1016u, GetTickCount());
    // The last boundary before the wrap is frame 257698037 at 4294967283; the next one,
    // 4294967300, wraps round to 4.
    zanheadless::set_time(4294967290u);
    present(1);
    EXPECT_EQ(4u, GetTickCount());
    EXPECT_EQ(9u, zanheadless::frames_presented());
}

TEST_F(Headless, PresentWithoutWaitOrAtRateZeroLeavesTheClock) {
    zanheadless::set_time(40);
    present(0);
    EXPECT_EQ(40u, GetTickCount());
    zanheadless::set_frame_rate(0);
    present(1);
    EXPECT_EQ(40u, GetTickCount());
    zanheadless::set_frame_rate(50);  // boundaries every 20 ms
    present(1);
    EXPECT_EQ(60u, GetTickCount());
}

struct SinkRecord {
    std::vector<uint32_t> times;
    std::vector<uint32_t> indexes;
    std::vector<uint16_t> first_pixels;
    const ZANPixelFormat* last_format = nullptr;
};

void record_sink(const void* pixels, int pitch_bytes, int width, int height,
                 const ZANPixelFormat* format, uint32_t time_ms, uint32_t frame_index, void* user) {
    SinkRecord* r = (SinkRecord*)user;
    (void)pitch_bytes;
    (void)width;
    (void)height;
    r->times.push_back(time_ms);
    r->indexes.push_back(frame_index);
    r->first_pixels.push_back(*(const uint16_t*)pixels);
    r->last_format = format;
}

TEST_F(Headless, FrameSinkGetsEveryFrameWithItsTimeAndIndex) {
    SinkRecord r;
    zanheadless::set_frame_sink(record_sink, &r);
    uint16_t a[2] = {0x1234, 0};
    uint16_t b[2] = {0xF800, 0};
    zanplat::backend_present(a, 4, 1, 1, &zan_pixel_formats[ZAN_PIXEL_R5G6B5], 1);
    zanplat::backend_present(b, 4, 1, 1, &zan_pixel_formats[ZAN_PIXEL_X1R5G5B5], 1);
    ASSERT_EQ(2u, r.times.size());
    EXPECT_EQ(16u, r.times[0]);
    EXPECT_EQ(33u, r.times[1]);
    EXPECT_EQ(0u, r.indexes[0]);
    EXPECT_EQ(1u, r.indexes[1]);
    EXPECT_EQ(0x1234, r.first_pixels[0]);
    EXPECT_EQ(0xF800, r.first_pixels[1]);
    EXPECT_EQ(&zan_pixel_formats[ZAN_PIXEL_X1R5G5B5], r.last_format);
    zanheadless::set_frame_sink(nullptr, nullptr);
    present(1);
    EXPECT_EQ(2u, r.times.size());
    EXPECT_EQ(3u, zanheadless::frames_presented());
}

TEST_F(Headless, ScriptedEventsArriveInTimeOrderOnlyOnceDue) {
    // Added out of order; equal times keep the order in which they were added.
    zanheadless::add_close(300);
    zanheadless::add_key(100, VK_UP, 50);
    zanheadless::add_focus_loss(100, 100);
    EXPECT_TRUE(poll_all().empty());
    zanheadless::set_time(99);
    EXPECT_TRUE(poll_all().empty());
    zanheadless::set_time(100);
    std::vector<zanplat::BackendEvent> e = poll_all();
    ASSERT_EQ(2u, e.size());
    EXPECT_EQ(zanplat::BE_KEY, e[0].type);
    EXPECT_EQ(VK_UP, e[0].vk);
    EXPECT_EQ(1, e[0].down);
    EXPECT_EQ(zanplat::BE_ACTIVATE, e[1].type);
    EXPECT_EQ(0, e[1].active);
    zanheadless::set_time(1000);  // everything left, in time order
    e = poll_all();
    ASSERT_EQ(3u, e.size());
    EXPECT_EQ(zanplat::BE_KEY, e[0].type);  // released at 150
    EXPECT_EQ(0, e[0].down);
    EXPECT_EQ(zanplat::BE_ACTIVATE, e[1].type);  // back at 200
    EXPECT_EQ(1, e[1].active);
    EXPECT_EQ(zanplat::BE_CLOSE, e[2].type);
    EXPECT_TRUE(poll_all().empty());
}

TEST_F(Headless, EventAddedForAPastTimeComesNext) {
    zanheadless::set_time(500);
    zanheadless::add_key(100, VK_SPACE, 1000);
    std::vector<zanplat::BackendEvent> e = poll_all();
    ASSERT_EQ(1u, e.size());
    EXPECT_EQ(1, e[0].down);
    zanheadless::set_time(1099);
    EXPECT_TRUE(poll_all().empty());
    zanheadless::set_time(1100);
    EXPECT_EQ(1u, poll_all().size());
}

TEST_F(Headless, ParsesAGoodScript) {
    char error[128] = "untouched";
    ASSERT_EQ(
        1, zanheadless::parse_script(" 16000 Enter 100;200 focus 50\n\n 300 CLOSE ; 10 escape 0;",
                                     error, (int)sizeof(error)));
    EXPECT_STREQ("", error);
    zanheadless::set_time(0xFFFFFFFFu);
    std::vector<zanplat::BackendEvent> e = poll_all();
    // Escape down/up at 10, focus away at 200 and back at 250, close at 300, Enter 16000-16100.
    ASSERT_EQ(7u, e.size());
    EXPECT_EQ(VK_ESCAPE, e[0].vk);
    EXPECT_EQ(1, e[0].down);
    EXPECT_EQ(0, e[1].down);
    EXPECT_EQ(zanplat::BE_ACTIVATE, e[2].type);
    EXPECT_EQ(zanplat::BE_ACTIVATE, e[3].type);
    EXPECT_EQ(1, e[3].active);
    EXPECT_EQ(zanplat::BE_CLOSE, e[4].type);
    EXPECT_EQ(VK_RETURN, e[5].vk);
    EXPECT_EQ(VK_RETURN, e[6].vk);
}

// A long script in reverse time order comes out in time order, events of equal times in the
// order given, after events of that time added before (it is merged, not inserted one by one).
TEST_F(Headless, AScriptInReverseOrderArrivesInTimeOrder) {
    zanheadless::add_close(100000);
    std::string script;
    for (int i = 40000; i > 0; i--)
        script += std::to_string(i * 2) + " Left 1;";
    script += "100000 Right 5;";
    ASSERT_EQ(1, zanheadless::parse_script(script.c_str(), nullptr, 0));
    zanheadless::set_time(0xFFFFFFFFu);
    std::vector<zanplat::BackendEvent> e = poll_all();
    ASSERT_EQ(80000u + 1u + 2u, e.size());
    for (int i = 0; i < 40000; i++) {
        ASSERT_EQ(VK_LEFT, e[2 * i].vk) << i;
        ASSERT_EQ(1, e[2 * i].down) << i;
        ASSERT_EQ(0, e[2 * i + 1].down) << i;
    }
    EXPECT_EQ(zanplat::BE_CLOSE, e[80000].type);
    EXPECT_EQ(VK_RIGHT, e[80001].vk);
    EXPECT_EQ(1, e[80001].down);
    EXPECT_EQ(0, e[80002].down);
}

TEST_F(Headless, EveryKeyNameIsKnown) {
    const struct {
        const char* name;
        int vk;
    } keys[] = {{"Up", VK_UP},       {"Down", VK_DOWN},    {"Left", VK_LEFT},
                {"Right", VK_RIGHT}, {"Enter", VK_RETURN}, {"Escape", VK_ESCAPE},
                {"Space", VK_SPACE}};
    for (const auto& k : keys) {
        zanheadless::reset();
        std::string script = std::string("5 ") + k.name + " 10";
        ASSERT_EQ(1, zanheadless::parse_script(script.c_str(), nullptr, 0)) << k.name;
        zanheadless::set_time(5);
        std::vector<zanplat::BackendEvent> e = poll_all();
        ASSERT_EQ(1u, e.size()) << k.name;
        EXPECT_EQ(k.vk, e[0].vk) << k.name;
    }
}

TEST_F(Headless, BadScriptsAreRefusedWithAMessageAndAddNothing) {
    const struct {
        const char* script;
        const char* expect_in_message;
    } cases[] = {
        {"100 Enter", "missing duration"},
        {"100", "missing key name"},
        {"abc Enter 100", "time is not a number"},
        {"-5 Enter 100", "time is not a number"},
        {"100 Enter 10x", "duration is not a number"},
        {"4294967296 Enter 1", "time is not a number"},
        {"100 Tab 100", "unknown key"},
        {"100 Enter 100 200", "unexpected text"},
        {"100 Close 5", "Close takes no duration"},
        {"1 Up 5; 2 Dwn 5", "event 2"},
    };
    for (const auto& c : cases) {
        zanheadless::reset();
        char error[160];
        error[0] = 0;
        EXPECT_EQ(0, zanheadless::parse_script(c.script, error, (int)sizeof(error))) << c.script;
        EXPECT_NE(nullptr, strstr(error, c.expect_in_message)) << c.script << " -> " << error;
        zanheadless::set_time(0xFFFFFFFFu);
        EXPECT_TRUE(poll_all().empty()) << c.script;
    }
}

TEST_F(Headless, ErrorMessageFitsASmallBuffer) {
    char error[8];
    memset(error, 'x', sizeof(error));
    EXPECT_EQ(0, zanheadless::parse_script("1 Nope 1", error, (int)sizeof(error)));
    EXPECT_EQ(0, error[7]);
    EXPECT_EQ(0, zanheadless::parse_script(nullptr, error, (int)sizeof(error)));
}

TEST_F(Headless, DisplaySwitch) {
    EXPECT_EQ(1, zanplat::backend_open_display());
    EXPECT_EQ(1, zanplat::backend_set_mode("t", 640, 480));
    zanheadless::set_display_available(0);
    EXPECT_EQ(0, zanplat::backend_open_display());
    EXPECT_EQ(0, zanplat::backend_set_mode("t", 640, 480));
    zanheadless::reset();
    EXPECT_EQ(1, zanplat::backend_open_display());
}

TEST_F(Headless, RealClockPresentsDoNotWait) {
    zanheadless::set_frame_rate(1);  // a virtual present would jump a whole second
    zanheadless::set_time(777);
    zanheadless::set_real_clock(1);
    uint32_t start = GetTickCount();
    EXPECT_GE(start, 777u);  // the count carries on from the virtual time
    present(1);
    EXPECT_LT(GetTickCount(), 1777u);
    Sleep(2);
    EXPECT_GE(GetTickCount(), start + 2);
    zanheadless::set_real_clock(0);
    uint32_t frozen = GetTickCount();
    EXPECT_EQ(frozen, GetTickCount());
}

}  // namespace
