// The six power-up actions on a real board: their timelines, charge use and refunds,
// cancelling, which power-up ends which, and the picks, beams and targets they make.
#include "powerup_testkit.h"

#include <cfenv>
#include <set>

using namespace pukit;

namespace {

// Item and cell positions are relative to the board: boardx is added to x to get the screen
// position, while y is the same in both. Tests that look for new particles or sounds clear them
// right before the frame they examine, since both would otherwise include older ones.
struct Actions : World {
    // Gives an item slot, with 0 for no item, hence the ASSERT_TRUE after many calls. Its
    // neighbour cellat() gives the cell instead, which also works where the cell is empty.
    int at(int c, int r) { return itemat(colx(c), rowy(r)); }
    int cellat(int c, int r) { return findcell(colx(c), rowy(r)); }
    // The pointer over a board item (dx pixels right of its centre).
    void overitem(int it, int dx = 0, bool down = false) { mouseat(itemx[it] + boardx + dx, itemy[it], down); }
    // Counts the order fish whose first wish is still open. A fish with only later wishes left is
    // not counted, so serving one counted fish lowers the result by one.
    int openwishes() {
        int n = 0;
        for (int o = 1; o <= 20; o++)
            if (ordersize[1][o] > 0 && orderwish[1][o][1] > 0) n++;
        return n;
    }
    int countsound(int slot) {
        int n = 0;
        for (auto &s : soundlog())
            if (s.first == slot) n++;
        return n;
    }
    // Starts power-up i by a click on its slot; the pointer then rests away from the bar.
    void startpu(int i) {
        // The click runs a frame of its own, so on return the power-up is already active, or has
        // already stopped for want of a target. Homing shots and serving have then spent their
        // charge, while the zap and the bomb still hold theirs.
        clickslot(i);
        mouseat(centerx, 60);
    }
};

// ---------------------------------------------------------------- timelines

TEST_F(Actions, TimelinesOfThePowerupsThatActAlone) {
    struct Case { int pu; int effect; int end; int sound; int soundframe; };
    const Case cases[] = {
        {2, 10, 17, 28, 10},   // homing shots leave in frame 10
        {3, 52, 80, 38, 20},   // the stream from frame 20, the ring when it arrives
        {4, 14, 19, 5, 14},    // two throws in frame 14
        {5, 19, 27, 43, 1},    // the longest-waiting fish served in frame 19
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("power-up " + std::to_string(c.pu));
        resetbar();
        settled();
        const int i = c.pu;
        pucharges[1][i] = 2;
        int effect = 0, end = 0, sound = 0, stream = 0;
        // Frames are counted from 1, the frame of the starting click. The loop stops at the first
        // frame that leaves the power-up inactive; if none does within 100, end stays 0 and the
        // comparison below fails.
        for (int k = 1; k <= 100 && end == 0; k++) {
            clearparticles();
            soundlog().clear();
            // Taken before the frame, because serving is recognised only by the drop it causes
            // within that frame.
            int wishes = openwishes();
            if (k == 1) {
                onslot(i, true);
            } else {
                mouseat(centerx, 60);
            }
            gameframestep();
            if (k == 1) {
                // the charge is used at once, its icon flashing away where it stood
                EXPECT_EQ(pucharges[1][i], 1);
                EXPECT_EQ(puused[1][i], 1);
                std::vector<int> f = particlesof(puflashkind(i));
                ASSERT_EQ(f.size(), 1u);
                EXPECT_EQ(partx[f[0]], puchargex[i][2]);
                EXPECT_EQ(party[f[0]], puchargey[i][2]);
            }
            // Each power-up betrays its effect differently: new shots, the shock ring in its first
            // step, two sticks at once, or fewer open wishes. The condition must hold in one frame
            // only, which is why the particles are cleared each time and the ring is compared with
            // exactly 1.
            bool now = false;
            if (i == 2) now = !particlesof(13003).empty();
            if (i == 3) now = shockring == 1;
            if (i == 4) now = particlesof(13205).size() == 2;
            if (i == 5) now = openwishes() < wishes;
            if (now) {
                EXPECT_EQ(effect, 0) << "the effect comes once, again in frame " << k;
                effect = k;
            }
            if (i == 3 && stream == 0 && !particlesof(2).empty()) stream = k;
            if (countsound(c.sound) > 0 && sound == 0) sound = k;
            if (i == 4 && k == c.effect) {
                EXPECT_EQ(countsound(5), 2) << "a sound for each throw";
            }
            if (i == 3 && k == c.effect) {
                EXPECT_EQ(particlesof(302).size(), 1u);
                EXPECT_EQ(particlesof(152).size(), 60u);
            }
            if (puactive[i] == 0) end = k;
        }
        EXPECT_EQ(effect, c.effect);
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(sound, c.soundframe);
        EXPECT_EQ(pucharges[1][i], 1) << "one charge for one use";
        EXPECT_EQ(puanim[i], 1) << "the eyes start over";
        if (i == 3) {
            EXPECT_EQ(stream, 20);
        }
        if (i == 4) {
            EXPECT_GT(pu4recent, 0);
        }
    }
}

// The used charge's flash shows the picture of the icon it stands on (the charge icons are the
// trapped creatures 13..18 of their power-ups).
TEST_F(Actions, ChargeFlashShowsTheIconsOwnPicture) {
    // Power-ups 1 and 6 are left out because starting them spends no charge: the zap flashes when
    // it fires, and the bomb has no flash at all.
    for (int i = 2; i <= 5; i++) {
        SCOPED_TRACE(i);
        resetbar();
        settled();
        pucharges[1][i] = 3;
        for (int k = 0; k < 3; k++) gameframestep();
        ClearDrawRecords();
        SetDrawRecording(true);
        gameframestep();
        SetDrawRecording(false);
        Image icon = nullptr;
        // The icon is found by place and scale, not by picture, since its picture is what the test
        // wants to learn. With three charges the third icon is the one about to be used. The flash
        // kind is then 10000 plus the index of the same picture, 13 to 18.
        for (const DrawRecord &r : DrawRecords())
            if (r.x == puchargex[i][3] && r.y == puchargey[i][3] && r.scalex == 0.7f) icon = r.img;
        ASSERT_TRUE(icon) << "the third icon was drawn";
        clearparticles();
        clickslot(i);
        int flash = 0;
        for (int k = 10001; k <= 10099; k++)
            for (int s : particlesof(k))
                if (partx[s] == puchargex[i][3] && party[s] == puchargey[i][3]) flash = k;
        ASSERT_TRUE(flash) << "a flash at the icon of the charge used";
        EXPECT_EQ(itemimages[flash - 10000], icon);
    }
}

// ---------------------------------------------------------------- zap

TEST_F(Actions, ZapAimsFiresAndPlaysItsAnimation) {
    settled();
    // Two charges, so that a wrongly accepted second shot would show as a missing charge.
    pucharges[1][1] = 2;
    startpu(1);
    ASSERT_GT(puactive[1], 0);
    EXPECT_EQ(pucharges[1][1], 2) << "aiming uses nothing";
    EXPECT_TRUE(played(5));
    int it = at(5, 4);
    ASSERT_TRUE(it);
    overitem(it);
    gameframestep();
    EXPECT_EQ(cellhover[itemcell[it]], 9) << "the aimed item's cell glows";
    clearparticles();
    soundlog().clear();
    overitem(it, 0, true);
    gameframestep();
    EXPECT_EQ(mousehit1, 0) << "the firing click is used up";
    EXPECT_EQ(pucharges[1][1], 1);
    EXPECT_EQ(pu1recent, 1);
    EXPECT_TRUE(played(34));
    std::vector<int> shot = particlesof(13004);
    ASSERT_EQ(shot.size(), 1u);
    // parttarget holds an item slot for a zap shot. Taking one velocity step back gives the launch
    // point, and 49 steps forward the target, which together with the step already made are the 50
    // frames of the flight.
    int s = shot[0];
    EXPECT_EQ(parttarget[s], it);
    // the particle pass of the firing frame has moved the shot once from the slot
    EXPECT_FLOAT_EQ(partx[s] - partvx[s], pux[1]);
    EXPECT_FLOAT_EQ(party[s] - partvy[s], puy[1]);
    EXPECT_NEAR(partx[s] + 49 * partvx[s], itemx[it] + boardx, 0.01) << "it reaches the item in 50 frames";
    EXPECT_NEAR(party[s] + 49 * partvy[s], itemy[it], 0.01);
    EXPECT_EQ(particlesof(10013).size(), 1u) << "the used charge flashes";
    // a second click while the animation plays fires nothing more
    mouseat(itemx[it] + boardx, itemy[it], false);
    gameframestep();
    overitem(it, 0, true);
    gameframestep();
    EXPECT_EQ(pucharges[1][1], 1);
    int frames = 2;
    while (puactive[1] > 0 && frames < 100) {
        gameframestep();
        frames++;
    }
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 43) << "the firing animation takes about 36 frames";
    EXPECT_EQ(puused[1][1], 1);
}

TEST_F(Actions, ZapStartingClickOverAnItemFiresAtOnce) {
    // a cell under slot 1's hover box at width 1024: column 2 of the bottom row
    std::vector<std::string> cells(15, "....................");
    // The strings count rows from 0 and rowy() from 1, so cells[14] is row 15. Filling the lower
    // rows puts an item under the slot's hover box, and the check with the button still up
    // confirms that before the click relies on it.
    for (int r = 9; r <= 14; r++) cells[r] = "oooooo..............";
    cells[5] = "..........1.........";
    settled(45, 12, cells);
    int it = itemat(colx(2), rowy(15));
    ASSERT_TRUE(it);
    pucharges[1][1] = 1;
    mouseat(itemx[it] + boardx, itemy[it]);
    ASSERT_EQ(puhovered(1), 1) << "the item lies in the slot's hover box";
    mouseat(itemx[it] + boardx, itemy[it], true);
    // Remembered before the frame, because the item is gone afterwards and the burst's kind is
    // 10000 plus its type.
    int type = itemtype[it];
    gameframestep();
    EXPECT_EQ(puanim[1], 2) << "fired in its first frame";
    EXPECT_EQ(pucharges[1][1], 0);
    // the item lies within the shot's reach of the slot: the frame's particle pass zaps it at once
    EXPECT_EQ(particlesof(13004).size(), 0u);
    EXPECT_EQ(particlesof(10000 + type).size(), 1u) << "the zapped item bursts";
    EXPECT_EQ(playeritemsremoved[1], 1);
}

TEST_F(Actions, ZapTargetsNeitherFishNorTheFloorMarker) {
    settled();
    pucharges[1][1] = 1;
    startpu(1);
    int fish = at(6, 3);
    ASSERT_TRUE(fish);
    itemtype[fish] = 14;
    clearparticles();
    overitem(fish, 0, true);
    gameframestep();
    EXPECT_EQ(particlesof(13004).size(), 0u) << "a trapped fish is no target";
    // Moving away with the button up for one frame makes the next press a fresh click. Without it,
    // a click that does nothing could be put down to the button being held rather than to the
    // target being refused.
    mouseat(0, 0);
    gameframestep();
    // the floor marker 48 pixels below column 5's lowest cell
    int marker = 0;
    for (int k = 1; k <= 150; k++)
        if (itemtype[k] == 999 && itemx[k] == colx(5)) marker = k;
    ASSERT_TRUE(marker);
    overitem(marker, 0, true);
    gameframestep();
    EXPECT_EQ(particlesof(13004).size(), 0u) << "the floor marker is no target";
    EXPECT_EQ(pucharges[1][1], 1);
    // a stone is a target
    int stone = at(4, 3);
    itemtype[stone] = 7;
    mouseat(0, 0);
    gameframestep();
    overitem(stone, 0, true);
    gameframestep();
    EXPECT_EQ(particlesof(13004).size(), 1u);
}

TEST_F(Actions, ZapFiresOnlyWhileTheLevelIsLive) {
    settled();
    pucharges[1][1] = 1;
    startpu(1);
    int it = at(5, 4);
    paused = 1;
    overitem(it, 0, true);
    gameframestep();
    EXPECT_EQ(pucharges[1][1], 1) << "not while paused";
    EXPECT_EQ(mousehit1, 1) << "the click is left for the pause overlay";
    paused = -1;
    mouseat(0, 0);
    gameframestep();
    overitem(it, 0, true);
    gameframestep();
    EXPECT_EQ(pucharges[1][1], 0);
}

TEST_F(Actions, CancelledZapAndBombKeepTheirCharge) {
    for (int i : {1, 6}) {
        SCOPED_TRACE(i);
        resetbar();
        settled();
        pucharges[1][i] = 1;
        startpu(i);
        ASSERT_GT(puactive[i], 0);
        // holding the button on the slot before frame 50 does not cancel it
        while (puactive[i] < 45) gameframestep();
        onslot(i, true);
        gameframestep();
        EXPECT_GT(puactive[i], 0);
        for (int k = 0; k < 10 && puactive[i] > 0; k++) {
            // Emptied each round, so the sound checked after the loop must come from the frame
            // that cancelled the power-up. The cancel depends on the held button, not on
            // mousehit1, which is cleared to show just that.
            soundlog().clear();
            onslot(i, true);
            mousehit1 = 0;   // held, not pressed again
            gameframestep();
        }
        EXPECT_EQ(puactive[i], 0) << "held after frame 50: cancelled";
        EXPECT_TRUE(played(5));
        EXPECT_EQ(pucharges[1][i], 1) << "a cancelled power-up keeps its charge";
        EXPECT_EQ(puanim[i], 1);
    }
}

// ---------------------------------------------------------------- beams and picks

TEST_F(Actions, BeamDotsFollowTheLineAndThinOutAtLowFrameRates) {
    // A beam has one first dot plus one for each row below sy down to lasty: 598 rows from 100 to
    // 698. At lower frame rates the counts match the rows divisible by 4, 8 or 16, which between
    // 101 and 698 are 149, 75 and 37. Starting at or below the aim row leaves the first dot alone.
    struct Case { int fpsnow; int sy, aimy, lasty; int dots; };
    const Case cases[] = {
        {50, 100, 700, 698, 1 + 598}, {29, 100, 700, 698, 1 + 149}, {19, 100, 700, 698, 1 + 75},
        {9, 100, 700, 698, 1 + 37},   {50, 699, 700, 700, 1 + 1},   {50, 700, 700, 700, 1},
        {50, 701, 700, 700, 1},       {50, 686, 700, 698, 1 + 12},  {50, 699, 700, 698, 1},
    };
    for (const Case &c : cases) {
        fps = c.fpsnow;
        ClearDrawRecords();
        SetDrawRecording(true);
        // Floating point flags stay set until cleared, so an earlier division elsewhere would be
        // blamed on the beam. The flag is cleared just before the call and read right after it.
        std::feclearexcept(FE_DIVBYZERO);
        int n = puzapbeam(300, c.sy, 90, c.aimy, c.lasty);
        bool divided = std::fetestexcept(FE_DIVBYZERO) != 0;
        SetDrawRecording(false);
        EXPECT_FALSE(divided) << "no slope is computed toward an aim point at or above the item";
        EXPECT_EQ(n, c.dots) << "fps " << c.fpsnow << " from " << c.sy << " to " << c.aimy;
        ASSERT_EQ(drawsof(glbimages[4]), n);
        const DrawRecord &last = DrawRecords().back();
        EXPECT_TRUE(std::isfinite(last.x) && std::isfinite(last.y));
        // Checked only on long beams, where rounding hardly matters. For the first row the last
        // dot stands at 300 - 210 * 598 / 600, which is 90.7, just short of the aim point at 90.
        if (c.aimy > c.sy + 50) {
            // the line heads for the aim point
            float want = 300 + (90 - 300) * (float)(last.y - c.sy) / (c.aimy - c.sy);
            EXPECT_NEAR(last.x, want, 0.5f);
        }
    }
    fps = 50;
}

TEST_F(Actions, ZapBeamOfAFallingItemAtTheAimRowsStaysOnTheBoard) {
    settled();
    pucharges[1][1] = 1;
    startpu(1);
    // The row of the eyes from which the beams start, following the bobbing slot. The rows tried
    // below lie just above and just below it, where the distance between beam start and aim point
    // becomes zero or changes sign and a slope could become infinite.
    int e = TruncToInt(puy[1] + pubob[1] - 14);
    int it = at(5, 4);
    // an item passing the aim rows (a falling item can be aimed at)
    for (int y : {e - 15, e - 14, e + 1, e + 2}) {
        SCOPED_TRACE(y);
        itemy[it] = y;
        itemfalling[it] = 1;
        ClearDrawRecords();
        SetDrawRecording(true);
        mouseat(itemx[it] + boardx, y);
        // Only the bar is drawn, not a whole frame, so the item stays in exactly the row under
        // test while its beams are recorded.
        drawpu();
        SetDrawRecording(false);
        int dots = 0;
        for (const DrawRecord &r : DrawRecords()) {
            if (r.img != glbimages[4]) continue;
            dots++;
            EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y));
            EXPECT_GT(r.x, -100);
            EXPECT_LT(r.x, screenw + 100);
        }
        EXPECT_GE(dots, 2 + 2) << "two eye glows and at least the first dot of each beam";
    }
}

TEST_F(Actions, PicksUseTheMaskAtScaleOneWhateverWasDrawnBefore) {
    settled();
    pucharges[1][1] = 1;
    startpu(1);
    int it = at(5, 4);
    // 20 pixels off the item's centre: inside its cell's mask at scale 1, outside at the
    // eye glows' scales of 0.3..1.1 or the beam dots' scales of -0.6..0.6
    for (int k = 0; k < 30; k++) {
        // The mask test works with whatever draw scale and rotation are current, so leftovers are
        // planted before each frame. A pick that did not set its own scale would miss the item.
        // Many frames are run because the bar's own drawing leaves different scales behind as it
        // animates.
        SetDrawScale(0.2f, -0.4f);
        SetDrawRotation(37);
        overitem(it, 20);
        gameframestep();
        ASSERT_EQ(cellhover[itemcell[it]], 9) << "frame " << k;
    }
    SetDrawRotation(0);
    overitem(it, 20, true);
    gameframestep();
    EXPECT_EQ(particlesof(13004).size(), 1u);
    // the bomb picks cells the same way
    mouseat(0, 0);
    while (puactive[1] > 0) gameframestep();
    pucharges[1][6] = 1;
    startpu(6);
    int c = cellat(7, 6);
    for (int k = 0; k < 30; k++) {
        SetDrawScale(0.2f, 0.2f);
        mouseat(cellx[c] + boardx - 20, celly[c] + 20);
        gameframestep();
        ASSERT_EQ(cellhover[c], 9) << "frame " << k;
    }
}

// ---------------------------------------------------------------- homing shots

TEST_F(Actions, HomingShotsFlyAtDistinctTileCells) {
    settled();
    pucharges[1][2] = 1;
    startpu(2);
    // Clearing before each step leaves just the particles of the last one, the frame in which the
    // shots leave, so they are seen after a single move.
    while (puactive[2] > 0 && puactive[2] <= 10) {
        clearparticles();
        gameframestep();
    }
    std::vector<int> shots = particlesof(13003);
    ASSERT_EQ(shots.size(), 3u) << "three tiles on the board: three shots";
    std::set<int> cells;
    for (int s : shots) {
        // For homing shots parttarget is a cell, not an item slot as for the zap and the dynamite.
        // That is why it is looked up in celltile and cellx.
        int t = parttarget[s];
        ASSERT_GE(t, 1);
        EXPECT_GT(celltile[t], 0);
        cells.insert(t);
        // launched from the slot; the frame's particle pass has moved it once
        EXPECT_FLOAT_EQ(partx[s] - partvx[s], pux[2]);
        EXPECT_FLOAT_EQ(party[s] - partvy[s], puy[2] - 20);
        EXPECT_NEAR(partx[s] + 49 * partvx[s], cellx[t] + boardx, 0.01);
        EXPECT_NEAR(party[s] + 49 * partvy[s], celly[t], 0.01);
    }
    EXPECT_EQ(cells.size(), 3u) << "no cell twice";
}

TEST_F(Actions, HomingWithFiveOfManyTiles) {
    std::vector<std::string> cells = testboard();
    // Seven more tile cells are added above the tiles that testboard() has in the next row, so
    // there are more targets than the five shots allowed.
    cells[3] = "...ddddddd..........";
    settled(45, 12, cells);
    pucharges[1][2] = 1;
    startpu(2);
    while (puactive[2] > 0 && puactive[2] <= 10) {
        clearparticles();
        gameframestep();
    }
    std::vector<int> shots = particlesof(13003);
    EXPECT_EQ(shots.size(), 5u) << "at most five shots";
}

TEST_F(Actions, RefundsWhenThereIsNothingToDo) {
    loadtexttable(std::string(CORALVANE_BUILD_DIR) + "/data/texts/gametexts.txt", 300, gametexts, gametextsection);
    std::vector<std::string> notiles = testboard();
    // This row holds the only tiles of testboard(), so replacing it leaves none. The assertion on
    // tilesleft guards that assumption, should the test board ever change.
    notiles[4] = "...oooooo...........";
    settled(45, 12, notiles);
    ASSERT_EQ(tilesleft, 0);
    pucharges[1][2] = 2;
    startpu(2);
    EXPECT_EQ(puactive[2], 0) << "no tile: it stops at once";
    EXPECT_EQ(pucharges[1][2], 2) << "and keeps its charge";
    EXPECT_EQ(puused[1][2], 0);
    EXPECT_EQ(floattext[1], gametext(14, 2));
    EXPECT_EQ(floattext[1], "No tiles left to clear!");
    EXPECT_EQ(floattextx[1], pux[2] - 10);
    EXPECT_EQ(floattexty[1], puy[2] - 120 - 1) << "said above the slot, lifted once by the frame's float pass";
    // serving with no order fish
    for (int o = 1; o <= 20; o++) ordersize[1][o] = 0;
    pucharges[1][5] = 1;
    // Frees the first text slot, so the second message is again found at index 1.
    clearfloattexts();
    startpu(5);
    EXPECT_EQ(puactive[5], 0);
    EXPECT_EQ(pucharges[1][5], 1);
    EXPECT_EQ(puused[1][5], 0);
    EXPECT_EQ(floattext[1], "No order fish to serve!");
    EXPECT_EQ(floattextx[1], pux[5] - 10);
}

// The counterpart of the refund above: with no fish at the start nothing is spent, but once the
// power-up has begun the charge is gone, even if the orders disappear before anyone is served.
TEST_F(Actions, ServingStopsWhenTheLastOrderGoes) {
    settled();
    pucharges[1][5] = 1;
    startpu(5);
    gameframestep();
    ASSERT_GT(puactive[5], 0);
    EXPECT_EQ(pucharges[1][5], 0);
    for (int o = 1; o <= 20; o++) ordersize[1][o] = 0;
    gameframestep();
    EXPECT_EQ(puactive[5], 0);
    EXPECT_EQ(pucharges[1][5], 0) << "the charge was used at the start";
}

// ---------------------------------------------------------------- serving

TEST_F(Actions, ServingAtLevelFourServesTheFiveLongestWaiting) {
    settled();
    for (int o = 1; o <= 20; o++) ordersize[1][o] = 0;
    struct Fish { int slot, wait, wish1; bool served; };
    // The waits of 500, 400 and 300 take slots 5, 8 and 1. Three fish tie at 100 for the last two
    // places, and the lower slots 2 and 6 win over 7. Slot 4 waited longest but is passed over for
    // its filled first wish, and it does not use up a place.
    const Fish fish[] = {{1, 300, 2, true}, {2, 100, 3, true}, {3, 0, 4, false},   {4, 900, 0, false},
                         {5, 500, 1, true}, {6, 100, 1, true}, {7, 100, 5, false}, {8, 400, 2, true},
                         {9, -5, 1, false}};
    for (const Fish &f : fish) {
        ordersize[1][f.slot] = 2;
        orderwait[1][f.slot] = f.wait;
        orderwish[1][f.slot][1] = f.wish1;
        // The second wish shows that serving clears the whole order of a fish, not just the wish
        // by which it was chosen.
        orderwish[1][f.slot][2] = 3;
    }
    pucharges[1][5] = 1;
    ASSERT_EQ(pulevel[5], 4);
    startpu(5);
    while (puactive[5] > 0 && puactive[5] < 20) gameframestep();
    for (const Fish &f : fish) {
        if (f.slot == 4) continue;   // its first wish was filled already: it is left alone
        EXPECT_EQ(orderwish[1][f.slot][1] == 0 && orderwish[1][f.slot][2] == 0, f.served) << "slot " << f.slot;
    }
    EXPECT_EQ(orderwish[1][4][2], 3) << "a fish whose first wish is filled is not served";
}

TEST_F(Actions, ServingAtLevelZeroServesOne) {
    settled(27);
    ASSERT_EQ(pulevel[5], 0);
    int before = openwishes();
    // At least two open orders are needed to tell serving one from serving all.
    ASSERT_GE(before, 2);
    pucharges[1][5] = 1;
    startpu(5);
    while (puactive[5] > 0 && puactive[5] < 20) gameframestep();
    EXPECT_EQ(openwishes(), before - 1);
}

// ---------------------------------------------------------------- dynamite

TEST_F(Actions, DynamiteTargetsRestingItemsAndEndsItsSearch) {
    settled();
    // only resting items that are not stones, not the first throw's item
    for (int k = 1; k <= 150; k++)
        if (itemtype[k] > 0 && itemtype[k] < 999) itemtype[k] = 7;
    EXPECT_EQ(pudynamitetarget(0), 0) << "only stones: no target";
    int one = at(6, 5);
    itemtype[one] = 3;
    // The target is searched for at random, so several seeds are tried. Each must find the one
    // eligible item, and with that item excluded each must give up with 0 rather than search on
    // forever.
    for (int seed = 1; seed <= 20; seed++) {
        SeedRandom(seed);
        EXPECT_EQ(pudynamitetarget(0), one) << "the only eligible item is always found";
        EXPECT_EQ(pudynamitetarget(one), 0) << "and not twice";
    }
    int falling = at(7, 5);
    itemtype[falling] = 2;
    itemcell[falling] = 0;   // between cells
    SeedRandom(3);
    for (int k = 0; k < 10; k++) EXPECT_EQ(pudynamitetarget(one), 0) << "a falling item is no target";
    // the throws of the power-up itself: one throw only
    for (int k = 1; k <= 150; k++) itemfalling[k] = 0;
    pucharges[1][4] = 1;
    int thrown = 0;
    startpu(4);
    while (puactive[4] > 0) {
        // Repeated before every frame because the board keeps refilling. A newly arrived ordinary
        // item would be a valid second target and spoil the count of one throw.
        for (int k = 1; k <= 150; k++)
            if (itemtype[k] > 0 && itemtype[k] < 999 && k != one) itemtype[k] = 7;
        clearparticles();
        gameframestep();
        thrown += (int)particlesof(13205).size();
    }
    EXPECT_EQ(thrown, 1);
}

TEST_F(Actions, DynamiteThrowsAtTwoDifferentItems) {
    settled();
    pucharges[1][4] = 1;
    startpu(4);
    std::vector<int> sticks;
    while (puactive[4] > 0 && sticks.empty()) {
        clearparticles();
        gameframestep();
        sticks = particlesof(13205);
    }
    ASSERT_EQ(sticks.size(), 2u);
    int a = parttarget[sticks[0]], b = parttarget[sticks[1]];
    EXPECT_NE(a, b);
    for (int s : sticks) {
        int t = parttarget[s];
        EXPECT_GT(itemcell[t], 0);
        EXPECT_NE(itemtype[t], 7);
        // thrown from the slot; the frame's particle pass has moved it once
        EXPECT_FLOAT_EQ(partx[s] - partvx[s], pux[4] + 20);
        EXPECT_FLOAT_EQ(party[s] - partvy[s], puy[4] - 15);
        // A stick's velocity is 3 percent of its distance, so dividing by 0.03 gives the distance
        // back: 6 pixels a frame means 200 pixels to go. The division also magnifies rounding
        // errors, hence a wider tolerance than for the shots.
        EXPECT_NEAR(partx[s] - partvx[s] + partvx[s] / 0.03f, itemx[t] + boardx, 0.05);
    }
}

// ---------------------------------------------------------------- bomb

TEST_F(Actions, BombFollowsThePointerAndExplodesOnACell) {
    settled();
    pucharges[1][6] = 2;
    clickslot(6);
    ASSERT_GT(puactive[6], 0);
    EXPECT_TRUE(played(15));
    // it eases toward 100 pixels right of the pointer, truncated
    int x0 = pu6x, y0 = pu6y;
    mouseat(300, 200);
    gameframestep();
    EXPECT_EQ(pu6x, TruncToInt(x0 - (x0 - 400) * 0.1f));
    EXPECT_EQ(pu6y, TruncToInt(y0 - (y0 - 200) * 0.1f));
    int c = cellat(6, 4);
    int it = cellitem[c];
    ASSERT_TRUE(it);
    int near = at(7, 4), far = at(4, 7);
    // An item slot can be taken over by a new item within the same frame, so a positive type does
    // not prove that the old one survived. Slot and birth number together identify an item; the
    // checks below compare both.
    int itborn = itemborn[it], nearborn = itemborn[near], farborn = itemborn[far];
    clearparticles();
    mouseat(cellx[c] + boardx, celly[c], true);
    gameframestep();
    EXPECT_EQ(puactive[6], 0);
    EXPECT_EQ(mousehit1, 0) << "the click is used up";
    EXPECT_EQ(pucharges[1][6], 1);
    EXPECT_EQ(pu6recent, 1);
    EXPECT_EQ(particlesof(10018).size(), 0u) << "no flash for the bomb's charge";
    EXPECT_EQ(particlesof(2000).size(), 1u) << "one bomb exploded";
    EXPECT_FALSE(itemtype[it] > 0 && itemborn[it] == itborn) << "the clicked cell's item became the bomb";
    EXPECT_FALSE(itemtype[near] > 0 && itemborn[near] == nearborn) << "a neighbour is blown away";
    // Two columns and three rows away is 96 by 144 pixels, a distance of 173, just beyond the
    // radius of 170 at this level.
    EXPECT_TRUE(itemtype[far] > 0 && itemborn[far] == farborn) << "173 pixels away is out of reach";
}

TEST_F(Actions, BombRadiusFollowsTheUpgradeLevel) {
    struct Case { int progress; int radius; };
    // Items stand 48 pixels apart, so a row only brackets its radius: 50 and 80 both remove just
    // the first item, 110 and 140 the first two, and 170 the first three. The item at 192 survives
    // at every level.
    const Case cases[] = {{27, 50}, {31, 80}, {35, 110}, {40, 140}, {45, 170}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.progress);
        resetbar();
        settled(k.progress);
        pucharges[1][6] = 1;
        startpu(6);
        int c = cellat(4, 3);
        // items in row 3 at distances 48, 96, 144, 192 to the right
        int born[5], ids[5];
        for (int d = 1; d <= 4; d++) {
            ids[d] = at(4 + d, 3);
            born[d] = itemborn[ids[d]];
        }
        mouseat(cellx[c] + boardx, celly[c], true);
        gameframestep();
        ASSERT_EQ(puactive[6], 0);
        for (int d = 1; d <= 4; d++) {
            bool gone = !(itemtype[ids[d]] > 0 && itemborn[ids[d]] == born[d]);
            EXPECT_EQ(gone, 48 * d < k.radius) << "distance " << 48 * d;
        }
    }
}

TEST_F(Actions, BombOnAnEmptyCellMakesItsOwnBomb) {
    settled();
    pucharges[1][6] = 1;
    startpu(6);
    int c = cellat(4, 3);   // a top cell: it refills only after a few frames
    int it = cellitem[c];
    // Setting the type to 0 removes the item, but the cell learns of it only in the next frame.
    // That frame is run with the pointer away, and the assertion makes sure the cell was not
    // refilled in it.
    itemtype[it] = 0;
    mouseat(0, 0);
    gameframestep();
    ASSERT_EQ(cellitem[c], 0);
    int neighbour = at(5, 3), born = itemborn[neighbour];
    // Birth numbers are handed out one by one, so a rise of exactly one means the bomb's item was
    // made and nothing else was born in that frame.
    int serial = itembornserial;
    clearparticles();
    mouseat(cellx[c] + boardx, celly[c], true);
    gameframestep();
    EXPECT_EQ(puactive[6], 0);
    EXPECT_EQ(itembornserial, serial + 1) << "an item was made for the bomb";
    EXPECT_EQ(particlesof(2000).size(), 1u);
    EXPECT_FALSE(itemtype[neighbour] > 0 && itemborn[neighbour] == born);
    EXPECT_EQ(pucharges[1][6], 0);
}

TEST_F(Actions, BombOnAnEmptyCellWithEveryItemSlotBusyStillExplodesThere) {
    settled();
    pucharges[1][6] = 1;
    startpu(6);
    int c = cellat(4, 3);
    itemtype[cellitem[c]] = 0;
    // every free item slot taken by a stone far away from the board
    for (int k = 1; k <= 150; k++)
        if (itemtype[k] == 0) {
            itemtype[k] = 7;
            itemx[k] = 4000;
            itemy[k] = -4000;
            itemage[k] = 0;
        }
    mouseat(0, 0);
    gameframestep();
    ASSERT_EQ(cellitem[c], 0);
    ASSERT_EQ(additem(0, 0, 1, 0, 0), 0) << "no item can be made";
    int neighbour = at(5, 3), born = itemborn[neighbour];
    // additem() answers 0 when it fails, and 0 is also a valid index into the arrays. Remembering
    // slot 0 reveals a bomb that writes its position there as if it had been given an item.
    int bx = itemx[0], by = itemy[0];
    clearparticles();
    mouseat(cellx[c] + boardx, celly[c], true);
    gameframestep();
    EXPECT_EQ(puactive[6], 0);
    std::vector<int> flare = particlesof(2000);
    ASSERT_EQ(flare.size(), 1u) << "it exploded";
    EXPECT_EQ(partx[flare[0]], cellx[c] + boardx) << "at the clicked cell";
    EXPECT_EQ(party[flare[0]], celly[c]);
    EXPECT_FALSE(itemtype[neighbour] > 0 && itemborn[neighbour] == born);
    EXPECT_EQ(itemtype[0], 0) << "slot 0 holds nothing";
    EXPECT_EQ(itemx[0], bx);
    EXPECT_EQ(itemy[0], by);
    EXPECT_EQ(itemtype[200], 0) << "nothing is left in a spare slot";
}

TEST_F(Actions, BombClickCountsOnlyWhileTheLevelIsLive) {
    settled();
    pucharges[1][6] = 1;
    startpu(6);
    int c = cellat(6, 4);
    struct Gate { int paused, popupopen, wincounter; };
    const Gate gates[] = {{1, 0, 0}, {-1, 16, 0}, {-1, 4, 0}, {-1, 0, 3}};
    for (const Gate &g : gates) {
        paused = g.paused;
        popupopen = g.popupopen;
        wincounter = g.wincounter;
        mouseat(cellx[c] + boardx, celly[c], true);
        gameframestep();
        EXPECT_GT(puactive[6], 0) << "paused " << g.paused << " popup " << g.popupopen << " win " << g.wincounter;
        EXPECT_EQ(pucharges[1][6], 1);
        EXPECT_EQ(mousehit1, 1) << "the click is left for the pause overlay or the popup";
        // The gate is lifted and the button released for a whole frame before the next round, so
        // each round starts with a new press. The click after the loop hits the same cell and
        // works, which shows that the gates alone held it back.
        mouseat(0, 0);
        paused = -1;
        popupopen = 0;
        wincounter = 0;
        gameframestep();
    }
    mouseat(cellx[c] + boardx, celly[c], true);
    gameframestep();
    EXPECT_EQ(puactive[6], 0);
    EXPECT_EQ(pucharges[1][6], 0);
}

TEST_F(Actions, OneBombClickExplodesOneBombOnTwoCells) {
    settled();
    pucharges[1][6] = 3;
    startpu(6);
    int c = cellat(6, 4);
    clearparticles();
    // on the border between two cells: the pointer spot touches both masks
    mouseat(cellx[c] + boardx + 23, celly[c], true);
    gameframestep();
    EXPECT_EQ(particlesof(2000).size(), 1u);
    EXPECT_EQ(pucharges[1][6], 2);
}

// ---------------------------------------------------------------- which ends which

TEST_F(Actions, WhichPowerupEndsWhich) {
    // The zap and the bomb wait for a click, and starting any other power-up ends that wait. The
    // remaining four run by themselves and may overlap. Before the second starts, a waiting
    // power-up still has both charges and a running one has spent its first.
    struct Case { int first, second; bool firstruns; };
    const Case cases[] = {
        {1, 2, false}, {1, 3, false}, {1, 4, false}, {1, 5, false}, {1, 6, false},
        {6, 2, false}, {6, 3, false}, {6, 4, false}, {6, 5, false}, {6, 1, false},
        {2, 3, true},  {3, 4, true},  {4, 5, true},  {5, 2, true},  {3, 2, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        resetbar();
        settled();
        for (int i = 1; i <= 6; i++) pucharges[1][i] = 2;
        startpu(c.first);
        gameframestep();
        ASSERT_GT(puactive[c.first], 0);
        int before = pucharges[1][c.first];
        startpu(c.second);
        EXPECT_GT(puactive[c.second], 0) << "the second runs";
        EXPECT_EQ(puactive[c.first] > 0, c.firstruns);
        EXPECT_EQ(pucharges[1][c.first], before) << "an ended power-up keeps the charge it had not used";
        gameframestep();
        EXPECT_EQ(puactive[c.first] > 0, c.firstruns) << "a frame later";
    }
}

// The reverse order of the table's first row. A zap cannot take over from running homing shots,
// and since it is ended while still aiming, its charge remains.
TEST_F(Actions, ZapCannotStartWhileAShotRuns) {
    settled();
    pucharges[1][1] = 1;
    pucharges[1][2] = 1;
    startpu(2);
    startpu(1);
    EXPECT_EQ(puactive[1], 0) << "the homing shots end the zap in the frame it starts";
    EXPECT_EQ(pucharges[1][1], 1);
}

}  // namespace
