// Board model, level files and board set-up.
#include "game/board.h"

// placeholder: match-3 images are not loaded yet.
int loadmatch3stuff() { return 0; }
