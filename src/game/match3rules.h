// The board steps of a match-3 frame in the order the game runs them, without drawing: for the
// level bot, the tests and any driver that plays a board headless.
#pragma once

// Sets a level up as entering the game screen does (level state, swap mode, the board).
// Returns boardstarted.
int match3rulesstart(int level);

// One frame: the game screen's frame counter and colour-group break-up, then the board steps
// (hazards, gravity, the input of the player's mode, move search, lines, swap watchdog, shock
// ring, resolve, orders), the state the board drawing keeps (tile count, glows, item ages,
// squash, shake, hint wobble, swap zoom), the mode keys and the particle pass.
int match3rulesframe();

// The board's rule steps up to resolving the selection (hazards, gravity, the input of the player's mode,
// move search, lines, swap watchdog, shock ring, resolve); 0 while a win runs. The drawn match-3 frame
// and match3boardsteps both run them.
int match3boardupdate();

// The board steps only, as the match-3 frame runs them (without the game screen's part).
int match3boardsteps();

// The state changes the cell and item drawing makes every frame, for runs that do not draw.
int match3drawstate();

// The mode keys and right click of the HUD: active from game frame 100 while no win runs.
int checkmodekeys();

int boardxforwidth(int width);   // -16, 112 or 155; any other width keeps boardx
int match3won();                 // 1 when no tile is left and enough fish were served
