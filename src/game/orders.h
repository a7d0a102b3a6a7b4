// Order fish: the fish around the board that wish for colours. The saved part of each order
// slot (ordersize, orderwish, ...) belongs to the player profile (game/players.h).
#pragma once

extern int orderlost[21];      // 1: this slot's fish ran out of patience
extern float wishx[21][7];     // screen position of each wish bubble, updated every frame
extern float wishy[21][7];
extern int orderslots;         // highest order slot filled in the level
extern int ordertarget;        // fish to serve

int addorder(int x, int y, int size, int slot);
int deliverorder(int x, int y, int colour);
int updateorders();

// pieces
// A delivery particle (kind 10401..10499) arrives at wish `wish` of order slot `slot`: the wish
// is filled only while it still waits for this delivery (same colour, delivery on its way).
// Returns 1 when a wish was filled.
int arriveorder(int slot, int wish, int kind);
int deliverykind(int colour);  // particle kind of a delivery of colour 1..5, 0 for any other
int orderpatience(int level);  // 1 zombie flares (levels 23..49), 2 echo flares (100..121), 0 none
