#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a bounded time, starting
# from its committed corpus, and prints the executions made and any crash.
# usage: scripts/checks/run-fuzzers.sh BUILD_DIR SECONDS_PER_TARGET
set -uo pipefail
build=$1
seconds=$2
source=$(cd "$(dirname "$0")/../.." && pwd)
status=0
printf '%-16s %12s %10s  %s\n' target executions seconds result
for binary in "$build"/fuzz/fuzz_*; do
    [ -x "$binary" ] || continue
    target=${binary##*/fuzz_}
    work="$build/fuzz-work/$target"
    mkdir -p "$work/corpus" "$work/artifacts"
    log="$work/log.txt"
    "$binary" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=4096 \
        -artifact_prefix="$work/artifacts/" "$work/corpus" "$source/fuzz/corpus/$target" >"$log" 2>&1
    rc=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    if [ $rc -eq 0 ]; then
        result=ok
    else
        result="FAILED (exit $rc): $(ls "$work/artifacts" | head -n 1) — see $log"
        status=1
    fi
    printf '%-16s %12s %10s  %s\n' "$target" "${runs:-?}" "$seconds" "$result"
done
exit $status
