// Game screen, HUD and play modes: the screen that runs one level of any kind.
#pragma once

extern int gamelevel;        // the level being played (copied from chosenlevel)
extern int gameframe;        // frames of the running level, 0 after set-up
extern int gamelive;         // 1 in a frame in which the level accepts play
extern float screenalpha;    // alpha of the level layer (board fade-in, win fade-out)
extern int windim;           // colour level of the dimmed scene during the win sequence
extern int shinex;           // x of the shine that sweeps over the board
extern int lastmodechange;   // framecount of the last play-mode change
extern int modebutton1x, modebutton2x, modebutton3x;   // x of the three play-mode buttons

int instgame();
int showgame();
int checklevelhelp();
int drawgamehud();
int setplaymode(int mode);

// ---------------------------------------------------------------- pieces, for drivers and tests
int gamelevelkind();         // leveltype of gamelevel: 1 match-3, 2 adventure, 3 hidden object, 0 none
int levelhelptopic(int level);   // the help topic that opens at the start of a level, 0 none
int playboardsounds();       // plays the sounds the board queued in this frame
int developerkeys();         // F1..F4 of developer mode
int hudcounterbox(int box, int &x, int &w);   // box 1..4 of the counters at this width: x and w
int hudtilescleared();       // the cleared-tiles count the HUD shows (0..specialcount)
int hudfishesshown();        // the freed fish the HUD shows (0..ordertarget)
int hudtimeshown();          // the level clock the HUD shows, in seconds
