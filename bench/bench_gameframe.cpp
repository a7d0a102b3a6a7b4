// The busiest frames of the game, played headless on the software renderer: a full board of
// level 110 with lava spreading and the level bot playing, 1000 particles, a full fish swarm and
// the waving background. Prints the median and the worst frame time as a share of the 20 ms
// frame budget, the start-up time to the first frame, and (draw-costs) what each kind of drawing
// costs by itself. CORALVANE_SDL_SOFTWARE_DRAW=1 draws with SDL's own software blits instead,
// for comparison.
#include <dirent.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "bench.h"
#include "frame/display.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "frame/images.h"
#include "game/backgrounds.h"
#include "game/board.h"
#include "game/fishswarm.h"
#include "game/gamescreen.h"
#include "game/levelbot.h"
#include "game/levels.h"
#include "game/particles.h"
#include "game/players.h"
#include "game/win.h"
#include "main/mainloop.h"
#include "platform/platform.h"

namespace {

const float BUDGET_MS = 20.0f;

double nowms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The processor time of this thread: what a frame costs, without the time other programs of a
// busy machine took from it.
double cpums() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

bool g_started = false;
double g_startupms = 0;
std::string g_world;   // a data folder of its own: the real data with a board of the bench's making

std::string makefolder(const char *stem) { return benchtempfolder(stem); }

void startgame() {
    if (g_started) return;
    g_started = true;
    std::string xdg = makefolder("cv2bench-user");
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    PlatformOptions opt;
    opt.headless = true;
    opt.virtualclock = true;
    opt.noaudio = true;
    PlatformConfigure(opt);
    double t0 = nowms();
    startupprogram();
    mainloopframe();
    g_startupms = nowms() - t0;
}

// 12 columns by 11 rows of cells (132 cells and 12 floor markers fill the item list), lava,
// oil and dirt spread over it, and order fish of every size around it.
std::vector<int32_t> busyboard() {
    std::vector<int32_t> v(300, -1);
    auto put = [&](int c, int r, int code) { v[(r - 1) * 20 + (c - 1)] = code - 1; };
    for (int r = 3; r <= 13; r++)
        for (int c = 5; c <= 16; c++) put(c, r, 1);
    const int lava[][2] = {{6, 5}, {10, 7}, {14, 9}, {8, 11}, {12, 4}, {15, 12}};
    for (auto &l : lava) put(l[0], l[1], 7);
    const int oil[][2] = {{7, 3}, {13, 3}, {11, 6}};
    for (auto &o : oil) put(o[0], o[1], 8);
    for (int r = 8; r <= 13; r += 2)
        for (int c = 6; c <= 15; c += 3) put(c, r, 4);
    put(2, 3, 103);
    put(2, 9, 102);
    put(19, 3, 103);
    put(19, 9, 102);
    put(3, 13, 101);
    put(18, 13, 101);
    return v;
}

// The game's data folder mirrored by links, with the level file of level 110 replaced (the other
// level files are links too, so the cases that run after this one find every level).
void makeworld() {
    g_world = makefolder("cv2bench-world");
    std::string data = g_world + "/data";
    mkdir(data.c_str(), 0755);
    std::string real = benchprogramfolder + "/data";
    if (DIR *d = opendir(real.c_str())) {
        while (dirent *e = readdir(d)) {
            std::string n = e->d_name;
            if (n == "." || n == ".." || n == "levelz") continue;
            if (symlink((real + "/" + n).c_str(), (data + "/" + n).c_str()) != 0) perror("symlink");
        }
        closedir(d);
    }
    mkdir((data + "/levelz").c_str(), 0755);
    std::string busy = g_world + "/" + levelfilepath(levelscene[110]);
    for (char &c : busy)
        if (c == '\\') c = '/';
    if (DIR *d = opendir((real + "/levelz").c_str())) {
        while (dirent *e = readdir(d)) {
            std::string n = e->d_name;
            if (n == "." || n == ".." || data + "/levelz/" + n == busy) continue;
            if (symlink((real + "/levelz/" + n).c_str(), (data + "/levelz/" + n).c_str()) != 0) perror("symlink");
        }
        closedir(d);
    }
    std::vector<int32_t> v = busyboard();
    std::vector<uint8_t> bytes;
    for (int32_t x : v)
        for (int b = 0; b < 4; b++) bytes.push_back((uint8_t)((uint32_t)x >> (8 * b)));
    WriteFileAtomic(g_world + "/" + levelfilepath(levelscene[110]), bytes);
}

// The pointer of the level bot, as real input events for the coming frame.
void botinput() {
    static bool down = false;
    int x, y, d;
    botpointer(x, y, d);
    int wx, wy;
    LogicalToWindow(x, y, wx, wy);
    InjectMouseMove(wx, wy);
    if ((d != 0) != down) {
        down = d != 0;
        InjectMouseButton(1, down);
    }
    PumpEvents();
}

int freeparticles() {
    int n = 0;
    for (int i = 1; i <= 1000; i++)
        if (partkind[i] == 0) n++;
    return n;
}

// Keeps the particle pool full with the effects of a busy level, as the game makes them: tiles
// cleared (a big glow and a ring of 20 debris), star bursts (5 stars and 20 falling glows) and
// bubble bursts; they age and fly as they would.
void fillparticles() {
    while (freeparticles() > 30) {
        float x = (float)RandomInt(100, screenw - 100), y = (float)RandomInt(100, screenh - 100);
        switch (RandomInt(1, 3)) {
        case 1: {
            int k = RandomInt(0, 2) == 0 ? 1 : RandomInt(0, 1) ? 4 : 8;
            addparticle(x, y, 300 + k, 0, 0);
            for (int n = 1; n <= 20; n++)
                addparticle(x, y, 1000 + k, RandomInt(1, 7) * CosDeg((float)(36 * n)),
                            RandomInt(1, 7) * SinDeg((float)(36 * n)));
            break;
        }
        case 2: addstarburst((int)x, (int)y, RandomInt(1, 6)); break;
        default: addbubbleburst(x, y, 6, 0); break;
        }
    }
}

// Keeps the fish swarm full: 99 fish of the kinds with pictures in the four layers.
void fillfish() {
    static const int kinds[] = {1, 2, 3, 4, 7, 8, 13, 14, 15, 16};
    int n = 0;
    for (int i = 1; i <= 100; i++)
        if (fishkind[i] != 0) n++;
    for (; n < 99; n++)
        addfish(RandomInt(0, screenw), RandomInt(100, screenh - 100), 7 + RandomInt(0, 3), kinds[RandomInt(0, 9)], 0);
}

// Keeps lava on the board: a few tile-less cells become fresh lava now and then.
void feedlava(int frame) {
    if (frame % 50 != 0) return;
    for (int tries = 0; tries < 6; tries++) {
        int c = RandomInt(1, 200);
        if (cellon[c] && celltile[c] == 0) {
            celltile[c] = 2;
            celllavatimer[c] = 1;
        }
    }
}

struct Options {
    bool waving = true;
    bool particles = true;
    bool board = true;
};

void enterbusylevel() {
    if (g_world.empty()) makeworld();
    if (chdir(g_world.c_str()) != 0) perror("chdir");
    resetplayer(1);
    playername[1] = "Bench";
    currentplayer = 1;
    playerlevel[1] = playerprogress[1] = 110;
    chosenlevel = 110;
    levelhelp = 0;
    SeedRandom(110);
    botreset();
    changescreen(SCREEN_GAME, 0, 0);
    for (int k = 0; k < 200 && !(screen == SCREEN_GAME && fadestate == 1); k++) mainloopframe();
    for (int k = 0; k < 160; k++) {   // the board settles and play starts
        botinput();
        mainloopframe();
    }
    // the level is read: the cases after this one read the real data folder again
    if (chdir(benchprogramfolder.c_str()) != 0) perror("chdir");
}

// Frame times in ms of `frames` frames after a warm-up.
std::vector<double> playframes(const Options &o, int frames) {
    enterbusylevel();
    animatedbackground = o.waving ? 1 : -1;
    std::vector<double> t;
    // the first 200 frames bring the particle pool to its steady state: particles of every age
    for (int f = -200; f < frames; f++) {
        if (o.board) {
            botinput();
            feedlava(f);
            wincounter = 0;   // the busy board is never won
        } else {
            for (int c = 1; c <= 200; c++) cellon[c] = 0;
            for (int i = 1; i <= 200; i++) itemtype[i] = 0;
        }
        if (o.particles) fillparticles();
        fillfish();
        double t0 = cpums();
        mainloopframe();
        if (f >= 0) t.push_back(cpums() - t0);
    }
    return t;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double worst(const std::vector<double> &v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, (size_t)(q * v.size()))];
}

}  // namespace

BENCH_CASE(benchstartup, "startup") {
    startgame();
    std::printf("startup to first frame: %.1f ms (%.2f of the frame budget)\n", g_startupms, g_startupms / BUDGET_MS);
}

BENCH_CASE(benchbusiestframe, "busiest-frame") {
    startgame();
    const int N = 500;
    Options full;
    std::vector<double> all = playframes(full, N);
    if (std::getenv("CORALVANE_BENCH_FRAMES"))
        for (size_t k = 0; k < all.size(); k++) std::printf("frame %zu: %.2f ms\n", k, all[k]);
    int items = itemcount();
    int busy = 1000 - freeparticles();
    int fish = 0;
    for (int i = 1; i <= 100; i++)
        if (fishkind[i] != 0) fish++;
    std::printf("busiest frame: level 110, %d items, %d tiles left, %d particles, %d fish, waving background, %s\n",
                items, tilesleft, busy, fish,
                std::getenv("CORALVANE_SDL_SOFTWARE_DRAW") ? "SDL's own software drawing" : "the game's software drawing");
    std::printf("busiest frame: median %.3f, worst %.3f of the 20 ms budget (%.2f / %.2f ms of processor time;"
                " 90 %% of the frames below %.2f ms)\n",
                median(all) / BUDGET_MS, worst(all) / BUDGET_MS, median(all), worst(all), percentile(all, 0.9));
    std::printf("verdict: busiest frame %s half the budget\n", worst(all) < BUDGET_MS / 2 ? "under" : "OVER");
}

namespace {

// Median time of frames that draw only `draw` between clearing and presenting.
double drawframe(void (*draw)()) {
    std::vector<double> t;
    for (int f = 0; f < 60; f++) {
        framecount++;
        double t0 = cpums();
        ClearScreen();
        resetdrawstate();
        draw();
        Present();
        t.push_back(cpums() - t0);
    }
    return median(t);
}

Image g_glow;

Image glowpicture() {
    if (g_glow) return g_glow;
    std::vector<uint8_t> px(64 * 64 * 4);
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            float d = std::sqrt((float)((x - 32) * (x - 32) + (y - 32) * (y - 32))) / 32.0f;
            uint8_t *p = &px[(y * 64 + x) * 4];
            p[0] = 120, p[1] = 200, p[2] = 255;
            p[3] = (uint8_t)(d >= 1 ? 0 : 255 * (1 - d) * (1 - d));
        }
    g_glow = CreateImageRGBA(px.data(), 64, 64);
    return g_glow;
}

void drawnothing() {}
void drawwaving() {
    animatedbackground = 1;
    drawgamebg();
}
void drawplain() {
    animatedbackground = -1;
    drawgamebg();
}
void drawitemsplain() {
    for (int i = 0; i < 150; i++) drawimg(itemimages[1 + i % 5], 100 + (i % 15) * 48, 100 + (i / 15) * 48);
}
void drawitemsscaled() {
    SetDrawScale(1.02f, 0.98f);
    drawitemsplain();
    SetDrawScale(1, 1);
}
void drawitemsrotated() {
    SetDrawRotation(7);
    drawitemsplain();
    SetDrawRotation(0);
}
void drawfishplain() {
    for (int i = 0; i < 99; i++) drawimg(fishimages[7 + i % 2][1], (float)(i * 10), (float)(100 + (i * 37) % 560));
}
void drawfishmirrored() {
    SetDrawScale(-1, 1);
    drawfishplain();
    SetDrawScale(1, 1);
}
void drawfishtilted() {
    SetDrawScale(-0.9f, 0.9f);
    SetDrawRotation(4);
    drawfishplain();
    SetDrawRotation(0);
    SetDrawScale(1, 1);
}
void drawglows(bool rotate) {
    Image g = glowpicture();
    SetBlend(BLEND_LIGHT);
    SetAlpha(0.6f);
    SetDrawScale(0.7f, 0.7f);
    for (int i = 0; i < 1000; i++) {
        if (rotate) SetDrawRotation((float)(i * 7 % 360));
        drawimg(g, (float)((i * 53) % 1024), (float)((i * 29) % 768));
    }
    SetDrawRotation(0);
    SetDrawScale(1, 1);
    SetBlend(BLEND_ALPHA);
    SetAlpha(1);
}
void drawglowsstill() { drawglows(false); }
void drawglowsspinning() { drawglows(true); }
void drawhud() { drawgamehud(); }

}  // namespace

BENCH_CASE(benchdrawcosts, "draw-costs") {
    startgame();
    currentplayer = -1;
    loadgamebg_dynamic(SCREEN_STORY, 19, 1);
    gamelevel = 110;
    brightness = 256;   // a steady screen: no colour tint
    struct Row {
        const char *what;
        void (*draw)();
    } rows[] = {
        {"clear and present", drawnothing},
        {"waving background (192 strips)", drawwaving},
        {"plain background", drawplain},
        {"150 items", drawitemsplain},
        {"150 items scaled", drawitemsscaled},
        {"150 items rotated", drawitemsrotated},
        {"99 fish", drawfishplain},
        {"99 fish mirrored", drawfishmirrored},
        {"99 fish mirrored, scaled and tilted", drawfishtilted},
        {"1000 glows scaled", drawglowsstill},
        {"1000 glows scaled and spinning", drawglowsspinning},
        {"the HUD", drawhud},
    };
    double base = drawframe(drawnothing);
    for (auto &r : rows) {
        double m = drawframe(r.draw);
        std::printf("%-40s %.3f of the budget (%.2f ms, %.2f ms above an empty frame)\n", r.what, m / BUDGET_MS, m,
                    m - base);
    }
}
