// The particle kinds: lifetimes, free conditions, motion, the frame-rate rules, drawing, and the
// game effects of charge flights, deliveries, power-up shots and dynamite.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board_testkit.h"
#include "frame/images.h"
#include "frame/mainloop.h"
#include "frame_fixture.h"
#include "game/particlekinds.h"
#include "game/particles.h"
#include "game/powerbar.h"

namespace {

using namespace boardkit;

// A kind that draweff neither moves nor frees, so particles of it hold their slots for as long as
// a test needs them.
const int NORULE = 500;

// Base of the fixtures below. It empties the particle, charge and icon arrays by hand on top of
// resetworld, since they are globals shared by all tests, and sets 50 frames a second so that the
// low-rate rules stay out unless a test lowers fps.
struct Kinds : ::testing::Test {
    void SetUp() override {
        resetworld();
        for (int i = 0; i <= 1000; i++) {
            partkind[i] = partage[i] = partrot[i] = parttarget[i] = parttargetrow[i] = parttargetcol[i] = 0;
            partx[i] = party[i] = partvx[i] = partvy[i] = 0;
        }
        for (int s = 0; s <= 6; s++)
            for (int c = 0; c <= 3; c++) puchargex[s][c] = puchargey[s][c] = 0;
        // Each power-up holds at most three charges, which the case with a full bar relies on.
        for (int s = 1; s <= 6; s++) pumaxcharges[s] = 3;
        for (int p = 0; p <= 16; p++)
            for (int pu = 0; pu <= 6; pu++) pucharges[p][pu] = 0;
        framecount = 1001;
        fps = 50;
        watchsounds();
    }
    // The hook is a global, so it is taken away before the next test runs.
    void TearDown() override { boardsoundhook = nullptr; }

    // A particle of the kind in the first free slot, with its age set when age >= 0.
    static int spawn(int kind, float x, float y, float vx = 0, float vy = 0, int age = -1) {
        int s = addparticle(x, y, kind, vx, vy);
        // With the default of -1 the age given by addparticle stands; 0 is a real age and is
        // written.
        if (age >= 0) partage[s] = age;
        return s;
    }
    // Runs passes until the particle in the slot is gone (its slot freed, or freed and taken by a
    // particle made later in the same pass); the number of passes, or -1 after `limit`.
    static int passesuntilfree(int slot, int limit = 3000) {
        int kind = partkind[slot];
        for (int n = 1; n <= limit; n++) {
            // The frame number goes up before the pass, so the first pass of a test runs in frame
            // 1002.
            framecount++;
            draweff();
            if (partkind[slot] != kind) return n;
        }
        return -1;
    }
    static void pass() {
        framecount++;
        draweff();
    }
    static int count(int kind) {
        int n = 0;
        for (int i = 1; i <= 1000; i++)
            if (partkind[i] == kind) n++;
        return n;
    }
    // Fills the lowest free slots. After clearparticles, busy(4) takes slots 1 to 4 and the next
    // particle gets slot 5, which is how tests choose a slot.
    static void busy(int slots) {
        for (int k = 0; k < slots; k++) addparticle(0, 0, NORULE, 0, 0);
    }
    // A cell in use at a board position, with an item of the type resting in it (0: no item).
    static int cellwithitem(int slot, int x, int y, int type, int tile = 0) {
        // Cell and item share one slot number, and the link is written both ways (itemcell and
        // cellitem), so that removing the item can be checked from either side. Positions are in
        // board coordinates; boardx is added where a screen x is needed.
        cellon[slot] = 1;
        cellx[slot] = x;
        celly[slot] = y;
        celltile[slot] = tile;
        if (type) {
            itemtype[slot] = type;
            itemx[slot] = x;
            itemy[slot] = y;
            itemcell[slot] = slot;
            cellitem[slot] = slot;
        }
        return slot;
    }
    // Order slot 1 of player p: one wish of the colour, a delivery on its way, the bubble at (wx, wy).
    static void orderwaiting(int p, int colour, float wx, float wy) {
        // The wish and its reservation go together: orderdelivery at 1 says a delivery is under
        // way. wishx and wishy have no player index, so calls for two players share one bubble
        // place.
        ordersize[p][1] = 1;
        orderwait[p][1] = 200;
        orderwish[p][1][1] = colour;
        orderdelivery[p][1][1] = 1;
        wishx[1][1] = wx;
        wishy[1][1] = wy;
    }
    static int delivery(int colour, float x, float y) {
        int s = spawn(deliverykind(colour), x, y);
        // Row and column 1 point at the wish that orderwaiting sets up. A delivery without them
        // would not know its goal.
        parttargetrow[s] = 1;
        parttargetcol[s] = 1;
        return s;
    }
};

// ---------------------------------------------------------------- lifetimes and free conditions

TEST_F(Kinds, AgedKindsLiveTheirSpan) {
    // lo and hi bound the number of passes. Kinds that sometimes age faster get a range: from age
    // 0 to 100, steps of 1 take 100 passes and steps of 2 take 50. Kinds with a fixed step have
    // equal bounds, such as 100 / 4 = 25.
    struct Case { int kind, age, lo, hi; };
    const Case cases[] = {
        {5, 0, 50, 100},     {5, 50, 25, 50},      // drifting glow: +1, sometimes +2, up to 100
        {120, 0, 25, 50},                          // falling glow: +2, sometimes +4
        {160, 0, 50, 100},                         // falling big glow
        {250, 0, 25, 25},    {350, 0, 25, 25},     // fading glows: +4
        {839, 0, 51, 51},                          // oil splat: freed past age 50
        {968, 0, 61, 61},                          // fire: drawn once more at age 61
        {1050, 0, 50, 100},                        // debris
        {1305, 0, 20, 20},                         // pulse
        {2000, 0, 20, 20},                         // bomb flare: +5
        {10005, 0, 10, 10},                        // item flash
    };
    for (const Case &c : cases) {
        // The extra ageing is random, so each case runs twenty times to test the bounds on more
        // than one draw.
        for (int rep = 0; rep < 20; rep++) {
            clearparticles();
            int s = spawn(c.kind, 300, 200, 0, 0, c.age);
            // A particle that never ends gives -1 after 500 passes, which fails the lower bound.
            int n = passesuntilfree(s, 500);
            EXPECT_GE(n, c.lo) << c.kind << " from age " << c.age;
            EXPECT_LE(n, c.hi) << c.kind << " from age " << c.age;
        }
    }
}

TEST_F(Kinds, FallingStarsGoBelowTheScreenAndBubblesAboveIt) {
    struct Case { int kind; float y, vy; bool down; };
    const Case cases[] = {{845, 700, 0, true}, {849, 300, -8, true}, {21000, 40, 0, false}, {21000, 3, 5, false}};
    for (const Case &c : cases) {
        clearparticles();
        int s = spawn(c.kind, 300, c.y, 0, c.vy);
        // The position before the pass is checked while the particle lives and the one after it
        // once it is freed. Together they show that it goes neither too early, while still inside
        // the limit, nor too late.
        float last = party[s];
        int n = 0;
        while (partkind[s] != 0 && n < 500) {
            last = party[s];
            if (c.down) {
                EXPECT_LE(last, screenh + 20) << c.kind;
            }
            else EXPECT_GE(last, 0) << c.kind;
            pass();
            n++;
        }
        ASSERT_EQ(partkind[s], 0) << c.kind;
        if (c.down) {
            EXPECT_GT(party[s], screenh + 20) << c.kind;
        }
        else EXPECT_LT(party[s], 0) << c.kind;
    }
}

TEST_F(Kinds, KindsWithoutARuleAreLeftUntouched) {
    // Several of these sit right beside kinds that have a rule, such as 838 next to 839 and 850
    // next to 849, so a range that is one too wide shows up here.
    for (int kind : {400, 838, 850, 2107, 10000, 10400, 13100, 13204, 20000}) {
        clearparticles();
        int s = spawn(kind, 12, 34, 5, 6);
        int age = partage[s];
        for (int k = 0; k < 5; k++) pass();
        EXPECT_EQ(partkind[s], kind);
        EXPECT_FLOAT_EQ(partx[s], 12);
        EXPECT_FLOAT_EQ(party[s], 34);
        EXPECT_EQ(partage[s], age);
        EXPECT_EQ(hasparticlerule(kind), 0);
    }
}

TEST_F(Kinds, BelowTenFramesASecondTheDecorationIsDropped) {
    fps = 9;
    // The kinds that stay include those that change the game, such as charge flights (2103) and
    // shots (13003, 13004): dropping them would lose their effect.
    struct Case { int kind; bool dropped; };
    const Case cases[] = {{5, true},      {120, true},     {160, true},   {250, true},   {350, true},
                          {839, true},    {845, true},     {1050, true},  {1305, true},  {968, false},
                          {2000, false},  {21000, false},  {10005, false}, {2103, false}, {13003, false},
                          {13004, false}};
    for (const Case &c : cases) {
        clearparticles();
        int s = spawn(c.kind, 300, 300, 0, 0, c.kind < 200 ? 20 : 0);
        pass();
        EXPECT_EQ(partkind[s] == 0, c.dropped) << c.kind;
        // The predicate has to agree with what the pass really does.
        EXPECT_EQ(droppedatlowfps(c.kind) == 1, c.dropped) << c.kind;
    }
    fps = 10;   // from 10 on they live
    clearparticles();
    int s = spawn(250, 300, 300);
    pass();
    EXPECT_EQ(partkind[s], 250);
}

// ---------------------------------------------------------------- motion

TEST_F(Kinds, MotionSamples) {
    // drifting glow: its speed plus a push of at most half a pixel, the speed kept
    int a = spawn(5, 100, 100, 2, -1, 0);
    // falling glow and debris: gravity, and debris slows sideways
    int b = spawn(120, 100, 100, 1, 1, 0);
    int c = spawn(1050, 100, 100, 4, 1, 0);
    // falling star: exact steps, gravity after the move
    int d = spawn(845, 100, 100, 2, -3);
    // rising bubble: straight up at a speed of its slot
    int e = spawn(21000, 100, 500, 9, 9);
    // One pass moves all five particles, and each sits in its own slot, so the samples do not
    // disturb one another.
    pass();
    EXPECT_NEAR(partx[a], 102, 0.5f + 1e-4);
    EXPECT_NEAR(party[a], 99, 0.5f + 1e-4);
    EXPECT_FLOAT_EQ(partvx[a], 2);
    // For the falling glow gravity comes before the move: the speed becomes 1 + 0.3 = 1.3 and y
    // becomes 100 + 1.3, give or take the random push.
    EXPECT_NEAR(partvy[b], 1.3f, 1e-5);
    EXPECT_NEAR(party[b], 101.3f, 0.5f + 1e-4);
    // Debris loses 0.2 of its 4 pixels sideways and gains 0.23 downward in one frame.
    EXPECT_NEAR(partvx[c], 3.8f, 1e-5);
    EXPECT_NEAR(partvy[c], 1.23f, 1e-5);
    EXPECT_FLOAT_EQ(partx[d], 102);
    // The star moves with its old speed, 100 - 3 = 97, and gains 0.3 afterwards; the other order
    // would give 97.3.
    EXPECT_FLOAT_EQ(party[d], 97);
    EXPECT_NEAR(partvy[d], -2.7f, 1e-5);
    // The rise depends on the slot: in slot 5 it is 2 + 5 x 0.1 = 2.5 pixels, so y becomes 497.5.
    // The sideways sway is bounded by the slot too, there by 1.5 + 5 % 3 = 3.5.
    EXPECT_NEAR(party[e], 500 - (2 + (e % 40) * 0.1f), 1e-4);
    EXPECT_LE(std::fabs(partx[e] - 100), 1.5f + e % 3 + 1e-4);
    EXPECT_FLOAT_EQ(partvx[e], 9);   // the speed it was given plays no part
}

TEST_F(Kinds, OilSplatTurnsTowardStraightDownAtFourPixelsAFrame) {
    int s = spawn(839, 300, 300);
    partrot[s] = 10;
    pass();   // first frame: it runs off in the direction it was made with
    EXPECT_NEAR(partx[s], 300 + 4 * CosDeg((float)partrot[s]), 1e-3);
    pass();   // at age 1 a new direction within half a turn of straight down
    // Straight down is 450 degrees here, a full turn plus 90, so the distance from it is a plain
    // difference with no wrap at 360.
    int prev = std::abs(partrot[s] - 450);
    EXPECT_LE(prev, 180);
    for (int k = 0; k < 40 && partkind[s]; k++) {
        float x = partx[s], y = party[s];
        pass();
        int now = std::abs(partrot[s] - 450);
        // The distance may stay the same but never grow, so the splat does not swing past straight
        // down to a larger angle on the other side.
        EXPECT_LE(now, prev);
        prev = now;
        EXPECT_NEAR(std::hypot(partx[s] - x, party[s] - y), 4, 1e-3);
    }
    // from above it settles exactly on straight down
    clearparticles();
    // Starting at age 5 skips the new random direction drawn at age 1, so the 460 set below is
    // kept. Thirty passes bring the age to 35, well before the splat is freed.
    s = spawn(839, 300, 300, 0, 0, 5);
    partrot[s] = 460;
    for (int k = 0; k < 30; k++) pass();
    EXPECT_EQ(partrot[s], 450);
}

// ---------------------------------------------------------------- drawing

struct DrawnKinds : Kinds {
    // Owns every picture made for the test. The image globals only borrow them, so TearDown frees
    // from this list, each once.
    std::vector<Image> made;
    Image solid() {
        Image img = SolidImage(8, 8);
        made.push_back(img);
        return img;
    }
    void SetUp() override {
        Kinds::SetUp();
        EnsureTestDisplay();
        Image probe = solid();
        // A failed ASSERT in SetUp keeps the test body from running, so without a display the
        // tests stop here instead of drawing with null pictures.
        ASSERT_NE(probe, nullptr) << "no display";
        for (int n = 1; n <= 9; n++) {
            // Every global gets a picture of its own, because the tests tell from the image handle
            // which one was drawn.
            glbimages[n] = solid();
            gloimages[n] = solid();
            dirtimages[n] = solid();
            effectstarimages[n] = solid();
        }
        for (int t = 1; t <= 20; t++) itemimages[t] = solid();
        bubbleimage = solid();
        bombflareimage = solid();
        dynamiteimage = solid();
        oilsplatimage = solid();
        fireimage = CellImage(50, 70, 12, 1, 12);
        made.push_back(fireimage);
        ResetPlatformDrawState();
        SetBlend(BLEND_ALPHA);
    }
    void TearDown() override {
        // The globals are set to null before the pictures are freed, so none of them is left
        // pointing at a freed image.
        for (int n = 0; n <= 9; n++) glbimages[n] = gloimages[n] = dirtimages[n] = effectstarimages[n] = nullptr;
        for (int t = 0; t <= 20; t++) itemimages[t] = nullptr;
        bubbleimage = bombflareimage = dynamiteimage = oilsplatimage = fireimage = nullptr;
        for (Image img : made)
            if (img) FreeImage(img);
        ResetPlatformDrawState();
        // The base fixture is taken down last, the reverse of the order in SetUp.
        Kinds::TearDown();
    }
    // Returns the first record in drawing order that used the image, or null if none did.
    static const DrawRecord *find(const DrawCapture &cap, Image img) {
        for (const DrawRecord &r : cap.records())
            if (r.img == img) return &r;
        return nullptr;
    }
};

TEST_F(DrawnKinds, FireFadesInBurnsAndFadesOutWhileOthersKeepThePassAlpha) {
    int f = spawn(968, 300, 300);
    int g = spawn(203, 300, 300);   // draws with the alpha in force
    // The fire gains 0.05 per age until it is full at 20, holds 1 at least to 52 and is down to 0
    // at 60. It is still drawn at 61, with alpha 0, in the pass that frees it.
    struct Expect { int age; float alpha; };
    const Expect expect[] = {{1, 0.05f}, {10, 0.5f}, {20, 1}, {30, 1}, {52, 1}, {56, 0.56f}, {60, 0}, {61, 0}};
    size_t next = 0;
    for (int age = 1; age <= 61; age++) {
        partage[g] = 0;   // keep the glow alive throughout
        SetAlpha(1);
        DrawCapture cap;
        pass();
        ASSERT_FALSE(cap.records().empty());
        // The fire was added first and holds the lower slot, so its record comes first.
        const DrawRecord &r = cap.records()[0];
        EXPECT_EQ(r.img, fireimage);
        // The picture has twelve frames and the age picks one in a circle: age 13 shows frame 1.
        EXPECT_EQ(r.frame, age % 12);
        // The index moves on when an age from the table comes up, so the table must be in rising
        // order. The check after the loop proves that no entry was skipped.
        if (next < sizeof expect / sizeof expect[0] && expect[next].age == age) {
            EXPECT_NEAR(r.alpha, expect[next].alpha, 1e-3) << "age " << age;
            next++;
        }
        const DrawRecord *glow = find(cap, gloimages[3]);
        ASSERT_NE(glow, nullptr);
        // The fire sets an alpha of its own but has to put the pass alpha back, or the glow behind
        // it would fade along with it.
        EXPECT_FLOAT_EQ(glow->alpha, 1) << "age " << age;
    }
    EXPECT_EQ(partkind[f], 0);
    EXPECT_EQ(next, sizeof expect / sizeof expect[0]);
}

TEST_F(DrawnKinds, GlowsWithoutAnAlphaOfTheirOwnTakeThePreviousParticles) {
    int a = spawn(103, 300, 300, 0, 0, 20);   // leaves the pass alpha x 0.3
    int b = spawn(203, 300, 300);
    SetAlpha(0.8f);
    DrawCapture cap;
    pass();
    const DrawRecord *first = find(cap, glbimages[3]);
    const DrawRecord *second = find(cap, gloimages[3]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // 0.8 x 0.3 = 0.24 for the first glow. The second sets no alpha, so it is drawn with the 0.24
    // left in force, which makes the result depend on slot order.
    EXPECT_NEAR(first->alpha, 0.24f, 1e-4);
    EXPECT_NEAR(second->alpha, 0.24f, 1e-4);
    EXPECT_GT(partkind[a] + partkind[b], 0);
}

TEST_F(DrawnKinds, StarsAlternateBetweenStarAndGlowPicturesBySlot) {
    int odd = spawn(849, 300, 300);
    int even = spawn(849, 300, 300);
    // The first particle must land in an odd slot, since the picture goes by odd and even: odd
    // draws the star, even the glow. The last digit of kind 849 picks picture 9 in both sets.
    ASSERT_EQ(odd % 2, 1);
    DrawCapture cap;
    pass();
    ASSERT_EQ(cap.records().size(), 2u);
    EXPECT_EQ(cap.records()[0].img, effectstarimages[9]);
    EXPECT_EQ(cap.records()[1].img, glbimages[9]);
    EXPECT_NE(partkind[even], 0);
}

TEST_F(DrawnKinds, ItemFlashShowsTheLevelsColourFourPicture) {
    // The kind less 10000 is the picture number, except that picture 4 is replaced by 11 on levels
    // 1 and 2: 10004 gives 11 there and 4 on level 3.
    struct Case { int level, kind; Image img; };
    const Case cases[] = {{1, 10004, itemimages[11]}, {2, 10004, itemimages[11]}, {3, 10004, itemimages[4]},
                          {1, 10002, itemimages[2]},  {1, 10015, itemimages[15]}};
    for (const Case &c : cases) {
        clearparticles();
        gamelevel = c.level;
        spawn(c.kind, 300, 300);
        DrawCapture cap;
        pass();
        ASSERT_EQ(cap.records().size(), 1u);
        EXPECT_EQ(cap.records()[0].img, c.img) << c.level << " " << c.kind;
        EXPECT_NEAR(cap.records()[0].scalex, 0.63f, 1e-4);
    }
}

TEST_F(DrawnKinds, ThePassPutsTheDrawingStateBack) {
    for (int kind : {5, 120, 160, 250, 350, 839, 845, 968, 1050, 1305, 2000, 21000, 10003, 2101, 13004, 13205})
        spawn(kind, 300, 300, 1, 1, kind < 200 ? 20 : 0);
    // The state is set to unusual values first. Alpha has to come back as it was, while blend,
    // scale and rotation end at their plain values and not at what the caller had set.
    SetBlend(BLEND_LIGHT);
    SetAlpha(0.6f);
    SetDrawScale(2, 3);
    SetDrawRotation(0);
    pass();
    EXPECT_EQ(GetBlend(), BLEND_ALPHA);
    EXPECT_FLOAT_EQ(GetAlpha(), 0.6f);
    EXPECT_FLOAT_EQ(GetDrawScaleX(), 1);
    EXPECT_FLOAT_EQ(GetDrawScaleY(), 1);
    EXPECT_FLOAT_EQ(GetDrawRotation(), 0);
}

TEST_F(DrawnKinds, ParticlesAddedDuringThePassRunInItWhenTheirSlotComesLater) {
    // The wish lies far from the delivery, so it cannot arrive and end the count early.
    orderwaiting(1, 2, 900, 100);
    // the trail lands after the delivery: drawn in the same pass
    busy(4);
    int d = delivery(2, 300, 600);
    DrawCapture later;
    pass();
    int drawn = 0;
    for (const DrawRecord &r : later.records())
        if (r.img == glbimages[4]) drawn++;
    // One draw is the delivery itself and one is its trail in slot 6, which the pass reaches after
    // slot 5.
    EXPECT_EQ(drawn, 2);
    EXPECT_NE(partkind[d], 0);
    // the trail lands in a free slot before the delivery: it waits for the next pass
    clearparticles();
    busy(4);
    d = delivery(2, 300, 600);   // slot 5
    // The trail goes to the lowest free slot. Slot 2 is already behind the pass when the delivery
    // in slot 5 runs, so just the delivery's own draw is recorded.
    partkind[2] = 0;             // a hole before it
    DrawCapture earlier;
    pass();
    drawn = 0;
    for (const DrawRecord &r : earlier.records())
        if (r.img == glbimages[4]) drawn++;
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(partkind[2], 4);   // the trail, not yet run
}

// ---------------------------------------------------------------- charge flights

struct Charges : Kinds {
    void SetUp() override {
        Kinds::SetUp();
        for (int c = 1; c <= 3; c++) {
            // The icons of power-up 2 stand 32 pixels apart, at x = 232, 264 and 296.
            puchargex[2][c] = 200 + 32 * c;
            puchargey[2][c] = 700;
        }
    }
};

TEST_F(Charges, AFlightReachesTheIconItLightsAndAddsOneCharge) {
    struct Case { int before, icon, after; };
    // The goal is the icon after the charges already held: with 1 charge it is icon 2. A full bar
    // sends the flight to icon 3 and the count stays at 3.
    const Case cases[] = {{0, 1, 1}, {1, 2, 2}, {2, 3, 3}, {3, 3, 3}};
    for (const Case &c : cases) {
        clearparticles();
        pucharges[1][2] = c.before;
        int s = spawn(2102, 600, 300);
        // A charge flight lasts 100 passes whatever the distance to its icon.
        EXPECT_EQ(passesuntilfree(s, 200), 100);
        // Freeing a slot leaves its coordinates alone, so the end point can still be read
        // afterwards.
        EXPECT_NEAR(partx[s], puchargex[2][c.icon], 1e-2) << c.before;
        EXPECT_NEAR(party[s], puchargey[2][c.icon], 1e-2) << c.before;
        EXPECT_EQ(pucharges[1][2], c.after);
        for (int pu = 1; pu <= 6; pu++)
            if (pu != 2) {
                EXPECT_EQ(pucharges[1][pu], 0);
            }
    }
}

TEST_F(Charges, BurstsAndSoundsAtTheStartAndTheEndOnlyWhileTheGameRuns) {
    int s = spawn(2102, 600, 300);
    pass();
    // Nothing sounds at age 1; the start sound and the burst belong to the second pass.
    EXPECT_TRUE(soundlog().empty());
    pass();   // age 2
    ASSERT_EQ(soundlog().size(), 1u);
    EXPECT_EQ(soundlog()[0].first, 2);
    EXPECT_EQ(count(843), 5);   // a star burst of colour 3 for power-up 2
    while (partkind[s]) pass();
    EXPECT_EQ(soundlog().back().first, 8);
    EXPECT_EQ(pucharges[1][2], 1);
    // paused: the flight still arrives and counts, silently
    clearparticles();
    soundlog().clear();
    paused = 1;
    s = spawn(2102, 600, 300);
    EXPECT_EQ(passesuntilfree(s, 200), 100);
    EXPECT_TRUE(soundlog().empty());
    EXPECT_EQ(count(843), 0);
    // The count goes from 1 to 2, so the pause silences the sound and the stars but does not cost
    // the player the charge.
    EXPECT_EQ(pucharges[1][2], 2);
}

TEST_F(Charges, NoChargeWithoutAValidPlayer) {
    // Player 16 is refused although the arrays have a row for it, so the valid numbers end below
    // the array bound. All rows are checked, so a charge given to a wrong player would show too.
    for (int p : {-1, 0, 16}) {
        clearparticles();
        currentplayer = p;
        int s = spawn(2104, 600, 300);
        EXPECT_EQ(passesuntilfree(s, 200), 100);
        for (int q = 0; q <= 16; q++)
            for (int pu = 0; pu <= 6; pu++) EXPECT_EQ(pucharges[q][pu], 0) << "player " << p;
    }
}

// ---------------------------------------------------------------- deliveries

TEST_F(Kinds, ADeliveryTremblesForItsSlotsTimeBeforeHomingIn) {
    struct Case { int slot, wait; };
    // The waiting time depends on the slot the delivery happens to get, which is why the pool is
    // filled up to the wanted slot first.
    const Case cases[] = {{3, 21}, {11, 30}, {1, 20}};
    for (const Case &c : cases) {
        for (int rep = 0; rep < 10; rep++) {
            clearparticles();
            orderwaiting(1, 2, 400, 300);
            busy(c.slot - 1);
            // The flight itself has no distance to cover, so nearly all passes counted are
            // waiting; at most 12 more are allowed for the arrival.
            int s = delivery(2, 400, 300);   // made right at its wish bubble
            ASSERT_EQ(s, c.slot);
            int n = passesuntilfree(s, 200);
            EXPECT_GT(n, c.wait) << "slot " << c.slot;
            EXPECT_LE(n, c.wait + 12) << "slot " << c.slot;
            EXPECT_EQ(orderwish[1][1][1], 0);
        }
    }
}

TEST_F(Kinds, ADeliveryFillsItsWishOnlyWhileTheWishStillWaitsForIt) {
    // A wish is served when its colour still matches and its reservation still stands. The table
    // breaks each condition in turn: a reservation of 0 leaves wish 2 alone, and a delivery of
    // colour 2 leaves wish 3 alone.
    struct Case { const char *what; int wish, reserved, after; };
    const Case cases[] = {
        {"waiting", 2, 1, 0},
        {"served meanwhile by a power-up", 0, 1, 0},
        {"a new fish in the slot, no delivery sent to it", 2, 0, 2},
        {"a new fish wishing another colour", 3, 1, 3},
    };
    for (const Case &c : cases) {
        clearparticles();
        orderwaiting(1, 2, 600, 200);
        orderwish[1][1][1] = c.wish;
        orderdelivery[1][1][1] = c.reserved;
        int s = delivery(2, 300, 500);
        ASSERT_GT(passesuntilfree(s, 400), 0) << c.what;
        EXPECT_EQ(orderwish[1][1][1], c.after) << c.what;
        // The target is cleared to -1 whether or not the wish was served, so a later particle in
        // the slot does not inherit it.
        EXPECT_EQ(parttargetrow[s], -1);
        EXPECT_EQ(parttargetcol[s], -1);
    }
}

TEST_F(Kinds, ArrivalSparksFollowTheFrameRateButTheWishIsServedAlways) {
    struct Case { int fps, sparks; };
    const Case cases[] = {{50, 10}, {14, 7}, {1, 0}};
    for (const Case &c : cases) {
        clearparticles();
        orderwaiting(1, 2, 400, 300);
        fps = c.fps;
        int s = delivery(2, 400, 300);
        // Age 40 is past the longest wait tested above, 30, so a single pass is enough to arrive.
        partage[s] = 40;   // homing already
        pass();
        ASSERT_EQ(partkind[s], 0) << c.fps;
        EXPECT_EQ(orderwish[1][1][1], 0) << c.fps;
        if (c.fps >= 10) {
            EXPECT_EQ(count(104), c.sparks) << c.fps;
        }
        EXPECT_EQ(count(21000), 4) << c.fps;   // one at the bubble and a burst of three
        EXPECT_TRUE(played(18));
    }
}

TEST_F(Kinds, TrailsThinOutWithTheFrameRate) {
    struct Case { int kind, fps, frame, trails; };
    // Deliveries leave a trail every frame above 30 frames a second. At 30 an even frame is
    // skipped, at 20 frame 9 has one but frame 11 does not, and at 10 even frame 13 has none.
    // Shots stop sooner: they still leave one at 21 but none at 20.
    const Case cases[] = {
        {10404, 50, 8, 1}, {10404, 31, 8, 1}, {10404, 30, 9, 1}, {10404, 30, 8, 0}, {10404, 20, 9, 1},
        {10404, 20, 11, 0}, {10404, 11, 13, 1}, {10404, 10, 13, 0},
        {13004, 31, 8, 1}, {13004, 30, 9, 1}, {13004, 30, 8, 0}, {13004, 25, 9, 1}, {13004, 25, 11, 0},
        {13004, 21, 13, 1}, {13004, 20, 13, 0},
    };
    for (const Case &c : cases) {
        clearparticles();
        orderwaiting(1, 2, 900, 100);
        fps = c.fps;
        int s = spawn(c.kind, 300, 600, 1, 0);
        parttargetrow[s] = parttargetcol[s] = 1;
        // One less than wanted, because pass raises the frame number before it draws.
        framecount = c.frame - 1;   // the pass runs in frame c.frame
        pass();
        EXPECT_EQ(count(4), c.trails) << c.kind << " at " << c.fps << " fps, frame " << c.frame;
    }
}

TEST_F(Kinds, ALostDeliveryGivesItsWishBack) {
    // timed out
    orderwaiting(1, 2, 5000, 5000);
    int s = delivery(2, 300, 300);
    // The first pass makes the age 999, where the delivery still lives; the second makes it 1000,
    // where it is freed. The wish lies far out of reach, so it cannot arrive in between.
    partage[s] = 998;
    pass();
    EXPECT_NE(partkind[s], 0);
    pass();   // age 1000
    EXPECT_EQ(partkind[s], 0);
    // The wish keeps its colour and only the reservation is dropped, which makes it open for
    // another delivery.
    EXPECT_EQ(orderwish[1][1][1], 2);
    EXPECT_EQ(orderdelivery[1][1][1], 0);
    // replaced in a full pool: the colour can be sent again
    clearparticles();
    orderwaiting(1, 2, 400, 300);
    busy(999);
    s = delivery(2, 300, 300);
    // The test needs the delivery in the last slot, because that is the one a full pool gives away
    // to the next particle.
    ASSERT_EQ(s, 1000);
    addparticle(0, 0, NORULE, 0, 0);
    EXPECT_EQ(orderdelivery[1][1][1], 0);
    partkind[7] = 0;
    partkind[8] = 0;
    // With slots 7 and 8 free the new delivery takes the lower one. It is sent only because the
    // reservation had been dropped.
    deliverorder(100, 300, 2);
    EXPECT_EQ(orderdelivery[1][1][1], 1);
    EXPECT_EQ(partkind[7], deliverykind(2));
    EXPECT_EQ(parttargetrow[7], 1);
}

TEST_F(Kinds, ADeliveryReplacedByItsOwnTrailInAFullPoolServesNothing) {
    orderwaiting(1, 2, 400, 300);
    busy(999);
    int s = delivery(2, 400, 300);   // right at its bubble, homing: it would arrive in this pass
    ASSERT_EQ(s, 1000);
    partage[s] = 40;
    // The pool is full, so the trail the delivery makes takes slot 1000 while the delivery is
    // still being run. The rest of its step must notice this: the slot no longer holds a delivery,
    // so no wish is served and no bubbles rise.
    pass();
    EXPECT_EQ(partkind[1000], 4);    // its trail took the slot
    EXPECT_EQ(orderwish[1][1][1], 2);
    EXPECT_EQ(orderdelivery[1][1][1], 0);
    EXPECT_EQ(count(21000), 0);
}

TEST_F(Kinds, ADeliveryArrivingWithoutAValidPlayerServesNothing) {
    for (int p : {-1, 0, 16}) {
        clearparticles();
        currentplayer = p;
        // Rows 0 and 1 both get a matching wish, so serving either of them by mistake would be
        // seen.
        for (int q : {0, 1}) orderwaiting(q, 2, 400, 300);
        int s = delivery(2, 400, 300);
        partage[s] = 40;
        pass();
        EXPECT_EQ(partkind[s], 0);
        EXPECT_EQ(orderwish[0][1][1], 2) << p;
        EXPECT_EQ(orderwish[1][1][1], 2) << p;
    }
}

// ---------------------------------------------------------------- shots and dynamite

struct Shots : Kinds {
    // a shot from the power-up bar at (x, y) that reaches (tx, ty) in 50 frames
    static int fire(int kind, float x, float y, float tx, float ty, int target) {
        // A fiftieth of the way is covered in each frame, so a shot over 500 pixels moves 10
        // pixels a frame.
        int s = spawn(kind, x, y, (tx - x) * 0.02f, (ty - y) * 0.02f);
        parttarget[s] = target;
        return s;
    }
};

TEST_F(Shots, ATileShotClearsItsCell) {
    int c = cellwithitem(3, 240, 172, 0, 1);
    // Only x gets the board offset; the y of a cell is already a screen position.
    int s = fire(13003, 75, 678, (float)(cellx[c] + boardx), (float)celly[c], c);
    int n = passesuntilfree(s, 100);
    // The hit may come a few passes before the 50 of the full way, as being close to the cell is
    // enough.
    EXPECT_GE(n, 45);
    EXPECT_LE(n, 51);
    EXPECT_EQ(celltile[c], 0);
    EXPECT_EQ(playertilescleared[1], 1);
    EXPECT_TRUE(played(17));
}

TEST_F(Shots, AZapShotRemovesItsItemScoresAndOffersTheColour) {
    int i = cellwithitem(4, 288, 220, 2);
    // The order wishes for the item's colour and has no delivery reserved yet, so removing the
    // item must send one and set the reservation.
    ordersize[1][1] = 1;
    orderwait[1][1] = 100;
    orderwish[1][1][1] = 2;
    int s = fire(13004, 75, 698, (float)(itemx[i] + boardx), (float)itemy[i], i);
    EXPECT_GT(passesuntilfree(s, 100), 0);
    EXPECT_EQ(itemtype[i], 0);
    // Both directions of the link between cell and item are cut; a leftover one would let the cell
    // seem filled.
    EXPECT_EQ(cellitem[4], 0);
    EXPECT_EQ(itemcell[i], 0);
    EXPECT_EQ(playeritemsremoved[1], 1);
    EXPECT_EQ(playerscore[1], 30);
    EXPECT_EQ(orderdelivery[1][1][1], 1);
    EXPECT_EQ(count(deliverykind(2)), 1);
    EXPECT_TRUE(played(5));
    EXPECT_TRUE(played(42));
    EXPECT_TRUE(played(17));
}

TEST_F(Shots, AZapShotAtABombSetsItOff) {
    int bomb = cellwithitem(1, 288, 220, 10);
    // The two neighbours are 48 pixels from the bomb, one beside and one below it, and go with it.
    // The far item is 288 pixels away and stays.
    int near1 = cellwithitem(2, 336, 220, 3);
    int near2 = cellwithitem(5, 288, 268, 1);
    int far = cellwithitem(6, 576, 220, 5);
    int s = fire(13004, 75, 698, (float)(itemx[bomb] + boardx), (float)itemy[bomb], bomb);
    EXPECT_GT(passesuntilfree(s, 100), 0);
    EXPECT_EQ(itemtype[bomb], 0);
    EXPECT_EQ(itemtype[near1], 0);
    EXPECT_EQ(itemtype[near2], 0);
    EXPECT_EQ(itemtype[far], 5);
    EXPECT_TRUE(played(14));
}

TEST_F(Shots, AZapShotAtARemovedItemEndsThereWithoutPoints) {
    int i = cellwithitem(4, 288, 220, 3);
    int s = fire(13004, 75, 698, (float)(itemx[i] + boardx), (float)itemy[i], i);
    pass();
    // The type is cleared but the item's position stays, so the shot still has a place to end at.
    itemtype[i] = 0;   // removed by a selection while the shot flies
    cellitem[4] = 0;
    EXPECT_GT(passesuntilfree(s, 100), 0);
    EXPECT_EQ(playerscore[1], 0);
    EXPECT_EQ(playeritemsremoved[1], 0);
    // The hit sound still plays although nothing is removed or scored.
    EXPECT_TRUE(played(42));
}

TEST_F(Shots, AShotThatMissesIsFreedOnceFarOffTheScreen) {
    struct Case { int kind; float vx, vy; };
    const Case cases[] = {{13004, 9, -4}, {13004, -7, -2}, {13004, 0, 6}, {13003, 3, -11}};
    for (const Case &c : cases) {
        clearparticles();
        int i = cellwithitem(4, 288, 220, 2);
        // Only the item's place changes; its type stays 2, so the shot still has a living target
        // that it must miss.
        itemy[i] = 400;   // it fell away from where it was aimed at
        int s = spawn(c.kind, 500, 300, c.vx, c.vy);
        parttarget[s] = c.kind == 13004 ? i : 150;   // cell 150 is not in use
        int n = 0;
        while (partkind[s] == c.kind && n < 1000) {
            // While it lives the shot may go up to 100 pixels past each edge. The check after the
            // loop shows that it is beyond that margin when freed.
            EXPECT_TRUE(partx[s] >= -100 && partx[s] <= screenw + 100 && party[s] >= -100 && party[s] <= screenh + 100);
            pass();
            n++;
        }
        ASSERT_EQ(partkind[s], 0) << c.kind;
        EXPECT_TRUE(partx[s] < -100 || partx[s] > screenw + 100 || party[s] < -100 || party[s] > screenh + 100);
        EXPECT_EQ(itemtype[i], 2);
        // its trails die out after it
        for (int k = 0; k < 120; k++) pass();
        EXPECT_EQ(countparticles(), 0) << c.kind;
    }
}

TEST_F(Shots, ShotsDoNothingToTheBoardWithoutAValidPlayer) {
    currentplayer = -1;
    int i = cellwithitem(4, 288, 220, 2);
    int c = cellwithitem(3, 240, 172, 0, 1);
    int z = fire(13004, 75, 698, (float)(itemx[i] + boardx), (float)itemy[i], i);
    int t = fire(13003, 75, 678, (float)(cellx[c] + boardx), (float)celly[c], c);
    // Both shots still end at their targets; only their effect on the board is left out.
    EXPECT_GT(passesuntilfree(z, 100), 0);
    EXPECT_GT(passesuntilfree(t, 100), 0);
    EXPECT_EQ(itemtype[i], 2);
    EXPECT_EQ(celltile[c], 1);
    for (int q = 0; q <= 16; q++) EXPECT_EQ(playeritemsremoved[q], 0);
}

TEST_F(Shots, DynamiteTurnsItsItemIntoAnExplodingBomb) {
    int t = cellwithitem(1, 288, 220, 4);
    int near1 = cellwithitem(2, 336, 220, 3);
    int far = cellwithitem(6, 576, 220, 5);
    // With 0.03 of the way per frame the dynamite needs about 33 passes, which is why 34 is the
    // upper bound.
    int s = spawn(13205, 95, 683, (itemx[t] + boardx - 95) * 0.03f, (itemy[t] - 683) * 0.03f);
    parttarget[s] = t;
    int n = passesuntilfree(s, 100);
    EXPECT_GT(n, 25);
    EXPECT_LE(n, 34);
    EXPECT_EQ(itemtype[t], 0);
    // The neighbour has to go as well: this shows that the item really exploded and was not simply
    // removed.
    EXPECT_EQ(itemtype[near1], 0);
    EXPECT_EQ(itemtype[far], 5);
    EXPECT_EQ(count(101), 20);
    EXPECT_TRUE(played(14));
}

TEST_F(Shots, DynamiteVanishesWhenItsItemIsGoneOrItLeavesTheScreen) {
    int t = cellwithitem(1, 288, 220, 4);
    int s = spawn(13205, 95, 683, 3, -9);
    parttarget[s] = t;
    pass();
    EXPECT_EQ(partkind[s], 13205);
    // Unlike a zap shot, which flies on to where its item was, dynamite ends in the next pass once
    // its item is gone.
    itemtype[t] = 0;
    pass();
    EXPECT_EQ(partkind[s], 0);
    // thrown away from its item
    itemtype[t] = 4;
    clearparticles();
    s = spawn(13205, 900, 600, 8, 5);
    parttarget[s] = t;
    int n = passesuntilfree(s, 200);
    EXPECT_GT(n, 0);
    EXPECT_TRUE(partx[s] > screenw + 100 || party[s] > screenh + 100);
    // The item is back in place for this part and must survive, since the dynamite left the screen
    // without reaching it.
    EXPECT_EQ(itemtype[t], 4);
}

}  // namespace
