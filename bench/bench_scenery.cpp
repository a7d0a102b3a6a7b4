// Benchmark pieces of the scenery: the waving background (192 strips), the plain background and a
// full fish swarm, drawn on the display the game opens (the software renderer when headless).
// Each cost is printed as a fraction of the 20 ms frame budget, measured in one run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench.h"
#include "frame/display.h"
#include "frame/images.h"
#include "frame/mainloop.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "game/backgrounds.h"
#include "game/fishswarm.h"
#include "platform/platform.h"

namespace {

double nowms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

struct Timing { double median, worst; };

// Runs clear, body and present n times; the times of the frames, in ms.
Timing measure(int n, const std::function<void()> &body) {
    std::vector<double> t;
    for (int i = 0; i < n; i++) {
        framecount++;
        double a = nowms();
        ClearScreen();
        body();
        Present();
        t.push_back(nowms() - a);
    }
    std::sort(t.begin(), t.end());
    return {t[t.size() / 2], t.back()};
}

}  // namespace

// Prints the costs of the scenery; returns 0. The working folder must hold the data folder.
int benchscenery() {
    static bool configured = false;
    if (!configured && !DisplayIsOpen()) {
        PlatformOptions opt;
        opt.headless = true;
        opt.noaudio = true;
        PlatformConfigure(opt);
        configured = true;
    }
    startplatform();
    // the display and the handle rule as the other cases left them, put back at the end
    const int oldw = PhysicalWidth(), oldh = PhysicalHeight(), oldlw = LogicalWidth(), oldlh = LogicalHeight();
    const int oldscreenw = screenw, oldscreenh = screenh, oldcx = centerx, oldcy = centery;
    const bool oldcentre = GetAutoCentreHandle();
    OpenDisplay(1366, 768, 0, 60);
    SetResolution(1366, 768);
    screenw = 1366;
    screenh = 768;
    centerx = 683;
    centery = 384;
    brightness = 256;
    currentplayer = -1;
    SetAutoCentreHandle(true);
    loadfishes();
    loadgamebg_dynamic(SCREEN_MENU, 0, 1);
    if (!bgstrips) {
        std::printf("scenery: no background picture (run from the build folder)\n");
        return 0;
    }
    SetBlend(BLEND_ALPHA);
    SetColor(brightness, brightness, brightness);
    const int n = 200;
    Timing empty = measure(n, [] {});
    animatedbackground = 1;
    Timing waving = measure(n, [] { drawgamebg(); });
    SetColor(200, 200, 200);   // a fade or the dimmed scene of the win sequence
    Timing wavingtinted = measure(n, [] { drawgamebg(); });
    SetColor(brightness, brightness, brightness);
    animatedbackground = -1;
    Timing plain = measure(n, [] { drawgamebg(); });
    // the pool full of fish spread over the four layers, all on screen, and a busy game screen's 20
    auto swarm = [](int count) {
        return [count] {
            for (int i = 1; i <= count; i++) {
                const int kinds[] = {1, 2, 3, 4, 7, 8, 13, 14, 15, 16};
                if (fishkind[i] == 0 || fishx[i] < 60 || fishx[i] > 1300) {
                    fishkind[i] = 0;
                    addfish(100 + (i * 97) % 1100, 100 + (i * 53) % 560, 7 + i % 4, kinds[i % 10], 0);
                }
            }
            drawfishes(0);
        };
    };
    clearfishes();
    Timing fish100 = measure(n, swarm(100));
    clearfishes();
    Timing fish20 = measure(n, swarm(20));
    clearfishes();
    auto line = [&](const char *what, Timing t) {
        std::printf("scenery: %-30s median %.3f  worst %.3f of the frame budget (%.2f ms)\n", what,
                    (t.median - empty.median) / 20.0, (t.worst - empty.median) / 20.0, t.median - empty.median);
    };
    std::printf("scenery: empty frame (clear and present) median %.3f of the budget\n", empty.median / 20.0);
    line("waving background", waving);
    line("waving background, tinted", wavingtinted);
    line("plain background", plain);
    line("20 fish", fish20);
    line("100 fish", fish100);
    SetAutoCentreHandle(oldcentre);
    if (oldw > 0 && oldh > 0) {
        OpenDisplay(oldw, oldh, 0, 60);
        SetResolution(oldlw, oldlh);
        screenw = oldscreenw, screenh = oldscreenh, centerx = oldcx, centery = oldcy;
    }
    return 0;
}

BENCH_CASE(benchscenerycase, "scenery") { benchscenery(); }
