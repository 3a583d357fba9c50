// Benchmarks of the text handler: one update-and-draw of 22 single-line nodes, of the finale's
// 943-character paragraph with an initial capital in a dual gradient, and of the steps alone,
// each with the heap allocations one update makes.
#include <benchmark/benchmark.h>
#include <ddraw.h>
#include <malloc.h>
#include <new>
#include <stdlib.h>
#include <string.h>
#include <string>

#include <zan/color/colors.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/video_mode.h>
#include <zan/handler/text_handler.h>
#include <zan/platform/headless/headless.h>
#include <zan/platform/test_controls.h>
#include <zan/text/ZANFont.h>

// ---- Allocation counting: every operator new and every malloc, calloc and realloc ----
static long g_allocations = 0;

// glibc's own allocator entry points, called directly so the wrappers below can forward without
// calling themselves.
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t n, size_t size);
extern "C" void* __libc_realloc(void* p, size_t size);
extern "C" void __libc_free(void* p);

// Every call adds one, whatever the size; run_frames reads the count as a difference across a
// single update.
extern "C" void* malloc(size_t size) {
    g_allocations++;
    return __libc_malloc(size);
}
extern "C" void* calloc(size_t n, size_t size) {
    g_allocations++;
    return __libc_calloc(n, size);
}
// Counted even when it shrinks a block or p is null.
extern "C" void* realloc(void* p, size_t size) {
    g_allocations++;
    return __libc_realloc(p, size);
}
// Releases are not counted; they go straight to glibc, so blocks from any wrapper return to the
// allocator that made them.
extern "C" void free(void* p) {
    __libc_free(p);
}

// A request for 0 bytes is made 1 so a distinct non-null pointer comes back, and failure throws
// std::bad_alloc as operator new must.
void* operator new(size_t size) {
    g_allocations++;
    void* p = __libc_malloc(size ? size : 1);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}
void* operator new[](size_t size) {
    g_allocations++;
    void* p = __libc_malloc(size ? size : 1);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}
void operator delete(void* p) noexcept {
    __libc_free(p);
}
void operator delete[](void* p) noexcept {
    __libc_free(p);
}
// The sized forms are replaced too, so no delete reaches an allocator other than glibc's.
void operator delete(void* p, size_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, size_t) noexcept {
    __libc_free(p);
}

namespace {

// The texts of the motion demo, one node each.
const char* const kMotionTexts[22] = {
    "Matters",
    "with",
    "Motion",
    "Welcome to 'Matters with Motion', the scrolling text demo.",
    "Text scrolling is pretty simple, and has three modes:",
    "In the first mode, you are able to specify the speed in pixels per second",
    "Left Margin scrolling +50 pixels per second",
    "Left Margin scrolling -75 pixels per second",
    "Y scrolling -40 pixels per second",
    "Y scrolling: +20 PPS   X scrolling: +40 PPS",
    "In the Second Mode, the text is told to move over X pixels in Y amount of time",
    "Moving right 400 pixels in 7 seconds",
    "Moving left 200 pixels in 6 seconds",
    "Moving up 100 pixels in 5 seconds",
    "Right 300 and Down 500 in 7 seconds.",
    "The third mode lets you specify which exact co-ordinates to move the text to.",
    "Moving to (320, 240) in 10 seconds.",
    "Moving to (0, 0) in 3 seconds.",
    "Moving to (640, 240) in 4 seconds.",
    "Moving to (0, 480) in 4 seconds.",
    "The",
    "End",
};

// 15 lines of verse joined into one text of 943 characters, each line after the first opened by
// one blank.
std::string verse_paragraph() {
    const char* const lines[] = {
        "Over the hills the evening settles slowly, and the lanterns wake in every window",
        "where the weavers fold their patient cloth and count the threads of one more day",
        "while the river carries down the mountain all the colours that the sun let fall",
        "and the children, running, chase the swallows home before the light is gone",
        "the old men sit beside the well and trade the stories of a hundred winters",
        "of the roads they walked as young men, of the songs that no one sings today",
        "and the baker pulls the last bread steaming from the oven, gold and round",
        "the smith lets fall his hammer and the ringing settles into quiet",
        "the shepherd calls the scattered flock with one long whistle down the valley",
        "a bell is tolling softly from the chapel on the ridge above the town",
        "and the first star hangs alone above the dark line of the forest",
        "the wind goes through the barley like a hand across a sleeping dog",
        "the doors are shut, the fires banked, the kettles set to simmer",
        "and somewhere in the valley someone plays a fiddle, slow and sweet",
        "until the whole wide night is full of music and the moon comes up",
    };
    std::string text = lines[0];
    for (int i = 1; i < 15; i++) {
        text += " ";
        text += lines[i];
    }
    // Trimmed or padded with words to exactly 943 characters, ending on a letter.
    while (text.size() < 943)
        text += text.size() % 7 == 0 ? " " : "a";
    // Padding appends a blank only when the length is a multiple of 7: at 938 it adds a blank,
    // then four letters up to 943; resize cuts any longer text to 943.
    text.resize(943);
    return text;
}

// A DirectDraw object, the 5-6-5 layout, a clipped 640 x 480 target and the two fonts.
struct BenchWorld {
    // Owned here and deleted in the destructor; every node's command points at it.
    ZANBitmap* target;
    ZANFont body;
    ZANFont capital;
    ZANTextHandler handler;

    // The platform and backend are reset before DirectDrawCreate, and layout and pixel masks are
    // set before the target and fonts are made.
    BenchWorld() : target(new ZANBitmap(1)) {
        zan_platform_reset();
        zanheadless::reset();
        zan_dd_set_pixel_layout(0);
        detect_pixel_format(0xF800, 0x07E0, 0x001F);
        DirectDrawCreate(nullptr, &lpdd, nullptr);
        target->create(640, 480, 0);
        target->set_clipper(0, 0, 640, 480);
        body.load_file(ZAN_SOURCE_DIR "/assets/arial.bmp");
        capital.load_file(ZAN_SOURCE_DIR "/assets/magik.bmp");
        // Fixes the virtual clock at 1000 so every benchmark starts from the same time; run_frames
        // moves it on 16 per frame.
        zanheadless::set_time(1000);
    }

    ~BenchWorld() {
        // Nodes are cleared before the surface they draw to is deleted, and DirectDraw is released
        // last.
        handler.clear();
        delete target;
        Release_Direct_Draw();
    }

    // 22 nodes, solid and centred, each moving slowly so that every frame lays them out anew.
    void add_motion_nodes(int style_group) {
        for (int i = 0; i < 22; i++) {
            ZANTextCommand c;
            c.duration = 100000000;
            // Indexes 0-2 and 20-21, the title words and the closing words, use the capital font.
            c.font = i < 3 || i >= 20 ? &capital : &body;
            c.surface = target;
            c.style_group = style_group;
            c.style = 1;
            c.alignment = 2;
            // The box spans -40 to 600, 640 wide, starting 40 pixels left of the target; both
            // edges move at the same velocity, so the width stays 640 as it drifts.
            c.position[ZAN_AXIS_LEFT_X] = -40;
            c.position[ZAN_AXIS_RIGHT_X] = 600;
            // Rows 10, 30 and so on: node 21 sits at 10 + 20 * 21 = 430, still inside 480.
            c.position[ZAN_AXIS_Y] = 10 + 20 * i;
            c.velocity_mode[ZAN_AXIS_LEFT_X] = 1;
            c.velocity[ZAN_AXIS_LEFT_X] = 5;
            c.velocity_mode[ZAN_AXIS_RIGHT_X] = 1;
            c.velocity[ZAN_AXIS_RIGHT_X] = 5;
            c.start_colors.set(0, 127, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0);
            // A new queue per node; c is a local rebuilt on each pass.
            ZANTextQueue* queue = new ZANTextQueue;
            queue->add_command(&c);
            handler.add_text(ZANText(kMotionTexts[i]), queue, 0);
        }
    }

    // The finale: justified paragraph, three-line initial capital, dual gradient fading.
    void add_finale() {
        ZANTextCommand c;
        c.duration = 100000000;
        c.font = &body;
        // The capital font draws the initial, spanning three lines.
        c.cap_font = &capital;
        c.cap_lines = 3;
        c.surface = target;
        c.style_group = 2;
        c.style = 6;
        c.alignment = 4;
        c.position[ZAN_AXIS_LEFT_X] = 0;
        // Full target width, 0 to 640.
        c.position[ZAN_AXIS_RIGHT_X] = 640;
        c.position[ZAN_AXIS_Y] = 60;
        c.fade = 1;
        c.start_colors.set(255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255);
        c.target_colors.set(47, 47, 47, 47, 47, 47, 47, 47, 47, 47, 47, 47);
        ZANTextQueue* queue = new ZANTextQueue;
        queue->add_command(&c);
        // The temporary string lives until the end of this statement, so c_str stays valid while
        // ZANText is built from it.
        handler.add_text(ZANText(verse_paragraph().c_str()), queue, 0);
    }
};

// One frame: the clock moves on 16 ms, then the handler's update (advance and draw).
void run_frames(benchmark::State& state, BenchWorld& world) {
    // Only allocations inside update are counted; advance lies outside the before/after pair.
    long allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        zanheadless::advance(16);
        long before = g_allocations;
        world.handler.update();
        allocations += g_allocations - before;
        frames++;
    }
    // The average over frames; the 1 guards against division by zero when the loop ran no times.
    state.counters["allocs_per_update"] =
        benchmark::Counter((double)allocations / (double)(frames ? frames : 1));
    // Reports the handler's node count after the last frame.
    state.counters["nodes"] = world.handler.node_count;
}

void BM_UpdateDraw22Lines(benchmark::State& state) {
    // Each benchmark builds its own world, so nodes from one never reach another.
    BenchWorld world;
    world.add_motion_nodes(0);
    run_frames(state, world);
}
BENCHMARK(BM_UpdateDraw22Lines)->Unit(benchmark::kMicrosecond);

void BM_UpdateDrawFinaleParagraph(benchmark::State& state) {
    BenchWorld world;
    world.add_finale();
    run_frames(state, world);
}
BENCHMARK(BM_UpdateDrawFinaleParagraph)->Unit(benchmark::kMicrosecond);

// The handler's own per-frame work: the same 22 nodes with no draw routine selected.
void BM_UpdateSteps22NodesNoDraw(benchmark::State& state) {
    BenchWorld world;
    world.add_motion_nodes(9);
    run_frames(state, world);
}
// No Unit call: reported in the library's default, nanoseconds.
BENCHMARK(BM_UpdateSteps22NodesNoDraw);

}  // namespace

BENCHMARK_MAIN();
