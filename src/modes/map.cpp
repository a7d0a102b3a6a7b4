// Adventure map: five sections of level points over painted sea maps, the points file, the bar.
#include "modes/map.h"

#include <string>

#include "frame/button.h"
#include "frame/display.h"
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
#include "game/gamescreen.h"
#include "game/levels.h"
#include "game/particles.h"
#include "game/players.h"
#include "game/win.h"
#include "menus/intro.h"
#include "menus/menu.h"
#include "modes/adventure.h"
#include "modes/hiddenobject.h"
#include "modes/mapeditor.h"
#include "modes/story.h"
#include "modes/tooltip.h"

Image starimages[5];

int mappointx[11][101];
int mappointy[11][101];
int mappointtype[11][101];
int mappointglow[11][101];
int mappointcount[11];
int sectionpoints[11];
int sectionend[11];

int mapsection = 1;
int mapslideclock;
int mapslidetarget;
int hoverlevel;
int hoverslot, hoverx, hovery;
int mapeditor = -1;
float mapscalex, mapscaley;
float mapmousescalex, mapmousescaley;

Image maparrow;
Image mappointimages[7];
Image mapbgimage;
Image mappreviewimage, mappreviewobjectimage;

std::string mappointspath = "data\\map/mappoints.txt";
int mappointssaved = 1;

// The last level a map point can stand for; 125 only leads to the final story, through Play.
static const int lastmaplevel = 124;

static void release(Image &img) {
    if (img) FreeImage(img);
    img = nullptr;
}

static bool haveplayer() { return currentplayer >= 1 && currentplayer <= 15; }
static int progressnow() { return haveplayer() ? playerprogress[currentplayer] : 0; }

// ---------------------------------------------------------------- images

// The stars of the level tooltips and of the win sequence, loaded once at start-up.
int loadmapstuff() {
    for (int k = 1; k <= 4; k++) starimages[k] = loadimg("data\\game\\star" + std::to_string(k) + ".png");
    return 0;
}

int mapsectionforprogress(int progress) {
    int s = 1;
    if (progress >= 23) s = 2;
    if (progress >= 50) s = 3;
    if (progress >= 75) s = 4;
    if (progress >= 100) s = 5;
    return s;
}

int loadmapstuff_dynamic() {
    deletemapstuff_dynamic();   // entering the map again must not keep the old pictures alive
    mapslidetarget = 0;
    mapslideclock = 0;
    mapsection = mapsectionforprogress(progressnow());
    maparrow = loadimg("data\\map/maparrow.png");
    loadmapbg_dynamic(mapsection);
    for (int k = 1; k <= 6; k++) mappointimages[k] = loadimg("data\\map/m" + std::to_string(k) + ".png");
    return 0;
}

int deletemapstuff_dynamic() {
    deletemapbg_dynamic();
    for (int k = 1; k <= 6; k++) release(mappointimages[k]);
    release(maparrow);
    release(mappreviewimage);
    release(mappreviewobjectimage);
    return 0;
}

int loadmapbg_dynamic(int section) {
    release(mapbgimage);
    mapbgimage = loadimg("data\\map\\map" + std::to_string(section) + ".jpg");
    if (mapbgimage) CentreImageHandle(mapbgimage);
    return 0;
}

int deletemapbg_dynamic() {
    release(mapbgimage);
    return 0;
}

// The picture is squeezed to the logical width; the points follow the same squeeze. The small
// 640 x 480 mode is squeezed both ways.
static void setmapscales() {
    if (screenw == 1366 && screenh == 768) {
        mapscalex = mapscaley = mapmousescalex = mapmousescaley = 1;
    } else if (screenw == 1280 && screenh == 768) {
        mapscalex = 0.9370425f;
        mapmousescalex = 1.0671875f;
        mapscaley = mapmousescaley = 1;
    } else if (screenw == 1024 && screenh == 768) {
        mapscalex = 0.7496340f;
        mapmousescalex = 1.333984375f;
        mapscaley = mapmousescaley = 1;
    } else if (screenw > 0 && screenh > 0) {
        mapscalex = screenw / 1366.0f;
        mapscaley = screenh / 768.0f;
        mapmousescalex = 1366.0f / screenw;
        mapmousescaley = 768.0f / screenh;
    }
}

int drawmapbg() {
    setmapscales();
    SetDrawScale(mapscalex, mapscaley);
    drawimg(mapbgimage, (float)centerx, (float)centery);
    SetDrawScale(1, 1);
    return 0;
}

// ---------------------------------------------------------------- the points file

int clearmappoints() {
    for (int s = 1; s <= 5; s++)
        for (int i = 1; i <= 100; i++) {
            mappointx[s][i] = 0;
            mappointy[s][i] = 0;
            mappointtype[s][i] = 0;
            mappointglow[s][i] = 0;
        }
    return 0;
}

// A point's type as the map draws it: 1, 3 or 5; anything else above 0 is an ordinary point,
// anything below is no point.
static int validtype(int t) {
    if (t <= 0) return 0;
    if (t == 1 || t == 3 || t == 5) return t;
    return 1;
}

// Points of a section in slots 1..n without a gap, in their order (a hand-edited file may
// leave holes; the editor appends after the last point and must never land on one).
static int compactsection(int s) {
    int n = 0;
    for (int i = 1; i <= 100; i++) {
        if (mappointtype[s][i] <= 0) continue;
        n++;
        if (n != i) {
            mappointx[s][n] = mappointx[s][i];
            mappointy[s][n] = mappointy[s][i];
            mappointtype[s][n] = mappointtype[s][i];
            mappointglow[s][n] = mappointglow[s][i];
        }
    }
    for (int i = n + 1; i <= 100; i++) {
        mappointx[s][i] = 0;
        mappointy[s][i] = 0;
        mappointtype[s][i] = 0;
        mappointglow[s][i] = 0;
    }
    return n;
}

int loadmappoints() {
    for (int s = 1; s <= 10; s++)
        for (int i = 1; i <= 100; i++) mappointtype[s][i] = 0;
    TextReader r;
    // 1500 short lines, some 10 KB
    if (!r.open(mappointspath, (size_t)1 << 20)) {
        DebugLine("loadmappoints: " + mappointspath + " is " + ReadProblem() + "; the map has no points");
    } else {
        // 1500 number lines; a line past the end or without digits reads as 0.
        int lines = 0, nonumber = 0;
        auto value = [&]() {
            bool had = !r.eof();
            std::string t = r.readline();
            if (had) {
                lines++;
                if (t.find_first_of("0123456789") == std::string::npos) nonumber++;
            }
            return TextToInt(t);
        };
        for (int s = 1; s <= 5; s++)
            for (int i = 1; i <= 100; i++) {
                mappointx[s][i] = value();
                mappointy[s][i] = value();
                mappointtype[s][i] = validtype(value());
            }
        if (lines < 1500)
            DebugLine("loadmappoints: " + mappointspath + " is short (" + std::to_string(lines) +
                      " of 1500 lines); the missing points read as none");
        if (nonumber > 0)
            DebugLine("loadmappoints: " + mappointspath + " is damaged (" + std::to_string(nonumber) +
                      " lines are not numbers); they read as 0");
        if (!r.eof())
            DebugLine("loadmappoints: " + mappointspath + " is longer than 1500 lines; the rest is not read");
    }
    sectionend[0] = 0;
    for (int s = 1; s <= 5; s++) {
        mappointcount[s] = compactsection(s);
        sectionpoints[s] = mappointcount[s];
        sectionend[s] = sectionend[s - 1] + sectionpoints[s];
    }
    return 0;
}

int savemappoints() {
    TextWriter w;
    for (int s = 1; s <= 5; s++)
        for (int i = 1; i <= 100; i++) {
            w.writeline(std::to_string(mappointx[s][i]));
            w.writeline(std::to_string(mappointy[s][i]));
            w.writeline(std::to_string(mappointtype[s][i]));
        }
    mappointssaved = w.save(mappointspath) ? 1 : 0;
    if (!mappointssaved) DebugLine("savemappoints: could not write " + mappointspath + "; the points stay in memory");
    return 0;
}

int addmappoint(int x, int y, int type) {
    int s = mapsection;
    if (s < 1 || s > 5) return 0;
    if (mappointcount[s] >= 100) {
        DebugLine("addmappoint: section " + std::to_string(s) + " already holds 100 points");
        return 0;
    }
    int n = ++mappointcount[s];
    mappointx[s][n] = x;
    mappointy[s][n] = y;
    mappointtype[s][n] = type;
    mappointglow[s][n] = 0;
    savemappoints();
    return 0;
}

// ---------------------------------------------------------------- entering the map

int instadventuremap() {
    // 1: the screen it came from; the editor off
    previousscreen = screen;
    mapeditor = -1;
    // 2: the other screens' images
    deletegamestuff_dynamic();
    deletegamebg_dynamic();
    deletemenustuff_dynamic();
    deletestorystuff_dynamic();
    deletehiddenobjectstuff_dynamic();
    deleteadventurestuff_dynamic();
    freeadventuresounds();
    // 3, 4: the map's images and points
    loadmapstuff_dynamic();
    clearmappoints();
    loadmappoints();
    // 5: the map state
    inputenabled = 1;
    popupopen = 0;
    paused = -1;
    screenframes = 0;
    wincounter = 0;
    // 6: coming from the main menu the title music goes on
    if (screen != SCREEN_MENU) playmusic("/music/title.ogg");
    // 7: the map screen, faded in
    screen = SCREEN_MAP;
    startfadein();
    return 0;
}

// ---------------------------------------------------------------- one frame

// The alpha of the picture, the points and the tooltip in frame `clock` of a section change.
static float slidealpha(int clock) {
    if (clock <= 0) return 1;
    if (clock <= 20) return 1 - 0.05f * clock;
    return 0.05f * (clock - 20);
}

int showadventuremap() {
    // 1: the colour
    SetColor(brightness, brightness, brightness);
    screenalpha = 1;
    // 2: developer key F4 opens every level
    if (developermode == 1 && keyf4 == 1 && haveplayer()) {
        for (int l = 1; l <= 120; l++) playerstars[currentplayer][l] = 1;
        playerprogress[currentplayer] = 121;
    }
    // 3: section change
    if (mapslideclock > 0) {
        mapslideclock++;
        if (mapslideclock == 20) {
            if (mapslidetarget >= 1 && mapslidetarget <= 5) {
                loadmapbg_dynamic(mapslidetarget);
                mapsection = mapslidetarget;
            }
        }
        if (mapslideclock >= 40) mapslideclock = 0;
    }
    float a = slidealpha(mapslideclock);
    // 4: the section's picture
    SetBlend(BLEND_ALPHA);
    SetAlpha(a);
    drawmapbg();
    // 5: developer key F3 switches the editor
    if (developermode == 1 && keyf3 == 1) mapeditor = -mapeditor;
    if (mapeditor == 1) domapeditor();
    // 6: the points, the map's controls and the tooltip
    drawmappoints(a);
    SetAlpha(1);
    showmapui();
    if (hoverlevel > 0) drawleveltooltip(a);
    // 7: the buttons' group, effects and popups
    buttongroup = (paused == 1 || popupopen > 0) ? 2 : 1;
    SetAlpha(1);
    draweff();
    SetAlpha(1);
    showpopup();
    return 0;
}

// The tooltip's pictures for a level whose hover begins; a picture of the hover before is freed.
static void preparetooltip(int level) {
    int n = levelscene[level];
    release(mappreviewimage);
    release(mappreviewobjectimage);
    if (leveltype[level] == 1) {
        preparelevelpreview(n);
    } else if (leveltype[level] == 3) {
        mappreviewimage = loadimg("data\\hiddenobject\\" + std::to_string(n) + "\\bgpreview.jpg");
        mappreviewobjectimage = loadimg("data\\hiddenobject\\" + std::to_string(n) + "\\object.png");
    } else if (leveltype[level] == 2) {
        mappreviewimage = loadimg("data\\adventure\\" + std::to_string(n) + "\\bgpreview.jpg");
    }
}

// The image of a point: its pair by type, the even one once the level is reached.
static Image pointimage(int type, bool reached) {
    int t = validtype(type);
    if (t == 0) t = 1;
    return mappointimages[reached ? t + 1 : t];
}

int drawmappoints(float alpha) {
    int s = mapsection;
    if (s < 1 || s > 5) return 0;
    int p = progressnow();
    bool picked = false;
    SetBlend(BLEND_ALPHA);
    SetAlpha(alpha);
    for (int i = 1; i <= 100; i++) {
        // 1: a section beyond the player's progress shows no points
        if (mappointtype[s][i] <= 0 || p <= sectionend[s - 1]) continue;
        // 2: the point's level and place
        int level = sectionend[s - 1] + i;
        if (level < 1 || level > lastmaplevel) continue;
        int type = mappointtype[s][i];
        int px = TruncToInt(mappointx[s][i] * mapscalex);
        int py = TruncToInt(mappointy[s][i] * mapscaley);
        // 3: the arrow over the newest level
        SetDrawScale(1, 1);
        if (level == p) drawimg(maparrow, (float)px, py - 60 - 10 * SinDeg(7.0f * framecount));
        // 4: the point
        SetDrawScale(0.6f, 0.6f);
        drawimg(pointimage(type, level <= p), (float)px, (float)py);
        // 5: the stars of a won match-3 level
        if (level < p && leveltype[level] == 1 && haveplayer()) {
            int r = playerstars[currentplayer][level];
            SetDrawScale(0.32f, 0.32f);
            if (r == 3) {
                drawimg(starimages[3], (float)(px - 20), (float)(py - 15));
                drawimg(starimages[3], (float)px, (float)(py - 30));
                drawimg(starimages[3], (float)(px + 20), (float)(py - 15));
            } else {
                if (r >= 1) drawimg(starimages[2], (float)(px - 20), (float)(py - 15));
                if (r >= 2) drawimg(starimages[2], (float)px, (float)(py - 30));
            }
            SetDrawScale(0.6f, 0.6f);
        }
        // 6: hover
        if (mapeditor == -1 && mousex > px - 15 && mousex < px + 15 && mousey > py - 20 && mousey < py + 20) {
            if (mappointglow[s][i] < 21) {
                if (mappointglow[s][i] <= 0) preparetooltip(level);
                mappointglow[s][i] += 2;
            }
            hoverlevel = level;
            hoverslot = i;
            hoverx = px;
            hovery = py;
            // picking: only while the map's controls are live and no screen change is under way
            if (level <= p && mousehit1 == 1 && popupopen == 0 && paused != 1 && fadestate != 2 && haveplayer()) {
                if (playerresume[currentplayer] > 0 && level != playerlevel[currentplayer])
                    reset_player_data_for_new_level();
                chosenlevel = level;
                playerlevel[currentplayer] = level;
                PlayS(SND_LEVELSELECTION, mousex);
                // the screen change the start begins takes the click, and its fade-out keeps any
                // other point under the pointer from being picked too
                startlevel(level);
                picked = true;
            }
        }
        // 7: glow
        if (mappointglow[s][i] > 0 && !picked) {
            SetBlend(BLEND_LIGHT);
            SetAlpha(alpha * mappointglow[s][i] * 0.05f);
            drawimg(pointimage(type, false), (float)px, (float)py);
            SetBlend(BLEND_ALPHA);
            mappointglow[s][i]--;
        }
        // 8: the newest level pulses
        if (level == p && !picked) {
            SetBlend(BLEND_LIGHT);
            SetAlpha(alpha * (0.5f + 0.3f * SinDeg(5.0f * framecount)));
            drawimg(pointimage(type, false), (float)px, (float)py);
            SetBlend(BLEND_ALPHA);
        }
        // 9: the drawing state, and the point's number in the editor
        SetDrawScale(1, 1);
        SetAlpha(alpha);
        if (mapeditor == 1) drawtext(std::to_string(i), (float)px, (float)(py + 5), 3, 1);
    }
    SetDrawScale(1, 1);
    return 0;
}

// The upper and lower bar: the pictures made for the width, or the 1024 ones stretched.
static void drawmapbars() {
    Image up = uiup1024, down = uidown1024;
    float sx = 1;
    if (screenw == 1280) {
        up = uiup1280;
        down = uidown1280;
    } else if (screenw == 1366) {
        up = uiup1366;
        down = uidown1366;
    } else if (screenw != 1024) {
        sx = screenw / 1024.0f;
    }
    SetDrawScale(sx, 1);
    drawimg(up, (float)centerx, 79);
    drawimg(down, (float)centerx, (float)(screenh - 79));
    SetDrawScale(-sx, 1);
    drawimg(up, (float)centerx, 79);
    drawimg(down, (float)centerx, (float)(screenh - 79));
    SetDrawScale(1, 1);
}

int showmapui() {
    SetBlend(BLEND_ALPHA);
    SetAlpha(1);
    SetDrawScale(1, 1);
    // 3: the bars (drawn first, so that the arrow buttons sit on the lower bar in plain sight)
    drawmapbars();
    // 1, 2: the section arrows
    if (dobutton((float)(centerx - 235), (float)(screenh - 21), 3, mapsection > 1 ? 1 : 0, "<<<") == 3 &&
        mapslideclock == 0) {
        mapslideclock = 1;
        mapslidetarget = mapsection - 1;
    }
    if (dobutton((float)(centerx + 235), (float)(screenh - 21), 3, mapsection < 5 ? 1 : 0, ">>>") == 3 &&
        mapslideclock == 0) {
        mapslideclock = 1;
        mapslidetarget = mapsection + 1;
    }
    // 4: the title plate
    drawimg(textfieldimage, (float)centerx, 35);
    drawtext(menutext(14, 9) + " " + std::to_string(mapsection), (float)centerx, 10, 3, 4);
    drawtext("- " + gametext(2, 1 + mapsection) + " -", (float)centerx, 37, 3, 4);
    // 5: Back (the editor's points are written first)
    if (dobutton((float)(centerx - 78), (float)(screenh - 23), 2, 1, menutext(14, 4)) == 3) {
        if (mapeditor == 1) savemappoints();
        changescreen(SCREEN_MENU, 0, 0);
    }
    // 6: Play the newest level
    int p = progressnow();
    std::string label = p > 124 ? menutext(14, 10) : menutext(14, 6);
    if (dobutton((float)(centerx + 78), (float)(screenh - 23), 2, 1, label) == 3 && haveplayer() && p >= 1) {
        if (playerresume[currentplayer] > 0 && playerlevel[currentplayer] < playerprogress[currentplayer])
            reset_player_data_for_new_level();
        playerlevel[currentplayer] = playerprogress[currentplayer];
        chosenlevel = playerprogress[currentplayer];
        PlayS(SND_LEVELSELECTION, mousex);
        startlevel(chosenlevel);
    }
    return 0;
}
