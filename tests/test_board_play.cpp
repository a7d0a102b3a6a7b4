// Gravity, refill and the three play modes, driven frame by frame with a scripted pointer.
#include "board_testkit.h"

using namespace boardkit;

namespace {

// Each test works on a reset world with its own TempWorld for level files. start() paints known
// colours over the ones the board was built with, so a test can say in advance which items match;
// at() then finds the item standing on a column and row, both counted from 1.
struct BoardPlay : ::testing::Test {
    TempWorld world;
    void SetUp() override {
        resetworld();
        watchsounds();
    }
    void TearDown() override { boardsoundhook = nullptr; }
    // Builds the level, lets it settle to game frame 150 and paints the items: digits are
    // colours, 'b' bomb, 'f' trapped fish kind 1; other characters leave the item.
    void start(int level, const std::vector<std::string> &cells, const std::vector<std::string> &paint) {
        world.writelevel(level, cells);
        // A failed ASSERT returns only from start(); the calling test carries on without an
        // entered level and will likely fail further down as well.
        ASSERT_EQ(enterlevel(level), 1);
        // Frame 150 is the last one in which a press is ignored, so the first frames(1) after
        // start() can already pick an item.
        rununtil(150);
        for (size_t r = 0; r < paint.size(); r++)
            for (size_t c = 0; c < paint[r].size(); c++) {
                char ch = paint[r][c];
                // Strings are indexed from 0 and the board from 1, hence the + 1: the third
                // character of the third string is column 3, row 3. Empty strings at the front
                // just skip rows.
                int it = itemat(colx((int)c + 1), rowy((int)r + 1));
                if (!it) continue;
                if (ch >= '1' && ch <= '5') itemtype[it] = ch - '0';
                if (ch == 'b') itemtype[it] = 10;
                if (ch == 'f') itemtype[it] = 13;
            }
        soundlog().clear();
    }
    int at(int c, int r) { return itemat(colx(c), rowy(r)); }
};

// Two columns of three with a fish far away.
const std::vector<std::string> small = {
    "....................", "..................1.", "..oo................", "..oo................",
    "..oo................"};

TEST_F(BoardPlay, ItemsFallTenPixelsAFrameAndStopFortyEightAbove) {
    start(12, {"....................", "..................1.", "..o.................", "..o.................",
               "..o.................", "..o.................", "..o................."},
          {});
    // The slots are taken before anything moves: at() searches by position, so after the fall the
    // same call would give another item or none.
    int bottom = at(3, 7), above = at(3, 6), top = at(3, 3);
    ASSERT_TRUE(bottom && above && top);
    int y0 = itemy[above];
    itemtype[bottom] = 0;
    // Steps of 10 would reach 50 in the fifth frame; the fall is cut to the 48 of one cell, and
    // the sixth frame adds nothing.
    const int expect[] = {10, 20, 30, 40, 48, 48};
    for (int f = 0; f < 6; f++) {
        gameframe++;
        moveitems();
        EXPECT_EQ(itemy[above] - y0, expect[f]) << "frame " << f + 1;
    }
    EXPECT_EQ(itemfalling[above], 0);
    EXPECT_EQ(itemsquash[above], 12);
    EXPECT_EQ(itemy[above], rowy(7));
    for (int f = 0; f < 20; f++) {
        gameframe++;
        moveitems();
    }
    EXPECT_EQ(itemy[top], rowy(4)) << "the whole stack comes down one cell";
}

TEST_F(BoardPlay, TrappedFishIsFreedMidFall) {
    start(12, {"....................", "..................1.", "..o.................", "..o.................",
               "..o................."},
          {});
    for (int r = 3; r <= 5; r++) itemtype[at(3, r)] = 0;
    int fish = additem(colx(3), rowy(5) - 5, 13, 0, 0);
    gameframe++;
    moveitems();
    EXPECT_EQ(itemtype[fish], 0);
    EXPECT_EQ(playerfishfreed[1], 1);
    EXPECT_TRUE(played(7));
    bool charge = false;
    for (int k = 1; k <= 1000; k++)
        if (partkind[k] == 2088 + 13) charge = true;
    EXPECT_TRUE(charge) << "the charge flight of the fish's power-up";
}

TEST_F(BoardPlay, StrayItemIsRemovedAtAgeFifty) {
    start(12, {"....................", "..................1.", "..o.................", "..o.................",
               "..o................."},
          {});
    // 20 pixels below row 4 is between two cells whose items are both in place, so the stray has
    // no cell to settle in.
    int stray = additem(colx(3), rowy(4) + 20, 2, 0, 0);
    int f = 0;
    while (itemtype[stray] != 0 && f < 100) {
        frames(1);
        f++;
    }
    EXPECT_EQ(f, 51) << "removed in the frame after its 50th";
    EXPECT_GT(at(3, 3), 0);
    EXPECT_GT(at(3, 4), 0);
}

TEST_F(BoardPlay, TopCellRefillsEverySixteenFrames) {
    // The column has one cell, its own top, and it is emptied again in the frame an item shows up,
    // so the gaps measure the refill clock alone.
    start(12, {"....................", "..................1.", "..o................."}, {});
    itemtype[at(3, 3)] = 0;
    std::vector<int> spawned;
    for (int f = 1; f <= 100; f++) {
        frames(1);
        // The column's floor marker has the same x, so the position alone would count it as a new
        // item; isplayingitem leaves it out.
        for (int i = 1; i <= 150; i++)
            if (isplayingitem(i) && itemx[i] == colx(3)) {
                spawned.push_back(f);
                itemtype[i] = 0;   // keep the cell empty
            }
    }
    // A first item by frame 6 and one every 16 frames after it make at least six in 100 frames;
    // four are demanded so that the loop below has gaps to compare.
    ASSERT_GE(spawned.size(), 4u);
    for (size_t k = 1; k < spawned.size(); k++) EXPECT_EQ(spawned[k] - spawned[k - 1], 16);
    EXPECT_LE(spawned[0], 6);
}

TEST_F(BoardPlay, PathGrowsAndCutsBack) {
    start(12, {"....................", "..................1.", "..ooo...............", "..ooo...............",
               "..ooo..............."},
          {"", "", "..121", "..213", "..134"});
    // Mode 1 traces a path, mode 2 takes a touching group with one press and mode 3 swaps two
    // neighbours.
    playermode[1] = 1;
    // 1 at (3,3) -> (4,4) diagonal -> (5,3) -> (3,5)? not adjacent; then back to (4,4)
    pointerat(at(3, 3), true);
    frames(1);
    pointerat(at(4, 4), true);
    frames(1);
    pointerat(at(5, 3), true);
    frames(1);
    EXPECT_EQ(pathlen, 3);
    EXPECT_EQ(pathcolour, 1);
    // The arrow sits on the cell the path leaves, not on the one it enters. The last cell has
    // none, which is why (4,4) goes back to 0 once the path is cut there.
    EXPECT_EQ(cellarrow[itemcell[at(3, 3)]], 5) << "right-down";
    EXPECT_EQ(cellarrow[itemcell[at(4, 4)]], 6) << "right-up";
    // (3,5) does touch (4,4), but only the end of the path, now (5,3), counts for joining.
    pointerat(at(3, 5), true);   // colour 1 but not a neighbour of the last
    frames(1);
    EXPECT_EQ(pathlen, 3);
    pointerat(at(5, 3), true);   // the last item again does nothing
    frames(1);
    EXPECT_EQ(pathlen, 3);
    pointerat(at(4, 4), true);   // back to the second item: the path is cut there
    frames(1);
    EXPECT_EQ(pathlen, 2);
    EXPECT_EQ(pathlast, at(4, 4));
    EXPECT_EQ(itemselected[at(5, 3)], 0);
    EXPECT_EQ(cellarrow[itemcell[at(4, 4)]], 0);
    EXPECT_TRUE(played(3));
    // releasing a path of two discards it
    int before = countitems(1);
    pointerat(at(4, 4), false);
    frames(1);
    EXPECT_EQ(pathlen, 0);
    EXPECT_EQ(countitems(1), before);
    EXPECT_EQ(playermoves[1], 0);
}

TEST_F(BoardPlay, PathIsResolvedOnRelease) {
    start(12, {"....................", "..................1.", "..ooo...............", "..ooo...............",
               "..ooo..............."},
          {"", "", "..121", "..213", "..134"});
    playermode[1] = 1;
    int a = at(3, 3), b = at(4, 4), c = at(5, 3);
    for (int it : {a, b, c}) {
        pointerat(it, true);
        frames(1);
    }
    pointerat(c, false);
    frames(1);
    EXPECT_EQ(itemtype[a], 0);
    EXPECT_EQ(itemtype[b], 0);
    EXPECT_EQ(playermoves[1], 1);
}

TEST_F(BoardPlay, LoneBombResolvesAtOnceInEveryMode) {
    for (int mode = 1; mode <= 3; mode++) {
        resetworld();
        watchsounds();
        start(12, {"....................", "..................1.", "..ooo...............", "..ooo...............",
                   "..ooo..............."},
              {"", "", "..121", "..2b3", "..134"});
        playermode[1] = mode;
        int bomb = at(4, 4);
        // The press alone is enough for a bomb: no release follows, and neither the minimum of
        // three items nor a swap partner is asked for.
        pointerat(bomb, true);
        frames(1);
        EXPECT_EQ(itemtype[bomb], 0) << "mode " << mode;
        EXPECT_TRUE(played(14)) << "mode " << mode;
        // (3,3) is a diagonal neighbour about 67 pixels from the bomb, beyond the smallest blast
        // radius of 50, so this also needs a wider one.
        EXPECT_EQ(at(3, 3), 0) << "mode " << mode << ": the neighbours are blown away";
        EXPECT_EQ(pathlen, 0);
    }
}

TEST_F(BoardPlay, GroupOfTwoIsRefusedAndAGroupOfThreeResolves) {
    start(12, {"....................", "..................1.", "..ooo...............", "..ooo...............",
               "..ooo..............."},
          {"", "", "..113", "..242", "..224"});
    playermode[1] = 2;
    int one = at(3, 3);
    pointerat(one, true);
    frames(1);
    EXPECT_EQ(pathlen, 0);
    EXPECT_EQ(itemtype[one], 1);
    EXPECT_EQ(itemselected[one], 0);
    EXPECT_EQ(cellinpath[itemcell[one]], 0);
    pointerat(one, false);
    frames(1);
    int two = at(3, 5);
    // Taken before the press, because at() would no longer find them once they are removed. With
    // (3,5) they are the three 2s joined edge to edge; the 2 at (5,4) touches (4,5) only at a
    // corner.
    int others[] = {at(3, 4), at(4, 5)};
    pointerat(two, true);
    frames(1);
    EXPECT_EQ(itemtype[two], 0);
    EXPECT_EQ(itemtype[others[0]], 0);
    EXPECT_EQ(itemtype[others[1]], 0);
    EXPECT_EQ(itemtype[one], 1);
    EXPECT_EQ(playermoves[1], 1);
}

struct SwapCase { const char *what; int bc, br; bool completes; };

TEST_F(BoardPlay, SwapTimingAndSounds) {
    // The paint gives column 3 as 1, 1, 2 and column 4 as 3, 4, 1. Swapping row 5 makes column 3
    // read 1, 1, 1; swapping row 4 gives 1, 4, 2 and 3, 1, 1, which is no line.
    const SwapCase cases[] = {{"makes a line", 4, 5, true}, {"makes none", 4, 4, false}};
    for (const SwapCase &k : cases) {
        resetworld();
        watchsounds();
        start(12, small, {"", "", "..13", "..14", "..21"});
        playermode[1] = 3;
        int a = at(3, 5);
        if (!k.completes) a = at(3, 4);
        int b = at(k.bc, k.br);
        int ta = itemtype[a], tb = itemtype[b];
        pointerat(a, true);
        frames(1);
        ASSERT_EQ(swapa, a) << k.what;
        pointerat(b, true);
        frames(1);   // frame F: the swap starts
        // swapprogress grows by 6 a frame, from 42 at F + 5 to 90 at F + 13. The 48 of one cell is
        // therefore due at F + 6, where the swap completes or turns back, and 96, there and back,
        // at F + 14.
        int F = gameframe;
        ASSERT_EQ(swapb, b) << k.what;
        EXPECT_TRUE(played(5)) << k.what;
        pointerat(b, false);
        while (gameframe < F + 5) frames(1);
        EXPECT_EQ(swapprogress, 42) << k.what;
        EXPECT_EQ(itemtype[a], ta) << k.what;
        soundlog().clear();
        frames(1);   // F + 6
        if (k.completes) {
            EXPECT_EQ(swapprogress, 0) << k.what;
            EXPECT_EQ(swapa, 0) << k.what;
            // A completed swap exchanges the types and not the slots: a still belongs to (3,5),
            // now with the 1 that completes column 3, so a is removed while b lives on with the 2.
            EXPECT_EQ(itemtype[a], 0) << k.what << ": a took b's colour and its line is resolved";
            EXPECT_EQ(itemtype[b], ta) << k.what << ": b took a's colour and stays";
        } else {
            EXPECT_EQ(swapphase, 2) << k.what;
            EXPECT_TRUE(played(45) && played(6)) << k.what;
            while (gameframe < F + 13) frames(1);
            EXPECT_EQ(swapprogress, 90) << k.what;
            frames(1);   // F + 14
            EXPECT_EQ(swapprogress, 0) << k.what;
            EXPECT_EQ(swapa, 0) << k.what;
            EXPECT_EQ(itemtype[a], ta) << k.what;
            EXPECT_EQ(itemtype[b], tb) << k.what;
        }
    }
}

// The selection sounds are panned at the board x of their item (the board's own x, not the
// screen x): joining and cutting back a path, starting a swap and a swap sliding back.
TEST_F(BoardPlay, SelectionSoundsArePannedAtTheItemsBoardX) {
    start(12, {"....................", "..................1.", "..ooo...............", "..ooo...............",
               "..ooo..............."},
          {"", "", "..121", "..213", "..134"});
    ASSERT_NE(boardx, 0) << "the two places must differ";
    auto xsof = [](int slot) {
        std::vector<int> xs;
        for (auto &s : soundlog())
            if (s.first == slot) xs.push_back(s.second);
        return xs;
    };
    playermode[1] = 1;
    pointerat(at(3, 3), true);
    frames(1);
    pointerat(at(4, 4), true);
    frames(1);
    pointerat(at(3, 3), true);   // back to the first: the path is cut there
    frames(1);
    // Sound 4 is heard for the first pick too, and going back to (3,3) adds no third one. Sound 3
    // is panned at the item returned to, not at the one dropped.
    EXPECT_EQ(xsof(4), (std::vector<int>{itemx[at(3, 3)], itemx[at(4, 4)]}));
    EXPECT_EQ(xsof(3), (std::vector<int>{itemx[at(3, 3)]}));
    pointerat(at(3, 3), false);
    frames(1);
    // a swap that makes no line: it starts and slides back
    resetworld();
    watchsounds();
    start(12, small, {"", "", "..13", "..14", "..21"});
    playermode[1] = 3;
    int a = at(3, 4), b = at(4, 4);
    int ax = itemx[a];
    pointerat(a, true);
    frames(1);
    pointerat(b, true);
    frames(1);
    pointerat(b, false);
    // Ten frames reach F + 10, past F + 6, where a swap without a line turns back and sounds 45
    // and 6 are played.
    for (int f = 0; f < 10; f++) frames(1);
    EXPECT_EQ(xsof(5), (std::vector<int>{ax}));
    EXPECT_EQ(xsof(45), (std::vector<int>{ax}));
    EXPECT_EQ(xsof(6), (std::vector<int>{ax}));
}

// Taps through the real input polling: a press and release that both fall between two polls
// (a touchpad tap) pick the first item and start the swap with its neighbour, as held clicks do.
TEST_F(BoardPlay, TwoTappedNeighboursSwapLikeHeldClicks) {
    for (bool tapped : {true, false}) {
        SCOPED_TRACE(tapped ? "tapped" : "held for a frame");
        resetworld();
        watchsounds();
        start(12, small, {"", "", "..13", "..14", "..21"});
        playermode[1] = 3;
        screenw = windoww = 1024;
        screenh = windowh = 768;
        inputenabled = 1;
        paused = -1;
        appsuspended = 0;
        FlushKeyboard();
        InjectMouseButton(1, false);
        PumpEvents();
        checkinput();
        // The order matters: events are pumped first, the poll reads the result, and only then
        // does the game frame act on it.
        auto frame = [] {
            PumpEvents();
            checkinput();
            frames(1);
        };
        auto click = [&](int item) {
            InjectMouseMove(itemx[item] + boardx, itemy[item]);
            InjectMouseButton(1, true);
            // For a tap the release is queued before frame() pumps, so by the time of the poll the
            // button is already up again.
            if (tapped) InjectMouseButton(1, false);
            frame();
            if (!tapped) InjectMouseButton(1, false);
            frame();
        };
        int a = at(3, 5), b = at(4, 5);
        click(a);
        EXPECT_EQ(swapa, a);
        click(b);
        EXPECT_EQ(swapb, b);
        EXPECT_TRUE(played(5)) << "the swap started";
    }
}

TEST_F(BoardPlay, ChainedItemsCannotBeSwappedTrappedFishCan) {
    start(12, small, {"", "", "..f3", "..14", "..21"});
    idleframes = 0;   // this board has no swap: no rescue bomb may land on it during the picks
    playermode[1] = 3;
    int chained = at(3, 4);
    itemchained[chained] = 1;
    pointerat(chained, true);
    frames(1);
    EXPECT_EQ(swapa, 0);
    pointerat(chained, false);
    frames(1);
    int fish = at(3, 3), right = at(4, 3);
    ASSERT_EQ(itemtype[fish], 13);
    pointerat(fish, true);
    frames(1);
    EXPECT_EQ(swapa, fish);
    pointerat(right, true);
    frames(1);
    EXPECT_EQ(swapb, right);
    pointerat(right, false);
    frames(1);
    // a chained partner is never taken
    resetworld();
    // This paint offers a good swap in row 5, so the chain on b is what has to refuse it. Mode 3
    // is not set again: it is also the mode a freshly entered level starts with.
    start(12, small, {"", "", "..13", "..14", "..21"});
    idleframes = 0;
    int a = at(3, 5), b = at(4, 5);
    itemchained[b] = 1;
    pointerat(a, true);
    frames(1);
    pointerat(b, true);
    frames(1);
    EXPECT_EQ(swapprogress, 0);
    EXPECT_EQ(swapb, 0);
}

TEST_F(BoardPlay, PressElsewhereDeselectsThenPicksAnew) {
    start(12, {"....................", "..................1.", "..ooo...............", "..ooo...............",
               "..ooo..............."},
          {"", "", "..121", "..213", "..134"});
    playermode[1] = 3;
    pointerat(at(3, 3), true);
    frames(1);
    pointerat(at(3, 3), false);
    frames(1);
    ASSERT_EQ(swapa, at(3, 3));
    pointerat(at(5, 5), true);   // not a neighbour
    frames(1);
    EXPECT_EQ(swapa, 0);
    frames(1);                   // still held: picked now
    EXPECT_EQ(swapa, at(5, 5));
}

// whenprogress is the swapprogress at which the item goes; 0 means before the second press. The
// other values used lie below 48, where the types would be exchanged.
struct StaleCase { const char *what; bool reuse; int whenprogress; };

TEST_F(BoardPlay, SwapWithARemovedOrReusedItemIsDropped) {
    const StaleCase cases[] = {{"removed before it starts", false, 0},
                               {"removed during the swap", false, 24},
                               {"slot reused during the swap", true, 36}};
    for (const StaleCase &k : cases) {
        resetworld();
        start(12, small, {"", "", "..13", "..14", "..21"});
        playermode[1] = 3;
        int a = at(3, 5), b = at(4, 5);
        pointerat(a, true);
        frames(1);
        if (k.whenprogress == 0) {
            itemtype[a] = 0;
            pointerat(b, true);
            frames(1);
            EXPECT_EQ(swapprogress, 0) << k.what;
            // Either outcome is accepted: the stale pick is dropped and nothing is picked, or the
            // press on b counts as a new first pick.
            EXPECT_EQ(swapa == 0 || swapa == b, true) << k.what;
            continue;
        }
        pointerat(b, true);
        frames(1);
        pointerat(b, false);
        while (swapprogress > 0 && swapprogress < k.whenprogress) frames(1);
        // The replacement gets b's own colour, so comparing types cannot reveal that the slot now
        // holds another item.
        int tb = itemtype[b];
        itemtype[b] = 0;
        int reused = 0;
        std::vector<int> extra;
        // additem chooses the slot itself, so items are added until it hands out b's; the extras
        // are removed before the next frame. A result of 0 ends the loop and fails the ASSERT.
        if (k.reuse) {
            while ((reused = additem(colx(4), rowy(5), tb, 0, 0)) != b && reused != 0) extra.push_back(reused);
            for (int e : extra) itemtype[e] = 0;
            ASSERT_EQ(reused, b) << k.what;
        }
        int ta = itemtype[a];
        frames(1);
        EXPECT_EQ(swapprogress, 0) << k.what;
        EXPECT_EQ(swapa, 0) << k.what;
        EXPECT_EQ(itemtype[a], ta) << k.what << ": nothing is exchanged";
        if (k.reuse) {
            EXPECT_EQ(itemtype[b], tb) << k.what;
        }
    }
}

TEST_F(BoardPlay, ModeKeysActOnlyFromGameFrame100) {
    world.writelevel(12, small);
    ASSERT_EQ(enterlevel(12), 1);
    rununtil(98);
    key2 = 1;
    frames(1);   // game frame 99
    EXPECT_EQ(playermode[1], 3);
    frames(1);   // game frame 100
    EXPECT_EQ(playermode[1], 1);
    key2 = 0;
    struct Case { int *key; int mode; };
    // Key and mode numbers differ: key 1 gives mode 3, key 2 mode 1 and key 3 mode 2. Each row
    // asks for a mode other than the current one, so a dead key shows.
    const Case cases[] = {{&key3, 2}, {&key1, 3}, {&key2, 1}};
    for (const Case &k : cases) {
        // Spacing the presses keeps them clear of the rule tested below, where a change directly
        // after another is ignored.
        frames(3);
        *k.key = 1;
        frames(1);
        *k.key = 0;
        EXPECT_EQ(playermode[1], k.mode);
    }
    // two changes in consecutive frames: only the first applies
    frames(3);
    key3 = 1;
    frames(1);
    key3 = 0;
    key1 = 1;
    frames(1);
    key1 = 0;
    EXPECT_EQ(playermode[1], 2);
}

TEST_F(BoardPlay, NothingIsPickedBeforeFrame151OrUnderAPopup) {
    world.writelevel(12, small);
    ASSERT_EQ(enterlevel(12), 1);
    rununtil(149);
    int a = itemat(colx(3), rowy(5));
    pointerat(a, true);
    frames(1);   // game frame 150
    EXPECT_EQ(swapa, 0);
    pointerat(a, false);
    frames(1);
    popupopen = 16;
    pointerat(a, true);
    frames(3);
    EXPECT_EQ(swapa, 0);
    popupopen = 0;
    pointerat(a, false);
    frames(1);
    pointerat(a, true);
    frames(1);
    EXPECT_EQ(swapa, a);
}

TEST_F(BoardPlay, UnderAPopupItemsFallAndLinesWaitForTheResolve) {
    start(16, {"....................", "..................1.", "..ooo...............", "..ooo...............",
               "..ooo...............", "..lo................"},
          {"", "", "..123", "..231", "..312", "..45"});
    frames(1);   // game frame 151: lines are looked for from now on
    popupopen = 16;
    int lava = findcell(colx(3), rowy(6));
    int lavatimer = celllavatimer[lava];
    int g = gameframe;
    // a hole: the column above falls even with the popup open
    int top = at(4, 3);
    // At 10 pixels a frame a fall of one cell takes five frames, so the ten below are enough for
    // the top item to reach row 4.
    itemtype[at(4, 5)] = 0;
    // and a line appears in column 3
    itemtype[at(3, 3)] = 1;
    itemtype[at(3, 4)] = 1;
    itemtype[at(3, 5)] = 1;
    int wait = orderwait[1][1];
    frames(10);
    EXPECT_EQ(gameframe, g) << "the game frame counter holds";
    EXPECT_EQ(itemy[top], rowy(4)) << "gravity runs";
    EXPECT_EQ(celllavatimer[lava], lavatimer) << "hazards wait";
    EXPECT_EQ(orderwait[1][1], wait + 10) << "the order fish keep waiting";
    EXPECT_EQ(itemtype[at(3, 4)], 1) << "the line is found but not resolved";
    // The line is held as a selection already marked released, and the first frame without the
    // popup resolves it as one move.
    EXPECT_EQ(pathreleased, 1);
    popupopen = 0;
    frames(1);
    EXPECT_EQ(playermoves[1], 1) << "closing the popup resolves the line";
}

}  // namespace
