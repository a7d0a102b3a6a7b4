// Intro (branding pages) and loading screens, and the animated logo.
#pragma once
#include <string>
#include "platform/platform.h"

// Branding pages 1..6.
extern std::string introfile[7];   // picture file name under "data\branding\"; "none" marks a page not counted
extern int introtime[7];           // frames the page stays
extern int introskip[7];           // 1 when the page may be skipped
extern Image introimage[7];        // the loaded picture
extern int intropages;             // number of pages shown
extern int intropage;              // page on screen
extern int introframe;             // frames the current page has been shown

// Loading screen and logo.
extern int loadprogress;           // 0..300
extern int logoclock;              // frames since the loading screen was entered; the logo's clock
extern float loadbary;             // y of the bar
extern Image loadbarimage;         // "data\ui\loadbar.png"
extern Image loadfillimage;        // "data\ui\loadfill.png", loadfillcount cells of 2 x 78
extern int loadfillcount;          // 164
extern int developermode;          // 1 once F3 was held on the intro or the loading screen; never saved

int readintrosettings();
// The reader behind readintrosettings, for any branding file (tests use their own).
int readintrosettingsfile(const std::string &gamepath);
int instintro(int page);
int showintro();
int deleteintrostuff_dynamic();
int instload();
int loadloadstuff_dynamic();
int deleteloadstuff_dynamic();
int showload();
int drawlogo();

// The loading schedule: whether loadprogress advances in the frame whose logo clock is c.
bool loadadvances(int c);
