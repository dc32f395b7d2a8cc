#!/usr/bin/env bash
# The terminal's idle cost on the logo screen: drawstat in an xterm that
# shows sixel pictures (and, to compare, one kept to half blocks) on a
# virtual X server, waiting for a key; its CPU time and wake-ups over some
# seconds.
#   bench/terminal_idle_cpu.sh BUILD_DIR [SECONDS]
set -euo pipefail
build=$(cd "${1:?the build folder}" && pwd)
seconds=${2:-10}
for tool in Xvfb xterm xdotool; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 2; }
done

work=$(mktemp -d)
terms=()
cleanup() {
  for t in "${terms[@]}"; do kill "$t" 2>/dev/null || true; done
  if [ -n "${server:-}" ]; then kill "$server" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp "$build"/run/* "$work"/

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
read -r -t 10 -u "$fd" number
export DISPLAY=":$number"
hz=$(getconf CLK_TCK)

measure() {  # name, drawstat's options
  local name=$1
  shift
  printf 'cd %q && echo $$ > %q.pid && exec %q --clock=3600 %s\n' "$work" "$name" "$build/drawstat" "$*" >"$work/$name.sh"
  xterm -ti vt340 -tn xterm-256color -fn 10x20 -geometry 80x25 -T "$name" -e sh "$work/$name.sh" &
  terms+=($!)
  sleep 3  # start-up done, the logo waits for a key
  local pid
  pid=$(cat "$work/$name.pid")
  ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  wakes() { awk '/^voluntary_ctxt_switches/ {n += $2} END {print n}' /proc/"$pid"/task/*/status; }
  local t0 w0 t1 w1
  t0=$(ticks) w0=$(wakes)
  sleep "$seconds"
  t1=$(ticks) w1=$(wakes)
  awk -v t=$((t1 - t0)) -v w=$((w1 - w0)) -v s="$seconds" -v hz="$hz" -v n="$name" \
    'BEGIN { printf "%s: %.2f%% of a core idle on the logo, %.1f wake-ups a second, over %d s\n", n, 100 * t / hz / s, w / s, s }'
}
measure sixel
measure half-blocks --pixels=off
