# Makes a naive program's source: its real program's source with the pitfall's patch applied.
#   cmake -D PITFALL=NAME -D OUTPUT=FILE [-D PROGRAM_SOURCE=FOLDER/PROGRAM.cpp] [-D FROM=FILE] [-D OFFSET_OK=ON] -P cmake/apply-pitfall.cmake
# pitfalls/NAME.patch is a unified diff of one program (diff -u, with the program's path from
# the top of the source as both labels), which PROGRAM_SOURCE, when given, must be; FROM is a
# copy of the program to apply it to in place of the one in the tree (scripts/pitfall-patch
# gives an earlier one, to carry a change of the program into the naive one). The patch
# program applies it strictly: every line of each hunk's context must stand in the program
# as the patch gives it (--fuzz=0), at the line the hunk gives (no offset, unless OFFSET_OK,
# as for scripts/pitfall-patch, which writes the patch anew), or the build stops here. Each
# change, a run of lines taken out and put in, must put in a line with its marker,
# "// naive: WHAT IT GETS WRONG", so that no reader takes a naive line for the real one.
cmake_minimum_required(VERSION 3.25)
get_filename_component(top "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(NOT PITFALL OR NOT OUTPUT)
    message(FATAL_ERROR "usage: cmake -D PITFALL=NAME -D OUTPUT=FILE -P cmake/apply-pitfall.cmake")
endif()
set(patch_file "${top}/pitfalls/${PITFALL}.patch")

function(fail text)
    message(FATAL_ERROR "pitfalls/${PITFALL}.patch: ${text}\n"
        "Make the naive program again from its real one and write its patch anew: docs/pitfalls.md says how.")
endfunction()

# The patch's lines, as a list: its semicolons, brackets and backslashes, which CMake would
# take for list syntax, are stood in for first, as only the lines' first characters and the
# markers are looked at.
file(READ "${patch_file}" text)
string(REPLACE "\\" "/" text "${text}")
string(REPLACE ";" "," text "${text}")
string(REPLACE "[" "(" text "${text}")
string(REPLACE "]" ")" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

# The header names the program on both lines, each perhaps with a tab and a time after it.
set(old_path "")
set(new_path "")
foreach(line IN LISTS lines)
    if(line MATCHES "^--- ([^\t]+)" AND NOT old_path)
        set(old_path "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^[+][+][+] ([^\t]+)" AND NOT new_path)
        set(new_path "${CMAKE_MATCH_1}")
        break()
    endif()
endforeach()
if(NOT old_path OR NOT old_path STREQUAL new_path)
    fail("its header must name the program on both lines (\"--- PATH\" and \"+++ PATH\"), not \"${old_path}\" and \"${new_path}\"")
endif()
if(PROGRAM_SOURCE AND NOT old_path STREQUAL PROGRAM_SOURCE)
    fail("it changes ${old_path}, and the program ${PITFALL} names up to its first \"-\" is ${PROGRAM_SOURCE}")
endif()

# Each change, a run of lines taken out (-) and put in (+) within a hunk, puts in a marker.
set(in_hunks FALSE)
set(in_change FALSE)
set(marked FALSE)
set(number 0)
foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^@@ ")
        set(in_hunks TRUE)
    endif()
    if(in_hunks AND line MATCHES "^[-+]")
        if(NOT in_change)
            set(in_change TRUE)
            set(marked FALSE)
            set(change_start ${number})
        endif()
        if(line MATCHES "^[+].*// naive: ")
            set(marked TRUE)
        endif()
    elseif(in_change)
        if(NOT marked)
            fail("the change at its line ${change_start} has no marker (\"// naive: WHAT IT GETS WRONG\" on a line it puts in)")
        endif()
        set(in_change FALSE)
    endif()
endforeach()
if(in_change AND NOT marked)
    fail("the change at its line ${change_start} has no marker (\"// naive: WHAT IT GETS WRONG\" on a line it puts in)")
endif()

set(program "${top}/${old_path}")
if(FROM)
    set(program "${FROM}")
endif()
if(NOT EXISTS "${program}")
    fail("it changes ${old_path}, which is not a file of the suite")
endif()
find_program(PATCH_PROGRAM patch)
if(NOT PATCH_PROGRAM)
    message(FATAL_ERROR "The naive programs need the patch program (Debian's package patch): none was found")
endif()
get_filename_component(output_folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_folder}")
execute_process(
    COMMAND "${PATCH_PROGRAM}" --fuzz=0 --no-backup-if-mismatch --reject-file=-
            --output "${OUTPUT}.new" --input "${patch_file}" "${program}"
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0)
    file(REMOVE "${OUTPUT}.new")
    fail("it no longer applies to ${old_path} exactly:\n${said}")
endif()
# A hunk found some lines off: its line numbers, which the pitfalls page shows, are stale.
if(said MATCHES "offset" AND NOT OFFSET_OK)
    file(REMOVE "${OUTPUT}.new")
    fail("its lines now stand elsewhere in ${old_path}, so its line numbers are stale:\n${said}\n"
        "bash scripts/pitfall-patch --follow ${PITFALL} writes it anew, and then "
        "bash scripts/readme-tests --rewrite shows it anew on docs/pitfalls.md.")
endif()
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
