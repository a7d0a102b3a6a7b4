// Resolving selections: removed items, bombs made and exploded, stones, chains, tiles, points.
#include "board_testkit.h"

using namespace boardkit;

namespace {

struct BoardResolve : ::testing::Test {
    TempWorld world;
    void SetUp() override {
        resetworld();
        resetcombo();
    }
    // Builds a block of four by four cells, columns 3 to 6 and rows 3 to 6. Score and combo are
    // cleared last, so whatever the settling earned stays out of the exact points the tests
    // compare.
    void start(int level, const std::vector<std::string> &paint) {
        world.writelevel(level, {"....................", "..................1.", "..oooo..............",
                                 "..oooo..............", "..oooo..............", "..oooo.............."});
        ASSERT_EQ(enterlevel(level), 1);
        rununtil(150);
        for (size_t r = 0; r < paint.size(); r++)
            for (size_t c = 0; c < paint[r].size(); c++) {
                int it = itemat(colx((int)c + 1), rowy((int)r + 1));
                char ch = paint[r][c];
                if (!it) continue;
                if (ch >= '1' && ch <= '5') itemtype[it] = ch - '0';
                if (ch == 'b') itemtype[it] = 10;
                if (ch == 's') itemtype[it] = 7;
            }
        playerscore[1] = 0;
        resetcombo();
    }
    int at(int c, int r) { return itemat(colx(c), rowy(r)); }
    // Writes a released selection straight into path, which counts from 1. Neighbours and colours
    // are not checked, so a test may select items that a pointer could not join; resolvechain is
    // then called by hand.
    void select(std::initializer_list<int> items) {
        pathlen = 0;
        for (int i : items) {
            path[++pathlen] = i;
            itemselected[i] = 1;
        }
        pathreleased = 1;
    }
    int countparticles(int kind) {
        int n = 0;
        for (int k = 1; k <= 1000; k++)
            if (partkind[k] == kind) n++;
        return n;
    }
};

const std::vector<std::string> colours = {"", "", "..1212", "..2121", "..3434", "..5353"};

TEST_F(BoardResolve, FourOfColourFourMakeABombFromLevelThree) {
    struct Case { int level; int mode; bool bomb; };
    // The four 4s form one group joined by edges: (3,3), (4,3), (4,4), (5,4). Level 2 just removes
    // them; at levels 3 and 30 one of them turns into a bomb.
    const Case cases[] = {{2, 2, false}, {3, 2, true}, {3, 1, true}, {30, 2, true}};
    for (const Case &k : cases) {
        resetworld();
        start(k.level, {"", "", "..4412", "..2441", "..3535", "..5353"});
        playermode[1] = k.mode;
        int a = at(3, 3), b = at(4, 3), c = at(4, 4), d = at(5, 4);
        if (k.mode == 2) {
            pointerat(b, true);
            frames(1);
        } else {
            for (int it : {a, b, c, d}) {
                pointerat(it, true);
                frames(1);
            }
            pointerat(d, false);
            frames(1);
        }
        // The bomb takes the slot the player touched last: the pressed item of a group, the end of
        // a path.
        int chosen = k.mode == 2 ? b : d;
        int bombs = 0;
        for (int it : {a, b, c, d})
            if (itemtype[it] == 10) bombs++;
        EXPECT_EQ(bombs, k.bomb ? 1 : 0) << "level " << k.level << " mode " << k.mode;
        if (k.bomb) {
            EXPECT_EQ(itemtype[chosen], 10) << "level " << k.level << " mode " << k.mode;
        }
        EXPECT_EQ(playermoves[1], 1);
    }
}

TEST_F(BoardResolve, PathEndingInTheNewBombServesNoWish) {
    start(3, {"", "", "..4444", "..2121", "..3535", "..5353"});
    orderwait[1][1] = 10;
    // The wish is for the colour of the four, so there is something a delivery could match; the
    // last item has become a bomb and brings none.
    orderwish[1][1][1] = 4;
    select({at(3, 3), at(4, 3), at(5, 3), at(6, 3)});
    resolvechain();
    EXPECT_EQ(itemtype[at(6, 3)], 10);
    EXPECT_EQ(orderdelivery[1][1][1], 0);
    EXPECT_EQ(countparticles(deliverykind(4)), 0);
}

TEST_F(BoardResolve, StoneNextToTwoSelectedItemsBreaksOnce) {
    start(12, {"", "", "..111.", "..s2..", "..3434", "..5353"});
    int stone = at(3, 4);
    int cell = itemcell[stone];
    ASSERT_EQ(itemtype[stone], 7);
    // The paint only turns the item into a stone; the cell's flag is set by hand because breaking
    // has to clear both.
    cellstone[cell] = 1;
    select({at(3, 3), at(4, 3), at(5, 3)});
    resolvechain();
    EXPECT_EQ(itemtype[stone], 0);
    EXPECT_EQ(cellstone[cell], 0);
    EXPECT_EQ(playeritemsremoved[1], 4);
    // 100 for the stone and 10 for each of the three items. Broken once per neighbour, the stone
    // would give 230 and five removals.
    EXPECT_EQ(playerscore[1], 100 + 30);
}

TEST_F(BoardResolve, ChainedItemScoresHundredAndNotTen) {
    start(12, colours);
    int a = at(3, 3), b = at(4, 4), c = at(5, 3);
    itemtype[b] = 1;
    itemchained[b] = 1;
    select({a, b, c});
    resolvechain();
    for (int it : {a, b, c}) EXPECT_EQ(itemtype[it], 0);
    EXPECT_EQ(itemchained[b], 0);
    // The chained item brings 100 in place of its 10, not on top of it: a total of 130 would mean
    // it was scored twice.
    EXPECT_EQ(playerscore[1], 100 + 20);
    EXPECT_EQ(playeritemsremoved[1], 3);
}

TEST_F(BoardResolve, TwoBombsInOneFrameGiveTrophy11AndBombsDoNotChain) {
    start(12, {"", "", "..1bb2", "..2121", "..3434", "..5353"});
    int c = at(3, 3), b1 = at(4, 3), b2 = at(5, 3);
    bombsthisframe = 0;
    // Level 2 has a radius of 110 and the second bomb is 48 away, well inside. In the second half
    // both bombs are selected, and that does set off both.
    explodebomb(b1, 0, 2);
    EXPECT_EQ(itemtype[b2], 10) << "a bomb in the blast is not set off";
    EXPECT_EQ(playertrophies[1][11], 0);
    resetworld();
    start(12, {"", "", "..1bb2", "..2121", "..3434", "..5353"});
    c = at(3, 3), b1 = at(4, 3), b2 = at(5, 3);
    bombsthisframe = 0;
    select({c, b1, b2});
    resolvechain();
    EXPECT_EQ(bombsthisframe, 2);
    EXPECT_EQ(playertrophies[1][11], 1);
    EXPECT_EQ(itemtype[b1], 0);
    EXPECT_EQ(itemtype[b2], 0);
}

TEST_F(BoardResolve, BlastDeliversOneWishPerColour) {
    start(12, {"", "", "..2222", "..2b22", "..2222", "..5353"});
    int p = 1;
    orderwait[p][1] = 50;
    // Three wishes for colour 2 and a block full of 2s: the sum below leaves open which wish is
    // served, but allows just one.
    orderwish[p][1][1] = orderwish[p][1][2] = orderwish[p][1][3] = 2;
    int bomb = at(4, 4);
    explodebomb(bomb, 0, 2);
    EXPECT_EQ(orderdelivery[p][1][1] + orderdelivery[p][1][2] + orderdelivery[p][1][3], 1);
    EXPECT_EQ(countparticles(deliverykind(2)), 1);
    EXPECT_EQ(rescuebombused, 0);
    EXPECT_EQ(itemtype[bomb], 10) << "the bomb itself is removed by its resolve";
    // explodebomb only marks the bomb as done, so after a direct call like this one it is still on
    // the board.
    EXPECT_EQ(itembombdone[bomb], 1);
}

TEST_F(BoardResolve, BlastRadiusByLevel) {
    struct Case { int level, radius; };
    // From 50 the radius grows by 30 a level up to level 4; the levels tried outside 0 to 4 give
    // 0.
    const Case cases[] = {{0, 50}, {1, 80}, {2, 110}, {3, 140}, {4, 170}, {5, 0}, {-1, 0}};
    for (const Case &k : cases) EXPECT_EQ(bombradius(k.level), k.radius);
    start(12, {"", "", "..1212", "..2b21", "..3434", "..5353"});
    int bomb = at(4, 4);
    explodebomb(bomb, 0, 0);   // 50: only the four orthogonal neighbours (48 away)
    EXPECT_EQ(at(4, 3), 0);
    EXPECT_EQ(at(3, 4), 0);
    EXPECT_GT(at(3, 3), 0) << "a diagonal neighbour is 67 away";
    // (6,6) is two cells away both ways, about 136 pixels: outside the blast, yet shaken by it.
    EXPECT_GT(itemshake[at(6, 6)], 0);
}

TEST_F(BoardResolve, ShortSelectionsAreDiscardedWithoutEffect) {
    start(12, colours);
    orderwait[1][1] = 10;
    orderwish[1][1][1] = 1;
    int a = at(3, 3), b = at(4, 4);
    select({a, b});
    resolvechain();
    EXPECT_EQ(itemtype[a], 1);
    EXPECT_EQ(itemselected[a], 0);
    EXPECT_EQ(pathlen, 0);
    EXPECT_EQ(playermoves[1], 0);
    EXPECT_EQ(playerscore[1], 0);
    EXPECT_EQ(orderdelivery[1][1][1], 0);
}

TEST_F(BoardResolve, TenItemsGiveTrophy6) {
    start(12, {"", "", "..1111", "..1111", "..1122", "..5353"});
    std::vector<int> items;
    for (int r = 3; r <= 5; r++)
        for (int c = 3; c <= 6; c++)
            if (itemtype[at(c, r)] == 1) items.push_back(at(c, r));
    ASSERT_EQ(items.size(), 10u);
    pathlen = 0;
    for (int i : items) path[++pathlen] = i;
    pathreleased = 1;
    resolvechain();
    EXPECT_EQ(playertrophies[1][6], 1);
    EXPECT_EQ(playerscore[1], 100);
}

TEST_F(BoardResolve, TilesClearedUnderItemsAndByCells) {
    struct Case { int tile; bool byitem; int dirt, lavaoil, tiles, oil, dirtcount, lavacount; };
    // Oil is the odd one: cleared under an item it counts as oil and not as a tile, cleared by its
    // cell it counts as a tile. Either way it shares a counter with lava. The dirt and lava sound
    // counts rise only when an item does the clearing.
    const Case cases[] = {
        {1, true, 1, 0, 1, 0, 1, 0},  {2, true, 0, 1, 1, 0, 0, 1},  {3, true, 0, 1, 0, 1, 0, 0},
        {1, false, 1, 0, 1, 0, 0, 0}, {2, false, 0, 1, 1, 0, 0, 0}, {3, false, 0, 1, 1, 0, 0, 0},
    };
    for (const Case &k : cases) {
        resetworld();
        start(12, colours);
        clearsoundqueue();
        int it = at(3, 3);
        int cell = itemcell[it];
        celltile[cell] = k.tile;
        if (k.byitem) clearspecial(it);
        else clearcellspecial(cell);
        EXPECT_EQ(celltile[cell], 0);
        EXPECT_EQ(playerdirtcleared[1], k.dirt) << k.tile << k.byitem;
        EXPECT_EQ(playerlavaoilcleared[1], k.lavaoil) << k.tile << k.byitem;
        EXPECT_EQ(playertilescleared[1], k.tiles) << k.tile << k.byitem;
        EXPECT_EQ(playeroilcleared[1], k.oil) << k.tile << k.byitem;
        EXPECT_EQ(dirtsoundcount, k.dirtcount) << k.tile << k.byitem;
        EXPECT_EQ(lavasoundcount, k.lavacount) << k.tile << k.byitem;
        EXPECT_EQ(playerscore[1], 30);
        // These sounds carry the screen x, board x plus boardx, unlike the selection sounds
        // checked in BoardPlay.
        int sx = k.tile == 1 ? dirtsoundx : (k.tile == 2 ? lavasoundx : oilsoundx);
        EXPECT_EQ(sx, colx(3) + boardx);
    }
    // an item between cells clears nothing
    int it = at(4, 3);
    // The item still stands on the cell's place, but itemcell 0 means it belongs to none, and that
    // link decides whether clearspecial touches a tile.
    itemcell[it] = 0;
    celltile[findcell(colx(4), rowy(3))] = 1;
    clearspecial(it);
    EXPECT_EQ(celltile[findcell(colx(4), rowy(3))], 1);
}

TEST_F(BoardResolve, ShuffleRingRunningStopsResolvedDeliveries) {
    start(12, colours);
    orderwait[1][1] = 10;
    orderwish[1][1][1] = 1;
    // Wish and colour match here while the ring runs; in the second half the ring is off and it is
    // the colour that does not fit.
    puactive[3] = 100;
    select({at(3, 3), at(4, 4), at(5, 3)});
    resolvechain();
    EXPECT_EQ(orderdelivery[1][1][1], 0);
    puactive[3] = 0;
    itemtype[at(3, 4)] = 2;
    select({at(4, 3), at(3, 4), at(6, 3)});
    resolvechain();
    EXPECT_EQ(orderdelivery[1][1][1], 0) << "colour 2 is not wished";
}

}  // namespace
