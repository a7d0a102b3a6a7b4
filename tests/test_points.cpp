// Points with combos, the combo window, the level clock and trophy awards.
#include <gtest/gtest.h>

#include "frame/display.h"
#include "frame/floating.h"
#include "frame/mainloop.h"
#include "frame/settings.h"
#include "game/board.h"
#include "game/gamescreen.h"
#include "game/win.h"
#include "game/players.h"
#include "game/points.h"
#include "platform/platform.h"

namespace {

// The fixture puts the globals that the scoring code shares into a known state, with slot 2 as the
// current player. Each test then calls the scoring functions directly and reads the same globals
// back. addpoints moves score, combo and floating numbers, updatecombo ends a frame's combo step,
// countplaytime runs the level clock and givetrophy fills pendingtrophy. No frame loop runs, so a
// test sets gameframe itself where the frame number matters.
class Points : public ::testing::Test {
protected:
    void SetUp() override {
        for (int s = 1; s <= 15; s++) resetplayer(s);
        currentplayer = 2;
        playername[2] = "Pia";
        screenw = 1024;
        screenh = 768;
        wincounter = 0;
        pendingtrophy = 0;
        gameframe = 0;
        combocount = 0;
        combotimer = 0;
        // A value of 0 marks a free slot, so clearing them makes the next number land in slot 1.
        for (int i = 0; i <= 20; i++) floatnumvalue[i] = 0;
    }
    // Leaves no profile selected, so a later test can't credit slot 2 by accident.
    void TearDown() override { currentplayer = -1; }
    int busynumbers() const {
        int n = 0;
        for (int i = 1; i <= 20; i++) n += floatnumvalue[i] != 0;
        return n;
    }
};

}  // namespace

// An award scores its points times combocount and then raises the count, so 40 points give 40, 80,
// 120 and so on. The sound slot follows the raised count from 60 at 2 up to 65 at 7, and a count
// of 8 still gives 65.
TEST_F(Points, SelectionsWithinTheWindowMultiplyAndStepTheSound) {
    // award frames of 4-item selections (40 points each) and what each must score
    struct Award { int frame, points, count, sound; };
    const Award awards[] = {
        {200, 40, 2, 60}, {230, 80, 3, 61}, {260, 120, 4, 62},
        {309, 160, 5, 63},                   // 49 frames after the previous: the combo goes on
        {359, 40, 2, 60},                    // 50 frames after: a new combo
        {360, 80, 3, 61}, {361, 120, 4, 62}, {362, 160, 5, 63}, {363, 200, 6, 64},
        {364, 240, 7, 65}, {365, 280, 8, 65},
    };
    size_t next = 0;
    // Runs to 420 so that the 50-frame window of the last award, at 365, has time to run out.
    for (int f = 1; f <= 420; f++) {
        gameframe = f;
        // The bound is tested first, since next points past the table once the last award is done.
        if (next < std::size(awards) && awards[next].frame == f) {
            int before = playerscore[2];
            addpoints(40, 300, 400, 0, 1, 1);
            EXPECT_EQ(playerscore[2] - before, awards[next].points) << "frame " << f;
            EXPECT_EQ(combocount, awards[next].count) << "frame " << f;
            EXPECT_EQ(combosoundslot(combocount), awards[next].sound) << "frame " << f;
            EXPECT_EQ(combotimer, 50);
            next++;
        }
        // Must follow the award within the frame. An award sets the timer to 50, and the updates
        // of frames 260 to 308 take 49 off it, so 309 still finds the combo alive. From 309 to 359
        // there are 50 updates and the combo is gone.
        updatecombo();
    }
    // Proves that every row was reached; a row with a frame out of order would otherwise go
    // untested.
    EXPECT_EQ(next, std::size(awards));
    EXPECT_EQ(combocount, 1);   // the window ran out after the last award
    EXPECT_EQ(combotimer, 0);
}

TEST_F(Points, TheFirstFrameOfALevelResetsTheCombo) {
    combocount = 7;
    combotimer = 30;
    gameframe = 1;
    updatecombo();
    EXPECT_EQ(combocount, 1);
    EXPECT_EQ(combotimer, 0);
    gameframe = 2;
    // Scores 30 with the combo flag on, so the multiplier is back at 1; the stale count of 7 would
    // have given 210.
    addpoints(30, 100, 100, 0, 1, 0);
    EXPECT_EQ(playerscore[2], 30);
}

// The fifth argument is 0 here, so a count of 3 neither multiplies the 100 points nor steps up,
// and the timer isn't refilled to 50.
TEST_F(Points, AwardsWithoutComboLeaveTheComboAlone) {
    combocount = 3;
    combotimer = 20;
    addpoints(100, 500, 300, 7, 0, 0);
    EXPECT_EQ(playerscore[2], 100);
    EXPECT_EQ(combocount, 3);
    EXPECT_EQ(combotimer, 20);
}

TEST_F(Points, EventsOnOrOutsideTheScreenEdgeScoreNothing) {
    struct Pos { int x, y; };
    // The edges themselves are outside: x must lie strictly between 0 and screenw, y strictly
    // between 0 and screenh.
    const Pos outside[] = {{0, 100}, {100, 0}, {1024, 100}, {100, 768}, {-5, 100}, {100, 9000}};
    combocount = 2;
    combotimer = 10;
    for (const Pos &p : outside) {
        addpoints(50, p.x, p.y, 4, 1, 1);
        EXPECT_EQ(playerscore[2], 0) << p.x << "," << p.y;
        EXPECT_EQ(combocount, 2);
        EXPECT_EQ(combotimer, 10);
        EXPECT_EQ(busynumbers(), 0);
    }
    // The innermost valid corner at 768 high. The rejected events left the combo at 2, so 50
    // points score 100.
    addpoints(50, 1, 767, 4, 1, 1);
    EXPECT_EQ(playerscore[2], 100);
    // The right limit follows screenw, so x = 1365 now counts and adds a plain 50 to the 100.
    screenw = 1366;
    addpoints(50, 1365, 1, 4, 0, 0);
    EXPECT_EQ(playerscore[2], 150);
}

TEST_F(Points, FloatingNumberColourAndSize) {
    struct Case { int points, effect, colour, style; };
    // The colour is the effect number held to at most 9, so 12 gives 9. The style turns from 1 to
    // 2 at 100 points, with 99 and 100 on either side of the step.
    const Case cases[] = {{100, 7, 7, 2}, {99, 4, 4, 1}, {30, 12, 9, 1}, {500, 9, 9, 2}};
    for (const Case &c : cases) {
        for (int i = 0; i <= 20; i++) floatnumvalue[i] = 0;
        addpoints(c.points, 200, 300, c.effect, 0, 0);
        ASSERT_EQ(busynumbers(), 1);
        EXPECT_EQ(floatnumvalue[1], c.points);
        EXPECT_EQ(floatnumcolour[1], c.colour);
        EXPECT_EQ(floatnumstyle[1], c.style);
        EXPECT_EQ(floatnumx[1], 200);
    }
    for (int i = 0; i <= 20; i++) floatnumvalue[i] = 0;
    // Effect 0 shows no number at all, which also leaves slot 1 free for the next award.
    addpoints(30, 200, 300, 0, 0, 0);
    EXPECT_EQ(busynumbers(), 0);
    // the number shown is the multiplied one
    combocount = 3;
    addpoints(40, 200, 300, 2, 1, 0);
    EXPECT_EQ(floatnumvalue[1], 120);
}

// 20 - 50 would be -30, and the score stops at 0 instead.
TEST_F(Points, ScoreNeverFallsBelowZeroAndNeedsAPlayer) {
    playerscore[2] = 20;
    addpoints(-50, 100, 100, 0, 0, 0);
    EXPECT_EQ(playerscore[2], 0);
    currentplayer = -1;
    addpoints(50, 100, 100, 3, 1, 1);   // no profile: nothing to credit
    EXPECT_EQ(busynumbers(), 0);
    for (int s = 1; s <= 15; s++) EXPECT_EQ(playerscore[s], 0);
}

TEST_F(Points, TheLevelClockGainsAtMostOneSecondPerCall) {
    PlatformOptions opt;
    // With the virtual clock, time passes only through AdvanceVirtualClock, so the tick counts
    // below are exact.
    opt.virtualclock = true;
    PlatformConfigure(opt);
    Timer saved = playtimer;
    static Timer testtimer = CreateTimer(1);   // timers live for the run
    playtimer = testtimer;
    // Takes the current tick as already seen; otherwise the first call could count a second that
    // the test never let pass.
    lastplaytick = TimerTicks(playtimer);
    playertime[2] = 5;
    countplaytime();
    EXPECT_EQ(playertime[2], 5);   // no tick yet
    AdvanceVirtualClock(10000);    // paused for 10 seconds
    countplaytime();
    EXPECT_EQ(playertime[2], 6);
    // The other nine seconds of the pause are dropped, not paid out one per call.
    countplaytime();
    EXPECT_EQ(playertime[2], 6);
    AdvanceVirtualClock(1000);
    countplaytime();
    EXPECT_EQ(playertime[2], 7);
    wincounter = 40;               // the win sequence stops the clock
    AdvanceVirtualClock(1000);
    countplaytime();
    EXPECT_EQ(playertime[2], 7);
    // The tick that passed during the win sequence was consumed there, so restarting the clock
    // doesn't add it afterwards.
    wincounter = 0;
    countplaytime();               // that tick was seen already
    EXPECT_EQ(playertime[2], 7);
    // The timer and the platform options are global to the process, so both are put back for the
    // tests that follow.
    playtimer = saved;
    PlatformConfigure(PlatformOptions());
}

// givetrophy(0, 1) picks a trophy by the player's statistics. Owned trophies are passed over, so
// an earlier rule that also holds can win: progress 80 gives 8, then 1 once 8 is owned, then
// nothing. For 100 stars, 33 levels of 3 and one of 1 make 99 + 1.
TEST_F(Points, TheLastRuleThatHoldsChoosesTheTrophy) {
    struct Case {
        const char *what;
        std::function<void()> setup;
        int awarded;
    };
    const Case cases[] = {
        {"progress 80", [] { playerprogress[2] = 80; }, 8},
        {"progress 80, 8 owned", [] { playerprogress[2] = 80; playertrophies[2][8] = 1; }, 1},
        {"progress 80, 1 and 8 owned", [] { playerprogress[2] = 80; playertrophies[2][1] = 3; playertrophies[2][8] = 1; }, 0},
        {"progress 26", [] { playerprogress[2] = 26; }, 1},
        {"progress 25", [] { playerprogress[2] = 25; }, 0},
        {"tiles 201", [] { playertilescleared[2] = 201; }, 3},
        {"tiles 200", [] { playertilescleared[2] = 200; }, 0},
        {"moves 2000", [] { playermoves[2] = 2000; }, 5},
        {"time 30 beats time < 120", [] { playertime[2] = 30; }, 9},
        {"time 31", [] { playertime[2] = 31; }, 7},
        {"time 119, 7 owned", [] { playertime[2] = 119; playertrophies[2][7] = 1; }, 0},
        {"oil 101 beats progress", [] { playeroilcleared[2] = 101; playerprogress[2] = 90; }, 12},
        {"100 stars", [] { for (int l = 1; l <= 34; l++) playerstars[2][l] = 3; playerstars[2][35] = 0; playerstars[2][34] = 1; }, 4},
        {"stars over 3 do not count", [] { for (int l = 1; l <= 50; l++) playerstars[2][l] = 4; }, 0},
        {"200 stars", [] { for (int l = 1; l <= 67; l++) playerstars[2][l] = 3; }, 18},
        {"300 stars", [] { for (int l = 1; l <= 100; l++) playerstars[2][l] = 3; }, 19},
        {"300 stars, 19 owned", [] { for (int l = 1; l <= 100; l++) playerstars[2][l] = 3; playertrophies[2][19] = 1; }, 18},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        resetplayer(2);
        playername[2] = "Pia";
        // Keeps the time rules out of the other cases: a low time such as 31 earns trophy 7 by
        // itself.
        playertime[2] = 500;
        pendingtrophy = 0;
        int before[31];
        c.setup();
        // Taken after setup, so trophies that a case marks as owned count as the starting state.
        for (int t = 1; t <= 30; t++) before[t] = playertrophies[2][t];
        givetrophy(0, 1);
        EXPECT_EQ(pendingtrophy, c.awarded);
        // Only the awarded entry may change, and it becomes 1. With 0 awarded no index matches, so
        // the whole row must be untouched, including an owned value of 3.
        for (int t = 1; t <= 30; t++)
            EXPECT_EQ(playertrophies[2][t], t == c.awarded ? 1 : before[t]) << "trophy " << t;
    }
}

// A nonzero pendingtrophy blocks further awards, whether by number or by rule, and a blocked
// trophy isn't marked as owned. Clearing it by hand stands for entering the next level.
TEST_F(Points, OnlyOneTrophyIsPendingPerLevel) {
    givetrophy(6, 0);
    EXPECT_EQ(pendingtrophy, 6);
    EXPECT_EQ(playertrophies[2][6], 1);
    givetrophy(11, 0);                     // a second event in the same level
    EXPECT_EQ(pendingtrophy, 6);
    EXPECT_EQ(playertrophies[2][11], 0);   // still to be won later
    // Progress 30 would earn trophy 1 by rule, but 6 is still pending.
    playerprogress[2] = 30;
    givetrophy(0, 1);
    EXPECT_EQ(playertrophies[2][1], 0);
    pendingtrophy = 0;                     // the next level
    givetrophy(11, 0);
    EXPECT_EQ(pendingtrophy, 11);
    EXPECT_EQ(playertrophies[2][11], 1);
    pendingtrophy = 0;
    givetrophy(6, 0);                      // already won: nothing
    EXPECT_EQ(pendingtrophy, 0);
    // Numbers outside 1 to 30 are ignored; 0 chooses by rule only when the second argument is 1.
    givetrophy(0, 0);
    givetrophy(31, 0);
    givetrophy(-4, 0);
    EXPECT_EQ(pendingtrophy, 0);
    currentplayer = -1;
    givetrophy(3, 0);
    EXPECT_EQ(pendingtrophy, 0);
}
