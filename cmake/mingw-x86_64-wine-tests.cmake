# Cross-compiles the tests that speak only the platform's API for 64-bit Windows and runs them
# under Wine. The tests use std::thread and std::mutex, which MinGW's libstdc++ offers only in its
# POSIX thread model.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-x86_64.cmake)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)

# CTest starts every test executable through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
