// Program start, the main loop, the start-up loading of every subsystem and the frame body.
#include "main/mainloop.h"

#include "frame/display.h"
#include "frame/fonts.h"
#include "frame/images.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "frame/textdraw.h"
#include "frame/texts.h"
#include "game/backgrounds.h"
#include "game/board.h"
#include "game/fishswarm.h"
#include "game/gamescreen.h"
#include "game/levels.h"
#include "game/particles.h"
#include "game/players.h"
#include "game/win.h"
#include "main/dispatch.h"
#include "menus/intro.h"
#include "menus/menu.h"
#include "menus/trophies.h"
#include "modes/map.h"
#include "modes/story.h"

// Brings the game up in a fixed order, then repeats one frame until quitrequested becomes 1.
// Settings and player files are read before the display is set up, while images, fonts and texts
// load after it. Each pass of the loop clears the screen, reads the input, runs doall, presents
// and waits. Both entry functions keep a static flag, so a second call returns without starting up
// again.
int runprogram() {
    static bool ran = false;
    if (ran) return 0;
    ran = true;
    startplatform();
    mainprogram();
    return 0;
}

int startupprogram() {
    startplatform();
    SetAppTitle("Coralvane 2");
    // Every global array is a fixed-size array, zeroed before the program starts.
    looptimer = CreateTimer(50);
    fpstimer = CreateTimer(1);
    playtimer = CreateTimer(1);
    makepath();
    loadall();
    checkvideo();
    instgraphic();
    // Tested before initsound and instmain, so no image or font is loaded when there is no display
    // to draw on.
    if (displayfailed == 1) {
        DebugLine("Coralvane 2 stops: no display could be opened on this machine.");
        EndProgram(1);
    }
    initsound();
    instmain();
    return 0;
}

int mainloopframe() {
    ClearScreen();
    checkinput();
    doall();
    // A device that was lost and cannot be restored ends the run after this frame.
    std::string err = Present();
    if (!err.empty()) {
        DebugLine("Present failed: " + err);
        quitrequested = 1;
    }
    WaitTimer(looptimer);
    return 0;
}

int mainprogram() {
    static bool ran = false;
    if (ran) return 0;
    ran = true;
    startupprogram();
    // The test stands at the end, so one frame runs even if quitrequested was set during start-up.
    do {
        mainloopframe();
    } while (quitrequested != 1);
    EndProgram(0);
}

int loadall() {
    if (userpathcreated == 1) savesettings(1);
    loadsettings();
    int flag = userpathcreated == 1 ? 9999 : 0;
    loadplayers(flag);
    loadbesttimes(flag);
    // A selected slot that the player files do not provide is no player.
    if (currentplayer < 1 || currentplayer > 15) currentplayer = -1;
    return 0;
}

int instmain() {
    paused = -1;
    framecount = 0;
    inputenabled = 0;
    SeedRandom(Milliseconds());
    clearglyphqueues();
    brightness = 0;
    escguard = 0;
    key1 = key2 = key3 = 0;
    screen = SCREEN_START;
    // Has to precede loadmaingraphics: images loaded from here on are drawn around their centre,
    // which is why the cursor alone gets its handle put back to the corner.
    SetAutoCentreHandle(true);
    loadmaingraphics();
    instlevels();
    loadmappoints();
    instintro(1);
    return 0;
}

int loadmaingraphics() {
    cursorimage = loadimg("data\\UI\\cursor.png");
    if (cursorimage) SetImageHandle(cursorimage, 0, 0);   // the tip is the top-left pixel
    logoimages[1] = loadimg("data\\ui\\logo.png");
    logoimages[2] = loadimg("data\\ui\\logo2.png");
    logoimages[3] = loadimg("data\\ui\\logo3.png");
    currentbg = 0;
    loadmenustuff();
    loadfonts();
    loadeffects();
    loadmatch3stuff();
    loadmapstuff();
    loadtrophies();
    loadfishes();
    loadmenutexts();
    loadstorytexts();
    loadgametexts();
    return 0;
}

int doall() {
    SetViewport(0, 0, screenw, screenh);
    centerx = screenw / 2;
    centery = screenh / 2;
    uioffsetx = 0;
    // Only widths of exactly 1280 and 1024 shift the offset; any other width keeps 0.
    if (screenw == 1280) uioffsetx = -43;
    if (screenw == 1024) uioffsetx = -171;
    stattime();
    framecount++;
    dofade();
    // Runs after dofade, so it picks the frame function by the value of screen that the fade step
    // leaves behind.
    showscreen();
    // framecount starts at 0 and is raised above, so the first music update falls in frame 31.
    if (framecount > 30) updatemusic();
    // The overlay and then the cursor come last, so that they lie over whatever the screen has
    // drawn.
    drawpauseoverlay();
    drawgamecursor();
    return 0;
}

int drawpauseoverlay() {
    if (appsuspended != 0 || paused != 1 || screen == SCREEN_LOADING || screen == SCREEN_INTRO) return 0;
    for (int i = 0; i <= 6; i++)
        for (int j = 0; j <= 3; j++) drawimg(blackimage, 100 + 200 * i, 100 + 200 * j);
    SetDrawScale(0.9f, 0.9f);
    drawimg(popupsmallimage, centerx, centery);
    SetDrawScale(1, 1);
    drawtext(menutext(10, 1), centerx, centery - 90, 3, 4);
    drawtext(menutext(10, 2), centerx, centery, 3, 7);
    // The position is not tested: a click anywhere ends the pause.
    if (mousehit1 == 1) {
        paused = -1;
        // Play continues: the level saved at the suspend is no longer only resumable.
        if (screen == SCREEN_GAME && currentplayer >= 1 && currentplayer <= 15) playerresume[currentplayer] = 0;
    }
    return 0;
}

int drawgamecursor() {
    if (!cursorimage) return 0;
    bool draw = !(gamecursor == -1 || screen == SCREEN_LOADING || screen == SCREEN_INTRO);
    // cursorshownonce works as a latch, so the system pointer is switched on here at most once
    // until something resets it.
    if (cursorshownonce == 0 && (popupopen > 0 || wincounter > 290)) {
        cursorshownonce = 1;
        if (gamecursor == -1) SetMouseVisible(true);
    }
    SetAlpha(1);
    // For the first 20 menu frames after loading, the cursor fades in at the bottom centre:
    // screenframes 10 gives alpha 0.5, and 19 gives 0.95. The real pointer is moved along, so it
    // does not jump when the hold ends.
    if (previousscreen == SCREEN_LOADING && screen == SCREEN_MENU && screenframes < 20) {
        SetAlpha(screenframes * 0.05f);
        mousex = centerx;
        mousey = screenh - 100;
        // The pointer is held where the cursor is drawn: logical units to window pixels.
        int wx = mousex, wy = mousey;
        LogicalToWindow(mousex, mousey, wx, wy);
        MoveMouse(wx, wy);
    }
    // The cursor takes the current brightness, so it darkens and lightens together with the
    // screen.
    SetColor(brightness, brightness, brightness);
    if (draw) drawimg(cursorimage, mousex, mousey);
    return 0;
}
