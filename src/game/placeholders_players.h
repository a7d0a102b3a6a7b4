// Globals of other game modules that players, levels and points read. Each module will declare
// them in its own header; until then they are declared here and have weak definitions in
// placeholders_players.cpp.
#pragma once

#include "game/gamescreen.h"   // gamelevel
// scene end popup
extern int sceneendpopup;  // non-zero while the scene end panel shows
// board model (cells and items 1..200)
extern int celltile[201];
extern int cellstone[201];
extern int cellchain[201];
extern int itemx[201];
extern int itemy[201];
extern int itemtype[201];
extern int itemchained[201];
