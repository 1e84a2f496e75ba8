# Cross build for 64-bit Windows with Debian's mingw-w64, posix thread model
# (the win32 one has no std::thread or std::mutex with GCC 12).
# cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake [-DPENDOLUX_WINDOWS_PREFIX=folder]
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

# Libraries built for Windows (libpng, GoogleTest) live in this prefix.
set(PENDOLUX_WINDOWS_PREFIX "" CACHE PATH "Prefix of the libraries built for Windows")
set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${PENDOLUX_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)  # static only: no DLL beside any program
set(ZLIB_USE_STATIC_LIBS ON)  # libz.a, not the import library libz.dll.a

# Every program carries its C and C++ runtime and the threads library: it
# needs no DLL beyond those of the system.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests run under Wine, in a prefix of the build folder with one wineserver
# kept running between them (scripts/wine-run.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh ${CMAKE_BINARY_DIR}/wine-prefix)
