// Level-won sequence.
#include "game/win.h"

int wincounter = 0;   // placeholder: the win sequence is not built yet
