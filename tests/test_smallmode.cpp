// The smallest fullscreen mode (640 x 480) keeps the 1024 x 768 layout and shows it scaled:
// the logical screen, and the mouse scaled to match.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/display.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "frame_fixture.h"
#include "frame_testutil.h"

using frametest::TempFolder;

namespace {

// Runs the video setup against a fake display whose desktop size each case chooses, and which
// records the mode and logical size it is given in the one global desk. The fixture installs the
// fake, the test calls checkvideo, instgraphic and, for one case, togglescreensize, then compares
// desk with the program's own sizes. The mouse test opens no mode: it sets those sizes by hand and
// injects moves.
struct Desk {
    int w = 640, h = 480;
    int physw = 0, physh = 0, logicalw = 0, logicalh = 0;
};
Desk desk;

bool fits(int w, int h, int, int) { return w <= desk.w && h <= desk.h; }

// Entries are matched by position, so their order must follow DisplayBackend.
const DisplayBackend smallbackend = {
    [] { return desk.w; },
    [] { return desk.h; },
    fits,
    [](int w, int h, int depth, int) {
        // Refuses only at depth 32: on a 640 x 480 desktop, 1024 x 768 fails there and leaves
        // physw and physh untouched, while another depth is taken at any size.
        if (depth == 32 && !fits(w, h, 32, 0)) return false;
        desk.physw = w;
        desk.physh = h;
        return true;
    },
    [](int lw, int lh) { desk.logicalw = lw; desk.logicalh = lh; },
    [] { return desk.physw; },
    [] { return desk.physh; },
    [](int &l, int &t, int &r, int &b) { l = 0; t = 0; r = desk.physw; b = desk.physh; },
    [](int &l, int &t, int &r, int &b) { l = 0; t = 0; r = desk.w; b = desk.h; },
    [](const std::string &) {},
    [] {},
};

struct SmallMode : ::testing::Test {
    TempFolder tmp;
    void SetUp() override {
        desk = Desk();
        setdisplaybackend(&smallbackend);
        userpath = tmp.path + "\\";
        setdefaultsettings();
        paused = -1;
    }
    void TearDown() override { setdisplaybackend(nullptr); }
};

TEST_F(SmallMode, LogicalScreenStaysAtTheLayoutOf1024) {
    struct Case { const char *what; int deskw, deskh, full, mode, toggle; };
    const Case cases[] = {
        {"a 640 x 480 desktop opens mode 6", 640, 480, 1, 6, 0},
        {"mode 6 chosen on a larger desktop", 1024, 768, 1, 6, 0},
        {"a window switched to mode 6", 1366, 768, 0, 1, 6},
    };
    for (const Case &k : cases) {
        // The cases expect the same numbers, so without this reset a size left by the case before
        // could pass for a fresh one.
        desk = Desk();
        desk.w = k.deskw;
        desk.h = k.deskh;
        fullscreen = k.full;
        graphicsmode = k.mode;
        checkvideo();
        instgraphic();
        if (k.toggle) togglescreensize(k.toggle, 1);
        EXPECT_EQ(graphicsmode, 6) << k.what;
        EXPECT_EQ(desk.physw, 640) << k.what << ": the mode's own size";
        EXPECT_EQ(desk.physh, 480) << k.what;
        EXPECT_EQ(desk.logicalw, 1024) << k.what << ": drawn in the 1024 layout";
        EXPECT_EQ(desk.logicalh, 768) << k.what;
        EXPECT_EQ(screenw, 1024) << k.what;
        EXPECT_EQ(screenh, 768) << k.what;
        EXPECT_EQ(windoww, 640) << k.what;
        EXPECT_EQ(windowh, 480) << k.what;
    }
}

struct SmallModeMouse : ::testing::Test {
    static void SetUpTestSuite() { EnsureTestDisplay(); }
};

TEST_F(SmallModeMouse, PointerIsScaledIntoTheLogicalScreen) {
    // the mode's pixels, scaled by 1024 / 640 = 1.6 across and 768 / 480 = 1.6 down
    struct Case { int wx, wy, lx, ly; };
    // Fractions are cut, not rounded: 31 * 1.6 = 49.6 gives 49, and 639 * 1.6 = 1022.4 gives 1022.
    const Case cases[] = {{0, 0, 0, 0}, {320, 240, 512, 384}, {639, 479, 1022, 766}, {100, 31, 160, 49}};
    inputenabled = 1;
    screenw = 1024;
    screenh = 768;
    windoww = 640;
    windowh = 480;
    for (const Case &c : cases) {
        InjectMouseMove(c.wx, c.wy);
        checkinput();
        EXPECT_EQ(mousex, c.lx) << c.wx << "," << c.wy;
        EXPECT_EQ(mousey, c.ly) << c.wx << "," << c.wy;
    }
}

}  // namespace
