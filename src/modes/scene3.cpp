// Adventure scene 3: clearing the waste. The broom follows the pointer; holding the button over
// the sludge breaks it into tiles that spin away, and a click with the broom's head on a piece of
// rubbish throws it off. With 68 per cent of the sludge and every piece gone the fish come back.
#include "modes/scene3.h"

#include "frame/images.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/display.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/sound.h"
#include "game/gamescreen.h"
#include "game/particles.h"
#include "modes/adventure.h"

// Runs the scene one frame at a time: cells and rubbish pieces each carry a counter that
// adventurescene3 advances, and the same counter tells whether a thing is lying, in flight or
// gone. The cell counters yield the cleaned percentage, which together with the piece counters
// starts scene3release, and that one counter times the fish and the solved state. The images must
// be loaded before the first frame, and the counters restart at gameframe 1.
int scene3cells[5][129][129];
int scene3gridsize;
int scene3item[11];
int scene3glow[11];
int broomswing;
int scene3cleaned;
int scene3release;
Image broomimage, broomshadeimage;
Image adventuregrid[3];

const int scene3piecex[10] = {0, 455, 621, 260, 219, 840, 496, 483, 380, 1012};
const int scene3piecey[10] = {0, 541, 651, 340, 211, 176, 272, 661, 122, 603};

namespace {

// Nulling the caller's variable makes a second release a no-op, so loading can begin with a delete
// whether or not anything was loaded.
void release(Image &img) {
    if (img) FreeImage(img);
    img = nullptr;
}

}  // namespace

// ---------------------------------------------------------------- loading
int loadscene3images() {
    deletescene3images();
    const std::string dir = "data\\adventure\\3\\";
    // Broom, rubbish, fish and tiles are placed by their middle; the background and foreground get
    // their handle put back to 0, 0 because they are drawn from the top left corner.
    SetAutoCentreHandle(true);
    // the adventure loader has just loaded this scene's background: loaded here once more with
    // the scene's own handle, the first copy is given up, not lost
    release(adventurebgimage);
    adventurebgimage = loadimg(dir + "bg.jpg");
    if (adventurebgimage) SetImageHandle(adventurebgimage, 0, 0);
    adventurefront[1] = loadimg(dir + "front.png");
    if (adventurefront[1]) SetImageHandle(adventurefront[1], 0, 0);
    broomimage = loadimg(dir + "broom.png");
    broomshadeimage = loadimg(dir + "broomshade.png");
    // Slots 1 to 8 are rubbish pieces and must match the indexes of scene3piecex and scene3piecey.
    // Slot 9 is the ninth piece, and slots 10 to 12 hold the fish groups.
    for (int i = 1; i <= 8; i++) adventureimages[i][1] = loadimg(dir + "w" + std::to_string(i) + ".png");
    adventureimages[9][1] = loadimg(dir + "gridwaste3.png");
    for (int g = 1; g <= 3; g++) adventureimages[9 + g][1] = loadimg(dir + "fishes" + std::to_string(g) + ".png");
    scene3gridsize = 16;
    for (int k = 1; k <= 2; k++)
        adventuregrid[k] = loadanimimg(dir + "gridwaste" + std::to_string(k) + ".png", 16, 16, 1024);
    return 0;
}

// Frees only what belongs to this scene alone; the images put into the shared adventure arrays
// stay loaded.
int deletescene3images() {
    release(broomimage);
    release(broomshadeimage);
    for (int k = 1; k <= 2; k++) release(adventuregrid[k]);
    return 0;
}

// ---------------------------------------------------------------- pieces
bool scene3valid(int field, int row, int column) {
    // Field 1 lacks its upper left and lower left corners (91 and 100 cells), field 2 its lower
    // right (285), which leaves 833 + 739 = 1572 valid cells.
    if (row < 1 || row > 32 || column < 1 || column > 32) return false;
    if (field == 1) {
        if (row <= 7 && column <= 13) return false;
        if (row >= 29 && column <= 25) return false;
        return true;
    }
    if (field == 2) return !(row >= 18 && column >= 14);
    return false;
}

// The fields adjoin without a gap: column 32 of field 1 lies at 615, column 1 of field 2 at 631,
// both before uioffsetx.
int scene3cellx(int field, int column) { return (field == 1 ? 103 : 615) + 16 * column + uioffsetx; }

int scene3celly(int row) { return 164 + 16 * row; }

float scene3glint(int frame) {
    int t = frame % 700;
    if (t < 1 || t > 14) return 0;
    // Rises and falls symmetrically: frame 703 gives 0.3, frames 707 and 708 the peak 0.7, frame
    // 714 gives 0.1.
    int k = t <= 7 ? t : 15 - t;
    return 0.1f * k;
}

int scene3countcleaned(int &valid) {
    int cleaned = 0;
    valid = 0;
    for (int k = 1; k <= 2; k++)
        for (int r = 1; r <= 32; r++)
            for (int c = 1; c <= 32; c++) {
                if (!scene3valid(k, r, c)) continue;
                valid++;
                // A cell still in flight does not count yet. The step of 1 or 2 can end a flight
                // on 90 or 91, hence the comparison with >=.
                if (scene3cells[k][r][c] >= 90) cleaned++;
            }
    return cleaned;
}

// ---------------------------------------------------------------- one frame
int adventurescene3() {
    // The alpha found on entry scales the fades below and is put back at the end.
    float a = GetAlpha();
    setdrawstate(0, 1, 1, BLEND_ALPHA, a);
    // 1: the picture and the hint line
    drawimg(adventurebgimage, 0, 0);
    if (hintframe == 0) startadventurehint(1, 99999);
    // 2: the scene starts afresh in its first frame
    if (gameframe == 1) {
        for (int i = 1; i <= 10; i++) {
            scene3item[i] = 0;
            scene3glow[i] = 0;
        }
        for (int k = 1; k <= 4; k++)
            for (int r = 1; r <= 128; r++)
                for (int c = 1; c <= 128; c++) scene3cells[k][r][c] = 1;
        broomswing = 0;
    }
    // 3: a shimmer on what is left once half of it is gone
    float g = scene3cleaned > 50 ? scene3glint(framecount) : 0;
    // 4: the two fields
    bool sweeping = mousedown1 == 1 && popupopen == 0 && paused == -1 && gameframe > 150;
    for (int k = 1; k <= 2; k++) {
        Image grid = adventuregrid[k];
        for (int r = 1; r <= 32; r++) {
            int y = scene3celly(r);
            for (int c = 1; c <= 32; c++) {
                if (!scene3valid(k, r, c)) continue;
                int f = 32 * (r - 1) + (c - 1);
                // Besides leaving out the first and last tile, this keeps f above 0 for the
                // remainders 20 % f and 10 % f below.
                if (f <= 0 || f >= 1023) continue;
                int x = scene3cellx(k, c);
                int &cell = scene3cells[k][r][c];
                // The old value is kept, so a cell broken in this frame is still drawn lying and
                // starts to fly in the next.
                int s = cell;
                if (s == 1 && x < screenw + 8) {
                    drawimgframe(grid, (float)x, (float)y, f, 1023);
                    if (g > 0) {
                        setdrawstate(0, 1, 1, BLEND_LIGHT, a * g);
                        drawimgframe(grid, (float)x, (float)y, f, 1023);
                        setdrawstate(0, 1, 1, BLEND_ALPHA, a);
                    }
                    // The sweeping band lies below the pointer, 62 to 108 pixels down and 78 to
                    // either side. Every dirty cell inside it breaks in the same frame.
                    if (sweeping && mousex - 78 < x && x < mousex + 78 && mousey + 62 < y && y < mousey + 108) {
                        if (RandomInt(1, 80) == 1 || mousedown1frames == 1) addbubbleburst((float)x, (float)y, 1, 1);
                        cell = 2;
                        // A new press restarts the swing; while the button stays down, a running
                        // swing is left to finish first.
                        if (mousedown1frames == 1 || broomswing == 0) broomswing = 1;
                    }
                }
                if (s > 1 && s < 90) {
                    cell++;
                    if (RandomInt(1, 2) == 1) cell++;
                    int ns = cell;
                    int d = (f % 2 == 1) ? 1 : -1;
                    // Odd tiles fly right, even ones left, on an arc that peaks at ns 45. Tile 100
                    // is then 180 pixels left, 150 up, turned by -135 degrees and half faded.
                    int fx = (int)(x + ns * (2 + (20 % f) * 0.1f) * d);
                    int fy = (int)(y - (10 * (10 % f) + 50) * SinDeg(2.0f * ns));
                    setdrawstate(3.0f * ns * d, 1, 1, BLEND_ALPHA, a * (1 - ns * 0.0111111f));
                    drawimgframe(grid, (float)fx, (float)fy, f, 1023);
                    setdrawstate(0, 1, 1, BLEND_ALPHA, a);
                }
            }
        }
    }
    // 5: how much is cleaned, in percent
    int valid = 0;
    int cleaned = scene3countcleaned(valid);
    // Whole-number division rounds down: 1068 of 1572 cells give 67, 1069 give 68. The shimmer in
    // step 3 runs before this and so uses the previous frame's value.
    scene3cleaned = valid > 0 ? cleaned * 100 / valid : 0;
    // 6: the rubbish
    float pg = scene3glint(framecount);
    for (int i = 1; i <= 9; i++) {
        Image img = adventureimages[i][1];
        float x = (float)(scene3piecex[i] + uioffsetx), y = (float)scene3piecey[i];
        setdrawstate(0, 1, 1, BLEND_ALPHA, a);
        if (scene3item[i] == 0) {
            drawimg(img, x, y);
            if (pg > 0) {
                setdrawstate(0, 1, 1, BLEND_LIGHT, a * pg);
                drawimg(img, x, y);
                setdrawstate(0, 1, 1, BLEND_ALPHA, a);
            }
            if (ImagesOverlap(img, x, y, 0, broomshadeimage, (float)mousex, (float)mousey, 0)) {
                // With the loss of 1 below, the glow gains 1 per frame under the broom, then
                // alternates between 9 and 10; afterwards it fades by 1 per frame.
                if (scene3glow[i] < 10) scene3glow[i] += 2;
                if (mousehit1 > 0) {
                    scene3item[i] = 1;
                    broomswing = 1;
                    addbubbleburst(x, y, 5, 1);
                    PlayS(SND_TURNUP, mousex);
                }
            }
        }
        if (scene3glow[i] > 0) {
            scene3glow[i]--;
            setdrawstate(0, 1, 1, BLEND_LIGHT, a * scene3glow[i] * 0.05f);
            drawimg(img, x, y);
            setdrawstate(0, 1, 1, BLEND_ALPHA, a);
        }
        if (scene3item[i] > 0 && scene3item[i] < 90) {
            scene3item[i]++;
            int s = scene3item[i];
            // Piece 9 fades out where it lies within 20 counts, while the others spin away.
            if (i == 9) {
                SetAlpha(limitzero((20 - s) * 0.05f));
                drawimg(img, x, y);
            } else {
                // Odd pieces go left, even ones right. At s 45 a piece has made one full turn, 225
                // pixels sideways and 180 up; from 71 on it fades, reaching 0 at 90.
                float e = (i % 2 == 1) ? -1.0f : 1.0f;
                float pa = s > 70 ? limitzero((20 - (s - 70)) * 0.05f) : a;
                setdrawstate(8.0f * s, 1, 1, BLEND_ALPHA, pa);
                drawimg(img, x + 5 * s * e, y - 180 * SinDeg(2.0f * s));
            }
            setdrawstate(0, 1, 1, BLEND_ALPHA, a);
        }
    }
    // 7: the foreground
    setdrawstate(0, 1, 1, BLEND_ALPHA, a);
    drawimg(adventurefront[1], (float)uioffsetx, 0);
    // 8: the fish come back
    bool allgone = true;
    // A piece counts as gone from the click on, even while it is still flying.
    for (int i = 1; i <= 9; i++)
        if (scene3item[i] <= 0) allgone = false;
    if (scene3release > 0) scene3release++;
    else if (scene3cleaned >= 68 && allgone) scene3release = 1;
    // The counter grows by exactly 1 per frame, so the equality tests below each fire once. Each
    // fish group fades in over 20 frames, the first from 31 to 50.
    int t = scene3release;
    if (t > 30) {
        SetAlpha(a * limitone((t - 30) * 0.05f));
        drawimg(adventureimages[10][1], (float)(centerx - 380), (float)(centery + 80));
        if (t == 32) PlayS(SND_WINSTAR1, centerx - 300);
    }
    if (t > 80) {
        SetAlpha(a * limitone((t - 80) * 0.05f));
        drawimg(adventureimages[11][1], (float)(centerx + 370), (float)(centery - 250));
        if (t == 82) PlayS(SND_WINSTAR2, centerx + 300);
    }
    if (t > 130) {
        SetAlpha(a * limitone((t - 130) * 0.05f));
        drawimg(adventureimages[12][1], (float)(centerx + 450), (float)(centery + 180));
        if (t == 132) PlayS(SND_WINSTAR3, centerx + 450);
    }
    if (t == 150) {
        // This does not open the end panel yet: showsceneendpopup waits for adventuresolved to be
        // 150.
        adventuresolved = 100;
        startadventurehint(5, 250);
    }
    SetAlpha(a);
    // 9: the broom
    if (popupopen == 0 && !adventurepanelshown() && fadestate != 2) {
        if (broomswing > 0) {
            broomswing++;
            if (broomswing > 100) broomswing = 0;
        }
        // Ten strokes sound, at 2, 12 and so on up to 92, with the volume falling from 0.98 to
        // 0.08.
        if (broomswing >= 2 && broomswing <= 92 && broomswing % 10 == 2)
            PlayS_story_loud(STORYSND_BROOM1, mousex, (100 - broomswing) * 0.01f);
        // A swing back and forth takes 18 frames, and its reach shrinks from about 20 degrees to 0
        // at 100, so the broom comes to rest without a jump.
        int rot = (int)((20 - 0.2f * broomswing) * SinDeg(20.0f * broomswing));
        setdrawstate((float)rot, 1, 1, BLEND_ALPHA, a);
        drawimg(broomimage, (float)mousex, (float)mousey);
    }
    // 10: the drawing state put back
    setdrawstate(0, 1, 1, BLEND_ALPHA, a);
    return 0;
}
