// Particle pool, bubbles and effect images.
#pragma once

int addparticle(float x, float y, int kind, float vx, float vy);   // returns the slot used
int loadeffects();
