// Player popups: list, name entry, delete.
#pragma once

extern int previousplayer;   // the selection before New started a profile; restored by Cancel
extern int creatingplayer;   // 1 while the name entry makes the first profile from the main menu
extern int namelength;       // characters of the name being typed, 0..8
extern int nameerror;        // 0: the name check passes

int showplayerlist();
int showplayernameentry();
int showdeleteplayer();
int checkplayername();       // a blank name becomes the default name; returns 1

// Pieces of the name entry, for tests.
int namecharallowed(int code);   // 1 for a code 32..255 that font 1 draws
int typenamechar(int code);      // one typed code onto the current player's name; 1 for Enter
int firstfreeplayerslot();       // the lowest slot of 1..12 without a name, -1 none
int startnewplayer();            // New in the list: the lowest free slot becomes a fresh profile; 1 done
int deletecurrentplayer();       // Yes in the delete popup; 1 when a named profile is left
