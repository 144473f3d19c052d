# Makes a fix exercise's start file: its naive program without the naive lines' comments, which
# would give the answer away; the comments become the exercise's second hint.
#   cmake -D PITFALL=NAME -D NAIVE=FILE -D OUTPUT=FILE -D HINT=FILE -P cmake/exercise-start.cmake
# NAIVE is the naive program that pitfalls/NAME.patch made (cmake/apply-pitfall.cmake). A
# comment that the patch puts in on a line of its own, "// naive: ..." with the comment lines
# it puts in right after it, is left out; one after code is cut from its line.
cmake_minimum_required(VERSION 3.25)
get_filename_component(top "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(NOT PITFALL OR NOT NAIVE OR NOT OUTPUT OR NOT HINT)
    message(FATAL_ERROR "usage: cmake -D PITFALL=NAME -D NAIVE=FILE -D OUTPUT=FILE -D HINT=FILE -P cmake/exercise-start.cmake")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/lines.cmake")

# The comment lines of the patch's naive comments, as the naive program holds them.
file(READ "${top}/pitfalls/${PITFALL}.patch" patch_text)
lines_of("${patch_text}" patch_lines)
set(comment_lines "")
set(in_comment FALSE)
set(hint "")
foreach(line IN LISTS patch_lines)
    # One regular expression an if(): a second, even one that fails, clears the first's match.
    set(comment "")
    if(line MATCHES "^[+]( *// naive: .*)$")
        set(comment "${CMAKE_MATCH_1}")
    elseif(in_comment AND line MATCHES "^[+]( *//.*)$")
        set(comment "${CMAKE_MATCH_1}")
    endif()
    set(said "")
    if(comment)
        list(APPEND comment_lines "${comment}")
        set(in_comment TRUE)
        string(REGEX REPLACE "^ *// " "" said "${comment}")
    else()
        set(in_comment FALSE)
        if(line MATCHES "^[+].*// (naive: .*)$")  # a naive comment after code
            set(said "${CMAKE_MATCH_1}")
        endif()
    endif()
    if(said)
        text_of("${said}" said)
        string(APPEND hint "${said}\n")
    endif()
endforeach()

file(READ "${NAIVE}" naive_text)
string(REGEX REPLACE "\n$" "" naive_text "${naive_text}")
lines_of("${naive_text}" naive_lines)
set(start "")
foreach(line IN LISTS naive_lines)
    list(FIND comment_lines "${line}" at)
    if(NOT at EQUAL -1)
        list(REMOVE_AT comment_lines ${at})
        continue()
    endif()
    string(REGEX REPLACE " *// naive: .*$" "" line "${line}")
    text_of("${line}" line)
    string(APPEND start "${line}\n")
endforeach()
if(comment_lines OR NOT hint)
    message(FATAL_ERROR "pitfalls/${PITFALL}.patch: its naive comments are not in ${NAIVE} as it puts them in")
endif()
file(WRITE "${OUTPUT}" "${start}")
file(WRITE "${HINT}" "${hint}")
