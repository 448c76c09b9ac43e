#!/usr/bin/env bash
# Runs one Windows program of a cross build under Wine, as CTest's emulator.
# scripts/windows-test.sh sets up the Wine prefix and the display.
exec "${QUIRSEL_WINE:-wine}" "$@"
