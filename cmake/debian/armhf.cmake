# Debian armhf (32-bit ARMv7 with hardware floating point: Raspberry Pi OS 32-bit).
set(QUIRSEL_DEB_HOST_ARCH armhf)
set(QUIRSEL_TRIPLET arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR arm)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
