// Main menu and the menu's static images.
#pragma once
#include "platform/platform.h"

extern int previousscreen;      // the screen before the current one was set up
extern int screenframes;        // frames since the menu was entered
extern Image blackimage;        // "data\ui\black.png": pause overlay and popup dimming
extern Image popupsmallimage;   // "data\ui\popupsmall.png"
extern Image popupmediumimage;  // "data\ui\popupmedium.png"

int loadmenustuff();
int instmenu();
int showmenu();
