// Fish swarm: decorative fish in four depth layers, and the order fish that swim off the board.
#pragma once
#include "platform/platform.h"

// ---------------------------------------------------------------- the pool, slots 1..100 (key fishkind)
extern int fishkind[101];          // 0 free; 1..16 the kind (pictures and motion)
extern float fishx[101], fishy[101];   // position, the picture centred on it
extern int fishdir[101];           // +1 swims right, -1 left
extern float fishspeed[101];       // horizontal speed before the depth factor
extern float fishtargetspeed[101]; // the speed fishspeed eases toward; decays 2 % a frame
extern float fishvspeed[101];      // vertical speed before the depth factor
extern float fishtilt[101], fishtargettilt[101];
extern int fishframe[101];         // swim frame 1..4
extern int fishdepth[101];         // layer 7..10: order, scale and speed factor depth x 0.1
extern int fishkey[101];           // 0 ambient or served order fish, 1 lost order fish

// ---------------------------------------------------------------- static pictures (centred)
extern Image fishimages[21][11];   // [kind][frame 1..4], kinds 1..4, 7, 8, 13..16
extern Image orderbubbleimages[4]; // 1..3 by order size
extern Image pofbubbleimage;       // a wish bubble
extern Image zombieflareimage;     // impatient order fish, levels 23..49
extern Image echoflareimage;       // impatient order fish, levels 100..121

int loadfishes();
int clearfishes();
int addfish(int x, int y, int depth, int kind, int key);   // returns the slot used, 0 none
int spawnambientfishes();
int drawfishes(int key);

// ---------------------------------------------------------------- pieces, for tests
int movefish(int i);               // one motion step of slot i
int soilboard(float x, float y);   // a lost fish at (x, y) may turn nearby tile-less cells into dirt
