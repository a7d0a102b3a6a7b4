// Adventure scenes: the painted point-and-click levels, their hint line and the completion
// counter. Scene 3 (the waste) lives in modes/scene3.
#pragma once
#include <string>
#include "platform/platform.h"

// ---------------------------------------------------------------- images
extern Image adventurehintpanel;                 // "data\ui\adhohelp.png"
extern Image adventureui1024, adventureui1280, adventureui1366;   // the HUD's bottom bars
extern Image adventurebgimage;                   // the scene's picture, handle (0, 0)
extern Image adventureimages[13][3];             // [object 1..12][1 normal, 2 glowing]
extern Image adventurefront[3];                  // foregrounds 1..2
extern Image speakerimg[11][11];                 // companion fish [slot][frame], shared with the stories

// ---------------------------------------------------------------- hint line and completion
extern int hintframe;        // 0 no hint, else frames since the hint started
extern int hintnumber;       // hint 1..8 of the scene
extern int hintframes;       // how long the hint stays
extern int adventuresolved;  // 0 unsolved; 100 at the solution, then +1 per frame; the end panel at 150

// ---------------------------------------------------------------- scene 1: the crowbar and the rock
extern int crowbarstate;     // 0 lying, 1 carried, 101..180 levering
extern int crowbarx, crowbary, crowbarangle;
extern float rockx, rocky;   // shared with scene 2's small rock
extern int rockstate;        // scene 1: 0 still, -1 lever set, -2..-130 rolling, -131 gone; scene 2: 0 lying, 1..200 rolling

// ---------------------------------------------------------------- scene 2: the dynamite and the big rock
extern int dynamitex, dynamitey, dynamitestate;   // 0 lying, 1 carried, 100 used
extern float bigrockx, bigrocky;
extern int bigrockstate;     // 0 standing, 1..180 toppling
extern int lavafade;         // 0..40
extern int lavax, lavay;

// ---------------------------------------------------------------- scene 4: the wheels and the bucket
extern int wheel1state, wheel2state;   // 0 lying, 1 carried, 2..100 turning, 100 done
extern int wheel1x, wheel1y, wheel2x, wheel2y;
extern int axle1x, axle1y, axle2x, axle2y;
extern int bucketstate;      // 0 lying, 1..89 flying away, 90 gone
extern int bucketx, buckety;

// ---------------------------------------------------------------- the hidden-object scene's counters
// (reset here for every adventure level; owned by the hidden-object scenes)
extern int hoeditlastheld, hinttimer, hintstate, hinthover, hintcircle;

int loadadventurestuff_dynamic();
int deleteadventurestuff_dynamic();
int prepareleveladventure();
int startadventurehint(int hint, int frames);
int drawadventurehint();
int showadventure();
int adventurescene1();
int adventurescene2();
int adventurescene4();

// ---------------------------------------------------------------- pieces, for the scenes and tests
int adventurescene();              // the scene number 1..4 of the running level, 0 none
std::string adventurehinttext(int hint);   // game text 7, item hint + 8 (scene - 1)
bool adventurepanelshown();        // a scene start or end panel is showing
// A left click that acted on nothing gets the wrong-click outcome only when no popup, no panel
// and no button lies under it; returns 1 when the hint and the failure sound were given.
int adventurewrongclick(int hint, int frames);
// The pointer's mask over an object drawn at (x, y) under the current rotation.
bool adventurehover(Image img, float x, float y, Image mask);
