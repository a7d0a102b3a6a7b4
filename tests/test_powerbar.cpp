// The power-up bar: layout, unlocking and upgrades, slide-in, blinking, hover, the starting
// click, the charge icons and trophy 2, frame by frame on a real board.
#include "powerup_testkit.h"

using namespace pukit;

namespace {

// These tests drive global game state directly, so a test that loops over cases either resets what
// the last case left behind or relies on it on purpose. Arrays of slots are indexed 1 to 6, which
// is why the expected tables carry a dummy entry 0.
struct Bar : World {};

// Slots 1 to 3 mirror slots 6 to 4 about the screen's centre, so slot i and slot 7 - i add up to
// the width: at 1366, 420 + 946. The third argument, -7, appears nowhere in the table, so a slot
// answering with it would fail.
TEST_F(Bar, SlotsStandWhereTheWidthPutsThem) {
    struct Case { int width; int x[7]; };
    const Case cases[] = {
        {1366, {0, 100, 260, 420, 946, 1106, 1266}},
        {1280, {0, 100, 248, 396, 884, 1032, 1180}},
        {1024, {0, 75, 200, 325, 699, 824, 949}},
    };
    for (const Case &c : cases)
        for (int i = 1; i <= 6; i++) EXPECT_EQ(puslotx(i, c.width, -7), c.x[i]) << c.width << " slot " << i;
    start();
    // The unsupported width has to come first, before any layout exists, to see the positions stay
    // at 0. Once 1280 has set them, the same kind of width at 800 shows the other half of the
    // rule, that old positions survive.
    screenw = 640;
    screenh = 480;
    until(3);
    for (int i = 1; i <= 6; i++) EXPECT_EQ(pux[i], 0) << "no layout at width 640";
    screenw = 1280;
    until(4);
    EXPECT_EQ(pux[4], 884);
    screenw = 800;
    until(5);
    EXPECT_EQ(pux[4], 884) << "an unknown width keeps the last layout";
}

// The rows sit on both sides of the thresholds: 3/4, 8/9, 13/14 and 26/27 for unlocking, 30/31,
// 34/35 and 44/45 for levels. Level 3 is pinned less tightly, to somewhere above 35 and at most
// 40. One frame after changing the progress is enough to see the new state.
TEST_F(Bar, UnlockAndUpgradeFollowTheProgress) {
    struct Case { int progress; int enabled[7]; int level; };
    const Case cases[] = {
        {0, {0, 1, 0, 0, 0, 0, 0}, 0},  {3, {0, 1, 0, 0, 0, 0, 0}, 0},  {4, {0, 1, 1, 0, 0, 0, 0}, 0},
        {8, {0, 1, 1, 0, 0, 0, 0}, 0},  {9, {0, 1, 1, 1, 0, 0, 0}, 0},  {13, {0, 1, 1, 1, 0, 0, 0}, 0},
        {14, {0, 1, 1, 1, 1, 0, 0}, 0}, {26, {0, 1, 1, 1, 1, 0, 0}, 0}, {27, {0, 1, 1, 1, 1, 1, 1}, 0},
        {30, {0, 1, 1, 1, 1, 1, 1}, 0}, {31, {0, 1, 1, 1, 1, 1, 1}, 1}, {34, {0, 1, 1, 1, 1, 1, 1}, 1},
        {35, {0, 1, 1, 1, 1, 1, 1}, 2}, {40, {0, 1, 1, 1, 1, 1, 1}, 3}, {44, {0, 1, 1, 1, 1, 1, 1}, 3},
        {45, {0, 1, 1, 1, 1, 1, 1}, 4}, {124, {0, 1, 1, 1, 1, 1, 1}, 4},
    };
    start(0);
    until(200);
    for (const Case &c : cases) {
        playerprogress[1] = c.progress;
        ClearDrawRecords();
        SetDrawRecording(true);
        gameframestep();
        SetDrawRecording(false);
        for (int i = 1; i <= 6; i++) EXPECT_EQ(puenabled[i], c.enabled[i]) << "progress " << c.progress << " slot " << i;
        EXPECT_EQ(pulevel[5], c.level) << c.progress;
        EXPECT_EQ(pulevel[6], c.level) << c.progress;
        // the signs of the upgrade level, locked or not, beside power-ups 5 and 6
        int signs = 0;
        for (const DrawRecord &r : DrawRecords()) {
            if (r.img != pusignimages[c.level]) continue;
            signs++;
            EXPECT_EQ(r.y, puy[5] + 20);
            EXPECT_TRUE(r.x == pux[5] + 30 || r.x == pux[6] + 40) << r.x;
        }
        EXPECT_EQ(signs, 2) << c.progress;
        // a locked creature shows its first eye frame at half alpha
        for (int i = 1; i <= 6; i++) {
            // The result is compared with the locked state in both directions, so an unlocked
            // creature drawn at half alpha in its first eye frame fails just as a locked one
            // without it does.
            bool half = false;
            for (const DrawRecord &r : DrawRecords())
                if (r.img == pufaceimages[i][1][1] && r.alpha == 0.5f) half = true;
            EXPECT_EQ(half, c.enabled[i] == 0) << "progress " << c.progress << " slot " << i;
        }
    }
}

TEST_F(Bar, SlotsSlideInOneAfterAnotherAndSettleExactly) {
    for (int h : {768, 480}) {
        SCOPED_TRACE(h);
        // The slide positions outlive an iteration, so the second height needs a clean bar. The
        // height is changed after start() but before the first frame, because that frame takes the
        // starting row from it: 968 for a height of 768.
        resetbar();
        start();
        screenh = h;
        until(1);
        for (int i = 1; i <= 6; i++) EXPECT_EQ(puy[i], h + 200) << "the bar starts below the screen";
        until(6);
        EXPECT_LT(puy[1], h + 200) << "slot 1 moves from game frame 6";
        for (int i = 2; i <= 6; i++) EXPECT_EQ(puy[i], h + 200);
        // The starts are five frames apart, slot i moving from game frame 5 * i + 1. Frame 26 is
        // therefore the first for slot 5, while slot 6 waits until 31.
        until(26);
        EXPECT_LT(puy[5], h + 200);
        EXPECT_EQ(puy[6], h + 200) << "slot 6 moves from game frame 31";
        until(600);
        for (int i = 1; i <= 6; i++) EXPECT_EQ(puy[i], h - 70) << "slot " << i << " settles at the bottom";
    }
}

TEST_F(Bar, IdleEyesBlinkOnceInAThousandFrames) {
    settled();
    // the blink's own course: 2, 3 and back to 1, one step in every fifth frame
    puanim[1] = 2;
    std::vector<int> seen;
    // Twelve consecutive frames hold at least two multiples of five, enough to see both remaining
    // steps of the blink. Sampling on other frames would only repeat the value of the last step.
    for (int k = 0; k < 12; k++) {
        gameframestep();
        if (framecount % 5 == 0) seen.push_back(puanim[1]);
    }
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], 3);
    EXPECT_EQ(seen[1], 1);
    // the chance of a blink: about 1 in 1000 frames for every slot (the chance draws with
    // reversed bounds)
    SeedRandom(11);
    // Six slots over 60000 frames at 1 in 1000 give 360 expected blinks, and the limits of 70 and
    // 130 percent allow 253 to 467. The fixed seed makes the count repeatable; a change in how
    // many random numbers the bar draws will shift it.
    int starts = 0;
    const int n = 60000;
    for (int k = 0; k < n; k++) {
        int before[7];
        for (int i = 1; i <= 6; i++) before[i] = puanim[i];
        // drawpu() is called alone, so the counters that a whole frame would advance are advanced
        // by hand. Eyes step on multiples of five of framecount; with it standing still, blinks
        // would not run their course and return to 1, where a new one can be counted.
        framecount++;
        gameframe++;
        drawpu();
        for (int i = 1; i <= 6; i++)
            if (before[i] == 1 && puanim[i] > 1) starts++;
    }
    EXPECT_GT(starts, 6 * n / 1000 * 7 / 10);
    EXPECT_LT(starts, 6 * n / 1000 * 13 / 10);
}

TEST_F(Bar, HoverBoxAndTheStatesThatIgnoreIt) {
    settled();
    struct Case { int dx, y; bool on; };
    const int top = puy[3] - 50, bottom = screenh - 40;
    // The edges themselves lie outside the box: 43 pixels to either side hits and 44 misses, and
    // the same holds for the top and bottom rows. For a slot resting at y 698 on a 768 pixel high
    // screen, rows 649 to 727 count as hovered.
    const Case cases[] = {{0, top + 1, true},  {-43, top + 1, true}, {43, top + 1, true},
                          {-44, top + 1, false}, {44, top + 1, false}, {0, top, false},
                          {0, bottom - 1, true}, {0, bottom, false}};
    for (const Case &c : cases) {
        mouseat(pux[3] + c.dx, c.y);
        EXPECT_EQ(puhovered(3), c.on ? 1 : 0) << c.dx << "," << c.y;
    }
    onslot(3);
    EXPECT_EQ(puhovered(3), 1);
    // Each blocking state is set alone and undone before the next, so a 0 can come from that state
    // only. Note that the running value of paused is -1, not 0.
    paused = 1;
    EXPECT_EQ(puhovered(3), 0) << "paused";
    paused = -1;
    popupopen = 16;
    EXPECT_EQ(puhovered(3), 0) << "a popup open";
    popupopen = 0;
    wincounter = 5;
    EXPECT_EQ(puhovered(3), 0) << "during the win sequence";
    wincounter = 0;
    // resting on the slot counts frames and opens the eyes once
    puanim[3] = 1;
    puhover[3] = 0;
    gameframestep();
    EXPECT_EQ(puhover[3], 1);
    EXPECT_GT(puanim[3], 1);
    gameframestep();
    EXPECT_EQ(puhover[3], 2);
    mouseat(centerx, 100);
    gameframestep();
    EXPECT_EQ(puhover[3], 0);
}

TEST_F(Bar, HoverGlowAndClickNeedACharge) {
    settled();
    onslot(2);
    gameframestep();
    ClearDrawRecords();
    SetDrawRecording(true);
    clickslot(2);
    SetDrawRecording(false);
    EXPECT_EQ(puactive[2], 0) << "no charge: the click does nothing";
    for (const DrawRecord &r : DrawRecords()) EXPECT_NE(r.blend, BLEND_LIGHT) << "no hover glow without a charge";
    pucharges[1][2] = 1;
    // The glow builds up over several frames, so it is given 20 of them before the recorded one.
    // Starting from -1 below, a glow that is not drawn at all fails the comparison too.
    for (int k = 0; k < 20; k++) gameframestep();
    ClearDrawRecords();
    SetDrawRecording(true);
    gameframestep();
    SetDrawRecording(false);
    float glow = -1;
    for (const DrawRecord &r : DrawRecords())
        if (r.blend == BLEND_LIGHT && r.img == pufaceimages[2][1][puanim[2]]) glow = r.alpha;
    EXPECT_FLOAT_EQ(glow, 0.6f) << "the glow grows to 0.6";
    // the click that starts it is left for the power-up
    onslot(2, true);
    gameframestep();
    EXPECT_GT(puactive[2], 0);
    EXPECT_EQ(mousehit1, 1) << "the bar does not consume the click";
    EXPECT_EQ(powerupactive, 1);
}

TEST_F(Bar, StartingStarBurstsOfTheSelfRunningPowerups) {
    settled();
    // Entries are offsets from particle kind 840, so slot 2 bursts in kind 845. Entry 0 means no
    // burst: kind 840 lies outside the loop from 841 to 849, so for slots 1 and 6 whatever appears
    // is counted as a wrong star.
    const int colour[7] = {0, 0, 5, 2, 1, 6, 0};
    for (int i = 1; i <= 6; i++) {
        SCOPED_TRACE(i);
        // The power-up started in the previous round may still be running. Stopping it, and
        // emptying the particles just before the click, leaves only what this click produces.
        for (int k = 1; k <= 6; k++) puactive[k] = 0;
        pucharges[1][i] = 1;
        clearparticles();
        clickslot(i);
        ASSERT_GT(puactive[i], 0);
        int stars = 0;
        for (int k = 841; k <= 849; k++) {
            int n = (int)particlesof(k).size();
            if (k == 840 + colour[i]) EXPECT_EQ(n, 5);
            else stars += n;
        }
        EXPECT_EQ(stars, 0) << "no other star colour";
        if (colour[i] == 0) {
            for (int k = 841; k <= 849; k++) EXPECT_EQ(particlesof(k).size(), 0u) << "no burst for the zap and the bomb";
        }
    }
}

TEST_F(Bar, PowerupActiveOnlyInFramesWhereOneRuns) {
    settled();
    pucharges[1][4] = 1;
    gameframestep();
    EXPECT_EQ(powerupactive, 0);
    clickslot(4);
    EXPECT_EQ(powerupactive, 1);
    // The run takes 19 frames, and the limit of 30 turns one that never ends into a failure
    // instead of a hang. The flag is read after one further frame, the first in which nothing runs
    // from start to end.
    for (int k = 0; k < 30 && puactive[4] > 0; k++) gameframestep();
    EXPECT_EQ(puactive[4], 0);
    gameframestep();
    EXPECT_EQ(powerupactive, 0);
}

TEST_F(Bar, ChargeIconsTheirPlacesAndTheCap) {
    settled(3);   // icons are drawn for locked power-ups too
    pucharges[1][1] = 2;
    pucharges[1][5] = 7;
    Image bubble = solidimage(4, 4, true);   // the empty bubble of an empty charge
    // The empty bubble needs a picture of its own to be recognised among the recorded draws. The
    // table is global, so the entry is cleared again before the image is freed at the end;
    // otherwise later tests would draw from a dead handle.
    itemimages[19] = bubble;
    ClearDrawRecords();
    SetDrawRecording(true);
    gameframestep();
    SetDrawRecording(false);
    EXPECT_EQ(pucharges[1][5], 3) << "more than three charges are cut to three";
    for (int i = 1; i <= 6; i++) {
        for (int c = 1; c <= 3; c++) {
            EXPECT_EQ(puchargex[i][c], pux[i] - 64 + 32 * c) << i << "," << c;
            EXPECT_EQ(puchargey[i][c], puy[i] + 55);
        }
        int empty = 0, lit = 0, glow = 0;
        for (const DrawRecord &r : DrawRecords()) {
            // The empty bubble is shared by the six slots, so it has to be assigned to a slot by
            // position, within 32 pixels of its centre. The lit icons need no such test, as
            // picture 12 + i belongs to slot i.
            bool here = r.y == puy[i] + 55 && r.x >= pux[i] - 32 && r.x <= pux[i] + 32;
            if (r.img == itemimages[19] && here) {   // an empty charge: the empty bubble
                EXPECT_FLOAT_EQ(r.scalex, 0.7f);
                empty++;
            }
            if (r.img != itemimages[12 + i]) continue;
            EXPECT_FLOAT_EQ(r.scalex, 0.7f);
            if (r.blend == BLEND_LIGHT) glow++;
            else if (r.alpha == 1) lit++;
        }
        int want = pucharges[1][i];
        EXPECT_EQ(empty, 3 - want) << i << ": the empty charges show empty bubbles";
        EXPECT_EQ(lit, want) << i;
        EXPECT_EQ(glow, want) << i;
    }
    itemimages[19] = nullptr;
    FreeImage(bubble);
    EXPECT_EQ(GetDrawScaleX(), 1) << "scale 1 afterwards";
}

// A freed trapped fish flies to the icon its charge will light and lights it on arrival; with
// three charges it flies to the third icon and the count stays at three.
TEST_F(Bar, ChargeFlightsArriveAtTheirIconAndTheCapIsThree) {
    settled(3);   // a locked power-up gains charges as well
    struct Case { int pu, charges, icon, after; };
    // The icon aimed at is the one after the last lit charge, at most the third: with 1 charge it
    // is icon 2, with 2 or 3 it is icon 3. A fish arriving at a full power-up still flies but adds
    // nothing.
    const Case cases[] = {{1, 0, 1, 1}, {2, 1, 2, 2}, {4, 2, 3, 3}, {6, 3, 3, 3}, {5, 0, 1, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE("power-up " + std::to_string(c.pu) + " with " + std::to_string(c.charges));
        pucharges[1][c.pu] = c.charges;
        clearparticles();
        int s = addparticle(300, 200, 2100 + c.pu, 0, 0);
        float lastx = 0, lasty = 0;
        int frames = 0;
        while (partkind[s] == 2100 + c.pu && frames < 200) {
            // The position is copied before each frame because the loop notices the arrival only
            // after the frame that frees the slot. The velocity is read from the freed slot
            // afterwards, so freeing must leave it in place.
            lastx = partx[s];
            lasty = party[s];
            EXPECT_EQ(pucharges[1][c.pu], c.charges) << "lit only on arrival";
            gameframestep();
            frames++;
        }
        EXPECT_EQ(frames, 100);
        EXPECT_EQ(pucharges[1][c.pu], c.after);
        // the last step before it was freed brought it onto the icon
        EXPECT_NEAR(lastx - partvx[s], puchargex[c.pu][c.icon], 0.05f);
        EXPECT_NEAR(lasty - partvy[s], puchargey[c.pu][c.icon], 0.05f);
    }
}

TEST_F(Bar, TrophyTwoForSixChargedPowerups) {
    start(3);
    for (int i = 1; i <= 6; i++) pucharges[1][i] = 1;
    drawpu();   // game frame 0: the bar does not run yet
    EXPECT_EQ(playertrophies[1][2], 0);
    pucharges[1][6] = 0;
    until(20);
    EXPECT_EQ(playertrophies[1][2], 0) << "five are not enough";
    pucharges[1][6] = 1;
    gameframestep();
    EXPECT_EQ(playertrophies[1][2], 1) << "locked power-ups count too";
    EXPECT_EQ(pendingtrophy, 2);
    // owned: not given again
    pendingtrophy = 0;
    // Any value but 0 means owned. 5 is used because granting writes 1, so a second grant would
    // show in the trophy as well as in pendingtrophy.
    playertrophies[1][2] = 5;
    gameframestep();
    EXPECT_EQ(pendingtrophy, 0);
    EXPECT_EQ(playertrophies[1][2], 5);
}

TEST_F(Bar, RecentCountersRunToOneHundred) {
    settled();
    pu1recent = 1;
    pu4recent = 50;
    pu6recent = 99;
    gameframestep();
    EXPECT_EQ(pu1recent, 2);
    EXPECT_EQ(pu4recent, 51);
    EXPECT_EQ(pu6recent, 0);
    // With the frame above, 98 frames have passed: 1 has become 99, while 50 reached 100 after 50
    // frames, fell to 0 and stayed there for the other 48. So 0 is a resting state and does not
    // start counting again by itself.
    for (int k = 0; k < 97; k++) gameframestep();
    EXPECT_EQ(pu1recent, 99);
    EXPECT_EQ(pu4recent, 0);
    gameframestep();
    EXPECT_EQ(pu1recent, 0);
}

TEST_F(Bar, EveryLevelRebuildsTheBar) {
    settled();
    pucharges[1][2] = 2;
    clickslot(2);
    ASSERT_GT(puactive[2], 0);
    // Written after the click, so that it differs from the count the click itself left. The single
    // charge expected below is the second of two, the first having been spent when the shots
    // started; a new level does not refund it.
    puused[1][2] = 4;
    // a new level while it runs: the bar starts over, the charges and uses stay
    ASSERT_EQ(enterlevel(12), 1);
    until(1);
    EXPECT_EQ(puactive[2], 0);
    EXPECT_EQ(puy[2], screenh + 200);
    EXPECT_EQ(puanim[2], 1);
    EXPECT_EQ(pucharges[1][2], 1);
    EXPECT_EQ(puused[1][2], 4);
}

}  // namespace
