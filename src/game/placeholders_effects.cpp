// Weak stand-ins for what the particle kinds need from modules that are not written yet. A real
// definition anywhere in the program replaces each of them.
#include "game/placeholders_effects.h"

#define WEAK __attribute__((weak))

// placeholder: power-up bar (charge icon positions and the charge limit of each power-up)
WEAK int puchargex[7][4];
WEAK int puchargey[7][4];
WEAK int pumaxcharges[7] = {0, 3, 3, 3, 3, 3, 3};
