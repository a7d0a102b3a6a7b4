// The tour of the whole game: tests/tour/tour.txt plays a new profile from the first start to
// the Quit button, tests/tour/restart.txt starts the game again on the same user folder. Both run
// through the headless runner at 1024, 1280 and 1366 wide, keep a screenshot of every screen and
// popup in build/artefacts/tour/<width>/ and lay them on a contact sheet beside that folder.
//
// The scripts are written for any width: the test fills in
//   {cx}, {cx+N}, {cx-N}   the screen's middle (and offsets from it)
//   {w-N}                  offsets from the right edge
//   {side}, {w-side}       the x of the menu's outer bottom buttons
//   {pt S I}               "x y" of point I of section S of the generated map points file
//   {ho S I}               "x y" of part I of hidden-object scene S (its positions file)
//   {shot NAME}            shot <artefacts>/tour/<width>/NAME.png
// and checks what the script expects: a comment line "#= NAME VALUE" says that the latest
// "print NAME" before it printed VALUE, "#> NAME VALUE" that it printed a number above VALUE.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "frame_testutil.h"
#include "headless_run.h"

using namespace headlessrun;

namespace {

std::string srcfile(const std::string &rel) { return std::string(CORALVANE_SOURCE_DIR) + "/" + rel; }
std::string builddir() { return CORALVANE_BUILD_DIR; }

bool exists(const std::string &p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0;
}

bool havedata() {
    return exists(builddir() + "/data/map/mappoints.txt") && exists(builddir() + "/data/levelz/lvla001.lvl") &&
           exists(builddir() + "/data/story/clownfish1.png");
}

std::vector<int> readpoints() {
    std::vector<int> v;
    std::ifstream in(builddir() + "/data/map/mappoints.txt");
    std::string line;
    while (std::getline(in, line)) v.push_back(std::atoi(line.c_str()));
    return v;
}

// The positions file of hidden-object scene n: x, y and one more value per part.
std::vector<int> hopositions(int n) {
    std::vector<int> v;
    std::ifstream in(builddir() + "/data/hiddenobject/" + std::to_string(n) + "/positions.txt");
    std::string line;
    while (std::getline(in, line)) v.push_back(std::atoi(line.c_str()));
    return v;
}

// A scene's picture is laid out for 1366 and keeps its middle on narrower screens.
int hooffset(int w) { return (w - 1366) / 2; }

// The map squeezes the stored x of a point to the logical width (its picture is 1366 wide).
int mapx(int x, int w) { return (int)(x * (w / 1366.0f)); }

// The menu's Options and Quit buttons stand this far from the screen's edges.
int menuside(int w) { return w == 1024 ? 144 : w == 1280 ? 135 : 136; }

struct Expect {
    std::string name, value;
    int index;   // which print of the name (0-based)
    bool above;  // "#>": the value printed is a number above VALUE
    int line;
};

struct Script {
    std::string text;
    std::vector<Expect> expects;
    std::vector<std::string> shots;
    std::map<std::string, int> prints;   // how often the script prints each name
};

// Fills a tour script in for a width; shots go to `dir`.
Script expand(const std::string &file, int w, const std::string &dir) {
    static const std::vector<int> pts = readpoints();
    std::ifstream in(file);
    EXPECT_TRUE(in.good()) << file;
    Script s;
    std::map<std::string, int> prints;
    std::string line;
    int n = 0;
    const std::regex token(R"(\{([^}]*)\})");
    while (std::getline(in, line)) {
        n++;
        if (line.rfind("#=", 0) == 0 || line.rfind("#>", 0) == 0) {
            std::istringstream e(line.substr(2));
            Expect x;
            x.above = line[1] == '>';
            e >> x.name >> x.value;
            x.index = prints[x.name] - 1;
            x.line = n;
            EXPECT_GE(x.index, 0) << file << ":" << n << " expects a value never printed";
            s.expects.push_back(x);
            continue;
        }
        std::string out;
        std::sregex_iterator it(line.begin(), line.end(), token), end;
        size_t last = 0;
        for (; it != end; ++it) {
            out += line.substr(last, it->position() - last);
            last = it->position() + it->length();
            std::istringstream t((*it)[1].str());
            std::string what;
            t >> what;
            if (what == "shot") {
                std::string name;
                t >> name;
                out += "shot " + dir + "/" + name + ".png";
                s.shots.push_back(name);
            } else if (what == "ho") {
                int scene = 0, i = 0;
                t >> scene >> i;
                std::vector<int> v = hopositions(scene);
                size_t k = (size_t)(i - 1) * 3;
                EXPECT_LT(k + 1, v.size()) << file << ":" << n;
                if (k + 1 < v.size()) out += std::to_string(v[k] + hooffset(w)) + " " + std::to_string(v[k + 1]);
            } else if (what == "pt") {
                int sec = 0, i = 0;
                t >> sec >> i;
                size_t k = ((size_t)(sec - 1) * 100 + (i - 1)) * 3;
                EXPECT_LT(k + 1, pts.size()) << file << ":" << n;
                if (k + 1 < pts.size()) out += std::to_string(mapx(pts[k], w)) + " " + std::to_string(pts[k + 1]);
            } else {
                std::smatch m;
                static const std::regex offset(R"((cx|w|side|w-side)([+-]\d+)?)");
                if (!std::regex_match(what, m, offset)) {
                    ADD_FAILURE() << file << ":" << n << ": unknown place " << what;
                    continue;
                }
                int base = m[1] == "cx"     ? w / 2
                           : m[1] == "w"    ? w
                           : m[1] == "side" ? menuside(w)
                                            : w - menuside(w);
                out += std::to_string(base + (m[2].matched ? std::stoi(m[2].str()) : 0));
            }
        }
        out += line.substr(last);
        std::istringstream verb(out);
        std::string v, name;
        verb >> v >> name;
        if (v == "print") prints[name]++;
        s.text += out + "\n";
    }
    s.prints = prints;
    return s;
}

void check(const Script &s, const Result &r, const std::string &what) {
    for (const Expect &e : s.expects) {
        std::vector<std::string> got;
        for (auto &kv : r.values)
            if (kv.first == e.name) got.push_back(kv.second);
        ASSERT_LT((size_t)e.index, got.size())
            << what << ":" << e.line << ": " << e.name << " printed " << got.size() << " times\n" << r.errors;
        if (e.above)
            EXPECT_GT(std::atoi(got[e.index].c_str()), std::atoi(e.value.c_str())) << what << ":" << e.line << ": " << e.name;
        else
            EXPECT_EQ(got[e.index], e.value) << what << ":" << e.line << ": " << e.name;
    }
}

// The name stored at the end of a player file: its length (the last of the file's 2082
// integers), then its bytes.
std::string storedname(const std::string &file) {
    std::string d = readfile(file);
    const size_t o = 2081 * 4;
    if (d.size() < o + 4) return "?";
    uint32_t n = (unsigned char)d[o] | (unsigned char)d[o + 1] << 8 | (unsigned char)d[o + 2] << 16 |
                 (uint32_t)(unsigned char)d[o + 3] << 24;
    if (d.size() != o + 4 + n) return "?";
    return d.substr(o + 4, n);
}

class Tour : public ::testing::TestWithParam<int> {};

TEST_P(Tour, ANewPlayerFromTheFirstStartThroughEveryScreenToQuitAndRestart) {
    ASSERT_TRUE(havedata()) << "the game data is not generated in this build";
    const int w = GetParam();
    frametest::ScopedEnv dw("CORALVANE_DESKTOP_W", std::to_string(w));
    frametest::ScopedEnv dh("CORALVANE_DESKTOP_H", "768");
    std::string tour = artefactfolder() + "/tour";
    mkdir(tour.c_str(), 0755);
    std::string dir = tour + "/" + std::to_string(w);
    std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str());
    std::string xdg = tempfolder();

    Script first = expand(srcfile("tests/tour/tour.txt"), w, dir);
    std::ofstream(dir + "/tour.txt") << first.text;   // the script as it ran, to replay by hand
    Result r = run(first.text, xdg);
    ASSERT_EQ(r.exitcode, 0) << r.errors;
    EXPECT_EQ(r.num("screenw"), w);
    check(first, r, "tour.txt");
    EXPECT_EQ(r.last, "missing-files=0") << r.errors;
    // the quit popup's Quit ended the game: the script's last print never ran
    EXPECT_EQ(r.series("popup").size(), (size_t)first.prints["popup"] - 1);
    EXPECT_EQ(r.series("popup").back(), 99);
    EXPECT_EQ(r.errors.find("script line"), std::string::npos) << r.errors;

    // the typed name is in the first player file, with the progress the tour made
    std::string playerfile = userfolder(xdg) + "players1.ppp";
    EXPECT_EQ(storedname(playerfile), "Coralie");

    Script again = expand(srcfile("tests/tour/restart.txt"), w, dir);
    std::ofstream(dir + "/restart.txt") << again.text;
    Result r2 = run(again.text, xdg);
    ASSERT_EQ(r2.exitcode, 0) << r2.errors;
    check(again, r2, "restart.txt");
    EXPECT_EQ(r2.series("popup").size(), (size_t)again.prints["popup"] - 1);
    EXPECT_EQ(r2.last, "missing-files=0") << r2.errors;
    EXPECT_EQ(r2.errors.find("script line"), std::string::npos) << r2.errors;

    for (const Script *s : {&first, &again})
        for (const std::string &shot : s->shots) EXPECT_TRUE(exists(dir + "/" + shot + ".png")) << shot;
    std::string sheet = tour + "/contact-" + std::to_string(w) + ".png";
    std::string cmd = "/usr/bin/python3 '" + srcfile("tools/datagen/contact_sheet.py") + "' '" + dir + "' '" + sheet +
                      "' --width 2200 --scale 0.33 >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    EXPECT_TRUE(exists(sheet));
    std::system(("rm -rf '" + xdg + "'").c_str());
}

INSTANTIATE_TEST_SUITE_P(Widths, Tour, ::testing::Values(1024, 1280, 1366),
                         [](const ::testing::TestParamInfo<int> &i) { return std::to_string(i.param) + "wide"; });

}  // namespace
