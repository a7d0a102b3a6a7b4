// Ending from outside: SIGTERM, SIGINT and SIGHUP save as the quit popup's Yes does and end the
// program with status 0 (the headless runner and the game share the handling); the window's close
// box still asks. Started where no window can be shown, the game says it needs a display in one
// line and ends with status 1.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "headless_run.h"

using namespace headlessrun;

namespace {

struct Child {
    pid_t pid = -1;
    int out = -1;          // the child's stdout and stderr
    std::string text;      // read so far
};

// Starts `exe args` with the environment changed by `set` ("NAME=VALUE") and `unset` (names),
// the signals at their default action.
Child start(const std::string &exe, const std::vector<std::string> &args, const std::vector<std::string> &set,
            const std::vector<std::string> &unset) {
    Child c;
    int fds[2];
    if (pipe(fds) != 0) return c;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        for (int sig : {SIGTERM, SIGINT, SIGHUP}) signal(sig, SIG_DFL);
        for (const std::string &u : unset) unsetenv(u.c_str());
        for (const std::string &s : set) putenv(strdup(s.c_str()));
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(exe.c_str()));
        for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    close(fds[1]);
    c.pid = pid;
    c.out = fds[0];
    return c;
}

// Reads until `want` has been printed or the output ends (a guard of two minutes against a hang,
// not a measurement). True when it was printed.
bool readuntil(Child &c, const std::string &want) {
    for (int i = 0; i < 1200; i++) {
        if (!want.empty() && c.text.find(want) != std::string::npos) return true;
        struct pollfd p = {c.out, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[4096];
        ssize_t n = read(c.out, buf, sizeof buf);
        if (n <= 0) return !want.empty() && c.text.find(want) != std::string::npos;
        c.text.append(buf, (size_t)n);
    }
    return false;
}

// Reads to the end and waits for the child: its exit status, -1 when a signal ended it
// (a child still running after the guard is killed).
int finish(Child &c) {
    readuntil(c, "");
    int st = 0;
    for (int i = 0; i < 1200; i++) {
        if (waitpid(c.pid, &st, WNOHANG) == c.pid) {
            close(c.out);
            return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        }
        usleep(100000);
    }
    kill(c.pid, SIGKILL);
    waitpid(c.pid, &st, 0);
    close(c.out);
    return -2;
}

int countlines(const std::string &text, const std::string &part) {
    int n = 0;
    size_t at = 0;
    while ((at = text.find(part, at)) != std::string::npos) {
        n++;
        at += part.size();
    }
    return n;
}

std::string writescript(const std::string &text) {
    std::string dir = tempfolder();
    std::ofstream(dir + "/script.txt") << text;
    return dir + "/script.txt";
}

TEST(EndSignal, EachEndingSignalSavesTheLevelAsQuitDoesAndEndsWithStatusZero) {
    ASSERT_TRUE(havelevels()) << "no generated levels";
    struct Case { int sig; const char *what; } cases[] = {
        {SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"},
    };
    for (const Case &k : cases) {
        std::string xdg = tempfolder();
        // level 2 for the test player, then frames without end
        std::string script = writescript("level 2\nwait 20\nprint screen\nwait 100000000\n");
        Child c = start(CORALVANE_HEADLESS, {script}, {"XDG_DATA_HOME=" + xdg}, {});
        ASSERT_GT(c.pid, 0);
        ASSERT_TRUE(readuntil(c, "screen=12\n")) << k.what << ": " << c.text;
        std::string file = userfolder(xdg) + "players1.ppp";
        EXPECT_EQ(playerfield(file, 7), 0) << k.what << ": not resumable before the signal";
        kill(c.pid, k.sig);
        int status = finish(c);
        EXPECT_EQ(status, 0) << k.what << ": " << c.text;
        EXPECT_NE(c.text.find("missing-files="), std::string::npos) << k.what << ": the program's own end ran";
        EXPECT_EQ(countlines(c.text, "ends on signal"), 1) << k.what;
        // saved as the quit popup's Yes saves on the game screen: the level is resumable
        EXPECT_EQ(playerfield(file, 7), 1) << k.what;
        EXPECT_EQ(playerfield(file, 5), 2) << k.what << ": the level being played";
        std::vector<std::string> lines;
        std::istringstream settings(readfile(userfolder(xdg) + "settings.txt"));
        for (std::string l; std::getline(settings, l);) lines.push_back(l);
        ASSERT_GE(lines.size(), 5u) << k.what;
        EXPECT_EQ(lines[4], "1\r") << k.what << ": the settings keep the current player";
        std::system(("rm -rf '" + xdg + "'").c_str());
    }
}

TEST(EndSignal, TheCloseBoxStillAsksAndASignalThenStillEnds) {
    ASSERT_TRUE(havelevels()) << "no generated levels";
    std::string xdg = tempfolder();
    std::string script = writescript("level 2\nwait 20\nclose\nwait 30\nprint popup\nprint quitrequested\nwait 100000000\n");
    Child c = start(CORALVANE_HEADLESS, {script}, {"XDG_DATA_HOME=" + xdg}, {});
    ASSERT_GT(c.pid, 0);
    ASSERT_TRUE(readuntil(c, "quitrequested=")) << c.text;
    EXPECT_NE(c.text.find("popup=99\n"), std::string::npos) << "the close box opens the quit popup: " << c.text;
    EXPECT_NE(c.text.find("quitrequested=0"), std::string::npos);
    kill(c.pid, SIGTERM);
    EXPECT_EQ(finish(c), 0) << c.text;
    std::system(("rm -rf '" + xdg + "'").c_str());
}

// Where no window can be shown the game does not run on invisibly. SDL_VIDEODRIVER set by the
// user (here its dummy driver) is taken as asked.
TEST(NoDisplay, TheGameSaysItNeedsADisplayInOneLineAndEndsWithStatusOne) {
    std::string game = std::string(CORALVANE_BUILD_DIR) + "/coralvane2";
    ASSERT_EQ(access(game.c_str(), X_OK), 0) << "no game executable";
    std::string xdg = tempfolder();
    struct Case {
        const char *what;
        std::vector<std::string> set, unset;
        bool runs;
    } cases[] = {
        {"no DISPLAY nor WAYLAND_DISPLAY", {"SDL_AUDIODRIVER=dummy"}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, false},
        {"an X display that is not there", {"DISPLAY=:93", "SDL_AUDIODRIVER=dummy"}, {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, false},
        {"X11 asked for, no display", {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"}, {"DISPLAY", "WAYLAND_DISPLAY"}, false},
        {"the dummy driver asked for", {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, {"DISPLAY", "WAYLAND_DISPLAY"}, true},
    };
    for (const Case &k : cases) {
        std::vector<std::string> set = k.set;
        set.push_back("XDG_DATA_HOME=" + xdg);
        set.push_back("XDG_RUNTIME_DIR=" + xdg);   // as a login session has (else libwayland complains)
        Child c = start(game, {}, set, k.unset);
        ASSERT_GT(c.pid, 0);
        if (k.runs) {
            // it runs (the intro's first frames pass, the user folder is made), then a signal ends it
            for (int i = 0; i < 600 && access((userfolder(xdg) + "settings.txt").c_str(), F_OK) != 0; i++)
                usleep(100000);
            kill(c.pid, SIGTERM);
            EXPECT_EQ(finish(c), 0) << k.what << ": " << c.text;
            EXPECT_EQ(c.text.find("needs a display"), std::string::npos) << k.what;
            continue;
        }
        EXPECT_EQ(finish(c), 1) << k.what << ": " << c.text;
        EXPECT_EQ(countlines(c.text, "\n"), 1) << k.what << ": one line only: " << c.text;
        EXPECT_EQ(countlines(c.text, "needs a display"), 1) << k.what << ": " << c.text;
        EXPECT_NE(c.text.find("DISPLAY="), std::string::npos) << k.what << ": says how to give it one";
    }
    std::system(("rm -rf '" + xdg + "'").c_str());
}

}  // namespace
