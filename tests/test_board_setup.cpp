// Board set-up from level files: cells, tiles, markers, borders, specials, resume, the preview.
#include "board_testkit.h"

using namespace boardkit;

namespace {

struct BoardSetup : ::testing::Test {
    TempWorld world;
    void SetUp() override { resetworld(); }
    // Returns what preparelevelmatch3 does: 1 when the board is set up, 0 when it is refused. No
    // frame is run, so tests see the board before anything has moved.
    int build(int level, const std::vector<std::string> &rows) {
        world.writelevel(level, rows);
        gamelevel = chosenlevel = level;
        return preparelevelmatch3();
    }
};

// Nine cells in columns 3 to 5 and rows 3 to 5, with one order fish of a single wish above them.
const std::vector<std::string> block3 = {
    "....................",
    "..1.................",
    "..ooo...............",
    "..ooo...............",
    "..ooo...............",
};

TEST_F(BoardSetup, LevelFileCodesMakeCellsTilesAndOrders) {
    ASSERT_EQ(build(5, {"d...................",   // row 1: no cell, the dirt still counts
                        ".odlx.w.............",
                        ".o0129..............",
                        ".oo.................",
                        ".oo................."}),
              1);
    int c = findcell(colx(3), rowy(2));
    ASSERT_GT(c, 0);
    EXPECT_EQ(celltile[c], 1);
    EXPECT_EQ(celltile[findcell(colx(4), rowy(2))], 2);
    EXPECT_EQ(celllavatimer[findcell(colx(4), rowy(2))], 40);
    EXPECT_EQ(celltile[findcell(colx(5), rowy(2))], 3);
    EXPECT_EQ(celloiltimer[findcell(colx(5), rowy(2))], 40);
    EXPECT_EQ(findcell(colx(7), rowy(2)), 0) << "code 99 is empty water on the board";
    EXPECT_EQ(findcell(colx(1), rowy(1)), 0);
    // All four tile codes are counted, including the dirt in row 1 that has no cell; only the
    // three that lie on cells are left to clear.
    EXPECT_EQ(specialcount, 4);
    EXPECT_EQ(tilesleft, 3);
    // only codes 101..103 place fish; 100 and 104 are neither cell nor fish
    int p = 1, fish = 0;
    for (int s = 1; s <= 20; s++)
        if (ordersize[p][s] > 0) fish++;
    EXPECT_EQ(fish, 2);
    // The digit is the number of wishes, and slots follow reading order: the 1 in column 4 comes
    // first, then the 2 in column 5.
    EXPECT_EQ(ordersize[p][1], 1);
    EXPECT_EQ(orderx[p][1], colx(4));
    EXPECT_EQ(ordery[p][1], rowy(3));
    EXPECT_EQ(ordersize[p][2], 2);
    EXPECT_EQ(orderslots, 2);
    EXPECT_EQ(findcell(colx(3), rowy(3)), 0);
    EXPECT_EQ(findcell(colx(6), rowy(3)), 0);
    EXPECT_EQ(ordertarget, 17);
}

TEST_F(BoardSetup, LevelOneColoursCycleOverCellsInSlotOrder) {
    ASSERT_EQ(build(1, block3), 1);
    int count = 0;
    for (int k = 1; k <= 200; k++) {
        if (!cellon[k]) continue;
        count++;
        int it = itemat(cellx[k], celly[k]);
        ASSERT_GT(it, 0);
        // count is raised before this check, so the first cell gets 2, the second 3, the third 1,
        // and so on.
        EXPECT_EQ(itemtype[it], count % 3 + 1) << "cell " << k;
    }
    EXPECT_EQ(count, 9);
    // one marker under each of the three columns, and nothing else
    EXPECT_EQ(countitems(999), 3);
    EXPECT_EQ(itemcount(), 9);
    // A marker does stand here, directly under the column's lowest cell. itemat does not report
    // it, which is why other tests search the slots for type 999.
    EXPECT_EQ(itemat(colx(3), rowy(6)), 0);
    EXPECT_EQ(ordertarget, 13);
}

TEST_F(BoardSetup, TrappedFishKindsByLevel) {
    struct Case { int level; int lo, hi; };
    // lo and hi are the lowest and highest trapped fish types expected at a level. Some levels
    // bring a single kind, such as 14 at level 5; others draw from a range, such as 13 to 16 at
    // level 26.
    const Case cases[] = {{1, 13, 13}, {2, 13, 13}, {3, 13, 13}, {5, 14, 14}, {8, 13, 14}, {10, 15, 15},
                          {13, 13, 15}, {15, 16, 16}, {26, 13, 16}, {27, 17, 17}, {28, 18, 18}, {30, 13, 18}};
    for (const Case &k : cases) {
        SeedRandom(k.level);
        int lo = 99, hi = 0;
        // One board has at most six such fish, too few to be sure of meeting both ends of a range.
        // Eight boards give up to 48, and the fixed seeds make them the same on each run.
        for (int round = 0; round < 8; round++) {
            resetworld();
            SeedRandom(k.level * 100 + round);
            build(k.level, {"....................", "..1.................", "..fff...............",
                            "..fff...............", "..ooo..............."});
            for (int i = 1; i <= 150; i++)
                if (itemtype[i] >= 13 && itemtype[i] <= 18) {
                    lo = std::min(lo, itemtype[i]);
                    hi = std::max(hi, itemtype[i]);
                }
        }
        EXPECT_EQ(lo, k.lo) << "level " << k.level;
        EXPECT_EQ(hi, k.hi) << "level " << k.level;
    }
}

TEST_F(BoardSetup, StoneMidColumnLeavesTheCellsBelowEmpty) {
    // The stone stays put and items enter from the top, so rows 5 and 6 under it are cut off: they
    // start empty and stay so.
    ASSERT_EQ(build(4, {"....................", "..1.................", "..o.................",
                        "..s.................", "..o.................", "..o.................",
                        "...................."}),
              1);
    int stone = itemat(colx(3), rowy(4));
    ASSERT_GT(stone, 0);
    EXPECT_EQ(itemtype[stone], 7);
    EXPECT_GT(itemat(colx(3), rowy(3)), 0);
    EXPECT_EQ(itemat(colx(3), rowy(5)), 0);
    EXPECT_EQ(itemat(colx(3), rowy(6)), 0);
    int marker = 0;
    for (int i = 1; i <= 150; i++)
        if (itemtype[i] == 999 && itemx[i] == colx(3) && itemy[i] == rowy(7)) marker = i;
    EXPECT_GT(marker, 0);
    // the stone does not fall, nothing refills below it
    gameframe = 151;
    for (int f = 0; f < 100; f++) {
        gameframe++;
        moveitems();
    }
    EXPECT_EQ(itemy[stone], rowy(4));
    EXPECT_EQ(itemat(colx(3), rowy(6)), 0);
}

TEST_F(BoardSetup, ChainCellKeepsItsColourAndEmptiesBelow) {
    ASSERT_EQ(build(6, {"....................", "..1.................", "..c.................",
                        "..o.................", "..o................."}),
              1);
    int chained = itemat(colx(3), rowy(3));
    ASSERT_GT(chained, 0);
    EXPECT_GE(itemtype[chained], 1);
    EXPECT_LE(itemtype[chained], 5);
    EXPECT_EQ(itemchained[chained], 1);
    EXPECT_EQ(itemat(colx(3), rowy(4)), 0);
}

TEST_F(BoardSetup, GappedColumnGetsTwoMarkersAndRunsStayApart) {
    // Rows 5 and 6 hold no cells, which splits column 3 into two runs, rows 3 to 4 and rows 7 to
    // 8, with a marker right under each.
    ASSERT_EQ(build(7, {"....................", "..1.................", "..o.................",
                        "..o.................", "....................", "....................",
                        "..o.................", "..o................."}),
              1);
    std::vector<int> markers;
    for (int i = 1; i <= 150; i++)
        if (itemtype[i] == 999) markers.push_back(itemy[i]);
    ASSERT_EQ(markers.size(), 2u);
    std::sort(markers.begin(), markers.end());
    EXPECT_EQ(markers[0], rowy(5));
    EXPECT_EQ(markers[1], rowy(9));
    // empty the lower run; only its own top cell refills it
    int upper1 = itemat(colx(3), rowy(3)), upper2 = itemat(colx(3), rowy(4));
    // The marker in row 5 is the floor of the upper run; without it the upper two could drop into
    // the hole made here.
    itemtype[itemat(colx(3), rowy(7))] = 0;
    itemtype[itemat(colx(3), rowy(8))] = 0;
    for (int f = 0; f < 120; f++) frames(1);
    EXPECT_EQ(itemy[upper1], rowy(3));
    EXPECT_EQ(itemy[upper2], rowy(4));
    EXPECT_GT(itemat(colx(3), rowy(7)), 0);
    EXPECT_GT(itemat(colx(3), rowy(8)), 0);
}

TEST_F(BoardSetup, BorderRulesLastThatHoldsWins) {
    // The first eight are flags for the neighbouring cells, 1 where one exists. Several rules can
    // fit one pattern and a later one overwrites an earlier one, so changing the order of the
    // rules changes the pieces.
    struct Case { int n, s, w, e, ne, se, sw, nw; int piece; };
    const Case cases[] = {
        {0, 0, 1, 1, 0, 0, 0, 0, 2},   // rules 1 and 2 hold: 2 wins
        {1, 1, 0, 0, 0, 0, 0, 0, 4},   // rules 3 and 4 hold: 4 wins
        {0, 0, 0, 0, 0, 0, 0, 0, 0},   // a lone cell has no border
        {1, 1, 1, 1, 1, 1, 1, 1, 0},   // inside
        {0, 0, 0, 1, 0, 0, 0, 0, 8},   // rules 5 and 8 hold: 8 wins
        {1, 0, 0, 0, 0, 1, 0, 0, 23},  // rules 9 and 23
        {0, 1, 0, 0, 1, 0, 0, 0, 22},  // rules 13 and 22
        {0, 0, 1, 0, 1, 0, 0, 0, 18},  // rules 6, 12 and 18
    };
    for (const Case &k : cases) {
        EXPECT_EQ(borderpiece(k.n, k.s, k.w, k.e, k.ne, k.se, k.sw, k.nw), k.piece)
            << k.n << k.s << k.w << k.e << k.ne << k.se << k.sw << k.nw;
    }
}

TEST_F(BoardSetup, BordersOfABlockAndAnInnerCorner) {
    ASSERT_EQ(build(8, {"....................", "..1.................", "..ooo...............",
                        "..ooo...............", "..ooo...............", "..oo................"}),
              1);
    struct Case { int c, r, piece; };
    // Row 6 stops at column 4. The inner corner shows on the cells beside the gap, 24 at (5,5) and
    // 18 at (4,6), while (4,5), which lacks just its lower right neighbour, has no piece.
    const Case cases[] = {{3, 3, 5}, {4, 3, 1}, {5, 3, 6}, {3, 4, 3}, {4, 4, 0},
                          {5, 4, 4}, {3, 6, 8}, {4, 6, 18}, {5, 5, 24}, {4, 5, 0}};
    for (const Case &k : cases) {
        int cell = findcell(colx(k.c), rowy(k.r));
        ASSERT_GT(cell, 0);
        EXPECT_EQ(cellborder[cell], k.piece) << "column " << k.c << " row " << k.r;
    }
    EXPECT_EQ(celltop[findcell(colx(3), rowy(3))], 1);
    EXPECT_EQ(celltop[findcell(colx(3), rowy(4))], 0);
}

TEST_F(BoardSetup, MissingLevelFileIsReportedAndNotStarted) {
    gamelevel = chosenlevel = 9;
    // The scene number, not the level number, picks the file: 77 is looked for as lvla077.lvl.
    levelscene[9] = 77;   // no such file
    testing::internal::CaptureStdout();
    EXPECT_EQ(preparelevelmatch3(), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("lvla077.lvl"), std::string::npos) << out;
    EXPECT_EQ(boardstarted, 0);
    for (int k = 1; k <= 300; k++) ASSERT_EQ(levelmap[k], 0);
    for (int k = 1; k <= 200; k++) {
        ASSERT_EQ(cellon[k], 0);
        ASSERT_EQ(itemtype[k], 0);
    }
}

TEST_F(BoardSetup, ShortLevelFileReadsTheMissingValuesAsNoCell) {
    world.writelevel(3, {"....................", "..1.................", "..ooo...............",
                         "..ooo...............", "..ooo..............."},
                     62);   // three rows and two values
    gamelevel = chosenlevel = 3;
    testing::internal::CaptureStdout();
    // Unlike a missing file, a short one is reported and still starts; here the order fish and the
    // first row of cells are within what was read.
    EXPECT_EQ(preparelevelmatch3(), 1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("short"), std::string::npos) << out;
    EXPECT_GT(findcell(colx(3), rowy(3)), 0);
    // A row has 20 values, so 62 cover rows 1 to 3 and columns 1 and 2 of row 4. Column 3 of that
    // row would be value 63 and has no cell, although the text above gives it one.
    EXPECT_EQ(findcell(colx(3), rowy(4)), 0);
    for (int k = 63; k <= 300; k++) ASSERT_EQ(levelmap[k], 0);
}

TEST_F(BoardSetup, BoardWithoutOrderFishIsNotStarted) {
    // '0' and '9' are not order fish, so there is no one to serve. The refusal also leaves no
    // cells behind, although the file has several.
    EXPECT_EQ(build(3, {"....................", "....................", "..ooo...............",
                        "..o0o...............", "..o9o..............."}),
              0);
    EXPECT_EQ(boardstarted, 0);
    EXPECT_EQ(orderslots, 0);
    EXPECT_EQ(findcell(colx(3), rowy(3)), 0);
}

TEST_F(BoardSetup, ResumeRestoresAValidSaveWithEmptySlots) {
    ASSERT_EQ(build(12, block3), 1);
    // play a little, then save as the profile would
    rununtil(60);
    int p = 1;
    int dirtcell = findcell(colx(4), rowy(4));
    // The level file has no dirt here, so the tile can only come through if the save is restored
    // over the file.
    celltile[dirtcell] = 1;
    int gone = itemat(colx(3), rowy(5));
    itemtype[gone] = 0;   // a removed item leaves a low slot empty
    for (int i = 1; i <= 200; i++) {
        savedtile[p][i] = celltile[i];
        savedstone[p][i] = cellstone[i];
        savedchaincell[p][i] = cellchain[i];
        saveditemx[p][i] = itemx[i];
        saveditemy[p][i] = itemy[i];
        saveditemtype[p][i] = itemtype[i];
        saveditemchained[p][i] = itemchained[i];
    }
    ASSERT_EQ(saveditemtype[p][gone], 0);
    // Nine items and three markers filled twelve slots, so some above 10 are still in use: a
    // restore that stopped at the first empty slot would lose them.
    ASSERT_LE(gone, 10);
    orderwait[p][1] = 77;
    playerfishes[p] = 5;
    playerlevelscore[p] = 1234;
    playerresume[p] = 1;
    EXPECT_EQ(savedboardvalid(p), 1);
    ASSERT_EQ(preparelevelmatch3(), 1);
    EXPECT_EQ(celltile[dirtcell], 1) << "the saved tile is kept";
    EXPECT_EQ(itemtype[gone], 0);
    EXPECT_EQ(playerfishes[p], 5);
    EXPECT_EQ(orderwait[p][1], 77);
    EXPECT_EQ(levelscore, 1234);
    EXPECT_EQ(playerresume[p], 0);
}

TEST_F(BoardSetup, DamagedSavedBoardsAreRejectedAndTheLevelStartsAfresh) {
    // Each row damages one aspect of a save that was valid. Lambdas without captures convert to
    // plain function pointers, so the player number has to be passed in.
    struct Case { const char *what; void (*damage)(int p); };
    const Case cases[] = {
        {"unknown type", [](int p) { saveditemtype[p][5] = 8; }},
        {"type out of range", [](int p) { saveditemtype[p][5] = 123456; }},
        {"off the grid", [](int p) { saveditemx[p][5] = 100; }},
        {"far below", [](int p) { saveditemy[p][5] = 5000; }},
        {"no floor marker", [](int p) {
             for (int i = 1; i <= 200; i++)
                 if (saveditemtype[p][i] == 999) saveditemtype[p][i] = 0;
         }},
        {"tile 4", [](int p) { savedtile[p][3] = 4; }},
        {"stone flag 2", [](int p) { savedstone[p][3] = 2; }},
        {"chain flag -1", [](int p) { savedchaincell[p][3] = -1; }},
        {"chained flag 5", [](int p) { saveditemchained[p][3] = 5; }},
        {"slot above 150", [](int p) {
             // The type itself is ordinary; the slot is what is wrong, because items in play live
             // in slots 1 to 150 although 200 are saved.
             saveditemtype[p][170] = 1;
             saveditemx[p][170] = 96;
             saveditemy[p][170] = 76;
         }},
    };
    for (const Case &k : cases) {
        resetworld();
        build(12, block3);
        int p = 1;
        for (int i = 1; i <= 200; i++) {
            savedtile[p][i] = celltile[i];
            saveditemx[p][i] = itemx[i];
            saveditemy[p][i] = itemy[i];
            saveditemtype[p][i] = itemtype[i];
        }
        // This dirt exists only in the save. The save still passes the check, and finding the cell
        // without dirt later shows that the save was not used.
        savedtile[p][findcell(colx(3), rowy(3))] = 1;
        ASSERT_EQ(savedboardvalid(p), 1) << k.what;
        k.damage(p);
        EXPECT_EQ(savedboardvalid(p), 0) << k.what;
        playerfishes[p] = 4;
        playerresume[p] = 1;
        testing::internal::CaptureStdout();
        preparelevelmatch3();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(celltile[findcell(colx(3), rowy(3))], 0) << k.what << ": the board starts afresh";
        EXPECT_EQ(playerfishes[p], 0) << k.what << ": nothing served yet";
        EXPECT_EQ(ordersize[p][1], 1) << k.what << ": the level file's order fish";
    }
}

TEST_F(BoardSetup, RestoredOrdersKeepOnlyFishOfOneToThreeWishes) {
    build(12, block3);
    int p = 1;
    for (int i = 1; i <= 200; i++) {
        saveditemx[p][i] = itemx[i];
        saveditemy[p][i] = itemy[i];
        saveditemtype[p][i] = itemtype[i];
    }
    // The level file gives this fish one wish, so a 2 after the set-up comes from the kept order.
    ordersize[p][1] = 2;
    orderx[p][1] = colx(10);   // where the level file's order fish stand: on a cell's place
    ordery[p][1] = rowy(3);
    ordersize[p][2] = 7;    // damaged
    ordersize[p][3] = -1;   // damaged
    playerresume[p] = 1;
    preparelevelmatch3();
    EXPECT_EQ(ordersize[p][1], 2);
    EXPECT_EQ(ordersize[p][2], 0);
    EXPECT_EQ(ordersize[p][3], 0);
    // The two damaged fish are emptied, not clamped into range, and do not count as slots.
    EXPECT_EQ(orderslots, 1);
}

// A colour source that repeats itself: drawing again cannot break a line of 2s, so makeno3groups
// must find another way out instead of trying forever.
int constantcolour() { return 2; }

TEST_F(BoardSetup, MakeNo3GroupsBreaksLinesAndEndsWithAConstantGenerator) {
    build(12, {"....................", "..1.................", "..ooooo.............", "..ooooo.............",
               "..ooooo.............", "..ooooo.............", "..ooooo............."});
    for (int i = 1; i <= 150; i++)
        if (itemtype[i] >= 1 && itemtype[i] <= 5) itemtype[i] = 2;
    // three trapped fish of a kind in a line lose the middle one too
    itemtype[itemat(colx(3), rowy(3))] = 13;
    itemtype[itemat(colx(4), rowy(3))] = 13;
    itemtype[itemat(colx(5), rowy(3))] = 13;
    randomcolourhook = constantcolour;
    makeno3groups();   // must return
    // The hook is global; left set, it would go on supplying one colour to later tests.
    randomcolourhook = nullptr;
    for (int i = 1; i <= 150; i++) {
        int t = itemtype[i];
        if (t < 1 || t > 998 || t == 7) continue;
        // Only the middle of a line is tested: a line of three or more has at least one item with
        // its own type on both sides, 48 pixels away. The bare itemat checks come first so that a
        // missing neighbour, 0, is not used as an item.
        bool v = itemat(itemx[i], itemy[i] + 48) && itemtype[itemat(itemx[i], itemy[i] + 48)] == t &&
                 itemat(itemx[i], itemy[i] - 48) && itemtype[itemat(itemx[i], itemy[i] - 48)] == t;
        bool h = itemat(itemx[i] + 48, itemy[i]) && itemtype[itemat(itemx[i] + 48, itemy[i])] == t &&
                 itemat(itemx[i] - 48, itemy[i]) && itemtype[itemat(itemx[i] - 48, itemy[i])] == t;
        EXPECT_FALSE(v || h) << "item " << i << " still in a line";
    }
    EXPECT_NE(itemtype[itemat(colx(4), rowy(3))], 13);
}

TEST_F(BoardSetup, PreviewDrawsCode99AndStonesClearBelow) {
    world.writelevel(2, {"....................", ".w1.................", ".os.................",
                         ".oo.................", ".fo................."});
    preparelevelpreview(2);
    int n = 0;
    for (int k = 1; k <= 200; k++) {
        int code = previewcellcode[k];
        if (code == 0) continue;
        n++;
        int x = previewcellx[k], y = previewcelly[k];
        if (code == 99) {
            EXPECT_GE(previewcellitem[k], 1) << "code 99 is a plain cell in the preview";
        }
        if (code == 101) {
            EXPECT_EQ(previewcellitem[k], 0);
        }
        if (previewcellfish[k]) {
            EXPECT_EQ(previewcellitem[k], 13) << "file 2: kind 1";
        }
        if (previewcellstone[k]) {
            EXPECT_EQ(previewcellitem[k], 7);
        }
        // In the preview column 3 has x 144 and the stone in row 3 has y 144, so this picks the
        // two cells under it.
        if (x == 144 && y > 144) {
            EXPECT_EQ(previewcellitem[k], 0) << "below the stone";
        }
        if (x == 96 && code == 1) {
            EXPECT_GE(previewcellitem[k], 1);
        }
    }
    EXPECT_EQ(n, 8);
}

}  // namespace
