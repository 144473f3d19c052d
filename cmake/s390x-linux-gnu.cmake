# Cross-builds for 64-bit Linux on s390x (IBM Z), a big-endian machine, with Debian's
# g++-s390x-linux-gnu; the programs built this way run on any Linux under qemu-user. The
# point programs built so write the points' memory image with the high byte first, which
# is what the tour and the tests show beside the little-endian files of an x86-64 build.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)

set(triplet s390x-linux-gnu)
find_program(CMAKE_CXX_COMPILER NAMES ${triplet}-g++ REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${triplet}-gcc)
find_program(CMAKE_STRIP NAMES ${triplet}-strip)

include("${CMAKE_CURRENT_LIST_DIR}/cross-root.cmake")

# qemu-user's emulator. The programs are linked statically (the preset's -static), so it
# needs no s390x libraries to find.
find_program(QEMU_S390X_EXECUTABLE NAMES qemu-s390x)
if(QEMU_S390X_EXECUTABLE)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${QEMU_S390X_EXECUTABLE}")
endif()
