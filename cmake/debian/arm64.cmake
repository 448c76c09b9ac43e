# Debian arm64 (64-bit ARM: Raspberry Pi OS 64-bit, ARM laptops and boards).
set(QUIRSEL_DEB_HOST_ARCH arm64)
set(QUIRSEL_TRIPLET aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
