# suite_warnings: the warning flags every target of the suite is built with, and for MSVC the
# character set it reads the sources in.
add_library(suite_warnings INTERFACE)
if(MSVC)
    # /utf-8: the sources are UTF-8 (without a byte order mark), and some of the tests' narrow
    # literals are beyond ASCII. Without it MSVC reads a source in the machine's ANSI code
    # page: on some code pages it warns (C4819, an error with warnings as errors) and changes
    # the literals' bytes.
    target_compile_options(suite_warnings INTERFACE /W4 /permissive- /utf-8)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(suite_warnings INTERFACE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
        -Wold-style-cast -Wcast-qual -Wcast-align -Wnon-virtual-dtor -Woverloaded-virtual
        -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
endif()
