// Globals and functions of other game modules that the board reads or calls. Each module will
// declare them in its own header; until then they are declared here and have weak definitions
// in placeholders_board.cpp.
#pragma once
#include "platform/platform.h"
#include "game/gamescreen.h"   // gameframe
#include "game/placeholders_players.h"   // gamelevel
#include "game/win.h"          // wincounter
#include "game/particles.h"    // the particle pool
#include "game/fishswarm.h"    // addfish and the order-fish pictures
#include "menus/menu.h"        // collimage
#include "game/powerbar.h"     // the power-up state


