# A text as a CMake list of its lines, and a line back as text. The characters that CMake's
# lists take for their own syntax (; [ ] \) are stood in for while a line is in a list, so
# that nothing is lost either way.
function(lines_of text out)
    string(REPLACE "@" "@a@" text "${text}")
    string(REPLACE "\\" "@b@" text "${text}")
    string(REPLACE ";" "@s@" text "${text}")
    string(REPLACE "[" "@l@" text "${text}")
    string(REPLACE "]" "@r@" text "${text}")
    string(REPLACE "\n" ";" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(text_of line out)
    string(REPLACE "@r@" "]" line "${line}")
    string(REPLACE "@l@" "[" line "${line}")
    string(REPLACE "@s@" ";" line "${line}")
    string(REPLACE "@b@" "\\" line "${line}")
    string(REPLACE "@a@" "@" line "${line}")
    set(${out} "${line}" PARENT_SCOPE)
endfunction()
