#!/usr/bin/env bash
# Checks that every C++ file (.cpp, .h) of src/, tests/, tools/, benchmarks/ and fuzz/ is formatted as the
# repository's .clang-format says, without changing any file. Names the files that are not and fails.
#   scripts/check_format.sh        CLANG_FORMAT=clang-format-14 scripts/check_format.sh
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format="${CLANG_FORMAT:-clang-format}"
if ! command -v "$clang_format" >/dev/null; then
  echo "scripts/check_format.sh: $clang_format is missing (scripts/deps.sh test installs it)" >&2
  exit 2
fi

# A .clang-format that clang-format cannot read would make every file look off: say so once instead.
"$clang_format" --style=file --dump-config src/main.cpp >/dev/null

mapfile -t files < <(find src tests tools benchmarks fuzz -type f \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort)
off=()
for file in "${files[@]}"; do
  # --dry-run --Werror: the file is left as it is, and any change clang-format would make fails the check.
  if ! "$clang_format" --style=file --dry-run --Werror --ferror-limit=1 "$file" >/dev/null 2>&1; then
    off+=("$file")
  fi
done

if [ ${#off[@]} -ne 0 ]; then
  echo "Not formatted as .clang-format says (${#off[@]} of ${#files[@]} files):" >&2
  printf '  %s\n' "${off[@]}" >&2
  echo "Format them with: $clang_format -i FILE..." >&2
  exit 1
fi
echo "Formatting: all ${#files[@]} C++ files as .clang-format says."
