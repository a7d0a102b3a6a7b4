// Printable globals of the hidden-object scenes and the scene panels.
#include <string>

#include "frame/settings.h"
#include "game/backgrounds.h"
#include "game/players.h"
#include "headless/globals_table.h"
#include "modes/adventure.h"
#include "modes/hiddenobject.h"
#include "modes/scenepopups.h"

namespace {

// Offers the hidden-object and scene panel values to the script's print command. The static adder
// below runs during static initialization and stores pairs of a name and a function. Each function
// reads its global at the moment of printing, so the text shows the state of that frame.
std::string I(int v) { return std::to_string(v); }

// parts 1..30 of the current player's hostate, "a,b,c,..."
std::string partstates() {
    std::string s;
    for (int i = 1; i <= 30; i++) s += (i > 1 ? "," : "") + std::to_string(hostateof(i));
    return s;
}

// Slots 1..30 in the same order as partstates, so the nth number of both lists belongs to the same
// index; slot 0 is left out.
std::string flashes() {
    std::string s;
    for (int i = 1; i <= 30; i++) s += (i > 1 ? "," : "") + std::to_string(hoflash[i]);
    return s;
}

HeadlessGlobalsAdder hiddenglobals({
    {"scenestartpopup", [] { return I(scenestartpopup); }},
    {"sceneendpopup", [] { return I(sceneendpopup); }},
    {"adventuresolved", [] { return I(adventuresolved); }},
    {"hostate", [] { return partstates(); }},
    {"hoflash", [] { return flashes(); }},
    {"hinttimer", [] { return I(hinttimer); }},
    {"hintstate", [] { return I(hintstate); }},
    {"hintpart", [] { return I(hintpart); }},
    {"hintcircle", [] { return I(hintcircle); }},
    {"hoobjectx", [] { return I(hoobjectx); }},
    {"hoobjecty", [] { return I(hoobjecty); }},
    {"hobg16loaded", [] { return I(hobg16image != nullptr ? 1 : 0); }},
});

}  // namespace
