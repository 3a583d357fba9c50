// Tests of the keyboard and kernel halves of the Windows subset: key state following a script
// over time without any message pumping, and OpenFile/_lread/_llseek/_lclose on real files.
#include <ddraw.h>
#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <windows.h>

#include <zan/platform/headless/headless.h>
#include <zan/platform/signals.h>
#include <zan/platform/test_controls.h>

namespace {

class WinInput : public ::testing::Test {
protected:
    void SetUp() override {
        zanheadless::reset();
        zan_platform_reset();
    }
    void TearDown() override {
        zan_platform_reset();
        zanheadless::reset();
    }
};

int down(int vk) {
    return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

TEST_F(WinInput, KeyIsDownExactlyOverItsScriptedSpan) {
    zanheadless::add_key(100, VK_UP, 50);
    zanheadless::add_key(120, VK_RETURN, 10);
    const struct {
        uint32_t t;
        int up;
        int enter;
    } steps[] = {{0, 0, 0},   {99, 0, 0},  {100, 1, 0}, {119, 1, 0}, {120, 1, 1},
                 {129, 1, 1}, {130, 1, 0}, {149, 1, 0}, {150, 0, 0}, {5000, 0, 0}};
    for (const auto& s : steps) {
        zanheadless::set_time(s.t);
        EXPECT_EQ(s.up, down(VK_UP)) << "at " << s.t;
        EXPECT_EQ(s.enter, down(VK_RETURN)) << "at " << s.t;
        EXPECT_EQ(0, down(VK_DOWN)) << "at " << s.t;
    }
}

TEST_F(WinInput, KeyStateFollowsTheClockThroughSleep) {
    ASSERT_EQ(1, zanheadless::parse_script("30 Escape 40; 30 Space 100", nullptr, 0));
    Sleep(29);
    EXPECT_EQ(0, down(VK_ESCAPE));
    Sleep(1);
    EXPECT_EQ(1, down(VK_ESCAPE));
    EXPECT_EQ(1, down(VK_SPACE));
    Sleep(40);
    EXPECT_EQ(0, down(VK_ESCAPE));
    EXPECT_EQ(1, down(VK_SPACE));
}

TEST_F(WinInput, DownKeyReportsBit15Only) {
    zanheadless::add_key(0, VK_LEFT, 10);
    EXPECT_EQ((SHORT)0x8000, GetAsyncKeyState(VK_LEFT));
    EXPECT_EQ(0, GetAsyncKeyState(VK_RIGHT));
    EXPECT_EQ(0, GetAsyncKeyState(-1));
    EXPECT_EQ(0, GetAsyncKeyState(256));
}

TEST_F(WinInput, ResetReleasesKeys) {
    zanheadless::add_key(0, VK_DOWN, 1000);
    EXPECT_EQ(1, down(VK_DOWN));
    zan_platform_reset();
    EXPECT_EQ(0, down(VK_DOWN));
}

// A key pressed and released before the program looked (a tap) stays down until the next frame
// after the release or 100 ms after it, whichever is later, looked at or not; without frames a
// tap that was seen ends 100 ms after its release. A held key is released as usual.
HWND make_window(const char* class_name) {
    WNDCLASS wc;
    memset(&wc, 0, sizeof(wc));
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = class_name;
    if (!RegisterClass(&wc))
        return nullptr;
    return CreateWindowEx(0, class_name, "t", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                          nullptr);
}

TEST_F(WinInput, AShortTapStaysDownUntilTheNextFrame) {
    HWND w = make_window("TAPTEST");
    ASSERT_NE(nullptr, w);
    IDirectDraw* dd = nullptr;
    ASSERT_EQ(DD_OK, DirectDrawCreate(nullptr, &dd, nullptr));
    ASSERT_EQ(DD_OK, dd->SetCooperativeLevel(w, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE));
    DDSURFACEDESC p;
    memset(&p, 0, sizeof(p));
    p.dwSize = sizeof(p);
    p.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    p.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    p.dwBackBufferCount = 1;
    IDirectDrawSurface* front = nullptr;
    ASSERT_EQ(DD_OK, dd->CreateSurface(&p, &front, nullptr));

    zanheadless::add_key(10, VK_RETURN, 0);
    zanheadless::set_time(20);
    EXPECT_EQ(1, down(VK_RETURN));  // the program's first look
    EXPECT_EQ(1, down(VK_RETURN));  // and every other look of the same frame
    ASSERT_EQ(DD_OK, front->Flip(nullptr, DDFLIP_WAIT));
    EXPECT_EQ(1, down(VK_RETURN));  // a frame has gone by, but not 100 ms since the release
    zanheadless::set_time(119);     // (taken in by the program's first look, at 20 ms)
    EXPECT_EQ(1, down(VK_RETURN));
    zanheadless::set_time(120);
    EXPECT_EQ(0, down(VK_RETURN));

    // Without frames a seen tap ends 100 ms after its release.
    zanheadless::add_key(zanheadless::now(), VK_SPACE, 0);
    EXPECT_EQ(1, down(VK_SPACE));
    zanheadless::advance(99);
    EXPECT_EQ(1, down(VK_SPACE));
    zanheadless::advance(1);
    EXPECT_EQ(0, down(VK_SPACE));

    // A tap nobody looked at is still there after a flip within 100 ms of its release...
    zanheadless::add_key(zanheadless::now(), VK_UP, 0);
    zanheadless::advance(1);
    EXPECT_EQ(0, GetAsyncKeyState(VK_DOWN));  // the pump takes the tap in
    zanheadless::advance(50);
    ASSERT_EQ(DD_OK, front->Flip(nullptr, DDFLIP_WAIT));
    EXPECT_EQ(1, down(VK_UP));
    // ...and not after a flip past them, although the program never read it.
    zanheadless::add_key(zanheadless::now(), VK_LEFT, 0);
    EXPECT_EQ(0, GetAsyncKeyState(VK_DOWN));
    zanheadless::advance(150);
    ASSERT_EQ(DD_OK, front->Flip(nullptr, DDFLIP_WAIT));
    EXPECT_EQ(0, down(VK_LEFT));
    front->Release();
    dd->Release();
}

// Ctrl+C and SIGTERM, once caught, close the program's window like its close button.
TEST_F(WinInput, ACaughtSignalClosesTheWindow) {
    ASSERT_NE(nullptr, make_window("SIGNALTEST"));
    zan_platform_catch_signals();
    raise(SIGTERM);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ((UINT)WM_CLOSE, msg.message);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_CLOSE, WM_CLOSE, PM_REMOVE));
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
}

class WinFiles : public ::testing::Test {
protected:
    std::string path;
    void SetUp() override {
        // One file per test: ctest runs the tests of this fixture in parallel processes.
        path = std::string(ZAN_BINARY_DIR) + "/win_files_test_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".bin";
        FILE* f = fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, f);
        for (int i = 0; i < 300; i++)
            fputc(i & 0xFF, f);
        fclose(f);
    }
    void TearDown() override { unlink(path.c_str()); }
};

TEST_F(WinFiles, ReadsAPresentFileToItsEnd) {
    OFSTRUCT of;
    HFILE h = OpenFile(path.c_str(), &of, OF_READ);
    ASSERT_NE(HFILE_ERROR, h);
    EXPECT_EQ(sizeof(OFSTRUCT), of.cBytes);
    EXPECT_EQ(0, of.nErrCode);
    unsigned char buf[256];
    ASSERT_EQ(10u, _lread(h, buf, 10));
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(i, buf[i]);
    ASSERT_EQ(256u, _lread(h, buf, 256));
    EXPECT_EQ(10, buf[0]);
    EXPECT_EQ(255, buf[245]);
    EXPECT_EQ(0, buf[246]);  // byte 256 of the file
    // 34 bytes were left: a longer read gives what there is, then nothing.
    EXPECT_EQ(34u, _lread(h, buf, 100));
    EXPECT_EQ(10, buf[0]);  // bytes 266..299 hold 266 & 0xFF = 10 up to 43
    EXPECT_EQ(43, buf[33]);
    EXPECT_EQ(0u, _lread(h, buf, 100));
    EXPECT_EQ(0, _lclose(h));
    // A closed handle reads and closes no more.
    EXPECT_EQ((UINT)HFILE_ERROR, _lread(h, buf, 1));
    EXPECT_EQ(HFILE_ERROR, _lclose(h));
}

TEST_F(WinFiles, MissingFileGivesErrorAndCode) {
    OFSTRUCT of;
    std::string missing = std::string(ZAN_BINARY_DIR) + "/no_such_file_here.bmp";
    EXPECT_EQ(HFILE_ERROR, OpenFile(missing.c_str(), &of, OF_READ));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, of.nErrCode);
    std::string in_missing_dir = path + "/x.bmp";
    EXPECT_EQ(HFILE_ERROR, OpenFile(in_missing_dir.c_str(), &of, OF_READ));
    EXPECT_EQ(ERROR_PATH_NOT_FOUND, of.nErrCode);
}

TEST_F(WinFiles, RefusesDirectoriesWritingAndBadArguments) {
    OFSTRUCT of;
    EXPECT_EQ(HFILE_ERROR, OpenFile(ZAN_BINARY_DIR, &of, OF_READ));
    EXPECT_NE(0, of.nErrCode);
    std::string created = std::string(ZAN_BINARY_DIR) + "/win_files_should_not_exist";
    EXPECT_EQ(HFILE_ERROR, OpenFile(created.c_str(), &of, OF_WRITE));
    struct stat st;
    EXPECT_NE(0, stat(created.c_str(), &st));
    EXPECT_EQ(HFILE_ERROR, OpenFile(nullptr, &of, OF_READ));
    EXPECT_EQ(HFILE_ERROR, OpenFile("", &of, OF_READ));
    EXPECT_EQ(HFILE_ERROR, OpenFile(path.c_str(), nullptr, OF_READ));
    // Handles not given by OpenFile are not ours to read or close.
    unsigned char b;
    EXPECT_EQ((UINT)HFILE_ERROR, _lread(0, &b, 1));
    EXPECT_EQ(HFILE_ERROR, _lclose(1));
    EXPECT_EQ(HFILE_ERROR, _lclose(HFILE_ERROR));
}

// A path of 128 characters or more: OpenFile refuses it as the real one does, _lopen opens it;
// _lopen takes a path as given and offers reading only.
TEST_F(WinFiles, LongPathsOpenThroughLopenOnly) {
    std::string dir = std::string(ZAN_BINARY_DIR) + "/" + std::string(140, 'd');
    mkdir(dir.c_str(), 0755);
    std::string long_path = dir + "/font.bmp";
    ASSERT_TRUE(link(path.c_str(), long_path.c_str()) == 0 || errno == EEXIST);
    OFSTRUCT of;
    EXPECT_EQ(HFILE_ERROR, OpenFile(long_path.c_str(), &of, OF_READ));
    EXPECT_EQ(ERROR_FILENAME_EXCED_RANGE, of.nErrCode);
    HFILE h = _lopen(long_path.c_str(), OF_READ);
    ASSERT_NE(HFILE_ERROR, h);
    unsigned char buf[4];
    EXPECT_EQ(4u, _lread(h, buf, 4));
    EXPECT_EQ(3, buf[3]);
    EXPECT_EQ(0, _lclose(h));
    EXPECT_EQ(HFILE_ERROR, _lopen(long_path.c_str(), OF_WRITE));
    EXPECT_EQ(HFILE_ERROR, _lopen("", OF_READ));
    EXPECT_EQ(HFILE_ERROR, _lopen(dir.c_str(), OF_READ));  // a folder
    unlink(long_path.c_str());
    rmdir(dir.c_str());
}

TEST_F(WinFiles, SeeksFromEachOriginAndTellsTheLength) {
    OFSTRUCT of;
    HFILE h = OpenFile(path.c_str(), &of, OF_READ);
    ASSERT_NE(HFILE_ERROR, h);
    EXPECT_EQ(300, _llseek(h, 0, FILE_END));
    EXPECT_EQ(5, _llseek(h, 5, FILE_BEGIN));
    EXPECT_EQ(7, _llseek(h, 2, FILE_CURRENT));
    unsigned char b = 0;
    ASSERT_EQ(1u, _lread(h, &b, 1));
    EXPECT_EQ(7, b);
    EXPECT_EQ(HFILE_ERROR, _llseek(h, -1, FILE_BEGIN));
    EXPECT_EQ(HFILE_ERROR, _llseek(h, 0, 3));
    EXPECT_EQ(0, _lclose(h));
    EXPECT_EQ(HFILE_ERROR, _llseek(h, 0, FILE_END));  // closed
}

// A FIFO with no writer would keep open() waiting for ever; it is refused at once, as a
// directory is. A child process carries the call so that a hang fails the test.
TEST_F(WinFiles, RefusesAFifoWithoutWaiting) {
    std::string fifo = path + ".fifo";
    unlink(fifo.c_str());
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(10);
        OFSTRUCT of;
        _exit(OpenFile(fifo.c_str(), &of, OF_READ) == HFILE_ERROR &&
                      of.nErrCode == ERROR_ACCESS_DENIED
                  ? 0
                  : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    unlink(fifo.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "OpenFile waited on the FIFO";
    EXPECT_EQ(0, WEXITSTATUS(status));
}

TEST_F(WinFiles, ReadIntoNoBufferFails) {
    OFSTRUCT of;
    HFILE h = OpenFile(path.c_str(), &of, OF_READ);
    ASSERT_NE(HFILE_ERROR, h);
    EXPECT_EQ((UINT)HFILE_ERROR, _lread(h, nullptr, 4));
    EXPECT_EQ(0u, _lread(h, nullptr, 0));
    EXPECT_EQ(0, _lclose(h));
}

}  // namespace
