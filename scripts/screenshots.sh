#!/usr/bin/env bash
# Takes the screenshots of the screen tests under a real X server with a window manager
# (Xvfb + openbox), so that window frames and the screen's edges show as a user sees them.
#   bash scripts/screenshots.sh [OUTPUT_FOLDER] [CTEST_REGEX]
# Runs the screen tests named by CTEST_REGEX (default: all of them) from build/ with
# DEPO_TEST_PLATFORM=xcb on a 1600x1000 desktop; each screenshot is written twice: the
# window itself and the whole desktop ("..._masaustu.png").
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/screenshots}")"
pattern="${2:-}"
mkdir -p "$out"

display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
openbox_pid=""
cleanup() {
  [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do
  DISPLAY="$display" xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
DISPLAY="$display" openbox >/dev/null 2>&1 &
openbox_pid=$!
sleep 1

cd build
args=(--output-on-failure --timeout 900)
[ -n "$pattern" ] && args+=(-R "$pattern")
DISPLAY="$display" DEPO_TEST_PLATFORM=xcb DEPO_SCREENSHOT_DIR="$out" ctest "${args[@]}"
echo "Screenshots in $out"
