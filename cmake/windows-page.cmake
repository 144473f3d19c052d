# Makes one file of the documents in the Windows zip, run as cmake -P with -D MODE, INPUT,
# OUTPUT (and for web pages PAGE, the page's path in the zip):
#   crlf      INPUT copied with Windows line ends, so that any Notepad shows its lines;
#   markdown  INPUT, Markdown as GitHub reads it, made a web page by pandoc (PANDOC), whose
#             links are made to lead to the zip's pages (FILTER, a Lua filter; SHIPPED, the
#             zip's top entries, to which a link must lead to stay one);
#   source    INPUT shown as a web page of numbered lines, by pandoc;
#   man       INPUT, a manual page, made a web page by mandoc (MANDOC), each name of PROGRAMS
#             that it gives as NAME(1) a link to that program's page.
# Each web page made by pandoc has TITLE as its title (mandoc gives a manual page its own,
# NAME(1) as its heading shows it). Each has a bar at its top (STYLE, the pages' style sheet):
# a link to the zip's index.html (INDEX, from the page's folder) and to the pages before and
# after it (PREVIOUS and NEXT, each as PATH=TITLE, or empty).
cmake_minimum_required(VERSION 3.25)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
        message(FATAL_ERROR "${INPUT}: ${ARGV0} failed (${status}): ${errors}")
    endif()
endfunction()

get_filename_component(name "${PAGE}" NAME)

function(escaped text out)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The bar of links, and the style, as HTML.
if(NOT MODE STREQUAL "crlf")
    set(bar "<nav class=\"pages\"><a href=\"${INDEX}\">Index</a>")
    foreach(side IN ITEMS PREVIOUS NEXT)
        if(${side} MATCHES "^([^=]+)=(.*)$")
            escaped("${CMAKE_MATCH_2}" label)
            if(side STREQUAL "PREVIOUS")
                string(APPEND bar "<a rel=\"prev\" href=\"${CMAKE_MATCH_1}\">&larr; ${label}</a>")
            else()
                string(APPEND bar "<a rel=\"next\" href=\"${CMAKE_MATCH_1}\">${label} &rarr;</a>")
            endif()
        endif()
    endforeach()
    string(APPEND bar "</nav>\n")
    file(READ "${STYLE}" style)
    set(style "<style>\n${style}</style>\n")
    file(WRITE "${OUTPUT}.bar" "${bar}")
    file(WRITE "${OUTPUT}.style" "${style}")
    set(pandoc_page --metadata "pagetitle=${TITLE}" --include-in-header "${OUTPUT}.style"
        --include-before-body "${OUTPUT}.bar")
endif()
if(MODE STREQUAL "crlf")
    file(READ "${INPUT}" text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE "${OUTPUT}" "${text}")
elseif(MODE STREQUAL "markdown")
    get_filename_component(folder "${PAGE}" DIRECTORY)
    set(ENV{SUITE_PAGE_FOLDER} "${folder}")
    set(ENV{SUITE_SHIPPED} "${SHIPPED}")
    run("${PANDOC}" --from gfm --to html5 --standalone --lua-filter "${FILTER}" ${pandoc_page}
        --output "${OUTPUT}" "${INPUT}")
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
    escaped("${TITLE}" heading)
    file(WRITE "${OUTPUT}.md" "<h1>${heading}</h1>\n\n${fence} {.${language} .numberLines}\n${code}\n${fence}\n")
    run("${PANDOC}" --from markdown --to html5 --standalone ${pandoc_page} --output "${OUTPUT}" "${OUTPUT}.md")
    file(REMOVE "${OUTPUT}.md")
elseif(MODE STREQUAL "man")
    run("${MANDOC}" -T html -W error "${INPUT}" OUTPUT_FILE "${OUTPUT}")
    file(READ "${OUTPUT}" html)
    foreach(program IN LISTS PROGRAMS)
        string(REPLACE "<b>${program}</b>(1)" "<a href=\"${program}.html\"><b>${program}</b>(1)</a>" html "${html}")
    endforeach()
    string(REPLACE "</head>" "${style}</head>" html "${html}")
    string(REPLACE "<body>\n" "<body>\n${bar}" html "${html}")
    file(WRITE "${OUTPUT}" "${html}")
else()
    message(FATAL_ERROR "windows-page.cmake: no MODE ${MODE}")
endif()
file(REMOVE "${OUTPUT}.bar" "${OUTPUT}.style")
