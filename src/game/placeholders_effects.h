// Globals of the power-up bar that the particle kinds read. The bar will declare them in its own
// header; until then they are declared here and have weak definitions in placeholders_effects.cpp.
#pragma once

extern int puchargex[7][4];   // per power-up 1..6, the position of each charge icon 1..3
extern int puchargey[7][4];
extern int pumaxcharges[7];   // per power-up 1..6, the most charges it holds
