// Fish swarm.
#include "game/fishswarm.h"

// placeholder: fish images are not loaded yet.
int loadfishes() { return 0; }
