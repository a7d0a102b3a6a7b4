// A player's saved level that cannot be resumed starts afresh from its level file: cells with
// items, the file's trapped fish and order fish, nothing served, and the level can be won.
#include "board_testkit.h"

using namespace boardkit;

namespace {

// Two order fish, a trapped fish and dirt.
const std::vector<std::string> pond = {
    "....................", "....................", "..1......2..........", "....................",
    "....................", "...oooooo...........", "...oodfoo...........", "...oooooo...........",
    "...oooooo..........."};

struct Damage {
    const char *what;
    void (*apply)(int p);
};

// Cells of the pond, counted from the grid above.
int pondcells() {
    int n = 0;
    for (const std::string &row : pond)
        for (char ch : row) n += (ch == 'o' || ch == 'd' || ch == 'f');
    return n;
}

// One item and one floor marker: a saved board the content check accepts.
void acceptedboard(int p) {
    saveditemtype[p][1] = 2;
    saveditemx[p][1] = 144;
    saveditemy[p][1] = 268;
    saveditemtype[p][2] = 999;
    saveditemx[p][2] = 144;
    saveditemy[p][2] = 460;
}

TEST(ResumeRejected, SavedLevelThatCannotGoOnStartsAfresh) {
    const Damage cases[] = {
        {"every item slot empty, no orders", [](int) {}},
        {"unknown item type", [](int p) {
             saveditemtype[p][1] = 1;
             saveditemx[p][1] = 144;
             saveditemy[p][1] = 268;
             saveditemtype[p][2] = 42;
         }},
        {"valid board but no order fish saved", [](int p) { acceptedboard(p); }},
        // a valid board whose order fish lie where no cell can be: it could never be served
        {"order fish off the board", [](int p) {
             acceptedboard(p);
             ordersize[p][4] = 2;
             orderx[p][4] = 99999;
             ordery[p][4] = 124;
         }},
        {"order fish between cells", [](int p) {
             acceptedboard(p);
             ordersize[p][4] = 1;
             orderx[p][4] = 480;
             ordery[p][4] = 130;
         }},
        {"damaged board with a saved order fish", [](int p) {
             ordersize[p][4] = 2;
             orderx[p][4] = 480;
             ordery[p][4] = 124;
             saveditemtype[p][3] = -5;
         }},
    };
    for (const Damage &k : cases) {
        TempWorld world;
        resetworld();
        world.writelevel(15, pond);
        int p = 1;
        playerresume[p] = 1;
        playerfishes[p] = 3;
        k.apply(p);
        testing::internal::CaptureStdout();
        int started = enterlevel(15);
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(started, 1) << k.what << ": the level is started";
        EXPECT_EQ(playerresume[p], 0) << k.what;
        EXPECT_EQ(playerfishes[p], 0) << k.what << ": nothing served yet";
        int cells = 0, items = 0, trapped = 0;
        for (int c = 1; c <= 200; c++) cells += cellon[c];
        for (int i = 1; i <= 150; i++) {
            items += (itemtype[i] >= 1 && itemtype[i] <= 18);
            trapped += (itemtype[i] >= 13 && itemtype[i] <= 18);
        }
        EXPECT_EQ(cells, pondcells()) << k.what;
        EXPECT_EQ(items, pondcells()) << k.what << ": every cell has an item";
        EXPECT_EQ(trapped, 1) << k.what << ": the file's trapped fish";
        EXPECT_EQ(tilesleft, 1) << k.what << ": the file's dirt";
        EXPECT_EQ(ordersize[p][1], 1) << k.what << ": the file's first order fish";
        EXPECT_EQ(ordersize[p][2], 2) << k.what << ": the file's second order fish";
        EXPECT_EQ(ordersize[p][4], 0) << k.what << ": no saved fish is kept";
        EXPECT_EQ(orderx[p][1], colx(3)) << k.what;
        EXPECT_EQ(ordery[p][1], rowy(3)) << k.what;
    }
}

// A saved level that can go on is still resumed: its served fish and its saved items stay.
TEST(ResumeRejected, SavedLevelThatCanGoOnIsResumed) {
    TempWorld world;
    resetworld();
    world.writelevel(15, pond);
    ASSERT_EQ(enterlevel(15), 1);
    int p = 1;
    for (int i = 1; i <= 200; i++) {
        savedtile[p][i] = celltile[i];
        saveditemx[p][i] = itemx[i];
        saveditemy[p][i] = itemy[i];
        saveditemtype[p][i] = itemtype[i];
    }
    int slot = 0;
    for (int i = 1; i <= 150 && !slot; i++)
        if (itemtype[i] >= 1 && itemtype[i] <= 5) slot = i;
    ASSERT_GT(slot, 0);
    saveditemtype[p][slot] = saveditemtype[p][slot] % 5 + 1;   // a colour the fresh board may not have
    int saved = saveditemtype[p][slot];
    playerfishes[p] = 3;
    playerresume[p] = 1;
    ASSERT_EQ(enterlevel(15), 1);
    EXPECT_EQ(playerfishes[p], 3);
    EXPECT_EQ(itemtype[slot], saved);
}

}  // namespace
