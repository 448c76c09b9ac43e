# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix threads).
# Used both for building Qt and for building Quirsel against it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_quirsel_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${_quirsel_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_quirsel_mingw}-g++-posix)
set(CMAKE_RC_COMPILER  ${_quirsel_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${_quirsel_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
