// Fish swarm.
#include "game/fishswarm.h"

#include <string>

#include "frame/display.h"
#include "frame/images.h"
#include "frame/mainloop.h"
#include "frame/screens.h"
#include "game/particles.h"
#include "game/board.h"
#include "game/gamescreen.h"

// Runs a pool of up to 100 fish held in parallel arrays, where slots 1 to 100 describe one fish
// each and fishkind 0 marks a slot as free. Fish enter through addfish, either from the random
// spawning here or from callers elsewhere. drawfishes then does the rest for the fish of one key:
// it moves each one, draws it and frees its slot once it is far off screen. Motion is tied to
// drawing, so a fish stands still on frames when its key is not drawn. Fish with key 1 also change
// the board, turning cells into dirt as they pass.
int fishkind[101];
float fishx[101], fishy[101];
int fishdir[101];
float fishspeed[101];
float fishtargetspeed[101];
float fishvspeed[101];
float fishtilt[101], fishtargettilt[101];
int fishframe[101];
int fishdepth[101];
int fishkey[101];

Image fishimages[21][11];
Image orderbubbleimages[4];
Image pofbubbleimage = nullptr;
Image zombieflareimage = nullptr;
Image echoflareimage = nullptr;

// ---------------------------------------------------------------- pictures

static void loadinto(Image &slot, const std::string &path) {
    Image img = loadimg(path);
    // Releasing the slot's previous picture first lets loadfishes run again without leaking the
    // earlier set.
    FreeImage(slot);
    slot = img;
}

int loadfishes() {
    // the fish are drawn centred on their position
    bool centred = GetAutoCentreHandle();
    // Auto-centring is a global setting that applies to images as they are loaded, so the caller's
    // value is put back at the end.
    SetAutoCentreHandle(true);
    // Kind and frame are joined without a separator in the file name: kind 13, frame 2 is
    // f132.png.
    static const int kinds[] = {1, 2, 3, 4, 7, 8, 13, 14, 15, 16};
    for (int kind : kinds)
        for (int frame = 1; frame <= 4; frame++)
            loadinto(fishimages[kind][frame],
                     "data\\fishes/f" + std::to_string(kind) + std::to_string(frame) + ".png");
    for (int n = 1; n <= 3; n++)
        loadinto(orderbubbleimages[n], "data\\/fishes/orderbubble" + std::to_string(n) + ".png");
    loadinto(pofbubbleimage, "data\\/fishes/pofbubble.png");
    loadinto(zombieflareimage, "data\\/fishes/zombieflare.png");
    loadinto(echoflareimage, "data\\/fishes/echoflare.png");
    SetAutoCentreHandle(centred);
    return 0;
}

// ---------------------------------------------------------------- the pool

int clearfishes() {
    for (int i = 1; i <= 100; i++) fishkind[i] = 0;
    return 0;
}

int addfish(int x, int y, int depth, int kind, int key) {
    // a kind without a picture slot is no fish (a damaged saved order cannot break the pool)
    if (kind < 1 || kind > 20) return 0;
    // only layers 7..10 are ever moved and drawn: a fish outside them would never leave
    if (depth < 7) depth = 7;
    if (depth > 10) depth = 10;
    // The scan stops at slot 100 without testing it, so when slots 1 to 99 are taken the new fish
    // replaces whatever slot 100 holds.
    int i = 1;
    while (i < 100 && fishkind[i] != 0) i++;
    fishkind[i] = kind;
    fishx[i] = (float)x;
    fishy[i] = (float)y;
    fishframe[i] = RandomInt(1, 4);
    fishdepth[i] = depth;
    fishkey[i] = key;
    // Zero speed lies under both thresholds used in movefish, so a bursting fish picks its first
    // target on its first step.
    fishspeed[i] = 0;
    fishtargetspeed[i] = 0;
    fishvspeed[i] = 0;
    fishtilt[i] = 0;
    fishtargettilt[i] = 0;
    // a fish that starts at the centre (an order fish of the middle column) swims right
    fishdir[i] = x > centerx ? -1 : 1;
    return i;
}

// One single fish entering at an edge: x = -50 or screenw + 50.
static void addsinglefish(int x) {
    int y = RandomInt(100, screenh);
    int depth = 7 + RandomInt(1, 3);
    int kind = RandomInt(7, 16);
    addfish(x, y, depth, kind, 0);
}

static void addschool() {
    int count = RandomInt(10, 20);
    // With the scatter of 100 added below, a school starts 50 to 250 pixels beyond the edge, still
    // inside the 300 pixel margin of fishoutside.
    int basex = RandomInt(1, 2) == 1 ? screenw + 150 : -150;
    int basey = RandomInt(200, 400);
    int kind = RandomInt(1, 4);
    for (int n = 1; n <= count; n++) {
        int x = basex + RandomInt(-100, 100);
        int y = basey + RandomInt(-100, 100);
        int depth = 7 + RandomInt(1, 3);
        addfish(x, y, depth, kind, 0);
    }
}

// Meant to be called once a frame. The two edges are rolled separately, so both can send a fish in
// the same frame; at chance 90 each edge averages one fish in 90 frames.
int spawnambientfishes() {
    int chance;
    if (screen == SCREEN_MENU) chance = 90;
    else if (screen == SCREEN_GAME || screen == SCREEN_TROPHIES) chance = 190;
    else return 0;
    if (RandomInt(1, chance) == 1) addsinglefish(-50);
    if (RandomInt(1, chance) == 1) addsinglefish(screenw + 50);
    if (screen == SCREEN_MENU && RandomInt(1, 1000) == 1) addschool();
    return 0;
}

// ---------------------------------------------------------------- motion

// Darting (most single fish) and cruising (the big school fish): a burst toward a decaying
// target speed with a new climb or dive angle whenever the fish has slowed under the threshold.
static void burstmotion(int i, float threshold, int tiltamp, int tiltlo, int tilthi, float speedfactor) {
    int dir = fishdir[i];
    // Multiplying by the direction makes forward speed positive for left swimmers too. The draw
    // repeats every step until the speed passes the threshold: from rest, a target of 7 decays to
    // 6.86 and adds only about 0.14, still under 1.5.
    if (fishspeed[i] * (float)dir < threshold) {
        // Angles around 360 give a sine of either sign: 345 to 375 with amplitude 2 yields about
        // -0.52 to 0.52, a climb or a dive.
        fishtargettilt[i] = (float)tiltamp * SinDeg((float)RandomInt(tiltlo, tilthi));
        fishtargetspeed[i] = (float)dir * (float)RandomInt(20, 50) * speedfactor;
    }
    fishtargetspeed[i] -= fishtargetspeed[i] * 0.02f;
    fishspeed[i] += (fishtargetspeed[i] - fishspeed[i]) * 0.02f;
    fishtilt[i] += (fishtargettilt[i] - fishtilt[i]) * 0.02f;
    fishvspeed[i] = fishtilt[i];
}

int movefish(int i) {
    int kind = fishkind[i];
    if (kind >= 1 && kind <= 4) {
        burstmotion(i, 1.5f, 2, 345, 375, 0.35f);
    } else if (kind == 9 || kind == 10) {
        fishvspeed[i] = 0;
        fishspeed[i] = (float)(i % 4 + 1);
        fishtilt[i] = 0;
    } else {
        burstmotion(i, 0.5f, 5, 315, 405, 0.15f);
    }
    // A lost fish moves at double speed, and nearer layers move faster: speed 5 in layer 8 gives 4
    // pixels a frame, or 8 when lost.
    float f = fishkey[i] == 1 ? 2.0f : 1.0f;
    float depth = (float)fishdepth[i] * 0.1f;
    fishx[i] += fishspeed[i] * f * depth;
    fishy[i] += fishvspeed[i] * f * depth;
    if (framecount % 4 == 0) {
        fishframe[i]++;
        if (fishframe[i] >= 5) fishframe[i] = 1;
    }
    return 0;
}

int soilboard(float x, float y) {
    int soiled = 0;
    for (int c = 1; c <= BOARDSLOTS; c++) {
        if (cellon[c] <= 0 || celltile[c] != 0) continue;
        // The roll comes per cell and per call, so a lost fish lingering over a cell gets a new
        // one-in-five chance each frame.
        if (RandomInt(1, 5) != 1) continue;
        // Cell positions are board coordinates; only x needs the screen offset before it is
        // compared with the fish.
        int sx = cellx[c] + boardx;
        int dx = TruncToInt(x - (float)sx);
        int dy = TruncToInt(y - (float)celly[c]);
        int d = TruncToInt(SquareRoot((float)dx * (float)dx + (float)dy * (float)dy));
        if (d < 30) {
            addbubbleburst((float)sx, (float)celly[c], 2, 2);
            addstarburst(sx, celly[c], 4);
            celltile[c] = 1;
            soiled++;
        }
    }
    return soiled;
}

static bool fishoutside(int i) {
    return fishx[i] > screenw + 300 || fishx[i] < -300 || fishy[i] > screenh + 100 || fishy[i] < -100;
}

int drawfishes(int key) {
    float a = GetAlpha();
    bool tinted = false;
    // Low layers are drawn first, so the larger, nearer fish cover the smaller ones.
    for (int layer = 7; layer <= 10; layer++) {
        for (int i = 1; i <= 100; i++) {
            if (fishkind[i] <= 0 || fishdepth[i] != layer || fishkey[i] != key) continue;
            movefish(i);
            int dir = fishdir[i];
            float scale = (float)fishdepth[i] * 0.1f;
            SetDrawRotation(fishtilt[i] * 5 * (float)dir);
            // A negative horizontal scale mirrors the picture for left swimmers, and the rotation
            // above changes sign with it.
            SetDrawScale(scale * (float)dir, scale);
            if (fishkey[i] == 1) {
                // a lost fish pulses red, or cyan from level 100 on, in a 36-frame cycle
                int c = brightness;
                // p swings between 0 and c: at framecount 9 the sine is 1 and the fish is
                // untinted, at 27 it is -1 and the tint is full.
                int p = TruncToInt((float)c * (0.5f + 0.5f * SinDeg((float)(10 * framecount))));
                if (gamelevel < 100) SetColor(c, p, p);
                else SetColor(p, c, c);
                tinted = true;
            }
            int kind = fishkind[i], frame = fishframe[i];
            if (kind <= 20 && frame >= 0 && frame <= 10) drawimg(fishimages[kind][frame], fishx[i], fishy[i]);
            if (fishkey[i] == 1) {
                if (RandomInt(1, 3) == 1) addparticle(fishx[i], fishy[i], 101, 0, 0);
                soilboard(fishx[i], fishy[i]);
            }
            // Tested after drawing, so the slot becomes free for addfish from here on.
            if (fishoutside(i)) fishkind[i] = 0;
        }
    }
    SetDrawRotation(0);
    SetDrawScale(1, 1);
    SetAlpha(a);
    // Reset only after tinting, so a call for key 0 keeps the caller's colour, such as the dimmed
    // one showgame sets during a win.
    if (tinted) SetColor(brightness, brightness, brightness);
    return 0;
}
