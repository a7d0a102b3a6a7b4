// Particle pool, bubbles and effect images.
#pragma once

int loadeffects();
