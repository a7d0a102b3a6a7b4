// Level catalogue and starting a level.
#include "game/levels.h"

// placeholder: the level catalogue is not built yet.
int instlevels() { return 0; }
