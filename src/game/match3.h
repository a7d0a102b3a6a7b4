// The match-3 frame and the board drawing, and the small preview board of the map's tooltip.
#pragma once

extern int hudhelpshown;   // 1 once the HUD help was shown in this level (set by its popup)

int playmatch3();
// The board's rule steps of a frame, up to resolving the selection (hazards, gravity, the input of
// the player's mode, move search, lines, swap watchdog, shock ring, resolve); 0 while a win runs.
int match3boardupdate();
int boardxforwidth(int width);   // -16, 112 or 155; any other width keeps boardx
int match3won();                 // 1 when no tile is left and enough fish were served
int drawcells();
int drawitems();
int draw_map_match3(int x, int y);
