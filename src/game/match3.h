// The match-3 frame and the board drawing, and the small preview board of the map's tooltip.
#pragma once

extern int hudhelpshown;   // 1 once the HUD help was shown in this level (set by its popup)

int playmatch3();
int drawcells();
int drawitems();
int draw_map_match3(int x, int y);
