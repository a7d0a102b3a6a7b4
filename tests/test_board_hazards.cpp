// Lava and oil, the move searches with their hints and rescue bomb, and the shock ring.
#include "board_testkit.h"

using namespace boardkit;

namespace {

// Tests draw a small board as text, let the game settle it, then set timers and tiles by hand and
// call one rule directly. Columns and rows count from 1, and 0 stands for no cell or no item.
struct BoardHazards : ::testing::Test {
    TempWorld world;
    void SetUp() override { resetworld(); }
    void start(int level, const std::vector<std::string> &cells, const std::vector<std::string> &paint = {}) {
        world.writelevel(level, cells);
        // A failing ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(enterlevel(level), 1);
        rununtil(150);
        // Painting comes after the run because it changes items that already lie in their cells.
        // The strings count from 0, so paint[2][3] is the item in cell (4,3). A dot, or a cell
        // without an item, is left alone.
        for (size_t r = 0; r < paint.size(); r++)
            for (size_t c = 0; c < paint[r].size(); c++) {
                int it = itemat(colx((int)c + 1), rowy((int)r + 1));
                char ch = paint[r][c];
                if (!it) continue;
                if (ch >= '1' && ch <= '5') itemtype[it] = ch - '0';
                if (ch == 'b') itemtype[it] = 10;
                if (ch == 'f') itemtype[it] = 13;
                if (ch == 'F') itemtype[it] = 17;
                if (ch == 's') itemtype[it] = 7;
            }
        // 151 is the first frame on which the hazards move, so spreadhazards works right after
        // start.
        gameframe = 151;
    }
    int cell(int c, int r) { return findcell(colx(c), rowy(r)); }
    int at(int c, int r) { return itemat(colx(c), rowy(r)); }
    // Writes the item of each occupied cell into cellitem again from the item positions. Cells
    // without an item are not cleared, so a test that wants one empty must do that afterwards.
    void link() {
        for (int i = 1; i <= 150; i++) {
            int c = isplayingitem(i) ? findcell(itemx[i], itemy[i]) : 0;
            if (c) cellitem[c] = i;
        }
    }
};

// One lava cell with one neighbour: how often the neighbour turns in `ticks` ticks.
int spreads(int previouscount, int ticks) {
    int n = 0;
    int lava = findcell(colx(3), rowy(3)), next = findcell(colx(4), rowy(3));
    // The whole state is put back before each pass, so the ticks are independent trials with the
    // same chance.
    for (int t = 0; t < ticks; t++) {
        celltile[lava] = 2;
        // A timer of 99 is already past the spreading time, which makes each tick a chance. The
        // pass sets it back, so it has to be raised every time.
        celllavatimer[lava] = 99;
        celltile[next] = 0;
        lavacells = previouscount;
        spreadhazards();
        if (celltile[next] == 2) n++;
    }
    return n;
}

TEST_F(BoardHazards, LavaChanceFallsWithTheLavaCount) {
    // Only two cells touch here, so the lava at (3,3) has (4,3) as its single neighbour.
    start(16, {"....................", "..................1.", "..oo................"});
    struct Case { int previous, lo, hi; };
    const Case cases[] = {{1, 880, 1120}, {10, 70, 130}, {0, 880, 1120}};   // 7000 ticks: 1/7, 1/70, 1/7
    // With a count of 1 about 7000 / 7 = 1000 spreads are expected, with 10 about 7000 / 70 = 100.
    // A count of 0 must behave like 1. The ranges allow for chance, and the fixed seed makes each
    // run repeatable.
    for (const Case &k : cases) {
        SeedRandom(11);
        int n = spreads(k.previous, 7000);
        EXPECT_GE(n, k.lo) << "previous count " << k.previous;
        EXPECT_LE(n, k.hi) << "previous count " << k.previous;
    }
    int lava = cell(3, 3);
    EXPECT_EQ(celllavatimer[lava], 40) << "back to 40 after each spread chance";
}

TEST_F(BoardHazards, LavaSpreadsOnlyOntoEligibleCells) {
    struct Case { const char *what; int tile; char item; bool spreads; };
    // Dirt normally stops lava, but not when it holds a trapped fish. A stone stops it on a plain
    // tile, and a cell without an item does not.
    const Case cases[] = {
        {"plain", 0, '1', true}, {"dirt", 1, '1', false}, {"oil", 3, '1', false},
        {"stone", 0, 's', false}, {"trapped fish on dirt", 1, 'f', true}, {"empty cell", 0, '.', true},
    };
    for (const Case &k : cases) {
        resetworld();
        start(16, {"....................", "..................1.", "..loo..............."},
              {"", "", std::string("...") + k.item});
        int next = cell(4, 3);
        // Painting a dot leaves the item in place, so for the empty cell it is removed by hand.
        if (k.item == '.') itemtype[at(4, 3)] = 0;
        celltile[next] = k.tile;
        celltile[cell(5, 3)] = 1;   // keep the far cell out of it
        link();
        // Comes after link, so that nothing link wrote for this cell remains.
        if (k.item == '.') cellitem[next] = 0;
        SeedRandom(3);
        bool turned = false;
        // At a chance of 1 in 7, an open cell staying dry for 300 passes is practically
        // impossible, so no change within the loop counts as a refusal.
        for (int t = 0; t < 300 && !turned; t++) {
            celllavatimer[cell(3, 3)] = 99;
            lavacells = 1;
            spreadhazards();
            turned = celltile[next] == 2;
        }
        EXPECT_EQ(turned, k.spreads) << k.what;
        if (turned) {
            // The new cell comes later in the pass than the lava that fed it, so its timer starts
            // at 1 and is raised once more at once.
            EXPECT_EQ(celllavatimer[next], 2) << k.what << ": 1, and counted on in the same pass";
        }
    }
}

TEST_F(BoardHazards, NoSpreadBeforeFrame151UnderAPopupOrPaused) {
    start(16, {"....................", "..................1.", "..lo................"});
    int lava = cell(3, 3);
    // The timer goes up by one in each pass that runs, so an unchanged value shows that the whole
    // pass was skipped.
    int t0 = celllavatimer[lava];
    struct Case { int frame, popupopen, paused; };
    // Each case closes one gate only: the frame is too early, a popup is open, or the game is
    // paused (1, where -1 means running).
    const Case cases[] = {{150, 0, -1}, {200, 16, -1}, {200, 0, 1}};
    for (const Case &k : cases) {
        gameframe = k.frame;
        popupopen = k.popupopen;
        paused = k.paused;
        spreadhazards();
        EXPECT_EQ(celllavatimer[lava], t0);
    }
    gameframe = 151;
    popupopen = 0;
    paused = -1;
    spreadhazards();
    EXPECT_EQ(celllavatimer[lava], t0 + 1);
}

TEST_F(BoardHazards, OilDripsDownOnlyAndNeverReturns) {
    start(75, {"....................", "..................1.", "..oxo...............", "..oo................",
               "...o................"});
    int oil = cell(4, 3), below = cell(4, 4), left = cell(3, 3), right = cell(5, 3);
    celltile[below] = 2;   // lava below turns to oil
    celllavatimer[below] = 40;
    // Starting at 150 saves waiting: the timer needs about 50 passes to get beyond 200, which is
    // the lower limit checked below.
    celloiltimer[oil] = 150;
    SeedRandom(5);
    int f = 0;
    // The drip is a matter of chance once the timer allows it. The limit ends the loop if it never
    // comes, and the ASSERT then reports it.
    while (celltile[below] != 3 && f < 10000) {
        spreadhazards();
        f++;
    }
    ASSERT_EQ(celltile[below], 3);
    EXPECT_GE(f, 50) << "no drip before the oil timer passes 200";
    EXPECT_EQ(celloiltimer[below], 2) << "1, and counted on in the same pass";
    EXPECT_EQ(celltile[left], 0);
    EXPECT_EQ(celltile[right], 0);
    // cleared oil never comes back (and the lava that spread meanwhile is gone)
    for (int c = 1; c <= 200; c++)
        if (c != oil) celltile[c] = 0;
    for (int k = 0; k < 5000; k++) spreadhazards();
    EXPECT_EQ(celltile[below], 0);
    EXPECT_EQ(celltile[left], 0);
    EXPECT_EQ(celltile[right], 0);
    EXPECT_EQ(celltile[oil], 3);
}

TEST_F(BoardHazards, HintOnlyOnCheckFramesAfterLongIdling) {
    start(12, {"....................", "..................1.", "..ooo...............", "..ooo..............."},
          {"", "", "..121", "..213"});
    // (4,3)=2 between... make a connected three: (3,4)=2, (4,4)? no: (3,3)=1 (4,4)=1 (5,3)=1 are
    // not connected; set (4,3)=1: then (3,3),(4,3),(5,3) in a row is a connected three
    itemtype[at(4, 3)] = 1;
    itemtype[at(4, 4)] = 1;   // the group grows to four
    playermode[1] = 1;
    struct Case { int frame, idle; bool hint; };
    // A hint needs both a check frame, such as 451 = 3 * 150 + 1 or 601 = 4 * 150 + 1, and more
    // than 400 idle frames. Frame 450 fails in spite of 500 idle frames, and 300 idle frames fail
    // on frame 451.
    const Case cases[] = {{450, 500, false}, {451, 500, true}, {451, 300, false}, {601, 401, true}, {300, 900, false}};
    for (const Case &k : cases) {
        for (int i = 1; i <= 150; i++) itemhint[i] = 0;
        gameframe = k.frame;
        // One less than the case names, which leaves the call to count its own frame.
        idleframes = k.idle - 1;
        checkmoves();
        EXPECT_EQ(itemhint[at(3, 3)] > 0, k.hint) << "frame " << k.frame << " idle " << k.idle;
        EXPECT_EQ(itemhint[at(4, 4)] > 0, k.hint) << "the whole group wobbles";
        // This item has colour 2, so it touches the group but does not belong to it.
        EXPECT_EQ(itemhint[at(3, 4)], 0);
        if (k.hint) {
            EXPECT_EQ(idleframes, 0);
        }
    }
}

// A 4 x 3 board of stones (which the search leaves out) with the case's colour items.
void paintsearch(const std::vector<std::string> &paint) {
    for (int r = 3; r <= 5; r++)
        for (int c = 3; c <= 6; c++) itemtype[itemat(colx(c), rowy(r))] = 7;
    for (size_t r = 0; r < paint.size(); r++)
        for (size_t c = 0; c < paint[r].size(); c++)
            if (paint[r][c] >= '1' && paint[r][c] <= '5')
                itemtype[itemat(colx((int)c + 1), rowy((int)r + 1))] = paint[r][c] - '0';
}

const std::vector<std::string> block43 = {"....................", "..................1.", "..oooo..............",
                                          "..oooo..............", "..oooo.............."};

TEST_F(BoardHazards, SwapSearchFindsTopEndsAndMissesLowerEnds) {
    struct Case { const char *what; std::vector<std::string> paint; bool found; };
    // In the first case the 1 at (4,3) moves left onto (3,3) and completes a column with the two
    // below it. The second is its mirror image, which the search does not report. The fourth
    // completes a row at its left end and is found, the third at its right end and is not.
    const Case cases[] = {
        {"moved item at the top", {"", "", "..21", "..1", "..1"}, true},
        {"moved item at the bottom", {"", "", "..1", "..1", "..21"}, false},
        {"moved item on the right end", {"", "", "..112", "....1"}, false},
        {"moved item on the left end", {"", "", "..211", "..1"}, true},
    };
    for (const Case &k : cases) {
        resetworld();
        start(12, block43);
        paintsearch(k.paint);
        playermode[1] = 3;
        gameframe = 301;
        // The idle count is only 150 here, so hinta and the rescue bomb are checked without the
        // long wait the hint test uses.
        idleframes = 150;
        checkswapmoves();
        EXPECT_EQ(hinta > 0, k.found) << k.what;
        // Each search ends in exactly one of two ways: a move is remembered or the rescue bomb is
        // spent.
        EXPECT_EQ(rescuebombused, k.found ? 0 : 1) << k.what << ": no move found gives the rescue bomb";
    }
}

TEST_F(BoardHazards, SwapHintShowsTheArrowOnTheItemToMove) {
    start(12, block43);
    paintsearch({"", "", "..21", "..1", "..1"});
    playermode[1] = 3;
    gameframe = 451;
    idleframes = 500;
    checkswapmoves();
    ASSERT_GT(hinta, 0);
    // hinta is the item that moves and hintb the one it changes places with. Both wobble, but the
    // arrow is on the cell of hinta alone.
    EXPECT_EQ(hinta, at(4, 3));
    EXPECT_EQ(hintb, at(3, 3));
    EXPECT_EQ(cellarrow[itemcell[hinta]], 2) << "move it left";
    EXPECT_EQ(itemhint[hinta], 1);
    EXPECT_EQ(itemhint[hintb], 1);
    EXPECT_EQ(itemhint[at(3, 4)], 0) << "no growth in swap mode";
}

// Where each hazard and search sound is panned: the hints and the hazards' spread at the board x
// of their item or cell, the rescue bomb at the item's screen x in the group and path search and
// at its board x in the swap search.
TEST_F(BoardHazards, EachSoundIsPannedAtTheBoardOrScreenXItsRuleNames) {
    struct Case {
        const char *what;
        int slot;
        bool screenx;   // else the board x
    };
    const Case cases[] = {
        {"group hint", 9, false}, {"swap hint", 9, false}, {"rescue in the group search", 16, true},
        {"rescue in the swap search", 16, false}, {"lava spreading", 49, false}, {"oil running down", 46, false},
    };
    for (const Case &k : cases) {
        resetworld();
        // A std::string makes the comparisons below compare the text and not the pointers.
        std::string w = k.what;
        int expectx = 0;
        if (w == "group hint" || w == "rescue in the group search") {
            // 1114 has three connected 1s and gives a hint. In 1234 over 3412 no equal colours
            // touch, so the search has to fall back on the rescue bomb.
            start(12, {"....................", "..................1.", "..oooo..............", "..oooo.............."},
                  {"", "", w == "group hint" ? "..1114" : "..1234", "..3412"});
            playermode[1] = 1;
            gameframe = 451;
            idleframes = 500;
        } else if (w == "swap hint" || w == "rescue in the swap search") {
            start(12, block43);
            paintsearch(w == "swap hint" ? std::vector<std::string>{"", "", "..21", "..1", "..1"}
                                         : std::vector<std::string>{"", "", "..1234", "..3412", "..1234"});
            playermode[1] = 3;
            gameframe = 451;
            idleframes = 500;
        } else if (w == "lava spreading") {
            start(12, {"....................", "..................1.", "..oo................"});
        } else {
            start(75, {"....................", "..................1.", "..ox................", "...o................"});
        }
        // Board x and screen x differ by boardx, so with 0 a sound panned at the wrong one would
        // go unnoticed.
        ASSERT_NE(boardx, 0) << "the two places must differ";
        watchsounds();
        if (w == "lava spreading") {
            int lava = cell(3, 3), next = cell(4, 3);
            for (int t = 0; t < 2000 && !played(49); t++) {
                celltile[lava] = 2;
                celllavatimer[lava] = 99;
                celltile[next] = 0;
                lavacells = 1;
                spreadhazards();
            }
            // The sound belongs to the cell that turns, not to the lava that feeds it.
            expectx = cellx[next];
        } else if (w == "oil running down") {
            int oil = cell(4, 3), below = cell(4, 4);
            // 250 is past the waiting time of 200, so the oil may run down from the first pass on.
            celloiltimer[oil] = 250;
            for (int t = 0; t < 20000 && !played(46); t++) {
                // The cell below is made fresh before each pass, both its tile and its timer, so
                // that the oil can run into it.
                celloiltimer[below] = 0;
                celltile[below] = 0;
                spreadhazards();
            }
            expectx = cellx[below];
        } else if (playermode[1] == 1) {
            checkmoves();
        } else {
            checkswapmoves();
        }
        if (k.slot == 9) expectx = itemx[hinta];
        // The rescue bomb is an item turned into type 10, so its place is found by looking for
        // that type.
        if (k.slot == 16)
            for (int i = 1; i <= 150; i++)
                if (itemtype[i] == 10) expectx = itemx[i];
        ASSERT_TRUE(played(k.slot)) << k.what;
        // The ASSERT above makes sure this loop finds at least one entry. Each sound of the slot
        // is checked, not just the first.
        for (auto &snd : soundlog())
            if (snd.first == k.slot) {
                EXPECT_EQ(snd.second, expectx + (k.screenx ? boardx : 0)) << k.what;
            }
    }
}

TEST_F(BoardHazards, RescueBombOnceUntilABombExplodes) {
    start(12, {"....................", "..................1.", "..oooo..............", "..oooo.............."},
          {"", "", "..1234", "..3412"});
    playermode[1] = 1;
    gameframe = 301;
    idleframes = 200;
    checkmoves();
    EXPECT_EQ(hinta, 0);
    EXPECT_EQ(rescuebombused, 1);
    EXPECT_EQ(countitems(10), 1);
    // The board still has no move and the frame is a check frame again, so only rescuebombused
    // holds back a second bomb.
    gameframe = 451;
    checkmoves();
    EXPECT_EQ(countitems(10), 1) << "only one until a bomb explodes";
    int bomb = 0;
    for (int i = 1; i <= 150; i++)
        if (itemtype[i] == 10) bomb = i;
    // The explosion clears the flag, so a board that gets stuck later can be helped again.
    explodebomb(bomb, 0, 2);
    EXPECT_EQ(rescuebombused, 0);
}

TEST_F(BoardHazards, ABombBrokenWithItsChainFreesTheRescue) {
    start(12, {"....................", "..................1.", "..oooo..............", "..oooo.............."},
          {"", "", "..1234", "..3412"});
    playermode[1] = 3;
    gameframe = 301;
    idleframes = 200;
    checkswapmoves();   // swap mode may put the rescue bomb on a chained item
    int bomb = 0;
    for (int i = 1; i <= 150; i++)
        if (itemtype[i] == 10) bomb = i;
    ASSERT_GT(bomb, 0);
    itemchained[bomb] = 1;
    // picked in path mode, the chain breaks first and takes the bomb with it unexploded
    pathlen = 3;
    path[3] = bomb;
    pathreleased = 1;
    resolvechain();
    ASSERT_EQ(itemtype[bomb], 0);
    // The bomb is gone but has not exploded, so the flag is still set. On its own it would block
    // any further rescue.
    EXPECT_EQ(rescuebombused, 1);
    playermode[1] = 1;
    gameframe = 451;
    idleframes = 200;
    // The path search must give a new bomb although the flag is set, because no bomb is left on
    // the board.
    checkmoves();
    EXPECT_EQ(countitems(10), 1) << "a board without moves gets a new rescue bomb";
}

TEST_F(BoardHazards, ShockRingRecoloursAndEnds) {
    start(12, {"....................", "..................1.", "..oooo..............", "..oooo..............",
               "..oooo.............."});
    int top = at(3, 3);   // y 124: below 130, it keeps its colour
    // Colour 3 differs from the 5 that the hook below returns, so a recoloured item would show.
    itemtype[top] = 3;
    std::vector<int> before(151);
    for (int i = 1; i <= 150; i++) before[i] = itemtype[i];
    // A fixed colour in place of a random one makes the result exact. The hook is a global and
    // must be taken out again after the loop.
    randomcolourhook = []() { return 5; };
    shockring = 1;
    int frames = 0;
    // The ring ends itself by bringing shockring down to 0 or less, here after 40 calls. The limit
    // of 100 stops the test from hanging if it does not.
    while (shockring > 0 && frames < 100) {
        doshockwave();
        frames++;
    }
    randomcolourhook = nullptr;
    EXPECT_EQ(frames, 40);
    EXPECT_EQ(itemtype[top], 3);
    EXPECT_EQ(itemtype[at(3, 4)], 5);
    // Items of type 999 must come through the wave unchanged, wherever they are.
    for (int i = 1; i <= 150; i++)
        if (before[i] == 999) {
            EXPECT_EQ(itemtype[i], 999);
        }
}

}  // namespace
