// The adventure scenes' globals that a headless script can print.
#include <string>

#include "headless/globals_table.h"
#include "modes/adventure.h"
#include "modes/scene3.h"

namespace {

// Registers a table of names with small functions that turn the adventure scenes' state into text.
// The table is handed over when the static object at the end is constructed, while the values are
// read later, at the moment an entry is called. Numbers go through two short converters, and the
// scene 3 pieces are joined into one list.
std::string I(int v) { return std::to_string(v); }
// The fraction is cut off, not rounded: 12.9 prints as 12.
std::string F(float v) { return std::to_string((int)v); }

// Pieces 1..9 of scene 3, "a,b,...".
std::string items() {
    std::string s;
    // Slot 0 is left out, and the comma goes before every piece but the first, so none trails at
    // the end.
    for (int i = 1; i <= 9; i++) s += (i > 1 ? "," : "") + std::to_string(scene3item[i]);
    return s;
}

HeadlessGlobalsAdder adventureglobals({
    {"adventuresolved", [] { return I(adventuresolved); }},
    {"adventurescene", [] { return I(adventurescene()); }},
    {"hintnumber", [] { return I(hintnumber); }},
    {"hintframe", [] { return I(hintframe); }},
    {"hintframes", [] { return I(hintframes); }},
    {"crowbarstate", [] { return I(crowbarstate); }},
    {"rockstate", [] { return I(rockstate); }},
    {"rockx", [] { return F(rockx); }},
    {"rocky", [] { return F(rocky); }},
    {"dynamitestate", [] { return I(dynamitestate); }},
    {"bigrockstate", [] { return I(bigrockstate); }},
    {"lavafade", [] { return I(lavafade); }},
    {"wheel1state", [] { return I(wheel1state); }},
    {"wheel2state", [] { return I(wheel2state); }},
    {"bucketstate", [] { return I(bucketstate); }},
    {"scene3cleaned", [] { return I(scene3cleaned); }},
    {"scene3release", [] { return I(scene3release); }},
    {"scene3item", [] { return items(); }},
    {"broomswing", [] { return I(broomswing); }},
});

}  // namespace
