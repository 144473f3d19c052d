# The parts an exercise must have (suite_exercise_missing, which stops the configure): each
# part taken out of a copy of the sources, one at a time, must be named as missing, and the
# sources as they are lack none. Run: cmake -D WORK=FOLDER -P tests/exercise_parts.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(top "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
include("${top}/cmake/lists.cmake")
include("${top}/cmake/exercise-page.cmake")

# Each exercise of the list at its place, FIX true for a pitfall's: what it lacks in TREE.
function(lacking tree out)
    set(all "")
    set(position 0)
    foreach(exercise IN LISTS SUITE_EXERCISES)
        math(EXPR position "${position} + 1")
        set(fix FALSE)
        if(exercise IN_LIST SUITE_PITFALLS)
            set(fix TRUE)
        endif()
        suite_exercise_missing("${tree}" ${exercise} ${position} ${fix} missing)
        foreach(part IN LISTS missing)
            list(APPEND all "${exercise}: ${part}")
        endforeach()
    endforeach()
    set(${out} "${all}" PARENT_SCOPE)
endfunction()

lacking("${top}" missing)
if(missing)
    message(FATAL_ERROR "the sources as they are lack: ${missing}")
endif()

# A row each: what is done to the copy, as a replacement in a file or a file removed, and
# what must then be named.
set(cases
    "docs/exercises.md|- **Hint:** Loop on the read itself|- Loop on the read itself|read-records: hint on its page"
    "docs/exercises.md|- **Second hint:** The 0A byte|- The 0A byte|add-point: second hint on its page"
    "docs/exercises.md|### read-records\n|### read-record\n|read-records: section"
    "docs/exercises.md|- **Fault shows on:** Windows\n|\n|pointreadback-text-mode: builds on its page"
    "docs/exercises.md|- **Checked on:** libstdc++, libc++, Windows\n\n### showlines-eof-loop\n|\n\n### showlines-eof-loop\n|pointreadback-text-mode: checked on its page"
    "tests/scenarios.cpp|{\"append-note\",|{\"append-notes\",|append-note: rows"
    "exercises/start/add-point.cpp|||add-point: start file"
    "exercises/solutions/last-record.cpp|||last-record: solution")
foreach(case IN LISTS cases)
    string(REPLACE "\\n" "\n" case "${case}")
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 file)
    list(GET fields 1 from)
    list(GET fields 2 to)
    list(GET fields 3 expected)
    set(tree "${WORK}/tree")
    file(REMOVE_RECURSE "${tree}")
    foreach(part IN ITEMS docs/exercises.md tests/scenarios.cpp)
        configure_file("${top}/${part}" "${tree}/${part}" COPYONLY)
    endforeach()
    file(COPY "${top}/exercises/start" "${top}/exercises/solutions" DESTINATION "${tree}/exercises")
    if(from STREQUAL "")
        file(REMOVE "${tree}/${file}")
    else()
        file(READ "${tree}/${file}" text)
        string(FIND "${text}" "${from}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${file} holds no \"${from}\" to change: the case is stale")
        endif()
        string(REPLACE "${from}" "${to}" text "${text}")
        file(WRITE "${tree}/${file}" "${text}")
    endif()
    lacking("${tree}" missing)
    string(FIND "${missing}" "${expected}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "with ${file} changed, \"${expected}\" was not named as missing; named: ${missing}")
    endif()
endforeach()
list(LENGTH cases count)
message(STATUS "each of the ${count} parts taken out was named as missing")
