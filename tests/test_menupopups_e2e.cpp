// The popups of the main menu through the headless runner, opened by the menu's own buttons: the
// first profile typed and saved, the player list with New and Delete, the ranking, the options
// with the credits, and the continue and new-game confirmations. Screenshots are kept as
// artefacts at 1024 and 1366 pixels wide.
#include <gtest/gtest.h>

#include <fstream>

#include "headless_run.h"

using namespace headlessrun;

namespace {

std::string at(int x, int y) { return std::to_string(x) + " " + std::to_string(y) + "\n"; }

// Places on the menu at a width: Play, ranking, and the bottom row.
struct Menu {
    int w;
    int cx() const { return w / 2; }
    int side() const { return w == 1024 ? 144 : w == 1280 ? 135 : 136; }
    std::string play() const { return "click " + at(cx(), 460); }
    std::string ranking() const { return "click " + at(cx() + 200, 560); }
    std::string options() const { return "click " + at(side(), 720); }
    std::string player() const { return "click " + at(cx(), 720); }
    // a button of a popup at an offset from the panel's centre (the screen's middle)
    std::string popup(int dx, int dy) const { return "click " + at(cx() + dx, 384 + dy); }
};

// Fullscreen settings in mode 3 (1024 x 768) or mode 4 (the 1366 layout on the dummy display),
// with no current player and no level-start help.
void settings(const std::string &xdg, int mode) { writesettings(xdg, mode, -1, 0); }

std::string settingsline(const std::string &xdg, int n) {
    std::ifstream in(userfolder(xdg) + "settings.txt");
    std::string line;
    for (int i = 1; i <= n && std::getline(in, line); i++) {
    }
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return line;
}

// The name stored at the end of a player file: its length (the last of the file's 2082
// integers), then its bytes.
std::string filename(const std::string &file) {
    std::string d = readfile(file);
    if (d.size() < 8328) return "?";
    size_t o = 8324;
    uint32_t n = (unsigned char)d[o] | (unsigned char)d[o + 1] << 8 | (unsigned char)d[o + 2] << 16 |
                 (uint32_t)(unsigned char)d[o + 3] << 24;
    if (d.size() != o + 4 + n) return "?";
    return d.substr(o + 4, n);
}

const char *kToMenu = "wait 820\nprint screen\n";   // branding and loading, then the menu

struct MenuPopups : ::testing::Test {
    std::string xdg;
    void SetUp() override {
        xdg = tempfolder();
        settings(xdg, 3);
    }
    void TearDown() override {
        if (!xdg.empty()) std::system(("rm -rf '" + xdg + "'").c_str());
    }
};

TEST_F(MenuPopups, TheFirstProfileIsTypedAndSaved) {
    Menu m{1024};
    // an Enter pressed on the loading screen must not confirm the entry that Play opens later
    std::string s = "wait 700\nkey RETURN\nwait 120\nprint screen\n";
    s += m.play() + "wait 20\nprint popup\nprint creatingplayer\nprint currentplayer\nprint playername\n";
    s += "type Mira\nwait 8\nprint playername\nkey RETURN\nwait 20\nprint popup\nprint playername\n";
    s += "print creatingplayer\nwait 60\n" + m.play() + "wait 30\nprint nextscreen\nprint screen\n";
    Result r = run(s, xdg);
    ASSERT_EQ(r.last, "missing-files=0") << r.errors;
    EXPECT_EQ(r.series("screen").front(), 0);
    std::vector<int> p = r.series("popup");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0], 105);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(r.series("creatingplayer").front(), 1);
    EXPECT_EQ(r.series("creatingplayer").back(), 0);
    EXPECT_EQ(r.get("currentplayer"), "1");
    std::vector<std::string> names;
    for (auto &kv : r.values)
        if (kv.first == "playername") names.push_back(kv.second);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "");   // the entry is open and empty
    EXPECT_EQ(names[1], "Mira");
    EXPECT_EQ(names[2], "Mira");
    EXPECT_EQ(filename(userfolder(xdg) + "players1.ppp"), "Mira");
    EXPECT_EQ(settingsline(xdg, 5), "1");
    // Play with a fresh profile goes to the story of level 1
    EXPECT_EQ(r.series("screen").back(), 18);
}

TEST_F(MenuPopups, EscOrCancelDropsTheFirstProfile) {
    Menu m{1024};
    for (const char *how : {"key ESCAPE\n", "cancel"}) {
        SCOPED_TRACE(how);
        std::string s = kToMenu;
        s += m.play() + "wait 20\ntype Zed\nwait 8\n";
        s += std::string(how) == "cancel" ? m.popup(-82, 120) : std::string(how);
        s += "wait 20\nprint popup\nprint currentplayer\nprint playernames\n";
        Result r = run(s, xdg);
        ASSERT_EQ(r.last, "missing-files=0") << r.errors;
        EXPECT_EQ(r.get("popup"), "0");
        EXPECT_EQ(r.get("currentplayer"), "-1");
        EXPECT_EQ(r.get("playernames"), "|||||||||||");
    }
}

// With no player, after the name entry was cancelled with Esc: once the large buttons have slid
// back (they sink under a popup and ease back by a tenth of the way each frame, about 40 frames
// from the Esc), Play opens the entry again and the ranking opens with every row empty; the
// trophy room button is dimmed and leads nowhere.
TEST_F(MenuPopups, WithNoPlayerTheLargeButtonsAnswerOnceBackAfterACancelledEntry) {
    Menu m{1024};
    struct Case { const char *what; std::string click; const char *popup, *next; } cases[] = {
        {"Play", m.play(), "105", "-1"},
        {"ranking", m.ranking(), "111", "-1"},
        {"trophy room", "click " + at(m.cx() - 200, 560), "0", "-1"},
    };
    for (const Case &c : cases) {
        std::string s = kToMenu;
        s += m.play() + "wait 20\nkey ESCAPE\nwait 60\nprint popup\nprint menubuttony\n";
        s += c.click + "wait 25\nprint popup\nprint currentplayer\nprint nextscreen\nprint screen\n";
        Result r = run(s, xdg);
        ASSERT_EQ(r.last, "missing-files=0") << r.errors;
        std::vector<int> p = r.series("popup");
        ASSERT_EQ(p.size(), 2u) << c.what;
        EXPECT_EQ(p[0], 0) << c.what << ": the entry closed";
        EXPECT_LE(std::atoi(r.get("menubuttony").c_str()), 470) << c.what << ": Play is back";
        EXPECT_EQ(r.get("popup"), c.popup) << c.what;
        EXPECT_EQ(r.get("screen"), "0") << c.what;
        EXPECT_EQ(r.get("nextscreen"), c.next) << c.what;
        if (std::string(c.what) != "Play") {
            EXPECT_EQ(r.get("currentplayer"), "-1") << c.what;
        }
    }
}

TEST_F(MenuPopups, TheListMakesChoosesAndDeletesProfiles) {
    Menu m{1024};
    std::string s = kToMenu;
    s += m.play() + "wait 20\ntype Mira\nwait 8\nkey RETURN\nwait 40\n";
    // the list: New, a second name, back in the list with two rows
    s += m.player() + "wait 20\nprint popup\n";
    s += m.popup(-170, 170) + "wait 3\nprint popup\nprint currentplayer\nprint previousplayer\n";
    s += "type Bo\nwait 6\nkey RETURN\nwait 20\nprint popup\nprint currentplayer\n";
    s += m.player() + "wait 20\n";
    // the first row (Mira: both have 0 points, slot order) chooses her
    s += "click " + at(512, 384 - 188 + 26 + 12) + "wait 3\nprint currentplayer\n";
    // Delete -> Keep -> back in the list; Delete -> Delete removes Mira, Bo is current
    s += m.popup(170, 170) + "wait 3\nprint popup\n";
    s += m.popup(-82, 120) + "wait 3\nprint popup\n";
    s += m.popup(170, 170) + "wait 3\n" + m.popup(82, 120) + "wait 3\nprint popup\nprint currentplayer\n";
    s += "print playernames\n";
    // OK closes the list and saves the choice
    s += m.popup(0, 170) + "wait 20\nprint popup\n";
    Result r = run(s, xdg);
    ASSERT_EQ(r.last, "missing-files=0") << r.errors;
    std::vector<int> p = r.series("popup");
    ASSERT_EQ(p.size(), 7u);
    EXPECT_EQ(p[0], 103);
    EXPECT_EQ(p[1], 105);   // New
    EXPECT_EQ(p[2], 0);     // named and closed
    EXPECT_EQ(p[3], 106);
    EXPECT_EQ(p[4], 103);   // Keep
    EXPECT_EQ(p[5], 103);   // deleted, the list again
    EXPECT_EQ(p[6], 0);     // OK
    std::vector<int> cur = r.series("currentplayer");
    ASSERT_EQ(cur.size(), 4u);
    EXPECT_EQ(cur[0], 2);   // New took the lowest free slot
    EXPECT_EQ(r.get("previousplayer"), "1");
    EXPECT_EQ(cur[1], 2);
    EXPECT_EQ(cur[2], 1);   // the row click
    EXPECT_EQ(cur[3], 2);   // after deleting slot 1 the first named slot is Bo's
    EXPECT_EQ(r.get("playernames"), "|Bo||||||||||");
    EXPECT_EQ(filename(userfolder(xdg) + "players1.ppp"), "");
    EXPECT_EQ(filename(userfolder(xdg) + "players2.ppp"), "Bo");
    EXPECT_EQ(settingsline(xdg, 5), "2");
}

TEST_F(MenuPopups, ContinueAndNewGame) {
    struct Case {
        const char *what;
        std::string clicks;
        int screen, progress;
    } cases[] = {
        // 107: New game -> 432, Back -> 107, Continue -> the map at the player's level
        {"continue", "", 13, 3},
        // 432: Yes resets the profile and starts level 1 (its story)
        {"new game", "yes", 18, 0},
    };
    Menu m{1024};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::system(("rm -rf '" + xdg + "'/*").c_str());
        settings(xdg, 3);
        // a player on level 3: the level command, then the game menu's Menu button
        std::string s = "level 3\nwait 20\nclick " + at(512, 51) + "wait 20\n" + m.popup(-82, 120) + "wait 80\n";
        s += "print screen\n" + m.play() + "wait 20\nprint popup\n";
        s += m.popup(-82, 120) + "wait 3\nprint popup\n";    // New game
        s += "key ESCAPE\nwait 3\nprint popup\n";             // no way out with Esc
        if (c.clicks == "yes") {
            s += m.popup(-82, 120) + "wait 40\n";
        } else {
            s += m.popup(82, 120) + "wait 3\nprint popup\n";  // Back
            s += m.popup(82, 120) + "wait 40\nprint chosenlevel\n";   // Continue
        }
        s += "print screen\nprint playerprogress\n";
        Result r = run(s, xdg);
        ASSERT_EQ(r.last, "missing-files=0") << r.errors;
        std::vector<int> scr = r.series("screen");
        ASSERT_EQ(scr.size(), 2u);
        EXPECT_EQ(scr[0], 0);
        std::vector<int> p = r.series("popup");
        ASSERT_GE(p.size(), 3u);
        EXPECT_EQ(p[0], 107);
        EXPECT_EQ(p[1], 432);
        EXPECT_EQ(p[2], 432);
        if (c.clicks != "yes") {
            EXPECT_EQ(p[3], 107);
            EXPECT_EQ(r.get("chosenlevel"), "3");
        }
        EXPECT_EQ(scr[1], c.screen);
        EXPECT_EQ(r.num("playerprogress"), c.progress);
    }
}

// Every menu popup at both layouts, opened by its button.
TEST_F(MenuPopups, MenuPopupsAtBothWidths) {
    for (int mode : {3, 4}) {
        std::system(("rm -rf '" + xdg + "'/*").c_str());
        settings(xdg, mode);
        Menu m{mode == 3 ? 1024 : 1366};
        std::string dir = artefactfolder() + "/", tag = std::to_string(m.w);
        auto shot = [&](const std::string &name) { return "shot " + dir + "popup" + name + "-" + tag + ".png\n"; };
        std::string s = kToMenu;
        s += "print screenw\n" + m.play() + "wait 20\ntype Mira\nwait 12\n" + shot("105");
        s += "key RETURN\nwait 40\n" + m.player() + "wait 20\n" + shot("103");
        s += m.popup(170, 170) + "wait 3\n" + shot("106") + "key ESCAPE\nwait 3\n";
        s += m.popup(0, 170) + "wait 80\n" + m.ranking() + "wait 20\nprint popup\n" + shot("111");
        s += "key ESCAPE\nwait 20\n" + m.options() + "wait 20\nprint popup\n" + shot("100-menu");
        s += m.popup(-90, 170) + "wait 3\nprint popup\n" + shot("101");
        s += "key ESCAPE\nwait 20\nprint popup\n";
        s += m.popup(0, 0) + "wait 3\n";   // nothing there: the menu stays
        s += "level 2\nwait 20\nclick " + at(m.cx(), 51) + "wait 20\n" + m.popup(-82, 120) + "wait 80\n";
        s += m.play() + "wait 20\nprint popup\n" + shot("107");
        s += m.popup(-82, 120) + "wait 3\nprint popup\n" + shot("432");
        Result r = run(s, xdg);
        ASSERT_EQ(r.last, "missing-files=0") << r.errors;
        EXPECT_EQ(r.num("screenw"), m.w);
        std::vector<int> p = r.series("popup");
        ASSERT_EQ(p.size(), 6u);
        EXPECT_EQ(p[0], 111);
        EXPECT_EQ(p[1], 100);
        EXPECT_EQ(p[2], 101);   // the credits button of the menu's options
        EXPECT_EQ(p[3], 0);     // Esc closes the credits, not back to the options
        EXPECT_EQ(p[4], 107);
        EXPECT_EQ(p[5], 432);
    }
}

}  // namespace
