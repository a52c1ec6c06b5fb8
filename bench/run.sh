#!/usr/bin/env bash
# make bench: the game's figures, each mode of bench_game in a process of its own, under a
# virtual display (Xvfb) with software OpenGL (Mesa) when Xvfb is installed, else on SDL's
# software renderer without a window; then the display list against bare SDL.
set -uo pipefail
BUILD=${1:-build}
XVFB_PID=""
cleanup() { [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null; }
trap cleanup EXIT

if command -v Xvfb >/dev/null 2>&1; then
  n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  export DISPLAY=":$n" LIBGL_ALWAYS_SOFTWARE=1
  unset SDL_VIDEODRIVER
  echo "display: virtual display (Xvfb :$n) with software OpenGL (Mesa)"
else
  export SDL_VIDEODRIVER=dummy
  echo "display: none (no Xvfb): SDL's software renderer on a memory surface"
fi
export SDL_AUDIODRIVER=dummy

status=0
for mode in title still blink motion builds churn walk rooms; do
  echo
  echo "== $mode"
  "$BUILD/bench_game" "$mode" || { echo "bench_game $mode failed"; status=1; }
done
echo
echo "== display list against bare SDL (software renderer)"
"$BUILD/bench_render" --benchmark_min_time=0.5 || status=1
exit $status
