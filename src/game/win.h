// Level-won sequence: the counted-up orders and tiles, the time stars, the trophy panel and
// the buttons that close the level; winreset closes a level for good.
#pragma once
#include <string>

#include "platform/platform.h"

extern int wincounter;       // frame of the win sequence: 0 while the level is played, 1..1500
extern int winclock;         // frames of the sequence counted while not paused; the texts' clock
extern int winorderstotal, winorderscount;   // served orders of the level and the part counted up
extern int wintilestotal, wintilescount;     // cleared tiles of the level and the part counted up
extern int wintilesdone;     // 0 counting, 1 reached its total, 2 after the jump to frame 350
extern float winorderpanelx, wintilepanelx;  // x of the orders panel and of the tiles panel
extern float winline1x, winline2x, winline3x;   // x of the three lines of the rating
extern int wintime;          // the level clock taken for the rating
extern int winstars;         // stars earned 1..3, 0 before the rating
extern int winresetdone;     // 1 once winreset closed the level entered last (0 at each entry)
extern int winclosedfishes;  // the freed fish and the level clock as winreset found them: the HUD
extern int winclosedtime;    // keeps showing them while the screen fades out after the level closed

int makewin();
int winreset();

// ---------------------------------------------------------------- pieces, for tests
int winresetstate();         // the state of a level that has not been won (set by instgame)
int winstarsfor(int seconds, int level);   // 1..3 stars for a level clock on a level
int wincountup(int &count, int total);     // one frame of a count-up; 1 when it counted this frame
float winbobx(int phase);    // bob of a panel's fish or tile: 3 px on sine and cosine of framecount
float winboby(int phase);
void drawborderedtile(Image tile, float x, float y, int phase);   // a tile of the tiles panel
std::string wintimetext(int seconds);   // a time on the panel, as the HUD's clock shows it (00:27)
