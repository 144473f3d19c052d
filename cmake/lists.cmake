# The one list of each kind of thing the suite holds. The build, the tests, the packages and the
# presets take them from here, and the scripts from the copies the build writes into lists/ of
# its folder (programs.txt, program-folders.txt, pitfalls.txt, examples.txt, exercises.txt, and
# of the test programs, which are the files tests/*_test.cpp, test-programs.txt and
# program-tests.txt: a name a line). What adding one takes is in docs/building.md.

# The programs, FOLDER/NAME.cpp each, installed with the manual page man/NAME.1. The folder is
# the program's kind: the point programs in points/ write and read Point records, and they
# alone are built for s390x as well (the point_programs target). Each folder named here is
# a folder of programs: the zip ships it whole, and no source in it may be left out of here.
set(SUITE_PROGRAM_SOURCES
    points/savepoints.cpp
    points/savepointsblock.cpp
    points/loadpoints.cpp
    points/loadpointsblock.cpp
    points/pointreadback.cpp
    filetools/filecopy.cpp
    filetools/filesize.cpp
    textshow/showlines.cpp
    textshow/showwords.cpp)

# The pitfalls, pitfalls/NAME.patch each: a change of the program that NAME names up to its first
# "-", built into bin/pitfalls/NAME and run beside that program by the tests and the tour.
set(SUITE_PITFALLS
    showlines-eof-loop
    savepoints-default-mode
    savepoints-formatted
    pointreadback-no-close
    pointreadback-text-mode
    showwords-c-string
    filecopy-destination-first
    filecopy-same-file
    filecopy-text-mode
    filecopy-narrow-names
    filecopy-unchecked-end
    filesize-word-name
    filesize-int
    filesize-unchecked)

# The examples whose output a page of docs/ shows, docs/examples/NAME.cpp each, built into
# bin/examples/NAME for scripts/readme-tests to run.
set(SUITE_EXAMPLES
    append-file binary-vector change-record columns command-line count-text crlf-lines
    csv-fields default-mode drive-relative every-character exceptions failed-refill fast-read
    file-size flush-close folder-states folders getline-states in-place kth-record last-line
    loop-forms matrix name-with-blanks number-then-line numbers-as-text open-failed open-if-exists
    open-modes padding read-calls read-error relative-name replace-line seek-after-end
    stream-parameter string-member struct-text text-records textmode utf16-lines utf8-names
    validate-numbers varying-records whole-file word-pieces)

# The exercises, in the order a learner takes them: a pitfall's name for a fix exercise, whose
# start file is its naive program; any other name for a write exercise, with its start file and
# solution in exercises/. Each has its section, in this order, in docs/exercises.md; what
# adding one takes is in docs/building.md.
set(SUITE_EXERCISES
    savepoints-formatted
    savepoints-default-mode
    add-point
    read-records
    last-record
    pointreadback-no-close
    pointreadback-text-mode
    showlines-eof-loop
    append-note
    showwords-c-string
    filesize-word-name
    filesize-int
    filesize-unchecked
    filecopy-destination-first
    filecopy-same-file
    filecopy-text-mode
    filecopy-unchecked-end
    change-record
    record-number)
