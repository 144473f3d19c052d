# A learner's session with the exercises' commands, on the build SUITE_EXERCISE_BUILD and its
# learner's folder MYWORK (which it empties first): start, a check that fails and gives the
# hint, the solution put in, a check that passes, then the list, the solution and a reset. Its
# checks run this build alone (the libc++ and Windows builds beside it would be built anew).
#   cmake -D SUITE_EXERCISE_BUILD=FOLDER -D MYWORK=FOLDER -P tests/exercise_learner.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(top "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
file(REMOVE_RECURSE "${MYWORK}")

# Runs one command of exercise.cmake; fails the test where its status or output is not as
# expected: EXIT 0 or FAIL, and each of the texts EXPECT in its output.
function(learner)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "EXIT" "COMMAND;EXPECT")
    execute_process(COMMAND "${CMAKE_COMMAND}" "-DSUITE_EXERCISE_BUILD=${SUITE_EXERCISE_BUILD}" -DSUITE_EXERCISE_BUILDS=
            -P "${top}/exercises/exercise.cmake" ${arg_COMMAND}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(REPLACE ";" " " shown "${arg_COMMAND}")
    set(as_expected FALSE)
    if(arg_EXIT STREQUAL "0" AND status EQUAL 0)
        set(as_expected TRUE)
    elseif(arg_EXIT STREQUAL "FAIL" AND NOT status EQUAL 0)
        set(as_expected TRUE)
    endif()
    if(NOT as_expected)
        message(FATAL_ERROR "exercise.cmake ${shown}: status ${status}, where ${arg_EXIT} was expected\n${out}\n${err}")
    endif()
    # A failure ends with the script's own words: CMake's stack of calls is never shown.
    if(err MATCHES "Call Stack")
        message(FATAL_ERROR "exercise.cmake ${shown}: CMake's stack of calls in its output:\n${out}\n${err}")
    endif()
    foreach(text IN LISTS arg_EXPECT)
        string(FIND "${out}" "${text}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "exercise.cmake ${shown}: no \"${text}\" in its output:\n${out}\n${err}")
        endif()
    endforeach()
endfunction()

set(exercise savepoints-formatted)
learner(COMMAND start next EXIT 0 EXPECT "${exercise}: " "Edit:  ${MYWORK}/${exercise}.cpp")
learner(COMMAND check EXIT FAIL EXPECT "FAILED   the pitfall ${exercise}" "points.txt, 8 bytes of text"
    "| 00125588" "the first difference is at byte 0" "yours:    30 there; bytes 0 to 7: 30 30 31 32"
    "== Builds run: " "(not passed)" "as SUITE_EXERCISE_BUILDS leaves them out" "not yet, on " "Hint: Binary mode alone")
learner(COMMAND solution ${exercise} EXIT FAIL EXPECT "once your file has passed")
learner(COMMAND hint ${exercise} EXIT 0 EXPECT "naive: << writes each number")
file(COPY_FILE "${top}/points/savepoints.cpp" "${MYWORK}/${exercise}.cpp")
learner(COMMAND check ${exercise} EXIT 0 EXPECT "every row passed" "${exercise}: passed")
# The solution's runs are kept for the next check only as they were made: a kept run whose
# files were changed since, or whose note is cut short, is made again, and the check passes.
file(GLOB kept_notes "${SUITE_EXERCISE_BUILD}/checks/expected-runs/savepoints-*/*/note")
if(NOT kept_notes)
    message(FATAL_ERROR "the check kept no run of the solution in ${SUITE_EXERCISE_BUILD}/checks/expected-runs")
endif()
list(POP_FRONT kept_notes cut)
file(READ "${cut}" note)
string(SUBSTRING "${note}" 0 40 note)
file(WRITE "${cut}" "${note}")
foreach(kept_note IN LISTS kept_notes)
    get_filename_component(kept "${kept_note}" DIRECTORY)
    file(GLOB left LIST_DIRECTORIES FALSE "${kept}/expected/*")
    if(left)
        list(GET left 0 left)
        file(APPEND "${left}" "x")
    else()
        file(WRITE "${kept}/expected/points.txt" "x")
    endif()
endforeach()
learner(COMMAND check ${exercise} EXIT 0 EXPECT "every row passed" "${exercise}: passed")
learner(COMMAND list EXIT 0 EXPECT "1. ${exercise} (fix, passed)" "3. add-point (write, not started)")
file(APPEND "${MYWORK}/${exercise}.cpp" "// changed\n")
learner(COMMAND list EXIT 0 EXPECT "1. ${exercise} (fix, changed since its pass)")
file(COPY_FILE "${top}/points/savepoints.cpp" "${MYWORK}/${exercise}.cpp")
learner(COMMAND list EXIT 0 EXPECT "1. ${exercise} (fix, passed)")
learner(COMMAND solution ${exercise} EXIT 0 EXPECT "+        file.write(" "## Each point written with <<")
# The report to hand in: the pass, the build it passed on and the hash of the file that passed.
file(SHA256 "${MYWORK}/${exercise}.cpp" hash)
learner(COMMAND report EXIT 0 EXPECT "Written to ${MYWORK}/report.txt")
file(READ "${MYWORK}/report.txt" report)
foreach(text IN ITEMS "1. ${exercise}: passed\n   passed on: ${CMAKE_HOST_SYSTEM_NAME}, "
        "as it passed: ${hash} (the same now)" "3. add-point: not started" "Passed: 1 of ")
    string(FIND "${report}" "${text}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "mywork/report.txt holds no \"${text}\":\n${report}")
    endif()
endforeach()
# Work is never written over: a second start keeps it, each reset keeps it under a new
# number, and a .gitignore the learner wrote stays as it is.
learner(COMMAND start ${exercise} EXIT 0 EXPECT "is kept as it is")
learner(COMMAND reset ${exercise} EXIT 0 EXPECT "kept as ${MYWORK}/${exercise}.cpp.~1~")
file(WRITE "${MYWORK}/${exercise}.cpp" "// the second try\n")
learner(COMMAND reset ${exercise} EXIT 0 EXPECT "kept as ${MYWORK}/${exercise}.cpp.~2~")
file(READ "${top}/points/savepoints.cpp" solution)
foreach(backup_text IN ITEMS "1=${solution}" "2=// the second try\n")
    string(REGEX MATCH "^[0-9]+" number "${backup_text}")
    string(REGEX REPLACE "^[0-9]+=" "" text "${backup_text}")
    file(READ "${MYWORK}/${exercise}.cpp.~${number}~" kept)
    if(NOT kept STREQUAL text)
        message(FATAL_ERROR "reset did not keep the learner's file as ${exercise}.cpp.~${number}~")
    endif()
endforeach()
file(WRITE "${MYWORK}/.gitignore" "# the learner's own\n*.~*~\n")
learner(COMMAND start add-point EXIT 0 EXPECT "Edit:  ${MYWORK}/add-point.cpp")
file(READ "${MYWORK}/.gitignore" ignored)
if(NOT ignored STREQUAL "# the learner's own\n*.~*~\n")
    message(FATAL_ERROR "start wrote over the learner's .gitignore:\n${ignored}")
endif()
# A program that writes file after file is stopped at the check's room on disk, and what it
# wrote is removed.
file(WRITE "${MYWORK}/add-point.cpp" [[
#include <fstream>
#include <string>
int main()
{
    for (int part = 0; part < 400; ++part) {
        std::ofstream(std::to_string(part), std::ios::binary) << std::string(1 << 20, 'x');
    }
}
]])
learner(COMMAND check add-point EXIT FAIL EXPECT "FAILED   " "(stopped: its files took more than the check's 128 MiB on disk, and are removed)")
file(GLOB_RECURSE left "${SUITE_EXERCISE_BUILD}/checks/exercise-runs/*")
list(LENGTH left count)
if(count GREATER 100)
    message(FATAL_ERROR "the check left ${count} files in ${SUITE_EXERCISE_BUILD}/checks/exercise-runs")
endif()
# Another file beside a learner's, of none of the exercises, is not built.
file(WRITE "${MYWORK}/add-point.old.cpp" "an older try, not C++\n")
learner(COMMAND reset add-point EXIT 0 EXPECT "kept as ${MYWORK}/add-point.cpp.~1~")
learner(COMMAND check add-point EXIT FAIL EXPECT "FAILED   " "add-point: not yet, on ")
# A program that builds with a warning, and writes without end: the warning is shown, and so is
# what stopped it, in words (on POSIX, where the check limits a file's size).
file(WRITE "${MYWORK}/add-point.cpp" [[
#include <fstream>
int main()
{
    int unused = 0;
    std::ofstream file("points.txt", std::ios::binary);
    while (file.write("0123456789abcdef", 16)) {
    }
    return 0;
}
]])
set(stopped_words "")
if(NOT CMAKE_HOST_WIN32)
    set(stopped_words "it was stopped as it wrote a file past 64 MiB")
endif()
learner(COMMAND check add-point EXIT FAIL EXPECT "unused" "It builds, with the warnings above" ${stopped_words})
learner(COMMAND check add-point EXIT FAIL EXPECT "unused" "It builds, with the warnings above")
learner(COMMAND start no-such-exercise EXIT FAIL EXPECT "There is no exercise no-such-exercise")
