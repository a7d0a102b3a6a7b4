// The level bot: plays a match-3 board through the pointer as a reasonable player would, in
// the play mode of the current profile. It waits until the board has settled, picks the move
// that clears the most tiles, breaks stones and chains and serves waiting fish, and then moves
// and presses the pointer over the items frame by frame.
#pragma once

extern int botmoves;      // moves the bot has started since botreset
extern int botlastscore;  // score of the move it chose last
extern int botkey;        // 1..3: the digit key the bot presses in the coming frame, 0 none
extern int botswitches;   // play-mode changes the bot made (when its moves lead nowhere for a minute)

void botreset();
// The pointer for the coming frame: logical screen position and whether the left button is held.
void botpointer(int &x, int &y, int &down);
