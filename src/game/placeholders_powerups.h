// Images of other game modules that the power-up bar and the power-ups draw. Each module will
// declare them in its own header; until then they are declared here and have weak definitions
// in placeholders_powerups.cpp.
#pragma once
#include "platform/platform.h"

// game images (loaded on entering a match-3 level)
extern Image pushellimages[7];          // 1..6: the shell behind each creature
extern Image pufaceimages[7][3][10];    // [power-up][1 eye frames 1..3, 2 action frames 1..K][frame]
extern Image pusignimages[5];           // 0..4: the upgrade level signs
