# Shared by the mingw-w64 toolchain files, which set RONDALIN_MINGW_TRIPLET.
set(CMAKE_C_COMPILER ${RONDALIN_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RONDALIN_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${RONDALIN_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${RONDALIN_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything linked in, the C++ runtime and winpthreads too: the executable
# needs no DLL beyond Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
