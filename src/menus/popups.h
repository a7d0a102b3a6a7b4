// Popup bodies: quit, continue, new game, restart, skip, game menu, HUD help.
#pragma once

// Written by the game menu's Help button (the help popup reads them).
extern int helppage;
extern int helpfromgame;
// Read by the skip popup: a solved scene or its end panel closes the level itself.
extern int adventuresolved;
extern int sceneendpopup;

int showquitconfirm();
int showcontinuegame();
int shownewgameconfirm();
int showrestartconfirm();
int showskipconfirm();
int showgamemenu();
int showhudhelp();

// The help page the game menu's Help button opens on a level.
int gamemenuhelppage(int level);
