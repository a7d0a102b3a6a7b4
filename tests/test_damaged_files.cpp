// Damaged files: every file the game reads or writes, damaged nine ways (cut short, empty,
// garbage, oversized, a folder in its place, unreadable: a link to nowhere, since the tests
// run as root and file modes stop no reads; a FIFO with no writer, which a blocking read would
// wait on for good; links to /dev/zero and /dev/urandom, which never end). Each case starts the real game in a program
// folder of its own (the data folder is a tree of links to the built one, the damaged file a
// real file in its place), reaches the screen that reads the file and leaves it again.
// Checked: no crash and no sanitizer report, a stdout line naming the file, the other user
// files untouched, the damaged file not destroyed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "headless_run.h"

namespace {

namespace fs = std::filesystem;
using headlessrun::readfile;

enum Damage { CUT, EMPTY, GARBAGE, OVERSIZED, FOLDER, UNREADABLE, FIFO, DEVZERO, URANDOM };
const char *damagename[] = {"cut",        "empty", "garbage", "oversized", "folder",
                            "unreadable", "fifo",  "devzero", "urandom"};

// Bytes of a player file as the file format lays it out: 2082 little-endian integers
// (scalars 1..27 first) and the name; fields given by their 1-based scalar position.
std::string playerfile(const std::string &name, std::map<int, int> scalars) {
    std::string d(8328, '\0');
    auto put = [&](size_t index, int v) {
        for (int b = 0; b < 4; b++) d[index * 4 + b] = (char)((unsigned)v >> (8 * b) & 0xff);
    };
    put(0, 1);     // reserved 1
    put(7, 1);     // reserved 8
    put(11, 1);    // reserved 12
    put(5, 3);     // play mode
    put(9, -9999); // id of an unused slot
    for (auto &kv : scalars) put(kv.first - 1, kv.second);
    put(2081, (int)name.size());
    return d + name;
}

std::string besttimesfile() {
    std::string d;
    for (int e = 1; e <= 200; e++) d += std::string(4, '\xff') + std::string(12, ' ');
    return d;
}

std::string garbage(size_t n, unsigned seed) {
    std::string d(n, '\0');
    for (size_t i = 0; i < n; i++) {
        seed = seed * 1103515245u + 12345u;
        d[i] = (char)(seed >> 16);
    }
    return d;
}

void writebytes(const std::string &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Puts the damage in place of path (whose good bytes are given). The path is never a link
// into the built data folder when written: the link is removed first.
void damage(const std::string &path, const std::string &good, Damage how) {
    fs::remove(path);
    switch (how) {
    // cut inside a line or a record, as a write stopped at an arbitrary byte leaves it
    case CUT: writebytes(path, good.substr(0, good.size() / 2 + 1)); break;
    case EMPTY: writebytes(path, ""); break;
    case GARBAGE: writebytes(path, garbage(good.size() < 64 ? 3200 : good.size(), 77)); break;
    case OVERSIZED: writebytes(path, good + garbage(3 << 20, 5)); break;
    case FOLDER:
        fs::create_directory(path);
        writebytes(path + "/inside.txt", "a file in the folder");
        break;
    case UNREADABLE: fs::create_symlink(path + ".gone", path); break;
    case FIFO: ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); break;
    case DEVZERO: fs::create_symlink("/dev/zero", path); break;
    case URANDOM: fs::create_symlink("/dev/urandom", path); break;
    }
}

struct Row {
    const char *file;     // user file name, or a path under the data folder ("data/...")
    const char *script;   // reaches the screen that reads it and leaves again
};

// The game starts (the start-up reads settings, player files, best times, texts, the map
// points, the branding and the menu's pictures and sounds), the menu hands over to level 2
// (its level file) and then to hidden-object level 4 (scene 1's positions), which is left for
// level 3.
const char *START = "level 2\nwait 40\nlevel 4\nwait 40\nlevel 3\nwait 40\n";

const Row rows[] = {
    {"settings.txt", START},
    {"players2.ppp", START},
    {"besttimes.ppp", START},
    {"data/levelz/lvla002.lvl", START},
    {"data/texts/menutexts.txt", START},
    {"data/texts/gametexts.txt", START},
    {"data/texts/storytexts.txt", START},
    {"data/map/mappoints.txt", START},
    {"data/hiddenobject/1/positions.txt", START},
    {"data/hiddenobject/1/part1.png", START},
    {"data/branding/splashconfig.txt", START},
    {"data/ui/button1.png", START},
    {"data/sound/click.ogg", START},
    {"data/music/match3-1.ogg", START},
};

struct Case {
    int row;
    Damage how;
};

std::vector<Case> allcases() {
    std::vector<Case> v;
    for (int r = 0; r < (int)(sizeof rows / sizeof rows[0]); r++)
        for (int d = CUT; d <= URANDOM; d++) v.push_back({r, (Damage)d});
    return v;
}

class DamagedFile : public ::testing::TestWithParam<Case> {};

// What is at a path now: the bytes, "<folder>", "<fifo>" or "<link>" (to where).
std::string stateof(const std::string &path) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(path, ec))) return "<link " + fs::read_symlink(path, ec).string() + ">";
    if (fs::is_directory(path, ec)) return "<folder>";
    if (fs::is_fifo(fs::symlink_status(path, ec))) return "<fifo>";
    return readfile(path);
}

bool lowercasecontains(std::string s, const std::string &what) {
    for (char &c : s) c = (char)std::tolower((unsigned char)c);
    return s.find(what) != std::string::npos;
}

TEST_P(DamagedFile, GameGoesOnAndSaysSo) {
    const Row &row = rows[GetParam().row];
    Damage how = GetParam().how;
    std::string rel = row.file;
    bool datafile = rel.rfind("data/", 0) == 0;
    std::string built = std::string(CORALVANE_BUILD_DIR) + "/";
    if (datafile) {
        ASSERT_TRUE(fs::exists(built + rel)) << rel << " is not made by the data generator";
    }

    // the program folder: the runner (linked or copied), the data folder as links
    std::string prog = headlessrun::tempfolder();
    std::string exe = prog + "/coralvane2-headless";
    if (link(CORALVANE_HEADLESS, exe.c_str()) != 0) fs::copy_file(CORALVANE_HEADLESS, exe);
    ASSERT_EQ(std::system(("cp -rs '" + built + "data' '" + prog + "/data'").c_str()), 0);
    if (fs::exists(built + "icon32.ico")) fs::create_symlink(built + "icon32.ico", prog + "/icon32.ico");

    // a user folder of an earlier start: a current player "Tester" on level 3, a second player
    std::string xdg = headlessrun::tempfolder();
    std::string user = headlessrun::userfolder(xdg);
    fs::create_directories(user);
    writebytes(user + "settings.txt", "1\r\n3\r\n200\r\n280\r\n1\r\n0\r\n1\r\n1\r\n1\r\n1\r\n");
    writebytes(user + "players1.ppp", playerfile("Tester", {{5, 3}, {14, 3}, {13, 1500}}));
    writebytes(user + "players2.ppp", playerfile("Second", {{5, 7}, {14, 9}, {13, 4200}}));
    for (int s = 3; s <= 15; s++) writebytes(user + "players" + std::to_string(s) + ".ppp", playerfile("", {}));
    writebytes(user + "besttimes.ppp", besttimesfile());

    std::string target = datafile ? prog + "/" + rel : user + rel;
    std::string good = readfile(datafile ? built + rel : target);
    damage(target, good, how);
    ASSERT_FALSE(fs::is_symlink(built + rel));
    std::string damaged = stateof(target);

    std::map<std::string, std::string> before;
    for (auto &e : fs::directory_iterator(user))
        if (e.path().string() != target) before[e.path().string()] = stateof(e.path().string());

    // run it from the program folder
    std::string dir = headlessrun::tempfolder();
    std::ofstream(dir + "/script.txt") << row.script;
    // a read that blocks (a FIFO) or never ends (a device) would hang the game: cut it off
    std::string cmd = "XDG_DATA_HOME='" + xdg + "' timeout 600 '" + exe + "' '" + dir + "/script.txt' >'" + dir +
                      "/out.txt' 2>'" + dir + "/err.txt'";
    int st = std::system(cmd.c_str());
    std::string out = readfile(dir + "/out.txt"), err = readfile(dir + "/err.txt");
    SCOPED_TRACE(rel + " " + damagename[how] + "\nstdout:\n" + out.substr(0, 6000) + "\nstderr:\n" + err.substr(0, 4000));

    // no crash, no sanitizer report, the runner ran to its end
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos);
    EXPECT_EQ(err.find("runtime error"), std::string::npos);
    EXPECT_NE(out.find("missing-files="), std::string::npos);
    EXPECT_EQ(err.find("never got there"), std::string::npos);

    // one stdout line names the file and says what became of it
    std::string base = fs::path(rel).filename().string();
    bool said = false;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(base) == std::string::npos) continue;
        for (const char *w : {"damaged", "missing", "unreadable", "folder", "broken", "could not", "empty",
                              "dropped", "left out", "short", "longer", "not "})
            if (lowercasecontains(line, w)) said = true;
    }
    // a picture or a sound with bytes after its end is whole: it is used, nothing is set aside
    // (3 MB more stays inside the size read for a picture or a sound; a player file that large
    // is no player file and is set aside, see PlayerFiles in test_players.cpp)
    bool media = rel.size() > 4 && (rel.compare(rel.size() - 4, 4, ".png") == 0 || rel.compare(rel.size() - 4, 4, ".ogg") == 0);
    bool whole = media && how == OVERSIZED;
    if (whole) {
        EXPECT_EQ(out.find(base + " damaged"), std::string::npos) << base << " was set aside";
        if (media) {
            EXPECT_NE(out.find("missing-files=0"), std::string::npos) << base << " was not used";
        }
    } else {
        EXPECT_TRUE(said) << "no stdout line about " << base;
    }

    // the other user files as they were
    for (auto &kv : before) EXPECT_EQ(stateof(kv.first), kv.second) << kv.first << " was touched";

    // the damaged file not destroyed: in its place, or kept beside it under another name
    bool kept = stateof(target) == damaged;
    for (auto &e : fs::directory_iterator(fs::path(target).parent_path()))
        if (e.path().filename().string().rfind(base + ".damaged", 0) == 0 && stateof(e.path().string()) == damaged)
            kept = true;
    // an empty settings file holds nothing to keep, and a cut one is a short settings file
    bool nothingtokeep = rel == "settings.txt" && (how == EMPTY || how == CUT);
    if (!nothingtokeep) {
        EXPECT_TRUE(kept) << base << " was not kept";
    }

    fs::remove_all(dir);
    fs::remove_all(prog);
    fs::remove_all(xdg);
}

std::string casename(const ::testing::TestParamInfo<Case> &info) {
    std::string n = rows[info.param.row].file;
    for (char &c : n)
        if (!std::isalnum((unsigned char)c)) c = '_';
    return n + "_" + damagename[info.param.how];
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedFile, ::testing::ValuesIn(allcases()), casename);

}  // namespace
