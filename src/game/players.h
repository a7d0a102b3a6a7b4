// Player profiles, player files ("playersN.ppp") and best times ("besttimes.ppp").
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------- the profile record, slots 1..15
extern std::string playername[17];   // at most 8 characters; "" marks an empty slot
extern int playerid[17];             // 0..100000; -9999 for a slot never used
extern int playerlevel[17];          // the level the player is on or last chose (0 = fresh)
extern int playerprogress[17];       // the newest level reached
extern int playermode[17];           // match-3 play mode 1 path, 2 group, 3 swap
extern int playerresume[17];         // 1 when the level in progress was saved during play
extern int playertime[17];           // level clock of the level in progress, seconds
extern int playerscore[17];          // total points
extern int playerlevelscore[17];     // levelscore kept with a resumable level
extern int playeritemsremoved[17];
extern int playerdirtcleared[17];
extern int playerlavaoilcleared[17];
extern int playerfishfreed[17];
extern int playerfishes[17];         // order fish served or lost in the level in progress
extern int playertilescleared[17];   // lifetime
extern int playeroilcleared[17];     // lifetime
extern int playermoves[17];          // lifetime
extern int playerstars[17][201];     // best stars 0..3 per level 1..200
extern int puused[17][7];            // per power-up 1..6
extern int pucharges[17][7];         // charges 0..3 per power-up 1..6
extern int playertrophies[17][31];   // 0 not won, 1 newly won, then counted up by the trophy room
extern int hostate[17][31];          // parts 1..30 of the hidden-object level in progress

// Carried in the file, never used otherwise.
extern int playerreserved1[17], playerreserved2[17], playerreserved4[17], playerreserved8[17];
extern int playerreserved9[17], playerreserved12[17], playerreserved16[17], playerreserved20[17];
extern int playerreserved22[17], playerreserved25[17], playerreserved26[17], playerreserved27[17];
extern int playerreserved29[17];

// Order slots 1..20 of each profile (the order fish of the level in progress).
extern int ordersize[17][23];        // wishes 1..3; 0 = empty slot
extern int orderx[17][23];
extern int ordery[17][23];
extern int orderwait[17][23];
extern int orderkind[17][23];        // fish picture kind
extern int orderwish[17][23][7];     // per wish: colour 1..5, 0 = filled
extern int orderdelivery[17][23][7]; // per wish: 1 while a delivery is on its way
extern int orderreserved5[17][23], orderreserved9[17][23], orderreserved10[17][23];
extern int orderreserved11[17][23], orderreserved13[17][23];
extern int orderwishreserved[17][23][7];

// The saved board of a resumable level, index 1..200 (a copy of the live board).
extern int savedtile[17][201];
extern int savedstone[17][201];
extern int savedchaincell[17][201];
extern int saveditemx[17][201];
extern int saveditemy[17][201];
extern int saveditemtype[17][201];
extern int saveditemchained[17][201];

extern int playerorder[17];          // rank 1..15 -> slot, by playerscore, highest first

// ---------------------------------------------------------------- best times, entries 1..200
extern int besttime[201];            // -1 = none
extern std::string besttimename[201];// at most 12 characters

// ---------------------------------------------------------------- operations
int loadplayers(int flag);           // 9999: first start, write 15 fresh files first; then read all 15
// mark 1: a save made during play (game menu, quit, suspend) that marks the running level
// resumable when the slot is the current player's and the level is still being played;
// mark 0: never marks (the level-end save, name entry, deletion).
int saveplayer(int slot, int mark);
int resetplayer(int slot);           // a fresh, empty slot in memory
int resetplayerprogress(int slot);   // a new game for an existing player, in memory
int reset_player_data_for_new_level();   // drops the in-level state of currentplayer
int sortplayers();                   // fills playerorder
int loadbesttimes(int flag);         // 9999: fresh table written, file not read
int savebesttimes();

// ---------------------------------------------------------------- pieces, for tests and tools
std::string playerfilename(int slot);                 // userpath + "playersN.ppp"
std::vector<uint8_t> playerfiledata(int slot);        // the file as saveplayer would write it now
std::string checkplayerfile(const std::vector<uint8_t> &data);  // "" when usable, else the reason
int takeplayerfile(int slot, const std::vector<uint8_t> &data); // a file into the slot, unchecked
int loadplayer(int slot);            // reads one slot; a missing or damaged file gives a fresh slot
int levelstillplayed();
// counter + by, held at the ends of 32 bits: the arithmetic on the profile's counters
int addsat(int counter, long long by);              // 1 when a save now would find the running level unfinished
