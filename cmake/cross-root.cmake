# For a toolchain file of a cross build whose target's headers and libraries Debian puts in
# /usr/TRIPLET: libraries, headers and packages are looked for there alone, programs (the
# build's own tools) on the host. Expects `triplet`.
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
