#!/bin/sh
# Builds the Debian package with cpack into a fresh temporary folder and
# checks it: its version, the files a Debian package must carry (copyright
# file, changelog compressed without a name or time in its header) beside the
# desktop entry, the metainfo and the bash completion (with bash-completion
# recommended), and, where lintian is installed, that lintian
# finds no error in it. Lintian's warnings and notes are shown.
#   check_deb.sh BUILD_DIR CONFIG VERSION
# Exits 77 (skipped) where cpack cannot make a Debian package.
set -eu

build=$1
config=$2
version=$3

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

if ! command -v dpkg-deb >/dev/null 2>&1; then
  echo "dpkg-deb is missing (Debian package dpkg-dev): no Debian package to check"
  exit 77
fi

out=$(mktemp -d "${TMPDIR:-/tmp}/tarnex-deb.XXXXXX")
trap 'rm -rf "$out"' EXIT INT TERM

set -- --config "$build/CPackConfig.cmake" -G DEB -B "$out"
[ -z "$config" ] || set -- "$@" -C "$config"
cpack "$@" >"$out/cpack.log" 2>&1 || fail "cpack: $(cat "$out/cpack.log")"

[ "$(ls "$out"/*.deb | wc -l)" -eq 1 ] || fail "cpack made '$(ls "$out")', not one .deb"
deb=$(ls "$out"/*.deb)
package=$(dpkg-deb -f "$deb" Package)
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
  fail "the package's version is '$(dpkg-deb -f "$deb" Version)', the build is $version"

files=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
for file in \
  "./usr/bin/$package" \
  "./usr/share/doc/$package/copyright" \
  "./usr/share/doc/$package/changelog.gz"; do
  printf '%s\n' "$files" | grep -qx "$file" || fail "the package does not carry $file"
done
printf '%s\n' "$files" | grep -qx "./usr/share/bash-completion/completions/$package" ||
  fail "the package carries no bash completion where bash-completion loads it"
case ", $(dpkg-deb -f "$deb" Recommends), " in
  *", bash-completion, "*) ;;
  *) fail "the package does not recommend bash-completion (Recommends: $(dpkg-deb -f "$deb" Recommends))" ;;
esac
printf '%s\n' "$files" | grep -q '^\./usr/share/applications/.*\.desktop$' ||
  fail "the package carries no desktop entry"
printf '%s\n' "$files" | grep -q '^\./usr/share/metainfo/.*\.metainfo\.xml$' ||
  fail "the package carries no metainfo"

# The changelog as packaged: gzip at its best compression (XFL 2) with no file
# name and no time in the header (FLG 0, MTIME 0), newest entry this version.
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - "./usr/share/doc/$package/changelog.gz" >"$out/changelog.gz"
[ "$(od -An -tu1 -j3 -N6 "$out/changelog.gz" | tr -s ' ' | sed 's/^ //; s/ $//')" = "0 0 0 0 0 2" ] ||
  fail "changelog.gz is not compressed with gzip -9n"
newest=$(gzip -dc "$out/changelog.gz" | head -n 1)
[ "$newest" = "$package ($version) unstable; urgency=medium" ] ||
  fail "the changelog's newest entry is '$newest', the package is $version"

if ! command -v lintian >/dev/null 2>&1; then
  echo "lintian is missing (Debian package lintian): the package is not linted"
  exit 0
fi
report=$(lintian --fail-on error --display-info "$deb" 2>&1) || fail "lintian: $report"
if printf '%s\n' "$report" | grep '^E: ' >/dev/null; then
  fail "lintian: $report"
fi
printf '%s\n' "$report"
echo "packaged: $(basename "$deb"), lintian finds no error"
