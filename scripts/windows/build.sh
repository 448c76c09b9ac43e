#!/usr/bin/env bash
# Cross-builds Quirsel for 64-bit Windows: scripts/windows/build.sh HOST_BUILD WIN_BUILD [JOBS]
# HOST_BUILD is a finished build for this machine (its icon renderer draws
# the Windows icon); the Windows build, the zip and the installer go to
# WIN_BUILD. Qt comes from scripts/windows/build-qt.sh (built once, cached).
set -euo pipefail

here=$(cd "$(dirname "$0")/../.." && pwd)
host_build=$(cd "$1" && pwd)
win_build=$2
jobs=${3:-$(nproc 2>/dev/null || echo 2)}

"$here/scripts/install-deps.sh" g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix \
    ninja-build nsis zip fonts-liberation googletest

# Every time in the files (the exe's header, the embedded fonts' entries,
# the zip's and the installer's file times) is the last commit's, unless
# SOURCE_DATE_EPOCH says otherwise: the linker and rcc read it too.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$here" log -1 --format=%ct 2>/dev/null || stat -c %Y "$here/data/changelog")
fi
export SOURCE_DATE_EPOCH

deb_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
export QUIRSEL_QT_WIN64=${QUIRSEL_QT_WIN64:-$HOME/.cache/quirsel/qt-${deb_version%%+*}-win64}
QT_JOBS=${QT_JOBS:-$jobs} "$here/scripts/windows/build-qt.sh"

"$QUIRSEL_QT_WIN64/bin/qt-cmake" -S "$here" -B "$win_build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DQt6HostInfo_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt6HostInfo \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$here/cmake/windows/mingw-w64-x86_64.cmake" \
    -DQUIRSEL_HOST_BUILD="$host_build"
# A build folder last built at another time goes again through what carries
# the time (the program's link and rcc's resources), so that it gives the
# bytes a clean build of this commit gives.
stamp=$win_build/source-date-epoch
if [ "$(cat "$stamp" 2>/dev/null)" != "$SOURCE_DATE_EPOCH" ]; then
    rm -f "$win_build/quirsel.exe" "$win_build"/.rcc/qrc_*.cpp
fi
# The zip and the installer packed with another code-signing certificate,
# or without one, than the environment names now are packed again.
signer=$("$here/scripts/release/codesign.sh" status)
signer_stamp=$win_build/code-signer
if [ "$(cat "$signer_stamp" 2>/dev/null)" != "$signer" ]; then
    rm -f "$win_build"/quirsel-*-win64.zip "$win_build"/quirsel-*-win64-setup.exe
fi
cmake --build "$win_build" -j "$jobs"
cmake --build "$win_build" -j "$jobs" --target windows-packages
echo "$SOURCE_DATE_EPOCH" > "$stamp"
printf '%s\n' "$signer" > "$signer_stamp"
ls -l "$win_build"/quirsel-*-win64.zip "$win_build"/quirsel-*-win64-setup.exe
