# The runner (tests/runner.h): runs each built program in a scratch folder, for the tests, the
# tour and the exercises' checks; no test framework. Built for Windows, it runs Windows
# programs, by default those beside it; its settings let a POSIX build run programs built
# elsewhere, such as a Windows build under an emulator.
if(WIN32)
    set(program_dir "")
    set(target_system windows)
    set(process_part tests/process_windows.cpp)
else()
    set(program_dir "${SUITE_BIN_DIR}")
    set(target_system posix)
    set(process_part tests/process_posix.cpp)
endif()
set(SUITE_PROGRAM_DIR "${program_dir}" CACHE PATH "Folder of the programs under test (empty: the runner's own program's)")
set(SUITE_PROGRAM_SUFFIX "${CMAKE_EXECUTABLE_SUFFIX}" CACHE STRING "File-name suffix of the programs")
set(SUITE_LAUNCHER "" CACHE STRING "Command (a ;-list) that starts each program, such as scripts/wine-run")
set(SUITE_TARGET "${target_system}" CACHE STRING "System the programs are built for: posix or windows")
set_property(CACHE SUITE_TARGET PROPERTY STRINGS posix windows)
set(SUITE_LIBRARY "${SUITE_BUILD_LIBRARY}" CACHE STRING
    "Standard library the programs are built with: libstdc++, libc++, mingw-w64 (libstdc++ for Windows) or msvc")
set_property(CACHE SUITE_LIBRARY PROPERTY STRINGS libstdc++ libc++ mingw-w64 msvc)
set(SUITE_BYTE_ORDER "${CMAKE_CXX_BYTE_ORDER}" CACHE STRING
    "Byte order of the machine the programs are built for, which their point files follow: LITTLE_ENDIAN or BIG_ENDIAN")
set_property(CACHE SUITE_BYTE_ORDER PROPERTY STRINGS LITTLE_ENDIAN BIG_ENDIAN)
configure_file(tests/suite_defaults.h.in runner/suite_defaults.h @ONLY)

add_library(runner STATIC tests/runner.cpp tests/scenarios.cpp tests/folders.cpp ${process_part})
find_package(Threads REQUIRED)  # the writers of the FIFOs that the runner plants
target_link_libraries(runner PUBLIC suite_warnings Threads::Threads)
target_include_directories(runner PUBLIC "${PROJECT_SOURCE_DIR}/tests" "${PROJECT_BINARY_DIR}/runner")
# filecopy's header too, so that the scenarios take the size of its buffer from it.
target_include_directories(runner PRIVATE "${PROJECT_SOURCE_DIR}/common" "${PROJECT_SOURCE_DIR}/filetools")
if(WIN32)
    target_compile_definitions(runner PUBLIC WIN32_LEAN_AND_MEAN NOMINMAX)
endif()
if(MSVC)
    # MSVC warns of std::getenv, which is standard C++ and reads the settings.
    target_compile_definitions(runner PUBLIC _CRT_SECURE_NO_WARNINGS)
endif()
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_link_libraries(runner PUBLIC util)  # forkpty, for the terminal tests
endif()
