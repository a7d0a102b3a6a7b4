// The busiest frame of each kind of screen, played headless through the game's own main loop:
// the main menu with its swarm and logo, the map with a point hovered and its tooltip preview, a
// story with its cast talking, the reveal of a hidden-object scene and adventure scene 3 with its
// 2048 sludge cells swept by the broom. Each case prints the median and the worst frame as shares of the
// 20 ms budget, measured in one run as processor time of the game's thread.
//
// The game is started once for all cases. The cases of bench_gameframe.cpp are registered before
// these (the files are linked in name order), so when the whole benchmark runs, its "startup"
// case has started the game and these find the display open.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench.h"
#include "frame/button.h"
#include "frame/display.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "game/levels.h"
#include "game/players.h"
#include "main/mainloop.h"
#include "modes/adventure.h"
#include "modes/hiddenobject.h"
#include "modes/scene3.h"
#include "modes/map.h"
#include "modes/scenepopups.h"
#include "modes/story.h"
#include "platform/platform.h"

namespace {

const double BUDGET_MS = 20.0;

double cpums() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

bool havedata() {
    if (access("data/map/mappoints.txt", R_OK) == 0) return true;
    std::printf("no generated data folder beside the benchmark: build the whole project (cmake --build BUILD)\n");
    return false;
}

bool startonce() {
    if (!havedata()) return false;
    if (DisplayIsOpen()) return true;
    setenv("XDG_DATA_HOME", benchtempfolder("cv2bench-screens").c_str(), 1);
    PlatformOptions opt;
    opt.headless = true;
    opt.virtualclock = true;
    opt.noaudio = true;
    PlatformConfigure(opt);
    startupprogram();
    mainloopframe();
    return true;
}

// A player in slot 1 with the given progress, current; no level-start help.
void benchplayer(int progress) {
    resetplayer(1);
    playername[1] = "Bench";
    playerid[1] = 4242;
    playerlevel[1] = playerprogress[1] = progress;
    playermode[1] = 3;
    for (int l = 1; l < progress && l <= 200; l++) playerstars[1][l] = 1 + l % 3;
    currentplayer = 1;
    levelhelp = 0;
    inputenabled = 1;   // as the menu leaves it once the loading screen is over
}

// Requests a screen and runs frames until it is on and its fade-in has ended.
bool enter(int target, int param) {
    popup = POPUP_NONE;
    changescreen(target, param, 0);
    for (int k = 0; k < 400; k++) {
        mainloopframe();
        if (screen == target && fadestate == 0 && k > 40) return true;
    }
    return screen == target;
}

void pointerat(int x, int y) {
    int wx, wy;
    LogicalToWindow(x, y, wx, wy);
    InjectMouseMove(wx, wy);
    PumpEvents();
}

struct Times {
    double median = 0, worst = 0;
    int frames = 0;
};

// Times `frames` frames; `before` runs ahead of each (input for the coming frame).
template <class F> Times measure(int frames, F before) {
    std::vector<double> t;
    for (int f = 0; f < frames; f++) {
        before(f);
        double a = cpums();
        mainloopframe();
        t.push_back(cpums() - a);
    }
    std::sort(t.begin(), t.end());
    Times r;
    r.frames = frames;
    if (!t.empty()) {
        r.median = t[t.size() / 2];
        r.worst = t.back();
    }
    return r;
}

void report(const char *what, const Times &t) {
    std::printf("%s: median %.3f, worst %.3f of the 20 ms budget (%.2f / %.2f ms, %d frames, %d wide, %s)\n", what,
                t.median / BUDGET_MS, t.worst / BUDGET_MS, t.median, t.worst, t.frames, screenw,
                std::getenv("CORALVANE_SDL_SOFTWARE_DRAW") ? "SDL's own software drawing" : "the game's software drawing");
    std::printf("verdict: %s %s a quarter of the budget\n", what, t.median < BUDGET_MS / 4 ? "under" : "OVER");
}

}  // namespace

BENCH_CASE(benchscreenmenu, "screen-menu") {
    if (!startonce()) return;
    benchplayer(6);
    if (!enter(0, 0)) {
        std::printf("screen-menu: the menu did not come up\n");
        return;
    }
    // the buttons settle, the swarm fills; the pointer sweeps over the buttons (their glow)
    measure(120, [](int) {});
    Times t = measure(500, [](int f) { pointerat(screenw / 2 + (f % 100) * 3 - 150, 460 + (f / 100) * 60); });
    report("menu", t);
}

BENCH_CASE(benchscreenmap, "screen-map-tooltip") {
    if (!startonce()) return;
    // progress 36: section 2, its points reached up to level 36, stars on the won ones
    benchplayer(36);
    if (!enter(13, 0)) {
        std::printf("screen-map-tooltip: the map did not come up\n");
        return;
    }
    // a won match-3 point: its tooltip draws the board preview; then a hidden-object point
    auto at = [](int slot) {
        float sx = screenw / 1366.0f;
        return std::make_pair((int)(mappointx[mapsection][slot] * sx), mappointy[mapsection][slot]);
    };
    auto p = at(2), q = at(9);
    Times t = measure(400, [&](int f) {
        auto r = (f / 200) % 2 == 0 ? p : q;
        pointerat(r.first + (f % 3), r.second);
    });
    std::printf("map: section %d, level %d hovered last\n", mapsection, hoverlevel);
    report("map with a tooltip", t);
}

BENCH_CASE(benchscreenstory, "screen-story") {
    if (!startonce()) return;
    // the story with the largest cast on screen
    int best = 1, most = 0;
    for (int s = 1; s <= 24; s++) {
        int n = 0;
        for (int k = 1; k <= 7; k++)
            if (storyspeakers[s][k] != 0) n++;
        if (n > most) most = n, best = s;
    }
    benchplayer(20);
    if (!enter(18, best)) {
        std::printf("screen-story: the story did not come up\n");
        return;
    }
    // from the first line on: the field is up, speakers talk
    while (storyclock < 150 && screen == SCREEN_STORY) mainloopframe();
    Times t = measure(400, [](int) {});
    std::printf("story: story %d with %d speakers\n", best, most);
    report("story", t);
}

namespace {

// A click at a logical place: the pointer rests there two frames, is pressed in one and released in the next.
void clickat(int x, int y) {
    pointerat(x, y);
    mainloopframe();
    mainloopframe();
    InjectMouseButton(1, true);
    PumpEvents();
    mainloopframe();
    InjectMouseButton(1, false);
    PumpEvents();
    mainloopframe();
}

}  // namespace

BENCH_CASE(benchscreenhiddenreveal, "screen-hidden-reveal") {
    if (!startonce()) return;
    // level 4 is the first hidden-object scene; its start panel is closed by OK, every part is
    // clicked where it hides, and the frames of the reveal (the light sweep over the object in
    // strips, the flash of the last part, the end panel fading in) are timed
    benchplayer(4);
    chosenlevel = 4;
    if (!enter(12, 0) || leveltype[4] != 3) {
        std::printf("screen-hidden-reveal: the scene did not come up\n");
        return;
    }
    for (int k = 0; k < 200 && scenestartpopup != 20; k++) mainloopframe();
    clickat(screenw / 2, 449);
    for (int k = 0; k < 120; k++) mainloopframe();
    const int offset = (screenw - 1366) / 2;
    for (int i = 1; i <= 30; i++) {
        if (!hoactive[i]) continue;
        clickat(hofilex[i] + offset, hofiley[i]);
        for (int k = 0; k < 6; k++) mainloopframe();
    }
    for (int k = 0; k < 300 && adventuresolved == 0; k++) mainloopframe();
    if (adventuresolved == 0) {
        int active = 0, placed = 0;
        for (int i = 1; i <= 30; i++) active += hoactive[i], placed += hoflash[i] > 0;
        std::printf("screen-hidden-reveal: %d of %d parts found (screen %d, start panel %d, paused %d, fade %d, group %d)\n", placed, active, screen,
                    scenestartpopup, paused, fadestate, buttongroup);
        return;
    }
    Times t = measure(170, [](int) {});
    std::printf("hidden object: scene %d revealed, end panel %d\n", levelscene[4], sceneendpopup);
    report("hidden-object reveal", t);
}

BENCH_CASE(benchscreenscene3, "screen-scene3") {
    if (!startonce()) return;
    // level 63 is adventure scene 3: two sludge fields of 1024 cells each over the scene; the
    // broom is put together from its nine pieces, then swept over the fields while the cells
    // fly off, and those frames are timed
    benchplayer(63);
    chosenlevel = 63;
    if (!enter(12, 0) || leveltype[63] != 2) {
        std::printf("screen-scene3: the scene did not come up\n");
        return;
    }
    for (int k = 0; k < 200 && scenestartpopup != 20; k++) mainloopframe();
    clickat(screenw / 2, 449);
    for (int k = 0; k < 130; k++) mainloopframe();
    const int ox = (screenw - 1366) / 2;
    for (int i = 1; i <= 9; i++) {
        clickat(scene3piecex[i] + ox, scene3piecey[i] - 85);
        mainloopframe();
    }
    pointerat(0, 111);
    InjectMouseButton(1, true);
    PumpEvents();
    Times t = measure(360, [](int f) {
        int row = 2 + 3 * ((f / 18) % 11);
        pointerat((f % 18) * 60, 79 + 16 * row);
    });
    InjectMouseButton(1, false);
    PumpEvents();
    int pieces = 0;
    for (int i = 1; i <= 9; i++) pieces += scene3item[i] > 0;
    std::printf("scene 3: %d of 9 pieces taken, %d %% of the sludge cleaned, %d cells of %d pixels per field\n", pieces,
                scene3cleaned, 1024, scene3gridsize);
    report("adventure scene 3", t);
}

BENCH_CASE(benchscreensaccelerated, "screens-accelerated") {
    std::printf("accelerated renderer: not measured here; the headless display has only the software one."
                " bench/renderers.sh runs the game in a real window for each renderer.\n");
}
