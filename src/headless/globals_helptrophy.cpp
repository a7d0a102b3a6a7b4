// Printable globals of the help popup and the trophy room.
#include <string>

#include "frame/settings.h"
#include "game/particles.h"
#include "game/players.h"
#include "headless/globals_table.h"
#include "menus/help.h"
#include "menus/trophies.h"

namespace {

std::string I(int v) { return std::to_string(v); }

// The unlock states of the current player's trophies 1..18, "s1,s2,...,s18" ("" without a player).
std::string trophystates() {
    if (currentplayer < 1 || currentplayer > 15) return "";
    std::string s;
    for (int t = 1; t <= 18; t++) s += (t > 1 ? "," : "") + std::to_string(playertrophies[currentplayer][t]);
    return s;
}

// The link states of the page shown, "prev,next".
std::string helplinks() {
    int p = helppage >= 1 && helppage <= 15 ? helppage : 0;
    return I(helpprevlink[p]) + "," + I(helpnextlink[p]);
}

// Live unlock flares (particles of kind 2000): in the trophy room, one per trophy bursting open.
std::string unlockflares() {
    int n = 0;
    for (int s = 1; s <= 1000; s++) n += partkind[s] == 2000 ? 1 : 0;
    return I(n);
}

HeadlessGlobalsAdder helptrophyglobals({
    {"helplinks", [] { return helplinks(); }},
    {"trophypage", [] { return I(trophypage); }},
    {"trophyscroll", [] { return I((int)trophyscroll); }},
    {"trophyframe", [] { return I(trophyframe); }},
    {"trophyfromgame", [] { return I(trophyfromgame); }},
    {"trophyunlocked", [] { return I(trophyunlocked); }},
    {"trophystates", [] { return trophystates(); }},
    {"unlockflares", [] { return unlockflares(); }},
});

}  // namespace
