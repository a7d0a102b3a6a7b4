// The match-3 frame and the board drawing.
#include "game/match3.h"

#include "frame/display.h"
#include "frame/images.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "game/board.h"
#include "game/fishswarm.h"
#include "game/gamescreen.h"
#include "game/hazards.h"
#include "game/orders.h"
#include "game/players.h"
#include "game/playmodes.h"
#include "game/resolve.h"
#include "game/win.h"
#include "modes/map.h"

// Advances the match-3 board by one frame and then paints it in layers, from the cells up to the
// fish. The painting carries game state too: drawcells recounts tilesleft, which match3won reads,
// and drawcells and drawitems step the hover, shake, squash and hint counters. Skipping or
// repeating a draw call therefore changes the game and not just the picture. Alpha, blend, scale
// and rotation are shared drawing settings, so a step that changes them puts them back for the
// next one. The map preview reads its own preview arrays and leaves the live board alone.
int hudhelpshown;

namespace {

float minone(float v) { return v < 1 ? v : 1; }

// Changes only the picture of type 4 in levels 1 and 2; itemtype itself stays 4.
int itempicture(int type) { return (type == 4 && gamelevel >= 1 && gamelevel <= 2) ? 11 : type; }

Image picture(int type) { return (type >= 1 && type <= 20) ? itemimages[type] : nullptr; }

}  // namespace

// The result is added to cell and item x when drawing: a cell at cellx 300 appears at 284 on a
// 1024 wide screen and at 412 on a 1280 one.
int boardxforwidth(int width) {
    if (width == 1024) return -16;
    if (width == 1280) return 112;
    if (width == 1366) return 155;
    return boardx;
}

// tilesleft dates from the last drawcells, so a tile removed by this frame's board steps counts
// only once the cells are drawn again.
int match3won() {
    int p = boardplayer();
    return tilesleft <= 0 && playerfishes[p] >= ordertarget && playerresume[p] == 0;
}

int match3boardupdate() {
    boardx = boardxforwidth(screenw);
    if (wincounter != 0) return 0;
    int mode = playermode[boardplayer()];
    bombsthisframe = 0;
    spreadhazards();
    moveitems();
    if (mode == 1) input_path();
    else if (mode == 2) input_group();
    else if (mode == 3) input_swap();
    if (mode == 3) {
        checkswapmoves();
        animateswap();
    } else {
        checkmoves();
        if (mode == 1 && swapprogress > 0) animateswap();   // a swap still moving finishes in path mode
    }
    if (gameframe > 150) findmatches();
    // Group mode drops a swap left over from another mode at once. Clearing swapa and swapb also
    // makes drawitems paint those two items again, since it skips them during a swap.
    if (mode == 2 && swapprogress > 0) swapa = swapb = swapprogress = swapphase = swapscalea = swapscaleb = 0;
    doshockwave();
    if (popupopen == 0 && paused == -1) resolvechain();
    return 1;
}

int playmatch3() {
    // 1..2: the board steps, which run only while no win runs
    if (!match3boardupdate()) return 0;
    int p = boardplayer();
    screenalpha = 1;
    SetAlpha(1);
    updateorders();
    drawcells();
    drawitems();
    // Paints the two items that drawitems left out, so they lie above the resting ones.
    drawswapitems();
    drawshockring();
    drawfishes(1);   // order fish that were lost swim over the board
    if (playertime[p] > 240 && popupopen == 0 && paused == -1 && hudhelpshown == 0) openpopup(POPUP_HUDHELP);
    resetdrawstate();
    SetAlpha(screenalpha);
    return 0;
}

int drawcells() {
    float A = GetAlpha();
    // The lava pass and the dirt and oil pass below add up the count anew each frame.
    tilesleft = 0;
    // 1: lava, with a flicker that differs per column
    for (int c = 1; c <= BOARDSLOTS; c++) {
        if (!cellon[c] || celltile[c] != 2) continue;
        float x = (float)(cellx[c] + boardx), y = (float)celly[c];
        // New lava fades in over 40 timer steps: a timer of 10 gives 0.25, and from 40 on it is
        // opaque.
        float f = minone(0.025f * celllavatimer[c]);
        SetAlpha(A * f);
        drawimg(lavaimages[1], x, y);
        SetBlend(BLEND_LIGHT);
        // The second, light pass swings between 0 and 0.6 of the lava's own alpha; cellx shifts
        // the phase.
        SetAlpha(A * f * (0.3f + 0.3f * SinDeg((float)(5 * framecount + cellx[c]))));
        drawimg(lavaimages[1], x, y);
        SetBlend(BLEND_ALPHA);
        SetAlpha(A);
        tilesleft++;
    }
    // 2: the cell picture (none under dirt and lava), and the shadows of levels 16..21
    bool shadows = gamelevel >= 16 && gamelevel <= 21;
    for (int c = 1; c <= BOARDSLOTS; c++) {
        if (!cellon[c]) continue;
        float x = (float)(cellx[c] + boardx), y = (float)celly[c];
        if (celltile[c] == 0 || celltile[c] == 3) drawimg(cellimage, x, y);
        if (shadows && celltile[c] != 2) drawimg(shadowimage, x, y);
    }
    // 3: dirt and oil
    for (int c = 1; c <= BOARDSLOTS; c++) {
        if (!cellon[c] || (celltile[c] != 1 && celltile[c] != 3)) continue;
        float x = (float)(cellx[c] + boardx), y = (float)celly[c];
        if (celltile[c] == 1) {
            drawimg(dirtimage, x, y);
        } else {
            SetAlpha(A * minone(0.025f * celloiltimer[c]));
            drawimg(oilimage, x, y);
            SetAlpha(A);
        }
        tilesleft++;
        // The shine lights dirt and oil cells in the column at shinex; 18 is the start of one full
        // glow in pass 5.
        if (cellx[c] == shinex) cellhover[c] = 18;
    }
    // 4: borders, by their top-left corner
    for (int c = 1; c <= BOARDSLOTS; c++) {
        if (!cellon[c] || cellborder[c] < 1 || cellborder[c] > 24) continue;
        drawimg(borderimages[cellborder[c]], (float)(cellx[c] + boardx - 42), (float)(celly[c] - 42));
    }
    // 5: the hover and shine glows in light blending, the selection glow in alpha blending
    for (int c = 1; c <= BOARDSLOTS; c++) {
        if (!cellon[c]) continue;
        float x = (float)(cellx[c] + boardx - 1), y = (float)celly[c];
        if (cellhover[c] > 0) {
            cellhover[c]--;
            SetBlend(BLEND_LIGHT);
            // Counting down from 18 walks half a sine wave: 170 degrees at 17, full brightness at
            // 9, dark again at 0.
            SetAlpha(A * SinDeg((float)(10 * cellhover[c])));
            drawimg(cellglowimage, x, y);
            SetBlend(BLEND_ALPHA);
        }
        if (cellinpath[c] > 0) {
            // The glow grows to full strength at 5 and stays there: a cell set to 1 is first drawn
            // at 0.4, then 0.6, 0.8 and 1. Nothing here lowers it again.
            if (cellinpath[c] < 5) cellinpath[c]++;
            SetAlpha(A * 0.2f * cellinpath[c]);
            drawimg(cellglowimage, x, y);
        }
    }
    SetBlend(BLEND_ALPHA);
    SetAlpha(A);
    return 0;
}

int drawitems() {
    bool waste = gamelevel >= 50 && gamelevel <= 74;
    for (int i = 1; i <= BOARDSLOTS; i++) {
        if (!isplayingitem(i) || i == swapa || i == swapb) continue;
        int t = itemtype[i];
        float dx = 0, dy = 0;
        float sx = 1, sy = 1, rot = 0;
        // 1: shake
        if (itemshake[i] > 0) {
            itemshake[i]--;
            int s = itemshake[i];
            // The range shrinks with the counter: 20 left gives -4 to 4 pixels, and 4 left
            // truncates to no shake.
            dx = (float)RandomInt(TruncToInt(-0.2f * s), TruncToInt(0.2f * s));
            dy = (float)RandomInt(TruncToInt(-0.2f * s), TruncToInt(0.2f * s));
        }
        // 3: a bomb pulses (the squash below replaces it while it lasts)
        if (t == ITEM_BOMB) {
            // The 80 * i term keeps neighbouring bombs out of step, and sine against cosine makes
            // width and height peak at different times.
            sx = 1 + 0.02f * SinDeg((float)(80 * i + 10 * framecount));
            sy = 1 + 0.02f * CosDeg((float)(10 * framecount + 80 * i));
        }
        // 2: squash
        if (itemsquash[i] > 0) itemsquash[i]--;
        if (itemsquash[i] > 0) {
            sx = 1;
            // With 6 left the sine is at 90 degrees, so the item is 0.85 high; it is also drawn 6
            // pixels lower, because the counter is added to y below.
            sy = 1 - 0.15f * SinDeg((float)(15 * itemsquash[i]));
        }
        // 4: hint wobble
        if (itemhint[i] > 0) {
            itemhint[i]++;
            // Stopping at 72 completes two full sine waves (720 degrees), so the wobble ends
            // upright without a jump.
            if (itemhint[i] > 71) itemhint[i] = 0;
            rot = 10 * SinDeg((float)(10 * itemhint[i]));
        }
        // 5: fade-in
        itemage[i]++;
        // Opaque from the fifth drawn frame on; itemage must restart at 0 for an item to fade in
        // again.
        SetAlpha(minone(0.2f * itemage[i]) * screenalpha);
        // 6: the picture
        float x = itemx[i] + boardx + dx, y = itemy[i] + itemsquash[i] + dy;
        SetDrawScale(sx, sy);
        SetDrawRotation(rot);
        // The item's slot picks one of five pictures, so a stone keeps its look from frame to
        // frame: slot 7 gives picture 3.
        if (t == ITEM_STONE && waste) drawimg(wasteimages[(i % 5) + 1], x, y);
        else drawimg(picture(itempicture(t)), x, y);
        // Reset before the chain is drawn, so the chain follows the item's position and shake but
        // does not fade, tilt or squash with it.
        SetAlpha(screenalpha);
        SetDrawRotation(0);
        SetDrawScale(1, 1);
        if (itemchained[i]) drawimg(chainimage, x, y);
    }
    // 7: the arrows of a path or a hint, between a cell and its neighbour
    static const int ax[9] = {0, 24, -24, 0, 0, 24, 24, -24, -24};
    // Read together with ax: 1 to 4 point right, left, down and up, 5 to 8 are the diagonals, and
    // entry 0 is unused.
    static const int ay[9] = {0, 0, 0, 24, -24, 24, -24, -24, 24};
    SetAlpha(screenalpha);
    for (int c = 1; c <= BOARDSLOTS; c++) {
        int k = cellarrow[c];
        if (!cellon[c] || k < 1 || k > 8) continue;
        drawimg(arrowimages[k], (float)(cellx[c] + boardx + ax[k]), (float)(celly[c] + ay[k]));
    }
    return 0;
}

int draw_map_match3(int x, int y) {
    SetBlend(BLEND_ALPHA);
    SetDrawScale(0.3f, 0.3f);
    // Board coordinates shrink to 0.3 around the given point: a previewcellx of 500 lands at x -
    // 8.
    auto px = [x](int k) { return x - 158 + 0.3f * previewcellx[k]; };
    auto py = [y](int k) { return y - 115 + 0.3f * previewcelly[k]; };
    // 1: borders by their top-left corner
    for (int k = 1; k <= BOARDSLOTS; k++) {
        int b = previewcellborder[k];
        if (previewcellcode[k] <= 0 || b < 1 || b > 24) continue;
        drawimg(borderimages[b], x - 158 + 0.3f * (previewcellx[k] - 42), y - 115 + 0.3f * (previewcelly[k] - 42));
    }
    // 2: tiles
    for (int k = 1; k <= BOARDSLOTS; k++) {
        if (previewcellcode[k] <= 0) continue;
        int t = previewcelltile[k];
        Image img = t == 1 ? dirtimage : t == 2 ? lavaimages[1] : t == 3 ? oilimage : nullptr;
        drawimg(img, px(k), py(k));
    }
    // 3: cells without a tile
    for (int k = 1; k <= BOARDSLOTS; k++) {
        int code = previewcellcode[k];
        // Codes 1 to 99 are plain cells; 101 to 103 mark order fish and are handled in the next
        // pass.
        if (code >= 1 && code <= 99 && previewcelltile[k] == 0) drawimg(previewcellimage, px(k), py(k));
    }
    // 4: order fish, mirrored right of the screen centre, in their bubbles
    for (int k = 1; k <= BOARDSLOTS; k++) {
        int code = previewcellcode[k];
        if (code < 101 || code > 103) continue;
        // Each code has two fish pictures, chosen by odd or even slot: code 102 in slot 7 gives
        // kind 2.
        int kind = code == 101 ? 7 + k % 2 : code == 102 ? 1 + k % 2 : 3 + k % 2;
        float fx = px(k);
        // A negative x scale mirrors the fish; the bubble is drawn after the scale is positive
        // again.
        SetDrawScale(fx >= centerx ? -0.3f : 0.3f, 0.3f);
        drawimg(fishimages[kind][1], fx, py(k));
        SetDrawScale(0.3f, 0.3f);
        drawimg(orderbubbleimages[code - 100], fx, py(k));
    }
    // 5: items and chains
    bool waste = hoverlevel >= 50 && hoverlevel <= 74;
    for (int k = 1; k <= BOARDSLOTS; k++) {
        int item = previewcellitem[k];
        if (previewcellcode[k] <= 0) continue;
        if (item > 0) {
            if (item == 7 && waste) drawimg(wasteimages[(k % 5) + 1], px(k), py(k));
            else drawimg(picture(item), px(k), py(k));
        }
        if (previewcellchain[k]) drawimg(chainimage, px(k), py(k));
    }
    SetBlend(BLEND_ALPHA);
    SetDrawScale(1, 1);
    return 0;
}
