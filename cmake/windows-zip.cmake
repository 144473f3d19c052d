# The Windows zip, included by packaging.cmake. It unpacks into the folder Explorer's "Extract
# All" makes, with no folder of its own inside, and holds:
#   README.txt, index.html   what a Windows user opens first
#   bin\                     the programs, and the two samples beside them, where a program
#                            started from Explorer looks for them
#   the lessons' sources     points\, textshow\, filetools\, common\, samples\, pitfalls\ and
#                            docs\examples\, laid out as in the source tree, so that the
#                            README's one-line builds work from the top
#   exercises\               the exercises' start files and the write exercises' solutions,
#                            with the check and the solutions built (packaging.cmake)
#   README.md, docs\, LICENSE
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
set(shipped README.txt index.html bin README.md LICENSE docs points textshow filetools common samples
    pitfalls man exercises)
list(JOIN shipped " " shipped_list)

file(GLOB sources RELATIVE "${PROJECT_SOURCE_DIR}" CONFIGURE_DEPENDS
    points/*.cpp textshow/*.cpp filetools/*.cpp filetools/*.h common/*.cpp common/*.h
    common/windows.manifest common/windows.rc pitfalls/*.patch docs/examples/*.cpp
    exercises/start/*.cpp exercises/solutions/*.cpp)
file(GLOB markdown RELATIVE "${PROJECT_SOURCE_DIR}" CONFIGURE_DEPENDS docs/*.md)
list(PREPEND markdown README.md)

set(zip_files "")
# zip_file(MODE INPUT PAGE): PAGE of the zip made from INPUT by windows-page.cmake's MODE.
function(zip_file mode input page)
    set(output "${zip_tree}/${page}")
    get_filename_component(folder "${output}" DIRECTORY)
    add_custom_command(OUTPUT "${output}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
        COMMAND "${CMAKE_COMMAND}" -D "MODE=${mode}" -D "INPUT=${input}" -D "OUTPUT=${output}"
                -D "PAGE=${page}" -D "PANDOC=${PANDOC_EXECUTABLE}" -D "MANDOC=${MANDOC_EXECUTABLE}"
                -D "FILTER=${link_filter}" -D "SHIPPED=${shipped_list}" -P "${page_script}"
        DEPENDS "${input}" "${page_script}" "${link_filter}"
        VERBATIM)
    set(zip_files ${zip_files} "${output}" PARENT_SCOPE)
endfunction()

foreach(text IN LISTS sources markdown ITEMS LICENSE)
    zip_file(crlf "${PROJECT_SOURCE_DIR}/${text}" "${text}")
endforeach()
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

    foreach(source IN LISTS sources)
        zip_file(source "${PROJECT_SOURCE_DIR}/${source}" "${source}.html")
    endforeach()
    foreach(page IN LISTS markdown)
        string(REGEX REPLACE "[.]md$" ".html" html "${page}")
        zip_file(markdown "${PROJECT_SOURCE_DIR}/${page}" "${html}")
    endforeach()
    zip_file(markdown "${PROJECT_BINARY_DIR}/index.md" index.html)
    foreach(program IN LISTS SUITE_PROGRAMS)
        zip_file(man "${PROJECT_SOURCE_DIR}/man/${program}.1" "man/${program}.html")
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
