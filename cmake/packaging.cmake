# What `cmake --install` puts beside the programs, and the packages that CPack makes of it:
# a Debian package on Linux, a zip for Windows (cpack, or the package presets).
# Expects SUITE_PROGRAMS, the names of the programs, each with its page man/NAME.1, whose NAME
# line ("NAME \- WHAT IT DOES") is the program's summary in the zip's README.txt and in the
# Debian package's description.

set(CPACK_PACKAGE_CONTACT "filestreams maintainers <maintainers@users.noreply.c-seed-71d582dc.example>")

set(summaries "")  # for README.txt, each program's name in a column of its own
set(described "")  # for the Debian package
foreach(program IN LISTS SUITE_PROGRAMS)
    file(READ "${PROJECT_SOURCE_DIR}/man/${program}.1" page)
    if(NOT page MATCHES "\n\\.SH NAME\n${program} \\\\- ([^\n]*)\n")
        message(FATAL_ERROR "man/${program}.1 has no NAME line \"${program} \\- WHAT IT DOES\"")
    endif()
    string(REPLACE "\\-" "-" summary "${CMAKE_MATCH_1}")
    # Its line of the package's description, which the control file indents by one more blank:
    # lintian fails a line there longer than 80 characters (extended-description-line-too-long),
    # so the page is named here, at the configure, and not by the package step at the end.
    string(LENGTH "   ${program}: ${summary}" width)
    if(width GREATER 80)
        string(FIND "${page}" "\n.SH NAME\n" at)
        string(SUBSTRING "${page}" 0 ${at} before)
        string(REGEX MATCHALL "\n" lines "${before}")
        list(LENGTH lines line)
        math(EXPR line "${line} + 3")
        message(FATAL_ERROR "man/${program}.1:${line}: its NAME line makes the Debian package's "
            "description line \"   ${program}: ${summary}\" ${width} characters long, and lintian "
            "fails one longer than 80: say what ${program} does in fewer words")
    endif()
    string(LENGTH "${program}" width)
    math(EXPR width "17 - ${width}")
    string(REPEAT " " ${width} gap)
    string(APPEND summaries "  ${program}${gap}${summary}\n")
    string(APPEND described "\n  ${program}: ${summary}")
endforeach()
string(STRIP "${summaries}" SUITE_PROGRAM_SUMMARIES)

if(WIN32)
    # The tour, in a folder of its own with the naive programs beside it and the two samples:
    # run there, it finds the real programs in bin\ and makes its scratch folders there.
    # Each tool a learner runs has a launcher beside it (packaging/NAME.cmd, with the CR LF
    # line ends that cmd reads), which a double-click opens in a console in that folder.
    foreach(launcher IN ITEMS tour exercise-check)
        configure_file("packaging/${launcher}.cmd" "${launcher}.cmd" @ONLY NEWLINE_STYLE CRLF)
    endforeach()
    suite_install(tour tour-program)
    install(FILES "${PROJECT_BINARY_DIR}/tour.cmd" DESTINATION tour)
    suite_install(tour/pitfalls ${SUITE_PITFALLS})
    install(FILES samples/maxims.txt samples/demofile.txt DESTINATION tour)
    # The exercises' check, with the write exercises' solutions beside it: run in exercises\,
    # it finds the real programs in bin\ (the start files and solutions' sources are added
    # by windows-zip.cmake).
    suite_install(exercises exercise-check)
    install(FILES "${PROJECT_BINARY_DIR}/exercise-check.cmd" DESTINATION exercises)
    suite_install(exercises/solutions ${SUITE_EXERCISE_SOLUTIONS})
    # The zip's texts and web pages, which a build that makes no zip (the mingw-dev preset's,
    # which builds the tests) leaves out.
    option(SUITE_ZIP_FILES "Make the texts and web pages of the Windows zip" ON)
    if(SUITE_ZIP_FILES)
        include(cmake/windows-zip.cmake)
        add_dependencies(installed windows_zip_files)
    endif()
else()
    install(FILES README.md samples/maxims.txt samples/demofile.txt
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")
    # The pages the README links to, in docs/ beside it as in the source tree; not the examples'
    # sources, which are built with the programs but not installed.
    install(DIRECTORY docs/ DESTINATION "${CMAKE_INSTALL_DOCDIR}/docs" FILES_MATCHING PATTERN "*.md"
        PATTERN examples EXCLUDE)

    # Manual pages and the changelog compressed as Debian wants them (gzip -9n: no name or
    # time in the header, so the same page gives the same bytes), the license as Debian's
    # machine-readable copyright file made from LICENSE.
    find_program(GZIP_EXECUTABLE gzip REQUIRED)
    set(compressed "${PROJECT_BINARY_DIR}/compressed")
    set(pages)
    foreach(program IN LISTS SUITE_PROGRAMS)
        list(APPEND pages "${compressed}/${program}.1.gz")
    endforeach()
    foreach(source IN LISTS SUITE_PROGRAMS ITEMS changelog)
        if(source STREQUAL "changelog")
            set(source "${PROJECT_SOURCE_DIR}/packaging/changelog")
        else()
            set(source "${PROJECT_SOURCE_DIR}/man/${source}.1")
        endif()
        get_filename_component(name "${source}" NAME)
        add_custom_command(OUTPUT "${compressed}/${name}.gz"
            COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${compressed}/${name}"
            COMMAND "${GZIP_EXECUTABLE}" -9nf "${compressed}/${name}"
            DEPENDS "${source}"
            VERBATIM)
    endforeach()
    add_custom_target(compressed_docs ALL DEPENDS ${pages} "${compressed}/changelog.gz")
    add_dependencies(installed compressed_docs)
    install(FILES ${pages} DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
    install(FILES "${compressed}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

    # copyright: the license text as a DEP-5 paragraph, each line indented, blank lines as " .".
    file(READ "${PROJECT_SOURCE_DIR}/LICENSE" license)
    string(FIND "${license}" "Permission is hereby granted" start)
    string(SUBSTRING "${license}" ${start} -1 license)
    string(STRIP "${license}" license)
    string(REPLACE "\n\n" "\n.\n" license "${license}")
    string(REPLACE "\n" "\n " DEBIAN_LICENSE_TEXT " ${license}")
    configure_file(packaging/copyright.in copyright @ONLY)
    install(FILES "${PROJECT_BINARY_DIR}/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
endif()

set(CPACK_PACKAGE_NAME filestreams)
set(CPACK_PACKAGE_VENDOR "The filestreams developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small programs that show file I/O with C++ file streams")
set(CPACK_PACKAGE_DESCRIPTION
    "Console programs, each one short source file, that each show one way of moving
data between a program and a file through the C++ standard library's file
streams:
${described}

The programs take no arguments and work on files in the current folder. Two
sample texts for showlines and showwords are in /usr/share/doc/filestreams.")
set(CPACK_RESOURCE_FILE_README "${PROJECT_SOURCE_DIR}/README.md")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # Depends from the libraries the programs link
if(WIN32)
    set(CPACK_GENERATOR ZIP)
else()
    set(CPACK_GENERATOR DEB)
endif()
include(CPack)
