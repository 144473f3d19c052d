# Makes one file of the documents in the Windows zip, run as cmake -P with -D MODE, INPUT,
# OUTPUT (and for web pages PAGE, the page's path in the zip):
#   crlf      INPUT copied with Windows line ends, so that any Notepad shows its lines;
#   markdown  INPUT, Markdown as GitHub reads it, made a web page by pandoc (PANDOC), whose
#             links are made to lead to the zip's pages (FILTER, a Lua filter; SHIPPED, the
#             zip's top entries, to which a link must lead to stay one);
#   source    INPUT shown as a web page of numbered lines, by pandoc;
#   man       INPUT, a manual page, made a web page by mandoc (MANDOC).
cmake_minimum_required(VERSION 3.25)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
        message(FATAL_ERROR "${INPUT}: ${ARGV0} failed (${status}): ${errors}")
    endif()
endfunction()

get_filename_component(name "${PAGE}" NAME)
if(MODE STREQUAL "crlf")
    file(READ "${INPUT}" text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE "${OUTPUT}" "${text}")
elseif(MODE STREQUAL "markdown")
    get_filename_component(folder "${PAGE}" DIRECTORY)
    set(ENV{SUITE_PAGE_FOLDER} "${folder}")
    set(ENV{SUITE_SHIPPED} "${SHIPPED}")
    run("${PANDOC}" --from gfm --to html5 --standalone --lua-filter "${FILTER}"
        --metadata "pagetitle=${PAGE}" --output "${OUTPUT}" "${INPUT}")
elseif(MODE STREQUAL "source")
    # A fence longer than any run of tildes in a source, the language named for highlighting.
    get_filename_component(extension "${INPUT}" LAST_EXT)
    set(language cpp)
    if(extension STREQUAL ".patch")
        set(language diff)
    elseif(extension STREQUAL ".manifest")
        set(language xml)
    endif()
    file(READ "${INPUT}" code)
    set(fence "~~~~~~~~~~~~~~~~")
    file(WRITE "${OUTPUT}.md" "${fence} {.${language} .numberLines}\n${code}\n${fence}\n")
    run("${PANDOC}" --from markdown --to html5 --standalone --metadata "pagetitle=${PAGE}"
        --output "${OUTPUT}" "${OUTPUT}.md")
    file(REMOVE "${OUTPUT}.md")
elseif(MODE STREQUAL "man")
    run("${MANDOC}" -T html -W error "${INPUT}" OUTPUT_FILE "${OUTPUT}")
else()
    message(FATAL_ERROR "windows-page.cmake: no MODE ${MODE}")
endif()
