// Board model of a match-3 level: cells, items, level files, board set-up and the map preview.
#pragma once
#include <string>
#include "platform/platform.h"

// Slot bounds: the cell and item arrays hold slots 1..BOARDSLOTS; items are only ever made in
// slots 1..ITEMSLOTS, so loops over playing items stop there. Cells lie CELLPITCH pixels apart.
constexpr int BOARDSLOTS = 200;
constexpr int ITEMSLOTS = 150;
constexpr int CELLPITCH = 48;

// ---------------------------------------------------------------- cells 1..BOARDSLOTS (key cellon)
extern int cellon[BOARDSLOTS + 1];         // 1 cell in use, 0 free slot
extern int cellx[BOARDSLOTS + 1], celly[BOARDSLOTS + 1];   // board position
extern int celltile[BOARDSLOTS + 1];       // 0 none, 1 dirt, 2 lava, 3 oil
extern int cellstone[BOARDSLOTS + 1];      // 1 stone cell until its stone is broken
extern int cellchain[BOARDSLOTS + 1];      // 1 chain cell: the item made on it at set-up is chained
extern int cellfish[BOARDSLOTS + 1];       // 1 trapped-fish start cell
extern int cellborder[BOARDSLOTS + 1];     // border piece 0..24
extern int celltop[BOARDSLOTS + 1];        // 1 when no cell lies directly above
extern int cellitem[BOARDSLOTS + 1];       // item resting in the cell, 0 none (relinked every frame)
extern int cellrefill[BOARDSLOTS + 1];     // refill counter of a top cell
extern int cellhover[BOARDSLOTS + 1];      // glow countdown under the pointer or the shine
extern int cellinpath[BOARDSLOTS + 1];     // selection glow 0..5
extern int cellarrow[BOARDSLOTS + 1];      // arrow 0..8 shown on the cell
extern int celllavatimer[BOARDSLOTS + 1], celloiltimer[BOARDSLOTS + 1];

// ---------------------------------------------------------------- items 1..ITEMSLOTS (arrays to BOARDSLOTS; key itemtype)
// Item types. Types 1..998 are playing items; a trapped fish of kind k has type ITEM_FISH_FIRST - 1 + k.
constexpr int ITEM_NONE = 0;          // a free slot
constexpr int COLOUR_FIRST = 1;       // the five colours, 1..5
constexpr int COLOUR_LAST = 5;
constexpr int ITEM_STONE = 7;
constexpr int ITEM_BOMB = 10;
constexpr int ITEM_FISH_FIRST = 13;   // trapped fish of kinds 1..6
constexpr int ITEM_FISH_LAST = 18;
constexpr int ITEM_FLOOR = 999;       // the marker under the bottom cells that stops falling items
extern int itemtype[BOARDSLOTS + 1];       // ITEM_NONE, a colour, ITEM_STONE, ITEM_BOMB, a trapped fish or ITEM_FLOOR
extern int itemx[BOARDSLOTS + 1], itemy[BOARDSLOTS + 1];
extern int itemcell[BOARDSLOTS + 1];       // cell it rests in, 0 while between cells
extern int itemfalling[BOARDSLOTS + 1];
extern int itemage[BOARDSLOTS + 1];
extern int itemsquash[BOARDSLOTS + 1];     // -1 in the air, 12 on landing, counting down
extern int itemshake[BOARDSLOTS + 1];
extern int itemselected[BOARDSLOTS + 1];
extern int itembombdone[BOARDSLOTS + 1];
extern int itemchained[BOARDSLOTS + 1];
extern int itemhint[BOARDSLOTS + 1];
extern int itemborn[BOARDSLOTS + 1];       // serial number of the item's making (tells a reused slot from its old item)
extern int itembornserial;      // the last serial given

// ---------------------------------------------------------------- other board state
extern int levelmap[301];       // cell codes of the level file read last
extern int tilesleft;           // dirt, lava and oil cells on the board
extern int specialcount;        // dirt, lava and oil codes of the level file
extern int boardx;              // horizontal board offset on screen: -16, 112 or 155
extern int boardstarted;        // 1 when the last set-up built a board that can be won

// ---------------------------------------------------------------- preview board 1..BOARDSLOTS (key previewcellcode)
extern int previewcellx[BOARDSLOTS + 1], previewcelly[BOARDSLOTS + 1];
extern int previewcellcode[BOARDSLOTS + 1];
extern int previewcelltile[BOARDSLOTS + 1];
extern int previewcellfish[BOARDSLOTS + 1], previewcellstone[BOARDSLOTS + 1], previewcellchain[BOARDSLOTS + 1];
extern int previewcellborder[BOARDSLOTS + 1];
extern int previewcellitem[BOARDSLOTS + 1];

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
