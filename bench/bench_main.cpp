// coralvane2-bench [CASE...]: runs the registered benchmark cases (all when none is named).
#include "bench.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"

// Set at the start of main, before any case runs; cases use it to build paths and to change back
// to the folder.
std::string benchprogramfolder;

namespace {

struct Case {
    const char *name;
    BenchFunction fn;
};

std::vector<std::string> &tempfolders() {
    static std::vector<std::string> all;
    return all;
}

void removetempfolders() {
    for (const std::string &f : tempfolders()) {
        // With an error code a failed removal doesn't throw; an exception leaving an exit handler
        // would terminate the process.
        std::error_code ec;
        std::filesystem::remove_all(f, ec);   // links inside are removed, not followed
    }
    tempfolders().clear();
}

// The list is built on first use because cases register from static initialisers, before main and
// in no fixed order between files.
std::vector<Case> &cases() {
    static std::vector<Case> all;
    return all;
}

}  // namespace

std::string benchtempfolder(const char *stem) {
    std::string t = std::string("/tmp/") + stem + "-XXXXXX";
    // mkdtemp overwrites the six X's in place, so it needs a writable, zero-terminated copy.
    std::vector<char> buf(t.begin(), t.end());
    buf.push_back(0);
    // The fallback is not recorded, so the cleanup never removes /tmp itself.
    if (!mkdtemp(buf.data())) return "/tmp";
    tempfolders().push_back(buf.data());
    return buf.data();
}

int registerbench(const char *name, BenchFunction fn) {
    cases().push_back({name, fn});
    // The count just gives the static in BENCH_CASE an initialiser: 1 for the first case.
    return (int)cases().size();
}

int main(int argc, char **argv) {
    SetProgramFolderAsCurrent(argv[0]);
    char cwd[PATH_MAX];
    benchprogramfolder = getcwd(cwd, sizeof cwd) ? cwd : ".";
    std::vector<std::string> wanted(argv + 1, argv + argc);
    if (!wanted.empty() && (wanted[0] == "--list" || wanted[0] == "-l")) {
        for (const Case &c : cases()) std::printf("%s\n", c.name);
        return 0;
    }
    tempfolders();                    // made before the handler, so it is still there when the handler runs
    std::atexit(removetempfolders);   // also when a case ends the program
    int ran = 0;
    for (const Case &c : cases()) {
        bool run = wanted.empty();
        // Names must match whole; one given twice still runs its case once.
        for (const std::string &w : wanted) run = run || w == c.name;
        if (!run) continue;
        std::printf("== %s\n", c.name);
        std::fflush(stdout);
        c.fn();
        std::fflush(stdout);
        ran++;
    }
    if (ran == 0) {
        std::fprintf(stderr, "no such case; coralvane2-bench --list names them\n");
        return 2;
    }
    return 0;
}
