// The busiest frames of the game, played headless on the software renderer: a full board of
// level 110 with lava spreading and the level bot playing, 1000 particles, a full fish swarm and
// the waving background. Prints the median and the worst frame time as a share of the 20 ms
// frame budget, what the background, the particles and the board add, and the start-up time
// to the first frame.
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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
#include "game/board.h"
#include "game/gamescreen.h"
#include "game/levelbot.h"
#include "game/levels.h"
#include "game/placeholders_gamescreen.h"
#include "game/players.h"
#include "game/win.h"
#include "platform/platform.h"

namespace {

const float BUDGET_MS = 20.0f;

double nowms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

bool g_started = false;
double g_startupms = 0;
std::string g_world;   // a data folder of its own: the real data with a board of the bench's making

std::string makefolder(const char *stem) {
    std::string t = std::string("/tmp/") + stem + "-XXXXXX";
    std::vector<char> buf(t.begin(), t.end());
    buf.push_back(0);
    return mkdtemp(buf.data()) ? std::string(buf.data()) : std::string("/tmp");
}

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

// The game's data folder mirrored by links, with the level file of level 110 replaced.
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

// Fills the particle pool to 1000 with the decorative kinds of a busy level.
void fillparticles() {
    static const int kinds[] = {101, 104, 109, 301, 304, 841, 844, 1001, 1004, 1007, 21000, 2, 4};
    int k = 0;
    for (int n = freeparticles(); n > 0; n--) {
        int kind = kinds[k++ % (int)(sizeof kinds / sizeof kinds[0])];
        addparticle((float)RandomInt(0, screenw), (float)RandomInt(0, screenh), kind, 0.1f * RandomInt(-30, 30),
                    0.1f * RandomInt(-30, 30));
    }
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
    changescreen(12, 0, 0);
    for (int k = 0; k < 200 && !(screen == 12 && fadestate == 1); k++) mainloopframe();
    for (int k = 0; k < 160; k++) {   // the board settles and play starts
        botinput();
        mainloopframe();
    }
}

// Frame times in ms of `frames` frames after a warm-up.
std::vector<double> playframes(const Options &o, int frames) {
    enterbusylevel();
    animatedbackground = o.waving ? 1 : -1;
    std::vector<double> t;
    for (int f = 0; f < frames; f++) {
        if (o.board) {
            botinput();
            feedlava(f);
            wincounter = 0;   // the busy board is never won
        } else {
            for (int c = 1; c <= 200; c++) cellon[c] = 0;
            for (int i = 1; i <= 200; i++) itemtype[i] = 0;
        }
        if (o.particles) fillparticles();
        double t0 = nowms();
        mainloopframe();
        t.push_back(nowms() - t0);
    }
    return t;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double worst(const std::vector<double> &v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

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
    int items = itemcount();
    int busy = 1000 - freeparticles();
    std::printf("busiest frame: level 110, %d items, %d tiles left, %d particles, waving background\n", items,
                tilesleft, busy);
    std::printf("busiest frame: median %.3f, worst %.3f of the 20 ms budget (%.2f / %.2f ms)\n",
                median(all) / BUDGET_MS, worst(all) / BUDGET_MS, median(all), worst(all));
    Options plain = full;
    plain.waving = false;
    Options noparticles = full;
    noparticles.particles = false;
    Options noboard = full;
    noboard.board = false;
    double m = median(all);
    double mp = median(playframes(plain, N / 2));
    double mn = median(playframes(noparticles, N / 2));
    double mb = median(playframes(noboard, N / 2));
    std::printf("cost: waving background %.3f, 1000 particles %.3f, board and items %.3f of the budget\n",
                (m - mp) / BUDGET_MS, (m - mn) / BUDGET_MS, (m - mb) / BUDGET_MS);
    std::printf("verdict: busiest frame %s half the budget\n", worst(all) < BUDGET_MS / 2 ? "under" : "OVER");
}
