// Weak stand-ins for what the backgrounds and the fish swarm need from modules that are not
// written yet. A real definition anywhere in the program replaces each of them.
#include "game/placeholders_scenery.h"

#define WEAK __attribute__((weak))

// placeholder: story engine
WEAK int storynr;
// placeholder: adventure and hidden-object scenes
WEAK int adventuresolved;
