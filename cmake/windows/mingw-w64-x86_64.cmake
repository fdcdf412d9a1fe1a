# Cross-builds for 64-bit Windows with Debian's mingw-w64 (the posix-threads variant, which
# has std::thread). Programs built with it run under Wine through run-under-wine.sh, so that
# CTest and test discovery work unchanged.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(zwirnel_mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${zwirnel_mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${zwirnel_mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${zwirnel_mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${zwirnel_mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The runtime goes into every program and library (Qt's, built with this file, too), so that
# no runtime library has to be found beside them and all agree on one way of linking it.
set(zwirnel_static_runtime "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT ${zwirnel_static_runtime})
set(CMAKE_SHARED_LINKER_FLAGS_INIT ${zwirnel_static_runtime})
set(CMAKE_MODULE_LINKER_FLAGS_INIT ${zwirnel_static_runtime})

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/run-under-wine.sh)
