// Trophy room (SCREEN_TROPHIES): the current player's trophies 1..18 on three pages of six, each on a
// small plaque with its picture and name, a lock over those not yet won. Trophies won since the
// last visit are unlocked in front of the player with a burst.
#pragma once
#include "platform/platform.h"

extern Image trophyimages[21];   // 1..20: "data\/trophies/tN.png", centred (also drawn by the win sequence)
extern Image trophylockimage;    // "data\/trophies/lock.png", centred; loaded while the room is set up
extern float trophyx[19];        // 1..18: the place of trophy t on the strip of pages
extern float trophyy[19];
extern int trophypage;           // 1..3
extern float trophyscroll;       // horizontal offset of the strip, eased toward -1300 x (page - 1)
extern int trophyframe;          // frames since the room was entered
extern int trophyfromgame;       // 1 when the room was entered from the game screen
extern int trophyunlocked;       // 1 in a frame in which a trophy began its unlock

int loadtrophies();
int loadtrophystuff_dynamic();
int deletetrophystuff_dynamic();
int insttrophies();
int showtrophies();

// pieces, for tests and tools
int trophyentrypage(int player);   // the page of the highest newly won trophy of 1..18, else 1
int settrophyplaces();             // fills trophyx / trophyy
