// Adventure scene 3: two fields of sludge swept away with the broom and nine pieces of rubbish
// clicked away; when enough is clean three fish groups come back and the scene is solved.
#pragma once
#include "platform/platform.h"

extern int scene3cells[5][129][129];   // [field][row][column]: 1 dirty, 2..89 flying away, 90+ cleaned
extern int scene3gridsize;             // cell size in pixels (16)
extern int scene3item[11];             // pieces 1..9: 0 lying, 1..90 flying away
extern int scene3glow[11];             // pieces 1..9: hover glow 0..11
extern int broomswing;                 // 0 at rest, 1..100 swinging
extern int scene3cleaned;              // per cent of the sludge cells cleaned
extern int scene3release;              // fish release counter: 0, then +1 per frame
extern Image broomimage, broomshadeimage;
extern Image adventuregrid[3];         // the two sludge fields, 1024 cells of 16 x 16 each

int adventurescene3();
int loadscene3images();     // by loadadventurestuff_dynamic for scene 3
int deletescene3images();

// ---------------------------------------------------------------- pieces, for the scene and tests
bool scene3valid(int field, int row, int column);   // the cell belongs to the sludge shape
int scene3cellx(int field, int column);             // centre of a cell on the screen
int scene3celly(int row);
float scene3glint(int frame);                       // the 14-frame shimmer every 700 frames
int scene3countcleaned(int &valid);                 // cleaned cells; valid gets the number of valid cells
extern const int scene3piecex[10], scene3piecey[10];   // pieces 1..9 in the 1366 layout
