# Cross builds for another Debian architecture with Debian's multiarch: that
# architecture's compilers (crossbuild-essential-<arch>), its Qt and
# GoogleTest (qt6-base-dev:<arch>, libgtest-dev:<arch>), and this machine's
# Qt tools (moc, rcc, uic) through this machine's own qt6-base-dev.
# Included by the toolchain files beside it, each of which sets
# QUIRSEL_DEB_HOST_ARCH, QUIRSEL_TRIPLET and CMAKE_SYSTEM_PROCESSOR first.
# Programs the build runs (the icon renderer) and the tests run through
# qemu-user-static and binfmt_misc, as any program of this machine: CMake
# runs a target's programs only where it is given an emulator, and the one
# given here, env, simply starts them.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${QUIRSEL_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${QUIRSEL_TRIPLET}-g++)
# Multiarch: the target's libraries and CMake packages are found in
# /usr/lib/<triplet>, beside this machine's.
set(CMAKE_LIBRARY_ARCHITECTURE ${QUIRSEL_TRIPLET})
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env)
find_program(QUIRSEL_CROSS_PKG_CONFIG ${QUIRSEL_TRIPLET}-pkg-config)
if(QUIRSEL_CROSS_PKG_CONFIG)
    set(PKG_CONFIG_EXECUTABLE ${QUIRSEL_CROSS_PKG_CONFIG})
endif()

# This machine's Qt, for its tools.
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
                OUTPUT_VARIABLE quirsel_build_triplet OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${quirsel_build_triplet}/cmake)
