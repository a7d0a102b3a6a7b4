// Weak stand-ins for what the game screen needs from modules that are not written yet. A real
// definition anywhere in the program replaces each of them.
#include "game/placeholders_gamescreen.h"

#define WEAK __attribute__((weak))

// placeholder: help popup
WEAK int helppage;
WEAK int helpfromgame;
// placeholder: developer mode of the intro and loading screens
WEAK int developermode;
// placeholder: adventure map
WEAK int hoverlevel;
// placeholder: the other screens' images
WEAK int deletemapstuff_dynamic() { return 0; }
WEAK int deletestorystuff_dynamic() { return 0; }
// placeholder: hidden-object and adventure scenes
WEAK int loadhiddenobjectstuff_dynamic() { return 0; }
WEAK int deletehiddenobjectstuff_dynamic() { return 0; }
WEAK int preparelevelhiddenobject() { return 0; }
WEAK int showhiddenobject() { return 0; }
WEAK int loadadventurestuff_dynamic() { return 0; }
WEAK int deleteadventurestuff_dynamic() { return 0; }
WEAK int prepareleveladventure() { return 0; }
WEAK int showadventure() { return 0; }
WEAK int drawadventurehint() { return 0; }
WEAK int adventuresolved;
// placeholder: the story engine comes with the stories.
WEAK int storynr;
// placeholder: the scene end panel comes with the scenes.
WEAK int sceneendpopup;
WEAK int scenestartpopup;
WEAK Image houi1024, houi1280, houi1366;
WEAK Image adventureui1024, adventureui1280, adventureui1366;
