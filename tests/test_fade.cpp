// Screen changes, fades and the frame body.
#include <gtest/gtest.h>

#include <vector>

#include "frame/display.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "game/gamescreen.h"
#include "game/players.h"
#include "main/mainloop.h"
#include "menus/menu.h"
#include "platform/platform.h"

namespace {

// A fake screen 5 with a set-up function that records when it ran.
std::vector<int> setupframes;
// Entry i here and entry i of setupframes come from the same call of fakesetup, so the two vectors
// have to be cleared together.
std::vector<int> setupparams;
// The fade code calls this through fadesetuphook. It switches screen itself and then calls
// startfadein, so a test that sees the new screen id knows the set-up ran. The 17th frame after a
// request records f + 17, which means framecount has already advanced when the hook runs.
int fakesetup(int target, int param) {
    setupframes.push_back(framecount);
    setupparams.push_back(param);
    screen = target;
    startfadein();
    return 0;
}

// The fade state lives in globals, so each test starts from the same resting point: full
// brightness (256), fadestate 1, no quit pending, not paused.
struct FadeTest : ::testing::Test {
    void SetUp() override {
        setupframes.clear();
        setupparams.clear();
        fadesetuphook = fakesetup;
        screenw = 1024;
        screenh = 768;
        screen = 7;   // a screen id with no show function
        fadestate = 1;
        brightness = 256;
        framecount = 0;
        quitrequested = 0;
        paused = -1;
        appsuspended = 0;
    }
    // The hook is a global too; left in place it would send later tests' screen changes to
    // fakesetup.
    void TearDown() override { fadesetuphook = nullptr; }
};

TEST_F(FadeTest, TimelineOfOneChange) {
    doall();   // frame F
    int f = framecount;
    changescreen(5, 42, 0);
    // seen[i - 1] is the brightness after frame F+i, hence the shifted indices below.
    std::vector<int> seen;
    for (int i = 1; i <= 34; i++) {
        doall();
        seen.push_back(brightness);
        if (i <= 16) {
            EXPECT_EQ(screen, 7) << "the old screen runs through the fade-out, frame F+" << i;
            EXPECT_EQ(fadestate, 2);
        }
    }
    // 16 steps of 16 lead from 256 to black: F+1 gives 240, F+16 gives 0. The set-up waits for the
    // frame after that.
    for (int i = 1; i <= 16; i++) EXPECT_EQ(seen[i - 1], 256 - 16 * i) << "F+" << i;
    ASSERT_EQ(setupframes.size(), 1u);
    EXPECT_EQ(setupframes[0], f + 17);      // set up in frame F+17 ...
    EXPECT_EQ(setupparams[0], 42);
    EXPECT_EQ(seen[16], 0);                 // ... which is drawn black
    EXPECT_EQ(screen, 5);
    for (int i = 18; i <= 33; i++) EXPECT_EQ(seen[i - 1], 16 * (i - 17)) << "F+" << i;
    EXPECT_EQ(seen[33], 256);               // and stays at full brightness
    EXPECT_EQ(fadestate, 1);
}

TEST_F(FadeTest, RequestDuringAFadeOutRestartsItWithTheNewTarget) {
    changescreen(5, 1, 0);
    for (int i = 0; i < 10; i++) doall();
    // Ten frames have brought the brightness down to 96. The new request puts it back to 256 at
    // once, so a full 16 frames pass again before the set-up, and the first target is never set
    // up.
    changescreen(6, 2, 0);
    EXPECT_EQ(brightness, 256);
    for (int i = 0; i < 16; i++) doall();
    EXPECT_TRUE(setupframes.empty());
    doall();
    ASSERT_EQ(setupframes.size(), 1u);
    EXPECT_EQ(screen, 6);
    EXPECT_EQ(setupparams[0], 2);
}

TEST_F(FadeTest, ChangeConsumesTheClickAndForgetsTheKeyboard) {
    mousehit1 = 1;
    InjectKey(VK_RETURN, true);
    PumpEvents();
    bool keyboardlive = IsKeyDown(VK_RETURN);
    changescreen(5, 0, 0);
    EXPECT_EQ(mousehit1, 0);
    EXPECT_EQ(nextscreen, 5);
    if (keyboardlive) {   // only once the input layer exists
        EXPECT_FALSE(IsKeyDown(VK_RETURN));
    }
    // Releases the injected key so that it is not still held in the tests that follow.
    InjectKey(VK_RETURN, false);
}

TEST_F(FadeTest, QuitTargetEndsTheLoopAfterTheBlackFrameAndSetsNothingUp) {
    // Quitting takes the same 16-frame fade; the 17th frame sets quitrequested where another
    // target would be set up, and screen keeps its old id.
    changescreen(SCREEN_QUIT, 0, 0);
    for (int i = 1; i <= 16; i++) {
        doall();
        EXPECT_EQ(quitrequested, 0) << "F+" << i;
    }
    doall();
    EXPECT_EQ(quitrequested, 1);
    EXPECT_TRUE(setupframes.empty());
    EXPECT_EQ(screen, 7);
}

TEST_F(FadeTest, TargetWithoutASetUpFunctionFadesBackIn) {
    fadesetuphook = nullptr;
    changescreen(77, 0, 0);
    for (int i = 0; i < 17; i++) doall();
    EXPECT_EQ(screen, 7);
    EXPECT_EQ(fadestate, 1);
    // The rise starts a frame later than after a real set-up: frame 18 is still at 0 here, but at
    // 16 in the timeline test. Sixteen of the next 20 frames reach 256, the other four show that
    // it stays there.
    doall();
    EXPECT_EQ(brightness, 0);
    for (int i = 0; i < 20; i++) doall();
    EXPECT_EQ(brightness, 256);
}

TEST_F(FadeTest, FirstFadeInBeforeAnySetUpRisesLikeAFadeIn) {
    fadestate = 0;
    brightness = 0;
    doall();
    EXPECT_EQ(brightness, 16);
}

TEST_F(FadeTest, MainMenuAfterTheLoadingScreenStartsAtFullBrightness) {
    screen = SCREEN_LOADING;
    brightness = 256;
    fadestate = 1;
    instmenu();
    EXPECT_EQ(screen, 0);
    EXPECT_EQ(brightness, 256);
    EXPECT_EQ(fadestate, 1);
    EXPECT_EQ(previousscreen, -1);
    EXPECT_EQ(inputenabled, 1);
    screen = SCREEN_MAP;
    // A value that neither outcome leaves behind, so the 0 below must have been written by
    // instmenu.
    brightness = -16;
    instmenu();
    EXPECT_EQ(screen, 0);
    EXPECT_EQ(brightness, 0);   // from anywhere else it fades in
}

TEST_F(FadeTest, FrameBodyCountersAndOffsets) {
    struct Case { int w, h, offset; };
    // The first three offsets are (width - 1366) / 2, for example (1024 - 1366) / 2 = -171. For
    // 640 that would give -363, yet 0 is expected, so width alone does not decide the offset.
    const Case cases[] = {{1024, 768, -171}, {1280, 768, -43}, {1366, 768, 0}, {640, 480, 0}};
    for (const Case &c : cases) {
        screenw = c.w;
        screenh = c.h;
        int before = framecount;
        doall();
        EXPECT_EQ(framecount, before + 1);
        EXPECT_EQ(uioffsetx, c.offset) << c.w;
        EXPECT_EQ(centerx, c.w / 2);
        EXPECT_EQ(centery, c.h / 2);
    }
}

TEST(FrameStatistics, FpsCountsTheFramesOfTheLastSecond) {
    PlatformOptions virt;
    virt.virtualclock = true;
    PlatformConfigure(virt);
    static Timer first = nullptr;   // timers live for the run
    first = CreateTimer(1);
    fpstimer = first;
    fpsframes = 0;
    fpslasttick = 0;
    fps = 0;
    // 49 frames of 20 ms make 980 ms, just short of the timer's first tick, so fps must still be
    // 0. The 50th call comes at 1000 ms and counts itself.
    for (int i = 0; i < 49; i++) {
        stattime();
        AdvanceVirtualClock(20);
    }
    EXPECT_EQ(fps, 0);
    AdvanceVirtualClock(20);   // the 1 Hz timer ticks
    stattime();
    EXPECT_EQ(fps, 50);
    EXPECT_EQ(fpsframes, 0);
    // A start-up of more than a second: the first frame reports at once.
    fpstimer = CreateTimer(1);
    fpsframes = 0;
    fpslasttick = 0;
    AdvanceVirtualClock(1500);
    stattime();
    EXPECT_EQ(fps, 1);
    // Puts the default options back, so that later tests do not run on the virtual clock.
    PlatformConfigure(PlatformOptions());
}

struct PauseOverlay : ::testing::Test {
    void SetUp() override {
        screenw = 1024;
        screenh = 768;
        appsuspended = 0;
        paused = 1;
        currentplayer = 3;
        for (int &r : playerresume) r = 0;
    }
};

TEST_F(PauseOverlay, ClickOnTheGameScreenClearsTheResumeFlagWhateverTheGameFrame) {
    for (int gf : {37, 50, 51}) {
        screen = SCREEN_GAME;
        // The overlay call changes the pause and the resume flag, so both are set again for each
        // gameframe value.
        paused = 1;
        playerresume[3] = 1;
        gameframe = gf;
        mousehit1 = 1;
        drawpauseoverlay();
        EXPECT_EQ(paused, -1) << "gameframe " << gf;
        EXPECT_EQ(playerresume[3], 0) << "gameframe " << gf;
    }
}

TEST_F(PauseOverlay, WhoCanLeaveThePause) {
    // The last two columns are the values expected after the call. The resume flag is set to 1
    // before each case, so a 1 there means it was left alone.
    struct Case { int screen, suspended, hit, paused, resume; };
    const Case cases[] = {
        {13, 0, 1, -1, 1},   // another screen: only the pause ends
        {0, 0, 1, -1, 1},
        {12, 1, 1, 1, 1},    // suspended: no overlay, no way out
        {12, 2, 1, 1, 1},
        {-1, 0, 1, 1, 1},    // never on the loading screen or the intro
        {-2, 0, 1, 1, 1},
        {12, 0, 0, 1, 1},    // no click
        {12, 0, 2, 1, 1},    // two presses in one frame are no click
    };
    for (const Case &c : cases) {
        screen = c.screen;
        appsuspended = c.suspended;
        paused = 1;
        playerresume[3] = 1;
        gameframe = 400;
        mousehit1 = c.hit;
        drawpauseoverlay();
        EXPECT_EQ(paused, c.paused) << "screen " << c.screen << " suspended " << c.suspended << " hit " << c.hit;
        EXPECT_EQ(playerresume[3], c.resume) << "screen " << c.screen;
    }
}

TEST_F(PauseOverlay, NoPlayerMeansNoFlagTouched) {
    screen = SCREEN_GAME;
    // With -1 there is no entry of playerresume to clear, but the click must still end the pause.
    currentplayer = -1;
    mousehit1 = 1;
    drawpauseoverlay();
    EXPECT_EQ(paused, -1);
    for (int r : playerresume) EXPECT_EQ(r, 0);
}

}  // namespace
