// Timers, clocks, numbers, texts, start and end of the program.
#include "platform/p_internal.h"

#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>

#include <cerrno>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

void (*PlatformFrameHook)() = nullptr;
void (*PlatformExitHook)() = nullptr;
void (*PlatformWriteHook)(const std::string &, const std::vector<uint8_t> &) = nullptr;

// Set this before PlatformInit, which reads headless. Timers store their start in the clock chosen
// by virtualclock, so switching it while timers exist mixes two time bases.
static PlatformOptions g_options;
static std::string g_title;
static std::set<std::string> g_missingset;
static std::vector<std::string> g_missing;

// Virtual clock (headless): microseconds since PlatformInit.
static int64_t g_virtualus = 0;
static const int64_t VIRTUAL_EPOCH_MS = 1700000000000LL;  // fixed, so headless runs repeat

void PlatformConfigure(const PlatformOptions &opt) { g_options = opt; }
const PlatformOptions &PlatformGetOptions() { return g_options; }
void SetAppTitle(const std::string &title) { g_title = title; }
const std::string &GetAppTitle() { return g_title; }

void DebugLine(const std::string &line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void NoteUnreadFile(const std::string &gamepath) {
    // a missing file is said as before; a FIFO, a device or an outsized file is named as such
    if (ReadProblemKind() != READ_OK && ReadProblemKind() != READ_MISSING && !g_missingset.count(gamepath))
        DebugLine("picture or sound " + gamepath + ": " + ReadProblem() + ", left out");
    NoteMissingFile(gamepath);
}

int MissingFileCount() { return (int)g_missing.size(); }
const std::vector<std::string> &MissingFiles() { return g_missing; }
void NoteMissingFile(const std::string &gamepath) {
    if (g_missingset.insert(gamepath).second) {
        g_missing.push_back(gamepath);
        std::fprintf(stderr, "missing file: %s\n", gamepath.c_str());
        DebugLine("picture or sound " + gamepath + " missing or damaged: left out");
    }
}

// ---------------------------------------------------------------- time
// The monotonic clock in microseconds since its first reading; frame waits sleep to deadlines of
// the same clock (SDL's performance counter may be a clock that absolute sleeps do not take).
static int64_t MonotonicMicros() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (int64_t)ts.tv_sec * 1000000 + ts.tv_nsec / 1000;
}
static const int64_t g_realstartus = MonotonicMicros();
static int64_t RealMicros() { return MonotonicMicros() - g_realstartus; }

// Sleeps until RealMicros() reaches us (an absolute deadline: however late the thread wakes or
// is interrupted, the next frame's deadline stays where the timer puts it).
static void SleepUntilMicros(int64_t us) {
    int64_t abs = us + g_realstartus;
    timespec ts;
    ts.tv_sec = (time_t)(abs / 1000000);
    ts.tv_nsec = (long)(abs % 1000000) * 1000;
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

static int64_t NowMicros() { return g_options.virtualclock ? g_virtualus : RealMicros(); }

int64_t ResidentBytes() {
    long pages = 0, resident = 0;
    FILE *f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return (int64_t)resident * sysconf(_SC_PAGESIZE);
}

void AdvanceVirtualClock(int ms) { g_virtualus += (int64_t)ms * 1000; }

// Wall-clock time, which can jump when the system clock is changed; timers use NowMicros instead.
int64_t Milliseconds() {
    if (g_options.virtualclock) return VIRTUAL_EPOCH_MS + g_virtualus / 1000;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

struct PTimer {
    int hertz;
    int64_t startus;
    int lastwait;   // tick count seen by the previous wait
};

Timer CreateTimer(int hertz) {
    PTimer *t = new PTimer;
    t->hertz = hertz > 0 ? hertz : 1;
    t->startus = NowMicros();
    t->lastwait = 0;
    return t;
}

int TimerTicks(Timer t) {
    if (!t) return 0;
    int64_t el = NowMicros() - t->startus;
    if (el < 0) return 0;
    return (int)(el * t->hertz / 1000000);
}

void WaitTimer(Timer t) {
    if (!t) return;
    if (g_options.virtualclock) {
        // Exactly one tick of this timer per wait: time moves to the next boundary.
        int next = t->lastwait + 1;
        int64_t target = t->startus + ((int64_t)next * 1000000 + t->hertz - 1) / t->hertz;
        if (g_virtualus < target) g_virtualus = target;
        t->lastwait = TimerTicks(t);
    } else {
        // One sleep to the next tick's start: no waking early to spin out the last millisecond.
        int ticks = TimerTicks(t);
        while (ticks <= t->lastwait) {
            SleepUntilMicros(t->startus + ((int64_t)(t->lastwait + 1) * 1000000 + t->hertz - 1) / t->hertz);
            ticks = TimerTicks(t);
        }
        t->lastwait = ticks;   // missed ticks are not made up
    }
    PumpEvents();
    if (PlatformFrameHook) PlatformFrameHook();
}

// ---------------------------------------------------------------- numbers
static std::mt19937 g_rng(12345u);

void SeedRandom(int64_t seed) {
    uint64_t s = (uint64_t)seed;
    std::seed_seq seq{(uint32_t)(s & 0xffffffffu), (uint32_t)(s >> 32)};
    g_rng.seed(seq);
}

// Both ends are included and may come in either order. The 64-bit span holds even INT_MIN to
// INT_MAX, which is 2^32 values.
int RandomInt(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    uint64_t span = (uint64_t)((int64_t)hi - (int64_t)lo) + 1;
    uint64_t r = ((uint64_t)g_rng() << 32) | g_rng();
    return (int)((int64_t)lo + (int64_t)(r % span));
}

// A float holds 24 bits exactly, so the largest result is 16777215/16777216 and 1.0 is never
// returned.
float RandomFloat() { return (float)(g_rng() >> 8) * (1.0f / 16777216.0f); }

float SinDeg(float deg) { return (float)std::sin((double)deg * M_PI / 180.0); }
float CosDeg(float deg) { return (float)std::cos((double)deg * M_PI / 180.0); }
float SquareRoot(float x) { return x > 0 ? std::sqrt(x) : 0.0f; }

// Casting NaN or an out-of-range float to int is undefined, hence the checks first.
int TruncToInt(float x) {
    if (std::isnan(x)) return 0;
    if (x >= 2147483647.0f) return INT_MAX;
    if (x <= -2147483648.0f) return INT_MIN;
    return (int)x;
}

// Reading stops at the first non-digit: "12abc" gives 12, and text without leading digits gives 0.
int TextToInt(const std::string &s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) i++;
    bool neg = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        neg = s[i] == '-';
        i++;
    }
    int64_t v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        v = v * 10 + (s[i] - '0');
        // Capping inside the loop keeps long digit strings from overflowing; the cap is one above
        // INT_MAX so that "-2147483648" still parses.
        if (v > (int64_t)INT_MAX + 1) v = (int64_t)INT_MAX + 1;
        i++;
    }
    if (neg) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    return (int)v;
}

std::string UpperCaseLatin1(const std::string &s) {
    std::string r = s;
    for (auto &c : r) {
        unsigned char u = (unsigned char)c;
        // 0xF7 is the division sign, and 0xFF has no capital in Latin-1.
        if (u >= 'a' && u <= 'z') c = (char)(u - 32);
        else if (u >= 0xE0 && u <= 0xFE && u != 0xF7) c = (char)(u - 32);
    }
    return r;
}

// ---------------------------------------------------------------- start / end
[[noreturn]] void EndProgram(int code) {
    // Runs before the shutdown, while audio and video are still up.
    if (PlatformExitHook) PlatformExitHook();
    std::fflush(stdout);
    PlatformShutdown();
    std::exit(code);
}

// Memory the game frees goes back to the system: one malloc arena for every thread (the picture
// and sound decoding threads would otherwise each keep an arena of their own, with the freed
// buffers of their pictures parked in it), and blocks of 256 KiB and more (decoded pictures and
// sounds, file contents) mapped by themselves, so they are unmapped when freed; without a fixed
// threshold malloc raises it to the largest block freed so far and keeps such blocks in the heap.
static void SetUpMalloc() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

// Pictures and sounds below the mmap threshold, and the many small blocks freed with a level,
// leave free pages between live blocks of the heap that malloc does not return by itself.
void NoteMemoryFreed(int64_t bytes) {
    static int64_t freed = 0;
    freed += bytes;
    if (freed < (32 << 20)) return;
    freed = 0;
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// SIGTERM (a logout, `kill`), SIGINT (Ctrl+C) and SIGHUP (the terminal went away) ask the
// program to end: the flag is read once per frame by the game, which saves and ends. A second
// such signal before that ends the program at once (the default action).
static volatile sig_atomic_t g_endsignal = 0;

static void OnEndSignal(int sig) {
    if (g_endsignal != 0) {
        signal(sig, SIG_DFL);
        raise(sig);
        return;
    }
    g_endsignal = sig;
}

static void InstallEndSignals() {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = OnEndSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction old;
        // a signal the program was started ignoring (nohup, a background job) stays ignored
        if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        sigaction(sig, &sa, nullptr);
    }
}

int EndSignal() { return (int)g_endsignal; }

void PlatformInit() {
    SetUpMalloc();
    // SDL's own handlers would turn these signals into a close request (the quit popup)
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    InstallEndSignals();
    if (g_options.headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS);
    VideoInit();
    InputInit();
    AudioInit();
}

void PlatformShutdown() {
    // SDL_Quit comes last because AudioShutdown still calls the mixer and SDL.
    AudioShutdown();
    VideoShutdown();
    SDL_Quit();
}
