// Random play for the headless runner (see soak.h).
//
// Every input goes through the same injection calls a script uses, so the game sees
// ordinary pointer, key, text and window events. Decisions come from the soak's own
// generator (seeded by SEED) and from the game's state, which on the virtual clock
// depends only on the input: the same seed gives the same run.
//
// A quit does not end the soak: the fade toward quitting is turned into a restart
// (the user folder is checked, the player files are read back, the menu comes).
// Developer mode is kept off: its editors write into the data folder.
#include "headless/soak.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "frame/button.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "game/gamescreen.h"
#include "game/levelbot.h"
#include "game/levels.h"
#include "game/players.h"
#include "game/win.h"
#include "headless/testlevel.h"
#include "headless/teststory.h"
#include "menus/intro.h"
#include "modes/story.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

bool g_running = false;
long g_left = 0;
long g_frames = 0;
uint64_t g_rng = 0;
int g_reports = 0;

// what the run reached
std::set<int> g_screens, g_levels, g_popups, g_stories;
int g_kindsplayed[4];
long g_restarts = 0, g_suspends = 0, g_closes = 0, g_levelstarts = 0, g_storystarts = 0;

// the action in progress
enum Action { IDLE, DRAG, SUSPENDED, HOLD, BOT };
Action g_action = IDLE;
int g_actionleft = 0;
int g_gap = 0;
int g_fromx, g_fromy, g_tox, g_toy, g_dragframes;
int g_holdvk = 0;
bool g_botdown = false;
std::vector<int> g_keyup;       // one-frame presses released at the next frame
std::vector<int> g_buttonup;
long g_sincelevel = 0;          // frames since the soak last started a level or story
int g_nextkind = 0;

// button centres drawn in the last frame (logical coordinates)
std::vector<std::pair<int, int>> g_spots, g_lastspots;

// the user folder: what each file held at the start or was last written with
std::string g_userdir;
std::map<std::string, std::vector<uint8_t>> g_expected;

uint64_t next64() {
    // splitmix64
    uint64_t z = (g_rng += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
int rnd(int n) { return n <= 1 ? 0 : (int)(next64() % (uint64_t)n); }   // 0..n-1
int between(int a, int b) { return a + rnd(b - a + 1); }

void moveto(int lx, int ly) {
    int wx, wy;
    LogicalToWindow(lx, ly, wx, wy);
    InjectMouseMove(wx, wy);
}

void randompoint(int &x, int &y) {
    // a little beyond the picture now and then: the pointer can leave the window
    x = between(-8, LogicalWidth() + 8);
    y = between(-8, LogicalHeight() + 8);
}

bool readbytes(const std::string &path, std::vector<uint8_t> &out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool istempname(const std::string &name) {
    return name.size() > 11 && name[0] == '.' && name.compare(name.size() - 10, 4, ".tmp") == 0;
}

void notewrite(const std::string &path, const std::vector<uint8_t> &data) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(path, ec);
    if (ec || g_userdir.empty() || p.parent_path().string() != g_userdir) return;
    g_expected[p.string()] = data;
}

void noteuserfolder() {
    std::error_code ec;
    g_userdir = fs::weakly_canonical(ResolvePath(userpath), ec).string();
    while (g_userdir.size() > 1 && g_userdir.back() == '/') g_userdir.pop_back();
    g_expected.clear();
    for (auto &e : fs::directory_iterator(g_userdir, ec)) {
        if (!e.is_regular_file()) continue;
        std::vector<uint8_t> d;
        if (readbytes(e.path().string(), d)) g_expected[e.path().string()] = d;
    }
}

void report(const std::string &what) {
    g_reports++;
    std::printf("soak-report=%s (frame %ld)\n", what.c_str(), g_frames);
    std::fflush(stdout);
}

// Every file of the user folder holds what it held at the start or what the game last wrote
// into it; every player file can be loaded; no temporary file is left.
void checkuserfolder(const char *when) {
    for (auto &kv : g_expected) {
        std::vector<uint8_t> now;
        std::string name = fs::path(kv.first).filename().string();
        if (!readbytes(kv.first, now)) {
            report(std::string(when) + ": " + name + " is gone");
        } else if (now != kv.second) {
            report(std::string(when) + ": " + name + " does not hold what was saved");
        } else if (name.rfind("players", 0) == 0 && name.size() > 11 &&
                   name.compare(name.size() - 4, 4, ".ppp") == 0) {
            std::string why = checkplayerfile(now);
            if (!why.empty()) report(std::string(when) + ": " + name + " would not load (" + why + ")");
        }
    }
    std::error_code ec;
    for (auto &e : fs::directory_iterator(g_userdir, ec))
        if (istempname(e.path().filename().string()))
            report(std::string(when) + ": temporary file " + e.path().filename().string() + " left");
}

// What the game holds at a level start or a restart: live images and sounds with the bytes of
// their pixels and samples, and the resident memory, one line each time.
void memoryline(const char *when) {
    const double mib = 1024.0 * 1024.0;
    std::printf("soak-memory=frame %ld %s: images %d (%.1f MiB), sounds %d (%.1f MiB), resident %.1f MiB\n", g_frames,
                when, LiveImageCount(), LiveImageBytes() / mib, LiveSoundCount(), LiveSoundBytes() / mib,
                ResidentBytes() / mib);
}

// The quit the random input reached: what a new start would do instead of ending the run.
void restart() {
    g_restarts++;
    memoryline("restart");
    quitrequested = 0;
    checkuserfolder("restart");
    loadplayers(0);
    fadestate = 1;
    changescreen(SCREEN_MENU, 0, 0);
}

void press(int vk) {
    InjectKey(vk, true);
    g_keyup.push_back(vk);
}

void clickat(int x, int y, int button) {
    moveto(x, y);
    InjectMouseButton(button, true);
    g_buttonup.push_back(button);
}

int randomkey() {
    static const int keys[] = {VK_ESCAPE, VK_ESCAPE, VK_ESCAPE, '1', '2', '3', VK_RETURN, VK_RETURN,
                               VK_SPACE, VK_BACK, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, 'A', 'Q', 'Z'};
    int n = (int)(sizeof keys / sizeof keys[0]);
    int k = rnd(n + 4);
    if (k < n) return keys[k];
    return VK_F1 + rnd(12);
}

// A level of the next kind in turn (match-3, adventure, hidden object) or a story.
void startsomething() {
    g_sincelevel = 0;
    if (rnd(4) == 0) {
        int story = between(1, 24);
        memoryline("story start");
        startteststory(story);
        g_storystarts++;
        return;
    }
    static const int kinds[3] = {1, 2, 3};
    int kind = kinds[g_nextkind++ % 3];
    std::vector<int> pool;
    for (int l = 1; l <= 124; l++)
        if (leveltype[l] == kind) pool.push_back(l);
    if (pool.empty()) return;
    memoryline("level start");
    starttestlevel(pool[rnd((int)pool.size())]);
    g_levelstarts++;
}

bool onmatch3() { return screen == SCREEN_GAME && gamelevelkind() == 1 && wincounter == 0 && popup == POPUP_NONE; }

void newaction() {
    int r = rnd(1000);
    bool canstart = testlevelcanstart() && popup == POPUP_NONE && screen >= SCREEN_MENU;
    if (canstart && (r < 20 || g_sincelevel > (g_levelstarts + g_storystarts == 0 ? 400 : 1500))) {
        startsomething();
        g_gap = between(30, 120);
        return;
    }
    int x, y;
    if (r < 330) {   // a button of the last frame, else anywhere
        if (!g_lastspots.empty()) {
            auto s = g_lastspots[rnd((int)g_lastspots.size())];
            x = s.first + between(-6, 6);
            y = s.second + between(-4, 4);
        } else {
            randompoint(x, y);
        }
        clickat(x, y, 1);
    } else if (r < 500) {
        randompoint(x, y);
        clickat(x, y, 1);
    } else if (r < 560) {
        randompoint(g_fromx, g_fromy);
        g_tox = std::clamp(g_fromx + between(-200, 200), 0, LogicalWidth() - 1);
        g_toy = std::clamp(g_fromy + between(-200, 200), 0, LogicalHeight() - 1);
        g_dragframes = between(2, 40);
        g_actionleft = g_dragframes;
        moveto(g_fromx, g_fromy);
        InjectMouseButton(1, true);
        g_action = DRAG;
    } else if (r < 600) {
        randompoint(x, y);
        clickat(x, y, 2);
    } else if (r < 700) {
        randompoint(x, y);
        moveto(x, y);
    } else if (r < 820) {
        press(randomkey());
    } else if (r < 850) {
        std::string text;
        int n = between(1, 12);
        for (int i = 0; i < n; i++) {
            int c = rnd(40);
            text += c < 26 ? (char)('a' + c) : c < 36 ? (char)('0' + c - 26) : c == 36 ? ' ' : c == 37 ? '-' : '.';
        }
        InjectText(text);
    } else if (r < 870) {
        g_holdvk = randomkey();
        InjectKey(g_holdvk, true);
        g_actionleft = between(2, 60);
        g_action = HOLD;
    } else if (r < 880) {
        InjectAppEvent(EVENT_SUSPEND);
        g_suspends++;
        g_actionleft = between(1, 80);
        g_action = SUSPENDED;
    } else if (r < 890) {
        InjectClose();
        g_closes++;
    } else if (r < 1000 && onmatch3()) {
        botreset();
        g_botdown = false;
        g_actionleft = between(50, 600);
        g_action = BOT;
    }
    g_gap = rnd(3) == 0 ? between(10, 80) : between(0, 8);
}

void stepaction() {
    switch (g_action) {
    case DRAG: {
        int done = g_dragframes - g_actionleft + 1;
        moveto(g_fromx + (g_tox - g_fromx) * done / g_dragframes, g_fromy + (g_toy - g_fromy) * done / g_dragframes);
        if (--g_actionleft <= 0) {
            InjectMouseButton(1, false);
            g_action = IDLE;
        }
        break;
    }
    case HOLD:
        if (--g_actionleft <= 0) {
            InjectKey(g_holdvk, false);
            g_action = IDLE;
        }
        break;
    case SUSPENDED:
        if (--g_actionleft <= 0) {
            InjectAppEvent(EVENT_RESUME);
            g_action = IDLE;
        }
        break;
    case BOT: {
        if (screen != SCREEN_GAME || wincounter > 0 || --g_actionleft <= 0) {
            if (g_botdown) InjectMouseButton(1, false);
            g_botdown = false;
            g_action = IDLE;
            break;
        }
        int x, y, down;
        botpointer(x, y, down);
        moveto(x, y);
        if ((down != 0) != g_botdown) {
            g_botdown = down != 0;
            InjectMouseButton(1, g_botdown);
        }
        break;
    }
    case IDLE:
        break;
    }
}

void spot(float x, float y) { g_spots.push_back({(int)x, (int)y}); }

std::string joined(const std::set<int> &s) {
    std::string out;
    for (int v : s) out += (out.empty() ? "" : ",") + std::to_string(v);
    return out;
}

void finish() {
    for (int vk : g_keyup) InjectKey(vk, false);
    for (int b : g_buttonup) InjectMouseButton(b, false);
    g_keyup.clear();
    g_buttonup.clear();
    if (g_action == DRAG || (g_action == BOT && g_botdown)) InjectMouseButton(1, false);
    if (g_action == HOLD) InjectKey(g_holdvk, false);
    if (g_action == SUSPENDED) InjectAppEvent(EVENT_RESUME);
    g_action = IDLE;
    checkuserfolder("end");
    g_running = false;
    buttonspothook = nullptr;
    PlatformWriteHook = nullptr;
    memoryline("end");
    {
        // pictures held more than once at the end: loaded again without the last copy being freed
        std::string dup;
        int shown = 0;
        for (auto &d : LiveImageDuplicates())
            if (shown++ < 8) dup += (dup.empty() ? "" : ", ") + d.first + " x" + std::to_string(d.second);
        std::printf("soak-imagesheldtwice=%s\n", dup.empty() ? "none" : dup.c_str());
    }
    std::printf("soak-frames=%ld\n", g_frames);
    std::printf("soak-screens=%s\n", joined(g_screens).c_str());
    std::printf("soak-popups=%s\n", joined(g_popups).c_str());
    std::printf("soak-levels=%d\n", (int)g_levels.size());
    std::printf("soak-levelkinds=%d,%d,%d\n", g_kindsplayed[1], g_kindsplayed[2], g_kindsplayed[3]);
    std::printf("soak-stories=%s\n", joined(g_stories).c_str());
    std::printf("soak-starts=%ld levels, %ld stories\n", g_levelstarts, g_storystarts);
    std::printf("soak-restarts=%ld\n", g_restarts);
    std::printf("soak-suspends=%ld\n", g_suspends);
    std::printf("soak-closes=%ld\n", g_closes);
    std::printf("soak-reports=%d\n", g_reports);
    std::fflush(stdout);
}

}  // namespace

bool soakstart(long frames, uint64_t seed) {
    if (frames < 1) return false;
    g_running = true;
    g_left = frames;
    g_frames = 0;
    g_rng = seed;
    g_reports = 0;
    g_screens.clear();
    g_levels.clear();
    g_popups.clear();
    g_stories.clear();
    for (int &k : g_kindsplayed) k = 0;
    g_restarts = g_suspends = g_closes = g_levelstarts = g_storystarts = 0;
    g_action = IDLE;
    g_gap = 0;
    g_sincelevel = 0;
    g_nextkind = 0;
    SeedRandom((int64_t)seed);
    noteuserfolder();
    PlatformWriteHook = notewrite;
    buttonspothook = spot;
    std::printf("soak-seed=%llu (replay: soak %ld %llu)\n", (unsigned long long)seed, frames,
                (unsigned long long)seed);
    std::fflush(stdout);
    return true;
}

bool soakrunning() { return g_running; }

int soakreports() { return g_reports; }

void soakframe() {
    if (!g_running) return;
    for (int vk : g_keyup) InjectKey(vk, false);
    for (int b : g_buttonup) InjectMouseButton(b, false);
    g_keyup.clear();
    g_buttonup.clear();
    g_lastspots.swap(g_spots);
    g_spots.clear();
    developermode = 0;

    g_frames++;
    g_sincelevel++;
    g_screens.insert(screen);
    if (popup != POPUP_NONE) g_popups.insert(popup);
    if (screen == SCREEN_GAME && gamelevel >= 1 && gamelevel <= 200 && g_levels.insert(gamelevel).second) {
        int k = leveltype[gamelevel];
        if (k >= 1 && k <= 3) g_kindsplayed[k]++;
    }
    if (screen == SCREEN_STORY) g_stories.insert(storynr);

    if (quitrequested == 1 || (fadestate == 2 && nextscreen == SCREEN_QUIT)) restart();

    if (--g_left <= 0) {
        finish();
        return;
    }
    if (g_action != IDLE) {
        stepaction();
    } else if (g_gap > 0) {
        g_gap--;
    } else {
        newaction();
    }
}
