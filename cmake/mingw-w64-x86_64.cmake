# Cross-building for 64-bit Windows with Debian's mingw-w64 (package g++-mingw-w64-x86-64):
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The engine and the program then build against mingw's own <windows.h> and <ddraw.h> and link
# the system's DirectDraw; the platform layer of this project is left out.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZAN_MINGW_PREFIX x86_64-w64-mingw32)
# The plain names are the distribution's default flavour (win32 threads); the program has one
# thread and needs no other.
set(CMAKE_C_COMPILER ${ZAN_MINGW_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${ZAN_MINGW_PREFIX}-g++)
set(CMAKE_RC_COMPILER ${ZAN_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZAN_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs carry the C and C++ runtimes inside them, so that they run without mingw's DLLs
# beside them (on Windows or under Wine).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
