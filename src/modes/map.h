// Adventure map.
#pragma once
#include "platform/platform.h"

extern Image starimages[5];   // 1..4: "data\game\starK.png", loaded at start-up (also drawn by the win sequence)

int loadmapstuff();
int loadmappoints();
int instadventuremap();
int showadventuremap();
