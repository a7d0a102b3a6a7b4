// Game screen, HUD and play modes.
#include "game/gamescreen.h"

#include <string>

#include "frame/button.h"
#include "frame/display.h"
#include "frame/floating.h"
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
#include "game/hazards.h"
#include "game/levels.h"
#include "game/match3.h"
#include "game/orders.h"
#include "game/particles.h"
#include "game/players.h"
#include "game/playmodes.h"
#include "game/points.h"
#include "game/powerbar.h"
#include "game/resolve.h"
#include "game/win.h"
#include "menus/help.h"
#include "menus/intro.h"
#include "menus/menu.h"
#include "modes/adventure.h"
#include "modes/hiddenobject.h"
#include "modes/map.h"
#include "modes/scenepopups.h"
#include "modes/story.h"

// Sets up one level and runs it frame by frame. instgame copies chosenlevel to gamelevel, swaps
// the loaded images and sounds, resets the shared state and prepares the board or scene for the
// level's kind. showgame then draws background, level, HUD, win sequence and popups in that order,
// so later layers lie on top. gameframe times the opening and stands still during pauses and
// popups, while a wincounter above 0 marks the win sequence, which dims and fades the scene and
// blocks most input.
int gamelevel;
int gameframe;
int gamelive;
float screenalpha = 1;
int windim;
int shinex = -480;
// A value far below zero lets a mode change through even when framecount is still 0.
int lastmodechange = -100;
int modebutton1x, modebutton2x, modebutton3x;

namespace {

// 1 for widths up to 1024 (the 1024 layout), 2 for 1280, 3 for 1366.
int widthclass() {
    if (screenw == 1366) return 3;
    if (screenw == 1280) return 2;
    return 1;
}

int player() { return boardplayer(); }

void setcolour(int c) { SetColor(c, c, c); }

// A bar made of a left half: drawn as it is and once more mirrored about its handle.
void drawmirroredbar(Image img, float x, float y) {
    if (!img) return;
    SetDrawScale(1, 1);
    drawimg(img, x, y);
    SetDrawScale(-1, 1);
    drawimg(img, x, y);
    // The scale is global, so the mirroring must be undone or whatever is drawn next would be
    // flipped.
    SetDrawScale(1, 1);
}

}  // namespace

int gamelevelkind() {
    // The check keeps the index inside leveltype. Kind 0 matches no branch in set-up or play, so
    // no level content is prepared or run.
    if (gamelevel < 1 || gamelevel > 200) return 0;
    return leveltype[gamelevel];
}

int levelhelptopic(int level) {
    // Each pair is a level and its topic: level 16 opens topic 12. Two levels may share a topic,
    // as 25 and 76 do with topic 10.
    static const int topics[][2] = {{1, 1},   {2, 3},   {3, 11},  {5, 4},  {6, 9},  {10, 5},  {15, 6},
                                    {16, 12}, {23, 14}, {25, 10}, {27, 7}, {75, 13}, {76, 10}, {101, 15}};
    for (const auto &t : topics)
        if (t[0] == level) return t[1];
    return 0;
}

// ---------------------------------------------------------------- set-up
int instgame() {
    // 1: the screen it came from and the level
    previousscreen = screen;
    gamelevel = chosenlevel;
    int kind = gamelevelkind();
    // 2: the other screens' images; freed memory is returned at once
    deletemapstuff_dynamic();
    deletemenustuff_dynamic();
    deletestorystuff_dynamic();
    deletehiddenobjectstuff_dynamic();
    deleteadventurestuff_dynamic();
    freeadventuresounds();
    // 3: the images of the level's kind (a restarted match-3 level keeps its own)
    if (kind == 1) {
        if (previousscreen != SCREEN_GAME) loadgamestuff_dynamic();
    } else if (kind == 3) {
        loadhiddenobjectstuff_dynamic();
    } else if (kind == 2) {
        loadadventurestuff_dynamic();
        loadadventuresounds();
    }
    // 4: the fish swarm emptied
    clearfishes();
    // 5: the level state
    helpfromgame = 0;
    scenestartpopup = 0;
    sceneendpopup = 0;
    hudhelpshown = 0;
    lastmodechange = framecount;
    levelscore = 0;
    pu1recent = pu4recent = pu6recent = 0;
    hinta = 0;
    idleframes = 0;
    shockring = 0;
    winresetstate();
    // 6: the level itself
    if (kind == 1) {
        loadgamebg_dynamic(SCREEN_GAME, 0, 1);
        playermode[player()] = 3;   // every match-3 level starts in swap mode
        preparelevelmatch3();
    } else if (kind == 3) {
        preparelevelhiddenobject();
    } else if (kind == 2) {
        prepareleveladventure();
    }
    // 7: texts, particles, popups, pause and win cleared; the music fades in
    clearfloattexts();
    clearparticles();
    shinex = -480;
    popup = POPUP_NONE;
    popupopen = 0;
    paused = -1;
    wincounter = 0;
    musicvolumenow = 0;
    // 8: music
    std::string n = std::to_string(chosenlevel % 2 + 1);
    if (kind == 1) {
        playmusic("/music/match3-" + n + ".ogg");
    } else if (kind == 3) {
        playmusic("/music/adventure" + n + ".ogg");
    } else if (kind == 2) {
        if (levelscene[gamelevel] == 4) stopmusic();
        else playmusic("/music/adventure" + n + ".ogg");
    }
    // 9: the level's first frame, faded in
    gameframe = 0;
    pendingtrophy = 0;
    screen = SCREEN_GAME;
    startfadein();
    return 0;
}

// ---------------------------------------------------------------- one frame
int showgame() {
    int kind = gamelevelkind();
    // 1: the colour, dimmed to half during a win sequence
    setcolour(brightness);
    if (wincounter > 0) {
        float f = 1 - 0.02f * wincounter;
        if (f < 0.5f) f = 0.5f;
        windim = TruncToInt(brightness * f);
        setcolour(windim);
    }
    // 2: the background (an adventure scene draws its own)
    SetBlend(BLEND_ALPHA);
    if (kind != 2) drawgamebg();
    SetDrawScale(1, 1);
    SetAlpha(1);
    // 3: whether the level is in play
    gamelive = (gameframe > 150 && paused == -1 && popupopen == 0 && wincounter == 0) ? 1 : 0;
    if (kind == 3 && adventuresolved > 0) gamelive = 0;
    // 4: the sound queue emptied
    clearsoundqueue();
    // 5: the level's frame counter, held while a popup or the scene start panel shows
    if (popupopen == 0 && paused == -1 && scenestartpopup == 0) gameframe++;
    // 6: the screen's buttons
    buttongroup = 1;
    // 7: ambient bubbles and fish
    if (RandomInt(1, 8) == 1) {
        int x = RandomInt(1, screenw);
        int size = TruncToInt(RandomInt(1, 100) * 0.01f);
        addbubble(x, screenh, size);
    }
    drawbubbles();
    spawnambientfishes();
    if (kind == 1) drawfishes(0);
    // 8: the level's help
    if (levelhelp == 1) checklevelhelp();
    // 9: match-3: ready-made lines broken up at frame 3; the level clock while in play
    if (kind == 1) {
        if (gameframe == 3) makeno3groups();
        if (gamelive == 1) countplaytime();
    }
    // 10: a popup's buttons
    if (popup > POPUP_NONE) buttongroup = 2;
    // 11: developer keys
    developerkeys();
    // 12: the level layer fades in at the start and out during the win sequence
    float sa = wincounter > 0 ? 1 - 0.025f * wincounter : gameframe * 0.025f;
    if (sa < 0) sa = 0;
    if (sa > 1) sa = 1;
    screenalpha = sa;
    SetAlpha(sa);
    // 13: the level kind's own frame
    if (wincounter < 520 && paused == -1) {
        if (kind == 1) playmatch3();
        else if (kind == 3) showhiddenobject();
        else if (kind == 2) showadventure();
    }
    // 14: the level-start banner
    SetAlpha(1);
    draweffecttext(1, gametext(1, 1), centerx, centery, 3, 1.0f, gameframe, 50, 200, 0.3f, 1, 1, 1);
    // 15: the power-up bar and the HUD
    if (kind == 1) drawpu();
    drawgamehud();
    if (kind == 2) drawadventurehint();
    if (kind == 1) drawpucharges();
    // 16: the win sequence, popups, effects, floating texts and numbers
    SetAlpha(1);
    makewin();
    SetAlpha(1);
    setcolour(brightness);
    showpopup();
    draweff();
    SetAlpha(1);
    drawfloattexts();
    SetAlpha(1);
    updatecombo();
    drawfloatnumbers();
    // 17: the queued board sounds
    playboardsounds();
    // 18: the shine moves along
    shinex += 24;
    if (shinex > 5000) shinex = -480;
    return 0;
}

int checklevelhelp() {
    if (gameframe != 36) return 0;
    int topic = levelhelptopic(gamelevel);
    if (topic > 0) {
        openpopup(POPUP_HELP);
        helppage = topic;
    }
    gameframe = 37;   // the help opens once; the counter stands still while it is open
    return 0;
}

int playboardsounds() {
    if (stonesoundx != -1) {
        PlayS(gamelevel >= 50 && gamelevel <= 74 ? SND_WASTEOUT : SND_STONE2, stonesoundx);
        PlayS(SND_EXPLOSION, stonesoundx);
    }
    if (dirtsoundx != -1) {
        PlayS(SND_GLASS, dirtsoundx);
        PlayS(SND_POINTSADD, dirtsoundx);
        if (dirtsoundcount >= 5) givetrophy(10, 0);
    }
    if (lavasoundx != -1) {
        PlayS(SND_LAVAOUT, lavasoundx);
        PlayS(SND_POINTSADD, lavasoundx);
        if (lavasoundcount >= 5) givetrophy(13, 0);
    }
    if (oilsoundx != -1) {
        PlayS(SND_OILOUT, oilsoundx);
        PlayS(SND_POINTSADD, oilsoundx);
    }
    if (chainsoundx != -1) PlayS(SND_POINTSADD, chainsoundx);
    return 0;
}

int developerkeys() {
    // Keys are ignored once a win has begun, so the sequence cannot be started again half-way.
    if (developermode != 1 || wincounter != 0) return 0;
    int p = player();
    if (keyf1 == 1) givetrophy(RandomInt(1, 18), 0);
    if (keyf4 == 1) {
        // F4 makes the first 20 levels look finished, with one star each, and then starts the win
        // sequence as if level 20 had just been won.
        playerlevel[p] = 20;
        playerprogress[p] = 20;
        chosenlevel = 20;
        for (int l = 1; l <= 20; l++) playerstars[p][l] = 1;
        playerscore[p] = 50000;
        wincounter = 1;
    }
    if (keyf3 == 1) wincounter = 1;
    if (keyf2 == 1)
        for (int i = 1; i <= 6; i++) pucharges[p][i] = pumaxcharges[i];
    return 0;
}

// ---------------------------------------------------------------- HUD
int hudcounterbox(int box, int &x, int &w) {
    // Rows are width classes and columns are boxes; both count from 1, so row 0 and column 0 are
    // padding. At class 2, box 3 lies at centerx + 276 and reaches 71 pixels to each side.
    static const int offsets[4][5] = {{0, 0, 0, 0, 0},
                                      {0, -402, -244, 243, 402},
                                      {0, -511, -276, 276, 511},
                                      {0, -533, -287, 287, 533}};
    static const int widths[4] = {0, 51, 71, 82};
    int k = widthclass();
    // A box outside 1..4 is treated as box 1, which keeps the table index valid.
    if (box < 1 || box > 4) box = 1;
    x = centerx + offsets[k][box];
    w = widths[k];
    return 0;
}

// Once the level is closed (winreset, while the screen fades out after Continue), the freed fish
// and the clock show what they held then, not the cleared values of the profile.
int hudfishesshown() {
    int p = currentplayer;
    int freed = winresetdone == 1 ? winclosedfishes : (p >= 1 && p <= 15 ? playerfishes[p] : 0);
    return freed < ordertarget ? freed : ordertarget;
}

int hudtimeshown() {
    int p = currentplayer;
    if (winresetdone == 1) return winclosedtime;
    return p >= 1 && p <= 15 ? playertime[p] : 0;
}

int hudtilescleared() {
    // With 40 special tiles and 12 left this shows 28; with 43 left it would be -3 and is shown as
    // 0.
    int cleared = specialcount - tilesleft;
    if (cleared > specialcount) cleared = specialcount;
    if (cleared < 0) cleared = 0;   // spread lava and lost-fish dirt can outnumber the level's tiles
    return cleared;
}

int drawgamehud() {
    float A = GetAlpha();
    int kind = gamelevelkind();
    int p = player();
    int wc = widthclass();
    // 1: the play-mode buttons' places
    int my;
    if (screenw <= 1024) {
        modebutton1x = centerx - 88;
        modebutton2x = centerx;
        modebutton3x = centerx + 88;
        my = screenh - 45;
    } else {
        modebutton1x = centerx - 110;
        modebutton2x = centerx;
        modebutton3x = centerx + 110;
        my = screenh - 55;
    }
    // 3: the bars (drawn before the counters so that these lie on top)
    drawmirroredbar(wc == 3 ? uiup1366 : wc == 2 ? uiup1280 : uiup1024, centerx, 79);
    if (kind == 1) {
        Image down = wc == 3 ? gameuidown1366 : wc == 2 ? gameuidown1280 : gameuidown1024;
        drawmirroredbar(down, centerx, screenh - (wc == 1 ? 77 : 79));
    } else if (kind == 3) {
        drawmirroredbar(wc == 3 ? houi1366 : wc == 2 ? houi1280 : houi1024, centerx, screenh - 77);
    } else if (kind == 2) {
        drawmirroredbar(wc == 3 ? adventureui1366 : wc == 2 ? adventureui1280 : adventureui1024, centerx,
                        screenh - 77);
    }
    // 2: the counters
    if (kind == 1) {
        Image field = wc == 3 ? fieldimage1366 : wc == 2 ? fieldimage1280 : fieldimage1024;
        int fishes = hudfishesshown();
        static const char *const labels[5] = {"", "Tiles", "Fishes", "Time", "Points"};
        for (int box = 1; box <= 4; box++) {
            int x, w;
            hudcounterbox(box, x, w);
            drawimg(field, x, 33);
            drawtext(labels[box], x - w - 4, 20, 1, 6);
            if (box == 1) drawtext(std::to_string(hudtilescleared()) + "/" + std::to_string(specialcount), x + w, 20, 2, 6);
            if (box == 2) drawtext(std::to_string(fishes) + "/" + std::to_string(ordertarget), x + w, 20, 2, 6);
            if (box == 3) drawclocktime(hudtimeshown(), x + w, 20);
            if (box == 4) drawtext(std::to_string((long long)playerscore[p] + levelscore), x + w, 20, 2, 6);
        }
        int livefishes = playerfishes[p] < ordertarget ? playerfishes[p] : ordertarget;
        if (playertime[p] <= 60 && livefishes >= 30) givetrophy(14, 0);
    }
    // 4: the title plate
    drawimg(textfieldimage, centerx, 35);
    drawtext(menutext(14, 2) + " " + std::to_string(gamelevel), centerx, 8, 3, 4);
    // 5: the menu and skip buttons
    bool blocked = wincounter > 0 || popupopen > 0 || popup > POPUP_NONE || paused == 1;
    int group = blocked ? -1 : 1;
    if (kind == 2 || kind == 3) {
        int skipgroup = adventuresolved > 0 ? -1 : group;   // a solved scene ends through its end panel
        if (dobutton(centerx + 80, 51, 11, skipgroup, gametext(3, 11)) == 3) openpopup(POPUP_SKIP);
        if (dobutton(centerx - 80, 51, 11, group, gametext(3, 3)) == 3) openpopup(POPUP_GAMEMENU);
    } else {
        if (dobutton(centerx, 51, 11, group, gametext(3, 3)) == 3) openpopup(POPUP_GAMEMENU);
    }
    // a fresh press only: Esc held since it closed the game menu does not open it again
    if (escpressed == 1 && paused == -1 && popupopen == 0 && wincounter == 0) {
        openpopup(POPUP_GAMEMENU);
        escpressed = 0;
    }
    // 6: the play modes
    if (kind == 1) {
        bool active = wincounter == 0 && gameframe >= 100;
        int mgroup = active ? 1 : -1;
        if (active) {
            if (mousehit2 > 0) setplaymode(playermode[p] % 3 + 1);
            if (key1) setplaymode(3);
            if (key2) setplaymode(1);
            if (key3) setplaymode(2);
        }
        const int xs[4] = {0, modebutton1x, modebutton2x, modebutton3x};
        const int modes[4] = {0, 3, 1, 2};
        float s = screenw <= 1024 ? 0.82f : 1.0f;
        for (int b = 1; b <= 3; b++) {
            SetDrawScale(s, s);
            if (dobutton(xs[b], my, 20 + b, mgroup, "") == 3) setplaymode(modes[b]);
        }
        int chosen = playermode[p] == 3 ? 1 : playermode[p] == 1 ? 2 : playermode[p] == 2 ? 3 : 0;
        if (chosen > 0) {
            bool steady = wincounter > 0 || gameframe < 150 || popupopen > 0;
            float a = steady ? A * 0.3f : A * (0.3f + 0.3f * SinDeg((float)(framecount * 7)));
            SetBlend(BLEND_LIGHT);
            SetAlpha(a);
            SetDrawScale(s, s);
            drawimg(buttonimages[20 + chosen], xs[chosen], my);
        }
        SetDrawScale(1, 1);
    }
    SetAlpha(A);
    SetBlend(BLEND_ALPHA);
    return 0;
}

int setplaymode(int mode) {
    if (framecount <= lastmodechange + 1) return 0;   // at most one change every second frame
    PlayS(SND_CHANGEMODE, centerx);
    playermode[player()] = mode;
    // Only a half-made pick is dropped: a swap already moving keeps its two items, so it can
    // still complete or slide back.
    if (swapprogress == 0) {
        swapa = 0;
        swapb = 0;
    }
    lastmodechange = framecount;
    return 0;
}
