// Random play: a short soak under the sanitizers reaches the menu, the map or a story and levels
// of every kind, survives its quits, and leaves player files that load and hold what was saved;
// the same seed plays the same run.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "headless_run.h"

namespace {

namespace fs = std::filesystem;
using headlessrun::Result;

// What a run printed, without the line that names the seed.
// What a run played: its lines but the seed, and of the memory lines the live images and sounds
// without the resident memory (the machine's, not the play's).
std::vector<std::pair<std::string, std::string>> played(const Result &r) {
    std::vector<std::pair<std::string, std::string>> v;
    for (auto kv : r.values) {
        if (kv.first == "soak-seed") continue;
        if (kv.first == "soak-memory") kv.second = kv.second.substr(0, kv.second.find(", resident"));
        v.push_back(kv);
    }
    return v;
}

bool haslist(const std::string &list, int v) {
    std::string s = "," + list + ",";
    return s.find("," + std::to_string(v) + ",") != std::string::npos;
}

TEST(Soak, ShortRandomPlayOnEveryScreenKind) {
    std::string xdg = headlessrun::tempfolder();
    const int frames = 5000;
    Result r = headlessrun::run("soak " + std::to_string(frames) + " 424242\nprint screen\n", xdg);
    SCOPED_TRACE(r.errors.substr(0, 4000));
    EXPECT_EQ(r.exitcode, 0);
    EXPECT_EQ(r.errors.find("Sanitizer"), std::string::npos);
    EXPECT_EQ(r.errors.find("runtime error"), std::string::npos);
    EXPECT_EQ(r.get("soak-seed").rfind("424242 ", 0), 0u);
    // every frame ran: no quit ended it early
    EXPECT_EQ(r.num("soak-frames"), frames);
    EXPECT_NE(r.get("screen"), "");
    EXPECT_EQ(r.num("soak-reports"), 0);
    std::string screens = r.get("soak-screens");
    EXPECT_TRUE(haslist(screens, 0)) << screens;    // the menu
    EXPECT_TRUE(haslist(screens, 12)) << screens;   // the game screen
    // levels of the three kinds: match-3, adventure, hidden object
    std::string kinds = r.get("soak-levelkinds");
    int m3 = 0, adv = 0, ho = 0;
    ASSERT_EQ(std::sscanf(kinds.c_str(), "%d,%d,%d", &m3, &adv, &ho), 3) << kinds;
    EXPECT_GE(m3, 1);
    EXPECT_GE(adv, 1);
    EXPECT_GE(ho, 1);
    EXPECT_NE(r.get("soak-popups"), "");

    // the player files load again as they are, and a start does not change them
    std::string user = headlessrun::userfolder(xdg);
    std::map<std::string, std::string> before;
    for (auto &e : fs::directory_iterator(user)) {
        std::string n = e.path().filename().string();
        EXPECT_FALSE(n[0] == '.' && n.find(".tmp") != std::string::npos) << "left: " << n;
        if (n.rfind("players", 0) == 0 && n.size() > 4 && n.compare(n.size() - 4, 4, ".ppp") == 0) {
            before[n] = headlessrun::readfile(e.path().string());
            EXPECT_GE(before[n].size(), 8328u) << n;
        }
    }
    EXPECT_EQ(before.size(), 15u);
    Result again = headlessrun::run("wait 5\n", xdg);
    EXPECT_EQ(again.exitcode, 0);
    for (auto &kv : before) EXPECT_EQ(headlessrun::readfile(user + kv.first), kv.second) << kv.first;
    for (auto &e : fs::directory_iterator(user))
        EXPECT_EQ(e.path().filename().string().find(".damaged"), std::string::npos) << e.path();
    fs::remove_all(xdg);
}

TEST(Soak, TheSameSeedPlaysTheSameRun) {
    std::string a = headlessrun::tempfolder(), b = headlessrun::tempfolder();
    std::string script = "soak 1500 99\nprint screen\nprint mousex\nprint mousey\nprint popup\n";
    Result ra = headlessrun::run(script, a), rb = headlessrun::run(script, b);
    ASSERT_EQ(ra.num("soak-frames"), 1500);
    EXPECT_EQ(played(ra), played(rb));
    // another seed plays differently
    Result rc = headlessrun::run("soak 1500 100\nprint screen\nprint mousex\nprint mousey\nprint popup\n", a);
    EXPECT_NE(played(ra), played(rc));
    fs::remove_all(a);
    fs::remove_all(b);
}

}  // namespace
