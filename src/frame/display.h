// Display modes and window.
#pragma once
#include <string>

extern int modewidth[11];      // modes 1..6, physical width
extern int modeheight[11];     // modes 1..6, physical height
extern int modeavailable[11];  // 1 when the mode may be used
extern int bestmode;           // lowest available mode of 1..5, else 6
extern int desktopwidth, desktopheight;
extern int screenw, screenh;   // logical size everything is drawn in
extern int windoww, windowh;   // physical size of the display or the window's client area
extern int mainwindow;         // the game's window: 1 once the platform's window exists, 0 none
extern int displayfailed;      // 1 when no display at all could be opened

void checkvideo();
void instgraphic();
void togglescreensize(int mode, int fullsc);
int checkwindowsize(int window);   // 1 when the window is taller than the desktop
void setwindowicon(const std::string &file, int window);
void enableminimizebox(int window);
void minimizewindow(int window);

// The mode table as a pure function of a desktop and of which modes the display offers.
// Fills modewidth, modeheight, modeavailable, bestmode, desktopwidth and desktopheight.
void computemodetable(int deskw, int deskh, bool (*modeexists)(int w, int h, int depth, int hertz));

// The display calls the module makes, replaceable by tests (nullptr restores the platform's).
struct DisplayBackend {
    int (*desktopwidth)();
    int (*desktopheight)();
    bool (*modeexists)(int w, int h, int depth, int hertz);
    bool (*opendisplay)(int w, int h, int depth, int hertz);
    void (*setresolution)(int lw, int lh);
    int (*physicalwidth)();
    int (*physicalheight)();
    void (*windowouterrect)(int &l, int &t, int &r, int &b);
    void (*desktoprect)(int &l, int &t, int &r, int &b);
    void (*seticon)(const std::string &gamepath);
    void (*minimize)();
};
void setdisplaybackend(const DisplayBackend *backend);
