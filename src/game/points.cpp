// Points, combos, the level clock and trophy awarding.
#include "game/points.h"

#include <climits>
#include <cstdint>

#include "frame/display.h"
#include "frame/floating.h"
#include "frame/mainloop.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "game/gamescreen.h"
#include "game/win.h"
#include "game/players.h"

// Adds awards to the current player's score, raises the combo multiplier, counts play time and
// hands out trophies. A combo award uses the count as it stands, then raises it and reopens a
// 50-frame window, which updatecombo runs down to a reset. The count starts as 0, so the reset on
// gameframe 1 must come before the first combo award or that award is multiplied to nothing.
int combocount;
int combotimer;
int lastplaytick;
int levelscore;
int pendingtrophy;

namespace {

bool playerselected() { return currentplayer >= 1 && currentplayer <= 15; }

int starsum(int p) {
    int sum = 0;
    for (int l = 1; l <= 200; l++) {
        int s = playerstars[p][l];
        if (s >= 1 && s <= 3) sum += s;
    }
    return sum;
}

int clampint(int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return (int)v;
}

}  // namespace

int addpoints(int points, int x, int y, int effect, int combo, int sound) {
    if (!(x > 0 && x < screenw && y > 0 && y < screenh)) return 0;
    if (!playerselected()) return 0;
    if (combo == 1) {
        // Multiplied before the count goes up: with combocount 3, 20 points become 60, the count
        // turns 4 and the sound slot is SND_M3 + 2.
        points = clampint((int64_t)points * combocount);
        combotimer = 50;
        combocount++;
        if (sound == 1) {
            PlayS(combosoundslot(combocount), x);
        }
    }
    int p = currentplayer;
    int64_t score = (int64_t)playerscore[p] + points;
    if (score < 0) score = 0;
    playerscore[p] = clampint(score);
    if (effect > 0) {
        int colour = effect > 9 ? 9 : effect;
        addfloatnumber(points, x, (float)y, colour, points > 99 ? 2 : 1);
    }
    return 0;
}

int combosoundslot(int newcount) { return (newcount >= 2 && newcount <= 6) ? SND_M3 - 2 + newcount : SND_M8; }

int resetcombo() {
    combotimer = 0;
    combocount = 1;
    return 0;
}

int updatecombo() {
    if (gameframe == 1) resetcombo();
    if (combotimer > 0) {
        combotimer--;
        if (combotimer == 0) resetcombo();
    }
    return 0;
}

int countplaytime() {
    int ticks = TimerTicks(playtimer);
    if (ticks > lastplaytick) {
        // Moves on even when no second is credited, so time spent while wincounter runs is not
        // added later. A jump from 5 to 9 adds one second.
        lastplaytick = ticks;
        if (wincounter == 0 && playerselected() && playertime[currentplayer] < INT_MAX)
            playertime[currentplayer]++;
    }
    return 0;
}

int givetrophy(int index, int check) {
    if (!playerselected()) return 0;
    int p = currentplayer;
    if (check == 1) {
        int stars = starsum(p);
        struct Rule { int trophy; bool holds; };
        const Rule rules[] = {
            {1, playerprogress[p] > 25},
            {3, playertilescleared[p] > 200},
            {4, stars >= 100},
            {5, playermoves[p] >= 2000},
            {7, playertime[p] < 120},
            {9, playertime[p] <= 30},
            {8, playerprogress[p] > 75},
            {12, playeroilcleared[p] > 100},
            {18, stars >= 200},
            {19, stars >= 300},
        };
        // The last rule that holds wins: with 200 stars and neither 4 nor 18 owned, 18 replaces 4.
        // If none holds, the caller's index stays.
        for (const Rule &r : rules)
            if (playertrophies[p][r.trophy] == 0 && r.holds) index = r.trophy;
    }
    // While a trophy is pending nothing is marked as owned, so the refused one can still be
    // awarded by a later call.
    if (index >= 1 && index <= 30 && playertrophies[p][index] == 0 && pendingtrophy == 0) {
        pendingtrophy = index;
        playertrophies[p][index] = 1;
    }
    return 0;
}
