// Particle pool, bubbles and effect images.
#include "game/particles.h"

// placeholder: effect images are not loaded yet.
int loadeffects() { return 0; }
