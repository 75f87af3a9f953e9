# SPDX-FileCopyrightText: 2026 The Voltmere developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Windows x86-64 with Debian's MinGW-w64: the Qt-free libraries and their checks, run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Run through Debian's Wine (package wine64), so that CTest can run them.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
