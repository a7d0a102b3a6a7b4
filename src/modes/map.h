// Adventure map: five sections of level points over painted sea maps, the points file, the bar.
#pragma once
#include <string>
#include "platform/platform.h"

extern Image starimages[5];   // 1..4: "data\game\starK.png", loaded at start-up (also drawn by the win sequence)

// Map points: sections 1..5, slots 1..100 (index 0 and sections 6..10 unused).
extern int mappointx[11][101];      // x in the full-width map picture (1366 x 768)
extern int mappointy[11][101];
extern int mappointtype[11][101];   // 0 no point; 1 match-3, 3 hidden object, 5 adventure
extern int mappointglow[11][101];   // hover glow 0..22
extern int mappointcount[11];       // points of each section (the editor appends after it)
extern int sectionpoints[11];       // points of each section when the file was read
extern int sectionend[11];          // [0] 0, [s] = sectionpoints[1] + ... + sectionpoints[s]

// Screen state.
extern int mapsection;       // section shown, 1..5
extern int mapslideclock;    // 0 idle, else the frame 1..39 of a section change
extern int mapslidetarget;   // the section a running change leads to
extern int hoverlevel;       // level of the last point under the pointer (0 until the first hover)
extern int hoverslot, hoverx, hovery;
extern int mapeditor;        // 1 editor on, -1 off
extern float mapscalex, mapscaley;             // map picture -> logical screen
extern float mapmousescalex, mapmousescaley;   // logical screen -> map picture

// Images of the map screen.
extern Image maparrow;
extern Image mappointimages[7];   // 1..6: pairs (1,2) (3,4) (5,6), odd not reached, even reached
extern Image mapbgimage;
extern Image mappreviewimage, mappreviewobjectimage;

// Where the points file lives (the game's data folder; tests point it elsewhere).
extern std::string mappointspath;
extern int mappointssaved;   // 1 when the last savemappoints wrote the file, 0 when the write failed

int loadmapstuff();
int loadmapstuff_dynamic();
int deletemapstuff_dynamic();
int loadmapbg_dynamic(int section);
int deletemapbg_dynamic();
int drawmapbg();
int loadmappoints();
int savemappoints();
int addmappoint(int x, int y, int type);
int clearmappoints();
int instadventuremap();
int showadventuremap();
int drawmappoints(float alpha);
int showmapui();

// The section a player with this progress sees on entering the map.
int mapsectionforprogress(int progress);
