// Frame pacing: the intervals between the ends of consecutive frame waits at 50 frames a second,
// and the processor time the waiting itself takes, for the game's WaitTimer (one absolute-deadline
// sleep to each tick) and for the earlier wait (a sleep to a millisecond before the tick, then
// yielding and reading the clock until it comes), measured in one run in alternating blocks so
// both see the same load. Each frame does 4 ms of work first, as a light screen would.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "bench.h"
#include "platform/platform.h"

namespace {

int64_t monous() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (int64_t)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

double threadcpums() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// The wait the game had before: sleep to a millisecond before the tick, then spin on yield.
struct SpinTimer {
    int64_t start = monous();
    int last = 0;
    int ticks() const { return (int)((monous() - start) * 50 / 1000000); }
    void wait() {
        int t = ticks();
        while (t <= last) {
            int64_t next = start + ((int64_t)(last + 1) * 1000000 + 49) / 50;
            int64_t left = next - monous();
            if (left > 1500) std::this_thread::sleep_for(std::chrono::microseconds(left - 1000));
            else if (left > 0) std::this_thread::yield();
            t = ticks();
        }
        last = t;
    }
};

void work(double ms) {
    double a = threadcpums();
    volatile unsigned x = 1;
    while (threadcpums() - a < ms) x = x * 1664525u + 1013904223u;
}

struct Run {
    std::vector<double> intervals;   // ms
    double waitcpu = 0, wall = 0;    // ms
};

template <class W> void block(Run &r, int frames, W wait) {
    int64_t prev = -1, t0 = monous();
    for (int f = 0; f < frames; f++) {
        work(4.0);
        double c = threadcpums();
        wait();
        r.waitcpu += threadcpums() - c;
        int64_t now = monous();
        if (prev >= 0) r.intervals.push_back((now - prev) / 1000.0);
        prev = now;
    }
    r.wall += (monous() - t0) / 1000.0;
}

double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, (size_t)(q * (double)v.size()))];
}

void print(const char *what, const Run &r) {
    size_t over = 0;
    for (double d : r.intervals) over += d > 25.0;
    std::printf("pacing %s: interval median %.3f ms, 99th percentile %.3f ms, max %.3f ms, %zu of %zu over 25 ms;"
                " waiting takes %.1f%% of a core\n",
                what, quantile(r.intervals, 0.5), quantile(r.intervals, 0.99), quantile(r.intervals, 1.0), over,
                r.intervals.size(), 100.0 * r.waitcpu / r.wall);
}

}  // namespace

BENCH_CASE(benchpacing, "pacing") {
    // the real clock for this case, whatever the other cases use
    PlatformOptions saved = PlatformGetOptions(), real = saved;
    real.virtualclock = false;
    PlatformConfigure(real);
    Run sleep, spin;
    for (int b = 0; b < 4; b++) {
        Timer t = CreateTimer(50);   // a fresh timer per block (timers live as long as the program)
        block(sleep, 125, [&] { WaitTimer(t); });
        SpinTimer s;
        block(spin, 125, [&] { s.wait(); });
    }
    PlatformConfigure(saved);
    double la[3] = {0, 0, 0};
    if (FILE *f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &la[0], &la[1], &la[2]) != 3) la[0] = la[1] = la[2] = 0;
        std::fclose(f);
    }
    std::printf("pacing: 4 ms of work per frame, 50 fps, 4 alternating blocks of 125 frames each; load %.2f %.2f %.2f\n",
                la[0], la[1], la[2]);
    print("absolute-deadline sleep (WaitTimer)", sleep);
    print("sleep then spin (the earlier wait)", spin);
    std::printf("pacing: the sleep's waiting costs %.2f times the spin's\n",
                spin.waitcpu > 0 ? sleep.waitcpu / spin.waitcpu : 0.0);
}
