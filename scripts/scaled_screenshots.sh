#!/usr/bin/env bash
# Takes the screenshots of the test screens at display scales 1, 1.25, 1.5 and 2, and of the Test Review and its
# Feedback window at scales 1 and 2 (docs/screenshots/scale*-*.png):
# each view of tests/ui/screen_driver.cpp in an Xvfb of its own, with QT_SCALE_FACTOR set, cut to the window.
# Needs xvfb, xdotool and imagemagick, and the test build (scripts/build.sh test).
set -euo pipefail
cd "$(dirname "$0")/.."
driver=build-test/tests/ixo_screen_driver
out=docs/screenshots
[ -x "$driver" ] || { echo "scaled_screenshots.sh: build first (scripts/build.sh test)" >&2; exit 2; }

folder=$(mktemp -d)
cp -r build-test/program/data "$folder/"
mkdir -p "$folder/review"

# Xvfb picks a free display itself and says which, once it takes clients.
Xvfb -displayfd 5 -screen 0 1920x1200x24 -nolisten tcp 5>"$folder/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$folder"' EXIT
for _ in $(seq 100); do grep -q . "$folder/display" 2>/dev/null && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$folder/display")"

# One view at one scale: its window, found by its title, photographed once painted.
shoot() {
  local scale=$1 view=$2 title=$3
  QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale LC_ALL=C.UTF-8 "$driver" "$folder" "$view" >/dev/null 2>&1 &
  program=$!
  xdotool search --sync --onlyvisible --pid "$program" --name "^$title\$" >/dev/null
  sleep 1 # painted; a screen may show a first window that it then replaces
  window=$(xdotool search --onlyvisible --pid "$program" --name "^$title\$" | tail -1)
  import -window "$window" "$out/scale$scale-$view.png"
  kill "$program"
  wait "$program" 2>/dev/null || true
  echo "$out/scale$scale-$view.png"
}

for scale in 1 1.25 1.5 2; do
  for view in pro3 pro4 pro4-exit-section pro6-more-directions; do
    shoot "$scale" "$view" IXO
  done
done
# The Test Review and its Feedback window, in English and Chinese.
for scale in 1 2; do
  shoot "$scale" over "Test Review"
  shoot "$scale" feedback Feedback
  shoot "$scale" feedback-zh 反馈
done
