// The confirmation popups and the game menu: what their buttons and Esc do.
#include "game/gamescreen.h"
#include "game/match3.h"
#include "game/levels.h"
#include "game/win.h"
#include "menus/help.h"
#include "menus/popups.h"
#include "modes/adventure.h"
#include "modes/scenepopups.h"
#include "popups_testkit.h"

namespace {

using popuptest::PopupTest;

// These tests open a popup by number with show, feed it a click or Esc, and read the result from
// the game's globals. Click positions are offsets from the screen centre. The fixture supplies the
// button texts and a current player on top of what PopupTest prepares, so the base SetUp has to
// run first.
struct Popups : PopupTest {
    void SetUp() override {
        PopupTest::SetUp();
        popuptest::loadmenusections({{2, {"Welcome back", "a", "b", "Continue", "Close", "New game"}},
                                     {3, {"Start over?", "a", "b", "Yes", "No"}},
                                     {13, {"Game menu", "a", "Map", "Menu", "", "Options", "Help", "Resume", "Restart"}},
                                     {17, {"Skip?", "a", "b", "Skip", "Stay"}}});
        playername[2] = "Ann";
        currentplayer = 2;
        adventuresolved = 0;
        sceneendpopup = 0;
    }
};

TEST_F(Popups, GameMenuHelpOpensThePageOfTheLevel) {
    // Levels 11 to 13 map to level - 3, so 11 opens page 8. The other levels here open the page of
    // their own number up to 7, and page 1 beyond that.
    struct Case {
        int level, page;
    } cases[] = {{1, 1}, {2, 2}, {7, 7}, {8, 1}, {10, 1}, {11, 8}, {12, 9}, {13, 10}, {14, 1}, {124, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        gamelevel = c.level;
        // Cleared for each case, so a value left by the case before can't pass the check.
        helppage = 0;
        helpfromgame = 0;
        show(298);
        clickat(-82, -10);
        EXPECT_EQ(helppage, c.page);
        EXPECT_EQ(helpfromgame, 1);
        EXPECT_EQ(popup, 102);
    }
}

TEST_F(Popups, GameMenuClosesOnAFreshEscOnly) {
    show(298);
    paused = 1;
    for (int i = 0; i < 90; i++) {   // Esc held since it opened the menu
        keyesc = 1;
        // Imitates a key that repeats every 30 frames: the guard is renewed to 30 at i = 0, 30 and
        // 60 and stands at 29 in between. A held key alone must not close the menu.
        escguard = i % 30 == 0 ? 30 : 29;
        frame();
    }
    EXPECT_EQ(popup, 298);
    EXPECT_EQ(popupstate, 1);
    keyesc = 1;
    // This flag marks a new press, which is what closes the menu.
    escpressed = 1;
    frame();
    EXPECT_EQ(popupstate, 2);
    EXPECT_EQ(paused, -1);
}

TEST_F(Popups, GameMenuSwitches) {
    struct Case {
        float dx, dy;
        int next;
    } cases[] = {{82, -10, 420}, {82, 55, 100}};
    for (const Case &c : cases) {
        show(298);
        clickat(c.dx, c.dy);
        EXPECT_EQ(popup, c.next);
        // The new popup is at full level at once; a switch doesn't play the opening again.
        EXPECT_EQ(popupopen, 16);
    }
}

TEST_F(Popups, NewGameIgnoresEscAndLeadsBackToContinue) {
    show(432);
    keyesc = 1;
    frame();
    EXPECT_EQ(popup, 432);
    EXPECT_EQ(popupstate, 1);
    clickat(82, 120);
    EXPECT_EQ(popup, 107);
    clickat(-82, 120);   // New game
    EXPECT_EQ(popup, 432);
}

TEST_F(Popups, SkipActsOnlyOnAnUnsolvedSceneAndOnce) {
    struct Case {
        const char *what;
        int solved, endpanel, progress;
    } cases[] = {{"open scene", 0, 0, 6}, {"solved", 3, 0, 5}, {"end panel", 0, 1, 5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // winreset opens the next level only once per level entry, so each case needs a new entry.
        winresetstate();   // a new level entry
        playerlevel[2] = playerprogress[2] = 5;
        chosenlevel = 5;
        adventuresolved = c.solved;
        sceneendpopup = c.endpanel;
        nextscreen = SCREEN_MENU;
        show(550);
        clickat(82, 120);
        // Progress moves from 5 to 6 only for the open scene; a solved scene or an open end panel
        // makes the click do nothing.
        EXPECT_EQ(playerprogress[2], c.progress);
        EXPECT_EQ(nextscreen, c.progress == 6 ? 13 : 0);
        fadestate = 1;
        // the scene's end panel closes the level too: the level opens the next one once in all
        winreset();
        // Ends at 6 in every case: after a skip this call adds nothing, and in the other two it
        // makes the one step itself.
        EXPECT_EQ(playerprogress[2], 6);
    }
}

TEST_F(Popups, HudHelpPointsAtTheModeButtonsAtEveryWidth) {
    // An image of its own lets the arrows be told apart from other draws by handle.
    helparrowimage = SolidImage(60, 40);
    tooltipimage = SolidImage(440, 240);
    struct Case {
        int w, b1, b2, b3;   // screen width and three button places
    } cases[] = {{1024, 400, 512, 624}, {1280, 520, 640, 760}, {1366, 571, 683, 795}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.w);
        screenw = c.w;
        centerx = c.w / 2;
        modebutton1x = c.b1;
        modebutton2x = c.b2;
        modebutton3x = c.b3;
        hudhelpshown = 0;
        show(4370);
        std::vector<DrawRecord> arrows;
        {
            DrawCapture cap;
            frame();
            for (const DrawRecord &r : cap.records())
                if (r.img == helparrowimage) arrows.push_back(r);
        }
        // Stops the test here on a wrong count, since the loop below indexes three arrows.
        ASSERT_EQ(arrows.size(), 3u);
        const int xs[3] = {c.b1, c.b2, c.b3};
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(arrows[i].x, xs[i]);
            // The tolerance leaves room for the arrow to swing 5 pixels about its place.
            EXPECT_NEAR(arrows[i].y, centery + 250, 5.01);
            EXPECT_EQ(arrows[i].rotation, 90);
        }
        // The arrows are drawn turned by 90 degrees, and that rotation must not leak into later
        // drawing.
        EXPECT_EQ(GetDrawRotation(), 0);
        EXPECT_EQ(hudhelpshown, 1);
    }
    // OK (style 11 at y + 83, y = centery + 110 and a bob of 2) and Esc close it
    show(4370);
    clickat(0, 110 + 83);
    EXPECT_EQ(popupstate, 2);
    show(4370);
    keyesc = 1;
    frame();
    EXPECT_EQ(popupstate, 2);
}

}  // namespace
