# Shell functions for running Windows programs under Wine, sourced by the
# Windows scripts: a private Wine prefix and a private virtual X server.
#   wine_start PREFIX   makes (once) and starts the prefix and the display
#   wine_stop           ends Wine's server (writing its registry) and the display
#   wine_shows_menu EXE starts a Windows program on the display; true once its
#                       menu window (the one titled Form1) is mapped, within a
#                       minute; ends Wine's programs either way
#   wine_screenshots WIN_BUILD FOLDER
#                       every window of the Windows build as PNG, drawn by Qt's
#                       Windows platform with the font rasteriser the program
#                       chooses there, into WIN_BUILD/FOLDER
#   check WHAT CMD...   runs CMD and prints PASS or FAIL with WHAT; the
#                       checks' scripts count the failures in $failures

export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko install prompts (nothing here needs them), and no menu
# entries or file associations written into the host desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Debian's wine64 loader itself: the `wine` wrapper warns on every start
# that the 32-bit half is missing, which nothing here needs.
if [ -z "${QUIRSEL_WINE:-}" ]; then
    QUIRSEL_WINE=wine
    [ -x /usr/lib/wine/wine64 ] && QUIRSEL_WINE=/usr/lib/wine/wine64
fi
export QUIRSEL_WINE
# wine64 puts its server beside the loader; only the `wine` wrapper
# package links it into PATH.
if [ -z "${QUIRSEL_WINESERVER:-}" ]; then
    QUIRSEL_WINESERVER=wineserver
    [ -x /usr/lib/wine/wineserver ] && QUIRSEL_WINESERVER=/usr/lib/wine/wineserver
fi
export QUIRSEL_WINESERVER
_wine_xvfb_pid=

wine_start()
{
    export WINEPREFIX=$1
    mkdir -p "$WINEPREFIX"
    # A display of our own, whatever the machine has.
    local fd_file
    fd_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
    _wine_xvfb_pid=$!
    local i
    for i in $(seq 100); do
        [ -s "$fd_file" ] && break
        sleep 0.1
    done
    [ -s "$fd_file" ] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=:$(head -n 1 "$fd_file")
    rm -f "$fd_file"
    trap wine_stop EXIT
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Making a Wine prefix in $WINEPREFIX"
        "$QUIRSEL_WINE" wineboot --init >/dev/null 2>&1
        "$QUIRSEL_WINESERVER" -w
    fi
    # A crash ends the program with a report on the console, not a dialog
    # that waits for a click.
    "$QUIRSEL_WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
}

wine_stop()
{
    if [ -n "${WINEPREFIX:-}" ]; then
        "$QUIRSEL_WINESERVER" -k 2>/dev/null || true
        "$QUIRSEL_WINESERVER" -w 2>/dev/null || true
    fi
    if [ -n "$_wine_xvfb_pid" ]; then
        kill "$_wine_xvfb_pid" 2>/dev/null || true
        wait "$_wine_xvfb_pid" 2>/dev/null || true
        _wine_xvfb_pid=
    fi
}

wine_shows_menu()
{
    env -u QT_QPA_PLATFORM "$QUIRSEL_WINE" "$1" >/dev/null 2>&1 &
    local pid=$! shown=1 _
    for _ in $(seq 120); do
        if xwininfo -root -tree 2>/dev/null | grep -q '"Form1"'; then
            shown=0
            break
        fi
        sleep 0.5
    done
    "$QUIRSEL_WINESERVER" -k 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    "$QUIRSEL_WINESERVER" -w || true
    return $shown
}

wine_screenshots()
{
    rm -rf "${1:?}/$2"
    mkdir -p "$1/$2"
    # A relative folder: Wine maps the current folder, not a Unix path, to a
    # drive. Wine hands WINEQT_* variables to the program as QT_*.
    (cd "$1" && WINEQT_QPA_PLATFORM=windows:fontengine=freetype timeout 300 \
        "$QUIRSEL_WINE" ./quirsel-screenshots.exe "$2" >/dev/null)
}

failures=0
check() { # check DESCRIPTION COMMAND...
    local what=$1
    shift
    if "$@"; then
        echo "PASS: $what"
    else
        echo "FAIL: $what"
        failures=$((failures + 1))
    fi
}
