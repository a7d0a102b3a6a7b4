// Power-up bar: the six power-up creatures along the bottom of a match-3 level, their
// unlocking, upgrades, slide-in, blinking, hover, the click that starts them, their charge
// icons and the trophy for six charged power-ups. The running power-ups are game/powerups.
#pragma once

// ---------------------------------------------------------------- slots 1..6 (live state of the level)
extern int pux[7];            // x of the slot, by screen width
extern int puy[7];            // y of the slot: slides up from screenh + 200 to screenh - 70
extern float pubob[7];        // vertical bob added when the creature is drawn
extern int puenabled[7];      // 1 when unlocked (recomputed every frame)
extern int pulevel[7];        // upgrade level 0..4 of power-ups 5 and 6
extern int puactive[7];       // 0 idle; 1 in the frame of the click, then the running power-up's counter
extern int puanim[7];         // idle: eye frame 1..3; running: the power-up's own frame counter
extern int puframes[7];       // idle eye frames (3)
extern int puhover[7];        // frames the pointer has rested on the slot, 0 when not
extern int pumaxcharges[7];   // charges a power-up can hold (3)
extern int puchargex[7][4];   // position of charge icon 1..3 of each slot, written every frame
extern int puchargey[7][4];

extern int powerupactive;     // 1 in a frame in which some power-up ran
extern int pu1recent, pu4recent, pu6recent;   // frames since the zap fired, the dynamite started
                                              // and the bomb exploded (0 idle, back to 0 at 100)
extern int pu6x, pu6y;        // the bomb creature while it follows the pointer

int drawpu();          // the bar's frame: after playmatch3, before the HUD
int drawpucharges();   // the charge icons: after the HUD
const int PUHOVERLIFT = 4;          // pixels a charged power-up rises under the pointer
const float PUHOVERSCALE = 1.06f;   // and its size then

// ---------------------------------------------------------------- pieces, for the actions and tests
int puunlockprogress(int i);        // playerprogress at which power-up i unlocks (0 always)
int puupgradelevel(int progress);   // upgrade level 0..4 of power-ups 5 and 6 at a progress
int puslotx(int i, int width, int old);   // x of slot i at a screen width; other widths keep old
int puhovered(int i);               // 1 when the pointer rests on slot i and the bar takes input
int puendpowerup(int i);            // ends power-up i: idle again, eyes at frame 1
int pucountstart(int i);            // one more use of power-up i for the current player
// Uses one charge of power-up i; with flash, the icon of that charge shrinks away where it stood.
int puusecharge(int i, int flash);
// The pick under the pointer of a board position (item or cell), with the pick mask and the
// pointer spot at scale 1 and rotation 0 (a plain square of one cell without the pictures).
int pupicked(int bx, int by);
