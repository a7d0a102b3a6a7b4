// Hazards (lava and oil), the move search with hints and the rescue bomb, and the shock ring.
#pragma once

extern int lavacells;        // lava cells counted by the previous run of spreadhazards
extern int idleframes;       // frames since the last player action
extern int hinta, hintb, hintc;   // the move found by the latest search, 0 none
extern int hintdir;          // mode 3: the way to move hinta (1 right, 2 left, 3 down, 4 up)
extern int rescuebombused;   // 1 once the rescue bomb was given, until a bomb explodes
extern int shockring;        // radius of the shock ring, 0 none

int spreadhazards();
int checkmoves();
int checkswapmoves();
int doshockwave();
int drawshockring();            // the ink ring over the board while the shock ring runs
const int SHOCKRINGBLOBS = 40;   // ink blobs on the ring

// pieces
int checkframe();            // 1 in a frame in which the search, the hint and the rescue act
