# The builds an exercise's check runs on, for exercises/exercise.cmake and
# tests/exercise_fixes.cmake.

# suite_build_cached(BUILD NAME OUT): the value NAME in BUILD's cache, or empty. Read as UTF-8,
# as a path beyond ASCII in it would be cut short otherwise.
function(suite_build_cached build name out)
    set(value "")
    if(EXISTS "${build}/CMakeCache.txt")
        file(STRINGS "${build}/CMakeCache.txt" lines REGEX "^${name}:" ENCODING UTF-8)
        if(lines MATCHES "^[^=]*=(.*)$")
            set(value "${CMAKE_MATCH_1}")
        endif()
    endif()
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# suite_other_builds(BUILD): other_libcxx and other_windows, the folders of the libc++ and
# Windows builds beside BUILD (BUILD-libcxx, BUILD-windows), or those that
# -D SUITE_EXERCISE_LIBCXX_BUILD and -D SUITE_EXERCISE_WINDOWS_BUILD name, as whole paths.
function(suite_other_builds build)
    foreach(kind IN ITEMS libcxx windows)
        string(TOUPPER ${kind} upper)
        set(folder "${build}-${kind}")
        if(SUITE_EXERCISE_${upper}_BUILD)
            get_filename_component(folder "${SUITE_EXERCISE_${upper}_BUILD}" ABSOLUTE)
        endif()
        set(other_${kind} "${folder}" PARENT_SCOPE)
    endforeach()
endfunction()
