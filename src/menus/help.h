// Help popup (POPUP_HELP): fifteen illustrated pages with example boards, leafed through with Prev and
// Next when opened from the game menu, or a single page (pages 1-2 and 7-8 linked) at the start
// of a level that brings something new.
#pragma once

extern int helppage;       // the page shown, 1..15 (the main menu and the trophy room reuse it)
extern int helpfromgame;   // 1 when the game menu opened the help, 0 when a level start did
// Page links, rebuilt every frame for pages 1..15: -1 button hidden, 0 shown dimmed, 1 active.
extern int helpprevlink[16];
extern int helpnextlink[16];

int showhelp();
// One 3 x 3 example board centred at (x, y). exampleboard holds 40 values: 9 item codes, 9 mark
// flags, 9 tile codes (cells 1..9 row by row), 12 link codes (1-2, 2-3, 1-4, 2-5, 3-6, 4-5, 5-6,
// 4-7, 5-8, 6-9, 7-8, 8-9), 1 cursor cell. Leaves the alpha as it found it and the scale at 1.
int drawhelpgrid(int x, float y, const int *exampleboard);

// pieces, for tests and tools
int sethelplinks();                                   // fills helpprevlink / helpnextlink
int helppagecount();                                  // 15
// The example boards of a page: n-th board (1..) into exampleboard[40] and its centre offset
// from the screen centre; returns 0 when the page has fewer boards.
int helpboard(int page, int n, int *exampleboard, int &dx, int &dy);
