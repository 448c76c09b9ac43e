#!/usr/bin/env bash
# The page's browser tests (tests/web/tst_page.mjs): Debian's chromium and
# Node from scripts/install-deps.sh, puppeteer-core and axe-core from the
# lock file in tests/web/ (npm ci; no browser is downloaded). Runs on the
# site in build-web/site/ after make web.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$repo"
missing=()
command -v chromium >/dev/null || missing+=(chromium)
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] || scripts/install-deps.sh "${missing[@]}"
site=build-web/site
[ -f "$site/quirsel-core.wasm" ] || { echo "no module in $site: run make web" >&2; exit 1; }
cd tests/web
if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts
fi
rm -rf "$repo/build-web/screenshots"
QUIRSEL_SITE="$repo/$site" QUIRSEL_SCREENSHOTS="$repo/build-web/screenshots" \
    QUIRSEL_CHROMIUM="$(command -v chromium)" node --test --test-concurrency="${JOBS:-4}" tst_page.mjs
