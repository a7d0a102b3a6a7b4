// Board model of a match-3 level: cells, items, level files, board set-up and the map preview.
#pragma once
#include <string>
#include "platform/platform.h"

// ---------------------------------------------------------------- cells 1..200 (key cellon)
extern int cellon[201];         // 1 cell in use, 0 free slot
extern int cellx[201], celly[201];   // board position
extern int celltile[201];       // 0 none, 1 dirt, 2 lava, 3 oil
extern int cellstone[201];      // 1 stone cell until its stone is broken
extern int cellchain[201];      // 1 chain cell: the item made on it at set-up is chained
extern int cellfish[201];       // 1 trapped-fish start cell
extern int cellborder[201];     // border piece 0..24
extern int celltop[201];        // 1 when no cell lies directly above
extern int cellitem[201];       // item resting in the cell, 0 none (relinked every frame)
extern int cellrefill[201];     // refill counter of a top cell
extern int cellhover[201];      // glow countdown under the pointer or the shine
extern int cellinpath[201];     // selection glow 0..5
extern int cellarrow[201];      // arrow 0..8 shown on the cell
extern int celllavatimer[201], celloiltimer[201];

// ---------------------------------------------------------------- items 1..150 (arrays of 201; key itemtype)
// Item types. Types 1..998 are playing items; a trapped fish of kind k has type ITEM_FISH_FIRST - 1 + k.
constexpr int ITEM_NONE = 0;          // a free slot
constexpr int COLOUR_FIRST = 1;       // the five colours, 1..5
constexpr int COLOUR_LAST = 5;
constexpr int ITEM_STONE = 7;
constexpr int ITEM_BOMB = 10;
constexpr int ITEM_FISH_FIRST = 13;   // trapped fish of kinds 1..6
constexpr int ITEM_FISH_LAST = 18;
constexpr int ITEM_FLOOR = 999;       // the marker under the bottom cells that stops falling items
extern int itemtype[201];       // ITEM_NONE, a colour, ITEM_STONE, ITEM_BOMB, a trapped fish or ITEM_FLOOR
extern int itemx[201], itemy[201];
extern int itemcell[201];       // cell it rests in, 0 while between cells
extern int itemfalling[201];
extern int itemage[201];
extern int itemsquash[201];     // -1 in the air, 12 on landing, counting down
extern int itemshake[201];
extern int itemselected[201];
extern int itembombdone[201];
extern int itemchained[201];
extern int itemhint[201];
extern int itemborn[201];       // serial number of the item's making (tells a reused slot from its old item)
extern int itembornserial;      // the last serial given

// ---------------------------------------------------------------- other board state
extern int levelmap[301];       // cell codes of the level file read last
extern int tilesleft;           // dirt, lava and oil cells on the board
extern int specialcount;        // dirt, lava and oil codes of the level file
extern int boardx;              // horizontal board offset on screen: -16, 112 or 155
extern int boardstarted;        // 1 when the last set-up built a board that can be won

// ---------------------------------------------------------------- preview board 1..200 (key previewcellcode)
extern int previewcellx[201], previewcelly[201];
extern int previewcellcode[201];
extern int previewcelltile[201];
extern int previewcellfish[201], previewcellstone[201], previewcellchain[201];
extern int previewcellborder[201];
extern int previewcellitem[201];

// ---------------------------------------------------------------- board images
extern Image borderimages[25];
extern Image ninerimage, borderimage, helptileimage, previewcellimage;
extern Image dirtimage, chainimage;
extern Image lavaimages[9];
extern Image shadowimage, oilimage, cellimage, cellmaskimage, cellmarkimage, cellglowimage, coinimage;
extern Image itemimages[21];
extern Image arrowimages[9];
extern Image wasteimages[6];

// ---------------------------------------------------------------- operations
int loadmatch3stuff();
int addcell(int x, int y, int on, int tile, int fish, int stone, int chain);   // the cell, 0 when full
int additem(int x, int y, int type, int falling, int cell);                     // the item, 0 when full
int addpreviewcell(int x, int y, int code, int tile, int fish, int stone, int chain);
int getordertarget(int level);
// Builds the board of gamelevel. Returns boardstarted: 0 when the board could never be won
// (no order fish), in which case the board is left empty.
int preparelevelmatch3();
int makeno3groups();
int preparelevelpreview(int n);
int randomcolour();
int randomcolour_preview(int n);

// ---------------------------------------------------------------- pieces, for the frame, tests and tools
std::string levelfilepath(int n);   // "data\levelz/lvlaNNN.lvl"
// Reads level file n into levelmap. Missing values (a missing or short file) read as no cell
// and are reported on standard output. Returns the number of values the file held (0..300).
int readlevelfile(int n);
int findcell(int x, int y);         // the cell in use at a board position, 0 none
int isplayingitem(int i);           // 1 for a slot holding an item of type 1..998
int knownitemtype(int type);        // 1 for the types above (ITEM_NONE .. ITEM_FLOOR)
int savedboardvalid(int p);         // 1 when player p's saved board may be restored
int savedgameresumable(int p);     // 1 when player p's saved level can go on: a valid board and a fish to serve
int boardplayer();                  // currentplayer, or 0 (a scratch slot) when none is selected
int counttiles();                   // recounts tilesleft from the cells in use; returns it
int itemcount();                    // playing items on the board (types 1..998)
int borderpiece(int n, int s, int w, int e, int ne, int se, int sw, int nw);   // 0..24
// Every sound of the board goes through boardsound (PlayS); a driver or a test may watch them.
extern void (*boardsoundhook)(int slot, int x);
void boardsound(int slot, int x);
// A replacement for the colour generator (tests); nullptr uses the random generator.
extern int (*randomcolourhook)();
