# Cross build for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads flavour, which
# std::thread and std::mutex need). Programs built here run under Wine (scripts/wine-run),
# which CTest and the build's test discovery use as the emulator.
#
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SPINDREL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SPINDREL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SPINDREL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${SPINDREL_MINGW_TRIPLE}-windres)

# Libraries come from the MinGW tree only; header-only packages (CLI11, nlohmann-json,
# tinygltf, stb) and their CMake files are shared with the host, so packages and headers are
# looked up in both.
set(CMAKE_FIND_ROOT_PATH /usr/${SPINDREL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# One self-contained .exe: the C++ and threads runtimes are linked in, so neither Wine nor a
# Windows user needs MinGW's DLLs beside the program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
