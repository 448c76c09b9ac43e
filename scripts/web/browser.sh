#!/usr/bin/env bash
# Runs the site's tests in three browser engines, each Debian's own, driven
# by npm packages pinned by the repository's package-lock.json (never a
# browser of their own): Chromium and Firefox ESR through puppeteer-core
# (DevTools protocol, WebDriver BiDi), WebKit through WebKitWebDriver and
# MiniBrowser with selenium-webdriver on a virtual X server of the test's
# own. tests/web/browsers.mjs says how.
#
#   scripts/web/browser.sh test    the site's tests and the page's
#                                  compatibility check (no browser), then the
#                                  page's and the offline tests in each engine
#                                  (node --test); screenshots into
#                                  build-web/screenshots/<engine>/
#   scripts/web/browser.sh bench   the make web-bench table (Chromium)
#
# ENGINE: the engines to test, "chromium", "firefox", "webkit" or a comma
# list (all three unless set). Installs the browsers, Xvfb, the locale
# sources (and Node with npm where missing) through scripts/install-deps.sh,
# and the locked packages into node_modules/ when the lock changed since.
# JOBS: the test files run at once (default 4). Prints each engine's version
# and the time its tests took.
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
case "${1:-}" in
test | bench) ;;
*)
    echo "usage: $0 test|bench" >&2
    exit 2
    ;;
esac

# WebKit: its driver and MiniBrowser (webkit2gtk-driver), the X server, and
# the locale sources from which the tests compile each browser language.
extra=(chromium firefox-esr webkit2gtk-driver xvfb xauth locales)
# Node and npm from Debian, unless a Node with its own npm is installed.
command -v node >/dev/null 2>&1 || extra+=(nodejs)
command -v npm >/dev/null 2>&1 || extra+=(npm)
"$repo/scripts/install-deps.sh" "${extra[@]}"

stamp=$repo/node_modules/.quirsel-lock
if ! cmp -s "$repo/package-lock.json" "$stamp" 2>/dev/null; then
    (cd "$repo" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund)
    cp "$repo/package-lock.json" "$stamp"
fi

if [ "$1" = bench ]; then
    chromium --version 2>/dev/null | head -n 1 || true
    QUIRSEL_CHROMIUM="$(command -v chromium)" node "$repo/bench/web/bench.mjs"
    exit 0
fi

export QUIRSEL_CHROMIUM="$(command -v chromium)"
rm -rf "$repo/build-web/screenshots"
# Without a browser: what site.sh made, and the page against the oldest
# browsers it supports (package.json's browserslist).
node --test --test-concurrency="${JOBS:-4}" "$repo/tests/web/tst_site.mjs" "$repo/tests/web/tst_compat.mjs"
# The tests that run in each engine, the engine a parameter of each.
engine_tests=(
    "$repo/tests/web/tst_offline.mjs"
    "$repo/tests/web/tst_page.mjs"
    "$repo/tests/web/tst_rules.mjs"
    "$repo/tests/web/tst_look.mjs"
)
IFS=', ' read -r -a engines <<<"${ENGINE:-chromium,firefox,webkit}"
summary=()
for engine in "${engines[@]}"; do
    version=$(ENGINE=$engine node "$repo/tests/web/browsers.mjs" versions)
    echo "== $version"
    start=$(date +%s)
    ENGINE=$engine QUIRSEL_SCREENSHOTS="$repo/build-web/screenshots" \
        node --test --test-concurrency="${JOBS:-4}" "${engine_tests[@]}"
    summary+=("$version: $(($(date +%s) - start)) s")
done
printf '%s\n' "${summary[@]}"
