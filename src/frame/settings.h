// User-data folder and settings file.
#pragma once
#include <string>

extern std::string userpath;   // the user-data folder with a trailing backslash
extern int userpathcreated;    // 1 when the folder had to be made at this start

// The ten settings, in file order.
extern int fullscreen;         // 1 fullscreen, 0 window
extern int graphicsmode;       // display mode 1..6
extern int musicvolume;        // 0..280
extern int soundvolume;        // 0..280
extern int currentplayer;      // player slot 1..15, -1 none
extern int setting6;           // kept and written back
extern int gamecursor;         // 1 game cursor image, -1 system pointer
extern int levelhelp;          // 1 the per-level help opens when a level starts
extern int setting9;           // kept and written back
extern int animatedbackground; // 1 animated, -1 plain

std::string getspecialfolder(int csidl); // special folder with a trailing backslash, "" when not found
void makepath();
void loadsettings();
void savesettings(int defaults);         // defaults 1: reset the ten settings first

// Pieces of the settings handling, for tests.
void setdefaultsettings();               // the ten settings to their defaults
void normalisesettings();                // repairs values no control of the game could set
std::string settingsfiletext();          // the file as it would be written now
