// Options, credits and ranking popups.
#include "menus/options.h"

#include "menus/placeholderbody.h"

// placeholder: the options popup comes with the menus.
int showoptions() { return showplaceholderpopup(); }
// placeholder: the credits popup comes with the menus.
int showcredits() { return showplaceholderpopup(); }
// placeholder: the ranking popup comes with the menus.
int showranking() { return showplaceholderpopup(); }
