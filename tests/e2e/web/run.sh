#!/usr/bin/env bash
# The browser tests (web_test.mjs) as one ctest test: exit status 77, which
# ctest counts as skipped, with the reason when something they need cannot
# be had (node, Chromium, the npm packages of package.json, a web build or
# emscripten to make one).
#
#   run.sh SITE DRAWSTAT DATA SPARE_BUILD
#
# SITE is the web build's site (build-web/site); where it is missing and
# emscripten is at hand, the site is built in SPARE_BUILD.
set -u
site=$1 drawstat=$2 data=$3 spare=$4
here=$(cd "$(dirname "$0")" && pwd)
skip() {
  echo "skipped: $*"
  exit 77
}

command -v node >/dev/null || skip "no node to run the browser tests"
chromium=${CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
if [ -z "$chromium" ] || [ ! -x "$chromium" ]; then skip "no Chromium (apt-get install chromium)"; fi
for package in playwright-core axe-core lighthouse; do
  [ -f "$here/node_modules/$package/package.json" ] || skip "no $package: run npm ci in tests/e2e/web"
done
# Debian's emscripten runs on Debian's node modules, whichever node runs it.
[ -d /usr/share/nodejs ] && export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

build=$(dirname "$site")
if [ -f "$build/build.ninja" ]; then
  cmake --build "$build" >"$spare.log" 2>&1 || skip "the web build in $build fails: see $spare.log"
elif [ ! -f "$site/drawstat.wasm" ]; then
  command -v emcmake >/dev/null || skip "no web build in $site and no emscripten to make one (apt-get install emscripten)"
  { emcmake cmake -S "$here/../../.." -B "$spare" -G Ninja && cmake --build "$spare"; } >"$spare.log" 2>&1 ||
    skip "the web build cannot be made here: see $spare.log"
  site=$spare/site
fi

cd "$here" && CHROMIUM=$chromium exec node web_test.mjs "$site" "$drawstat" "$data"
