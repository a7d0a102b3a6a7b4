// Particle pool, bubbles and effect images.
#include "game/particles.h"

// placeholder: effect images are not loaded yet.
int loadeffects() { return 0; }

// placeholder: particles come with the level screen; nothing is spawned yet.
int addparticle(float x, float y, int kind, float vx, float vy) { return 0; }
