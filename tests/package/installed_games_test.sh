#!/usr/bin/env bash
# The games as an installation puts them, and each starts from there.
#   installed_games_test.sh install BUILD_DIR   cmake --install to a prefix
#   installed_games_test.sh deb BUILD_DIR       cpack's .deb, unpacked with
#                                               dpkg -x into a scratch root
# Either way the three programs must sit in the games directory, each with
# its manual page in section 6, and each installed program must show its
# first screen in a real terminal (tmux).
set -euo pipefail
mode=$1
build_dir=$(cd "$2" && pwd)
scratch=$(mktemp -d)
socket="installed-games-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$scratch"' EXIT

case $mode in
  install)
    root=$scratch/prefix
    cmake --install "$build_dir" --prefix "$root" >"$scratch/install.log"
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
    dpkg -x "$deb" "$scratch/root"
    root=$scratch/root/usr
    ;;
  *)
    echo "usage: installed_games_test.sh install|deb BUILD_DIR" >&2
    exit 2
    ;;
esac

. "$(dirname "$0")/../support/first_screen.sh"
status=0
for entry in "${first_screens[@]}"; do
  program=${entry%%|*}
  for file in "games/$program" "share/man/man6/$program.6"; do
    if [ ! -f "$root/$file" ]; then
      echo "$program: $file is not installed" >&2
      status=1
    fi
  done
  [ -x "$root/games/$program" ] || continue
  shows_first_screen "$socket" "$program" \
    "LANG=C.UTF-8 '$root/games/$program'" "${entry#*|}" 10 || status=1
done

# Nothing else is installed: no test, benchmark or library.
unexpected=$(cd "$root" && find . -type f ! -path './games/*' \
  ! -path './share/man/man6/*')
if [ -n "$unexpected" ]; then
  echo "installed beyond the games and their pages:" >&2
  echo "$unexpected" >&2
  status=1
fi
exit $status
