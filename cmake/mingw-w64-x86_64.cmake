# Cross-builds for x86-64 Windows with mingw-w64 (Debian's g++-mingw-w64-x86-64); the
# programs built this way run on Linux under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triplet x86_64-w64-mingw32)
find_program(CMAKE_CXX_COMPILER NAMES ${triplet}-g++-posix ${triplet}-g++ REQUIRED)
# GoogleTest's project enables C as well, when it is built with the tests.
find_program(CMAKE_C_COMPILER NAMES ${triplet}-gcc-posix ${triplet}-gcc)
find_program(CMAKE_RC_COMPILER NAMES ${triplet}-windres)
# The target's strip, for the packages (CPACK_STRIP_FILES) and `cmake --install --strip`.
find_program(CMAKE_STRIP NAMES ${triplet}-strip)

include("${CMAKE_CURRENT_LIST_DIR}/cross-root.cmake")

# The programs run under Wine through scripts/wine-run, which readies the suite's Wine prefix
# on its first start: the tests as they are listed and run, and the tour.
find_program(WINE_EXECUTABLE NAMES wine64 wine)
if(WINE_EXECUTABLE)
    get_filename_component(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run" ABSOLUTE)
endif()
