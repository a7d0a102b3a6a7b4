// Input polling: mouse scaling, press counts, Esc guard, keys, suspend.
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
#include "input_testkit.h"
#include "game/players.h"

namespace {

struct CheckInput : ::testing::Test {
    static void SetUpTestSuite() { EnsureTestDisplay(); }
    void SetUp() override {
        screen = SCREEN_MAP;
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
    // Window size, logical size, pointer in the window, expected result. In the first row x is 401
    // * 1024 / 800 = 513.28, cut to 513, and y is 301 * 768 / 600 = 385.28, cut to 385.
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
    // The press and the release both happen while polling is off. The button is up again by the
    // first poll, so the click can be found only through the press count, not the button's state.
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
        // The guard is set to 30 in frame 1 and falls by one a frame. It would reach 0 in frame 31
        // and is set to 30 again there, and once more in frame 61. keyesc stays 1 throughout.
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
        // Another key-down without a release in between is a repeat, not a new press.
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
    popup = POPUP_NONE;
    popupopen = 0;
}

TEST_F(CheckInput, SuspendPausesSavesTheSettingsAndWaitsForResume) {
    InjectAppEvent(EVENT_SUSPEND);
    frame();
    EXPECT_EQ(paused, 1);
    // 1 means that the suspend was noticed, 2 that it was also handled by pausing and saving.
    EXPECT_EQ(appsuspended, 2);
    EXPECT_TRUE(FileExists(userpath + "settings.txt"));
    InjectAppEvent(EVENT_RESUME);
    frame();
    EXPECT_EQ(appsuspended, 0);
    EXPECT_EQ(paused, 1);   // only the pause overlay's click resumes
    // a suspend while already paused is not handled again
    InjectAppEvent(EVENT_SUSPEND);
    frame();
    // It stays at 1, since the game was already paused.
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
        // A new folder for each case: a players1.ppp left by an earlier screen would make a screen
        // that does not save look as if it did.
        userpath = std::string(mkdtemp(tmpl)) + "/";
        playername[1] = "Ann";
        currentplayer = 1;
        screen = c.screen;
        // Needed in each round, as the suspend of the round before leaves the game paused and a
        // paused game does not handle another.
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

namespace {

// Taps: a button or key reads down in a frame when it is held at that frame's poll or went down
// since the previous poll, so a press and release that both fall between two polls is seen down
// in exactly one frame and up in the next. Each case lists the events before each frame ("d"
// down, "u" up, in order) and, per frame, what the frame reads; two quiet frames follow.
struct TapCase {
    const char *what;
    std::vector<std::string> frames;
    const char *down;     // mousedown1 and keyesc
    const char *hits;     // mousehit1 (presses since the previous poll)
    const char *fresh;    // escpressed
};

const TapCase tapcases[] = {
    {"nothing", {""}, "000", "000", "000"},
    {"a release with no press", {"u"}, "000", "000", "000"},
    {"a tap within one frame", {"du"}, "100", "100", "100"},
    {"two taps within one frame", {"dudu"}, "100", "200", "100"},
    {"pressed, released before the next frame", {"d", "u"}, "1000", "1000", "1000"},
    {"held over three frames", {"d", "", "", "u"}, "111000", "100000", "100000"},
    {"pressed, held, released", {"d", "", "u"}, "11000", "10000", "10000"},
    {"taps in two frames running", {"du", "du"}, "1100", "1100", "1100"},
    {"taps a frame apart", {"du", "", "du"}, "10100", "10100", "10100"},
    {"held, released and pressed again between two frames", {"d", "ud", "u"}, "11000", "11000", "11000"},
    {"a tap, then pressed and held", {"dud", "u"}, "1000", "2000", "1000"},
};

std::string digits(const std::vector<int> &v) {
    std::string s;
    for (int x : v) s += (char)('0' + (x > 9 ? 9 : x));
    return s;
}

TEST_F(CheckInput, ATapBetweenTwoPollsIsSeenDownInExactlyOneFrame) {
    for (const TapCase &c : tapcases) {
        std::vector<std::string> frames = c.frames;
        frames.push_back("");
        frames.push_back("");
        // the left button
        std::vector<int> down, hits, held;
        for (const std::string &f : frames) {
            for (char e : f) InjectMouseButton(1, e == 'd');
            frame();
            down.push_back(mousedown1);
            hits.push_back(mousehit1);
            held.push_back(mousedown1frames);
        }
        EXPECT_EQ(digits(down), c.down) << "mouse: " << c.what;
        EXPECT_EQ(digits(hits), c.hits) << "mouse: " << c.what;
        // a one-frame press is a fresh press of one frame (what the board's swap start needs)
        for (size_t i = 0; i < down.size(); i++)
            if (down[i] == 1 && (i == 0 || down[i - 1] == 0)) {
                EXPECT_EQ(held[i], 1) << c.what << " frame " << i + 1;
            }
        // Esc, through the key table
        std::vector<int> esc, fresh;
        for (const std::string &f : frames) {
            for (char e : f) InjectKey(VK_ESCAPE, e == 'd');
            frame();
            esc.push_back(keyesc);
            fresh.push_back(escpressed);
        }
        EXPECT_EQ(digits(esc), c.down) << "Esc: " << c.what;
        EXPECT_EQ(digits(fresh), c.fresh) << "Esc: " << c.what;
    }
}

TEST_F(CheckInput, TappedKeysReadDownForOneFrameWhateverTheKey) {
    struct Key { int vk; int *global; const char *what; } keys[] = {
        {VK_RETURN, &keyenter, "Return"}, {VK_F1, &keyf1, "F1"}, {VK_F3, &keyf3, "F3"}, {VK_F4, &keyf4, "F4"},
    };
    for (const Key &k : keys) {
        InjectKey(k.vk, true);
        InjectKey(k.vk, false);
        frame();
        EXPECT_EQ(*k.global, 1) << k.what;
        EXPECT_TRUE(IsKeyDown(k.vk)) << k.what << ": the whole frame reads it down";
        frame();
        EXPECT_EQ(*k.global, 0) << k.what;
        EXPECT_FALSE(IsKeyDown(k.vk)) << k.what;
    }
    // a screen change forgets a tap like a held key
    InjectKey(VK_RETURN, true);
    InjectKey(VK_RETURN, false);
    frame();
    FlushKeyboard();
    EXPECT_FALSE(IsKeyDown(VK_RETURN));
}

}  // namespace
