#!/usr/bin/env bash
# Installs what is missing, builds Ixoran and runs the whole test suite headless:
#   0. the formatting of every C++ file (scripts/check_format.sh), first, as it fails in seconds;
#   1. every test of the test build (build-test/, warnings as errors), including the whole practice runs in real
#      X windows (the tests start their own X servers);
#   2. every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer, and with them the sweep of
#      every window, control and clipboard path in a real X window (the other long runs are left out there);
#   3. each fuzz target for IXO_FUZZ_SECONDS seconds (default 30), after replaying its kept inputs.
# The test presets of CMakePresets.json hold what ctest runs and with which sanitizer options.
#
# The tests spend most of their time waiting (for X servers, for the program, for its clock), so the builds of the
# later steps compile meanwhile: the sanitizer and fuzz builds while the tests of step 1 run, the fuzzing while the
# tests of step 2 run. Each step's output is shown whole, in order, once it is done; the command fails at the end
# if any step failed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test

logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
failed=()
started=$SECONDS

say() { printf '== %s (%d:%02d)\n' "$1" $(((SECONDS - started) / 60)) $(((SECONDS - started) % 60)); }

# Runs a test preset, then names the tests it skipped with their reasons (ctest itself says only "Skipped").
run_tests() {
  local preset="$1" junit="$2" status=0
  rm -f "$junit"
  ctest --preset "$preset" || status=$?
  python3 scripts/skipped_tests.py "$junit"
  return "$status"
}

# Runs a step in the background, its output into a log of its own. `finish NAME` waits for it and shows it.
declare -A pids
start() {
  local name="$1"
  shift
  "$@" >"$logs/$name" 2>&1 &
  pids[$name]=$!
}
finish() {
  local name="$1" status=0
  wait "${pids[$name]}" || status=$?
  cat "$logs/$name"
  if [ "$status" -ne 0 ]; then
    echo "== FAILED: $name (status $status)"
    failed+=("$name")
  fi
}

# The builds that step 1 does not need, at a lower priority, so that the tests' own work comes first.
later_builds() {
  nice -n 10 bash scripts/build.sh sanitize && nice -n 10 bash scripts/build.sh fuzz
}
sanitizer_tests() {
  local status=0
  run_tests sanitize build-sanitize/tests.xml || status=$?
  run_tests sanitize-sweep build-sanitize/tests-sweep.xml || status=$?
  return "$status"
}

say "Formatting"
bash scripts/check_format.sh

say "Building the tests"
bash scripts/build.sh test

say "Tests; the sanitizer and fuzz builds compile meanwhile"
start tests run_tests test build-test/tests.xml
start builds later_builds
finish tests
say "The sanitizer and fuzz builds"
finish builds

if [[ " ${failed[*]} " == *" builds "* ]]; then
  echo "Failed: ${failed[*]}" >&2
  exit 1
fi
say "Tests under AddressSanitizer and UndefinedBehaviorSanitizer; fuzzing meanwhile"
start sanitize sanitizer_tests
start fuzzing bash scripts/fuzz.sh "${IXO_FUZZ_SECONDS:-30}"
finish sanitize
say "Fuzzing"
finish fuzzing

say "Done"
if [ ${#failed[@]} -ne 0 ]; then
  echo "Failed: ${failed[*]}" >&2
  exit 1
fi
