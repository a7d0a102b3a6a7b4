// Options, credits and ranking popups.
#pragma once
#include <string>

// Ranking rows 1..12, rebuilt by makeranking.
extern std::string rankname[13];
extern int ranklevel[13];    // levels completed; -1 an empty row
extern int rankscore[13];

int showoptions();
int showcredits();
int showranking();
int makeranking();

// Pieces of the options popup, for tests.
int optionboxmode(int box);             // the display mode box 1 or 2 asks for; 0 when the box is hidden
int optionboxshown(int box);            // 1 when box 1..5 is drawn
int optionboxposition(int box, float &dx, float &dy);   // offset from the panel's centre
int optionboxchecked(int box);          // 1 when the check mark shows
int optionboxclick(int box);            // the box's action (nothing when its state already holds)
