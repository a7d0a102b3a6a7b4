// Help popup.
#include "menus/help.h"

#include "menus/placeholderbody.h"

// placeholder: the help pages come with the menus.
int showhelp() { return showplaceholderpopup(); }
