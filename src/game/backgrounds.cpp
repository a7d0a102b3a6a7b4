// Game images and backgrounds.
#include "game/backgrounds.h"

#include <cmath>

#include "frame/display.h"
#include "frame/images.h"
#include "frame/mainloop.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "game/levels.h"
#include "game/gamescreen.h"
#include "game/players.h"
#include "modes/adventure.h"
#include "modes/story.h"

Image pushellimages[7];
Image pufaceimages[7][3][10];
Image pusignimages[5];
const int puactionframes[7] = {0, 7, 7, 6, 6, 7, 3};

int currentbg = 0;
Image bgimage = nullptr;
Image bgstrips = nullptr;
Image hobg16image = nullptr;
Image hobg16strips = nullptr;
int bgloadcount = 0;

// ---------------------------------------------------------------- power-up images

// Loads one picture into a slot, releasing what the slot held; a loaded picture gets its
// handle at its centre.
static void loadcentred(Image &slot, const std::string &path) {
    Image img = loadimg(path);
    if (img) CentreImageHandle(img);
    FreeImage(slot);
    slot = img;
}

static void release(Image &slot) {
    FreeImage(slot);
    slot = nullptr;
}

int loadgamestuff_dynamic() {
    for (int i = 1; i <= 6; i++) {
        std::string folder = "data\\pu\\pu" + std::to_string(i) + "\\";
        loadcentred(pushellimages[i], folder + "pushell.png");
        for (int k = 1; k <= 3; k++) loadcentred(pufaceimages[i][1][k], folder + "eyes" + std::to_string(k) + ".png");
        for (int k = 1; k <= puactionframes[i]; k++)
            loadcentred(pufaceimages[i][2][k], folder + "m" + std::to_string(k) + ".png");
    }
    for (int n = 0; n <= 4; n++) loadcentred(pusignimages[n], "data\\pu\\sign" + std::to_string(n) + ".png");
    return 0;
}

int deletegamestuff_dynamic() {
    for (int i = 1; i <= 6; i++) {
        release(pushellimages[i]);
        for (int set = 1; set <= 2; set++)
            for (int k = 1; k <= 9; k++) release(pufaceimages[i][set][k]);
    }
    for (int n = 0; n <= 4; n++) release(pusignimages[n]);
    return 0;
}

// ---------------------------------------------------------------- choosing a background

// The background of each level 1..124 (0 for the levels without one of their own).
static int bgtable(int l) {
    struct Range { int from, to, bg; };
    static const Range ranges[] = {
        {1, 3, 1},      {4, 4, 22},     {5, 9, 2},      {10, 13, 3},    {14, 14, 24},
        {15, 21, 4},    {22, 22, 25},   {23, 28, 6},    {29, 30, 7},    {31, 31, 28},
        {32, 32, 7},    {33, 34, 8},    {35, 35, 29},   {36, 37, 8},    {38, 39, 9},
        {40, 40, 30},   {41, 42, 9},    {43, 48, 10},   {49, 49, 31},   {50, 56, 13},
        {57, 57, 33},   {58, 63, 13},   {64, 74, 14},   {75, 86, 15},   {87, 99, 16},
        {100, 109, 17}, {110, 114, 18}, {115, 120, 19}, {121, 121, 52}, {122, 124, 19},
    };
    for (const Range &r : ranges)
        if (l >= r.from && l <= r.to) return r.bg;
    return 0;
}

int levelbackground(int level) { return bgtable(level); }

std::string gamebgpath(int n) { return "data\\bg\\bg" + std::to_string(n) + "\\bg.jpg"; }

static bool validplayer(int p) { return p >= 1 && p <= 15; }

int choosegamebg(int scr, int bg) {
    int n = 1;
    if (validplayer(currentplayer) && playerlevel[currentplayer] > 0) {
        int l = screen == SCREEN_GAME ? gamelevel : playerlevel[currentplayer];
        n = bgtable(l);
    }
    if (scr == SCREEN_MAP || scr == SCREEN_MENU || scr == SCREEN_LOADING) n = 0;
    if (scr == SCREEN_STORY || scr == SCREEN_TROPHIES) n = bg;
    if (n < 2) n = 1;
    // a slot number that names no profile counts as no player
    if (!validplayer(currentplayer)) n = 1;
    return n;
}

int loadgamebg_dynamic(int scr, int bg, int force) {
    int n = choosegamebg(scr, bg);
    if (n == currentbg && force != 1) return 0;
    deletegamebg_dynamic();
    currentbg = n;
    std::string path = gamebgpath(n);
    bgimage = loadimg(path);
    bgstrips = loadanimimg(path, 1366, 4, 192);
    // strip s is drawn centred at height 4s, the whole picture at the screen centre
    if (bgimage) CentreImageHandle(bgimage);
    if (bgstrips) CentreImageHandle(bgstrips);
    bgloadcount++;
    return 0;
}

int deletegamebg_dynamic() {
    release(bgimage);
    release(bgstrips);
    return 0;
}

// ---------------------------------------------------------------- drawing

// Each strip sways sideways by up to 3 pixels. Where a strip leaves a gap at a screen edge (only
// at width 1366, where the picture is exactly as wide as the screen) the gap is filled with the
// strip's own edge, drawn again clipped to the gap. This looks like drawing every strip 1.004
// times as wide, and costs a third of it on a software renderer, where scaled copies are slow.
int drawbgstrips(Image strips, float x) {
    SetDrawScale(1, 1);
    if (!strips) return 0;
    float hx = ImageHandleX(strips);
    int w = ImageWidth(strips);
    bool clipped = false;
    for (int s = 0; s <= 191; s++) {
        float sx = x + 3 * SinDeg((float)(framecount + 4 * s));
        float y = (float)(4 * s);
        drawimgframe(strips, sx, y, s, 192);
        float left = sx - hx;         // the first column the strip covers
        float right = sx - hx + w;    // one past its last
        if (left > 0) {
            int gap = (int)std::ceil(left);
            SetViewport(0, 0, gap, screenh);
            drawimgframe(strips, sx - gap, y, s, 192);
            clipped = true;
        }
        if (right < screenw) {
            int gap = (int)std::ceil(screenw - right);
            SetViewport(screenw - gap, 0, gap, screenh);
            drawimgframe(strips, sx + gap, y, s, 192);
            clipped = true;
        }
        if (clipped) {
            SetViewport(0, 0, screenw, screenh);
            clipped = false;
        }
    }
    return 0;
}

// Hidden-object scene 8 turns into background 16 once it is solved.
static bool hoscene8(int after) {
    if (screen != SCREEN_GAME || gamelevel < 1 || gamelevel > 200) return false;
    return leveltype[gamelevel] == 3 && levelscene[gamelevel] == 8 && adventuresolved > after;
}

int drawgamebg() {
    float a = GetAlpha();
    int o = (screen == SCREEN_STORY && storynr == 3 && screenw == 1024) ? 150 : 0;
    if (!hoscene8(70)) {
        if (animatedbackground == 1) drawbgstrips(bgstrips, (float)(centerx + o));
        else drawimg(bgimage, (float)centerx, (float)centery);
    }
    if (hoscene8(50)) {
        SetAlpha(limitone((adventuresolved - 50) * 0.05f) * a);
        if (animatedbackground == 1) drawbgstrips(hobg16strips, (float)(centerx + o));
        else drawimg(hobg16image, (float)centerx, (float)centery);
    }
    SetAlpha(a);
    return 0;
}
