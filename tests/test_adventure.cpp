// The adventure scenes' state machines frame by frame: the rock's roll, the big rock's topple,
// the lava's fade, the wheels mounted, the completion counter, the hint for each wrong click and
// the drawing state of the props.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "frame_fixture.h"
#include "scene_testkit.h"

#include "frame/button.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "frame/fonts.h"
#include "frame/textdraw.h"
#include "frame/texts.h"
#include "game/gamescreen.h"
#include "game/levels.h"
#include "menus/menu.h"
#include "modes/adventure.h"
#include "modes/scene3.h"
#include "modes/scenepopups.h"

namespace {

// A short WAV file, so that the failure sound can be seen to start.
Sound testsound() {
    static Sound s = nullptr;
    if (s) return s;
    std::string path = "/tmp/cv2-adventure-test.wav";
    FILE *f = std::fopen(path.c_str(), "wb");
    const int n = 2000;
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + n * 2);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(n * 2);
    for (int i = 0; i < n; i++) u16((uint16_t)((i % 50) * 200));
    std::fclose(f);
    s = LoadSound(path, 0);
    return s;
}

class Adventure : public ::testing::Test {
protected:
    bool closestartpanel = true;
    void SetUp() override {
        ResetSceneStage();
        popup = POPUP_NONE;
        buttonhover = 0;
        soundvolume = 200;
        soundtable[10] = testsound();
        static bool made = false;
        if (!made) {
            made = true;
            coll3image = centred(12, 12);
            coll2image = SolidImage(12, 12);
            SetImageHandle(coll2image, 0, 0);
            helparrowimage = centred(60, 40);
        }
        deleteadventurestuff_dynamic();
        for (int k = 1; k <= 12; k++) {
            adventureimages[k][1] = centred(60, 60);
            adventureimages[k][2] = centred(64, 64);
        }
        adventurefront[1] = centred(100, 100);
        adventurefront[2] = centred(100, 100);
        adventurebgimage = SolidImage(64, 64);
        speakerimg[2][1] = centred(40, 40);
        broomimage = centred(200, 240);
        broomshadeimage = BroomShadeStandIn();
        for (int k = 1; k <= 2; k++) adventuregrid[k] = nullptr;
        mousehit1 = 0;
        mousedown1 = 0;
        mousedown1frames = 0;
    }

    void TearDown() override {
        deleteadventurestuff_dynamic();
        for (int k = 1; k <= 12; k++) adventureimages[k][1] = adventureimages[k][2] = nullptr;
        gameframe = 0;
    }

    // Enters level L and runs its first frame (the scene's set-up).
    void enter(int level) {
        gamelevel = level;
        prepareleveladventure();
        gameframe = 1;
        frame();
    }

    // One frame. The start panel that opens at game frame 50 is closed at once, as a player closes
    // it before playing on (the scene takes no click while it shows).
    void frame() {
        soundplayed[10] = 0;
        showadventure();
        if (closestartpanel && scenestartpopup > 0) scenestartpopup = 0;
        mousehit1 = 0;
        gameframe++;
        framecount++;
    }

    void clickat(int x, int y) {
        mousex = x;
        mousey = y;
        mousehit1 = 1;
        frame();
    }

    // Frames until cond() holds (at most limit); -1 when it never did.
    template <class F> int framesuntil(F cond, int limit = 1000) {
        for (int i = 1; i <= limit; i++) {
            frame();
            if (cond()) return i;
        }
        return -1;
    }
};

TEST_F(Adventure, TheFourLevelsAreTheFourScenes) {
    const int levels[5] = {0, 9, 22, 63, 121};
    for (int n = 1; n <= 4; n++) {
        gamelevel = levels[n];
        EXPECT_EQ(adventurescene(), n) << levels[n];
    }
    gamelevel = 10;
    EXPECT_EQ(adventurescene(), 0);
}

TEST_F(Adventure, SceneOneTheCrowbarLeversTheRockAndItRollsAway) {
    enter(9);
    EXPECT_EQ(crowbarstate, 0);
    EXPECT_EQ(crowbarx, centerx + 200);
    clickat(centerx + 200, 450);
    EXPECT_EQ(crowbarstate, 1);
    EXPECT_EQ(hintnumber, 3);
    clickat(141, 330);
    EXPECT_EQ(crowbarstate, 101);
    EXPECT_EQ(rockstate, -1);
    // levering frame 150 sets the rock rolling: 49 frames after the click
    EXPECT_EQ(framesuntil([] { return rockstate <= -2; }), 49);
    // it rolls for 128 frames (that one included) one pixel a frame to the left: solved
    EXPECT_EQ(framesuntil([] { return rockstate == -131; }), 127);
    EXPECT_EQ(adventuresolved, 101);   // set to 100 and counted once in the same frame
    EXPECT_FLOAT_EQ(rockx, 141 - 128);
    EXPECT_EQ(hintnumber, 5);
    // the end panel's counter reaches 150 49 frames after the solution
    EXPECT_EQ(framesuntil([] { return adventuresolved == 150; }), 49);
}

TEST_F(Adventure, SceneTwoTheDynamiteTopplesTheBigRockAndTheLavaFades) {
    enter(22);
    clickat(170, 720);
    EXPECT_EQ(rockstate, 1);
    // the dynamite under the stone cannot be taken before the stone has rolled 50 frames
    clickat(170, 720);
    EXPECT_EQ(dynamitestate, 0);
    framesuntil([] { return rockstate > 50; });
    clickat(170, 720);
    EXPECT_EQ(dynamitestate, 1);
    EXPECT_EQ(hintnumber, 4);
    clickat(410, 400);
    EXPECT_EQ(bigrockstate, 2);   // set and counted in the frame of the click
    EXPECT_EQ(dynamitestate, 100);
    EXPECT_EQ(hintnumber, 6);
    // the topple runs to 180, then the lava starts to fade
    EXPECT_EQ(framesuntil([] { return bigrockstate == 180; }), 178);
    EXPECT_EQ(lavafade, 1);
    EXPECT_NEAR(bigrocky, 406 + 179 * 0.17f, 0.05f);
    EXPECT_EQ(adventuresolved, 0);
    EXPECT_EQ(framesuntil([] { return lavafade == 40; }), 39);
    EXPECT_EQ(adventuresolved, 101);
    EXPECT_EQ(hintnumber, 7);
}

TEST_F(Adventure, SceneFourTheBucketThenEachWheelOnItsAxle) {
    enter(121);
    // wheel 2 lies under the bucket: not before the bucket's frame 40
    clickat(450, 432);
    EXPECT_EQ(bucketstate, 1);
    EXPECT_EQ(wheel2state, 0);
    clickat(450, 432);
    EXPECT_EQ(wheel2state, 0);
    framesuntil([] { return bucketstate >= 40; });
    clickat(450, 432);
    EXPECT_EQ(wheel2state, 1);
    // while wheel 2 is carried or turning, wheel 1 stays where it is
    clickat(764, 355);
    EXPECT_EQ(wheel1state, 0);
    // mounted: the wheel turns for 98 frames, the frame of the click included
    clickat(114, 419);
    EXPECT_EQ(wheel2state, 3);
    clickat(764, 355);
    EXPECT_EQ(wheel1state, 0);
    EXPECT_EQ(framesuntil([] { return wheel2state == 100; }), 96);
    clickat(764, 355);
    EXPECT_EQ(wheel1state, 1);
    clickat(605, 415);
    EXPECT_EQ(wheel1state, 3);
    EXPECT_EQ(adventuresolved, 0);
    EXPECT_EQ(framesuntil([] { return adventuresolved > 0; }), 97);
    EXPECT_EQ(wheel1state, 100);
    EXPECT_EQ(hintnumber, 6);
}

TEST_F(Adventure, TheStandingHintComesFromThisVisitNotTheLastOne) {
    // left during the last visit with the crowbar in hand: the scene starts over with it lying
    crowbarstate = 1;
    rockstate = 0;
    enter(9);
    EXPECT_EQ(crowbarstate, 0);
    EXPECT_EQ(hintnumber, 1);
    EXPECT_EQ(hintframes, 99999);
}

TEST_F(Adventure, AClickOnTheBucketWithAWheelInHandMovesTheBucketOnly) {
    enter(121);
    clickat(764, 355);
    ASSERT_EQ(wheel1state, 1);
    hintnumber = 0;
    clickat(450, 432);
    EXPECT_EQ(bucketstate, 1);
    EXPECT_EQ(hintnumber, 2);          // the bucket's own hint, not the miss of hint 8
    EXPECT_EQ(soundplayed[10], 0);
    EXPECT_EQ(wheel1state, 1);
}

struct WrongClick {
    const char *what;
    int level;
    int (*setup)();   // the scene state before the click
    int hint, frames;
};

int nothing() { return 0; }
int carrycrowbar() { return crowbarstate = 1; }
int carrydynamite() { return dynamitestate = 1; }
int carrywheel1() { return wheel1state = 1; }

TEST_F(Adventure, EachWrongClickGetsItsSceneHintAndTheFailureSound) {
    const WrongClick cases[] = {
        {"scene 1, crowbar lying", 9, nothing, 6, 150},
        {"scene 1, crowbar carried", 9, carrycrowbar, 4, 150},
        {"scene 2, dynamite lying", 22, nothing, 2, 150},
        {"scene 2, dynamite carried", 22, carrydynamite, 5, 150},
        {"scene 4, nothing carried", 121, nothing, 3, 150},
        {"scene 4, a wheel carried, away from the axle", 121, carrywheel1, 8, 250},
    };
    for (const auto &c : cases) {
        enter(c.level);
        c.setup();
        hintnumber = 0;
        clickat(900, 200);   // open water in every scene
        EXPECT_EQ(hintnumber, c.hint) << c.what;
        EXPECT_EQ(hintframes, c.frames) << c.what;
        EXPECT_EQ(hintframe, 1) << c.what;
        EXPECT_EQ(soundplayed[10], 1) << c.what;
    }
}

TEST_F(Adventure, NoWrongClickOutcomeUnderAPopupAPanelOrAButton) {
    const char *what[4] = {"", "popup", "start panel", "button"};
    for (int k = 1; k <= 3; k++) {
        enter(9);
        hintnumber = 0;
        if (k == 1) popupopen = 16;
        if (k == 2) scenestartpopup = 20;
        if (k == 3) buttonhover = 1;   // a button was under the pointer in the previous frame
        mousex = 900;
        mousey = 200;
        mousehit1 = 1;
        soundplayed[10] = 0;
        adventurescene1();
        EXPECT_EQ(hintnumber, 0) << what[k];
        EXPECT_EQ(soundplayed[10], 0) << what[k];
        popupopen = 0;
        scenestartpopup = 0;
        buttonhover = 0;
    }
    // a miss with a wheel in hand follows the same conditions
    enter(121);
    wheel1state = 1;
    hintnumber = 0;
    popupopen = 16;
    clickat(900, 200);
    EXPECT_EQ(hintnumber, 0);
    EXPECT_EQ(soundplayed[10], 0);
    EXPECT_EQ(wheel1state, 1);
    popupopen = 0;
    // an object click acts also under a popup
    enter(9);
    popupopen = 16;
    clickat(centerx + 200, 450);
    EXPECT_EQ(crowbarstate, 1);
}

// A scene panel (start or end, shown or fading out after its OK) takes the click that closes it:
// the object under it does not act, no wrong click is taken, and a held button sweeps nothing.
// With no panel the same click acts.
int sceneonestate() { return crowbarstate; }
int scenetwostate() { return rockstate; }
int scenefourstate() { return bucketstate; }
int scenethreepiece() { return scene3item[3]; }
int scenethreecell() { return scene3cells[1][10][10] - 1; }   // 1 lying, 2 swept

TEST_F(Adventure, TheClickThatClosesAScenePanelDoesNothingElse) {
    struct Object {
        const char *what;
        int level;
        int x, y;        // the pointer on the object (scene 3: the broom's head on it)
        bool hold;       // the button held (sweeping) rather than clicked
        int (*state)();  // 0 until the object acts
    };
    const Object objects[] = {
        {"scene 1, the crowbar", 9, 512 + 200, 450, false, sceneonestate},
        {"scene 2, the stone on the dynamite", 22, 170, 720, false, scenetwostate},
        {"scene 3, a piece of waste", 63, 0, 0, false, scenethreepiece},
        {"scene 3, a field of sludge", 63, 0, 0, true, scenethreecell},
        {"scene 4, the bucket", 121, 450, 432, false, scenefourstate},
    };
    struct Panel { const char *what; int start, end; } panels[] = {
        {"start panel shown", 20, 0},
        {"start panel fading after its OK", 110, 0},
        {"end panel shown", 0, 20},
        {"end panel fading after its OK", 0, 110},
        {"no panel", 0, 0},
    };
    for (const Object &o : objects) {
        for (const Panel &p : panels) {
            closestartpanel = false;
            enter(o.level);
            gameframe = 200;   // long after the start: the scene and its hints run
            int x = o.x, y = o.y;
            if (o.level == 63 && !o.hold) {
                x = scene3piecex[3] + uioffsetx;
                y = scene3piecey[3] - 85;
            } else if (o.level == 63) {
                x = scene3cellx(1, 10);
                y = scene3celly(10) - 85;
            }
            scenestartpopup = p.start;
            sceneendpopup = p.end;
            mousex = x;
            mousey = y;
            mousehit1 = o.hold ? 0 : 1;
            mousedown1 = 1;
            mousedown1frames = 1;
            frame();
            mousedown1 = mousedown1frames = 0;
            bool panel = p.start > 0 || p.end > 0;
            std::string what = std::string(o.what) + ", " + p.what;
            EXPECT_EQ(o.state() == 0, panel) << what;
            if (panel) {
                EXPECT_EQ(soundplayed[10], 0) << what;   // no wrong-click failure sound either
            }
            scenestartpopup = sceneendpopup = 0;
        }
    }
    closestartpanel = true;
}

TEST_F(Adventure, HintsRunOnlyAfterGameFrame150AndFadeAtTheirEnd) {
    enter(9);
    startadventurehint(3, 250);
    gameframe = 100;
    drawadventurehint();
    EXPECT_EQ(hintframe, 1);
    gameframe = 151;
    int n = 0;
    while (hintframe > 0 && n < 400) {
        drawadventurehint();
        n++;
    }
    EXPECT_EQ(n, 250);   // the frame it passes its 250 frames ends it
    // a standing hint comes back once the timed one has ended
    frame();
    EXPECT_EQ(hintnumber, 1);
    EXPECT_EQ(hintframes, 99999);
}

// The props are drawn with rotation 0, scale 1 and the scene's own alpha wherever no other state
// is asked for.
TEST_F(Adventure, PropsKeepAPlainDrawingStateAfterMirroredAndSpunDraws) {
    enter(9);
    clickat(centerx + 200, 450);
    clickat(141, 330);
    framesuntil([] { return rockstate <= -3; });
    {
        DrawCapture cap;
        frame();
        bool sawrock = false, sawfront = false;
        for (const auto &r : cap.records()) {
            if (r.img == adventurefront[1]) {
                sawfront = true;
                EXPECT_FLOAT_EQ(r.scalex, 1);
                EXPECT_FLOAT_EQ(r.scaley, 1);
                EXPECT_FLOAT_EQ(r.alpha, 1);
                EXPECT_FLOAT_EQ(r.rotation, 0);
            }
            if (r.img == adventureimages[2][1]) {
                sawrock = true;
                EXPECT_FLOAT_EQ(r.scalex, 1);
                EXPECT_FLOAT_EQ(r.alpha, 1);
            }
        }
        EXPECT_TRUE(sawrock && sawfront);
    }
    enter(121);
    wheel1state = 1;
    mousex = 300;
    mousey = 300;
    {
        DrawCapture cap;
        framecount = 777;   // the cap turns by -0.25 x framecount
        frame();
        int seen = 0;
        for (const auto &r : cap.records()) {
            if (r.img == helparrowimage || (r.img == adventureimages[1][1] && r.x == 350)) {
                seen++;
                EXPECT_FLOAT_EQ(r.rotation, 0);
            }
        }
        EXPECT_EQ(seen, 2);
    }
}

}  // namespace

namespace {

// Every hint the scenes use fits the panel's two lines (300 pixels wide, font 6), and every
// scene has its name, task and end texts.
TEST(AdventureTexts, EveryUsedHintFitsTwoLinesOfThePanel) {
    EnsureTestDisplay();
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(CORALVANE_BUILD_DIR), 0);
    loadfonts();
    loadgametexts();
    ASSERT_EQ(chdir(cwd), 0);
    instlevels();
    struct Used {
        int level;
        std::vector<int> hints;
    } used[] = {{9, {1, 2, 3, 4, 5, 6}}, {22, {1, 2, 3, 4, 5, 6, 7}}, {63, {1, 5}}, {121, {1, 2, 3, 5, 6, 8}}};
    int count = 0;
    for (const auto &u : used) {
        gamelevel = u.level;
        for (int h : u.hints) {
            std::string t = adventurehinttext(h);
            EXPECT_FALSE(t.empty()) << u.level << " hint " << h;
            drawtextbox(t, 512, 725, 300, 18, 3, 6);
            EXPECT_FALSE(textboxlines[1].empty()) << t;
            EXPECT_TRUE(textboxlines[3].empty()) << "three lines: " << t;
            count++;
        }
        int n = adventurescene();
        for (int k = 4 * n - 2; k <= 4 * n + 1; k++) EXPECT_FALSE(gametext(6, k).empty()) << "text 6." << k;
    }
    EXPECT_EQ(count, 21);
}

}  // namespace
