#!/usr/bin/env bash
# Configures and builds Ixoran with a CMake preset (CMakePresets.json):
#   scripts/build.sh             the program, its pools and its manual in build/ (program folder: build/program)
#   scripts/build.sh test        the program, its tests and benchmarks in build-test/, warnings as errors
#   scripts/build.sh sanitize    the same with AddressSanitizer and UndefinedBehaviorSanitizer, in build-sanitize/
#   scripts/build.sh fuzz        the libFuzzer targets with clang, in build-fuzz/
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
# The libraries and tests compile Qt's headers once, as precompiled headers (CMakeLists.txt); ccache caches the
# files that use them only when told that the headers' own dates and __DATE__ do not matter.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros,include_file_mtime,include_file_ctime"
preset="${1:-default}"
case "$preset" in
  default) build_dir=build target=all ;;
  test) build_dir=build-test target=all ;;
  sanitize) build_dir=build-sanitize target=all ;;
  fuzz) build_dir=build-fuzz target=fuzzers ;;
  *) echo "scripts/build.sh: unknown preset '$preset' (default, test, sanitize or fuzz)" >&2; exit 2 ;;
esac
# Configured once, and again when the presets changed, so that a folder configured before takes the presets'
# settings (a build/ that still built the tests stops building them).
if [ ! -f "$build_dir/build.ninja" ] || [ CMakePresets.json -nt "$build_dir/CMakeCache.txt" ]; then
  cmake --preset "$preset" >/dev/null
fi
cmake --build "$build_dir" --target "$target" -j"$(nproc)"
