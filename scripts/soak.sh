#!/bin/bash
# Long random play on a Release build: scripts/soak.sh [FRAMES] [SEED]
# (default one million frames, seed from the clock). Prints the seed first, so a failing run
# replays exactly with the same two numbers, and the figures at the end (soak-* lines).
# The user folder is a fresh one under /tmp unless XDG_DATA_HOME is set.
set -e
cd "$(dirname "$0")/.."
FRAMES=${1:-1000000}
SEED=${2:-$(date +%s)}
BUILD=${SOAK_BUILD:-build-release}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j4 --target coralvane2-headless datagen >/dev/null
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME=${XDG_DATA_HOME:-$(mktemp -d /tmp/cv2soak-XXXXXX)}
SCRIPT=$(mktemp /tmp/cv2soak-script-XXXXXX)
echo "soak $FRAMES $SEED" > "$SCRIPT"
echo "seed $SEED, $FRAMES frames, user folder $XDG_DATA_HOME"
"$BUILD/coralvane2-headless" "$SCRIPT" | grep -E '^(soak-|missing-files=)'
rm -f "$SCRIPT"
