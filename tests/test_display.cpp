// Display modes: the mode table on various desktops, opening the display and switching it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/display.h"
#include "frame/mainloop.h"
#include "frame/settings.h"
#include "frame_testutil.h"

using frametest::TempFolder;

namespace {

// A fake display: a desktop, the modes it offers, and a log of what was opened.
struct Fake {
    int deskw = 1366, deskh = 768;
    std::vector<std::pair<int, int>> missingmodes;   // sizes the display does not offer
    bool fullscreenfails = false, windowfails = false;
    int frame = 30;                                  // height of the window's frame and caption
    // In this fake, depth 32 stands for a fullscreen open and depth 0 for a window.
    struct Open { int w, h, depth, hertz; };
    std::vector<Open> opens;
    int logicalw = 0, logicalh = 0, physw = 0, physh = 0, minimized = 0, icons = 0;
};
// The lambdas in the backend capture nothing, so their state has to live in this one global. SetUp
// replaces it before each DisplayTest; the plain ModeTable tests must reset it themselves if they
// use it.
Fake fake;

// A size on the missing list is refused even if it would fit. Otherwise both sides must fit the
// desktop: 1024 x 768 fails on 1024 x 600 because of its height alone.
bool fitsanddoesexist(int w, int h, int, int) {
    for (auto &m : fake.missingmodes)
        if (m.first == w && m.second == h) return false;
    return w <= fake.deskw && h <= fake.deskh;
}
// With every size accepted, whatever the table leaves out was left out because of the desktop's
// shape.
bool everymode(int, int, int, int) { return true; }
bool nomode(int, int, int, int) { return false; }

const DisplayBackend fakebackend = {
    [] { return fake.deskw; },
    [] { return fake.deskh; },
    fitsanddoesexist,
    [](int w, int h, int depth, int hertz) {
        // Logged before the outcome is decided, so failed attempts count too: after a fullscreen
        // failure the window is the last entry, not the only one.
        fake.opens.push_back({w, h, depth, hertz});
        // Only fullscreen opens are checked against the modes offered; a window may be larger than
        // the desktop, which the reopening test relies on.
        if (depth == 32 && (fake.fullscreenfails || !fitsanddoesexist(w, h, depth, hertz))) return false;
        if (depth == 0 && fake.windowfails) return false;
        // The physical size changes only when an open succeeds.
        fake.physw = w;
        fake.physh = h;
        return true;
    },
    [](int lw, int lh) { fake.logicalw = lw; fake.logicalh = lh; },
    [] { return fake.physw; },
    [] { return fake.physh; },
    [](int &l, int &t, int &r, int &b) { l = 10; t = 10; r = 10 + fake.physw; b = 10 + fake.physh + fake.frame; },
    [](int &l, int &t, int &r, int &b) { l = 0; t = 0; r = fake.deskw; b = fake.deskh; },
    [](const std::string &) { fake.icons++; },
    [] { fake.minimized++; },
};

struct DisplayTest : ::testing::Test {
    TempFolder tmp;
    void SetUp() override {
        fake = Fake();
        setdisplaybackend(&fakebackend);
        userpath = tmp.path + "\\";
        setdefaultsettings();
        // A value the switch does not write in these tests, so a later 1 proves that
        // togglescreensize set it.
        paused = -1;
        screenw = screenh = windoww = windowh = mainwindow = 0;
    }
    void TearDown() override { setdisplaybackend(nullptr); }
    // The wanted settings are written first, then checkvideo and instgraphic act on them. A test
    // may call this twice; the log of opens carries over, so tests that count opens clear it in
    // between.
    void start(int deskw, int deskh, int full, int mode) {
        fake.deskw = deskw;
        fake.deskh = deskh;
        fullscreen = full;
        graphicsmode = mode;
        checkvideo();
        instgraphic();
    }
};

TEST(ModeTable, EdgeCaseDesktops) {
    struct Case {
        int w, h;
        bool (*exists)(int, int, int, int);
        int avail[7];
        int best;
    };
    // The ratio in the notes is height times 1000 over width, so 1280 x 1024 gives 800. The avail
    // lists are indexed by mode number; entry 0 is filler, since the loop starts at 1. With
    // nothing on offer, best still has to be 6.
    const Case cases[] = {
        {1280, 1024, everymode, {0, 0, 0, 1, 1, 1, 1}, 3},   // ratio 800: no wide modes
        {1366, 768, everymode, {0, 1, 1, 1, 1, 1, 1}, 1},    // ratio 562: nothing removed
        {1024, 600, everymode, {0, 0, 0, 0, 1, 1, 1}, 4},    // exactly 1024 x 600
        {1280, 768, everymode, {0, 0, 1, 1, 1, 1, 1}, 2},    // exactly 1280 x 768
        {1024, 768, everymode, {0, 0, 0, 1, 1, 1, 1}, 3},    // ratio 750 exactly
        {1920, 1080, nomode, {0, 0, 0, 0, 0, 0, 0}, 6},      // nothing offered
        {0, 0, everymode, {0, 1, 1, 1, 1, 1, 1}, 1},         // unknown desktop: ratio 1
    };
    for (const Case &c : cases) {
        computemodetable(c.w, c.h, c.exists);
        for (int m = 1; m <= 6; m++) EXPECT_EQ(modeavailable[m], c.avail[m]) << c.w << "x" << c.h << " mode " << m;
        EXPECT_EQ(bestmode, c.best) << c.w << "x" << c.h;
        EXPECT_EQ(desktopwidth, c.w);
        EXPECT_EQ(desktopheight, c.h);
    }
    EXPECT_EQ(modewidth[4], 1024);
    EXPECT_EQ(modeheight[4], 600);
    EXPECT_EQ(modewidth[6], 640);
}

TEST(ModeTable, OnlyModesThatFitAreOffered) {
    fake = Fake();
    fake.deskw = 1024;
    fake.deskh = 600;
    // The callback reads the fake desktop while the table gets its size as arguments, so both must
    // be set alike. Here 1024 x 768 is too tall and mode 4, 1024 x 600, is the first to fit.
    computemodetable(1024, 600, fitsanddoesexist);
    EXPECT_EQ(bestmode, 4);
    fake.deskw = 800;
    fake.deskh = 600;
    computemodetable(800, 600, fitsanddoesexist);   // ratio 750: 4:3
    EXPECT_EQ(bestmode, 5);
}

TEST_F(DisplayTest, FullscreenInTheBestMode) {
    start(1366, 768, 1, 1);
    ASSERT_EQ(fake.opens.size(), 1u);
    EXPECT_EQ(fake.opens[0].w, 1366);
    EXPECT_EQ(fake.opens[0].depth, 32);
    EXPECT_EQ(fake.opens[0].hertz, 60);
    EXPECT_EQ(screenw, 1366);
    EXPECT_EQ(screenh, 768);
    EXPECT_EQ(windoww, 1366);
    EXPECT_EQ(mainwindow, 1);
    EXPECT_EQ(fake.icons, 1);
    EXPECT_EQ(displayfailed, 0);
}

TEST_F(DisplayTest, WideSmallModeStretchesTheWideLogicalScreen) {
    // Mode 1 is asked for, but 1366 x 768 does not fit, so mode 4 opens. The game still draws on
    // 1366 x 768, and only the physical size shrinks.
    start(1024, 600, 1, 1);
    EXPECT_EQ(graphicsmode, 4);
    EXPECT_EQ(fake.physw, 1024);
    EXPECT_EQ(fake.physh, 600);
    EXPECT_EQ(fake.logicalw, 1366);
    EXPECT_EQ(screenw, 1366);
    EXPECT_EQ(screenh, 768);
    EXPECT_EQ(windoww, 1024);
    EXPECT_EQ(windowh, 600);
}

TEST_F(DisplayTest, SavedModeIsRaisedToTheBestButAWorseOneStays) {
    // Higher numbers are smaller modes. The best here is 3, so a saved 5 is kept while a saved 1
    // becomes 3. Mode 5 opens at 800 wide but keeps the 1024 wide logical screen.
    start(1280, 1024, 1, 5);
    EXPECT_EQ(graphicsmode, 5);
    EXPECT_EQ(windoww, 800);
    EXPECT_EQ(screenw, 1024);
    EXPECT_EQ(fake.logicalw, 1024);
    fake.opens.clear();
    start(1280, 1024, 1, 1);
    EXPECT_EQ(graphicsmode, 3);
    EXPECT_EQ(fake.opens.back().w, 1024);
    EXPECT_EQ(fake.opens.back().h, 768);
}

TEST_F(DisplayTest, UnavailableOrUnknownSavedModeOpensTheBestMode) {
    // Mode 5 is 800 x 600, so this takes away exactly the saved mode; the 9 further down lies
    // outside the table's 1 to 6.
    fake.missingmodes = {{800, 600}};
    start(1366, 768, 1, 5);
    EXPECT_EQ(graphicsmode, 1);
    EXPECT_EQ(screenw, 1366);
    start(1366, 768, 1, 9);
    EXPECT_EQ(graphicsmode, 1);
}

TEST_F(DisplayTest, FullscreenThatFailsOpensTheWindow) {
    fake.fullscreenfails = true;
    start(1366, 768, 1, 1);
    EXPECT_EQ(fullscreen, 0);
    EXPECT_EQ(fake.opens.back().depth, 0);
    EXPECT_EQ(windoww, 800);
    EXPECT_EQ(windowh, 600);
    EXPECT_EQ(screenw, 1024);
    EXPECT_EQ(screenh, 768);
    EXPECT_EQ(displayfailed, 0);
}

TEST_F(DisplayTest, WindowTallerThanTheDesktopIsReopenedSmaller) {
    start(1024, 600, 0, 1);   // 600 + 30 of frame does not fit 600
    ASSERT_EQ(fake.opens.size(), 2u);
    // At 450 high the outer height is 480, which fits 600. The logical screen stays 1024 x 768
    // whatever the window's size. On the 768 high desktop below, 630 fits at once, so there is a
    // single open.
    EXPECT_EQ(fake.opens[1].w, 600);
    EXPECT_EQ(fake.opens[1].h, 450);
    EXPECT_EQ(windoww, 600);
    EXPECT_EQ(windowh, 450);
    EXPECT_EQ(screenw, 1024);
    EXPECT_EQ(fake.logicalw, 1024);
    EXPECT_EQ(fake.logicalh, 768);
    fake.opens.clear();
    start(1366, 768, 0, 1);
    ASSERT_EQ(fake.opens.size(), 1u);
    EXPECT_EQ(windowh, 600);
}

TEST_F(DisplayTest, NoDisplayAtAllIsReported) {
    fake.fullscreenfails = true;
    fake.windowfails = true;
    start(1366, 768, 1, 1);
    EXPECT_EQ(displayfailed, 1);
    // Still the 0 from SetUp, because no open succeeded.
    EXPECT_EQ(mainwindow, 0);
}

TEST_F(DisplayTest, SwitchToTheModeAlreadyShownChangesNothingButPausesAndSaves) {
    start(1280, 1024, 1, 1);
    fake.opens.clear();
    togglescreensize(bestmode, 1);
    EXPECT_TRUE(fake.opens.empty());
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(screenw, 1024);
    EXPECT_TRUE(tmp.exists("settings.txt"));
}

TEST_F(DisplayTest, SwitchFromWindowToFourByThreeUsesAtLeastTheBestMode) {
    start(1366, 768, 0, 1);
    togglescreensize(3, 1);
    EXPECT_EQ(fullscreen, 1);
    EXPECT_EQ(graphicsmode, 3);
    EXPECT_EQ(screenw, 1024);
    EXPECT_EQ(fake.opens.back().depth, 32);
    // Asking for mode 1 where the best is 3 must give 3, and the corrected number is what gets
    // saved: the file starts with the fullscreen flag, then the mode, each ended by CR LF.
    start(1280, 1024, 0, 1);   // bestmode 3
    togglescreensize(1, 1);
    EXPECT_EQ(graphicsmode, 3);
    EXPECT_EQ(tmp.read("settings.txt").substr(0, 6), "1\r\n3\r\n");
}

TEST_F(DisplayTest, SwitchFromFullscreenToWindow) {
    start(1366, 768, 1, 1);
    togglescreensize(0, 0);
    EXPECT_EQ(fullscreen, 0);
    EXPECT_EQ(windoww, 800);
    EXPECT_EQ(screenw, 1024);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(tmp.read("settings.txt").substr(0, 3), "0\r\n");
    start(1024, 600, 1, 1);
    togglescreensize(0, 0);
    EXPECT_EQ(windoww, 600);   // a short desktop gets the small window
}

TEST_F(DisplayTest, WindowAskedForWhileWindowedChangesNothing) {
    start(1366, 768, 0, 1);
    fake.opens.clear();
    togglescreensize(0, 0);
    EXPECT_TRUE(fake.opens.empty());
    EXPECT_EQ(fullscreen, 0);
    EXPECT_EQ(windoww, 800);
    EXPECT_EQ(screenw, 1024);
    EXPECT_EQ(paused, 1);
    EXPECT_TRUE(tmp.exists("settings.txt"));
}

TEST_F(DisplayTest, WindowSizeCheckComparesOuterHeights) {
    // No window is opened here; the fake's physical size is set by hand to put the outer height
    // exactly on the limit, then one pixel over it (739 + 30 = 769).
    fake.deskw = 1366;
    fake.deskh = 768;
    fake.physw = 800;
    fake.physh = 738;
    EXPECT_EQ(checkwindowsize(1), 0);   // 738 + 30 = 768: fits
    fake.physh = 739;
    EXPECT_EQ(checkwindowsize(1), 1);
}

TEST_F(DisplayTest, MinimiseActsOnTheGameWindow) {
    minimizewindow(mainwindow);
    EXPECT_EQ(fake.minimized, 0);   // no window yet
    start(1366, 768, 1, 1);
    minimizewindow(mainwindow);
    EXPECT_EQ(fake.minimized, 1);
}

}  // namespace
