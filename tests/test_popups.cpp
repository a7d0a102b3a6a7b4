// The confirmation popups and the game menu: what their buttons and Esc do.
#include "game/gamescreen.h"
#include "game/levels.h"
#include "game/win.h"
#include "menus/popups.h"
#include "popups_testkit.h"

namespace {

using popuptest::PopupTest;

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
    struct Case {
        int level, page;
    } cases[] = {{1, 1}, {2, 2}, {7, 7}, {8, 1}, {10, 1}, {11, 8}, {12, 9}, {13, 10}, {14, 1}, {124, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        gamelevel = c.level;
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
        escguard = i % 30 == 0 ? 30 : 29;
        frame();
    }
    EXPECT_EQ(popup, 298);
    EXPECT_EQ(popupstate, 1);
    keyesc = 1;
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
        winresetstate();   // a new level entry
        playerlevel[2] = playerprogress[2] = 5;
        chosenlevel = 5;
        adventuresolved = c.solved;
        sceneendpopup = c.endpanel;
        nextscreen = 0;
        show(550);
        clickat(82, 120);
        EXPECT_EQ(playerprogress[2], c.progress);
        EXPECT_EQ(nextscreen, c.progress == 6 ? 13 : 0);
        fadestate = 1;
        // the scene's end panel closes the level too: the level opens the next one once in all
        winreset();
        EXPECT_EQ(playerprogress[2], 6);
    }
}

}  // namespace
