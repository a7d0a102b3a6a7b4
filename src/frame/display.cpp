// Display modes and window.
#include "frame/display.h"

#include <cstdint>

#include "frame/mainloop.h"
#include "frame/settings.h"
#include "platform/platform.h"

// Picks and opens the display, fullscreen or windowed, while the game draws in a logical size that
// may differ from the physical one. checkvideo fills the mode table and has to run before
// instgraphic or togglescreensize: until then bestmode is 0, usablemode yields 0 and fullscreen is
// refused. A lower mode number means a larger mode. Opening goes through openwindowmode or
// openfullscreenmode, which publish the resulting sizes through storesizes, and nodisplay records
// that nothing could be opened.
int modewidth[11] = {};
int modeheight[11] = {};
int modeavailable[11] = {};
int bestmode = 0;
int desktopwidth = 0, desktopheight = 0;
int screenw = 0, screenh = 0;
int windoww = 0, windowh = 0;
int mainwindow = 0;
int displayfailed = 0;

// The entries are matched to the fields of DisplayBackend by position. Several neighbours share a
// type, so a swapped pair would still compile.
static const DisplayBackend platformbackend = {
    GetDesktopWidth, GetDesktopHeight, DisplayModeExists, OpenDisplay, SetResolution,
    PhysicalWidth, PhysicalHeight, GetWindowOuterRect, GetDesktopRect,
    [](const std::string &p) { SetWindowIconFromFile(p); }, MinimizeWindow};
static const DisplayBackend *backend = &platformbackend;

// The pointer itself is kept, so the caller's struct must outlive its use here.
void setdisplaybackend(const DisplayBackend *b) { backend = b ? b : &platformbackend; }

// Physical mode sizes 1..6 and the logical size each is drawn in. The smallest mode keeps the
// 1024 x 768 layout and shows it scaled into 640 x 480: no screen is laid out for width 640.
static const int MODEW[7] = {0, 1366, 1280, 1024, 1024, 800, 640};
static const int MODEH[7] = {0, 768, 768, 768, 600, 600, 480};
// The logical height is 768 in each mode and the width varies. Mode 4 opens 1024 x 600 and draws
// 1366 x 768, scaled by about 0.75 across and 0.78 down.
static const int LOGICALW[7] = {0, 1366, 1280, 1024, 1366, 1024, 1024};
static const int LOGICALH[7] = {0, 768, 768, 768, 768, 768, 768};

void computemodetable(int deskw, int deskh, bool (*modeexists)(int, int, int, int)) {
    desktopwidth = deskw;
    desktopheight = deskh;
    // Height per thousand of width: 1366 x 768 gives 562, 1024 x 768 gives 750 and 1280 x 1024
    // gives 800. A desktop width of 0 gives 1, which counts as wide and avoids the division.
    int ratio = deskw > 0 ? (int)((int64_t)deskh * 1000 / deskw) : 1;
    for (int m = 1; m <= 6; m++) {
        modewidth[m] = MODEW[m];
        modeheight[m] = MODEH[m];
        modeavailable[m] = modeexists(modewidth[m], modeheight[m], 32, 0) ? 1 : 0;
    }
    if (ratio >= 750) modeavailable[1] = modeavailable[2] = 0;   // 4:3 or taller desktops
    if (deskw == 1280 && deskh == 768) modeavailable[1] = 0;
    if (deskw == 1024 && deskh == 600) modeavailable[1] = modeavailable[2] = modeavailable[3] = 0;
    // Mode 6 is the fallback even if it was not found. The loop runs downwards so that the lowest
    // available number is written last: with modes 1 and 2 ruled out and 3 present, bestmode is 3.
    bestmode = 6;
    for (int m = 5; m >= 1; m--)
        if (modeavailable[m] == 1) bestmode = m;
}

void checkvideo() { computemodetable(backend->desktopwidth(), backend->desktopheight(), backend->modeexists); }

static std::string rectline(const char *label, int l, int t, int r, int b) {
    return std::string(label) + std::to_string(l) + "x" + std::to_string(t) + "," + std::to_string(r) + "x" +
           std::to_string(b);
}

// Heights alone decide the result; a window wider than the desktop still returns 0.
int checkwindowsize(int window) {
    (void)window;
    int dl = 0, dt = 0, dr = 0, db = 0, wl = 0, wt = 0, wr = 0, wb = 0;
    backend->desktoprect(dl, dt, dr, db);
    backend->windowouterrect(wl, wt, wr, wb);
    DebugLine(rectline("Desktop (X1xY1,X2xY2): ", dl, dt, dr, db));
    DebugLine(rectline("Window  (X1xY1,X2xY2): ", wl, wt, wr, wb));
    DebugLine("Desktop (WxH): " + std::to_string(dr - dl) + "x" + std::to_string(db - dt));
    DebugLine("Window  (WxH): " + std::to_string(wr - wl) + "x" + std::to_string(wb - wt));
    return (wb - wt) > (db - dt) ? 1 : 0;
}

void setwindowicon(const std::string &file, int window) {
    if (window) backend->seticon(file);
}

// Every window the platform opens already has a minimise box.
void enableminimizebox(int window) { (void)window; }

void minimizewindow(int window) {
    if (window) backend->minimize();
}

// Call this after the display is open, because the physical size is read back from the backend.
// checkinput scales the pointer by the ratio of these sizes, so stale values would misplace it.
static void storesizes(int lw, int lh) {
    screenw = lw;
    screenh = lh;
    windoww = backend->physicalwidth();
    windowh = backend->physicalheight();
    mainwindow = 1;
}

// The window: an 800 x 600 client area, or 600 x 450 when that is taller than the desktop,
// always showing the 1024 x 768 logical screen.
static bool openwindowmode() {
    if (!backend->opendisplay(800, 600, 0, 60)) return false;
    backend->setresolution(1024, 768);
    mainwindow = 1;
    enableminimizebox(mainwindow);
    if (checkwindowsize(mainwindow) == 1) {
        DebugLine("Reset Window size to 600x450");
        // If the smaller window fails, the 800 x 600 one is opened again although it is too tall.
        // Each successful opening is followed by setresolution to give the new display its logical
        // size.
        if (backend->opendisplay(600, 450, 0, 60)) {
            backend->setresolution(1024, 768);
            enableminimizebox(mainwindow);
        } else if (!backend->opendisplay(800, 600, 0, 60)) {
            // mainwindow is still 1 here; the callers reset it through nodisplay when no other
            // display opens.
            return false;
        } else {
            backend->setresolution(1024, 768);
        }
    } else {
        DebugLine("Window Size ok");
    }
    storesizes(1024, 768);
    return true;
}

// Fullscreen in mode m (1..6); the logical size differs from the physical one in modes 4, 5 and 6.
static bool openfullscreenmode(int m) {
    if (m < 1 || m > 6) return false;
    // The second attempt passes 0 hertz, as the mode table's check did, so a mode listed there but
    // refused at 60 still gets a chance.
    if (!backend->opendisplay(modewidth[m], modeheight[m], 32, 60) &&
        !backend->opendisplay(modewidth[m], modeheight[m], 32, 0))
        return false;
    backend->setresolution(LOGICALW[m], LOGICALH[m]);
    storesizes(LOGICALW[m], LOGICALH[m]);
    return true;
}

// A usable fullscreen mode: out-of-range or unavailable modes give bestmode.
static int usablemode(int m) {
    // The range check comes first so that the index into modeavailable is valid. With bestmode 3,
    // requests for 0, 1 or an unavailable 4 all give 3.
    if (m < 1 || m > 6) m = bestmode;
    if (m < bestmode) m = bestmode;
    if (modeavailable[m] != 1) m = bestmode;
    return m;
}

static void nodisplay() {
    displayfailed = 1;
    mainwindow = 0;
    DebugLine("Coralvane 2 cannot open a display (neither fullscreen nor a window).");
}

void instgraphic() {
    displayfailed = 0;
    graphicsmode = usablemode(graphicsmode);
    bool ok = false;
    if (fullscreen == 0) {
        ok = openwindowmode();
    } else {
        ok = openfullscreenmode(graphicsmode);
        if (!ok) {
            ok = openwindowmode();
            // Cleared once the window is open, so the setting matches what is on screen.
            if (ok) fullscreen = 0;
        }
    }
    if (!ok) {
        nodisplay();
        return;
    }
    setwindowicon("icon32.ico", mainwindow);
}

// Switches the display while running and leaves the game paused. If the requested kind cannot be
// opened, the other kind is tried; if both fail, the main loop is asked to end.
void togglescreensize(int mode, int fullsc) {
    paused = 1;
    bool ok = true;
    if (fullsc == 0 && fullscreen == 1) {
        if (openwindowmode()) {
            fullscreen = 0;
        } else {
            ok = openfullscreenmode(graphicsmode);
        }
    } else if (fullsc == 1 && (fullscreen == 0 || mode != graphicsmode)) {
        // The caller's raw mode was compared with graphicsmode above, so asking for 1 when
        // bestmode and graphicsmode are both 2 opens mode 2 again.
        int m = usablemode(mode > bestmode ? mode : bestmode);
        if (openfullscreenmode(m)) {
            // Stored after the opening succeeded, so a refused mode does not replace the last one
            // accepted.
            graphicsmode = m;
            fullscreen = 1;
        } else {
            ok = openwindowmode();
            if (ok) fullscreen = 0;
        }
    }
    // Otherwise (also a window asked for while windowed) the display stays as it is.
    if (!ok) {
        nodisplay();
        quitrequested = 1;
        return;
    }
    setwindowicon("icon32.ico", mainwindow);
    // The failure path returns earlier, so settings are not saved when no display is left.
    savesettings(0);
}
