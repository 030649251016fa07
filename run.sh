#!/usr/bin/env bash
# Builds the application (release) and starts it in a window. Arguments go to the executable:
#   ./run.sh                       a window, against a local learning-service stand-in
#   ./run.sh --service URL         a window, against that learning service
#   ./run.sh --headless --script F replays a scenario without a window
#   JOBS=4 ./run.sh                at most 4 compilers at a time (default: every core)
set -euo pipefail
cd "$(dirname "$0")"

# Said before the set-up and the build, so a machine without a display hears it at once.
headless=0 service=0
for a in "$@"; do
  [ "$a" = "--headless" ] && headless=1
  [ "$a" = "--service" ] && service=1
done
if [ $headless -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display here (DISPLAY and WAYLAND_DISPLAY are unset); the application needs a window." >&2
  echo "        Use ./run.sh --headless --script FILE to replay a scenario without one." >&2
  exit 1
fi

scripts/setup

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTQ_BENCH=OFF >/dev/null
# Only what running needs (the application, the stand-in and the content), not the tests.
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target tq_app
# For editors, unless ./test.sh has already pointed it at its build.
[ -e compile_commands.json ] || ln -sfn "$build/compile_commands.json" compile_commands.json

app="$build/app/bin/tallyquest"
standin="$build/app/bin/service-standin"
args=("$@")
if [ $service -eq 0 ] && [ -x "$standin" ]; then
  # A local learning service for the demo pupil, stopped when the application ends.
  portfile=$(mktemp)
  "$standin" --port 0 --data "$build/standin" >"$portfile" &
  standin_pid=$!
  trap 'kill $standin_pid 2>/dev/null || true; rm -f "$portfile"' EXIT
  for _ in $(seq 50); do grep -q 'port' "$portfile" && break; sleep 0.1; done
  port=$(grep -o '[0-9]\+' "$portfile" | tail -n 1)
  args=(--service "http://127.0.0.1:$port" "${args[@]}")
fi
"$app" "${args[@]}"
