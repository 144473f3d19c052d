# The hardening that Debian builds its packages with (dpkg-buildflags with hardening=+all),
# for the programs built for Linux: position-independent executables, a stack protector,
# the checked forms of the C library's buffer functions where the code is optimized (they
# need the optimizer), and relocations made read-only and all bound at start.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_compile_options(-fstack-protector-strong)
    # The checked functions' level: the one the flags give, where they name _FORTIFY_SOURCE
    # at all (a distribution's build flags, -D_FORTIFY_SOURCE=3 say, or -U to turn it off);
    # else Debian's, 2, over any level the compiler defines by itself. A second definition
    # with another value would be a "redefined" warning, and so an error with warnings as errors.
    set(given_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_RELEASE} ${CMAKE_CXX_FLAGS_RELWITHDEBINFO} ${CMAKE_CXX_FLAGS_MINSIZEREL}")
    if(NOT given_flags MATCHES "_FORTIFY_SOURCE")
        set(optimized "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
        add_compile_options("$<${optimized}:-U_FORTIFY_SOURCE>" "$<${optimized}:-D_FORTIFY_SOURCE=2>")
    endif()
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
