#!/usr/bin/env bash
# Installs what is missing, builds Ixoran and runs the whole test suite headless:
#   0. the formatting of every C++ file (scripts/check_format.sh), first, as it fails in seconds;
#   1. every test of the test build (build-test/, warnings as errors), including the whole practice runs in real
#      X windows (the tests start their own X servers);
#   2. every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer, and with them the sweep of
#      every window, control and clipboard path in a real X window (the other long runs are left out there);
#   3. each fuzz target for IXO_FUZZ_SECONDS seconds (default 30), after replaying its kept inputs.
# The test presets of CMakePresets.json hold what ctest runs and with which sanitizer options.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
jobs="$(nproc)"

# Runs a test preset, then names the tests it skipped with their reasons (ctest itself says only "Skipped").
run_tests() {
  local preset="$1" junit="$2" status=0
  shift 2
  rm -f "$junit"
  ctest --preset "$preset" "$@" || status=$?
  python3 scripts/skipped_tests.py "$junit"
  return "$status"
}

echo "== Formatting"
bash scripts/check_format.sh

echo "== Tests"
bash scripts/build.sh test
run_tests test build-test/tests.xml -j"$jobs"

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
bash scripts/build.sh sanitize
run_tests sanitize build-sanitize/tests.xml -j"$jobs"
run_tests sanitize-sweep build-sanitize/tests-sweep.xml

echo "== Fuzzing"
bash scripts/fuzz.sh "${IXO_FUZZ_SECONDS:-30}"
