// Gravity and the three play modes: path (1), group (2) and swap (3).
#pragma once

// The selection.
extern int path[201];       // selected items in the order they joined; entries above pathlen are 0
extern int pathlen;
extern int pathlast;        // last item of a mode-1 path, 0 none
extern int pathcolour;      // colour of a mode-1 path, 0 until its first colour item joins
extern int pathreleased;    // 1: the selection is complete and is resolved later in this frame
extern int clickeditem;     // clicked (mode 2) or swapped (mode 3) item of the selection

// The swap of mode 3.
extern int swapa, swapb;            // first item and its partner, 0 none
extern int swapaborn, swapbborn;    // itemborn of the two when they were picked
extern int swapprogress;            // 0 idle, else 6..96 in steps of 6; 48 is the exchange
extern int swapphase;               // 1 going, 2 coming back
extern int swapdxa, swapdya, swapdxb, swapdyb;
extern int swapscalea, swapscaleb;  // zooms 0..10

int moveitems();
int input_path();
int input_group();
int input_swap();
int animateswap();
int findmatches();
int drawswapitems();

// pieces
int itemunderpointer(int i);   // 1 when the pointer is over item i
int inputgate();               // 1 when the board takes picks this frame (modes 2 and 3 add the swap test)
int dropstaleswap();           // drops a swap whose item was removed or whose slot was reused; 1 when dropped
