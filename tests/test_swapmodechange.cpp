// A play-mode change while a swap is moving: the swap still completes or slides back, and swap
// mode takes picks again afterwards.
#include "board_testkit.h"

using namespace boardkit;

namespace {

struct SwapModeChange : ::testing::Test {
    TempWorld world;
    void SetUp() override { resetworld(); }
    void start() {
        world.writelevel(12, {"....................", "..................1.", "..ooo...............",
                              "..ooo...............", "..ooo..............."});
        ASSERT_EQ(enterlevel(12), 1);
        rununtil(150);
        // column 3: 1 3 5 / column 4: 1 4 2 / column 5: 2 5 3 -- no line anywhere
        const char *paint[] = {"135", "142", "253"};
        for (int c = 0; c < 3; c++)
            for (int r = 0; r < 3; r++) itemtype[at(3 + c, 3 + r)] = paint[c][r] - '0';
    }
    int at(int c, int r) { return itemat(colx(c), rowy(r)); }
};

struct ModeCase {
    const char *what;
    std::vector<int> modes;   // modes chosen one after another, a frame apart, while the swap moves
    bool makesline;           // the swap makes a line of three
    bool exchanged;           // the two colours end exchanged (completed swap)
};

TEST_F(SwapModeChange, MovingSwapEndsAndSwapModePicksAgain) {
    const ModeCase cases[] = {
        {"swap, path, swap: a line", {1, 3}, true, true},
        {"swap, path, swap: no line", {1, 3}, false, false},
        {"swap, path: a line", {1}, true, true},
        {"swap, path: no line", {1}, false, false},
        {"swap, group, swap: cancelled", {2, 3}, true, false},
        {"swap, path, group, swap: cancelled", {1, 2, 3}, false, false},
    };
    for (const ModeCase &k : cases) {
        resetworld();
        start();
        playermode[1] = 3;
        int a, b;
        if (k.makesline) {
            // row 3 reads 1 1 2 over a 1 in column 5: swapping that 2 down makes 1 1 1
            itemtype[at(3, 3)] = 1;
            itemtype[at(4, 3)] = 1;
            itemtype[at(5, 3)] = 2;
            itemtype[at(5, 4)] = 1;
            a = at(5, 3);
            b = at(5, 4);
        } else {
            a = at(3, 4);   // 3 and 4 side by side: exchanged they make no line
            b = at(4, 4);
        }
        int ta = itemtype[a], tb = itemtype[b];
        pointerat(a, true);
        frames(1);
        ASSERT_EQ(swapa, a) << k.what;
        pointerat(b, true);
        frames(1);
        pointerat(b, false);
        ASSERT_GT(swapprogress, 0) << k.what << ": the swap moves";
        for (int m : k.modes) {
            frames(1);
            setplaymode(m);
        }
        frames(30);   // longer than any swap takes
        EXPECT_EQ(swapprogress, 0) << k.what << ": the swap has ended";
        EXPECT_EQ(swapa, 0) << k.what;
        EXPECT_EQ(swapb, 0) << k.what;
        if (k.exchanged) {
            EXPECT_GE(playermoves[1], 1) << k.what << ": the line was resolved as a move";
        } else {
            EXPECT_EQ(itemtype[a], ta) << k.what << ": a kept its colour";
            EXPECT_EQ(itemtype[b], tb) << k.what << ": b kept its colour";
        }
        // swap mode picks again
        if (playermode[1] != 3) {
            frames(2);
            setplaymode(3);
        }
        frames(60);   // let the board settle after any resolved line
        int c = at(3, 5);
        ASSERT_NE(c, 0) << k.what;
        pointerat(c, true);
        frames(1);
        EXPECT_EQ(swapa, c) << k.what << ": swap mode takes a new pick";
        pointerat(c, false);
        frames(1);
    }
}

}  // namespace
