// platform: what the programs need from the system beyond the standard library. First the
// call a program's file code makes: a typed file name as a path, whatever its language.
// Last, useConsoleCharacters(): the Windows console in its own characters
// (windows_console.h); it does nothing elsewhere.
#ifndef PLATFORM_H
#define PLATFORM_H

#include <filesystem>
#include <string>
#include <system_error>

// A name the user typed, which is UTF-8, as a path that names the same file. On Windows a
// path made from a narrow string is not read as UTF-8 by every library (mingw-w64's
// libstdc++ takes each byte for the character of the same number), so the name is
// converted; bytes that are not UTF-8 name no file there, so they give the empty path,
// which opens nothing. Elsewhere a name is its bytes. (Since C++20 a path takes UTF-8 as a
// std::u8string, and u8path is deprecated.)
inline std::filesystem::path utf8Path(const std::string& name)
{
#ifdef _WIN32
    try {
#if defined(__cpp_lib_char8_t)
        return std::filesystem::path(std::u8string(name.begin(), name.end()));
#else
        return std::filesystem::u8path(name);
#endif
    } catch (const std::system_error&) {
        return {};
    }
#else
    return name;
#endif
}

#ifdef _WIN32
#include "windows_console.h"
#endif

// Makes std::cin and std::cout speak UTF-8 with the Windows console: names typed there
// arrive as UTF-8 whatever the console's code page, and UTF-8 text shows as its characters.
// Standard input or output that is a pipe or a file keeps its bytes. Call it once at the
// start of main, after any std::ios::sync_with_stdio(false), which would replace the
// buffers again. No code page is changed, so the console is left as it was found.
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

#endif
