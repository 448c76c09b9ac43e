#!/usr/bin/env bash
# Runs the site in Debian's headless Chromium, driven by npm's puppeteer-core
# (bench/web/, pinned by its package-lock.json; never a browser of its own):
#
#   scripts/web/browser.sh test    the offline test (node --test)
#   scripts/web/browser.sh bench   the make web-bench table
#
# Installs chromium (and Node with npm where missing) through
# scripts/install-deps.sh, and the locked packages into bench/web/node_modules
# when the lock changed since.
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
bench=$repo/bench/web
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

stamp=$bench/node_modules/.quirsel-lock
if ! cmp -s "$bench/package-lock.json" "$stamp" 2>/dev/null; then
    (cd "$bench" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund)
    cp "$bench/package-lock.json" "$stamp"
fi

chromium --version 2>/dev/null | head -n 1 || true
if [ "$1" = test ]; then
    node --test "$bench/site.test.mjs" "$bench/offline.test.mjs"
else
    node "$bench/bench.mjs"
fi
