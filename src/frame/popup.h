// Popup frame.
#pragma once
#include <string>

extern int popup;          // id of the open popup; 0 none
extern int popupopen;      // opening level 0..16
extern int popupstate;     // 1 opening, 2 closing
extern int buttongroup;    // the button group that may react
extern int draggingsound;  // 1 while the sound volume knob is dragged
extern int draggingmusic;  // 1 while the music volume knob is dragged

int openpopup(int id);
int showpopup();
float drawpopupsmall(int x, float y, const std::string &title);   // returns the bobbing centre y
float drawpopupmedium(int x, float y, const std::string &title);  // returns the bobbing centre y
