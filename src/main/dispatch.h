// The game's dispatch tables: which screen runs this frame, which set-up function a finished
// fade-out calls, and which popup body the popup frame shows.
#pragma once

int showscreen();                         // doall's step: the frame function of the current screen
int setupscreen(int target, int param);   // the set-up function of a fade's target screen
int showpopupbody();                      // the body of the open popup, in the fixed order of bodies
