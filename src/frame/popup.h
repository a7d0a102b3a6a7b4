// Popup frame.
#pragma once
#include <string>
#include "platform/platform.h"

// The popups, by id. The ids are apart so that each body can be told from the others.
constexpr int POPUP_NONE = 0;           // no popup open
constexpr int POPUP_QUIT = 99;          // quit confirmation
constexpr int POPUP_OPTIONS = 100;      // volumes, display mode, pointer, background
constexpr int POPUP_CREDITS = 101;      // what the game is made with
constexpr int POPUP_HELP = 102;         // the illustrated help pages
constexpr int POPUP_PLAYERS = 103;      // the profile list
constexpr int POPUP_NEWPLAYER = 105;    // typing a new profile's name
constexpr int POPUP_DELETEPLAYER = 106; // deleting the current profile
constexpr int POPUP_CONTINUE = 107;     // continue: new game, the map, or back
constexpr int POPUP_RANKING = 111;      // the profiles furthest on
constexpr int POPUP_GAMEMENU = 298;     // the in-game menu
constexpr int POPUP_RESTART = 420;      // restart the level
constexpr int POPUP_NEWGAME = 432;      // start the profile over
constexpr int POPUP_SKIP = 550;         // skip an adventure or hidden-object scene
constexpr int POPUP_HUDHELP = 4370;     // the HUD help on the three play modes

extern int popup;          // id of the open popup (a POPUP_ code); POPUP_NONE none
extern int popupopen;      // opening level 0..16
extern int popupstate;     // 1 opening, 2 closing
extern int buttongroup;    // the button group that may react
extern int draggingsound;  // 1 while the sound volume knob is dragged
extern int draggingmusic;  // 1 while the music volume knob is dragged
// The frame's own pictures, loaded with the menu's static images (loadmenustuff).
extern Image popupmediumimage, popupsmallimage;
extern Image blackimage;   // the dimming layer's tile

int openpopup(int id);
int showpopup();
float drawpopupsmall(int x, float y, const std::string &title);   // returns the bobbing centre y
float drawpopupmedium(int x, float y, const std::string &title);  // returns the bobbing centre y
