// Popup bodies: quit, continue, new game, restart, skip, game menu, HUD help.
#pragma once

int showquitconfirm();
int showcontinuegame();
int shownewgameconfirm();
int showrestartconfirm();
int showskipconfirm();
int showgamemenu();
int showhudhelp();

// The help page the game menu's Help button opens on a level.
int gamemenuhelppage(int level);
