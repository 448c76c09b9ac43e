#!/usr/bin/env bash
# Runs the benchmark. Without a desktop it runs under a virtual X server, so
# that start-up is also measured with the xcb platform; the runner skips the
# xcb rows by itself when no X server answers.
set -euo pipefail
bench="$1"
shift
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$bench" "$@"
fi
exec "$bench" "$@"
