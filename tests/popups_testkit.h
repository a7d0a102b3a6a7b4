// Shared set-up for the tests of the popup bodies: a display on the dummy driver, stand-in
// pictures of the real sizes, a small menu text table and helpers that run one frame of a body.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "frame/button.h"
#include "frame/fonts.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "frame/texts.h"
#include "frame_fixture.h"
#include "game/players.h"
#include "menus/menu.h"

namespace popuptest {

// Items of one menu section, item 1 first.
struct Section {
    int number;
    std::vector<std::string> items;
};

// Loads a menu text table made of the given sections (written the way the game's files are).
inline void loadmenusections(const std::vector<Section> &sections) {
    char tmpl[] = "/tmp/cv2texts-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    std::string path = dir + "/menutexts.txt";
    std::ofstream out(path, std::ios::binary);
    for (int s = 1; s <= 27; s++) {
        char marker[16];
        std::snprintf(marker, sizeof marker, "---%03d---", s);
        out << marker << "\r\n";
        for (const Section &sec : sections)
            if (sec.number == s)
                for (const std::string &t : sec.items) out << "001-001      " << t << "\r\n";
    }
    out.close();
    for (int i = 0; i <= 100; i++) menutextsection[i] = 0;
    loadtexttable(path, 300, menutexts, menutextsection);
    std::system(("rm -rf '" + dir + "'").c_str());
}

struct PopupTest : ::testing::Test {
    std::string userdir;
    static void SetUpTestSuite() {
        EnsureTestDisplay();
        loadfonts();
        buttonimages[3] = SolidImage(152, 52);
        buttonimages[5] = SolidImage(32, 40);
        buttonimages[11] = SolidImage(128, 36);
        checkboximage = SolidImage(32, 32);
        checkmarkimage = SolidImage(32, 32);
    }
    void SetUp() override {
        char tmpl[] = "/tmp/cv2popups-XXXXXX";
        userdir = mkdtemp(tmpl);
        userpath = userdir + "/";
        for (int s = 1; s <= 15; s++) resetplayer(s);
        currentplayer = -1;
        screenw = 1024;
        screenh = 768;
        centerx = 512;
        centery = 384;
        screen = SCREEN_GAME;
        paused = -1;
        fadestate = 1;
        nextscreen = SCREEN_MENU;
        buttongroup = 2;
        framecount = 1000;
        mousex = mousey = 0;
        mousehit1 = mousedown1 = 0;
        keyesc = escpressed = 0;
        SetAlpha(1);
        SetBlend(BLEND_ALPHA);
        while (NextTypedChar() != 0) {
        }
    }
    void TearDown() override {
        popup = POPUP_NONE;
        popupopen = 0;
        std::system(("rm -rf '" + userdir + "'").c_str());
    }
    // Opens a popup as a switch does: fully open at once.
    void show(int id) {
        popup = id;
        popupopen = 16;
        popupstate = 1;
    }
    // One frame of the open popup's body through the popup frame.
    void frame() {
        framecount++;
        showpopup();
        mousehit1 = 0;
        keyesc = 0;
        escpressed = 0;
    }
    // A left click at an offset from the panel's centre, then one frame.
    void clickat(float dx, float dy) {
        mousex = (int)(centerx + dx);
        mousey = (int)(centery + dy);
        mousehit1 = 1;
        mousedown1 = 1;
        frame();
        mousedown1 = 0;
    }
    std::string settingsline(int n) {
        std::ifstream in(userpath + "settings.txt");
        std::string line;
        for (int i = 1; i <= n && std::getline(in, line); i++) {
        }
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        return line;
    }
};

}  // namespace popuptest
