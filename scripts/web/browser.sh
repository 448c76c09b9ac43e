#!/usr/bin/env bash
# Runs the site in Debian's headless Chromium, driven by npm's puppeteer-core
# (with axe-core, pinned by the repository's package-lock.json; never a
# browser of its own):
#
#   scripts/web/browser.sh test    the site's tests, its offline test and the
#                                  page's tests (tests/web/, node --test);
#                                  screenshots into build-web/screenshots/
#   scripts/web/browser.sh bench   the make web-bench table
#
# Installs chromium (and Node with npm where missing) through
# scripts/install-deps.sh, and the locked packages into node_modules/ when
# the lock changed since. JOBS: the test files run at once (default 4).
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
case "${1:-}" in
test | bench) ;;
*)
    echo "usage: $0 test|bench" >&2
    exit 2
    ;;
esac

extra=(chromium)
# Node and npm from Debian, unless a Node with its own npm is installed.
command -v node >/dev/null 2>&1 || extra+=(nodejs)
command -v npm >/dev/null 2>&1 || extra+=(npm)
"$repo/scripts/install-deps.sh" "${extra[@]}"

stamp=$repo/node_modules/.quirsel-lock
if ! cmp -s "$repo/package-lock.json" "$stamp" 2>/dev/null; then
    (cd "$repo" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund)
    cp "$repo/package-lock.json" "$stamp"
fi

chromium --version 2>/dev/null | head -n 1 || true
if [ "$1" = test ]; then
    rm -rf "$repo/build-web/screenshots"
    QUIRSEL_SCREENSHOTS="$repo/build-web/screenshots" QUIRSEL_CHROMIUM="$(command -v chromium)" \
        node --test --test-concurrency="${JOBS:-4}" \
        "$repo/tests/web/tst_site.mjs" "$repo/tests/web/tst_offline.mjs" "$repo/tests/web/tst_page.mjs" "$repo/tests/web/tst_rules.mjs"
else
    QUIRSEL_CHROMIUM="$(command -v chromium)" node "$repo/bench/web/bench.mjs"
fi
