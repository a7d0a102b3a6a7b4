// Order fish: slots, deliveries, patience, departures and the refill-or-close rule.
#include "board_testkit.h"

using namespace boardkit;

namespace {

// Starts on frame 200 because waiting does not count until after frame 100.
struct BoardOrders : ::testing::Test {
    void SetUp() override {
        resetworld();
        gameframe = 200;
    }
    int countparticles(int kind) {
        int n = 0;
        for (int k = 1; k <= 1000; k++)
            if (partkind[k] == kind) n++;
        return n;
    }
    // A slot is in use while its ordersize is above 0. Slots are numbered from 1 to 20.
    int busy() {
        int n = 0;
        for (int s = 1; s <= 20; s++)
            if (ordersize[1][s] > 0) n++;
        return n;
    }
};

TEST_F(BoardOrders, AddOrderTakesSlotsAndKinds) {
    struct Case { int size, lo, hi; };
    // Kind, wait and wishes are drawn at random, so 30 seeds are tried and the checks name ranges.
    // Sizes 1, 2 and 3 have separate sets of kinds.
    for (int round = 0; round < 30; round++) {
        resetworld();
        SeedRandom(round);
        addorder(96, 124, 1, 0);
        addorder(96, 124, 2, 0);
        addorder(96, 124, 3, 0);
        int k1 = orderkind[1][1], k2 = orderkind[1][2], k3 = orderkind[1][3];
        EXPECT_TRUE(k1 == 7 || k1 == 8 || (k1 >= 13 && k1 <= 16)) << k1;
        EXPECT_TRUE(k2 == 1 || k2 == 2) << k2;
        EXPECT_TRUE(k3 == 3 || k3 == 4) << k3;
        for (int s = 1; s <= 3; s++) {
            // A new fish starts between -50 and -20 and stays hidden until its wait rises above 0.
            EXPECT_LE(orderwait[1][s], -20);
            EXPECT_GE(orderwait[1][s], -50);
            for (int w = 1; w <= 3; w++) {
                // A fish of size n has colours 1 to 5 in its first n wishes; the wishes beyond its
                // size must not hold a colour.
                bool open = w <= ordersize[1][s];
                EXPECT_EQ(orderwish[1][s][w] >= 1 && orderwish[1][s][w] <= 5, open);
            }
        }
    }
    EXPECT_EQ(orderslots, 3);
    // Three fish are already there, so these 22 make 25 calls for 20 slots.
    for (int k = 4; k <= 25; k++) addorder(96, 124, 1, 0);
    EXPECT_EQ(busy(), 20) << "the 20th and later fish overwrite slot 20";
    EXPECT_EQ(orderslots, 20);
    // other sizes make no fish
    resetworld();
    addorder(96, 124, 0, 0);
    addorder(96, 124, 4, 0);
    addorder(96, 124, 7, 0);
    EXPECT_EQ(busy(), 0);
    EXPECT_EQ(orderslots, 0);
}

TEST_F(BoardOrders, DeliveryGoesToTheLongestWaitingFish) {
    struct Fish { int wait; int wishes[3]; int delivery[3]; };
    struct Case { const char *what; std::vector<Fish> fish; int colour; int slot, wish; };
    const Case cases[] = {
        {"longest wait", {{10, {1, 0, 0}, {0, 0, 0}}, {30, {1, 0, 0}, {0, 0, 0}}}, 1, 2, 1},
        {"tie goes to the lower slot", {{30, {2, 0, 0}, {0, 0, 0}}, {30, {2, 0, 0}, {0, 0, 0}}}, 2, 1, 1},
        {"lower wish within a fish", {{5, {3, 3, 3}, {0, 0, 0}}}, 3, 1, 1},
        {"wish with a delivery on its way skipped", {{5, {3, 3, 0}, {1, 0, 0}}}, 3, 1, 2},
        {"hidden fish cannot receive", {{0, {4, 0, 0}, {0, 0, 0}}, {-5, {4, 0, 0}, {0, 0, 0}}}, 4, 0, 0},
        {"nobody wants it", {{50, {1, 2, 0}, {0, 0, 0}}}, 5, 0, 0},
    };
    for (const Case &k : cases) {
        resetworld();
        for (size_t s = 0; s < k.fish.size(); s++) {
            // Size 3 is set for each fish, whatever its wishes are, so the choice rests on the
            // wait, the wish colours and the deliveries under way.
            ordersize[1][s + 1] = 3;
            orderwait[1][s + 1] = k.fish[s].wait;
            for (int w = 0; w < 3; w++) {
                orderwish[1][s + 1][w + 1] = k.fish[s].wishes[w];
                orderdelivery[1][s + 1][w + 1] = k.fish[s].delivery[w];
            }
        }
        deliverorder(200, 300, k.colour);
        int part = 0;
        for (int p = 1; p <= 1000; p++)
            if (partkind[p] == deliverykind(k.colour)) part = p;
        if (k.slot == 0) {
            EXPECT_EQ(part, 0) << k.what;
            continue;
        }
        ASSERT_GT(part, 0) << k.what;
        // The particle carries its goal: parttargetrow holds the slot and parttargetcol the wish.
        EXPECT_EQ(parttargetrow[part], k.slot) << k.what;
        EXPECT_EQ(parttargetcol[part], k.wish) << k.what;
        // The mark reserves the wish, so a second item of the same colour goes to the next open
        // wish, as in the fourth case.
        EXPECT_EQ(orderdelivery[1][k.slot][k.wish], 1) << k.what;
        // deliverorder takes board coordinates, while particles lie in screen coordinates, hence
        // the added boardx.
        EXPECT_EQ(partx[part], 200 + boardx);
    }
}

TEST_F(BoardOrders, OnlyColoursServeWishes) {
    ordersize[1][1] = 1;
    orderwait[1][1] = 40;
    orderwish[1][1][1] = 3;   // wishes 2 and 3 are empty (0)
    // Colour 0 is the tricky one: it equals the value of an empty wish, and a plain comparison
    // would send a delivery to wish 2.
    const int colours[] = {0, -1, 6, 7, 10, 13, 999};
    for (int c : colours) {
        deliverorder(200, 300, c);
        int any = 0;
        for (int p = 1; p <= 1000; p++) any += partkind[p] != 0;
        EXPECT_EQ(any, 0) << "colour " << c;
        EXPECT_EQ(orderdelivery[1][1][2] + orderdelivery[1][1][3], 0) << "colour " << c;
    }
    const int kinds[] = {0, 10402, 10404, 10401, 10409, 10405};
    // The kinds do not rise with the colour (1 gives 10402, 3 gives 10401), so code that matches
    // particles to colours has to go through deliverykind.
    for (int c = 1; c <= 5; c++) EXPECT_EQ(deliverykind(c), kinds[c]);
}

TEST_F(BoardOrders, ArrivalFillsOnlyAWishStillWaitingForIt) {
    addorder(96, 124, 1, 0);
    // Makes the fish visible at once; with its negative starting wait it could not receive a
    // delivery.
    orderwait[1][1] = 30;
    int colour = orderwish[1][1][1];
    deliverorder(200, 300, colour);
    ASSERT_EQ(orderdelivery[1][1][1], 1);
    EXPECT_EQ(arriveorder(1, 1, deliverykind(colour)), 1);
    EXPECT_EQ(orderwish[1][1][1], 0);
    // the fish leaves and a new one takes the slot before a second delivery lands
    resetworld();
    // The target is well above one departure, so the slot is refilled and not closed when the fish
    // leaves.
    ordertarget = 10;
    addorder(96, 124, 1, 0);
    orderwait[1][1] = 30;
    colour = orderwish[1][1][1];
    deliverorder(200, 300, colour);
    for (int w = 1; w <= 3; w++) orderwish[1][1][w] = 0;   // served otherwise (a power-up)
    updateorders();
    ASSERT_EQ(playerfishes[1], 1);
    ASSERT_EQ(ordersize[1][1], 1) << "replaced";
    orderwait[1][1] = 30;
    orderwish[1][1][1] = colour;
    // The colour matches the new fish's wish, so the refusal shows that a matching colour is not
    // enough: this delivery was meant for the fish before it.
    EXPECT_EQ(arriveorder(1, 1, deliverykind(colour)), 0);
    EXPECT_EQ(orderwish[1][1][1], colour) << "the new fish keeps its wish";
}

TEST_F(BoardOrders, DeliveryFliesToItsWishAndFillsIt) {
    addorder(96, 124, 1, 0);
    orderwait[1][1] = 30;
    int colour = orderwish[1][1][1];
    deliverorder(400, 500, colour);
    int f = 0;
    while (orderwish[1][1][1] != 0 && f < 1000) {
        // Both calls are needed per frame: updateorders runs the fish, and draweff moves the
        // particle and lets it arrive.
        updateorders();
        draweff();
        f++;
    }
    EXPECT_LT(f, 300);
    EXPECT_GT(f, 20) << "it trembles before it flies";
    // The wish is filled during draweff, after that frame's updateorders, so one more call is
    // needed to count the departure.
    updateorders();
    EXPECT_EQ(playerfishes[1], 1);
}

// Serves every visible wish at once until all slots are closed; returns the departures.
int playorders(int slots, int level) {
    resetworld();
    gamelevel = chosenlevel = level;
    ordertarget = getordertarget(level);
    // The sizes go round as 2, 3, 1, so one run mixes fish with different numbers of wishes.
    for (int s = 1; s <= slots; s++) addorder(96 + 48 * (s % 10), 124, 1 + s % 3, 0);
    gameframe = 200;
    for (int f = 0; f < 20000; f++) {
        updateorders();
        bool any = false;
        for (int s = 1; s <= 20; s++) {
            if (ordersize[1][s] > 0) any = true;
            // Hidden fish are not served, so a refilled slot first waits until its fish appears.
            // The run ends when no slot is in use, and the limit of 20000 frames stops an endless
            // refill.
            if (ordersize[1][s] > 0 && orderwait[1][s] > 0)
                for (int w = 1; w <= 3; w++) orderwish[1][s][w] = 0;
        }
        if (!any) break;
    }
    return playerfishes[1];
}

TEST_F(BoardOrders, DeparturesTotalExactlyTheTarget) {
    struct Case { int slots, level, departures; };
    // more fish than the target: each of them leaves once and no slot is refilled
    const Case cases[] = {{1, 1, 13}, {2, 1, 13}, {3, 1, 13}, {13, 1, 13}, {15, 1, 15}, {4, 48, 60}, {19, 60, 60}};
    for (const Case &k : cases)
        EXPECT_EQ(playorders(k.slots, k.level), k.departures) << k.slots << " slots, level " << k.level;
    // These values fit 12 + level with a cap of 60: 1 gives 13, 47 gives 59 and 100 gives 60.
    EXPECT_EQ(getordertarget(1), 13);
    EXPECT_EQ(getordertarget(47), 59);
    EXPECT_EQ(getordertarget(100), 60);
}

TEST_F(BoardOrders, ResumedSlotsStillTotalTheTarget) {
    // a resume: slots 2 and 5 busy, four fish already served
    gamelevel = chosenlevel = 1;
    ordertarget = 13;
    ordersize[1][2] = 1;
    ordersize[1][5] = 2;
    orderwait[1][2] = orderwait[1][5] = 5;
    // With four of 13 already served, nine departures are left for the two busy slots and their
    // refills.
    playerfishes[1] = 4;
    orderslots = 5;   // as the set-up finds it: the highest busy slot
    for (int f = 0; f < 20000; f++) {
        updateorders();
        bool any = false;
        for (int s = 1; s <= 20; s++) {
            if (ordersize[1][s] > 0) any = true;
            if (ordersize[1][s] > 0 && orderwait[1][s] > 0)
                for (int w = 1; w <= 3; w++) orderwish[1][s][w] = 0;
        }
        if (!any) break;
    }
    EXPECT_LE(playerfishes[1], 13) << "never more than the target";
    EXPECT_GE(playerfishes[1], 13 - 3) << "the closed slots 1, 3 and 4 leave a shortfall of at most three";
}

TEST_F(BoardOrders, PatienceFlaresAndLosesTheFish) {
    // The limits checked here fit a base of 1700, 2100 or 2700 for sizes 1, 2 and 3, less 10 per
    // slot number: size 1 in slot 3 is lost at 1700 - 30 = 1670, size 3 in slot 2 at 2700 - 20 =
    // 2680.
    struct Case { int level, size, slot; int lostat; };   // lostat: orderwait when lost, 0 never
    const Case cases[] = {{23, 1, 1, 1690}, {23, 1, 3, 1670}, {49, 2, 1, 2090}, {30, 3, 2, 2680},
                          {100, 1, 1, 1690}, {121, 1, 1, 1690}, {22, 1, 1, 0}, {50, 1, 1, 0}, {122, 1, 1, 0}};
    for (const Case &k : cases) {
        resetworld();
        gamelevel = chosenlevel = k.level;
        ordertarget = 60;
        orderslots = 20;
        ordersize[1][k.slot] = k.size;
        for (int w = 1; w <= k.size; w++) orderwish[1][k.slot][w] = 1;
        orderwait[1][k.slot] = 0;
        gameframe = 200;
        int lostwait = 0;
        // 3000 frames lie beyond the largest limit, 2680, so a fish still there at the end counts
        // as never lost.
        for (int f = 0; f < 3000 && !lostwait; f++) {
            // Read before the call, because a new fish may hold the slot afterwards. The 1 added
            // below is the frame counted inside the call.
            int w = orderwait[1][k.slot];
            updateorders();
            // a lost fish leaves in the same frame (and a new one takes the slot)
            if (playerfishes[1] > 0) lostwait = w + 1;
        }
        EXPECT_EQ(lostwait, k.lostat) << "level " << k.level << " size " << k.size << " slot " << k.slot;
        if (k.lostat) {
            EXPECT_EQ(playerfishes[1], 1) << "a lost fish counts";
        }
    }
    EXPECT_EQ(orderpatience(23), 1);
    EXPECT_EQ(orderpatience(101), 2);
    EXPECT_EQ(orderpatience(75), 0);
}

TEST_F(BoardOrders, WaitingStartsAfterFrame100) {
    addorder(96, 124, 1, 0);
    // The starting wait is random, so the checks compare with this value: frame 100 leaves it
    // alone and 101 adds one.
    int w0 = orderwait[1][1];
    gameframe = 100;
    updateorders();
    EXPECT_EQ(orderwait[1][1], w0);
    gameframe = 101;
    updateorders();
    EXPECT_EQ(orderwait[1][1], w0 + 1);
}

}  // namespace
