// Globals and functions of other modules that the backgrounds and the fish swarm read or call.
// Each module will declare them in its own header; until then they are declared here and have
// weak definitions in placeholders_scenery.cpp.
#pragma once

// story engine
extern int storynr;            // story 1..24 being shown
// adventure and hidden-object scenes
extern int adventuresolved;    // 0, or frames since the scene was solved
// board model and particle pool
#include "game/board.h"
#include "game/particles.h"
