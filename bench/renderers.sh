#!/bin/bash
# What each way of drawing costs, measured in one run under a private X server: the game's CPU
# time as a share of one core and its resident memory on the first screen and in level 110 with
# the bot playing, and launch to the end of the first frame, for the renderer the game chooses by
# itself and for each path forced with SDL_RENDER_DRIVER. Ratios are against the chosen one. Then the
# busiest frame and the headless start-up of coralvane2-bench, when it is built beside the runner.
#   bench/renderers.sh [BUILD_DIR]      (default: build; a Release build gives figures worth comparing)
set -e
BUILD=$(cd "${1:-build}" && pwd)
RUNNER="$BUILD/coralvane2-headless"
[ -x "$RUNNER" ] || { echo "no $RUNNER: build first" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing (apt-get install xvfb)" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'kill $XPID 2>/dev/null; rm -rf "$WORK"' EXIT
DISP=:$((90 + RANDOM % 400))
Xvfb "$DISP" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
XPID=$!
sleep 1
export DISPLAY=$DISP SDL_AUDIODRIVER=dummy
HZ=$(getconf CLK_TCK)

# Each script prints "screen=N" once the screen its row names is up (the main menu comes
# after the branding pages and the loading screen, some 900 frames in; level 110 once `level`
# has entered it and its fade-in is over) and stays there well past the 7 s the row takes.
printf 'wait 1\nprint firstframems\nwait 900\nprint screen\nwait 800\n' > "$WORK/menu.txt"
printf 'level 110\nwait 50\nprint gamelevel\nprint screen\nbotplay 900\n' > "$WORK/level.txt"

cputicks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
rsskb() { awk '/^VmRSS/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }

# measure NAME DRIVER SCRIPT: CPU share over the 6 s from 1 s after the script says its screen is
# up ("screen=" printed), RSS at their end; SCREEN is the screen (and level) it was on
measure() {
    local drv=$2 out="$WORK/$1.out"
    export XDG_DATA_HOME="$WORK/home-$1"
    mkdir -p "$XDG_DATA_HOME"
    SDL_RENDER_DRIVER=$drv "$RUNNER" --window "$3" > "$out" 2>/dev/null &
    local pid=$!
    local k=0
    while ! grep -q "^screen=" "$out" 2>/dev/null && [ $k -lt 600 ] && kill -0 $pid 2>/dev/null; do
        sleep 0.1
        k=$((k + 1))
    done
    SCREEN="screen $(sed -n 's/^screen=//p' "$out" | tail -1)"
    grep -q '^gamelevel=' "$out" && SCREEN="$SCREEN level $(sed -n 's/^gamelevel=//p' "$out" | tail -1)"
    sleep 1
    local c0 t0 c1 t1
    c0=$(cputicks $pid); t0=$(date +%s.%N)
    sleep 6
    c1=$(cputicks $pid); t1=$(date +%s.%N)
    local rss; rss=$(rsskb $pid)
    kill $pid 2>/dev/null; wait $pid 2>/dev/null || true
    CPU=$(awk -v a="$c0" -v b="$c1" -v s="$t0" -v e="$t1" -v hz="$HZ" 'BEGIN {printf "%.3f", (b - a) / hz / (e - s)}')
    RSS=$((rss / 1024))
    FIRST=$(sed -n 's/^firstframems=//p' "$out" | head -1)
    CHOSEN=$(sed -n 's/^Renderer: //p' "$out" | head -1)
}

declare -A cpu rss first on
for path in chosen software opengl; do
    drv=""; [ "$path" != chosen ] && drv=$path
    measure "$path-menu" "$drv" "$WORK/menu.txt"
    cpu[$path-menu]=$CPU; rss[$path-menu]=$RSS; first[$path]=$FIRST; on[$path-menu]=$SCREEN
    [ "$path" = chosen ] && echo "chosen: $CHOSEN"
    measure "$path-level" "$drv" "$WORK/level.txt"
    cpu[$path-level]=$CPU; rss[$path-level]=$RSS; on[$path-level]=$SCREEN
done

echo "load: $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 minutes), $(nproc) cores"
printf '\n%-10s %-6s %-20s %10s %10s %10s %16s\n' path row "measured on" cpu-share "x chosen" rss-MiB "first-frame-ms"
for path in chosen software opengl; do
    for s in menu level; do
        ratio=$(awk -v a="${cpu[$path-$s]}" -v b="${cpu[chosen-$s]}" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}')
        ff="-"; [ $s = menu ] && ff=${first[$path]}
        printf '%-10s %-6s %-20s %10s %10s %10s %16s\n' "$path" "$s" "${on[$path-$s]}" "${cpu[$path-$s]}" "$ratio" "${rss[$path-$s]}" "$ff"
    done
done

# The aims for the renderer the game chooses: the menu at most 5 % of a core, level 110 with the
# bot at most 8 %, and the level held in at most 100 MiB.
verdict() { awk -v v="$1" -v g="$2" 'BEGIN { print (v + 0 <= g + 0 ? "under" : "OVER") }'; }
echo
echo "aim: menu $(verdict "${cpu[chosen-menu]}" 0.05) 5 % of a core (${cpu[chosen-menu]});" \
     "level 110 $(verdict "${cpu[chosen-level]}" 0.08) 8 % (${cpu[chosen-level]});" \
     "level 110 $(verdict "${rss[chosen-level]}" 100) 100 MiB resident (${rss[chosen-level]} MiB)"

# The busiest frame and the start-up of the game's own drawing, headless (the bench beside the runner).
if [ -x "$BUILD/coralvane2-bench" ]; then
    echo
    (cd "$BUILD" && ./coralvane2-bench busiest-frame startup 2>/dev/null | grep -E '^(busiest frame: median|startup to first frame)')
fi
