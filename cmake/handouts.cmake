# The teacher's handouts, made by cmake/handouts.py into handouts/ of the build: the one-page
# sheet from the runs that docs/ shows, and the worksheet and its answers from a run of the full
# tour; each also a PDF where Chromium is there (scripts/setup installs it). Python 3 is needed;
# a build without it has no handouts target.
find_package(Python3 COMPONENTS Interpreter QUIET)
find_program(SUITE_CHROMIUM NAMES chromium chromium-browser)
mark_as_advanced(SUITE_CHROMIUM)
if(Python3_Interpreter_FOUND)
    set(handouts_pdf "")
    if(SUITE_CHROMIUM)
        set(handouts_pdf --chromium "${SUITE_CHROMIUM}")
    endif()
    set(handouts_environment "")
    foreach(setting IN LISTS tour_environment)
        list(APPEND handouts_environment --environment "${setting}")
    endforeach()
    set(handouts_emulator "")
    foreach(part IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
        list(APPEND handouts_emulator "--emulator=${part}")
    endforeach()
    add_custom_target(handouts
        COMMAND "${Python3_EXECUTABLE}" "${PROJECT_SOURCE_DIR}/cmake/handouts.py" --top "${PROJECT_SOURCE_DIR}"
                --out "${CMAKE_BINARY_DIR}/handouts" --tour "$<TARGET_FILE:tour-program>" ${handouts_emulator}
                ${handouts_environment} ${handouts_pdf} --build-label "${SUITE_BUILD_LABEL}"
        DEPENDS tour-program ${SUITE_PROGRAMS} ${SUITE_PITFALLS} ${tour_needs}
        WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
        COMMENT "The handouts: the sheet, the worksheet and its answers, in handouts/"
        VERBATIM)
endif()
