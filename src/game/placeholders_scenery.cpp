// Weak stand-ins for what the backgrounds and the fish swarm need from modules that are not
// written yet. A real definition anywhere in the program replaces each of them.
#include "game/placeholders_scenery.h"

#define WEAK __attribute__((weak))

// placeholder: story engine
WEAK int storynr;
// placeholder: adventure and hidden-object scenes
WEAK int adventuresolved;
// placeholder: board model
WEAK int cellon[201];
WEAK int cellx[201], celly[201];
WEAK int boardx;
// placeholder: particle pool
WEAK int addbubbleburst(float x, float y, int count, int sound) { return 0; }
WEAK int addstarburst(int x, int y, int colour) { return 0; }
