// Input polling: mouse scaling, press counts, Esc guard, keys, suspend.
#include <gtest/gtest.h>

#include "frame/display.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "frame_fixture.h"
#include "input_testkit.h"
#include "game/players.h"

namespace {

struct CheckInput : ::testing::Test {
    static void SetUpTestSuite() { EnsureTestDisplay(); }
    void SetUp() override {
        screen = 13;
        currentplayer = -1;
        screenw = 1024;
        screenh = 768;
        windoww = 1024;
        windowh = 768;
        StartInputTest("/tmp/cv2input-XXXXXX");
        MousePressCount(1);
        MousePressCount(2);
    }
    void frame() { InputFrame(); }
};

TEST_F(CheckInput, MouseIsScaledToLogicalUnits) {
    struct Case { int pw, ph, lw, lh, wx, wy, lx, ly; };
    const Case cases[] = {
        {800, 600, 1024, 768, 401, 301, 513, 385},
        {1024, 600, 1366, 768, 512, 301, 682, 385},
        {600, 450, 1024, 768, 300, 225, 512, 384},
        {1366, 768, 1366, 768, 700, 400, 700, 400},
    };
    for (const Case &c : cases) {
        windoww = c.pw;
        windowh = c.ph;
        screenw = c.lw;
        screenh = c.lh;
        InjectMouseMove(c.wx, c.wy);
        frame();
        EXPECT_EQ(mousex, c.lx) << c.pw << "x" << c.ph;
        EXPECT_EQ(mousey, c.ly) << c.pw << "x" << c.ph;
    }
}

TEST_F(CheckInput, ClicksMadeWhileNotPolledArriveAtTheFirstPoll) {
    inputenabled = 0;
    InjectMouseButton(1, true);
    InjectMouseButton(1, false);
    frame();
    EXPECT_EQ(mousehit1, 0);
    inputenabled = 1;
    frame();
    EXPECT_EQ(mousehit1, 1);
    frame();
    EXPECT_EQ(mousehit1, 0);
    InjectMouseButton(2, true);
    frame();
    EXPECT_EQ(mousehit2, 1);
    EXPECT_EQ(mousedown2, 1);
    frame();
    EXPECT_EQ(mousedown2frames, 2);
    InjectMouseButton(2, false);
    frame();
    EXPECT_EQ(mousedown2frames, 0);
}

TEST_F(CheckInput, EscGuardRearmsEveryThirtyFramesWhileHeld) {
    InjectKey(VK_ESCAPE, true);
    std::vector<int> at30;
    for (int f = 1; f <= 70; f++) {
        frame();
        EXPECT_EQ(keyesc, 1);
        if (escguard == 30) at30.push_back(f);
    }
    InjectKey(VK_ESCAPE, false);
    frame();
    EXPECT_EQ(keyesc, 0);
    EXPECT_EQ(at30, (std::vector<int>{1, 31, 61}));
}

TEST_F(CheckInput, NumberKeysCountOncePerPress) {
    InjectKey(VK_1, true);
    frame();
    EXPECT_EQ(key1, 1);
    for (int f = 0; f < 5; f++) {
        InjectKey(VK_1, true);   // the key repeats while it is held
        frame();
        EXPECT_EQ(key1, 0);
    }
    InjectKey(VK_1, false);
    InjectKey(VK_3, true);
    frame();
    EXPECT_EQ(key1, 0);
    EXPECT_EQ(key3, 1);
    InjectKey(VK_3, false);
}

TEST_F(CheckInput, CloseRequestOpensTheQuitPopup) {
    InjectClose();
    frame();
    EXPECT_EQ(popup, 99);
    EXPECT_EQ(popupopen, 1);
    popup = 0;
    popupopen = 0;
}

TEST_F(CheckInput, SuspendPausesSavesTheSettingsAndWaitsForResume) {
    InjectAppEvent(EVENT_SUSPEND);
    frame();
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(appsuspended, 2);
    EXPECT_TRUE(FileExists(userpath + "settings.txt"));
    InjectAppEvent(EVENT_RESUME);
    frame();
    EXPECT_EQ(appsuspended, 0);
    EXPECT_EQ(paused, 1);   // only the pause overlay's click resumes
    // a suspend while already paused is not handled again
    InjectAppEvent(EVENT_SUSPEND);
    frame();
    EXPECT_EQ(appsuspended, 1);
    InjectAppEvent(EVENT_RESUME);
    frame();
    paused = -1;
}

}  // namespace

namespace {

TEST_F(CheckInput, SuspendSavesTheProfileOnlyOnTheGameAndMenuScreens) {
    struct Case { int screen; bool saves; };
    const Case cases[] = {{12, true}, {0, true}, {-1, true}, {-2, true}, {13, false}, {16, false}, {18, false}};
    for (const Case &c : cases) {
        char tmpl[] = "/tmp/cv2susp-XXXXXX";
        userpath = std::string(mkdtemp(tmpl)) + "/";
        playername[1] = "Ann";
        currentplayer = 1;
        screen = c.screen;
        paused = -1;
        appsuspended = 0;
        InjectAppEvent(EVENT_SUSPEND);
        frame();
        EXPECT_EQ(paused, 1) << c.screen;
        EXPECT_EQ(FileExists(userpath + "players1.ppp"), c.saves) << "screen " << c.screen;
        EXPECT_TRUE(FileExists(userpath + "settings.txt")) << c.screen;
        InjectAppEvent(EVENT_RESUME);
        frame();
    }
    currentplayer = -1;
    playername[1] = "";
    paused = -1;
}

}  // namespace
