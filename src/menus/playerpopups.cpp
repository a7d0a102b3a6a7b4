// Player popups: list, name entry, delete.
#include "menus/playerpopups.h"

#include "menus/placeholderbody.h"

// placeholder: the player list comes with the menus.
int showplayerlist() { return showplaceholderpopup(); }
// placeholder: the name entry comes with the menus.
int showplayernameentry() { return showplaceholderpopup(); }
// placeholder: the delete popup comes with the menus.
int showdeleteplayer() { return showplaceholderpopup(); }
