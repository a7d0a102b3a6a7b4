// Level catalogue and starting a level.
#pragma once

// Catalogue of levels 1..200, built once at start-up by instlevels.
extern int leveltype[201];       // 1 match-3, 2 adventure scene, 3 hidden-object scene
extern int levelscene[201];      // running number among the levels of its kind (level file, scene)
extern int levellimits[201][4];  // star time limits in seconds: [l][1] 0, [l][2] 210, [l][3] 180

extern int chosenlevel;          // the level about to be played (set by the caller of startlevel)

int instlevels();                // fills the catalogue; returns 0
int startlevel(int level);       // story screen for the 24 story levels, else the game screen; returns 0
