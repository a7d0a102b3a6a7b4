// Test-only level entry for the headless runner: a test player is selected (or made) and a
// level is entered on the game screen directly, the way the map starts a level without a story.
#pragma once

bool testlevelcanstart();     // a screen is showing from which a level can be started
int starttestlevel(int level);    // selects or makes the test player and requests the game screen
bool testlevelentered();      // the game screen has been set up and runs
int testplayer();             // the slot starttestlevel selects or makes
