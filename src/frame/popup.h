// Popup frame.
#pragma once
#include <string>
#include "platform/platform.h"

extern int popup;          // id of the open popup; 0 none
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
