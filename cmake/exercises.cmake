# The exercises of cmake/lists.cmake, each with its section of docs/exercises.md (read by
# cmake/exercise-page.cmake). A fix exercise is a pitfall's: its start file is the naive
# program without its naive comments (cmake/exercise-start.cmake), its solution the real
# program. A write exercise starts from exercises/start/NAME.cpp, and its solution is
# exercises/solutions/NAME.cpp. Both are built, into bin/exercises/start and
# bin/exercises/solutions, so that the tests prove each solution passes and each start file
# fails; the configure stops where an exercise lacks a part. exercise-check (tests/
# exercise_check.cpp) runs the checks; the learner's files, mywork/NAME.cpp, are built on
# demand into bin/mywork (exercises/exercise.cmake says how to use them).
include("${PROJECT_SOURCE_DIR}/cmake/exercise-page.cmake")
set(exercise_page "${PROJECT_SOURCE_DIR}/docs/exercises.md")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${exercise_page}")
set(exercise_page_rows "")  # each exercise's task and hint, for the check to show
set(SUITE_EXERCISE_STARTS "")
set(SUITE_EXERCISE_SOLUTIONS "")
set(position 0)
foreach(exercise IN LISTS SUITE_EXERCISES)
    math(EXPR position "${position} + 1")
    suite_exercise_page("${exercise_page}" ${exercise} page)
    set(fix FALSE)
    if(exercise IN_LIST SUITE_PITFALLS)
        set(fix TRUE)
    endif()
    suite_exercise_missing("${PROJECT_SOURCE_DIR}" ${exercise} ${position} ${fix} missing)
    if(missing)
        list(JOIN missing ", " missing)
        message(FATAL_ERROR "The exercise ${exercise} of cmake/lists.cmake has no ${missing} (docs/building.md says what an exercise needs)")
    endif()
    if(fix)
        string(REGEX REPLACE "-.*" "" program "${exercise}")
        get_filename_component(folder "${SUITE_SOURCE_OF_${program}}" DIRECTORY)
        set(start "${PROJECT_BINARY_DIR}/exercises/start/${exercise}.cpp")
        add_custom_command(OUTPUT "${start}" "${PROJECT_BINARY_DIR}/exercises/start/${exercise}.hint"
            COMMAND "${CMAKE_COMMAND}" -D "PITFALL=${exercise}" -D "NAIVE=${PROJECT_BINARY_DIR}/pitfalls/${exercise}.cpp"
                    -D "OUTPUT=${start}" -D "HINT=${PROJECT_BINARY_DIR}/exercises/start/${exercise}.hint"
                    -P "${PROJECT_SOURCE_DIR}/cmake/exercise-start.cmake"
            DEPENDS "${PROJECT_BINARY_DIR}/pitfalls/${exercise}.cpp" "${PROJECT_SOURCE_DIR}/cmake/exercise-start.cmake"
            COMMENT "Making the start file of the exercise ${exercise}"
            VERBATIM)
    else()
        set(folder points)  # point.h is in common/, which every program has
        set(start "${PROJECT_SOURCE_DIR}/exercises/start/${exercise}.cpp")
        set(solution "${PROJECT_SOURCE_DIR}/exercises/solutions/${exercise}.cpp")
        add_suite_executable(exercise-solution-${exercise} "${solution}" KIND exercises/solutions)
        set_target_properties(exercise-solution-${exercise} PROPERTIES OUTPUT_NAME ${exercise})
        list(APPEND SUITE_EXERCISE_SOLUTIONS exercise-solution-${exercise})
    endif()
    add_suite_executable(exercise-start-${exercise} "${start}" KIND exercises/start)
    set_target_properties(exercise-start-${exercise} PROPERTIES OUTPUT_NAME ${exercise})
    if(exercise IN_LIST SUITE_PITFALLS)
        set_target_properties(exercise-start-${exercise} PROPERTIES CXX_CLANG_TIDY "")  # a naive program
    endif()
    target_include_directories(exercise-start-${exercise} PRIVATE "${PROJECT_SOURCE_DIR}/${folder}")
    list(APPEND SUITE_EXERCISE_STARTS exercise-start-${exercise})
    set(SUITE_EXERCISE_FOLDER_${exercise} "${folder}")
    set(SUITE_EXERCISE_BUILDS_${exercise} "${page_builds}")
    string(APPEND exercise_page_rows "    {\"${exercise}\", R\"page(${page_task})page\", R\"page(${page_hint})page\"},\n")
endforeach()
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/runner/exercise_page.h" CONTENT [[
// Each exercise's task and hint, as docs/exercises.md gives them (written by the configure).
#ifndef SUITE_EXERCISE_PAGE_H
#define SUITE_EXERCISE_PAGE_H

struct ExercisePage {
    const char* name;
    const char* task;
    const char* hint;
};

inline const ExercisePage exercisePages[] = {
@exercise_page_rows@};

#endif
]] @ONLY)
suite_check_listed(SUITE_EXERCISES exercises/start cpp)
suite_check_listed(SUITE_EXERCISES exercises/solutions cpp)

add_executable(exercise-check tests/exercise_check.cpp ${SUITE_MANIFEST})
target_link_libraries(exercise-check PRIVATE runner common)
suite_version_resource(exercise-check)
set(exercise_check_needs exercise-check ${SUITE_PROGRAMS} ${SUITE_EXERCISE_SOLUTIONS})
if(TARGET faults AND NOT CMAKE_CROSSCOMPILING)
    target_compile_definitions(exercise-check PRIVATE SUITE_FAULT_LIBRARY="$<TARGET_FILE:faults>")
    list(APPEND exercise_check_needs faults)
endif()

# The learner's files: mywork/NAME.cpp of the sources, or of SUITE_MYWORK_DIR, each built only
# when its check asks for it, with warnings that do not stop the build. A file added there
# is found at the next build.
# A build with the tests has a folder of its own, which the test that plays a learner uses.
set(mywork_default "${PROJECT_SOURCE_DIR}/mywork")
if(BUILD_TESTING)
    set(mywork_default "${PROJECT_BINARY_DIR}/learner-test/mywork")
endif()
set(SUITE_MYWORK_DIR "${mywork_default}" CACHE PATH "The folder of the learner's exercise files")
file(GLOB mywork_files CONFIGURE_DEPENDS "${SUITE_MYWORK_DIR}/*.cpp")
foreach(mywork_file IN LISTS mywork_files)
    # The whole name but .cpp: another file beside the learner's, add-point.old.cpp, is none
    # of the exercises.
    cmake_path(GET mywork_file STEM LAST_ONLY exercise)
    if(exercise IN_LIST SUITE_EXERCISES)
        add_suite_executable(mywork-${exercise} "${mywork_file}" KIND mywork)
        set_target_properties(mywork-${exercise} PROPERTIES OUTPUT_NAME ${exercise} EXCLUDE_FROM_ALL TRUE
            COMPILE_WARNING_AS_ERROR OFF CXX_CLANG_TIDY "")
        target_include_directories(mywork-${exercise} PRIVATE "${PROJECT_SOURCE_DIR}/${SUITE_EXERCISE_FOLDER_${exercise}}")
    endif()
endforeach()

# What a check of a learner's file needs: the checker, the programs and the solutions, all that
# the check builds in its other builds (exercises/exercise.cmake). Then what the exercises'
# own build needs, the start files too, and the list of the exercises with their states.
add_custom_target(exercise-check-needs)
add_dependencies(exercise-check-needs ${exercise_check_needs})
add_custom_target(exercise-needs)
add_dependencies(exercise-needs exercise-check-needs ${SUITE_EXERCISE_STARTS})
add_custom_target(exercises
    COMMAND "${CMAKE_COMMAND}" -D "SUITE_EXERCISE_BUILD=${PROJECT_BINARY_DIR}" -D "SUITE_MYWORK=${SUITE_MYWORK_DIR}"
            -P "${PROJECT_SOURCE_DIR}/exercises/exercise.cmake" list
    COMMENT "The exercises"
    USES_TERMINAL
    VERBATIM)
add_dependencies(exercises exercise-needs)
