#!/usr/bin/env bash
# The CPU share of the shell in a window under Xvfb (no GPU): the idle book list, the fixture
# lesson and a real lesson (its narration decoded as it plays) playing, each for SECONDS, at one
# or more window scales.
#   bench/render/measure.sh BUILD-DIR [SECONDS] [SCALE ...]
set -euo pipefail
build=${1:?build folder}
seconds=${2:-8}
shift $(( $# > 1 ? 2 : 1 ))
scales=("${@:-1}")
display=:$(( 90 + RANDOM % 100 ))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
for scale in "${scales[@]}"; do
  for what in books lesson; do
    echo -n "scale $scale, "
    DISPLAY=$display SDL_AUDIODRIVER=dummy "$build/bench/window_load" "$what" "$seconds" "$scale" 2>/dev/null | tail -n 1
  done
  echo -n "scale $scale, 07/006 "
  DISPLAY=$display SDL_AUDIODRIVER=dummy "$build/bench/window_load" lesson "$seconds" "$scale" \
    extern_resource/lecture_movies/07/006.mod 2>/dev/null | tail -n 1
done
