#!/usr/bin/env bash
# Installs what is missing, builds the test build (build-test/, with the benchmarks) and runs every benchmark,
# printing the README's performance table with the date, the machine and its load:
#   bash scripts/benchmarks.sh [--runs N] [--servers xvfb,xorg]
# The frame benchmarks start their own X servers (Xvfb; Xorg with the dummy video driver, which needs root on most
# machines and is left out, with a note, where it does not start). A run takes about 20 minutes on 2 cores; the
# machine should be otherwise idle.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
bash scripts/build.sh test
exec python3 benchmarks/run_all.py build-test "$@"
