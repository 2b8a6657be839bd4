#!/usr/bin/env bash
# The desktop install: `cmake --install` of this build into a fresh prefix (with a blank in its
# path, as home folders may have) puts everything where the XDG conventions look, and the
# installed game starts from there, from another working folder, on the content it installed.
set -u
cmake=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix="$work/my games"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install failed: $(cat "$work/install.log")"

[ -x "$prefix/bin/wrenchly" ] || fail "no bin/wrenchly"
content="$prefix/share/games/wrenchly/content"
[ -f "$content/Localization/English.txt" ] && [ -f "$content/cheats/cheat_panel.json" ] || fail "the content is not in $content"
for size in 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/wrenchly.png"
  [ -f "$icon" ] || fail "no $size-pixel icon"
  # The PNG header: the signature, then the IHDR chunk with the width and the height.
  dims=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')
  [ "$dims" = "0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))" ] || fail "the $size-pixel icon is $dims"
done
entry="$prefix/share/applications/wrenchly.desktop"
[ -f "$entry" ] || fail "no desktop entry"
grep -qx "Exec=\"$prefix/bin/wrenchly\"" "$entry" || fail "the desktop entry does not start the installed game: $(grep Exec "$entry")"
grep -qx "Icon=wrenchly" "$entry" || fail "the desktop entry does not name the icon"
grep -qx "Type=Application" "$entry" || fail "the desktop entry is not an application"
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (tools/install-deps installs it)"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"

mkdir "$work/elsewhere"
cd "$work/elsewhere" || fail "no working folder"
env -u WRENCHLY_CONTENT "$prefix/bin/wrenchly" --headless --frames 120 --seed 1 --data-dir "$work/data" \
  2>"$work/run.log" || fail "the installed game did not run: $(tail -5 "$work/run.log")"
grep -qF "Content folder: $content" "$work/run.log" || fail "the installed game did not use its own content: $(grep 'Content folder' "$work/run.log")"
if grep -q '^\[error\]' "$work/run.log"; then fail "the installed game logged errors: $(grep '^\[error\]' "$work/run.log")"; fi
[ -f "$work/data/Wrenchly.dat" ] || fail "the installed game saved nothing in its data folder"
echo "ok"
