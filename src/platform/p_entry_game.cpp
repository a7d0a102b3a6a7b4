// The game's program entry: the platform starts, then the game runs.
#include "platform/platform.h"

int runprogram();

int main(int argc, char **argv) {
    SetProgramFolderAsCurrent(argc > 0 ? argv[0] : nullptr);
    PlatformOptions opt;
    PlatformConfigure(opt);
    return runprogram();
}
