#!/usr/bin/env bash
# The installation as a user meets it: `cmake --install` into a scratch
# prefix; the installed programs started from an empty folder with a scratch
# HOME, where the first start makes the user's folder and the second says
# nothing; the installed manual pages rendered; and the Debian package that
# CPack makes, with what it holds, clean to lintian --pedantic.
#   tools/install_check.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?the build folder}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "install check: $*" >&2
  exit 1
}

files=(WINNGNOS.TXT PRETEST.TXT Drawstat.asp Drawstat.doc Drawstat.hlp Order.frm DrawLogo.BMP)
programs=(drawstat)
[ -x "$build/drawstat-report" ] && programs+=(drawstat-report)

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

# From an empty folder, with a HOME of its own.
mkdir "$work/home" "$work/start"
cd "$work/start"
export HOME=$work/home
unset XDG_DATA_HOME
folder=$HOME/.local/share/drawstat
keys='{Enter}8{Esc}x'  # past the logo, then quit
"$prefix/bin/drawstat" --display=headless --keys="$keys" 2>"$work/err" || fail "the first start ended with status $?: $(cat "$work/err")"
said="drawstat: made $folder with the installation files from $prefix/share/drawstat"
[ "$(cat "$work/err")" = "$said" ] || fail "the first start said \"$(cat "$work/err")\", not \"$said\""
for f in "${files[@]}"; do
  [ -f "$folder/$f" ] || fail "the first start did not copy $f into $folder"
done
[ -f "$folder/WINUMS.DTA" ] || fail "the program did not run in $folder (no WINUMS.DTA there)"
"$prefix/bin/drawstat" --display=headless --keys="$keys" 2>"$work/err" || fail "the second start ended with status $?"
[ ! -s "$work/err" ] || fail "the second start said \"$(cat "$work/err")\""
[ -z "$(ls -A)" ] || fail "the start folder got files: $(ls -A)"
if [ -x "$prefix/bin/drawstat-report" ]; then
  "$prefix/bin/drawstat-report" counts 1 >"$work/out" 2>"$work/err" || fail "drawstat-report counts 1: $(cat "$work/err")"
  grep -q '^Selection 1: ALL WINNING NUMBERS\.$' "$work/out" || fail "drawstat-report counts 1 printed: $(head -3 "$work/out")"
fi

# The manual pages, rendered as man shows them, with groff's warnings on.
for program in "${programs[@]}"; do
  page=''
  for candidate in "$prefix/share/man/man1/$program.1" "$prefix/share/man/man1/$program.1.gz"; do
    [ -f "$candidate" ] && page=$candidate
  done
  [ -n "$page" ] || fail "no manual page $program(1) installed"
  MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings=w -l "$page" >"$work/out" 2>"$work/err" || fail "man -l $page failed"
  [ ! -s "$work/err" ] || fail "man -l $page warns: $(cat "$work/err")"
  grep -q "^NAME" "$work/out" || fail "man -l $page shows no NAME section"
done
for program in "${programs[@]}"; do
  [ -f "$prefix/share/bash-completion/completions/$program" ] || fail "no bash completion for $program installed"
done

# The Debian package, made in a folder of its own.
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || fail "cpack -G DEB: $(tail -5 "$work/cpack.log")"
package=$(ls "$work/package"/*.deb)
dpkg-deb -c "$package" | awk '{ print $NF }' >"$work/contents"
wanted=()
for program in "${programs[@]}"; do
  wanted+=("./usr/bin/$program" "./usr/share/man/man1/$program.1.gz" "./usr/share/bash-completion/completions/$program")
done
for f in "${files[@]}"; do wanted+=("./usr/share/drawstat/$f"); done
wanted+=(./usr/share/doc/drawstat/copyright ./usr/share/doc/drawstat/changelog.gz)
for path in "${wanted[@]}"; do
  grep -qxF "$path" "$work/contents" || fail "$(basename "$package") lacks $path"
done
dpkg-deb -f "$package" Depends | grep -q libc6 || fail "$(basename "$package") names no shared-library dependencies"
# libpng and terminfo are opened at run time: no linked library names them.
for library in libpng libtinfo; do
  dpkg-deb -f "$package" Depends | grep -q "$library" || fail "$(basename "$package") does not depend on $library"
done
# lintian sees RELRO, BIND_NOW, fortified calls and a .comment section; the
# stack protector is seen by its calls.
dpkg-deb -x "$package" "$work/unpacked"
for program in "${programs[@]}"; do
  readelf --dyn-syms -W "$work/unpacked/usr/bin/$program" | grep -c __stack_chk_fail >/dev/null ||
    fail "$program in $(basename "$package") is built without the stack protector"
done
# Every tag counts, down to the pedantic ones; the package's own overrides
# (package/lintian-overrides) say why they hold.
lintian_note="lintian --pedantic finds nothing"
if command -v lintian >/dev/null; then
  lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$package" >"$work/lintian" 2>&1 ||
    fail "lintian --pedantic on $(basename "$package"): $(grep -v 'running with root privileges' "$work/lintian")"
else
  lintian_note="lintian skipped: it is not installed (apt-get install lintian)"
fi
echo "install check: $lintian_note"
echo "install check: $(basename "$package") holds ${#wanted[@]} files as it should; the installed programs run from an empty folder"
