// platform: what the programs need from the system beyond the standard library. First the
// calls a program's file code makes: a typed file name as a path, whatever its language;
// whether two names lead to one file; a new file made with no permission that another file
// lacks. Last, useConsoleCharacters(): the Windows console in its own characters
// (windows_console.h); it does nothing elsewhere.
#ifndef PLATFORM_H
#define PLATFORM_H

#include <filesystem>
#include <string>
#include <system_error>

#ifdef _WIN32
// Only what the programs use of <windows.h>, and no min and max macros over std::min and std::max.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include "windows_console.h"
#include "windows_files.h"
#else
#include <sys/stat.h>
#include <sys/types.h>
#endif

// A name the user typed, which is UTF-8, as a path that names the same file. The system
// takes a NUL byte for the end of a name, so a name that holds one would name the file of its
// first part: it names no file, and gives the empty path, which opens nothing. On Windows a
// path made from a narrow string is not read as UTF-8 by every library (mingw-w64's
// libstdc++ takes each byte for the character of the same number), so the name is
// converted; bytes that are not UTF-8 name no file there, so they give the empty path too.
// Elsewhere a name is its bytes. (Since C++20 a path takes UTF-8 as a std::u8string, and
// u8path is deprecated.)
inline std::filesystem::path utf8Path(const std::string& name)
{
    if (name.find('\0') != std::string::npos) {
        return {};
    }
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

// Whether the two names lead to one file: the same name, "./name", a hard link, a symbolic
// link. A destination that does not exist is not the source. Elsewhere than on Windows
// std::filesystem::equivalent compares the files' device and inode numbers; on Windows the
// C runtime's stat, under mingw-w64's equivalent, misses names such as "a.txt::$DATA" (the
// data of a.txt itself), so the files' IDs are compared (windows_files.h).
inline bool sameFile(const std::filesystem::path& source, const std::filesystem::path& destination)
{
#ifdef _WIN32
    return platform_detail::sameFileById(source, destination);
#else
    std::error_code ignored;
    return std::filesystem::equivalent(source, destination, ignored);
#endif
}

// While it lives, a file the program creates gets no permission that the file `model` lacks,
// on top of what the creation mask already withholds; it has those permissions from the
// moment it exists, so no other user can open it in between, as a change of its mode after
// the open would allow. A model whose permissions cannot be read lets only its owner in.
// POSIX: the process's creation mask, widened and then put back. On Windows a new file takes
// the permissions of its folder, and this does nothing.
class CreationMask {
public:
    explicit CreationMask(const std::filesystem::path& model)
    {
#ifndef _WIN32
        std::error_code unknown;
        const std::filesystem::perms permissions = std::filesystem::status(model, unknown).permissions();
        const mode_t allowed = unknown ? mode_t{S_IRWXU} : static_cast<mode_t>(permissions) & mode_t{0777};
        previous = umask(0777);
        umask(previous | (~allowed & mode_t{0777}));
#else
        static_cast<void>(model);
#endif
    }
    ~CreationMask()
    {
#ifndef _WIN32
        umask(previous);
#endif
    }
    CreationMask(const CreationMask&) = delete;
    CreationMask& operator=(const CreationMask&) = delete;

private:
#ifndef _WIN32
    mode_t previous = 0;
#endif
};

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
