#!/usr/bin/env bash
# The games as an installation puts them, and each starts from there.
#   installed_games_test.sh install BUILD_DIR   cmake --install to a prefix
#   installed_games_test.sh deb BUILD_DIR       cpack's .deb, unpacked with
#                                               dpkg -x into a scratch root
# Either way exactly the expected files are installed: each program in the
# games directory with its manual page in section 6, and the licence and
# changelog among the docs (the package's pages and changelog compressed, as
# Debian keeps them); and each installed program must show its first screen
# in a real terminal (tmux). The package must also pass lintian without an
# error or a warning.
set -euo pipefail
mode=$1
build_dir=$(cd "$2" && pwd)
scratch=$(mktemp -d)
socket="installed-games-$$"
. "$(dirname "$0")/../support/first_screen.sh"
trap 'close_first_screens "$socket"; rm -rf "$scratch"' EXIT

case $mode in
  install)
    root=$scratch/prefix
    cmake --install "$build_dir" --prefix "$root" >"$scratch/install.log"
    compressed=
    ;;
  deb)
    cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch/out" \
      >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log" >&2; exit 1; }
    deb=$(ls "$scratch"/out/*.deb)
    echo "built $(basename "$deb")"
    for field in Package Version Architecture Section Depends; do
      echo "  $field: $(dpkg-deb -f "$deb" "$field")"
    done
    [ "$(dpkg-deb -f "$deb" Section)" = games ] ||
      { echo "the package is not in section games" >&2; exit 1; }
    # The C++ runtime must be named, or the games fail on a lean system.
    depends=$(dpkg-deb -f "$deb" Depends)
    grep -q 'libstdc++6' <<<"$depends" ||
      { echo "the package does not depend on libstdc++6" >&2; exit 1; }
    # Every tag shown, down to the pedantic ones; errors and warnings fail.
    if ! lintian --display-info --display-experimental --pedantic \
      --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1; then
      echo "lintian finds fault with the package:" >&2
      grep -v '^running with root privileges' "$scratch/lintian.log" >&2
      exit 1
    fi
    echo "lintian: no error or warning$(grep -c '^[IPX]:' "$scratch/lintian.log" |
      sed 's/^0$//; s/^[1-9].*/ (& info, pedantic or experimental tags)/')"
    grep '^[IPX]:' "$scratch/lintian.log" || true
    dpkg -x "$deb" "$scratch/root"
    root=$scratch/root/usr
    compressed=.gz
    ;;
  *)
    echo "usage: installed_games_test.sh install|deb BUILD_DIR" >&2
    exit 2
    ;;
esac

status=0
expected=("share/doc/console-games/copyright"
  "share/doc/console-games/changelog$compressed")
for entry in "${first_screens[@]}"; do
  program=${entry%%|*}
  expected+=("games/$program" "share/man/man6/$program.6$compressed")
  [ -x "$root/games/$program" ] || continue
  shows_first_screen "$socket" "$program" \
    "LANG=C.UTF-8 '$root/games/$program'" "${entry#*|}" 60 || status=1
done

# Exactly these files are installed: no test, benchmark or library.
installed=$(cd "$root" && find . -type f -printf '%P\n' | LC_ALL=C sort)
wanted=$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
if [ "$installed" != "$wanted" ]; then
  echo "the installed files differ from the expected ones (-expected +installed):" >&2
  diff <(echo "$wanted") <(echo "$installed") | grep '^[<>]' |
    sed 's/^</-/; s/^>/+/' >&2
  status=1
fi
exit $status
