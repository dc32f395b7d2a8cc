#!/usr/bin/env bash
# The window's idle cost: drawstat in its window on a virtual X server,
# waiting on the main menu; its CPU time and wake-ups over some seconds.
#   bench/window_idle_cpu.sh BUILD_DIR [SECONDS] [SCREEN]
# With SDL_VIDEODRIVER=offscreen (or dummy) the window is drawn nowhere, and
# no X server is started.
set -euo pipefail
build=$(cd "${1:?the build folder}" && pwd)
seconds=${2:-10}
screen=${3:-1920x1200x24}
driver=${SDL_VIDEODRIVER:-}
on_x=true
[ "$driver" = offscreen ] || [ "$driver" = dummy ] && on_x=false
if $on_x; then
  for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 2; }
  done
fi

work=$(mktemp -d)
cleanup() {
  [ -n "${program:-}" ] && kill "$program" 2>/dev/null || true
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp "$build"/run/* "$work"/

if $on_x; then
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
  server=$!
  read -r -t 10 -u "$fd" number
  export DISPLAY=":$number"
fi

(cd "$work" && SDL_AUDIODRIVER=dummy exec "$build/drawstat" --display=window >drawstat.log 2>&1) &
program=$!
for _ in $(seq 100); do
  $on_x || break
  xdotool search --onlyvisible --name '^Drawstat$' >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 2  # start-up done, the main menu waits for a key

ticks() { awk '{print $14 + $15}' "/proc/$program/stat"; }
wakes() { awk '/^voluntary_ctxt_switches/ {n += $2} END {print n}' /proc/"$program"/task/*/status; }
hz=$(getconf CLK_TCK)
t0=$(ticks) w0=$(wakes)
sleep "$seconds"
t1=$(ticks) w1=$(wakes)
geometry=$driver
$on_x && geometry=$(xdotool search --onlyvisible --name '^Drawstat$' getwindowgeometry | awk '/Geometry/ {print $2}')
awk -v t=$((t1 - t0)) -v w=$((w1 - w0)) -v s="$seconds" -v hz="$hz" -v g="$geometry" -v th="$(ls /proc/$program/task | wc -l)" \
  'BEGIN { printf "window %s, %d threads: %.2f%% of a core idle on the main menu, %.1f wake-ups a second, over %d s\n", g, th, 100 * t / hz / s, w / s, s }'
