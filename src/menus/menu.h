// Main menu, and the shared interface images loaded at start-up.
#pragma once
#include "platform/platform.h"

// Static interface images (loadmenustuff), kept for the run.
extern Image collimage, coll2image, coll3image;
extern Image textfieldimage, tooltipimage;
extern Image popupmediumimage, popupbigimage, popupsmallimage;
extern Image optionstrackimage, checkboximage, checkmarkimage;
extern Image helparrowimage, ninerimage;
extern Image helptileimage, helpstoneimage, helplavaimage, helpchainimage, helpoilimage;
extern Image uidown1024, uidown1280, uidown1366;
extern Image uiup1024, uiup1280, uiup1366;
extern Image fieldimage1024, fieldimage1280, fieldimage1366;
extern Image gameuidown1024, gameuidown1280, gameuidown1366;
extern Image blackimage;
// Menu images of the popups (loadmenustuff_dynamic).
extern Image scoresimage, playerbarimage, playermenuimage, createplayerimage;

// Menu state.
extern float menubuttony[4];
extern float menubuttontarget[4];
extern int menubottomy;
extern int screenframes;     // frames since the menu was entered
extern int previousscreen;   // the screen shown before the current one (defined with the screens)

int loadmenustuff();
int loadmenustuff_dynamic();
int deletemenustuff_dynamic();
int instmenu();
int showmenu();
int drawwelcome(int x, float y);
int openplayerpopup();
int createfirstplayer();

// A current player with an empty name is no player anywhere in the menu.
bool menuhasplayer();
int menusideoffset();   // x of the bottom row's outer buttons from the screen's edges
