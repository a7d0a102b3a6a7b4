// Globals and functions of other game modules that the board reads or calls. Each module will
// declare them in its own header; until then they are declared here and have weak definitions
// in placeholders_board.cpp.
#pragma once
#include "platform/platform.h"
#include "game/gamescreen.h"   // gameframe
#include "game/placeholders_players.h"   // gamelevel
#include "game/win.h"          // wincounter

// particle pool (slots 1..1000)
extern int partkind[1001];
extern float partx[1001], party[1001], partvx[1001], partvy[1001];
extern int partage[1001], partrot[1001];
extern int parttarget[1001], parttargetrow[1001], parttargetcol[1001];
int addparticle(float x, float y, int kind, float vx, float vy);
int addbubbleburst(float x, float y, int count, int sound);
int addoilsplash(int x, int y);
int addstarburst(int x, int y, int colour);
int clearparticles();
int draweff();

// fish swarm and the order-fish pictures
int addfish(int x, int y, int layer, int kind, int key);
extern Image fishimages[21][11];
extern Image orderbubbleimages[4];
extern Image pofbubbleimage, zombieflareimage, echoflareimage;

// power-up bar
extern int powerupactive;   // 1 in a frame in which a power-up runs
extern int puactive[7];     // per power-up 1..6, its running counter
extern int pu1recent, pu4recent, pu6recent;


// main menu's static images
extern Image collimage;     // the pointer spot for picking, handle at its top-left
