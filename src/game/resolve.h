// Resolving a selection: removing its items, clearing tiles, breaking stones and chains,
// exploding bombs, making a new bomb and serving the order fish.
#pragma once

extern int bombmade;         // 1 once the current resolve has made a bomb
extern int bombsthisframe;   // bombs exploded in the current frame
// Sounds queued in this frame (screen x of the last such event, -1 none) and tile counts.
extern int dirtsoundx, lavasoundx, oilsoundx, stonesoundx, chainsoundx;
extern int dirtsoundcount, lavasoundcount;

int resolvechain();
int clearspecial(int item);
int clearcellspecial(int cell);
int breakstone(int item);
int breakchain(int item);
int explodebomb(int item, int source, int level);

// pieces
int bombradius(int level);    // 50, 80, 110, 140, 170 for levels 0..4, else 0
int clearsoundqueue();        // the five sound positions -1, the two counts 0
