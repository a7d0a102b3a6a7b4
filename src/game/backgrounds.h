// Game images and backgrounds: the power-up images of a match-3 level, and the one background
// picture behind the menu, the loading screen, the game, the stories and the trophy room.
#pragma once
#include <string>
#include "platform/platform.h"

// ---------------------------------------------------------------- power-up images (none until loaded)
extern Image pushellimages[7];          // 1..6: "data\pu\puN\pushell.png"
extern Image pufaceimages[7][3][10];    // [power-up][1 eyes 1..3, 2 action frames 1..K][frame]
extern Image pusignimages[5];           // 0..4: the upgrade level signs
extern const int puactionframes[7];     // K per power-up 1..6: 7, 7, 6, 6, 7, 3

// ---------------------------------------------------------------- background
extern int currentbg;        // number of the background loaded last, 0 none; -99 after the adventure scenes
extern Image bgimage;        // "data\bg\bgN\bg.jpg", whole
extern Image bgstrips;       // the same picture as 192 strips of 1366 x 4 (strip s = rows 4s..4s+3)
extern Image hobg16image;    // background 16 of hidden-object scene 8, whole and as strips;
extern Image hobg16strips;   // loaded and freed by the hidden-object scene, drawn here
extern int bgloadcount;      // backgrounds loaded since start-up (tests, benchmark)

int loadgamestuff_dynamic();
int deletegamestuff_dynamic();
// scr: the screen the background is for (a SCREEN_ code from frame/screens.h); bg: the
// background number a story or the trophy room asks for; force 1 loads even when that
// background is the current one.
int loadgamebg_dynamic(int scr, int bg, int force);
int deletegamebg_dynamic();
int drawgamebg();

// ---------------------------------------------------------------- pieces, for callers and tests
int levelbackground(int level);          // background of a level by the table, 0 for none
int choosegamebg(int scr, int bg);       // the background loadgamebg_dynamic would choose now
std::string gamebgpath(int n);           // "data\bg\bgN\bg.jpg"
// The waving stack of 192 strips, centred at x (plus the wave), strip s at height 4s.
int drawbgstrips(Image strips, float x);
