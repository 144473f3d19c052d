// console: the console the programs talk to, set up once at the start of main. Typed names
// and shown text in any language: on Windows the console speaks UTF-16 and the programs
// UTF-8, so std::cin and std::cout get buffers that convert (windows_console.h); elsewhere a
// terminal takes UTF-8 as it is, and nothing changes there. For the text programs, std::cout
// with a buffer of its own as well.
#ifndef CONSOLE_H
#define CONSOLE_H

#include <iostream>

#ifdef _WIN32
#include "windows_console.h"
#endif

// Makes std::cin and std::cout speak UTF-8 with the Windows console: names typed there
// arrive as UTF-8 whatever the console's code page, and UTF-8 text shows as its characters.
// Standard input or output that is a pipe or a file keeps its bytes. No code page is changed,
// so the console is left as it was found. Elsewhere it does nothing.
inline void useConsoleCharacters()
{
#ifdef _WIN32
    using namespace platform_detail;
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (isConsole(input)) {
        static Attached<ConsoleInput> consoleInput(std::cin, input);
    }
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (isConsole(output)) {
        static Attached<ConsoleOutput> consoleOutput(std::cout, output);
    }
#endif
}

// For a program that shows a text line by line: std::cout no longer synchronized with C's
// stdio, then useConsoleCharacters(), in that order, as unsynchronizing would replace the
// console's buffers again. Unsynchronized, libstdc++'s std::cout keeps a buffer of its own
// instead of handing every piece to C's stdio, which took about 10 % off the text programs'
// time (docs/benchmarks.md); libc++ and MSVC's library go on as before. Each line the
// programs print is still flushed as it is printed.
inline void useConsoleForText()
{
    std::ios::sync_with_stdio(false);
    useConsoleCharacters();
}

#endif
