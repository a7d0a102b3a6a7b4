// Game screen, HUD and play modes.
#pragma once

extern int gameframe;   // frames of the running level, 0 at set-up

int instgame();
int showgame();
