// The level-won sequence: the win test, the count-up and its payout, the star rating, the
// click jumps, the buttons, and winreset.
#include "game_testkit.h"

#include "frame/input.h"

using namespace gamekit;

namespace {

// Drives makewin one call at a time over the game's global state and checks what each stretch of
// wincounter does to score, stars, buttons and screen changes. A test first describes a finished
// level with solved, then advances with runto, then sets the mouse globals by hand for the one
// call it wants to examine. That order matters, because makewin reads the order, tile and clock
// counters that solved writes. The globals outlive a test, so loops over cases put them back
// through SetUp or winresetstate. The last tests call winreset directly and also read the saved
// profile from disk.
struct WinSequence : ::testing::Test {
    TempWorld world;
    void SetUp() override {
        resetscreen();
        solidboardpictures();
        userpath = world.dir + "/";
        screen = SCREEN_GAME;
        gamelevel = chosenlevel = 5;
        ordertarget = 17;
        tilesleft = 0;
        buttongroup = 1;
        // Continue is expected to move this to 2, so starting from 1 makes the change visible.
        fadestate = 1;
    }
    // The level is solved: orders served and tiles cleared, the level clock at `seconds`.
    void solved(int orders, int tiles, int seconds) {
        playerfishes[1] = orders;
        // The target is set equal to the orders served, so any count given here is just enough to
        // win.
        ordertarget = orders;
        playerdirtcleared[1] = tiles;
        // With this at zero the level's tile total is exactly the tiles argument, which keeps the
        // payout sums simple.
        playerlavaoilcleared[1] = 0;
        playertime[1] = seconds;
    }
    // Runs makewin until the sequence frame has been reached (clicking on the frames listed).
    void runto(int frame, std::initializer_list<int> clicks = {}) {
        // The guard ends the loop if the counter stops moving, so a stuck sequence fails an
        // expectation instead of hanging. The counter can also jump past the requested frame,
        // hence the less-than test.
        for (int guard = 0; guard < 3000 && wincounter < frame; guard++) {
            framecount++;
            int next = wincounter + 1;
            mousehit1 = 0;
            // A listed click is matched against the frame the coming call will reach, not the one
            // already shown.
            for (int c : clicks)
                if (c == next) mousehit1 = 1;
            makewin();
            mousehit1 = 0;
        }
    }
};

TEST_F(WinSequence, IsDeclaredOnlyWithNoTileLeftEnoughOrdersAndNoResumeMark) {
    // The row with -1 tiles and 20 orders shows that a negative tile count still counts as cleared
    // and that a surplus of orders is accepted.
    struct Case { int tiles, fishes, resume, kind, won; } cases[] = {
        {0, 17, 0, 1, 1}, {1, 17, 0, 1, 0}, {0, 16, 0, 1, 0}, {0, 17, 1, 1, 0}, {-1, 20, 0, 1, 1}, {0, 17, 0, 3, 0}};
    for (auto &c : cases) {
        winresetstate();
        // The kind is selected through the level number. The last row meets the tile, order and
        // resume conditions on level 4 and must still not start the sequence.
        gamelevel = c.kind == 1 ? 5 : 4;
        tilesleft = c.tiles;
        playerfishes[1] = c.fishes;
        playerresume[1] = c.resume;
        makewin();
        EXPECT_EQ(wincounter > 0, c.won == 1) << c.tiles << " " << c.fishes << " " << c.resume;
        if (c.won) {
            // The call that declares the win already leaves the counter at 2, so frame 1 is not
            // seen after a call.
            EXPECT_EQ(wincounter, 2);
        }
    }
}

TEST_F(WinSequence, StarsByTheLevelClock) {
    // The rows sit on both sides of each limit: 180 seconds still earns three stars and 181 earns
    // two, 210 still earns two and 211 earns one.
    struct Case { int seconds, stars; } cases[] = {{30, 3}, {180, 3}, {181, 2}, {210, 2}, {211, 1}, {999, 1}};
    for (auto &c : cases) {
        resetscreen();
        SetUp();
        solved(17, 3, c.seconds);
        runto(451);
        EXPECT_EQ(winstars, c.stars) << c.seconds;
        EXPECT_EQ(wintime, c.seconds);
        EXPECT_EQ(playerstars[1][5], c.stars);
    }
    EXPECT_EQ(winstarsfor(180, 5), 3);
    EXPECT_EQ(winstarsfor(211, 5), 1);
}

TEST_F(WinSequence, AReplayWithFewerStarsKeepsTheBetterRating) {
    playerstars[1][5] = 3;
    // 400 seconds is past the 210 second limit, so this run earns one star while the stored three
    // must survive.
    solved(17, 3, 400);
    runto(460);
    EXPECT_EQ(winstars, 1);
    EXPECT_EQ(playerstars[1][5], 3);
}

TEST_F(WinSequence, CountUpEndsOnItsFramesAndPaysAtFrame350) {
    solved(20, 35, 100);
    int score = playerscore[1];
    int ordersdone = 0, tilesdone = 0, paidat = 0;
    while (wincounter < 360) {
        framecount++;
        int before = playerscore[1];
        makewin();
        if (!ordersdone && wincounter > 40 && winorderscount == 20) ordersdone = wincounter;
        if (!tilesdone && wintilesdone > 0) tilesdone = wincounter;
        // Watching for a score change on every call catches both the frame of the payout and a
        // second payment.
        if (playerscore[1] != before) {
            EXPECT_EQ(paidat, 0) << "paid twice";
            paidat = wincounter;
        }
        // The finished tile count jumps from frame 235 to 350, so no frame from 236 to 349 may be
        // seen.
        if (wincounter > 200 && wincounter < 350) {
            EXPECT_LE(wincounter, 235);
        }
    }
    EXPECT_EQ(ordersdone, 160);
    EXPECT_EQ(tilesdone, 350);        // reached at frame 235, which jumped to 350
    EXPECT_EQ(wintilesdone, 2);
    EXPECT_EQ(paidat, 350);
    // An order pays 20 and a tile 10, so 20 orders and 35 tiles give 400 + 350 = 750.
    EXPECT_EQ(playerscore[1] - score, 20 * 20 + 35 * 10);
    EXPECT_EQ(winorderscount * 20, 400);
    EXPECT_EQ(wintilescount * 10, 350);
}

TEST_F(WinSequence, NineHundredTilesCompleteAtFrame368WithoutAJump) {
    solved(17, 900, 100);
    int score = playerscore[1];
    int done = 0;
    while (wincounter < 420) {
        framecount++;
        makewin();
        if (!done && wintilescount == 900) done = wincounter;
        // The whole 340 + 9000 = 9340 is paid here although the visible tile count only reaches
        // 900 at frame 368. The payout therefore uses the totals, not the running count.
        if (wincounter == 350) {
            EXPECT_EQ(playerscore[1] - score, 17 * 20 + 900 * 10);
        }
    }
    EXPECT_EQ(done, 368);
    EXPECT_EQ(wintilesdone, 1);
}

// The "tiles reached" test belongs to the count-up: a total of 0 left over from an earlier
// sequence never jumps before the orders are taken and never pays the old orders.
TEST_F(WinSequence, AStaleTotalIsNeverPaid) {
    winorderstotal = 55;   // left over from the previous level's sequence
    // Count and total are both 0, which looks like a finished tile count unless the test is
    // limited to the count-up itself.
    wintilestotal = 0;
    wintilescount = 0;
    playerfishes[1] = ordertarget = 17;
    playerdirtcleared[1] = 12;
    int score = playerscore[1];
    for (int f = 0; f < 200; f++) {
        framecount++;
        makewin();
        ASSERT_LT(wincounter, 350) << "jumped at frame " << f;
    }
    runto(351);
    // The sum is 340 + 120 = 460; the 55 stale orders alone would have paid 1100.
    EXPECT_EQ(playerscore[1] - score, 17 * 20 + 12 * 10);
}

TEST_F(WinSequence, ClickJumps) {
    // Clicks jump only inside two windows: from frame 51 they lead to 350, and from 451 to 700.
    // Clicks on 50, 400, 450 and 700 leave the counter on its normal frame.
    struct Case { int click, after; } cases[] = {{50, 50}, {51, 350}, {60, 350}, {349, 350}, {400, 400}, {450, 450},
                                                 {451, 700}, {460, 700}, {699, 700}, {700, 700}};
    for (auto &c : cases) {
        resetscreen();
        SetUp();
        solved(17, 2000, 100);   // the tile count-up alone never reaches 350
        // Stopping one frame short makes the clicked call the one that would reach c.click.
        runto(c.click - 1);
        framecount++;
        mousehit1 = 1;
        makewin();
        EXPECT_EQ(wincounter, c.after) << "click at " << c.click;
    }
}

TEST_F(WinSequence, AnEarlyClickPaysThisLevelsOrdersAndTiles) {
    wintilestotal = 777;   // an earlier level's total
    solved(17, 44, 100);
    int score = playerscore[1];
    runto(59);
    framecount++;
    mousehit1 = 1;
    makewin();
    EXPECT_EQ(wincounter, 350);
    // This level is worth 340 + 440 = 780, while the stale total of 777 tiles would have added
    // 7770 for tiles alone.
    EXPECT_EQ(playerscore[1] - score, 17 * 20 + 44 * 10);
}

TEST_F(WinSequence, AClickAt460ShowsTheStarsInPlace) {
    solved(17, 3, 100);
    runto(459);
    framecount++;
    mousehit1 = 1;
    {
        // This capture takes the drawing of the clicked frame and ends with the block, so the next
        // one holds only the frame after the jump.
        DrawCapture cap;
        makewin();
    }
    ASSERT_EQ(wincounter, 700);
    DrawCapture cap;
    framecount++;
    makewin();
    int earned = 0;
    for (auto &r : cap.records())
        if (r.img == starimages[3]) {
            earned++;
            // Full opacity and scale on the first frame after the jump mean the stars do not
            // replay their entrance.
            EXPECT_FLOAT_EQ(r.alpha, 1);
            EXPECT_FLOAT_EQ(r.scalex, 1);
            EXPECT_EQ(r.y, centery + 100);
        }
    EXPECT_EQ(earned, 3);
}

TEST_F(WinSequence, ButtonsAppearAt701OrWithATrophyAt901) {
    struct Case { int trophy, first; } cases[] = {{0, 701}, {7, 901}};
    for (auto &c : cases) {
        resetscreen();
        SetUp();
        solved(17, 3, 100);
        runto(3);
        // Set once the sequence is under way, so that a trophy decided at its start cannot replace
        // the case's value.
        pendingtrophy = c.trophy;
        int firstdrawn = 0;
        while (wincounter < 1000) {
            DrawCapture cap;
            framecount++;
            makewin();
            if (!firstdrawn && count(cap.records(), buttonimages[1]) > 0) firstdrawn = wincounter;
        }
        EXPECT_EQ(firstdrawn, c.first) << c.trophy;
    }
}

TEST_F(WinSequence, ContinueUnlocksTheNextLevelAndGoesToTheMap) {
    solved(17, 3, 150);   // slower than 120 seconds: no trophy is won
    ASSERT_EQ(pendingtrophy, 0);
    // The click then falls on frame 701, the first with buttons when no trophy is pending.
    runto(700);
    mousex = centerx;
    mousey = centery + 220;
    mousehit1 = 1;
    framecount++;
    makewin();
    EXPECT_EQ(wincounter, 1500);
    EXPECT_EQ(fadestate, 2);
    EXPECT_EQ(nextscreen, 13);
    EXPECT_EQ(playerprogress[1], 6);
    EXPECT_EQ(chosenlevel, 6);
}

TEST_F(WinSequence, WhileTheScreenFadesAfterContinueTheHUDKeepsTheLevelsFishAndClock) {
    struct Case { int orders, seconds; } cases[] = {{17, 150}, {13, 61}, {30, 359999}};
    for (const Case &c : cases) {
        winresetstate();
        // The previous case's Continue unlocked a level, so progress goes back to 5 before the
        // next one.
        playerprogress[1] = playerlevel[1] = 5;
        solved(c.orders, 3, c.seconds);
        EXPECT_EQ(hudfishesshown(), c.orders);
        EXPECT_EQ(hudtimeshown(), c.seconds);
        // Frame 1000 is past both 701 and 901, so the buttons are up whether or not the run won a
        // trophy.
        runto(1000);
        // Continue is centred when it stands alone and moves 150 to the right when the trophy
        // button shares the row.
        mousex = centerx + (pendingtrophy > 0 ? 150 : 0);
        mousey = centery + 220;
        mousehit1 = 1;
        framecount++;
        makewin();
        ASSERT_EQ(wincounter, 1500) << c.orders;
        ASSERT_EQ(fadestate, 2) << c.orders;
        // the profile's level counters are cleared, the HUD of the closing level is not
        EXPECT_EQ(playerfishes[1], 0);
        EXPECT_EQ(playertime[1], 0);
        EXPECT_EQ(hudfishesshown(), c.orders) << c.orders;
        EXPECT_EQ(hudtimeshown(), c.seconds) << c.orders;
        // the next level shows its own counters from its start
        winresetstate();
        EXPECT_EQ(hudfishesshown(), 0);
        EXPECT_EQ(hudtimeshown(), 0);
        fadestate = 1;
    }
}

TEST_F(WinSequence, TheTrophyButtonLeadsToTheTrophyRoomAndLevel124ToTheFinalStory) {
    solved(17, 3, 100);
    runto(3);
    pendingtrophy = 5;
    // With a trophy pending the buttons come at 901, which is the frame the click lands on.
    runto(900);
    mousex = centerx - 150;
    mousey = centery + 220;
    mousehit1 = 1;
    framecount++;
    makewin();
    EXPECT_EQ(nextscreen, 16);

    resetscreen();
    SetUp();
    gamelevel = chosenlevel = 124;
    playerlevel[1] = playerprogress[1] = 124;
    // Owning the trophies keeps pendingtrophy at zero, so Continue is centred and ready at frame
    // 701.
    for (int t = 1; t <= 30; t++) playertrophies[1][t] = 1;   // nothing left to win
    solved(17, 3, 150);
    runto(700);
    mousex = centerx;
    mousey = centery + 220;
    mousehit1 = 1;
    framecount++;
    makewin();
    EXPECT_EQ(nextscreen, 18);
    EXPECT_EQ(nextscreenparam, 24);
    EXPECT_EQ(playerprogress[1], 125);
}

TEST_F(WinSequence, NothingAdvancesWhilePaused) {
    solved(17, 3, 100);
    runto(100);
    paused = 1;
    int clock = winclock;
    for (int k = 0; k < 20; k++) makewin();
    EXPECT_EQ(wincounter, 100);
    EXPECT_EQ(winclock, clock);
    // The flag is global and would otherwise stop the sequence in tests that run later in the same
    // process.
    paused = -1;
}

// ---------------------------------------------------------------- winreset
int fileint(const std::string &path, int index) {
    std::vector<uint8_t> d;
    if (!ReadWholeFile(path, d) || d.size() < (size_t)(index + 1) * 4) return -12345;
    size_t o = (size_t)index * 4;
    return (int)((uint32_t)d[o] | (uint32_t)d[o + 1] << 8 | (uint32_t)d[o + 2] << 16 | (uint32_t)d[o + 3] << 24);
}

TEST_F(WinSequence, WinresetUnlocksOnlyFromTheNewestLevel) {
    struct Case { int level, progress, chosen, level2, progress2, chosen2; } cases[] = {
        {5, 5, 5, 6, 6, 6}, {3, 5, 3, 3, 5, 3}, {124, 124, 124, 125, 125, 125}};
    for (auto &c : cases) {
        winresetstate();   // each case is a level of its own
        playerlevel[1] = c.level;
        playerprogress[1] = c.progress;
        chosenlevel = c.chosen;
        winreset();
        EXPECT_EQ(playerlevel[1], c.level2);
        EXPECT_EQ(playerprogress[1], c.progress2);
        EXPECT_EQ(chosenlevel, c.chosen2);
    }
}

TEST_F(WinSequence, WinresetClearsTheLevelAndSavesWithoutMarking) {
    // the level is still "being played" for the save's test: a marking save would set the flag
    gamelevel = 5;
    wincounter = 0;
    playerresume[1] = 1;
    playertime[1] = 99;
    playerlavaoilcleared[1] = 4;
    playerdirtcleared[1] = 6;
    playeritemsremoved[1] = 80;
    playerfishfreed[1] = 2;
    playerfishes[1] = 17;
    playerscore[1] = 1000;
    levelscore = 250;
    ordersize[1][3] = 2;
    orderwish[1][3][2] = 4;
    orderreserved5[1][3] = 9;
    orderx[1][3] = 480;
    hostate[1][7] = 999;
    winreset();
    EXPECT_EQ(playerresume[1], 0);
    EXPECT_EQ(playertime[1], 0);
    EXPECT_EQ(playerlavaoilcleared[1], 0);
    EXPECT_EQ(playerdirtcleared[1], 0);
    EXPECT_EQ(playeritemsremoved[1], 0);
    EXPECT_EQ(playerfishfreed[1], 0);
    EXPECT_EQ(playerfishes[1], 0);
    // winreset adds the level's 250 points to the 1000 already held and then empties levelscore,
    // so they cannot be added twice.
    EXPECT_EQ(playerscore[1], 1250);
    EXPECT_EQ(levelscore, 0);
    EXPECT_EQ(ordersize[1][3], 0);
    EXPECT_EQ(orderwish[1][3][2], 0);
    EXPECT_EQ(orderx[1][3], 0);
    // This order field is the exception: winreset leaves it as it was while clearing the others
    // checked here.
    EXPECT_EQ(orderreserved5[1][3], 9);
    EXPECT_EQ(hostate[1][7], 0);
    // the file on disk: scalars 7 (resume flag), 13 (score), 14 (progress)
    std::string path = playerfilename(1);
    // The index is one less than the scalar's number. The file already holds the new score and
    // progress, so the save has to come after both updates.
    EXPECT_EQ(fileint(path, 6), 0);
    EXPECT_EQ(fileint(path, 12), 1250);
    EXPECT_EQ(fileint(path, 13), 6);
}

}  // namespace
