// Weak stand-ins for what the power-up bar needs from modules that are not written yet. A real
// definition anywhere in the program replaces each of them.
#include "game/placeholders_powerups.h"

#define WEAK __attribute__((weak))

// placeholder: game images (none until their loader exists)
WEAK Image pushellimages[7];
WEAK Image pufaceimages[7][3][10];
WEAK Image pusignimages[5];
