// Printable globals of the popup bodies, the player popups and the options.
#include <string>

#include "frame/input.h"
#include "frame/popup.h"
#include "frame/settings.h"
#include "game/match3.h"
#include "game/players.h"
#include "game/win.h"
#include "headless/globals_table.h"
#include "menus/help.h"
#include "menus/options.h"
#include "menus/playerpopups.h"
#include "menus/popups.h"

namespace {

// Exposes popup, player list and option state to scripts. Most entries read one global at print
// time, while the name list and the ranking are built from the player and rank arrays.
std::string num(int v) { return std::to_string(v); }

// The names of slots 1..12 and the ranking rows, "|"-separated.
std::string names() {
    std::string s;
    for (int p = 1; p <= 12; p++) s += (p > 1 ? "|" : "") + playername[p];
    return s;
}

std::string ranking() {
    // Runs on each print before the rank arrays are read, so the rows do not depend on an earlier
    // call elsewhere.
    makeranking();
    std::string s;
    // Each row is name:level:score, as in "a:12:3400|b:7:900".
    for (int r = 1; r <= 12; r++)
        s += (r > 1 ? "|" : "") + rankname[r] + ":" + num(ranklevel[r]) + ":" + num(rankscore[r]);
    return s;
}

// names and ranking are passed without a lambda because they already take nothing and return a
// string.
HeadlessGlobalsAdder popupglobals({
    {"previousplayer", [] { return num(previousplayer); }},
    {"creatingplayer", [] { return num(creatingplayer); }},
    {"namelength", [] { return num(namelength); }},
    {"nameerror", [] { return num(nameerror); }},
    {"playernames", names},
    {"ranking", ranking},
    {"popupstate", [] { return num(popupstate); }},
    {"draggingmusic", [] { return num(draggingmusic); }},
    {"draggingsound", [] { return num(draggingsound); }},
    {"gamecursor", [] { return num(gamecursor); }},
    {"animatedbackground", [] { return num(animatedbackground); }},
    {"helppage", [] { return num(helppage); }},
    {"helpfromgame", [] { return num(helpfromgame); }},
    {"hudhelpshown", [] { return num(hudhelpshown); }},
    {"winresetdone", [] { return num(winresetdone); }},
    {"escpressed", [] { return num(escpressed); }},
});

}  // namespace
