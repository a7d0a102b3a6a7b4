// Points, combos, the level clock and trophy awarding.
#pragma once

extern int combocount;     // combo multiplier: 1 after a reset, +1 per combo award
extern int combotimer;     // frames left in the combo window
extern int lastplaytick;   // tick count of playtimer seen last by countplaytime
extern int levelscore;     // points held for the level in progress
extern int pendingtrophy;  // trophy awarded in this level and not yet shown, 0 none

int addpoints(int points, int x, int y, int effect, int combo, int sound);
int resetcombo();
int updatecombo();         // once per game-screen frame
int countplaytime();       // once per live match-3 frame: at most one second per call
int givetrophy(int index, int check);

// Pieces, for tests.
int combosoundslot(int newcount);   // the combo sound for the combo count after an award
