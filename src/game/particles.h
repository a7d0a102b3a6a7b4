// Particle pool, bubbles and effect images.
#pragma once
#include "platform/platform.h"

// ---------------------------------------------------------------- particles 1..1000 (key partkind, 0 free)
extern int partkind[1001];        // the kind: image, motion, lifetime and end effect
extern float partx[1001], party[1001];    // logical screen position
extern float partvx[1001], partvy[1001];  // speed in pixels per frame
extern int partage[1001];         // age in frames as the kind counts it
extern int partrot[1001];         // rotation in degrees (direction of an oil splat)
extern int parttarget[1001];      // shots: the board cell or item flown at
extern int parttargetrow[1001];   // deliveries: order slot 1..20, -1 after arrival
extern int parttargetcol[1001];   // deliveries: wish 1..3 of that slot, -1 after arrival

// ---------------------------------------------------------------- background bubbles 1..99 (key bubbleactive)
extern int bubbleactive[101];     // 0 free, positive in use (counts the frames drawn)
extern float bubblex[101], bubbley[101];
extern int bubblelayer[101];      // depth 2..30: order, size, opacity and speed grow with it
extern int bubblesize[101];       // size class given by the caller

// ---------------------------------------------------------------- effect images (static, centred handles)
extern Image glowerimage, bombflareimage, bubbleimage, dynamiteimage, oilsplatimage;
extern Image fireimage;           // 12 frames of 50 x 70
extern Image glbimages[10];       // soft glows 1..9 (element 0 stays none)
extern Image gloimages[10];       // big glows 1..9
extern Image dirtimages[10];      // debris 1..9
extern Image effectstarimages[10];// stars 1..9

// ---------------------------------------------------------------- operations
int loadeffects();
int clearparticles();
// Takes the first free slot of 1..999; when all of them are busy, slot 1000 is taken whatever it
// holds. Returns the slot used.
int addparticle(float x, float y, int kind, float vx, float vy);
int addbubbleburst(float x, float y, int count, int sound);   // sound 2: slot 17, 1: slot 18
int addoilsplash(int x, int y);
int addstarburst(int x, int y, int colour);
int clearbubbles();
int addbubble(int x, int y, int size);
int drawbubbles();
// The per-frame pass: every live particle moves, ages, is drawn and freed by its kind's rule.
int draweff();

// pieces, for tests and tools
int countparticles();             // live particles (kind not 0)
int countbubbles();               // live background bubbles
