// The game globals a headless script can print by name.
#include "headless/globals_table.h"

#include <cstdio>
#include <vector>

#include "frame/display.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "frame/texts.h"
#include "game/board.h"
#include "game/gamescreen.h"
#include "game/hazards.h"
#include "game/levels.h"
#include "game/orders.h"
#include "game/points.h"
#include "game/powerbar.h"
#include "game/win.h"
#include "game/particles.h"
#include "game/players.h"

namespace {

// Finds a printable value by name for the headless runner. A lookup goes through the fixed table,
// then the entries that static adders supplied, and last the text names that carry a section and
// an item number. The caller gets a pointer to an entry and calls its value function, which reads
// the game state at that moment.
std::string I(int v) { return std::to_string(v); }
// Guards the per-player arrays below: with currentplayer outside 1..15, numeric entries print 0
// and text entries print nothing.
bool validplayer() { return currentplayer >= 1 && currentplayer <= 15; }

// Six values of a per-power-up array, "a,b,c,d,e,f".
std::string sixvalues(const int *v) {
    std::string s;
    // Index 0 is skipped, so v needs at least seven elements.
    for (int i = 1; i <= 6; i++) s += (i > 1 ? "," : "") + std::to_string(v[i]);
    return s;
}

// How many items of each colour 1..5 lie on the board, "n1,n2,n3,n4,n5".
std::string colourcounts() {
    // Six counters so that a colour can be its own index; n[0] stays unused.
    int n[6] = {0};
    for (int i = 1; i <= ITEMSLOTS; i++)
        if (itemtype[i] >= COLOUR_FIRST && itemtype[i] <= COLOUR_LAST) n[itemtype[i]]++;
    std::string s;
    for (int c = 1; c <= 5; c++) s += (c > 1 ? "," : "") + std::to_string(n[c]);
    return s;
}


const std::vector<HeadlessGlobal> &Table() {
    // Built once, on the first lookup, and kept until exit, so pointers into it stay valid.
    static const std::vector<HeadlessGlobal> table = {
        {"screen", [] { return I(screen); }},
        {"popup", [] { return I(popup); }},
        {"popupopen", [] { return I(popupopen); }},
        {"framecount", [] { return I(framecount); }},
        {"fps", [] { return I(fps); }},
        {"brightness", [] { return I(brightness); }},
        {"fadestate", [] { return I(fadestate); }},
        {"paused", [] { return I(paused); }},
        {"quitrequested", [] { return I(quitrequested); }},
        {"screenw", [] { return I(screenw); }},
        {"screenh", [] { return I(screenh); }},
        {"windoww", [] { return I(windoww); }},
        {"windowh", [] { return I(windowh); }},
        {"currentplayer", [] { return I(currentplayer); }},
        {"fullscreen", [] { return I(fullscreen); }},
        {"graphicsmode", [] { return I(graphicsmode); }},
        {"bestmode", [] { return I(bestmode); }},
        {"musicvolume", [] { return I(musicvolume); }},
        {"soundvolume", [] { return I(soundvolume); }},
        {"userpath", [] { return userpath; }},
        {"userpathcreated", [] { return I(userpathcreated); }},
        {"chosenlevel", [] { return I(chosenlevel); }},
        {"playername", [] { return validplayer() ? playername[currentplayer] : std::string(); }},
        {"playerprogress", [] { return I(validplayer() ? playerprogress[currentplayer] : 0); }},
        {"playerscore", [] { return I(validplayer() ? playerscore[currentplayer] : 0); }},
        {"playerlevel", [] { return I(validplayer() ? playerlevel[currentplayer] : 0); }},
        {"playerresume", [] { return I(validplayer() ? playerresume[currentplayer] : 0); }},
        {"playerfishes", [] { return I(validplayer() ? playerfishes[currentplayer] : 0); }},
        {"playermode", [] { return I(validplayer() ? playermode[currentplayer] : 0); }},
        {"playertime", [] { return I(validplayer() ? playertime[currentplayer] : 0); }},
        {"gamelevel", [] { return I(gamelevel); }},
        {"gameframe", [] { return I(gameframe); }},
        {"gamelive", [] { return I(gamelive); }},
        {"ordertarget", [] { return I(ordertarget); }},
        {"tilesleft", [] { return I(tilesleft); }},
        {"specialcount", [] { return I(specialcount); }},
        {"itemcount", [] { return I(itemcount()); }},
        {"wincounter", [] { return I(wincounter); }},
        {"winstars", [] { return I(winstars); }},
        {"levelscore", [] { return I(levelscore); }},
        {"pendingtrophy", [] { return I(pendingtrophy); }},
        {"particles", [] { return I(countparticles()); }},
        {"bubbles", [] { return I(countbubbles()); }},
        {"pucharges", [] { return validplayer() ? sixvalues(pucharges[currentplayer]) : std::string(); }},
        {"puused", [] { return validplayer() ? sixvalues(puused[currentplayer]) : std::string(); }},
        {"puactive", [] { return sixvalues(puactive); }},
        {"pux", [] { return sixvalues(pux); }},
        {"puy", [] { return sixvalues(puy); }},
        {"itemsremoved", [] { return I(validplayer() ? playeritemsremoved[currentplayer] : 0); }},
        {"shockring", [] { return I(shockring); }},
        {"colourcounts", [] { return colourcounts(); }},
    };
    return table;
}

}  // namespace

// "menutext S K", "gametext S K", "storytext S K": item K of section S.
static const HeadlessGlobal *TextLookup(const std::string &name) {
    // Shared by all text lookups: the next one that matches overwrites it, so a caller has to use
    // the result before looking up another text.
    static HeadlessGlobal entry;
    char table[16];
    int section = 0, item = 0;
    // The width 15 leaves room for the terminating zero in table[16]. "menutext 2 5" yields three
    // fields and goes on; "screen" yields one and is not found.
    if (std::sscanf(name.c_str(), "%15s %d %d", table, &section, &item) != 3) return nullptr;
    std::string t = table;
    // Needed because the lambda below treats whatever is not menutext or gametext as storytext.
    if (t != "menutext" && t != "gametext" && t != "storytext") return nullptr;
    // The runner prints this name, so the output line reads "text=..." and not the words of the
    // request.
    entry.name = "text";
    // Captured by value, since the locals are gone by the time the caller runs the function.
    entry.value = [t, section, item] {
        return t == "menutext" ? menutext(section, item) : t == "gametext" ? gametext(section, item)
                                                                            : storytext(section, item);
    };
    return &entry;
}

// Entries added by the other globals_*.cpp files (built before main runs).
static std::vector<HeadlessGlobal> &Added() {
    // A local static is created on first use. The adders in other source files run in no fixed
    // order among themselves, so a plain global vector might not be constructed yet when the first
    // one pushes into it.
    static std::vector<HeadlessGlobal> added;
    return added;
}

HeadlessGlobalsAdder::HeadlessGlobalsAdder(std::initializer_list<HeadlessGlobal> entries) {
    // Copies each entry, but the name stays a bare pointer, so it must outlive the table, as a
    // string literal does.
    for (const HeadlessGlobal &g : entries) Added().push_back(g);
}

const HeadlessGlobal *FindHeadlessGlobal(const std::string &name) {
    // The fixed table wins over added entries: windoww is in both, and the one here answers. Among
    // added entries the first match counts.
    for (const HeadlessGlobal &g : Table())
        if (name == g.name) return &g;
    for (const HeadlessGlobal &g : Added())
        if (name == g.name) return &g;
    // Tried last; null from here means the name is unknown, and the runner then prints "name=?".
    return TextLookup(name);
}

// Sets a flag and returns at once, so the caller still finishes its own work in the current frame.
void HeadlessRequestQuit() { quitrequested = 1; }
