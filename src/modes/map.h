// Adventure map.
#pragma once

int loadmapstuff();
int loadmappoints();
int instadventuremap();
int showadventuremap();
