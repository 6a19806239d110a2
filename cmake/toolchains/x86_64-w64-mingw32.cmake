# SPDX-License-Identifier: MIT
# Windows x86-64 with Debian's MinGW-w64, posix thread model: the win32 model lacks std::thread
# and friends, which GoogleTest needs. Qt for Windows and GoogleTest for MinGW (built and cached
# by scripts/windows/build-qtbase.sh and build-googletest.sh) are found through the windows
# preset's CMAKE_PREFIX_PATH and CMAKE_FIND_ROOT_PATH, which it takes from the environment's
# WHEELLOAD_WINDOWS_QT and WHEELLOAD_WINDOWS_GTEST; scripts/windows/cross-build.sh sets them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests built here run under wine.
# wine64 itself: the wine wrapper nags about a missing 32-bit wine on every start.
find_program(WINE_EXECUTABLE NAMES wine64 wine PATHS /usr/lib/wine)
if(WINE_EXECUTABLE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE_EXECUTABLE})
endif()
