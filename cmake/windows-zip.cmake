# The Windows zip, included by packaging.cmake. It unpacks into the folder Explorer's "Extract
# All" makes, with no folder of its own inside, and holds:
#   README.txt, index.html   what a Windows user opens first
#   bin\                     the programs, and the two samples beside them, where a program
#                            started from Explorer looks for them
#   the lessons' sources     the folders of programs (points\ and the others of
#                            SUITE_PROGRAM_SOURCES), common\, samples\, pitfalls\ and
#                            docs\examples\, laid out as in the source tree, so that the
#                            README's one-line builds work from the top
#   exercises\               the exercises' start files and the write exercises' solutions,
#                            with the check and the solutions built (packaging.cmake)
#   README.md, docs\, LICENSE.txt (the LICENSE, named so that a double-click opens it)
# Each page and source is there as its text, with Windows line ends for any Notepad, and as a
# web page, each link of which leads to a file of the zip (checked as the zip's files are made,
# cmake/check-links.cmake). Markdown is made a web page by pandoc, a manual page by mandoc.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)

# README.txt: twice, as the line ends are made CR LF only between the lines of the text it reads.
configure_file(packaging/README-windows.txt README-windows.txt @ONLY)
configure_file("${PROJECT_BINARY_DIR}/README-windows.txt" README.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES "${PROJECT_BINARY_DIR}/README.txt" DESTINATION .)
install(FILES samples/maxims.txt samples/demofile.txt DESTINATION "${CMAKE_INSTALL_BINDIR}")

find_program(PANDOC_EXECUTABLE pandoc)
find_program(MANDOC_EXECUTABLE mandoc)
if(NOT PANDOC_EXECUTABLE OR NOT MANDOC_EXECUTABLE)
    message(WARNING "No pandoc or no mandoc (Debian's packages pandoc and mandoc): the zip gets "
        "the pages as text only, with no web pages")
endif()

set(zip_tree "${PROJECT_BINARY_DIR}/windows-zip")
set(page_script "${PROJECT_SOURCE_DIR}/cmake/windows-page.cmake")
set(link_filter "${PROJECT_SOURCE_DIR}/cmake/html-links.lua")
# The zip's top entries: a link that leads elsewhere is no link in its web pages.
set(shipped README.txt index.html bin README.md LICENSE.txt docs ${SUITE_PROGRAM_FOLDERS} common samples
    pitfalls man exercises)
list(JOIN shipped " " shipped_list)

# Each folder of programs whole, its headers with it.
set(source_globs "")
foreach(folder IN LISTS SUITE_PROGRAM_FOLDERS)
    list(APPEND source_globs "${folder}/*.cpp" "${folder}/*.h")
endforeach()
file(GLOB sources RELATIVE "${PROJECT_SOURCE_DIR}" CONFIGURE_DEPENDS ${source_globs}
    common/*.cpp common/*.h common/windows.manifest common/windows.rc pitfalls/*.patch
    docs/examples/*.cpp exercises/start/*.cpp exercises/solutions/*.cpp)
file(GLOB markdown RELATIVE "${PROJECT_SOURCE_DIR}" CONFIGURE_DEPENDS docs/*.md)
list(PREPEND markdown README.md)

set(zip_files "")
set(page_style "${PROJECT_SOURCE_DIR}/cmake/windows-pages.css")
# zip_file(MODE INPUT PAGE [TITLE PREVIOUS NEXT]): PAGE of the zip made from INPUT by
# windows-page.cmake's MODE; a web page with its title and the pages before and after it.
function(zip_file mode input page)
    set(output "${zip_tree}/${page}")
    get_filename_component(folder "${output}" DIRECTORY)
    file(RELATIVE_PATH index "${folder}" "${zip_tree}/index.html")
    add_custom_command(OUTPUT "${output}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
        COMMAND "${CMAKE_COMMAND}" -D "MODE=${mode}" -D "INPUT=${input}" -D "OUTPUT=${output}"
                -D "PAGE=${page}" -D "PANDOC=${PANDOC_EXECUTABLE}" -D "MANDOC=${MANDOC_EXECUTABLE}"
                -D "FILTER=${link_filter}" -D "SHIPPED=${shipped_list}" -D "STYLE=${page_style}"
                -D "INDEX=${index}" -D "TITLE=${ARGV3}" -D "PREVIOUS=${ARGV4}" -D "NEXT=${ARGV5}"
                -D "PROGRAMS=${SUITE_PROGRAMS}" -P "${page_script}"
        DEPENDS "${input}" "${page_script}" "${link_filter}" "${page_style}"
        VERBATIM)
    set(zip_files ${zip_files} "${output}" PARENT_SCOPE)
endfunction()

# page_title(MODE INPUT PAGE VARIABLE): a web page's title, its own heading: a Markdown page's
# first, without its code marks and link targets; a source's path; a manual page's NAME(1).
function(page_title mode input page variable)
    set(title "${page}")
    if(mode STREQUAL "markdown")
        file(STRINGS "${input}" headings REGEX "^# " LIMIT_COUNT 1 ENCODING UTF-8)
        string(REGEX REPLACE "^# " "" title "${headings}")
        string(REPLACE "`" "" title "${title}")
        string(REGEX REPLACE "\\[([^]]*)\\]\\([^)]*\\)" "\\1" title "${title}")
    elseif(mode STREQUAL "source")
        string(REGEX REPLACE "[.]html$" "" title "${page}")
    elseif(mode STREQUAL "man")
        get_filename_component(program "${page}" NAME_WE)
        string(TOUPPER "${program}(1)" title)
    endif()
    set(${variable} "${title}" PARENT_SCOPE)
endfunction()

# web_pages(MODE INPUTS PAGES): the web pages of one sequence, each of the list named PAGES
# made from the one at its place in the list named INPUTS, with links to the pages before and
# after it.
function(web_pages mode inputs_list pages_list)
    set(inputs ${${inputs_list}})
    set(pages ${${pages_list}})
    set(titles "")
    foreach(input page IN ZIP_LISTS inputs pages)
        page_title("${mode}" "${input}" "${page}" title)
        list(APPEND titles "${title}")
    endforeach()
    list(LENGTH pages count)
    math(EXPR last "${count} - 1")
    foreach(at RANGE ${last})
        list(GET inputs ${at} input)
        list(GET pages ${at} page)
        list(GET titles ${at} title)
        get_filename_component(folder "${zip_tree}/${page}" DIRECTORY)
        foreach(side IN ITEMS previous next)
            set(${side} "")
            if(side STREQUAL "previous")
                math(EXPR near "${at} - 1")
            else()
                math(EXPR near "${at} + 1")
            endif()
            if(near GREATER_EQUAL 0 AND near LESS count)
                list(GET pages ${near} near_page)
                list(GET titles ${near} near_title)
                file(RELATIVE_PATH path "${folder}" "${zip_tree}/${near_page}")
                set(${side} "${path}=${near_title}")
            endif()
        endforeach()
        zip_file("${mode}" "${input}" "${page}" "${title}" "${previous}" "${next}")
    endforeach()
    set(zip_files ${zip_files} PARENT_SCOPE)
endfunction()

foreach(text IN LISTS sources markdown)
    zip_file(crlf "${PROJECT_SOURCE_DIR}/${text}" "${text}")
endforeach()
zip_file(crlf "${PROJECT_SOURCE_DIR}/LICENSE" LICENSE.txt)
# A fix exercise's start file, which the build makes from its naive program.
foreach(exercise IN LISTS SUITE_EXERCISES)
    if(exercise IN_LIST SUITE_PITFALLS)
        zip_file(crlf "${PROJECT_BINARY_DIR}/exercises/start/${exercise}.cpp" "exercises/start/${exercise}.cpp")
    endif()
endforeach()
foreach(sample IN ITEMS samples/maxims.txt samples/demofile.txt)
    configure_file("${sample}" "${zip_tree}/${sample}" COPYONLY)  # their bytes are the lessons'
endforeach()

if(PANDOC_EXECUTABLE AND MANDOC_EXECUTABLE)
    # index.html: each program with what it does, its source and its manual page.
    set(rows "")
    foreach(program IN LISTS SUITE_PROGRAMS)
        file(READ "${PROJECT_SOURCE_DIR}/man/${program}.1" page)
        string(REGEX MATCH "\n\\.SH NAME\n${program} \\\\- ([^\n]*)\n" found "${page}")
        string(REPLACE "\\-" "-" summary "${CMAKE_MATCH_1}")
        string(APPEND rows "| ${program} | ${summary} | [${SUITE_SOURCE_OF_${program}}](${SUITE_SOURCE_OF_${program}}) "
            "| [${program}(1)](man/${program}.html) |\n")
    endforeach()
    set(SUITE_INDEX_ROWS "${rows}")
    configure_file(packaging/index.md.in index.md @ONLY)

    # The documents in their reading order: the index, the README, then the pages of docs/ as
    # docs/index.md first names them, and any it does not name.
    file(READ "${PROJECT_SOURCE_DIR}/docs/index.md" docs_index)
    string(REGEX MATCHALL "[(][a-z0-9-]+[.]md[)#]" named "${docs_index}")
    list(TRANSFORM named REPLACE "^[(](.*)[)#]$" "docs/\\1")
    set(ordered README.md docs/index.md ${named})
    list(FILTER markdown EXCLUDE REGEX "^(README[.]md|docs/index[.]md)$")
    list(APPEND ordered ${markdown})
    list(REMOVE_DUPLICATES ordered)
    set(inputs "${PROJECT_BINARY_DIR}/index.md")
    set(pages index.html)
    foreach(page IN LISTS ordered)
        string(REGEX REPLACE "[.]md$" ".html" html "${page}")
        list(APPEND inputs "${PROJECT_SOURCE_DIR}/${page}")
        list(APPEND pages "${html}")
    endforeach()
    web_pages(markdown inputs pages)

    set(inputs "")
    set(pages "")
    foreach(program IN LISTS SUITE_PROGRAMS)
        list(APPEND inputs "${PROJECT_SOURCE_DIR}/man/${program}.1")
        list(APPEND pages "man/${program}.html")
    endforeach()
    web_pages(man inputs pages)

    # The sources folder by folder, each folder's own page first: a list of its files, which a
    # link to the folder leads to (a browser would show a bare folder as the system's listing).
    set(folders "")
    foreach(source IN LISTS sources ITEMS samples/maxims.txt samples/demofile.txt)
        get_filename_component(folder "${source}" DIRECTORY)
        list(APPEND folders "${folder}")
    endforeach()
    list(REMOVE_DUPLICATES folders)
    set(inputs "")
    set(pages "")
    set(listings "")
    set(listing_pages "")
    foreach(folder IN LISTS folders)
        set(listing "${PROJECT_BINARY_DIR}/folder-pages/${folder}/index.md")
        set(text "# ${folder}/\n\n")
        foreach(source IN LISTS sources ITEMS samples/maxims.txt samples/demofile.txt)
            get_filename_component(in "${source}" DIRECTORY)
            get_filename_component(name "${source}" NAME)
            if(in STREQUAL folder)
                string(APPEND text "- [${name}](${name})\n")
            endif()
        endforeach()
        file(CONFIGURE OUTPUT "${listing}" CONTENT "${text}" @ONLY)
        list(APPEND listings "${listing}")
        list(APPEND listing_pages "${folder}/index.html")
        foreach(source IN LISTS sources)
            get_filename_component(in "${source}" DIRECTORY)
            if(in STREQUAL folder)
                list(APPEND inputs "${PROJECT_SOURCE_DIR}/${source}")
                list(APPEND pages "${source}.html")
            endif()
        endforeach()
    endforeach()
    web_pages(source inputs pages)
    # The folders' pages, with the index as their one link beyond their files.
    foreach(listing page IN ZIP_LISTS listings listing_pages)
        page_title(markdown "${listing}" "${page}" title)
        zip_file(markdown "${listing}" "${page}" "${title}" "" "")
    endforeach()

    # The links, once every file they may lead to is made; the samples in bin\ are the same
    # files as samples\, and README.txt is no web page, so the tree needs neither.
    set(link_stamp "${PROJECT_BINARY_DIR}/windows-zip-links.txt")
    add_custom_command(OUTPUT "${link_stamp}"
        COMMAND "${CMAKE_COMMAND}" -D "ROOT=${zip_tree}" -D "STAMP=${link_stamp}"
                -P "${PROJECT_SOURCE_DIR}/cmake/check-links.cmake"
        DEPENDS ${zip_files} "${PROJECT_SOURCE_DIR}/cmake/check-links.cmake"
        COMMENT "Checking the links of the zip's web pages"
        VERBATIM)
    list(APPEND zip_files "${link_stamp}")
endif()
add_custom_target(windows_zip_files ALL DEPENDS ${zip_files})
install(DIRECTORY "${zip_tree}/" DESTINATION .)
