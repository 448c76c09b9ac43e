#!/usr/bin/env bash
# Runs one Windows program of a cross build under Wine, as CTest's emulator.
# scripts/windows/test.sh sets up the Wine prefix and the display.
#
# Qt Test on Windows sends its report to the debugger rather than to a
# redirected output, which under Wine has no console: a suite (tst_*.exe)
# writes it to a file instead, printed here when the suite ends.
set -uo pipefail
wine=${QUIRSEL_WINE:-wine}
# Wine keeps the Unix QT_* variables (the tests' QT_QPA_PLATFORM and
# QT_SCALE_FACTOR) from Windows programs and hands on WINEQT_* ones as QT_*.
for name in $(compgen -e); do
    case $name in
    QT_*) export "WINE$name=${!name}" ;;
    esac
done
case "$(basename "$1")" in
tst_*.exe)
    report=$(mktemp -p . .wine-report.XXXXXX)
    "$wine" "$@" -o "$(basename "$report"),txt"
    status=$?
    cat "$report"
    rm -f "$report"
    exit $status
    ;;
esac
exec "$wine" "$@"
