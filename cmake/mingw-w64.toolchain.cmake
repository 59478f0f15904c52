# Cross-building for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix: the
# variant with the C++ threads library, which Qt needs).
#
# By default programs are linked statically, so that the core's tests run without the
# compiler's DLLs (under Wine, or copied to a Windows machine). The whole program and the
# libraries it ships with (-DIZV_MINGW_SHARED_RUNTIME=ON) share one C++ runtime instead: Qt's
# DLLs and the programs load the same libstdc++-6.dll, libgcc_s_seh-1.dll and
# libwinpthread-1.dll, which the installer puts beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# The SDK's prefixes (scripts/windows-sdk.sh) come in through CMAKE_PREFIX_PATH, which is
# searched under these roots as given.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${IZV_WINDOWS_SDK_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# try_compile projects read this file again: hand them the same choices.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES IZV_MINGW_SHARED_RUNTIME IZV_WINDOWS_SDK_PREFIXES)
if(NOT IZV_MINGW_SHARED_RUNTIME)
    set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
endif()
find_program(IZV_WINE NAMES wine wine64)
if(IZV_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${IZV_WINE})
endif()
