# The hardening that Debian builds its packages with (dpkg-buildflags with hardening=+all),
# for the programs built for Linux: position-independent executables, a stack protector,
# the checked forms of the C library's buffer functions where the code is optimized (they
# need the optimizer), and relocations made read-only and all bound at start.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_compile_options(-fstack-protector-strong
        "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>")
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
