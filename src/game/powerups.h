// Power-up actions: one frame of each of the six power-ups, run by the bar while that
// power-up's puactive > 0. The zap and the bomb wait for the player to pick a target and can
// be cancelled; the homing shots, the ink shuffle, the dynamite and the serving act alone.
#pragma once

int pu_zap();        // 1: aim at a board item with two beams, then shoot it
int pu_homing();     // 2: homing shots at up to five tile cells
int pu_shuffle();    // 3: an ink stream to the screen centre, then the colour shock ring
int pu_dynamite();   // 4: two sticks of dynamite at random resting items
int pu_serve();      // 5: serves the longest-waiting order fish
int pu_bomb();       // 6: a bomb that follows the pointer until a cell is clicked

// ---------------------------------------------------------------- pieces, for tests
// The flash particle kind of a used charge of power-up 1..5 (its trapped-fish icon shrinking).
int puflashkind(int i);
// One dynamite target: an item resting in a cell (not a stone, not `except`), 0 when none.
int pudynamitetarget(int except);
// The zap's dotted beam from an item at (sx, sy) toward an aim point, over the rows down to
// lasty; returns the number of dots drawn. An item at or below the aim row gets only its
// first dot.
int puzapbeam(float sx, int sy, float aimx, int aimy, int lasty);
