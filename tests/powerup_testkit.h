// Shared helpers of the power-up tests: a board world with the bar, frames run in the game
// screen's order, the pointer, small pictures that tell which frame was drawn, and probes of
// the particles made.
#pragma once
#include "board_testkit.h"

#include <cmath>
#include <vector>

#include "frame/floating.h"
#include "frame/texts.h"
#include "game/particles.h"
#include "game/backgrounds.h"
#include "game/powerbar.h"
#include "game/powerups.h"
#include "menus/menu.h"

namespace pukit {

using namespace boardkit;

// A w x h picture of one colour (fully opaque), with its handle where the game puts it.
inline Image solidimage(int w, int h, bool centred) {
    std::vector<uint8_t> px((size_t)w * h * 4, 255);
    Image img = CreateImageRGBA(px.data(), w, h, IMAGE_DEFAULT);
    if (img) SetImageHandle(img, centred ? w / 2.0f : 0, centred ? h / 2.0f : 0);
    return img;
}

// The bar's and the actions' pictures as small stand-ins, so that the draw log tells which
// frame was drawn; the pick mask of a cell (48 x 48) and the pointer spot (2 x 2).
struct Pictures {
    std::vector<Image> made;
    Image keep(Image i) {
        made.push_back(i);
        return i;
    }
    Pictures() {
        for (int i = 1; i <= 6; i++) {
            pushellimages[i] = keep(solidimage(8, 8, true));
            for (int set = 1; set <= 2; set++)
                for (int k = 1; k <= 9; k++) pufaceimages[i][set][k] = keep(solidimage(4, 4, true));
        }
        for (int n = 0; n <= 4; n++) pusignimages[n] = keep(solidimage(4, 4, true));
        for (int n = 1; n <= 9; n++) glbimages[n] = keep(solidimage(4, 4, true));
        for (int t = 13; t <= 18; t++) itemimages[t] = keep(solidimage(4, 4, true));
        cellmaskimage = keep(solidimage(48, 48, true));
        collimage = keep(solidimage(2, 2, false));
    }
    ~Pictures() {
        for (int i = 1; i <= 6; i++) {
            pushellimages[i] = nullptr;
            for (int set = 1; set <= 2; set++)
                for (int k = 1; k <= 9; k++) pufaceimages[i][set][k] = nullptr;
        }
        for (int n = 0; n <= 4; n++) pusignimages[n] = nullptr;
        for (int n = 1; n <= 9; n++) glbimages[n] = nullptr;
        for (int t = 13; t <= 18; t++) itemimages[t] = nullptr;
        cellmaskimage = nullptr;
        collimage = nullptr;
        for (Image i : made) FreeImage(i);
    }
};

// The bar's live state and the player's power-up record back to a clean start.
inline void resetbar() {
    for (int i = 0; i <= 6; i++) {
        pux[i] = puy[i] = puenabled[i] = pulevel[i] = puactive[i] = puanim[i] = puhover[i] = 0;
        pubob[i] = 0;
        puframes[i] = 3;
        pumaxcharges[i] = 3;
        for (int c = 0; c <= 3; c++) puchargex[i][c] = puchargey[i][c] = 0;
        for (int p = 0; p <= 16; p++) pucharges[p][i] = puused[p][i] = 0;
    }
    powerupactive = 0;
    pu1recent = pu4recent = pu6recent = 0;
    pu6x = pu6y = 0;
    gamelive = 0;
    clearfloattexts();
    for (int p = 0; p <= 16; p++) playerprogress[p] = 0;
}

// One frame of a match-3 level as the main loop runs it (the game screen with its bar, charge
// icons and particle pass).
inline void gameframestep() { gameloopframe(); }

// The pointer at a screen position; a press counts in the next frame only, as input polling
// leaves it.
inline void mouseat(int x, int y, bool down = false) {
    mousehit1 = (down && !mousedown1) ? 1 : 0;
    mousedown1 = down ? 1 : 0;
    mousex = x;
    mousey = y;
}
// A click: pressed in one frame and released in the next.
inline void clickat(int x, int y) {
    mouseat(x, y, true);
    gameframestep();
    mouseat(x, y, false);
}
// The pointer resting on slot i (inside its hover box once the bar has slid in).
inline void onslot(int i, bool down = false) { mouseat(pux[i], screenh - 60, down); }
inline void clickslot(int i) {
    onslot(i, true);
    gameframestep();
    onslot(i, false);
}

// Particles of a kind now in the pool.
inline std::vector<int> particlesof(int kind) {
    std::vector<int> out;
    for (int s = 1; s <= 1000; s++)
        if (partkind[s] == kind) out.push_back(s);
    return out;
}

// Draws of one picture in the draw log.
inline int drawsof(Image img) {
    int n = 0;
    for (const DrawRecord &r : DrawRecords())
        if (r.img == img) n++;
    return n;
}

// The board most tests play on: items in rows 3..7, three dirt tiles, two order fish; the
// bar's slots overlap no cell.
inline const std::vector<std::string> &testboard() {
    static const std::vector<std::string> b = {
        "....................", "....................", "...oooooo...........", "...oooooo...........",
        "...oooddd...........", "...oooooo...........", "...oooooo...........", "....................",
        "..1........2........"};
    return b;
}

// A level with the bar and its pictures, at width 1024.
struct World : ::testing::Test {
    TempWorld world;
    Pictures pics;
    void SetUp() override {
        resetworld();
        resetbar();
        watchsounds();
        ClearDrawRecords();
    }
    void TearDown() override {
        boardsoundhook = nullptr;
        SetDrawRecording(false);
        ClearDrawRecords();
        SetDrawScale(1, 1);
        SetDrawRotation(0);
    }
    // The level at game frame 0 (the bar not yet built).
    void start(int progress = 45, int level = 12, const std::vector<std::string> &cells = testboard()) {
        world.writelevel(level, cells);
        ASSERT_EQ(enterlevel(level), 1);
        playerprogress[1] = progress;
        mouseat(0, 0);
    }
    // Frames until game frame g has run.
    void until(int g) {
        while (gameframe < g) gameframestep();
    }
    // The level running, the board settled and the bar slid in.
    void settled(int progress = 45, int level = 12, const std::vector<std::string> &cells = testboard()) {
        start(progress, level, cells);
        until(200);
    }
};

}  // namespace pukit
