# What docs/exercises.md says of each exercise, read by the build, which stops where an
# exercise lacks a part, and by exercises/exercise.cmake, which prints the parts. Each exercise
# has a section there, in the order of cmake/lists.cmake:
#   ### N. NAME
#   - **Task:** one line           - **Why it matters:** one line
#   - **Hint:** one line           - **Second hint:** one line (a write exercise's; a fix
#   - **Decided on:** BUILD, ...     exercise's is its naive comments)
# BUILD is libstdc++, libc++ or Windows: a build on which the start file fails its check.

# suite_exercise_page(PAGE NAME PREFIX): sets PREFIX_task, PREFIX_why, PREFIX_hint,
# PREFIX_second_hint, PREFIX_builds (a list) and PREFIX_number, each empty where missing.
function(suite_exercise_page page name prefix)
    file(READ "${page}" text)
    set(section "")
    set(number "")
    string(REGEX MATCH "\n### ([0-9]+)[.] ${name}\n" heading "${text}")
    if(heading)
        set(number "${CMAKE_MATCH_1}")
        string(FIND "${text}" "${heading}" at)
        string(LENGTH "${heading}" length)
        math(EXPR at "${at} + ${length}")
        string(SUBSTRING "${text}" ${at} -1 section)
        string(FIND "${section}" "\n#" end)
        if(NOT end EQUAL -1)
            string(SUBSTRING "${section}" 0 ${end} section)
        endif()
    endif()
    foreach(part IN ITEMS task why hint second_hint builds)
        set(label_task "Task")
        set(label_why "Why it matters")
        set(label_hint "Hint")
        set(label_second_hint "Second hint")
        set(label_builds "Decided on")
        set(value "")
        if(section MATCHES "\n- [*][*]${label_${part}}:[*][*] ([^\n]+)")
            set(value "${CMAKE_MATCH_1}")
        endif()
        if(part STREQUAL "builds")
            string(REPLACE ", " ";" value "${value}")
        endif()
        set(${prefix}_${part} "${value}" PARENT_SCOPE)
    endforeach()
    set(${prefix}_number "${number}" PARENT_SCOPE)
endfunction()
