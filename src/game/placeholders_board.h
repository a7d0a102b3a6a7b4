// Globals and functions of other game modules that the board reads or calls. Each module will
// declare them in its own header; until then they are declared here and have weak definitions
// in placeholders_board.cpp.
#pragma once
#include "platform/platform.h"
#include "game/gamescreen.h"   // gameframe
#include "game/placeholders_players.h"   // gamelevel
#include "game/win.h"          // wincounter
#include "game/particles.h"    // the particle pool
#include "menus/menu.h"        // collimage

// fish swarm and the order-fish pictures
int addfish(int x, int y, int layer, int kind, int key);
extern Image fishimages[21][11];
extern Image orderbubbleimages[4];
extern Image pofbubbleimage, zombieflareimage, echoflareimage;

// power-up bar
extern int powerupactive;   // 1 in a frame in which a power-up runs
extern int puactive[7];     // per power-up 1..6, its running counter
extern int pu1recent, pu4recent, pu6recent;

