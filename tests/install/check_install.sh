#!/bin/sh
# Installs the program into a fresh temporary prefix and checks what a
# desktop needs to list and start it: a valid desktop entry, the icon it
# names in every hicolor size, and the program its Exec line starts; what
# software centres show of it (the AppStream metainfo, valid, of this
# version, pointing at the installed entry and program); and the copyright
# file and changelog beside it.
#   check_install.sh BUILD_DIR CONFIG APP_ID VERSION RELEASE_DATE SCREENSHOTS_DIR DEFAULTS_CFG
# DEFAULTS_CFG is the second title's defaults fixture: the config written
# without a display has as many lines.
set -eu

build=$1
config=$2
app_id=$3
version=$4
release_date=$5
screenshots=$6
defaults_cfg=$7

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

command -v desktop-file-validate >/dev/null 2>&1 ||
  fail "desktop-file-validate is missing (Debian package desktop-file-utils)"
command -v appstreamcli >/dev/null 2>&1 ||
  fail "appstreamcli is missing (Debian package appstream)"

prefix=$(mktemp -d "${TMPDIR:-/tmp}/tarnex-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT INT TERM

if [ -n "$config" ]; then
  cmake --install "$build" --prefix "$prefix" --config "$config" >/dev/null
else
  cmake --install "$build" --prefix "$prefix" >/dev/null
fi

entry=$prefix/share/applications/$app_id.desktop
[ -f "$entry" ] || fail "no desktop entry at share/applications/$app_id.desktop"

# Errors and warnings fail; hints (advice on optional keys) are only shown.
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
if printf '%s\n' "$report" | grep -E ': (error|warning): ' >/dev/null; then
  fail "desktop-file-validate: $report"
fi
[ -z "$report" ] || printf '%s\n' "$report"

# The value of a key in the [Desktop Entry] group.
value() {
  sed -n '/^\[Desktop Entry\]/,/^\[/p' "$entry" | sed -n "s/^$1=//p" | head -n 1
}

for key in Type Name GenericName Comment Categories Keywords Icon Exec Terminal; do
  [ -n "$(value "$key")" ] || fail "the desktop entry has no $key"
done
[ "$(value Type)" = Application ] || fail "Type is '$(value Type)', not Application"
[ "$(value Terminal)" = false ] || fail "Terminal is '$(value Terminal)', not false"
case ";$(value Categories)" in
  *";Qt;"*) ;;
  *) fail "Categories '$(value Categories)' do not include Qt" ;;
esac

# The icon is named by its theme name, so the desktop finds it in the hicolor
# theme at the size it needs.
icon=$(value Icon)
case "$icon" in
  */* | *.png | *.svg | *.xpm) fail "Icon '$icon' is a path or file name, not a theme name" ;;
esac
[ "$icon" = "$app_id" ] || fail "Icon '$icon' is not the application id '$app_id'"

# Width and height of a PNG file, from its header.
png_size() {
  od -An -tu1 -j16 -N8 "$1" |
    awk '{ printf "%dx%d", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }'
}

for n in 16 24 32 48 64 128 256; do
  file=$prefix/share/icons/hicolor/${n}x${n}/apps/$icon.png
  [ -f "$file" ] || fail "no icon at share/icons/hicolor/${n}x${n}/apps/$icon.png"
  [ "$(od -An -c -j1 -N3 "$file" | tr -d ' ')" = PNG ] || fail "$file is not a PNG picture"
  [ "$(png_size "$file")" = "${n}x${n}" ] ||
    fail "$file is $(png_size "$file"), not ${n}x${n}"
done
svg=$prefix/share/icons/hicolor/scalable/apps/$icon.svg
[ -f "$svg" ] || fail "no scalable icon at share/icons/hicolor/scalable/apps/$icon.svg"
grep -q '<svg' "$svg" || fail "$svg is not an SVG drawing"

# The program named by Exec (its first word), in the installed bin folder:
# the entry names it without a path, so it is found on the PATH there.
program=$(value Exec | cut -d' ' -f1)
case "$program" in
  /*) fail "Exec names '$program' by a path; the installed program is found on the PATH" ;;
esac
[ -f "$prefix/bin/$program" ] || fail "Exec names '$program', which is not in bin/"
[ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"

# The metainfo: valid without looking anything up on the network (errors and
# warnings fail; infos and pedantic notes are only shown).
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
[ -f "$metainfo" ] || fail "no metainfo at share/metainfo/$app_id.metainfo.xml"
report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $report"
printf '%s\n' "$report"

# The text of every <TAG> element of the metainfo, one a line.
elements() {
  tr '\n' ' ' <"$metainfo" | grep -o "<$1[ >][^<]*" | sed 's/^[^>]*>//; s/^ *//; s/ *$//'
}
# The value of attribute NAME of the first <TAG> element of the metainfo.
attribute() {
  tr '\n' ' ' <"$metainfo" | grep -o "<$1 [^>]*>" | head -n 1 | sed -n "s/.* $2=\"\([^\"]*\)\".*/\1/p"
}

[ "$(elements id)" = "$app_id" ] || fail "metainfo id '$(elements id)' is not '$app_id'"
[ "$(elements launchable)" = "$app_id.desktop" ] ||
  fail "metainfo launchable '$(elements launchable)' is not the desktop entry $app_id.desktop"
[ "$(elements binary)" = "$program" ] ||
  fail "metainfo provides binary '$(elements binary)', the desktop entry starts '$program'"
[ "$(elements project_license)" = MIT ] || fail "project_license is '$(elements project_license)'"
[ "$(elements metadata_license)" = CC0-1.0 ] || fail "metadata_license is '$(elements metadata_license)'"
[ "$(attribute release version)" = "$version" ] ||
  fail "the newest metainfo release is '$(attribute release version)', the build is $version"
[ "$(attribute release date)" = "$release_date" ] ||
  fail "the newest metainfo release is dated '$(attribute release date)', not $release_date"
[ -n "$(attribute content_rating type)" ] || fail "the metainfo has no content rating"

# Screenshots: https addresses of pictures that the project keeps.
shots=$(elements image)
[ "$(printf '%s\n' "$shots" | grep -c .)" -ge 2 ] || fail "fewer than two screenshots: $shots"
for url in $shots; do
  case "$url" in
    https://*) ;;
    *) fail "screenshot '$url' is not an https address" ;;
  esac
  [ -f "$screenshots/${url##*/}" ] || fail "screenshot '$url' names no picture in docs/screenshots"
done

# The copyright file in the machine-readable format, and the changelog whose
# newest entry is this version, in the one folder of share/doc, named after
# the package.
[ "$(ls "$prefix/share/doc" | wc -l)" -eq 1 ] ||
  fail "share/doc holds '$(ls "$prefix/share/doc" | tr '\n' ' ')', not one package's folder"
package=$(ls "$prefix/share/doc")
doc=$prefix/share/doc/$package
[ -f "$doc/copyright" ] || fail "no copyright file at share/doc/$package/copyright"
head -n 1 "$doc/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "share/doc/$package/copyright is not in the machine-readable format 1.0"
grep -q '^License: Expat$' "$doc/copyright" || fail "share/doc/$package/copyright names no Expat (MIT) licence"
[ -f "$doc/changelog.gz" ] || fail "no changelog at share/doc/$package/changelog.gz"
newest=$(gzip -dc "$doc/changelog.gz" | head -n 1)
[ "$newest" = "$package ($version) unstable; urgency=medium" ] ||
  fail "the changelog's newest entry is '$newest', the build is $version"

# The command line: the manual page and bash completion where man and bash
# look for them, a config written without a display, and the windows found in
# their module when the program starts without a command.
man=$prefix/share/man/man1/$program.1.gz
[ -f "$man" ] || fail "no manual page at share/man/man1/$program.1.gz"
gzip -dc "$man" | head -n 1 | grep -q '^\.TH TARNEX-CONFIG 1 ' || fail "$man is not the program's manual page"
completion=$prefix/share/bash-completion/completions/$program
[ -f "$completion" ] || fail "no bash completion at share/bash-completion/completions/$program"
bash -n "$completion" || fail "$completion is not valid bash"
lines=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$program" write - | wc -l) ||
  fail "bin/$program write - failed without a display"
expected_lines=$(wc -l <"$defaults_cfg")
[ "$expected_lines" -gt 0 ] || fail "no lines in $defaults_cfg"
[ "$lines" -eq "$expected_lines" ] || fail "bin/$program write - wrote $lines lines, not $expected_lines"
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$prefix/bin/$program" >/dev/null 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "bin/$program without a command ended with status $status instead of showing its windows"

echo "installed: bin/$program, share/applications/$app_id.desktop, icons $icon," \
  "share/metainfo/$app_id.metainfo.xml ($version, $release_date), share/doc/$package"
