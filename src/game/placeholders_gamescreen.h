// Globals and functions of the menus and the modes that the game screen, the win sequence and the
// match-3 frame read or call, declared in one place for them (each is defined by its own module).
#pragma once
#include "platform/platform.h"
#include "game/gamescreen.h"
#include "game/win.h"
#include "game/particles.h"
#include "game/fishswarm.h"
#include "menus/menu.h"
#include "game/powerbar.h"
#include "game/board.h"
#include "game/backgrounds.h"

// help popup
extern int helppage;
extern int helpfromgame;
// intro and loading screens
extern int developermode;
// adventure map
extern int hoverlevel;   // the level under the pointer (the tooltip's preview)
// the other screens' images
int deletemapstuff_dynamic();
int deletestorystuff_dynamic();
// hidden-object and adventure scenes, their start and end popups
int loadhiddenobjectstuff_dynamic();
int deletehiddenobjectstuff_dynamic();
int preparelevelhiddenobject();
int showhiddenobject();
int loadadventurestuff_dynamic();
int deleteadventurestuff_dynamic();
int prepareleveladventure();
int showadventure();
int drawadventurehint();
extern int adventuresolved;
extern int storynr;         // story 1..24 being shown
extern int sceneendpopup;   // non-zero while the scene end panel shows
extern int scenestartpopup;
extern Image houi1024, houi1280, houi1366;
extern Image adventureui1024, adventureui1280, adventureui1366;
