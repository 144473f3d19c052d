# What docs/exercises.md says of each exercise, read by the build, which stops where an
# exercise lacks a part (suite_exercise_missing), and by exercises/exercise.cmake, which
# prints the parts. Each exercise
# has a section there, its heading its name, in the order of cmake/lists.cmake:
#   ### NAME
#   - **Task:** one line           - **Why it matters:** one line
#   - **Hint:** one line           - **Second hint:** one line (a write exercise's; a fix
#   - **Fault shows on:** BUILD, ...  exercise's is its naive comments)
#   - **Checked on:** BUILD, ...
# BUILD is libstdc++, libc++ or Windows. The fault shows on the first builds: the start file
# fails its check there. The check runs on the second ones, where the machine has them.

# suite_exercise_page(PAGE NAME PREFIX): sets PREFIX_task, PREFIX_why, PREFIX_hint,
# PREFIX_second_hint, PREFIX_builds and PREFIX_checked (lists) and PREFIX_number, its section's
# place among the "### " headings of the page's section "## The exercises", from 1, each empty
# where missing.
function(suite_exercise_page page name prefix)
    file(READ "${page}" text)
    set(section "")
    set(number "")
    set(heading "\n### ${name}\n")
    string(FIND "${text}" "${heading}" at)
    if(NOT at EQUAL -1)
        string(SUBSTRING "${text}" 0 ${at} before)
        # Only the headings of the exercises count, not one that a section before them has.
        string(FIND "${before}" "\n## The exercises\n" list_at REVERSE)
        if(NOT list_at EQUAL -1)
            string(SUBSTRING "${before}" ${list_at} -1 before)
        endif()
        string(REGEX MATCHALL "\n### " headings_before "${before}")
        list(LENGTH headings_before number)
        math(EXPR number "${number} + 1")
        string(LENGTH "${heading}" length)
        math(EXPR at "${at} + ${length}")
        string(SUBSTRING "${text}" ${at} -1 section)
        string(FIND "${section}" "\n#" end)
        if(NOT end EQUAL -1)
            string(SUBSTRING "${section}" 0 ${end} section)
        endif()
    endif()
    foreach(part IN ITEMS task why hint second_hint builds checked)
        set(label_task "Task")
        set(label_why "Why it matters")
        set(label_hint "Hint")
        set(label_second_hint "Second hint")
        set(label_builds "Fault shows on")
        set(label_checked "Checked on")
        set(value "")
        if(section MATCHES "\n- [*][*]${label_${part}}:[*][*] ([^\n]+)")
            set(value "${CMAKE_MATCH_1}")
        endif()
        if(part MATCHES "^(builds|checked)$")
            string(REPLACE ", " ";" value "${value}")
        endif()
        set(${prefix}_${part} "${value}" PARENT_SCOPE)
    endforeach()
    set(${prefix}_number "${number}" PARENT_SCOPE)
endfunction()

# suite_exercise_missing(TOP NAME POSITION FIX OUT): sets OUT to what the exercise NAME, at
# POSITION in its list, lacks in the sources at TOP, a list of its parts' names; empty when it
# has them all. FIX is true for a fix exercise, which takes its start file, its solution, its
# second hint and its rows from its pitfall.
function(suite_exercise_missing top name position fix out)
    suite_exercise_page("${top}/docs/exercises.md" ${name} page)
    set(missing "")
    if(NOT page_number STREQUAL "${position}")
        list(APPEND missing "section \"### ${name}\" in docs/exercises.md, the exercise at ${position} there, in the order of cmake/lists.cmake")
    endif()
    foreach(part IN ITEMS task why hint builds checked)
        if(NOT page_${part})
            list(APPEND missing "${part} on its page")
        endif()
    endforeach()
    if(NOT fix)
        if(NOT page_second_hint)
            list(APPEND missing "second hint on its page")
        endif()
        if(NOT EXISTS "${top}/exercises/start/${name}.cpp")
            list(APPEND missing "start file (exercises/start/${name}.cpp)")
        endif()
        if(NOT EXISTS "${top}/exercises/solutions/${name}.cpp")
            list(APPEND missing "solution (exercises/solutions/${name}.cpp)")
        endif()
        file(READ "${top}/tests/scenarios.cpp" scenarios)
        string(FIND "${scenarios}" "{\"${name}\"," row_at)
        if(row_at EQUAL -1)
            list(APPEND missing "rows (its entry in writeExercises() of tests/scenarios.cpp)")
        endif()
    endif()
    set(${out} "${missing}" PARENT_SCOPE)
endfunction()
