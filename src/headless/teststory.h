// Test-only story entry for the headless runner: `story N` selects (or makes) the test player,
// sets the chosen level to story N's level and starts that level the way the map does, which
// plays the story first.
#pragma once

int storytestlevel(int story);   // the level story 1..24 comes before, 0 for none
int startteststory(int story);
bool teststoryentered(int story);
