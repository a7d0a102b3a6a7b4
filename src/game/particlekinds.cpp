// Particle kinds: the motion, look and lifetime of every kind, and the game effects of the kinds
// that act when they arrive.
#include "game/particlekinds.h"

#include <cmath>

#include "frame/display.h"
#include "frame/images.h"
#include "frame/mainloop.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "game/board.h"
#include "game/orders.h"
#include "game/particles.h"
#include "game/powerbar.h"
#include "game/gamescreen.h"
#include "game/players.h"
#include "game/points.h"
#include "game/resolve.h"

// ---------------------------------------------------------------- kind ranges

static bool in(int k, int lo, int hi) { return k >= lo && k <= hi; }

int decorativekind(int k) {
    return in(k, 1, 399) || k == 839 || in(k, 840, 849) || k == 968 || in(k, 1000, 1099) || in(k, 1300, 1399) ||
           k == 2000 || k == 21000;
}

int droppedatlowfps(int k) { return decorativekind(k) && k != 968 && k != 2000 && k != 21000; }

int hasparticlerule(int k) {
    return decorativekind(k) || in(k, 2101, 2106) || in(k, 10001, 10099) || in(k, 10401, 10499) ||
           in(k, 13001, 13099) || k == 13205;
}

int effectplayer() { return (currentplayer >= 1 && currentplayer <= 15) ? currentplayer : 0; }

// ---------------------------------------------------------------- small helpers

// A small random push, drawn anew per axis; it moves the particle but leaves its speed alone.
static float jitter() { return RandomInt(-10, 10) * 0.05f; }

// The age grows by step, and by step once more three times in ten.
static void ageup(int slot, int step) {
    partage[slot] += step;
    if (RandomInt(1, 10) < 4) partage[slot] += step;
}

// Picture n of a series of nine; an index above 9 shows picture 1, index 0 shows nothing.
static Image series(const Image *images, int n) {
    if (n > 9) n = 1;
    if (n < 0) n = 0;
    return images[n];
}

// A turning angle that keeps its precision however long the game runs.
static float turning(float perframe) { return (float)std::fmod((double)framecount * perframe, 360.0); }

// The particle in the slot is still the one being run (a full pool may have handed its slot to a
// particle it spawned itself).
static bool alive(int slot, int kind) { return partkind[slot] == kind; }

static void release(int slot, int kind) {
    if (partkind[slot] == kind) partkind[slot] = 0;
}

// Trails: every frame above `every` frames per second, every second frame above `half`, every
// fourth above `quarter`, never at or below it.
static bool trailnow(int every, int half, int quarter) {
    if (fps > every) return true;
    if (fps > half) return framecount % 2 == 1;
    if (fps > quarter) return framecount % 4 == 1;
    return false;
}

static bool within(float x, float y, float cx, float cy, float margin) {
    return cx - margin < x && x < cx + margin && cy - margin < y && y < cy + margin;
}

// More than 100 pixels beyond an edge of the screen.
static bool faroffscreen(float x, float y) {
    return x < -100 || x > screenw + 100 || y < -100 || y > screenh + 100;
}

// Takes an item off the board: its cell forgets it.
static void removeboarditem(int t) {
    if (itemcell[t] >= 1 && itemcell[t] <= BOARDSLOTS) cellitem[itemcell[t]] = 0;
    itemcell[t] = 0;
    itemtype[t] = 0;
}

// Sparks flying out in a ring of n.
static void sparks(float x, float y, int kind, int n) {
    for (int b = 1; b <= n; b++) {
        float vx = RandomInt(1, 7) * CosDeg((float)(36 * b));
        float vy = RandomInt(1, 7) * SinDeg((float)(36 * b));
        addparticle(x, y, kind, vx, vy);
    }
}

// The colour 1..5 whose delivery has this kind, 0 none.
static int deliverycolour(int kind) {
    for (int c = 1; c <= 5; c++)
        if (deliverykind(c) == kind) return c;
    return 0;
}

// ---------------------------------------------------------------- decoration

static void driftingglow(int s, int kind, float a) {
    ageup(s, 1);
    partx[s] += partvx[s] + jitter();
    party[s] += partvy[s] + jitter();
    float age = (float)partage[s];
    float sx = (1 - age * 0.01f) * 0.7f * (0.5f + RandomInt(-10, 10) * 0.05f);
    float sy = (1 - age * 0.01f) * 0.7f * (0.5f + RandomInt(-10, 10) * 0.05f);
    SetDrawScale(sx, sy);
    SetAlpha(age < 10 ? a * age * 0.1f : a * (100 - age) * 0.01f);
    drawimg(series(glbimages, kind), partx[s], party[s]);
    SetAlpha(a);
    if (partage[s] >= 100) partkind[s] = 0;
}

// Falling glows: 100..149 small ones that set their own faint alpha, 150..199 big ones drawn with
// the alpha in force.
static void fallingglow(int s, int kind, int base, int step, float scale, bool ownalpha, float a) {
    ageup(s, step);
    partvy[s] += 0.3f;
    partx[s] += partvx[s] + jitter();
    party[s] += partvy[s] + jitter();
    float age = (float)partage[s];
    float sc = (1 - age * 0.01f) * scale;
    SetDrawScale(sc, sc);
    if (ownalpha) SetAlpha(age < 5 ? a * 0.3f * age * 0.2f : a * 0.3f);   // left so for the next one
    drawimg(series(glbimages, kind - base), partx[s], party[s]);
    if (partage[s] >= 100) partkind[s] = 0;
}

// Glows that stay where they were made and fade by shrinking; drawn with the alpha in force.
static void fadingglow(int s, int kind, int base, float scale) {
    partage[s] += 4;
    float sc = (1 - partage[s] * 0.01f) * scale;
    SetDrawScale(sc, sc);
    drawimg(series(gloimages, kind - base), partx[s], party[s]);
    if (partage[s] >= 100) partkind[s] = 0;
}

static void oilsplat(int s, float a) {
    // it first runs off in the direction it was made with, then picks a new one that turns
    // toward straight down
    if (partage[s] == 1) partrot[s] = 450 + RandomInt(-180, 180);
    partrot[s] = TruncToInt(partrot[s] - (partrot[s] - 450) * 0.05f);
    partvx[s] = 4 * CosDeg((float)partrot[s]);
    partvy[s] = 4 * SinDeg((float)partrot[s]);
    partx[s] += partvx[s];
    party[s] += partvy[s];
    partage[s]++;
    float sc = 0.4f + 0.25f * SinDeg(s * 0.5f);
    SetDrawScale(sc, sc);
    SetDrawRotation((float)partrot[s]);
    float f = (50 - partage[s]) * 0.04f;
    SetAlpha(partage[s] >= 26 ? a * (f > 0 ? f : 0) : a);
    drawimg(oilsplatimage, partx[s], party[s]);
    SetDrawRotation(0);
    SetAlpha(a);
    if (partage[s] > 50) partkind[s] = 0;
}

static void fallingstar(int s, int kind, float a) {
    partx[s] += partvx[s];
    party[s] += partvy[s];
    partvy[s] += 0.3f;
    int n = kind - 840;
    Image img = (s % 2 == 1) ? series(effectstarimages, n) : series(glbimages, n);
    float sc = 0.5f + 0.4f * SinDeg(s * 55.0f);
    SetDrawScale(sc, sc);
    SetDrawRotation(turning((float)(20 + s % 20)));
    SetAlpha(a);
    drawimg(img, partx[s], party[s]);
    SetDrawRotation(0);
    if (party[s] > screenh + 20) partkind[s] = 0;
}

static void fire(int s, float a) {
    partage[s]++;
    float age = (float)partage[s];
    // fades in over 20 frames, burns, and fades out over its last 8
    SetAlpha(partage[s] <= 40 ? a * age * 0.05f : a * age * 0.05f * (60 - age) * 0.05f);
    drawimgframe(fireimage, partx[s], party[s], partage[s] % 12, 12);
    SetAlpha(a);
    if (partage[s] > 60) partkind[s] = 0;
}

static void debris(int s, int kind, float a) {
    ageup(s, 1);
    partvx[s] *= 0.95f;
    partvy[s] += 0.23f;
    partx[s] += partvx[s] + jitter();
    party[s] += partvy[s] + jitter();
    float sc = 1 - partage[s] * 0.01f;
    SetDrawScale(sc, sc);
    SetDrawRotation((float)(((partage[s] + s) * (4 + s % 4)) % 360));
    SetAlpha(a * 0.7f);
    drawimg(series(dirtimages, kind - 1000), partx[s], party[s]);
    SetDrawRotation(0);
    SetAlpha(a);
    if (partage[s] >= 100) partkind[s] = 0;
}

static void pulse(int s, int kind, float a) {
    partage[s]++;
    float sc = 1.2f * SinDeg(partage[s] * 9.0f);
    SetDrawScale(sc, sc);
    SetAlpha(a * 0.7f);
    drawimg(series(gloimages, kind - 1300), partx[s], party[s]);
    SetAlpha(a);
    if (partage[s] >= 20) partkind[s] = 0;
}

static void bombflare(int s, float a) {
    SetBlend(BLEND_LIGHT);
    partage[s] += 5;
    float sc = partage[s] * 0.01f + 0.2f;
    SetDrawScale(sc, sc);
    SetDrawRotation(turning(10));
    SetAlpha(a * (100 - partage[s]) * 0.02f);
    drawimg(bombflareimage, partx[s], party[s]);
    SetDrawRotation(0);
    SetAlpha(a);
    SetBlend(BLEND_ALPHA);
    if (partage[s] >= 100) partkind[s] = 0;
}

static void risingbubble(int s, float a) {
    SetBlend(BLEND_LIGHT);
    partx[s] -= (1.5f + s % 3) * SinDeg(turning(1.5f + (s % 40) * 0.15f));
    party[s] -= 2 + (s % 40) * 0.1f;
    float sc = 0.05f + (s % 5) * 0.05f;
    SetDrawScale(sc, sc);
    SetAlpha(a);
    drawimg(bubbleimage, partx[s], party[s]);
    SetDrawRotation(0);
    SetBlend(BLEND_ALPHA);
    if (party[s] < 0) partkind[s] = 0;
}

// ---------------------------------------------------------------- kinds with game effects

// A freed trapped fish flies in a swirl to the charge icon its power-up will light, and gives
// the power-up one charge when it gets there.
static void chargeflight(int s, int kind, float a) {
    static const int burstcolour[7] = {0, 4, 3, 2, 1, 5, 9};
    int pu = kind - 2100;
    int p = effectplayer();
    partage[s]++;
    int age = partage[s];
    int n = (p ? pucharges[p][pu] : 0) + 1;
    if (n > pumaxcharges[pu]) n = pumaxcharges[pu];
    if (n < 0) n = 0;
    if (n > 3) n = 3;
    float tx = (float)puchargex[pu][n], ty = (float)puchargey[pu][n];
    if (age == 1) {
        partvx[s] = (partx[s] - tx) * 0.01f;
        partvy[s] = (party[s] - ty) * 0.01f;
    }
    partx[s] -= partvx[s];
    party[s] -= partvy[s];
    float r = 150 * SinDeg(age * 1.8f);
    float angle = age * 2.0f + 180 * (s % 2);
    float sc = age >= 51 ? 0.7f + 0.8f * SinDeg(age * 1.8f) : 1 + 0.5f * SinDeg(age * 1.8f);
    SetDrawScale(sc, sc);
    SetDrawRotation(age * 3.6f);
    SetAlpha(a);
    drawimg(itemimages[12 + pu], partx[s] + r * CosDeg(angle), party[s] + r * SinDeg(angle));
    SetDrawRotation(0);
    if ((age == 2 || age == 100) && paused == -1) {
        int x = TruncToInt(partx[s]), y = TruncToInt(party[s]);
        addstarburst(x, y, burstcolour[pu]);
        boardsound(age == 2 ? SND_PEARLADD : SND_PUADD, x);
        if (!alive(s, kind)) return;
    }
    if (age >= 100) {
        partkind[s] = 0;
        if (p && pucharges[p][pu] < pumaxcharges[pu]) pucharges[p][pu]++;
    }
}

// The picture of a removed item shrinking away.
static void itemflash(int s, int kind) {
    partage[s]++;
    int t = kind - 10000;
    if (t == 4 && gamelevel < 3) t = 11;
    float sc = (1 - partage[s] * 0.1f) * 0.7f;
    SetDrawScale(sc, sc);
    drawimg(t <= 20 ? itemimages[t] : nullptr, partx[s], party[s]);
    SetDrawRotation(0);
    SetDrawScale(1, 1);
    if (partage[s] >= 10) partkind[s] = 0;
}

// A removed colour flies to the wish bubble it serves: it trembles on the spot first, then homes
// in, and fills the wish when it arrives (only while that wish still waits for it).
static void delivery(int s, int kind) {
    int c = kind - 10400;
    partage[s]++;
    resetdrawstate();
    int order = parttargetrow[s], wish = parttargetcol[s];
    if (order < 1 || order > 20 || wish < 1 || wish > 6) {
        partkind[s] = 0;   // a delivery that serves no wish has nowhere to go
        return;
    }
    float tx, ty;
    if (partage[s] > 20 + (10 % s)) {
        tx = (float)TruncToInt(wishx[order][wish]);
        ty = (float)TruncToInt(wishy[order][wish]);
    } else {
        int d = RandomInt(1, 360);
        tx = (float)TruncToInt(partx[s] + 80 * CosDeg((float)d));
        ty = (float)TruncToInt(party[s] + 80 * SinDeg((float)d));
    }
    float vx = (tx - partx[s]) * 0.05f, vy = (ty - party[s]) * 0.05f;
    partvx[s] = vx < -6 ? -6 : (vx > 6 ? 6 : vx);
    partvy[s] = vy < -6 ? -6 : (vy > 6 ? 6 : vy);
    partx[s] += partvx[s];
    party[s] += partvy[s];
    if (trailnow(30, 20, 10)) {
        addparticle(partx[s], party[s], c, 0, 0);
        if (!alive(s, kind)) return;
    }
    float sx = 0.3f + RandomInt(0, 8) * 0.1f;
    float sy = 0.3f + RandomInt(0, 8) * 0.1f;
    SetDrawScale(sx, sy);
    drawimg(series(glbimages, c), partx[s], party[s]);
    float x = partx[s], y = party[s];
    if (within(x, y, tx, ty, 30)) {
        addparticle(tx, ty, 21000, 0, 0);
        int n = fps / 2;
        if (n > 10) n = 10;
        sparks(x, y, 100 + c, n);
        addbubbleburst(x, y, 3, 1);
        if (!alive(s, kind)) return;   // replaced in a full pool: given back already
        if (effectplayer()) arriveorder(order, wish, kind);
        parttargetrow[s] = -1;
        parttargetcol[s] = -1;
        partkind[s] = 0;
    } else if (partage[s] >= 1000) {
        loseparticle(s);
        partkind[s] = 0;
    }
}

// A zap shot meets its item: the item is hit as if removed by a selection.
static void zaphit(int s, int kind, int t) {
    float x = partx[s], y = party[s];
    addbubbleburst(x, y, 3, 2);
    addstarburst(TruncToInt(x), TruncToInt(y), 4);
    if (!alive(s, kind)) return;   // replaced in a full pool: the hit is lost
    int sx = itemx[t] + boardx;
    boardsound(SND_TURNUP, sx);
    boardsound(SND_SMALLBOMB, sx);
    int p = effectplayer();
    if (p) {
        deliverorder(itemx[t], itemy[t], itemtype[t]);
        clearcellspecial(itemcell[t]);
        explodebomb(t, 0, 2);
        breakstone(t);
        breakchain(t);
        if (itemtype[t] > 0) {
            addpoints(30, itemx[t] + boardx, itemy[t], 7, 0, 0);
            addparticle((float)(itemx[t] + boardx), (float)itemy[t], 10000 + itemtype[t], 0, 0);
            playeritemsremoved[p] = addsat(playeritemsremoved[p], 1);
            removeboarditem(t);
        }
    }
    release(s, kind);
}

// Power-up shots fly straight at constant speed: 13003 clears the tile of a cell, 13004 zaps an
// item. A shot that misses is freed once it is far off the screen.
static void shot(int s, int kind) {
    int c = kind - 13000;
    partx[s] += partvx[s];
    party[s] += partvy[s];
    if (trailnow(30, 25, 20)) {
        addparticle(partx[s], party[s], c, 0, 0);
        if (!alive(s, kind)) return;
    }
    float sx = 0.9f + RandomInt(0, 5) * 0.3f;
    float sy = 0.9f + RandomInt(0, 5) * 0.3f;
    SetDrawScale(sx, sy);
    drawimg(series(glbimages, c), partx[s], party[s]);
    if (kind == 13003) {   // a homing shot glows bright on any background
        float A = GetAlpha();
        SetBlend(BLEND_LIGHT);
        drawimg(series(glbimages, c), partx[s], party[s]);
        SetBlend(BLEND_ALPHA);
        SetAlpha(A);
    }
    int t = parttarget[s];
    float x = partx[s], y = party[s];
    if (kind == 13003 && t >= 1 && t <= BOARDSLOTS && within(x, y, (float)(cellx[t] + boardx), (float)celly[t], 18)) {
        if (effectplayer()) clearcellspecial(t);
        partkind[s] = 0;
        addbubbleburst(x, y, 3, 2);
        return;
    }
    if (kind == 13004 && t >= 1 && t <= BOARDSLOTS && within(x, y, (float)(itemx[t] + boardx), (float)itemy[t], 18)) {
        zaphit(s, kind, t);
        return;
    }
    if (faroffscreen(x, y)) partkind[s] = 0;
}

// Thrown dynamite: the item it reaches becomes a bomb and explodes.
static void dynamite(int s, int kind, float a) {
    partx[s] += partvx[s];
    party[s] += partvy[s];
    // the stick swells as it flies but never gets smaller than this: it reads as dynamite
    float sc = 0.8f + 0.5f * SinDeg(partage[s] * 3.0f);
    if (sc < 0.8f) sc = 0.8f;
    SetDrawScale(sc, sc);
    SetAlpha(a);
    SetDrawRotation((float)(((partage[s] + 2 * s) * 10) % 360));
    drawimg(dynamiteimage, partx[s], party[s]);
    SetDrawRotation(0);
    int t = parttarget[s];
    if (t < 1 || t > BOARDSLOTS || itemtype[t] <= 0) {
        partkind[s] = 0;   // its item is gone
        return;
    }
    float x = partx[s], y = party[s];
    if (within(x, y, (float)(itemx[t] + boardx), (float)itemy[t], 36)) {
        if (effectplayer()) {
            itemtype[t] = ITEM_BOMB;
            explodebomb(t, t, 2);
            removeboarditem(t);
        }
        sparks(x, y, 101, 20);
        release(s, kind);
        return;
    }
    SetDrawScale(1, 1);
    partage[s]++;
    if (faroffscreen(x, y)) partkind[s] = 0;
}

// ---------------------------------------------------------------- the rule of a kind

int runparticlekind(int s, float a) {
    int k = partkind[s];
    if (k <= 0) return 0;
    if (in(k, 1, 99)) driftingglow(s, k, a);
    else if (in(k, 100, 149)) fallingglow(s, k, 100, 2, 1.2f, true, a);
    else if (in(k, 150, 199)) fallingglow(s, k, 150, 1, 1.3f, false, a);
    else if (in(k, 200, 299)) fadingglow(s, k, 200, 0.9f);
    else if (in(k, 300, 399)) fadingglow(s, k, 300, 1.5f);
    else if (k == 839) oilsplat(s, a);
    else if (in(k, 840, 849)) fallingstar(s, k, a);
    else if (k == 968) fire(s, a);
    else if (in(k, 1000, 1099)) debris(s, k, a);
    else if (in(k, 1300, 1399)) pulse(s, k, a);
    else if (k == 2000) bombflare(s, a);
    else if (k == 21000) risingbubble(s, a);
    else if (in(k, 2101, 2106)) chargeflight(s, k, a);
    else if (in(k, 10001, 10099)) itemflash(s, k);
    else if (in(k, 10401, 10499)) delivery(s, k);
    else if (in(k, 13001, 13099)) shot(s, k);
    else if (k == 13205) dynamite(s, k, a);
    else return 0;   // no rule: the particle keeps its slot untouched
    // below 10 frames per second the decoration is dropped once it has been drawn
    if (partkind[s] == k && fps < 10 && droppedatlowfps(k)) partkind[s] = 0;
    return 0;
}

int loseparticle(int s) {
    int k = partkind[s];
    if (!in(k, 10401, 10499)) return 0;
    int p = effectplayer();
    int order = parttargetrow[s], wish = parttargetcol[s];
    if (p && order >= 1 && order <= 20 && wish >= 1 && wish <= 6) {
        int c = deliverycolour(k);
        if (c && orderdelivery[p][order][wish] == 1 && orderwish[p][order][wish] == c)
            orderdelivery[p][order][wish] = 0;
    }
    parttargetrow[s] = -1;
    parttargetcol[s] = -1;
    return 0;
}
