#!/bin/bash
# Resident memory over a long random play on a Release build:
#   scripts/soak_memory.sh [FRAMES] [SEED]      (default 400000 frames, seed 25; SOAK_BUILD as in soak.sh)
# Samples the runner's resident memory once a second and prints its mean from 20 to 80 s, the mean
# of the last minute and their ratio (memory that stays flat keeps it near 1; the aim is within
# 15 %), its peak, the machine's load, and the soak's own lines: soak-memory= (live images, sounds
# and their bytes at every level start and restart) first and last, and the soak-* figures.
set -e
cd "$(dirname "$0")/.."
FRAMES=${1:-400000}
SEED=${2:-25}
BUILD=${SOAK_BUILD:-build-release}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j3 --target coralvane2-headless datagen >/dev/null
WORK=$(mktemp -d /tmp/cv2soakmem-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$WORK/home"
mkdir -p "$XDG_DATA_HOME"
echo "soak $FRAMES $SEED" > "$WORK/script.txt"
echo "load at the start: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
"$BUILD/coralvane2-headless" "$WORK/script.txt" > "$WORK/out" 2>/dev/null &
PID=$!
t=0
while kill -0 $PID 2>/dev/null; do
    kb=$(awk '/^VmRSS/ {print $2}' "/proc/$PID/status" 2>/dev/null || true)
    [ -n "$kb" ] && echo "$t $kb" >> "$WORK/rss"
    sleep 1
    t=$((t + 1))
done
wait $PID || true
echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v end="$t" '
    { s[$1] = $2 / 1024; if ($2 / 1024 > peak) peak = $2 / 1024 }
    $1 >= 20 && $1 < 80 { a += $2 / 1024; na++ }
    $1 >= end - 61 { b += $2 / 1024; nb++ }
    END {
        if (na == 0 || nb == 0) { print "soak-memory: the run was too short to compare (" end " s)"; exit }
        printf "resident memory: mean %.1f MiB from 20 to 80 s, %.1f MiB over the last minute (of %d s): %.3f times; peak %.1f MiB\n",
               a / na, b / nb, end, (b / nb) / (a / na), peak
    }' "$WORK/rss"
grep '^soak-memory=' "$WORK/out" | sed -n '1p;$p'
grep -E '^(soak-|missing-files=)' "$WORK/out" | grep -v '^soak-memory='
