// Globals and functions of other modules that the backgrounds and the fish swarm read or call.
// Each module will declare them in its own header; until then they are declared here and have
// weak definitions in placeholders_scenery.cpp.
#pragma once

// story engine
extern int storynr;            // story 1..24 being shown
// adventure and hidden-object scenes
extern int adventuresolved;    // 0, or frames since the scene was solved
// board model (cells 1..200); celltile comes with placeholders_players.h
extern int cellon[201];        // 1 cell in use
extern int cellx[201], celly[201];
extern int celltile[201];      // 0 none, 1 dirt, 2 lava, 3 oil
extern int boardx;             // horizontal board offset on screen
// particle pool
int addbubbleburst(float x, float y, int count, int sound);
int addstarburst(int x, int y, int colour);
