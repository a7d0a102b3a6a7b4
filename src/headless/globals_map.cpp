// The adventure map's globals that a headless script can print.
#include <string>

#include "headless/globals_table.h"
#include "frame/screens.h"
#include "menus/intro.h"
#include "modes/map.h"

namespace {

// Lets a script read the adventure map: the section shown, the slide, the hovered point and the
// list of points. The entries join the shared table through a static adder and read the globals
// when printed. Those that index a per-section array check mapsection first.
std::string I(int v) { return std::to_string(v); }

// The points of the shown section, "x,y,type;x,y,type;..." for slots 1..count.
std::string sectionlist() {
    std::string out;
    int s = mapsection;
    // Outside 1..5 the result is empty, and this must come before s is used as an index.
    if (s < 1 || s > 5) return out;
    for (int i = 1; i <= mappointcount[s] && i <= 100; i++) {
        if (i > 1) out += ";";
        // Two points at 10,20 of type 1 and 30,40 of type 2 give "10,20,1;30,40,2".
        out += I(mappointx[s][i]) + "," + I(mappointy[s][i]) + "," + I(mappointtype[s][i]);
    }
    return out;
}

HeadlessGlobalsAdder mapglobals({
    {"mapsection", [] { return I(mapsection); }},
    {"mapslideclock", [] { return I(mapslideclock); }},
    {"mapslidetarget", [] { return I(mapslidetarget); }},
    {"hoverlevel", [] { return I(hoverlevel); }},
    {"hoverslot", [] { return I(hoverslot); }},
    {"hoverx", [] { return I(hoverx); }},
    {"hovery", [] { return I(hovery); }},
    {"hoverglow", [] {
         // Both indexes are checked before the read; 0 also stands for no point hovered.
         return I(mapsection >= 1 && mapsection <= 5 && hoverslot >= 1 && hoverslot <= 100
                      ? mappointglow[mapsection][hoverslot]
                      : 0);
     }},
    {"mapeditor", [] { return I(mapeditor); }},
    {"developermode", [] { return I(developermode); }},
    {"mappointcount", [] { return I(mapsection >= 1 && mapsection <= 5 ? mappointcount[mapsection] : 0); }},
    {"sectionend", [] {
         std::string s;
         // Starts at index 0, so six values are printed.
         for (int k = 0; k <= 5; k++) s += (k ? "," : "") + I(sectionend[k]);
         return s;
     }},
    {"mapsectionpoints", [] { return sectionlist(); }},
    {"mappointssaved", [] { return I(mappointssaved); }},
    {"mappreview", [] { return I(mappreviewimage != nullptr); }},
    {"mappreviewobject", [] { return I(mappreviewobjectimage != nullptr); }},
    {"mapnextscreen", [] { return I(nextscreen); }},
    {"mapnextscreenparam", [] { return I(nextscreenparam); }},
});

}  // namespace
