// coralvane2-headless SCRIPT: runs the real game on SDL's dummy video driver
// with a virtual clock (20 ms per frame), no sound device and input read from
// the script. With --window the script drives the game in a real window on
// the real clock. The last line printed is missing-files=N.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/levelbot.h"
#include "game/win.h"
#include "headless/globals_table.h"
#include "headless/soak.h"
#include "headless/testlevel.h"
#include "headless/teststory.h"
#include "platform/platform.h"

int runprogram();

namespace {

struct Command {
    int line;
    std::string verb;
    std::string rest;   // everything after the verb
};

std::vector<Command> g_script;
size_t g_next = 0;
int g_waitleft = 0;
std::string g_startdir;
bool g_ended = false;

// A command that lets frames pass until a condition holds (the `level` command).
std::function<bool()> g_until;
int g_untilleft = 0;
int g_killafter = 0;   // writes left before the kill asked for by "killafter"
Command g_untilcommand;

// Lets frames pass (at most 3000) until a screen that can start a level shows, then calls
// `start` once and goes on until `entered` holds.
void UntilStarted(const Command &c, std::function<void()> start, std::function<bool()> entered) {
    g_untilcommand = c;
    g_untilleft = 3000;
    g_until = [start, entered, started = false]() mutable {
        if (!started) {
            if (!testlevelcanstart()) return false;
            start();
            started = true;
            return false;
        }
        return entered();
    };
}

// The level bot steering the pointer: `botplay N` until the level is won (at most N frames),
// `botmove` for one move.
int g_botleft = 0;
bool g_botuntilwin = false;
int g_botstartmoves = 0;
bool g_botdown = false;

// Releases owed from a one-frame press: done at the next frame boundary.
std::vector<int> g_pendingkeyup;
std::vector<int> g_pendingbuttonup;

std::string Trim(const std::string &s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::string Absolute(const std::string &p) {
    if (!p.empty() && p[0] == '/') return p;
    return g_startdir + "/" + p;
}

void Fail(const Command &c, const std::string &why) {
    std::fprintf(stderr, "script line %d: %s: %s\n", c.line, c.verb.c_str(), why.c_str());
}

bool TwoInts(const Command &c, int &a, int &b) {
    std::istringstream in(c.rest);
    if (!(in >> a >> b)) {
        Fail(c, "needs two numbers");
        return false;
    }
    return true;
}

void MoveTo(int lx, int ly) {
    int wx, wy;
    LogicalToWindow(lx, ly, wx, wy);
    InjectMouseMove(wx, wy);
}

void EndScript() {
    if (!g_ended) {
        g_ended = true;
        HeadlessRequestQuit();
    }
}

// Runs commands until one of them lets frames pass. Returns when the game
// should run its next frame.
void RunCommands() {
    while (g_next < g_script.size()) {
        const Command &c = g_script[g_next++];
        const std::string &v = c.verb;
        if (v == "wait") {
            long n = std::strtol(c.rest.c_str(), nullptr, 10);
            if (n < 1) continue;
            if (n > INT_MAX) n = INT_MAX;
            g_waitleft = (int)n;
            return;
        } else if (v == "move") {
            int x, y;
            if (TwoInts(c, x, y)) MoveTo(x, y);
        } else if (v == "down") {
            InjectMouseButton(1, true);
        } else if (v == "up") {
            InjectMouseButton(1, false);
        } else if (v == "click" || v == "rclick") {
            int x, y;
            if (!TwoInts(c, x, y)) continue;
            int button = v == "click" ? 1 : 2;
            MoveTo(x, y);
            InjectMouseButton(button, true);
            g_pendingbuttonup.push_back(button);
            g_waitleft = 1;
            return;
        } else if (v == "key") {
            int vk = KeyNameToVK(Trim(c.rest));
            if (!vk) {
                Fail(c, "unknown key name");
                continue;
            }
            InjectKey(vk, true);
            g_pendingkeyup.push_back(vk);
            g_waitleft = 1;
            return;
        } else if (v == "hold" || v == "release") {
            int vk = KeyNameToVK(Trim(c.rest));
            if (!vk) {
                Fail(c, "unknown key name");
                continue;
            }
            InjectKey(vk, v == "hold");
        } else if (v == "type") {
            InjectText(c.rest);
        } else if (v == "close") {
            InjectClose();
        } else if (v == "suspend") {
            InjectAppEvent(EVENT_SUSPEND);
        } else if (v == "resume") {
            InjectAppEvent(EVENT_RESUME);
        } else if (v == "killafter") {
            // test-only: the process is killed (SIGKILL) right after the Nth file the game writes
            // from now on, as a kill between two saves would leave the user folder
            g_killafter = std::strtol(c.rest.c_str(), nullptr, 10);
            PlatformWriteHook = [](const std::string &, const std::vector<uint8_t> &) {
                if (--g_killafter <= 0) raise(SIGKILL);
            };
        } else if (v == "seed") {
            SeedRandom(std::strtoll(c.rest.c_str(), nullptr, 10));
        } else if (v == "shot") {
            std::string file = Absolute(Trim(c.rest));
            if (!SaveScreenshotPNG(file)) Fail(c, "could not write " + file);
        } else if (v == "print") {
            std::string name = Trim(c.rest);
            const HeadlessGlobal *g = FindHeadlessGlobal(name);
            if (g) std::printf("%s=%s\n", g->name, g->value().c_str());
            else std::printf("%s=?\n", name.c_str());
            std::fflush(stdout);
        } else if (v == "botplay" || v == "botmove") {
            long n = v == "botmove" ? 3000 : std::strtol(c.rest.c_str(), nullptr, 10);
            if (n < 1) continue;
            if (n > INT_MAX) n = INT_MAX;
            g_botleft = (int)n;
            g_botuntilwin = v == "botplay";
            g_botstartmoves = botmoves;
            return;
        } else if (v == "level") {
            // Waits for a screen that can start a level, starts it as the map would for a level
            // without a story, and waits for the game screen's first frame.
            int n = (int)std::strtol(c.rest.c_str(), nullptr, 10);
            if (n < 1 || n > 200) {
                Fail(c, "needs a level number 1..200");
                continue;
            }
            UntilStarted(c, [n] { starttestlevel(n); }, [] { return testlevelentered(); });
            return;
        } else if (v == "story") {
            // Waits like `level`, then starts story N's level for the test player the way the map
            // does (so the story plays first) and waits for the story screen's first frame.
            int n = (int)std::strtol(c.rest.c_str(), nullptr, 10);
            if (storytestlevel(n) == 0) {
                Fail(c, "needs a story number 1..24");
                continue;
            }
            UntilStarted(c, [n] { startteststory(n); }, [n] { return teststoryentered(n); });
            return;
        } else if (v == "soak") {
            // soak FRAMES SEED: seeded random play (headless/soak.h); a missing seed is 1
            std::istringstream in(c.rest);
            long frames = 0;
            unsigned long long seed = 1;
            if (!(in >> frames) || frames < 1) {
                Fail(c, "needs a frame count (and a seed)");
                continue;
            }
            in >> seed;
            soakstart(frames, seed);
            return;
        } else if (v == "quit") {
            EndScript();
            return;
        } else {
            Fail(c, "unknown command");
        }
    }
    EndScript();
}

// Called by the platform once per frame, after the frame was presented and
// the loop timer waited.
// Wall-clock milliseconds from the runner's start to the end of the first frame (-1 before it).
std::chrono::steady_clock::time_point g_launch = std::chrono::steady_clock::now();
int g_firstframems = -1;
HeadlessGlobalsAdder g_launchglobals({{"firstframems", [] { return std::to_string(g_firstframems); }}});

void FrameHook() {
    if (g_firstframems < 0)
        g_firstframems = (int)std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - g_launch).count();
    if (g_ended) return;
    bool released = !g_pendingkeyup.empty() || !g_pendingbuttonup.empty();
    for (int vk : g_pendingkeyup) InjectKey(vk, false);
    for (int b : g_pendingbuttonup) InjectMouseButton(b, false);
    g_pendingkeyup.clear();
    g_pendingbuttonup.clear();
    if (soakrunning()) {
        soakframe();
        PumpEvents();
        if (soakrunning()) return;
    }
    if (g_botleft > 0) {
        bool done = g_botuntilwin ? wincounter > 0 : (botmoves > g_botstartmoves && !g_botdown);
        if (done || --g_botleft == 0) {
            g_botleft = 0;
            if (g_botdown) InjectMouseButton(1, false);
            g_botdown = false;
        } else {
            int x, y, down;
            botpointer(x, y, down);
            MoveTo(x, y);
            if ((down != 0) != g_botdown) {
                g_botdown = down != 0;
                InjectMouseButton(1, g_botdown);
            }
            if (botkey >= 1 && botkey <= 3) {   // the bot changes the play mode by its digit key
                int vk = KeyNameToVK(std::to_string(botkey));
                InjectKey(vk, true);
                g_pendingkeyup.push_back(vk);
            }
            PumpEvents();
            return;
        }
    }
    if (g_until) {
        if (g_until()) {
            g_until = nullptr;
        } else if (--g_untilleft <= 0) {
            Fail(g_untilcommand, "the game never got there");
            g_until = nullptr;
        } else {
            if (released) PumpEvents();
            return;
        }
    }
    if (g_waitleft > 0) {
        g_waitleft--;
        if (g_waitleft > 0) {
            if (released) PumpEvents();
            return;
        }
    }
    RunCommands();
    PumpEvents();   // what the script injected is seen by the next frame's input poll
}

void ExitHook() {
    std::printf("missing-files=%d\n", MissingFileCount());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv) {
    bool window = false;
    const char *scriptpath = nullptr;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--window") window = true;
        else if (!scriptpath) scriptpath = argv[i];
    }
    if (!scriptpath) {
        std::fprintf(stderr, "usage: coralvane2-headless [--window] SCRIPT\n");
        return 2;
    }
    char cwd[PATH_MAX];
    g_startdir = getcwd(cwd, sizeof cwd) ? cwd : ".";
    std::string sp = scriptpath;
    std::ifstream in(sp[0] == '/' ? sp : g_startdir + "/" + sp);
    if (!in) {
        std::fprintf(stderr, "cannot read script %s\n", scriptpath);
        return 2;
    }
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        n++;
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        size_t sp2 = line.find_first_of(" \t");
        Command c;
        c.line = n;
        c.verb = line.substr(0, sp2);
        c.rest = sp2 == std::string::npos ? "" : line.substr(sp2 + 1);
        if (c.verb == "type") {
            // keep the text as written after one separating blank
        } else {
            c.rest = Trim(c.rest);
        }
        g_script.push_back(c);
    }

    SetProgramFolderAsCurrent(argv[0]);
    PlatformOptions opt;
    opt.headless = !window;
    opt.virtualclock = !window;
    opt.noaudio = !window;
    PlatformConfigure(opt);
    PlatformFrameHook = FrameHook;
    PlatformExitHook = ExitHook;
    return runprogram();
}
