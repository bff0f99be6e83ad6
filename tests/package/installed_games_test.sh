#!/usr/bin/env bash
# The games as an installation puts them, and each starts from there.
#   installed_games_test.sh install BUILD_DIR   cmake --install to a scratch
#                                               root's /usr
#   installed_games_test.sh deb BUILD_DIR       cpack's .deb, unpacked with
#                                               dpkg -x into a scratch root
# Either way exactly the expected files are installed: each program in the
# games directory with its manual page in section 6, its desktop entry,
# AppStream metadata and icons, and the licence and changelog among the docs
# (the package's pages and changelog compressed, as Debian keeps them). The
# desktop entries pass desktop-file-validate and the metadata appstreamcli's
# pedantic check, the package passes lintian, each without an error or a
# warning; and each installed program shows its first screen in a real
# terminal (tmux).
set -euo pipefail
mode=$1
build_dir=$(cd "$2" && pwd)
scratch=$(mktemp -d)
socket="installed-games-$$"
. "$(dirname "$0")/../support/first_screen.sh"
trap 'close_first_screens "$socket"; rm -rf "$scratch"' EXIT

case $mode in
  install)
    root=$scratch/root/usr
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
    # Every shared library the programs need is named, or the games fail on
    # a lean system: the C library always, the C++ runtime where the build
    # links it shared (-DSTATIC_CXX_RUNTIME=OFF), and nothing unknown.
    depends=$(dpkg-deb -f "$deb" Depends)
    needed=$(find "$root/games" -type f -exec objdump -p {} + |
      awk '$1 == "NEEDED" { print $2 }' | LC_ALL=C sort -u)
    [ -n "$needed" ] || { echo "no program of the package needs a library" >&2; exit 1; }
    for library in $needed; do
      case $library in
        libc.so.6 | libm.so.6 | ld-linux*.so.*) package=libc6 ;;
        libstdc++.so.6) package=libstdc++6 ;;
        libgcc_s.so.1) package=libgcc-s1 ;;
        *) echo "a program needs $library, which this test does not know" >&2
          exit 1 ;;
      esac
      grep -q "$package" <<<"$depends" ||
        { echo "the programs need $library, the package does not depend on $package" >&2
          exit 1; }
    done
    echo "  needs: $(echo $needed)"
    ;;
  *)
    echo "usage: installed_games_test.sh install|deb BUILD_DIR" >&2
    exit 2
    ;;
esac

status=0
app_domain=example.c_seed_3fe3b758
expected=("share/doc/console-games/copyright"
  "share/doc/console-games/changelog$compressed")
for entry in "${first_screens[@]}"; do
  program=${entry%%|*}
  expected+=("games/$program" "share/man/man6/$program.6$compressed"
    "share/applications/$app_domain.$program.desktop"
    "share/metainfo/$app_domain.$program.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$program.svg")
  for size in 16 22 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x$size/apps/$program.png")
  done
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

# The desktop entries and the metadata as the freedesktop.org tools read
# them: any error or warning fails (appstreamcli's remarks are shown).
for entry in "$root"/share/applications/*.desktop; do
  remarks=$(desktop-file-validate "$entry" 2>&1) || true
  if [ -n "$remarks" ]; then
    echo "desktop-file-validate: $remarks" >&2
    status=1
  fi
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ -f "$root/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
    { echo "$(basename "$entry") names icon \"$icon\", which is not installed" >&2
      status=1; }
done
echo "desktop-file-validate: $(ls "$root"/share/applications | wc -l) entries" \
  "without an error or a warning"
validation=0
appstreamcli validate-tree --pedantic --no-net "$root/.." \
  >"$scratch/appstream.log" 2>&1 || validation=$?
if [ $validation -ne 0 ] || grep -q '^ *[EW]:' "$scratch/appstream.log"; then
  echo "appstreamcli finds fault with the metadata:" >&2
  status=1
fi
cat "$scratch/appstream.log"
exit $status
