// Power-up actions.
#include "game/powerups.h"

#include "frame/floating.h"
#include "frame/images.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/sound.h"
#include "frame/texts.h"
#include "game/board.h"
#include "game/gamescreen.h"
#include "game/hazards.h"
#include "game/particles.h"
#include "game/powerbar.h"
#include "game/backgrounds.h"
#include "game/players.h"
#include "game/resolve.h"

namespace {

// The running picture of a power-up. Callers pass frame numbers worked out from their counters, so
// k is held to 1..9 before it indexes the table.
Image actionframe(int i, int k) {
    if (k < 1) k = 1;
    if (k > 9) k = 9;
    return pufaceimages[i][2][k];
}

int clampint(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Random scale of an eye glow or a beam dot: n steps of RandomInt(-10, 10) plus a base.
void randomscale(float base, float step) {
    // Width and height are drawn separately, so the dot flickers in shape: base 0.7 with step 0.04
    // gives 0.3 to 1.1 on each axis. The scale stays set afterwards and the caller has to put it
    // back to 1.
    float sx = base + RandomInt(-10, 10) * step;
    float sy = base + RandomInt(-10, 10) * step;
    SetDrawScale(sx, sy);
}

// The pulsing glow of the zap and the bomb at their slot while they wait for a target.
void drawwaitingglow(int i) {
    float A = GetAlpha();
    Image img = actionframe(i, puanim[i]);
    float x = (float)pux[i], y = puy[i] + pubob[i];
    SetBlend(BLEND_LIGHT);
    // The alpha swings between 0 and 0.6, one full pulse in 36 frames.
    SetAlpha(0.3f + 0.3f * SinDeg((float)(framecount * 10)));
    drawimg(img, x, y);
    SetBlend(BLEND_ALPHA);
    SetAlpha(A);
}

// The zap and the bomb are cancelled by holding the button on their slot after 50 frames.
void checkcancel(int i) {
    if (!(pux[i] - 40 < mousex && mousex < pux[i] + 40 && mousey > puy[i] - 150)) return;
    float A = GetAlpha();
    SetBlend(BLEND_LIGHT);
    SetAlpha(0.9f);
    drawimg(actionframe(i, puanim[i]), (float)pux[i], puy[i] + pubob[i]);
    SetBlend(BLEND_ALPHA);
    SetAlpha(A);
    // puactive counts frames from the starting click, so the press that started the power-up
    // cannot cancel it at once. The charge is spent when the target is clicked, so cancelling
    // while waiting costs none, though the start has already been counted as a use. A power-up
    // that ended earlier in the frame has puactive 0 and fails this test.
    if (mousedown1 == 1 && puactive[i] > 50) {
        puendpowerup(i);
        boardsound(SND_TURNUP, pux[i]);
    }
}

// Both passes of pudynamitetarget use this one test, so the count of eligible items and the later
// picks agree. An except of 0 leaves nothing out, as slots begin at 1.
int dynamiteeligible(int j, int except) {
    int t = itemtype[j];
    return j != except && t > 0 && t < ITEM_FLOOR && t != ITEM_STONE && itemx[j] > 30 && itemy[j] > 50 && itemcell[j] > 0;
}

// An explosion at a cell whose item could not be made (every item slot busy). Item slots
// 151..200 are never made, so the last one lends the bomb its place for the explosion only.
void explodeatcell(int c, int level) {
    const int s = BOARDSLOTS;
    itemx[s] = cellx[c];
    itemy[s] = celly[c];
    itemtype[s] = ITEM_BOMB;
    itemcell[s] = 0;
    // Flags left by an earlier use of the borrowed slot are cleared before the blast, and itemcell
    // 0 keeps the slot from being tied to any cell.
    itembombdone[s] = itemselected[s] = itemchained[s] = 0;
    explodebomb(s, s, level);
    clearcellspecial(c);
    // Type 0 hands the slot back as empty, so the loops that skip items without a type pass over
    // it again.
    itemtype[s] = itemx[s] = itemy[s] = itembombdone[s] = 0;
}

}  // namespace

int puflashkind(int i) { return (i >= 1 && i <= 5) ? 10012 + i : 0; }

// Draws a dotted beam from (sx, sy) down the screen to row lasty and returns the number of dots,
// the first one included. If the aim point is not below the start, that first dot is all there is,
// which also keeps the slope from dividing by zero.
int puzapbeam(float sx, int sy, float aimx, int aimy, int lasty) {
    Image dot = glbimages[4];
    randomscale(0, 0.1f);
    drawimg(dot, sx, (float)sy);
    int n = 1;
    if (aimy > sy) {
        // x follows the straight line to the aim point, its slope per row kept to millionths
        float slope = TruncToInt((aimx - sx) / (float)(aimy - sy) * 1000000.0f) / 1000000.0f;
        // Low frame rates draw fewer dots: at 25 fps only rows divisible by 4 get one. x still
        // moves on every row, so the line keeps its direction. From x 100 with slope 0.5, the dot
        // 20 rows down is at 110.
        int step = fps < 10 ? 16 : (fps < 20 ? 8 : (fps < 30 ? 4 : 1));
        float x = sx;
        for (int y = sy + 1; y <= lasty; y++) {
            x += slope;
            if (y % step != 0) continue;
            randomscale(0, 0.06f);
            drawimg(dot, x, (float)y);
            n++;
        }
    }
    SetDrawScale(1, 1);
    return n;
}

// Picks a random item to throw at, or 0 when none is eligible. Each scan gives every eligible item
// a 1 in 100 chance and keeps the last hit. A single item is missed by all hundred scans about 37
// times in 100, which is why a direct draw follows.
int pudynamitetarget(int except) {
    int eligible = 0;
    for (int j = 1; j <= BOARDSLOTS; j++)
        if (dynamiteeligible(j, except)) eligible++;
    if (eligible == 0) return 0;
    for (int scan = 1; scan <= 100; scan++) {
        int picked = 0;
        for (int j = 1; j <= BOARDSLOTS; j++)
            if (dynamiteeligible(j, except) && RandomInt(1, 100) == 1) picked = j;
        if (picked) return picked;
    }
    // a hundred scans found none (a board of very few items): one of them at random
    int k = RandomInt(1, eligible);
    // Counts k down over the eligible items, so k = 2 returns the second one.
    for (int j = 1; j <= BOARDSLOTS; j++)
        if (dynamiteeligible(j, except) && --k == 0) return j;
    return 0;
}

// ---------------------------------------------------------------- 1: zap
int pu_zap() {
    const int i = 1;
    // The zap and the bomb both wait for a click on the board, so whichever runs stops the other.
    // As each clears the other when it starts, the one started last remains.
    puactive[6] = 0;
    // the creature
    float A = GetAlpha();
    float x = (float)pux[i], y = puy[i] + pubob[i];
    Image img = actionframe(i, puanim[i]);
    if (puanim[i] < 2) {
        SetBlend(BLEND_LIGHT);
        SetDrawScale(1.06f, 1.06f);
        drawimg(img, x, y);
        SetDrawScale(1, 1);
        SetBlend(BLEND_ALPHA);
    }
    drawimg(img, x, y);
    if (puanim[i] < 2) drawwaitingglow(i);
    SetAlpha(A);
    // the first frame
    if (puactive[i] == 1) {
        pucountstart(i);
        boardsound(SND_TURNUP, pux[i]);
        // Hovering over the slot can leave puanim at 2 or 3, and from 2 on the code below takes
        // the zap as fired. Without this reset it would play the firing animation and end without
        // a shot.
        puanim[i] = 1;
    }
    puactive[i]++;
    // aiming: two glowing eyes
    if (puanim[i] < 2) {
        randomscale(0.7f, 0.04f);
        drawimg(glbimages[4], (float)(pux[i] + 15), y - 30);
        randomscale(0.7f, 0.04f);
        drawimg(glbimages[4], (float)(pux[i] + 44), y - 14);
        SetDrawScale(1, 1);
    }
    // the target under the pointer, with the beams from the eyes; a click fires
    if (gameframe > 150 && gamelive == 1) {
        int e = TruncToInt(puy[i] + pubob[i] - 14);
        // The puanim test ends the search as soon as a shot is fired, so one click hits one item
        // even where items overlap.
        for (int t = 1; t <= ITEMSLOTS && puanim[i] < 2; t++) {
            int type = itemtype[t];
            if (type <= 0 || type == 6 || (type >= ITEM_FISH_FIRST && type <= ITEM_FISH_LAST) || type == ITEM_FLOOR)
                continue;
            if (!pupicked(itemx[t], itemy[t])) continue;
            if (itemcell[t] >= 1 && itemcell[t] <= BOARDSLOTS) cellhover[itemcell[t]] = 9;
            float sx = (float)(itemx[t] + boardx);
            puzapbeam(sx, itemy[t], (float)(pux[i] + 15), e - 14, e - 16);
            puzapbeam(sx, itemy[t], (float)(pux[i] + 44), e + 1, e + 1);
            if (mousehit1 > 0) {
                pu1recent = 1;
                boardsound(SND_PU1START, pux[i]);
                puanim[i] = 2;
                puusecharge(i, 1);
                // The speed is a fiftieth of the distance per frame: an item 200 pixels to the
                // right gives 4 pixels a frame.
                int s = addparticle((float)pux[i], (float)puy[i], 13004, (itemx[t] + boardx - pux[i]) * 0.02f,
                                    (itemy[t] - puy[i]) * 0.02f);
                // parttarget holds an item slot for this particle, while the homing shots store a
                // cell there. An index outside 1..1000 is not written.
                if (s >= 1 && s <= 1000) parttarget[s] = t;
                // The click is used up here, so the slots that drawpu handles after this one do
                // not react to it in the same frame.
                mousehit1 = 0;
            }
        }
    }
    // fired: the firing animation, a frame every 6 frames
    if (puanim[i] >= 2) {
        if (framecount % 6 == 0) puanim[i]++;
        // puanim steps from 2 to 8 whenever framecount is a multiple of 6, so the animation lasts
        // a little over 30 frames.
        if (puanim[i] > 7) puendpowerup(i);
    }
    checkcancel(i);
    return 0;
}

// ---------------------------------------------------------------- 2: homing shots
int pu_homing() {
    const int i = 2;
    puactive[1] = 0;
    puactive[6] = 0;
    drawimg(actionframe(i, (puanim[i] - 1) / 3 + 1), (float)(pux[i] - 5), puy[i] - 5 + pubob[i]);
    // The tile count decides only in the first frame. Once running, the power-up plays to its end
    // even if the last tile goes meanwhile.
    if (tilesleft > 0 || puactive[i] > 1) {
        if (puactive[i] == 1) {
            pucountstart(i);
            puusecharge(i, 1);
            puanim[i] = 1;
        }
        // The shots leave in the tenth frame; the run ends in the seventeenth, when puanim reaches
        // 18. Shortening the animation below ten frames would end it before any shot.
        if (puactive[i] == 10) {
            boardsound(SND_PU2START, pux[i]);
            int n = tilesleft < 5 ? tilesleft : 5;
            // Holds the cells already taken, so that no two shots get the same one. A failed pick
            // stays 0 and matches no cell, as cells begin at 1.
            int chosen[6] = {0};
            for (int k = 1; k <= n; k++) {
                int t = 0;
                for (int scan = 1; scan <= 100 && t == 0; scan++) {
                    for (int c = 1; c <= BOARDSLOTS; c++) {
                        if (cellon[c] <= 0 || celltile[c] <= 0) continue;
                        bool taken = false;
                        for (int q = 1; q < k; q++)
                            if (chosen[q] == c) taken = true;
                        if (!taken && RandomInt(1, 10) == 1) t = c;
                    }
                }
                chosen[k] = t;
                if (t == 0) continue;   // no cell accepted in a hundred scans
                float sy = (float)(puy[i] - 20);
                int s = addparticle((float)pux[i], sy, 13003, (cellx[t] + boardx - pux[i]) * 0.02f,
                                    (celly[t] - sy) * 0.02f);
                if (s >= 1 && s <= 1000) parttarget[s] = t;
            }
        }
        puactive[i]++;
        puanim[i]++;
        if (puanim[i] >= 18) puendpowerup(i);
    } else {
        // no tile left: nothing to do, and the charge is kept
        puactive[i] = 0;
        // The start block was not reached, so neither the charge nor the use counter has changed.
        addfloattext(pux[i] - 10, puy[i] - 120, gametext(14, 2));
    }
    return 0;
}

// ---------------------------------------------------------------- 3: ink shuffle
int pu_shuffle() {
    const int i = 3;
    puactive[1] = 0;
    puactive[6] = 0;
    drawimg(actionframe(i, clampint(puactive[i] / 30, 1, 6)), (float)pux[i], (float)puy[i]);
    if (puactive[i] == 1) {
        pucountstart(i);
        puanim[i] = 1;
        puusecharge(i, 1);
        boardsound(SND_OCTOPUS_WHOOSH, pux[i]);
    }
    puactive[i] += 10;
    // The counter goes 1, 11, 21 and so on, so it passes 200 once, at 201, and the sound plays
    // once. The 10 here must match the step above.
    if (puactive[i] > 200 && puactive[i] - 10 <= 200) boardsound(SND_OCTOPUS_SWAPALL, centerx);
    if (puactive[i] > 200) {
        // the ink stream: its head runs 10 pixels a frame from the creature to the centre,
        // seven smaller blobs trailing 8 pixels apart
        int d = puactive[i] - 200;
        float x = (float)(pux[i] + 20), y = (float)(puy[i] + 20);
        float dy = (float)(puy[i] + 40 - centery);
        // Sideways movement per row, walking up from the creature. A dy of 0 would divide by zero
        // and gives a straight column instead.
        float slope = dy != 0 ? TruncToInt((pux[i] + 20 - centerx) / dy * 1000000.0f) / 1000000.0f : 0;
        static const float trail[8] = {2, 1.2f, 0.8f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f};
        for (int b = 1;; b++) {
            y -= 1;
            x -= slope;
            // Blobs whose row lies beyond the centre are not drawn, so the stream vanishes there
            // while the counter runs on.
            if (y < centery - 5) break;
            float s = 0;
            int behind = d - b;
            // With d = 21 the head is at row 21 with scale 2, followed by row 13 with 1.2 and row
            // 5 with 0.8. The limit of 56 keeps the index within the eight scales.
            if (behind >= 0 && behind <= 56 && behind % 8 == 0) s = trail[behind / 8];
            if (b == d) {
                addparticle(x - 5, y, 2, RandomInt(-100, 100) * 0.02f, RandomInt(-100, 100) * 0.02f);
            }
            if (s == 0) continue;   // a blob of scale 0 shows nothing
            SetDrawScale(s, s);
            drawimg(glbimages[2], x - 5, y);
            drawimg(glbimages[2], x + 5, y);
        }
        // the stream has reached the centre: the colour shock ring
        if (d >= puy[i] - centery && shockring == 0) {
            // Marks the ring as started, so later frames do not start another while shockring is
            // not 0. With puy 698 and centery 384 this is first reached at d = 321.
            shockring = 1;
            addparticle((float)centerx, (float)centery, 302, 0, 0);
            // Sixty particles 6 degrees apart make a full circle. The two speeds are drawn
            // separately, so the burst is slightly uneven.
            for (int k = 1; k <= 60; k++) {
                float vx = RandomInt(4, 8) * CosDeg((float)(6 * k));
                float vy = RandomInt(4, 8) * SinDeg((float)(6 * k));
                addparticle((float)centerx, (float)centery, 152, vx, vy);
            }
        }
    }
    SetDrawScale(1, 1);
    // Reached at 801, after 80 frames.
    if (puactive[i] > 800) puendpowerup(i);
    return 0;
}

// ---------------------------------------------------------------- 4: dynamite
int pu_dynamite() {
    const int i = 4;
    puactive[1] = 0;
    puactive[6] = 0;
    drawimg(actionframe(i, (puanim[i] - 1) / 4 + 1), (float)pux[i], puy[i] + pubob[i]);
    if (puactive[i] == 1) {
        pu4recent = 1;
        pucountstart(i);
        puusecharge(i, 1);
        puanim[i] = 1;
    }
    puactive[i]++;
    puanim[i]++;
    if (puanim[i] >= 20) puendpowerup(i);
    // Tested after the counter has moved on, so the throw falls in the fourteenth frame, ahead of
    // the end in the nineteenth.
    if (puactive[i] == 15) {
        int first = 0;
        for (int throwno = 1; throwno <= 2; throwno++) {
            int t = pudynamitetarget(first);
            if (t == 0) continue;   // nothing left to throw at
            // The second throw leaves out the first target, so two sticks never go for the same
            // item. With one eligible item only one is thrown.
            if (throwno == 1) first = t;
            float sx = (float)(pux[i] + 20), sy = (float)(puy[i] - 15);
            int s = addparticle(sx, sy, 13205, (itemx[t] + boardx - sx) * 0.03f, (itemy[t] - sy) * 0.03f);
            if (s >= 1 && s <= 1000) parttarget[s] = t;
            boardsound(SND_TURNUP, pux[i]);
        }
    }
    return 0;
}

// ---------------------------------------------------------------- 5: serving
int pu_serve() {
    const int i = 5;
    int p = boardplayer();
    // Checked in every frame, not just the first: if the last order goes while the creature is
    // running, it falls idle at once and the charge already spent is not returned.
    bool orders = false;
    for (int o = 1; o <= 20; o++)
        if (ordersize[p][o] != 0) orders = true;
    if (!orders) {
        // no order fish: nothing to serve (a charge not yet used is kept)
        puactive[i] = 0;
        // The return comes before the zap and the bomb are stopped, so one that is waiting for its
        // target goes on waiting.
        addfloattext(pux[i] - 10, puy[i] - 120, gametext(14, 1));
        return 0;
    }
    puactive[1] = 0;
    puactive[6] = 0;
    drawimg(actionframe(i, clampint(puactive[i] / 4, 1, 7)), (float)pux[i], (float)puy[i]);
    if (puactive[i] == 1) {
        pucountstart(i);
        boardsound(SND_HORSE1, pux[i]);
        puanim[i] = 1;
        puusecharge(i, 1);
    }
    puactive[i]++;
    if (puactive[i] == 20) {
        // Serves one order more than the upgrade level, so level 0 serves one and level 4 up to
        // five.
        for (int n = 0; n <= pulevel[5]; n++) {
            int best = 0;
            for (int o = 1; o <= 20; o++) {
                if (ordersize[p][o] <= 0 || orderwait[p][o] <= 0 || orderwish[p][o][1] <= 0) continue;
                // The largest orderwait wins, and on a tie the lower order number stays.
                if (best == 0 || orderwait[p][o] > orderwait[p][best]) best = o;
            }
            if (best == 0) break;
            // Clearing the wishes also takes this order out of the next round, because the search
            // skips orders whose first wish is 0.
            for (int w = 1; w <= 3; w++) orderwish[p][best][w] = 0;
        }
    }
    if (puactive[i] == 28) puendpowerup(i);
    return 0;
}

// ---------------------------------------------------------------- 6: bomb
int pu_bomb() {
    const int i = 6;
    puactive[1] = 0;
    // the creature's glow at the slot
    if (puanim[i] < 2) {
        float A = GetAlpha();
        SetBlend(BLEND_LIGHT);
        SetDrawScale(1.06f, 1.06f);
        SetAlpha(1);
        drawimg(actionframe(i, puanim[i]), (float)pux[i], puy[i] + pubob[i]);
        SetDrawScale(1, 1);
        SetAlpha(A);
        drawwaitingglow(i);
    }
    if (puactive[i] == 1) {
        pucountstart(i);
        boardsound(SND_TURNUP, pux[i]);
        // As with the zap, an eye frame left over from hovering would otherwise hide the waiting
        // glow, which is drawn only below 2.
        puanim[i] = 1;
        boardsound(SND_NINJA1, mousex);
    }
    puactive[i]++;
    if (puactive[i] > 1) {
        // the creature follows the pointer, 100 pixels to its right
        pu6x = TruncToInt(pu6x - (pu6x - (mousex + 100)) * 0.1f);
        pu6y = TruncToInt(pu6y - (pu6y - mousey) * 0.1f);
        // The frames run 1, 2, 3, 2, each for five frames, so the movement swings back without a
        // jump.
        static const int cycle[4] = {1, 2, 3, 2};
        drawimg(actionframe(i, cycle[(framecount / 5) % 4]), (float)pu6x, (float)pu6y);
        if (RandomInt(1, 40) == 1) addparticle((float)(pu6x - 5), (float)(pu6y - 30), 21000, 0, 0);
        // Ending the power-up sets puactive to 0 and stops this loop, so one click explodes one
        // cell.
        for (int c = 1; c <= BOARDSLOTS && puactive[i] > 0; c++) {
            if (cellon[c] <= 0 || !pupicked(cellx[c], celly[c])) continue;
            cellhover[c] = 9;
            // the click counts only while the level takes play, and it is used up here
            if (mousehit1 <= 0 || gamelive != 1) continue;
            mousehit1 = 0;
            // No flash is asked for, since puflashkind has no particle for slot 6.
            puusecharge(i, 0);
            pu6recent = 1;
            int it = cellitem[c];
            // explodebomb works on an item, so an empty cell is given one just for the blast and
            // linked both ways. If additem returns 0, the borrowed slot is used instead.
            if (it < 1 || it > BOARDSLOTS || itemtype[it] <= 0) {
                it = additem(cellx[c], celly[c], 1, 0, c);
                if (it) {
                    itemcell[it] = c;
                    cellitem[c] = it;
                }
            }
            if (it) {
                itemtype[it] = ITEM_BOMB;
                explodebomb(it, it, pulevel[6]);
                clearcellspecial(c);
                breakstone(it);
                breakchain(it);
                // The cell is looked up through itemcell, so it must be released before itemcell
                // is cleared. Otherwise the cell would go on pointing at a slot that is empty.
                if (itemcell[it] >= 1 && itemcell[it] <= BOARDSLOTS) cellitem[itemcell[it]] = 0;
                itemcell[it] = 0;
                itemtype[it] = 0;
            } else {
                explodeatcell(c, pulevel[6]);
            }
            puendpowerup(i);
        }
    }
    checkcancel(i);
    return 0;
}
