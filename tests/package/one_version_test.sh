#!/usr/bin/env bash
# The package has one version, the project's: the changelog's latest entry,
# every manual page's footer, every AppStream file's latest release and the
# README's package name all give it.
#   one_version_test.sh VERSION SOURCE_DIR
set -uo pipefail
version=$1
source_dir=$2
status=0
differs() {
  echo "$1 gives version \"$2\", the project's is $version" >&2
  status=1
}
latest=$(sed -n '1s/^console-games (\([^)]*\)).*/\1/p' "$source_dir/packaging/changelog")
[ "$latest" = "$version" ] || differs packaging/changelog "$latest"
for page in "$source_dir"/docs/*.6; do
  footer=$(sed -n '1s/^\.TH .*"console-games \([^"]*\)".*/\1/p' "$page")
  [ "$footer" = "$version" ] || differs "docs/$(basename "$page")" "$footer"
done
for metainfo in "$source_dir"/packaging/*.metainfo.xml.in; do
  [ -e "$metainfo" ] || continue
  release=$(grep -o -m1 '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
  [ "$release" = "$version" ] || differs "packaging/$(basename "$metainfo")" "$release"
done
readme=$(grep -o 'console-games_[^_]*_' "$source_dir/README.md" | sort -u)
[ "$readme" = "console-games_${version}_" ] || differs README.md "$readme"
[ $status -eq 0 ] && echo "the changelog, the manual pages, the AppStream files" \
  "and the README all give version $version"
exit $status
