// The game screen: what runs in a frame while a popup is open or the game is paused, the
// level-start help, the play-mode switch, the HUD counters, the developer keys and the resume
// flag across a suspend.
#include "game_testkit.h"

#include "frame/input.h"
#include "frame/sound.h"
#include "main/mainloop.h"
#include "menus/help.h"

using namespace gamekit;

namespace {

struct GameScreen : ::testing::Test {
    TempWorld world;
    void SetUp() override {
        resetscreen();
        solidboardpictures();
    }
    void TearDown() override {
        paused = -1;
        popup = popupopen = 0;
    }
    void openandsettle(int id) {
        openpopup(id);
        gameframes(20);
        ASSERT_EQ(popupopen, 16);
    }
    int anyitemat(int c, int r) { return itemat(colx(c), rowy(r)); }
};

TEST_F(GameScreen, EnteringALevelResetsItAndStartsInSwapMode) {
    playermode[1] = 1;
    levelscore = 77;
    wincounter = 900;
    shinex = 300;
    popup = POPUP_GAMEMENU;
    popupopen = 16;
    paused = 1;
    enterlevel(world, 5, smallboard());
    EXPECT_EQ(screen, 12);
    EXPECT_EQ(previousscreen, 13);
    EXPECT_EQ(gamelevel, 5);
    EXPECT_EQ(gameframe, 0);
    EXPECT_EQ(playermode[1], 3);
    EXPECT_EQ(levelscore, 0);
    EXPECT_EQ(wincounter, 0);
    EXPECT_EQ(shinex, -480);
    EXPECT_EQ(popup, 0);
    EXPECT_EQ(popupopen, 0);
    EXPECT_EQ(paused, -1);
    EXPECT_EQ(lastmodechange, framecount);
    EXPECT_EQ(winorderpanelx, -250);
    EXPECT_EQ(wintilepanelx, 1616);
    EXPECT_EQ(brightness, 0);   // the fade-in starts
    EXPECT_EQ(tilesleft, 2);
    EXPECT_EQ(ordertarget, 17);
    gameframes(1);
    EXPECT_EQ(gameframe, 1);
}

TEST_F(GameScreen, APopupHoldsTheLevelButTheBoardKeepsFallingAndDrawing) {
    enterlevel(world, 5, smallboard());
    untilgameframe(200);
    ASSERT_EQ(gamelive, 1);
    int lava = findcell(colx(7), rowy(6));
    ASSERT_TRUE(lava);
    celltile[lava] = 2;
    celllavatimer[lava] = 60;
    int slot = 1;
    ASSERT_GT(ordersize[1][slot], 0);
    // a hole in the middle of column 4: the items above must fall into it
    int hole = anyitemat(4, 5), above = anyitemat(4, 4);
    ASSERT_TRUE(hole && above);
    openandsettle(298);
    int g = gameframe, wait = orderwait[1][slot], y = itemy[above];
    itemtype[hole] = 0;
    int score = playerscore[1];
    DrawCapture cap;
    gameframes(10);
    EXPECT_EQ(gameframe, g);                            // the level clock's frame counter holds
    EXPECT_EQ(gamelive, 0);
    EXPECT_GT(itemy[above], y);                         // gravity still runs
    EXPECT_EQ(orderwait[1][slot], wait + 10);           // the order fish keep waiting
    EXPECT_EQ(celllavatimer[lava], 60);                 // hazards do not spread
    EXPECT_EQ(tilesleft, 3);                            // the cells were drawn and counted
    EXPECT_GT(count(cap.records(), cellimage), 0);
    // a line made under the popup is found but resolved only once the popup has closed
    for (int i : {anyitemat(5, 3), anyitemat(6, 3), anyitemat(7, 3)}) {
        ASSERT_TRUE(i);
        itemtype[i] = 5;
    }
    gameframes(5);
    EXPECT_EQ(playerscore[1], score);
    popupstate = 2;   // the popup closes
    gameframes(20);
    EXPECT_EQ(popupopen, 0);
    EXPECT_GT(playerscore[1], score);
    EXPECT_GT(gameframe, g);
}

TEST_F(GameScreen, WhilePausedTheLevelFrameDoesNotRun) {
    enterlevel(world, 5, smallboard());
    untilgameframe(200);
    int g = gameframe, wait = orderwait[1][1];
    celltile[findcell(colx(3), rowy(3))] = 1;
    paused = 1;
    gameframes(10);
    EXPECT_EQ(gameframe, g);
    EXPECT_EQ(orderwait[1][1], wait);
    EXPECT_EQ(tilesleft, 2);   // not recounted: the frame routine did not run
    EXPECT_EQ(gamelive, 0);
    paused = -1;
    gameframes(1);
    EXPECT_EQ(tilesleft, 3);
}

TEST_F(GameScreen, TheLevelFrameStopsAtWinFrame520) {
    enterlevel(world, 5, smallboard());
    untilgameframe(200);
    wincounter = 519;
    int g = gameframe;
    gameframes(1);
    EXPECT_EQ(wincounter, 520);
    EXPECT_EQ(gameframe, g + 1);
    EXPECT_FLOAT_EQ(screenalpha, 0);
}

TEST_F(GameScreen, TheLevelHelpOpensAtFrame36AndHoldsTheCounterAt37) {
    struct Case { int level, help, popupid, page; } cases[] = {{1, 1, 102, 1}, {16, 1, 102, 12}, {1, 0, 0, 0},
                                                             {8, 1, 0, 0}};
    for (auto &c : cases) {
        resetscreen();
        levelhelp = c.help;
        helppage = 0;
        enterlevel(world, c.level, smallboard());
        untilgameframe(36);
        EXPECT_EQ(gameframe, c.help ? 37 : 36) << c.level;
        EXPECT_EQ(popup, c.popupid) << c.level;
        EXPECT_EQ(helppage, c.page) << c.level;
        gameframes(30);
        if (c.popupid) {
            EXPECT_EQ(gameframe, 37) << "held while the help is open";
        } else {
            EXPECT_GT(gameframe, 60);
        }
        popup = popupopen = 0;
    }
}

TEST_F(GameScreen, HelpTopicsByLevel) {
    const int table[][2] = {{1, 1},  {2, 3},  {3, 11}, {5, 4},  {6, 9},  {10, 5}, {15, 6},  {16, 12},
                            {23, 14}, {25, 10}, {27, 7}, {75, 13}, {76, 10}, {101, 15}, {4, 0}, {124, 0}};
    for (auto &t : table) EXPECT_EQ(levelhelptopic(t[0]), t[1]) << t[0];
}

TEST_F(GameScreen, ModeKeysChooseSwapPathGroupOnlyFromFrame100) {
    enterlevel(world, 5, smallboard());
    untilgameframe(90);
    key1 = 1;
    gameframes(1);
    key1 = 0;
    EXPECT_EQ(playermode[1], 3);
    key2 = 1;
    gameframes(1);
    key2 = 0;
    EXPECT_EQ(playermode[1], 3) << "before frame 100";
    untilgameframe(120);
    struct Case { int *key, mode; } cases[] = {{&key2, 1}, {&key3, 2}, {&key1, 3}};
    for (auto &c : cases) {
        *c.key = 1;
        gameframes(1);
        *c.key = 0;
        EXPECT_EQ(playermode[1], c.mode);
        gameframes(1);
    }
    // the right button steps 3 -> 1 -> 2 -> 3
    const int steps[] = {1, 2, 3};
    for (int m : steps) {
        gameframes(2);
        mousehit2 = 1;
        drawgamehud();
        mousehit2 = 0;
        EXPECT_EQ(playermode[1], m);
    }
    // not during the win sequence
    wincounter = 5;
    key2 = 1;
    drawgamehud();
    key2 = 0;
    EXPECT_EQ(playermode[1], 3);
}

TEST_F(GameScreen, TwoModeChangesInConsecutiveFramesApplyOnlyTheFirst) {
    enterlevel(world, 5, smallboard());
    untilgameframe(120);
    swapa = 7;
    setplaymode(1);
    EXPECT_EQ(playermode[1], 1);
    EXPECT_EQ(swapa, 0);   // a half-made swap is dropped
    framecount++;
    setplaymode(2);
    EXPECT_EQ(playermode[1], 1);
    framecount++;
    setplaymode(2);
    EXPECT_EQ(playermode[1], 2);
}

TEST_F(GameScreen, CounterPlacesByWidth) {
    struct Case { int w, box, dx, half; } cases[] = {{1024, 1, -402, 51}, {1024, 4, 402, 51}, {1280, 2, -276, 71},
                                                     {1280, 3, 276, 71},  {1366, 1, -533, 82}, {1366, 3, 287, 82}};
    for (auto &c : cases) {
        screenw = c.w;
        centerx = c.w / 2;
        int x, w;
        hudcounterbox(c.box, x, w);
        EXPECT_EQ(x, centerx + c.dx) << c.w << " " << c.box;
        EXPECT_EQ(w, c.half);
    }
}

TEST_F(GameScreen, TheClearedTileCountStaysWithinZeroAndTheLevelsTiles) {
    // lava that spread and dirt left by lost fish can outnumber the level's own tiles
    struct Case { int special, left, shown; } cases[] = {{10, 4, 6}, {10, 0, 10}, {2, 5, 0}, {3, -1, 3}, {0, 0, 0}};
    for (auto &c : cases) {
        specialcount = c.special;
        tilesleft = c.left;
        EXPECT_EQ(hudtilescleared(), c.shown) << c.special << "/" << c.left;
    }
}

TEST_F(GameScreen, DeveloperKeysWorkOnlyInDeveloperModeAndBeforeAWin) {
    enterlevel(world, 5, smallboard());
    untilgameframe(10);
    keyf3 = 1;
    developerkeys();
    EXPECT_EQ(wincounter, 0);
    developermode = 1;
    keyf2 = 1;
    developerkeys();
    EXPECT_EQ(wincounter, 1);
    for (int i = 1; i <= 6; i++) EXPECT_EQ(pucharges[1][i], 3);
    keyf2 = keyf3 = 0;
    wincounter = 0;
    keyf4 = 1;
    developerkeys();
    keyf4 = 0;
    EXPECT_EQ(wincounter, 1);
    EXPECT_EQ(playerlevel[1], 20);
    EXPECT_EQ(playerprogress[1], 20);
    EXPECT_EQ(chosenlevel, 20);
    EXPECT_EQ(playerscore[1], 50000);
    EXPECT_EQ(playerstars[1][20], 1);
    EXPECT_EQ(playerstars[1][21], 0);
    // F1 gives a random trophy, but not once the win sequence runs
    keyf1 = 1;
    developerkeys();
    EXPECT_EQ(pendingtrophy, 0);
    wincounter = 0;
    developerkeys();
    keyf1 = 0;
    EXPECT_GE(pendingtrophy, 1);
    EXPECT_LE(pendingtrophy, 18);
}

TEST_F(GameScreen, FiveTilesInOneFrameGiveTheirTrophies) {
    struct Case { int dirt, lava, trophy; } cases[] = {{5, 0, 10}, {4, 0, 0}, {0, 5, 13}, {0, 4, 0}};
    for (auto &c : cases) {
        resetscreen();
        pendingtrophy = 0;
        clearsoundqueue();
        dirtsoundcount = c.dirt;
        lavasoundcount = c.lava;
        if (c.dirt) dirtsoundx = 100;
        if (c.lava) lavasoundx = 100;
        playboardsounds();
        EXPECT_EQ(pendingtrophy, c.trophy) << c.dirt << " " << c.lava;
    }
}

TEST_F(GameScreen, EscOpensTheGameMenuOnlyWhileTheLevelRuns) {
    enterlevel(world, 5, smallboard());
    untilgameframe(20);
    // held since an earlier frame (the press closed the menu): nothing opens
    keyesc = 1;
    escguard = 30;
    escpressed = 0;
    drawgamehud();
    EXPECT_EQ(popup, 0);
    // pressed in this frame: the menu opens and takes the press
    keyesc = 1;
    escpressed = 1;
    drawgamehud();
    EXPECT_EQ(popup, 298);
    EXPECT_EQ(keyesc, 0);
    EXPECT_EQ(escpressed, 0);
    popup = popupopen = 0;
    wincounter = 3;
    keyesc = escpressed = 1;
    drawgamehud();
    EXPECT_EQ(popup, 0);
    wincounter = 0;
    paused = 1;
    keyesc = escpressed = 1;
    drawgamehud();
    EXPECT_EQ(popup, 0);
}

// A suspend while the level-start help holds the counter at 37 saves the level as resumable;
// once play goes on, the level can still be won.
TEST_F(GameScreen, ALevelSuspendedDuringTheStartHelpCanStillBeWon) {
    levelhelp = 1;
    enterlevel(world, 1, smallboard());
    untilgameframe(36);
    gameframes(5);
    ASSERT_EQ(popup, 102);
    ASSERT_EQ(gameframe, 37);
    InjectAppEvent(EVENT_SUSPEND);
    checkinput();
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(playerresume[1], 1);
    InjectAppEvent(EVENT_RESUME);
    checkinput();
    // the help is closed and the pause overlay clicked away, in whichever order: the click on
    // the help's Close button, which the overlay takes as well
    if (!buttonimages[3]) buttonimages[3] = SolidImage(150, 40);
    mousex = centerx;
    mousey = centery + 228;
    for (int k = 0; k < 40 && (paused == 1 || popup != POPUP_NONE); k++) {
        mousehit1 = 1;
        framecount++;
        showgame();
        drawpauseoverlay();
        mousehit1 = 0;
    }
    ASSERT_EQ(paused, -1);
    ASSERT_EQ(popup, 0);
    EXPECT_EQ(playerresume[1], 0);
    untilgameframe(200);
    for (int c = 1; c <= 200; c++) celltile[c] = 0;
    playerfishes[1] = ordertarget;
    gameframes(2);
    EXPECT_GT(wincounter, 0);
}

}  // namespace
