#!/usr/bin/env bash
# Takes the screenshots of the test screens at display scales 1 and 2 (docs/screenshots/scale1-*.png and
# scale2-*.png): each view of tests/ui/screen_driver.cpp in an Xvfb of its own, with QT_SCALE_FACTOR set, cut to
# the window. Needs xvfb, xdotool and imagemagick, and the build (scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
driver=build/tests/ixo_screen_driver
out=docs/screenshots
[ -x "$driver" ] || { echo "scaled_screenshots.sh: build first (scripts/build.sh)" >&2; exit 2; }

folder=$(mktemp -d)
cp -r build/program/data "$folder/"
mkdir -p "$folder/review"

number=90
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
export DISPLAY=":$number"
Xvfb "$DISPLAY" -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$folder"' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$number" ] && break; sleep 0.1; done

for scale in 1 2; do
  for view in pro4 pro4-exit-section pro6-more-directions; do
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale LC_ALL=C.UTF-8 "$driver" "$folder" "$view" >/dev/null 2>&1 &
    program=$!
    window=$(xdotool search --sync --onlyvisible --name '^IXO$' | head -1)
    sleep 1 # painted
    import -window "$window" "$out/scale$scale-$view.png"
    kill "$program"
    wait "$program" 2>/dev/null || true
    echo "$out/scale$scale-$view.png"
  done
done
