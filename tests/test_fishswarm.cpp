// The fish swarm: the pool, spawning, the three motion rules, drawing, freeing and the lost
// order fish that soil the board.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include "frame/display.h"
#include "frame/images.h"
#include "frame/mainloop.h"
#include "frame/screens.h"
#include "frame_fixture.h"
#include "game/fishswarm.h"
#include "game/board.h"
#include "game/gamescreen.h"

namespace {

// Each test starts and ends with the same global state. The pool arrays, the board cells and the
// screen variables are plain globals shared by all the tests, so whatever one test leaves behind
// would reach the next.
struct Fish : ::testing::Test {
    void SetUp() override {
        EnsureTestDisplay();
        // A fixed seed repeats the random draws, so the counted ranges in the spawning tests give
        // the same result on every run.
        SeedRandom(4711);
        // Direction 0 marks a slot that has never held a fish; addfish has to replace it, since a
        // direction of 0 would leave the fish without a side to swim to.
        for (int i = 0; i <= 100; i++) {
            fishkind[i] = 0;
            fishdir[i] = 0;
        }
        screenw = 1024;
        screenh = 768;
        centerx = 512;
        centery = 384;
        framecount = 1;
        brightness = 256;
        gamelevel = 1;
        screen = SCREEN_GAME;
        ResetPlatformDrawState();
        SetBlend(BLEND_ALPHA);
    }
    void TearDown() override {
        clearfishes();
        // The soiling tests set up cells, and this wipes them again for the tests that follow.
        for (int c = 0; c <= 200; c++) cellon[c] = celltile[c] = cellx[c] = celly[c] = 0;
        boardx = 0;
        screen = SCREEN_START;
        ResetPlatformDrawState();
    }
    // A slot is taken when its kind is above 0. Slot 0 is left out because addfish returns 0 for a
    // refused fish and hands out slots from 1.
    static int count() {
        int n = 0;
        for (int i = 1; i <= 100; i++) n += fishkind[i] > 0;
        return n;
    }
};

TEST_F(Fish, SlotsAreTheFirstFreeOf1To99ThenSlot100IsReplaced) {
    EXPECT_EQ(addfish(100, 200, 8, 7, 0), 1);
    EXPECT_EQ(addfish(100, 200, 8, 7, 0), 2);
    fishkind[1] = 0;
    EXPECT_EQ(addfish(100, 200, 8, 7, 0), 1);
    // Slots 1 and 2 are taken again by now, so these 97 calls fill 3 to 99 in order.
    for (int i = 3; i <= 99; i++) ASSERT_EQ(addfish(100, 200, 8, 13, 0), i);
    EXPECT_EQ(addfish(100, 300, 9, 14, 0), 100);
    // Slot 100 already holds the kind 14 fish. The second arrival overwrites it instead of being
    // refused, so kind, key, position and direction must all be the new fish's, and the pool still
    // counts 100.
    EXPECT_EQ(addfish(900, 400, 10, 3, 1), 100);
    EXPECT_EQ(fishkind[100], 3);
    EXPECT_EQ(fishkey[100], 1);
    EXPECT_FLOAT_EQ(fishx[100], 900);
    EXPECT_EQ(fishdir[100], -1);
    EXPECT_EQ(count(), 100);
    clearfishes();
    EXPECT_EQ(count(), 0);
}

TEST_F(Fish, ANewFishStartsStillWithARandomFrame) {
    std::set<int> frames;
    for (int n = 0; n < 200; n++) {
        // The same slot is reused on each pass, so these stand for the leftovers of a previous
        // fish. Without them a field that addfish forgot to reset could pass as 0 by luck.
        fishspeed[1] = 5;
        fishtilt[1] = 2;
        fishtargetspeed[1] = 3;
        fishtargettilt[1] = 1;
        fishvspeed[1] = 4;
        int i = addfish(10, 20, 9, 8, 0);
        ASSERT_EQ(i, 1);
        EXPECT_EQ(fishspeed[i], 0);
        EXPECT_EQ(fishtilt[i], 0);
        EXPECT_EQ(fishtargetspeed[i], 0);
        EXPECT_EQ(fishtargettilt[i], 0);
        EXPECT_EQ(fishvspeed[i], 0);
        EXPECT_EQ(fishdepth[i], 9);
        EXPECT_FLOAT_EQ(fishy[i], 20);
        // With four equally likely frames, 200 passes practically cannot miss one, and a frame
        // outside 1 to 4 would show up as an extra member of the set.
        frames.insert(fishframe[i]);
        fishkind[i] = 0;
    }
    EXPECT_EQ(frames, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(Fish, DirectionFromTheSideOfTheCentreAndRightAtTheCentre) {
    struct Case { int width, x, dir; };
    // The comparison is strict: at width 1366 the centre is 683, so x = 683 swims right and 684
    // swims left. Points off the screen follow the same rule.
    const Case cases[] = {
        {1024, 513, -1}, {1024, 511, 1}, {1024, 512, 1}, {1280, 640, 1},
        {1366, 683, 1},  {1366, 684, -1}, {1366, -50, 1}, {1366, 1416, -1},
    };
    for (const Case &c : cases) {
        screenw = c.width;
        centerx = c.width / 2;
        // the slot's previous fish swam left: its direction must not carry over
        fishdir[1] = -1;
        ASSERT_EQ(addfish(c.x, 300, 10, 7, 0), 1);
        EXPECT_EQ(fishdir[1], c.dir) << c.width << " x " << c.x;
        fishkind[1] = 0;
    }
}

// An order fish of the middle column leaves from x = centerx, at every width.
TEST_F(Fish, AFishAddedAtTheCentreSwimsAwayAndIsFreed) {
    const int widths[] = {1024, 1280, 1366};
    for (int w : widths) {
        screenw = w;
        centerx = w / 2;
        for (int key = 0; key <= 1; key++) {
            int i = addfish(centerx, 300, 10, key ? 13 : 2, key);   // never-used slot: direction 0 before
            ASSERT_GT(i, 0);
            int frames = 0;
            // The frame limit turns a fish that never leaves into a failed expectation instead of
            // an endless loop.
            while (fishkind[i] != 0 && frames < 5000) {
                framecount++;
                // Only fish with the key passed here are moved, so the call has to use the key the
                // fish was added with.
                drawfishes(key);
                ASSERT_TRUE(std::isfinite(fishx[i]) && std::isfinite(fishy[i]));
                frames++;
            }
            EXPECT_EQ(fishkind[i], 0) << "width " << w << " key " << key;
            // Freeing only clears the kind, so the last position can still be read. It shows that
            // the fish left by the right side, as the direction at the centre demands.
            EXPECT_GT(fishx[i], centerx) << "width " << w;
        }
    }
}

TEST_F(Fish, EveryBurstingKindMovesFromTheFirstFrame) {
    // kind, direction: |target speed| after one step, |target tilt|
    struct Case { int kind; float lo, hi, tilt; };
    // The speed limits are a draw of 20 to 50 times the kind's factor, already reduced by the 0.98
    // decay of the same step. For kind 1 that is 20 x 0.35 x 0.98 = 6.86 up to 17.15, for kind 7
    // it is 2.94 up to 7.35.
    const Case cases[] = {
        {1, 20 * 0.35f * 0.98f, 50 * 0.35f * 0.98f, 2 * 0.2589f}, {4, 20 * 0.35f * 0.98f, 50 * 0.35f * 0.98f, 2 * 0.2589f},
        {7, 20 * 0.15f * 0.98f, 50 * 0.15f * 0.98f, 5 * 0.7072f}, {16, 20 * 0.15f * 0.98f, 50 * 0.15f * 0.98f, 5 * 0.7072f},
        {11, 20 * 0.15f * 0.98f, 50 * 0.15f * 0.98f, 5 * 0.7072f},
    };
    for (const Case &c : cases) {
        for (int x : {100, 900}) {
            int i = addfish(x, 300, 10, c.kind, 0);
            int dir = fishdir[i];
            movefish(i);
            // Multiplying by the direction makes the target positive for both sides, so one pair
            // of limits serves fish swimming left and right.
            float t = fishtargetspeed[i] * dir;
            EXPECT_GE(t, c.lo - 1e-4f) << c.kind;
            EXPECT_LE(t, c.hi + 1e-4f) << c.kind;
            EXPECT_LE(std::fabs(fishtargettilt[i]), c.tilt) << c.kind;
            // The speed closes 2% of the distance to its target per step. From rest, a target of
            // 6.86 gives 0.1372 after the first step.
            EXPECT_NEAR(fishspeed[i], fishtargetspeed[i] * 0.02f, 1e-5f);
            EXPECT_FLOAT_EQ(fishvspeed[i], fishtilt[i]);
            EXPECT_GT((fishx[i] - x) * dir, 0) << c.kind << " at " << x;
            fishkind[i] = 0;
        }
    }
}

TEST_F(Fish, ANewBurstComesOnlyBelowTheThreshold) {
    // a burst always sets a target tilt within +-5; 99 stays when there is none
    struct Case { int kind, x; float speed; bool burst; };
    // The threshold applies to the speed along the fish's own direction: 0.5 for kinds 7 and 13,
    // 1.5 for kinds 2 and 3. A kind 7 fish at x = 900 swims left, so a speed of +0.6 counts as
    // -0.6 and brings a burst. A speed exactly on the threshold brings none.
    const Case cases[] = {
        {7, 100, 0.6f, false},  {7, 100, 0.4f, true},  {7, 900, -0.6f, false}, {7, 900, 0.6f, true},
        {2, 100, 1.6f, false},  {2, 100, 1.4f, true},  {2, 900, -1.6f, false}, {2, 900, -1.4f, true},
        {13, 900, -0.5f, false}, {3, 100, 1.5f, false},
    };
    for (const Case &c : cases) {
        int i = addfish(c.x, 300, 10, c.kind, 0);
        fishspeed[i] = c.speed;
        fishtargetspeed[i] = c.speed;
        fishtargettilt[i] = 99;
        movefish(i);
        EXPECT_EQ(fishtargettilt[i] != 99, c.burst) << "kind " << c.kind << " speed " << c.speed;
        if (!c.burst) {
            // Without a new burst the old target still decays, for example from 0.6 to 0.588.
            EXPECT_FLOAT_EQ(fishtargetspeed[i], c.speed * 0.98f);
        }
        fishkind[i] = 0;
    }
}

TEST_F(Fish, SteadyKindsDepthAndLostFishSpeed) {
    // rule C: speed (slot mod 4) + 1 to the right, no tilt; moved by speed x F x depth x 0.1
    struct Case { int slot, depth, key; float dx; };
    // F is 1 for a served fish and 2 for a lost one. Slot 3 at depth 7 gives (3 + 1) x 1 x 0.7 =
    // 2.8, and slot 1 at depth 8 with key 1 gives 2 x 2 x 0.8 = 3.2. Slot 4 wraps to 0 + 1 = 1.
    const Case cases[] = {
        {1, 10, 0, 2}, {2, 10, 0, 3}, {3, 10, 0, 4}, {4, 10, 0, 1},
        {3, 7, 0, 2.8f}, {3, 10, 1, 8}, {1, 8, 1, 3.2f},
    };
    for (const Case &c : cases) {
        // The speed depends on the slot number, so the lower slots are blocked to force addfish
        // into the wanted one. The blockers are never moved, because movefish is called for slot i
        // alone.
        for (int s = 1; s < c.slot; s++) fishkind[s] = 99;   // taken slots
        int i = addfish(900, 300, c.depth, 9, c.key);
        ASSERT_EQ(i, c.slot);
        fishtilt[i] = 3;
        movefish(i);
        EXPECT_NEAR(fishx[i] - 900, c.dx, 1e-4) << "slot " << c.slot;
        EXPECT_FLOAT_EQ(fishy[i], 300);
        EXPECT_FLOAT_EQ(fishtilt[i], 0);
        for (int s = 1; s <= c.slot; s++) fishkind[s] = 0;
    }
    // a lost fish of a bursting kind moves twice as far as a served one
    SeedRandom(9);
    int a = addfish(100, 300, 10, 14, 0);
    movefish(a);
    float served = fishx[a] - 100;
    fishkind[a] = 0;
    // Seeding again gives the second fish the same random draws as the first, and freeing the
    // first gives it the same slot. The key is then the only difference between the two moves.
    SeedRandom(9);
    int b = addfish(100, 300, 10, 14, 1);
    movefish(b);
    EXPECT_NEAR(fishx[b] - 100, 2 * served, 1e-5);
}

TEST_F(Fish, SwimFramesStepEveryFourthFrame) {
    int i = addfish(100, 300, 10, 7, 0);
    fishframe[i] = 4;
    // Frame 7 is no multiple of 4 and changes nothing. At 8 the picture wraps from 4 to 1, at 12
    // it goes on to 2.
    framecount = 7;
    movefish(i);
    EXPECT_EQ(fishframe[i], 4);
    framecount = 8;
    movefish(i);
    EXPECT_EQ(fishframe[i], 1);
    framecount = 12;
    movefish(i);
    EXPECT_EQ(fishframe[i], 2);
}

TEST_F(Fish, FreedBeyondTheBounds) {
    struct Case { float x, y; bool freed; };
    // The limits are 300 pixels past the sides and 100 past the top and bottom. The values keep 1
    // or 2 pixels away from them because drawfishes moves the fish too, although a kind 7 fish
    // starting from rest reaches a speed of at most 7.35 x 0.02 = 0.147 in its first step.
    const Case cases[] = {
        {1024 + 299, 300, false}, {1024 + 302, 300, true}, {-299, 300, false}, {-302, 300, true},
        {500, 768 + 99, false},   {500, 768 + 102, true},  {500, -99, false},  {500, -102, true},
    };
    for (const Case &c : cases) {
        int i = addfish((int)c.x, (int)c.y, 10, 7, 0);
        fishx[i] = c.x;
        drawfishes(0);
        EXPECT_EQ(fishkind[i] == 0, c.freed) << c.x << "," << c.y;
        fishkind[i] = 0;
    }
}

TEST_F(Fish, LayersAreDrawnDeepFirstWithTheirScaleTiltAndMirroring) {
    // One picture stands in for every kind and frame, so the test needs no loaded files and the
    // random starting frame does not matter.
    Image pic = SolidImage(20, 10);
    Image saved[21][11];
    for (int k = 0; k <= 20; k++)
        for (int f = 0; f <= 10; f++) saved[k][f] = fishimages[k][f], fishimages[k][f] = pic;
    // The depths are added out of order, so drawing by slot number would give a different sequence
    // from drawing by layer.
    int s10 = addfish(100, 100, 10, 7, 0);
    int s7 = addfish(900, 200, 7, 8, 0);
    int s9 = addfish(100, 300, 9, 2, 0);
    int s8 = addfish(900, 400, 8, 9, 0);
    int lost = addfish(100, 500, 10, 13, 1);
    SetAlpha(0.6f);
    DrawCapture cap;
    drawfishes(0);
    ASSERT_EQ(cap.records().size(), 4u);
    const int order[] = {s7, s8, s9, s10};
    for (int n = 0; n < 4; n++) {
        const DrawRecord &r = cap.records()[n];
        int i = order[n];
        float sc = fishdepth[i] * 0.1f;
        // The position is compared with the pool after the call, so a fish must be moved first and
        // drawn at its new place.
        EXPECT_FLOAT_EQ(r.x, fishx[i]) << n;
        EXPECT_FLOAT_EQ(r.y, fishy[i]) << n;
        // Only the horizontal scale carries the direction: the depth 7 fish swimming left is drawn
        // at -0.7 by 0.7. The rotation takes the same sign so that the tilt fits the mirrored
        // picture.
        EXPECT_FLOAT_EQ(r.scalex, sc * fishdir[i]) << n;
        EXPECT_FLOAT_EQ(r.scaley, sc) << n;
        EXPECT_FLOAT_EQ(r.rotation, fishtilt[i] * 5 * fishdir[i]) << n;
        EXPECT_FLOAT_EQ(r.alpha, 0.6f);
        EXPECT_EQ(r.r, 255);
    }
    EXPECT_LT(cap.records()[0].scalex, 0);   // swimming left: mirrored
    // the lost fish was neither moved nor drawn by the key-0 call
    EXPECT_FLOAT_EQ(fishx[lost], 100);
    // Rotation and scale must be back to neutral, or whatever is drawn next would inherit the last
    // fish's values. The alpha belongs to the caller and stays.
    EXPECT_FLOAT_EQ(GetDrawRotation(), 0);
    EXPECT_FLOAT_EQ(GetDrawScaleX(), 1);
    EXPECT_FLOAT_EQ(GetDrawScaleY(), 1);
    EXPECT_FLOAT_EQ(GetAlpha(), 0.6f);
    // The table gets its own pictures back before the shared one is freed; otherwise it would keep
    // handles to a freed image.
    for (int k = 0; k <= 20; k++)
        for (int f = 0; f <= 10; f++) fishimages[k][f] = saved[k][f];
    FreeImage(pic);
}

TEST_F(Fish, LostFishPulseRedBeforeLevel100AndCyanFrom100) {
    Image pic = SolidImage(20, 10);
    Image saved[5];
    for (int f = 1; f <= 4; f++) saved[f] = fishimages[13][f];
    struct Case { int level, frame, r, g, b; };
    // p = trunc(200 x (0.5 + 0.5 sin(10 f)))
    const Case cases[] = {
        {99, 9, 200, 200, 200},  {99, 27, 200, 0, 0},  {99, 18, 200, 100, 100},
        {100, 9, 200, 200, 200}, {100, 27, 0, 200, 200}, {124, 18, 100, 200, 200},
    };
    for (const Case &c : cases) {
        int i = addfish(100, 300, 10, 13, 1);
        for (int f = 1; f <= 4; f++) fishimages[13][f] = pic;
        gamelevel = c.level;
        brightness = 200;
        framecount = c.frame;
        // An odd colour, so the test can tell whether drawfishes set it back to the brightness or
        // never touched it.
        SetColor(7, 8, 9);
        DrawCapture cap;
        drawfishes(1);
        ASSERT_EQ(cap.records().size(), 1u);
        const DrawRecord &r = cap.records()[0];
        EXPECT_EQ(r.r, c.r) << c.level << " frame " << c.frame;
        EXPECT_EQ(r.g, c.g) << c.level << " frame " << c.frame;
        EXPECT_EQ(r.b, c.b) << c.level << " frame " << c.frame;
        EXPECT_EQ(GetColorRed(), 200);
        EXPECT_EQ(GetColorGreen(), 200);
        fishkind[i] = 0;
    }
    // without a lost fish the colour is left as it was
    SetColor(7, 8, 9);
    drawfishes(1);
    EXPECT_EQ(GetColorRed(), 7);
    for (int f = 1; f <= 4; f++) fishimages[13][f] = saved[f];
    FreeImage(pic);
}

TEST_F(Fish, BadKindsAndLayersCannotClogThePool) {
    // A refused kind returns 0 and takes no slot, as the count below confirms.
    EXPECT_EQ(addfish(100, 100, 10, 0, 0), 0);
    EXPECT_EQ(addfish(100, 100, 10, -3, 0), 0);
    EXPECT_EQ(addfish(100, 100, 10, 21, 0), 0);
    EXPECT_EQ(count(), 0);
    // A depth outside the layers is pulled to the nearest one, 3 to 7 and 14 to 10, and the fish
    // is still added.
    int i = addfish(100, 100, 3, 7, 0);
    EXPECT_EQ(fishdepth[i], 7);
    int j = addfish(100, 100, 14, 7, 0);
    EXPECT_EQ(fishdepth[j], 10);
    // a kind without a motion rule of its own still swims off
    int k = addfish(100, 100, 10, 5, 1);
    for (int n = 0; n < 3000 && fishkind[k]; n++) {
        framecount++;
        drawfishes(1);
    }
    EXPECT_EQ(fishkind[k], 0);
}

// ---------------------------------------------------------------- spawning

struct Spawn : Fish {
    // Runs n spawning steps on a screen and collects what they add (the pool emptied after each).
    struct Stats { int singles = 0, schools = 0, schoolfish = 0; };
    Stats run(int scr, int n) {
        screen = scr;
        Stats st;
        // Since the pool is emptied after each step, count() gives exactly what that step added,
        // and slot 100 is never overwritten.
        for (int f = 0; f < n; f++) {
            spawnambientfishes();
            int added = count();
            int school = 0;
            for (int i = 1; i <= 100; i++) {
                if (!fishkind[i]) continue;
                EXPECT_EQ(fishkey[i], 0);
                EXPECT_GE(fishdepth[i], 8);
                EXPECT_LE(fishdepth[i], 10);
                // The kind tells the two sorts apart: 1 to 4 come in schools, 7 to 16 singly. Both
                // may appear in the same step, so they are counted separately.
                if (fishkind[i] <= 4) {
                    school++;
                    // School fish scatter up to 100 pixels around a point 150 beyond an edge. The
                    // farthest is thus 250 outside, still within the 300 at which a fish is freed.
                    EXPECT_TRUE(std::fabs(fishx[i] - (screenw + 150)) <= 100 || std::fabs(fishx[i] + 150) <= 100);
                    EXPECT_GE(fishy[i], 100);
                    EXPECT_LE(fishy[i], 500);
                    EXPECT_EQ(fishdir[i], fishx[i] > centerx ? -1 : 1);
                } else {
                    EXPECT_GE(fishkind[i], 7);
                    EXPECT_LE(fishkind[i], 16);
                    EXPECT_TRUE(fishx[i] == -50 || fishx[i] == screenw + 50) << fishx[i];
                    EXPECT_EQ(fishdir[i], fishx[i] < 0 ? 1 : -1);
                    EXPECT_GE(fishy[i], 100);
                    EXPECT_LE(fishy[i], screenh);
                }
            }
            if (school) {
                st.schools++;
                st.schoolfish += school;
                EXPECT_GE(school, 10);
                EXPECT_LE(school, 20);
                std::set<int> kinds;
                for (int i = 1; i <= 100; i++)
                    if (fishkind[i] && fishkind[i] <= 4) kinds.insert(fishkind[i]);
                EXPECT_EQ(kinds.size(), 1u) << "one kind per school";
            }
            st.singles += added - school;
            clearfishes();
        }
        return st;
    }
};

TEST_F(Spawn, TheMenuHasSingleFishAtBothEdgesAndSometimesASchool) {
    screenw = 1280;
    centerx = 640;
    // The expected numbers mean one single fish in 45 steps and one school in 1000. The limits lie
    // about three standard deviations or more away: roughly 45 for 2000 fish and 9.5 for 90
    // schools.
    Stats st = run(0, 90000);   // expected 2000 single fish and 90 schools
    EXPECT_GT(st.singles, 1800);
    EXPECT_LT(st.singles, 2200);
    EXPECT_GT(st.schools, 60);
    EXPECT_LT(st.schools, 125);
}

TEST_F(Spawn, GameAndTrophyRoomHaveFewerSingleFishAndNoSchools) {
    for (int scr : {12, 16}) {
        // 400 in 38000 steps is one in 95, about half as often as on the menu.
        Stats st = run(scr, 38000);   // expected 400 single fish
        EXPECT_GT(st.singles, 330) << scr;
        EXPECT_LT(st.singles, 470) << scr;
        EXPECT_EQ(st.schools, 0) << scr;
    }
}

TEST_F(Spawn, OtherScreensSpawnNothing) {
    for (int scr : {-3, -2, -1, 13, 18}) {
        Stats st = run(scr, 5000);
        EXPECT_EQ(st.singles + st.schools, 0) << scr;
    }
}

// ---------------------------------------------------------------- lost fish and the board

struct Soil : Fish {
    void SetUp() override {
        // The base set-up has to run as well, for the seed and the empty pool; hiding it would
        // skip both.
        Fish::SetUp();
        boardx = 112;
        // three cells: 1 free water, 2 with dirt already, 3 with lava; 4 not in use
        const int xs[] = {0, 400, 400, 400, 400};
        // All four cells lie on the same spot, 112 + 400 = 512 across and 300 down, so only their
        // state can decide which of them is soiled.
        for (int c = 1; c <= 4; c++) {
            cellon[c] = c == 4 ? 0 : 1;
            cellx[c] = xs[c];
            celly[c] = 300;
        }
        celltile[2] = 1;
        celltile[3] = 2;
    }
    // soilboard at a point often enough that a 1/5 draw would have come up
    int tries(float x, float y) {
        int soiled = 0;
        // Stops at the first success. With a chance of 1 in 5, missing 200 times in a row has a
        // probability of about 4 in 10^20, so a result of 0 means the point is out of reach.
        for (int n = 0; n < 200 && !soiled; n++) soiled = soilboard(x, y);
        return soiled;
    }
};

TEST_F(Soil, ACellCloserThan30WholePixelsMayTurnToDirt) {
    struct Case { float dx, dy; bool dirt; };
    // The distance is measured diagonally: 21 and 21 give 882, under 30 x 30 = 900, while 22 and
    // 21 give 925. Exactly 30 is already too far.
    const Case cases[] = {
        {0, 0, true},   {29.9f, 0, true}, {30, 0, false},  {-29.9f, 0, true}, {-30.5f, 0, false},
        {-31, 0, false}, {0, 29.5f, true}, {21, 21, true},  {22, 21, false},   {0, -40, false},
    };
    for (const Case &c : cases) {
        // A case that succeeds leaves dirt behind, so the cell is made free water again before the
        // next one.
        celltile[1] = 0;
        tries(512 + c.dx, 300 + c.dy);
        EXPECT_EQ(celltile[1], c.dirt ? 1 : 0) << c.dx << "," << c.dy;
        EXPECT_EQ(celltile[2], 1);
        EXPECT_EQ(celltile[3], 2);
        EXPECT_EQ(celltile[4], 0);
    }
}

TEST_F(Soil, OnlyALostFishSwimmingOverTheBoardSoilsIt) {
    // a served fish hovering over the free cell never soils it
    int i = addfish(512, 300, 10, 7, 0);
    for (int n = 0; n < 200; n++) {
        // drawfishes moves the fish, so it is put back over the cell before each round; otherwise
        // it would swim out of reach.
        fishx[i] = 512;
        fishy[i] = 300;
        drawfishes(0);
        // The call for lost fish runs as well, to show that a served fish is not picked up by it
        // either.
        drawfishes(1);
    }
    EXPECT_EQ(celltile[1], 0);
    fishkind[i] = 0;
    // a lost one does
    int j = addfish(512, 300, 10, 7, 1);
    for (int n = 0; n < 200 && celltile[1] == 0; n++) {
        fishx[j] = 512;
        fishy[j] = 300;
        drawfishes(1);
    }
    EXPECT_EQ(celltile[1], 1);
    EXPECT_EQ(celltile[3], 2);
}

// ---------------------------------------------------------------- the pictures

TEST(FishData, TheTenKindsLoadInFourFramesOfOneSizeFacingRight) {
    EnsureTestDisplay();
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // The pictures are looked up from the build folder, so the working directory is changed for
    // loading and put back afterwards.
    ASSERT_EQ(chdir(CORALVANE_BUILD_DIR), 0);
    // Switched off first, so that the centred handles checked below can only come from loadfishes
    // itself, which must also restore the setting.
    SetAutoCentreHandle(false);
    loadfishes();
    EXPECT_FALSE(GetAutoCentreHandle());   // the setting is left as it was
    SetAutoCentreHandle(true);
    ASSERT_EQ(chdir(cwd), 0);
    for (int kind : {1, 2, 3, 4, 7, 8, 13, 14, 15, 16}) {
        Image f1 = fishimages[kind][1];
        ASSERT_NE(f1, nullptr) << kind;
        for (int f = 1; f <= 4; f++) {
            Image img = fishimages[kind][f];
            ASSERT_NE(img, nullptr) << kind << " frame " << f;
            EXPECT_EQ(ImageWidth(img), ImageWidth(f1));
            EXPECT_EQ(ImageHeight(img), ImageHeight(f1));
            EXPECT_FLOAT_EQ(ImageHandleX(img), ImageWidth(img) / 2.0f);
            EXPECT_FLOAT_EQ(ImageHandleY(img), ImageHeight(img) / 2.0f);
        }
        // the single fish pop in 50 pixels beyond the edge: their body stays within that
        if (kind >= 7) {
            // The extremes start reversed, so the first visible pixel sets both. Pixels with an
            // alpha of 8 or less count as empty, which leaves out a faint fringe.
            int w = ImageWidth(f1), h = ImageHeight(f1), x0 = w, x1 = -1;
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++)
                    if (ImagePixelAlpha(f1, 0, x, y) > 8) x0 = std::min(x0, x), x1 = std::max(x1, x);
            // The handle is the picture's centre and is placed 50 pixels outside the edge. In a
            // picture 120 wide the body must therefore stay within columns 10 to 110, or part of
            // it would appear on the screen at once.
            EXPECT_LE(w / 2 - x0, 50) << kind;
            EXPECT_LE(x1 - w / 2, 50) << kind;
        }
    }
    // These kinds have no pictures, and their entries must stay null after loading.
    for (int kind : {5, 6, 9, 10, 11, 12}) EXPECT_EQ(fishimages[kind][1], nullptr) << kind;
}

}  // namespace
