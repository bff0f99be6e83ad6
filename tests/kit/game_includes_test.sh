#!/usr/bin/env bash
# A game sees the kit's public header and nothing else of the kit: with the
# include folders that the build gives a game's library and its program,
# console_kit.h compiles, `#include <console/console_state.h>` fails for want
# of the file, and no header of the kit's layers is found in either form, by
# its path in kit/ (<console/screen.h>) or by its name ("screen.h").
#   game_includes_test.sh CXX KIT_DIR NAME:DIR:DIR... [NAME:DIR:DIR...]
# Each NAME:DIRS is one target (a game's library or program) and the
# folders it searches, colon-separated, as CMake computes them.
set -euo pipefail
cxx=$1
kit=$2
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Every header of the kit outside include/, in both forms, asked of the
# preprocessor, which finds a header exactly as #include would.
headers=$(cd "$kit" && find . -mindepth 2 -name '*.h' ! -path './include/*' \
  -printf '%P\n' | LC_ALL=C sort)
[ -n "$headers" ] || { echo "no headers of the kit's layers under $kit" >&2; exit 1; }
{
  for header in $headers; do
    printf '#if __has_include(<%s>)\n#error within reach: <%s>\n#endif\n' \
      "$header" "$header"
    printf '#if __has_include("%s")\n#error within reach by name: %s\n#endif\n' \
      "${header##*/}" "${header##*/}"
  done
} >"$scratch/sweep.cpp"
printf '#include <console_kit.h>\nint main() { return 0; }\n' >"$scratch/kit.cpp"
printf '#include <console/console_state.h>\n' >"$scratch/inside.cpp"

status=0
for target in "$@"; do
  name=${target%%:*}
  flags=()
  IFS=: read -ra dirs <<<"${target#*:}"
  for dir in "${dirs[@]}"; do [ -z "$dir" ] || flags+=("-I$dir"); done
  if ! "$cxx" -std=c++20 -fsyntax-only "${flags[@]}" "$scratch/kit.cpp" \
    2>"$scratch/kit.log"; then
    echo "$name: console_kit.h does not compile:" >&2
    cat "$scratch/kit.log" >&2
    status=1
  fi
  if "$cxx" -std=c++20 -fsyntax-only "${flags[@]}" "$scratch/inside.cpp" \
    2>"$scratch/inside.log"; then
    echo "$name: #include <console/console_state.h> compiles" >&2
    status=1
  elif ! grep -q 'console/console_state.h.*\(No such file\|not found\)' \
    "$scratch/inside.log"; then
    echo "$name: #include <console/console_state.h> fails, but not for" \
      "want of the file:" >&2
    cat "$scratch/inside.log" >&2
    status=1
  fi
  if ! "$cxx" -std=c++20 -E "${flags[@]}" "$scratch/sweep.cpp" \
    -o /dev/null 2>"$scratch/sweep.log"; then
    echo "$name: headers of the kit's layers within reach:" >&2
    grep -o 'within reach.*' "$scratch/sweep.log" |
      LC_ALL=C sort -u >&2
    status=1
  fi
  [ $status -ne 0 ] ||
    echo "$name: console_kit.h alone of the kit's $(wc -w <<<"$headers") headers"
done
exit $status
