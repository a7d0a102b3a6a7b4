// The intro's, the loading screen's and the main menu's globals for the headless runner's `print`.
#include <string>

#include "frame/input.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "headless/globals_table.h"
#include "menus/intro.h"
#include "menus/menu.h"

namespace {

// Makes the intro, loading and menu state printable by name. One static adder registers the
// entries before main runs, and each entry turns its global into text only when a script asks for
// it.
std::string I(int v) { return std::to_string(v); }

// introtime and introskip index their arrays with intropage only while it is 1..6. Outside that
// range they print 0, which looks the same as a stored 0.
HeadlessGlobalsAdder introglobals({
    {"intropage", [] { return I(intropage); }},
    {"intropages", [] { return I(intropages); }},
    {"introframe", [] { return I(introframe); }},
    {"introtime", [] { return I(intropage >= 1 && intropage <= 6 ? introtime[intropage] : 0); }},
    {"introskip", [] { return I(intropage >= 1 && intropage <= 6 ? introskip[intropage] : 0); }},
    {"loadprogress", [] { return I(loadprogress); }},
    {"logoclock", [] { return I(logoclock); }},
    {"loadbary", [] { return I((int)loadbary); }},
    {"developermode", [] { return I(developermode); }},
    {"nextscreen", [] { return I(nextscreen); }},
    {"nextscreenparam", [] { return I(nextscreenparam); }},
    {"previousscreen", [] { return I(previousscreen); }},
    {"screenframes", [] { return I(screenframes); }},
    {"buttongroup", [] { return I(buttongroup); }},
    {"menubottomy", [] { return I(menubottomy); }},
    {"menubuttony", [] {
         // The casts drop the fraction, so a position of 412.9 prints as 412.
         return I((int)menubuttony[1]) + "," + I((int)menubuttony[2]) + "," + I((int)menubuttony[3]);
     }},
    {"inputenabled", [] { return I(inputenabled); }},
    {"menuhasplayer", [] { return I(menuhasplayer() ? 1 : 0); }},
});

}  // namespace
