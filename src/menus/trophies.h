// Trophy room.
#pragma once
#include "platform/platform.h"

extern Image trophyimages[21];   // 1..20: "data\/trophies/tN.png", centred (also drawn by the win sequence)

int loadtrophies();
int insttrophies();
int showtrophies();
