// windows_system: the Windows bodies of what the headers of common/ and filetools/ declare,
// and the system's side of files that they ask of namespace os. Chosen by system.h; not about
// file streams, so a learner may skip it. Files are told apart by their IDs (the volume's
// serial number and the file index), read through handles opened with every sharing mode, so
// that no other open is refused or waits for them. Under Wine, whose files have no alternate
// data streams, only plain names, hard links among them, are tested; built by mingw-w64 here,
// untested with MSVC.
#ifndef WINDOWS_SYSTEM_H
#define WINDOWS_SYSTEM_H

#include "file_status.h"
#include "windows_api.h"
#include "windows_console.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

namespace os {

// Whether the program has a console window to itself: the one Windows makes for a program
// started from Explorer, which closes as the program ends and takes what it shows along. A
// console that cmd or PowerShell started the program in lists the shell too, a pipe or a file
// is no console, and the console that Wine makes of a Linux terminal shows no window (it may
// have a hidden one).
inline bool ownsConsoleWindow()
{
    DWORD processes[2] = {};
    return GetConsoleProcessList(processes, 2) == 1 && IsWindowVisible(GetConsoleWindow()) != 0 &&
           platform_detail::isConsole(GetStdHandle(STD_INPUT_HANDLE)) &&
           platform_detail::isConsole(GetStdHandle(STD_OUTPUT_HANDLE));
}

// Waits for Enter as the program ends, after all it printed, which the console still shows.
// Keys pressed before the question are dropped, so that none answers it unread.
class EnterAtEnd {
public:
    EnterAtEnd() = default;
    ~EnterAtEnd()
    {
        std::cout.flush();
        const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
        const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
        const wchar_t question[] = L"\r\nPress Enter to close this window.";
        DWORD count = 0;
        WriteConsoleW(output, question, static_cast<DWORD>(std::wcslen(question)), &count, nullptr);
        FlushConsoleInputBuffer(input);
        wchar_t units[64] = {};
        while (ReadConsoleW(input, units, 64, &count, nullptr) != 0 && count > 0 &&
               std::wmemchr(units, L'\r', count) == nullptr && std::wmemchr(units, L'\n', count) == nullptr) {
        }
    }
    EnterAtEnd(const EnterAtEnd&) = delete;
    EnterAtEnd& operator=(const EnterAtEnd&) = delete;
};

// In a console window of its own, the program asks for Enter before it ends and its window
// closes. Called by useUtf8Console, and by windows_console_window.cpp for the programs that
// set up no console; once is enough, as the one static object outlives every call.
inline void keepOwnConsoleWindowOpen()
{
    if (ownsConsoleWindow()) {
        static const EnterAtEnd waiting;
    }
}

}  // namespace os

// Makes std::cin and std::cout speak UTF-8 with the Windows console: the console's own UTF-16
// is read and written through buffers that convert (windows_console.h). A standard input or
// output that is a pipe or a file keeps its bytes. No code page is changed, so the console is
// left as it was found.
inline void useUtf8Console()
{
    using namespace platform_detail;
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (isConsole(input)) {
        static Attached<ConsoleInput> consoleInput(std::cin, input);
    }
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (isConsole(output)) {
        static Attached<ConsoleOutput> consoleOutput(std::cout, output);
    }
    // After the buffers, so that it ends before them: what std::cout holds reaches the console
    // before the question.
    os::keepOwnConsoleWindowOpen();
}

// A path made from a narrow string is not read as UTF-8 by every library (mingw-w64's
// libstdc++ takes each byte for the character of the same number), so the name is converted.
// Bytes that are not UTF-8, or a NUL byte, which would end the name early, name no file.
// (Since C++20 a path takes UTF-8 as a std::u8string, and u8path is deprecated.)
// Explorer's "Copy as path" puts the path in double quotes, which cmd takes off a name it is
// given; no Windows name can hold a double quote, so one pair around the whole name is taken
// off here too, and the name inside them is the file's.
inline std::filesystem::path utf8Path(const std::string& typed)
{
    const bool quoted = typed.size() >= 2 && typed.front() == '"' && typed.find('"', 1) == typed.size() - 1;
    const std::string name = quoted ? typed.substr(1, typed.size() - 2) : typed;
    if (name.find('\0') != std::string::npos) {
        return {};
    }
    try {
#if defined(__cpp_lib_char8_t)
        return std::filesystem::path(std::u8string(name.begin(), name.end()));
#else
        return std::filesystem::u8path(name);
#endif
    } catch (const std::system_error&) {
        return {};
    }
}

namespace os {

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

inline std::uint64_t joined(DWORD high, DWORD low)
{
    return (static_cast<std::uint64_t>(high) << 32U) | low;
}

// The file behind an open handle; a handle that gives no file information (Wine's inherited
// standard output among them) gives none.
inline FileStatus statusOfHandle(HANDLE file)
{
    FileStatus status;
    BY_HANDLE_FILE_INFORMATION information{};
    if (file == nullptr || file == INVALID_HANDLE_VALUE ||
        GetFileInformationByHandle(file, &information) == 0) {
        return status;
    }
    status.kind = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileStatus::Kind::folder
                  : GetFileType(file) == FILE_TYPE_DISK                          ? FileStatus::Kind::regular
                                                                                 : FileStatus::Kind::other;
    status.device = information.dwVolumeSerialNumber;
    status.index = joined(information.nFileIndexHigh, information.nFileIndexLow);
    status.size = joined(information.nFileSizeHigh, information.nFileSizeLow);
    return status;
}

// The file the name leads to, through any links: the name opened for its attributes alone,
// which reads and changes nothing, waits for nothing and is refused by no other open's sharing
// mode; every name that opens a file opens it here too, stream names such as "a.txt::$DATA"
// and links included.
inline FileStatus statusOf(const std::filesystem::path& path)
{
    const HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, shareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return {};
    }
    const FileStatus status = statusOfHandle(file);
    CloseHandle(file);
    return status;
}

inline FileStatus statusOfStandardOutput()
{
    return statusOfHandle(GetStdHandle(STD_OUTPUT_HANDLE));
}

inline FileStatus statusOfStandardError()
{
    return statusOfHandle(GetStdHandle(STD_ERROR_HANDLE));
}

// Reads up to `count` bytes at `offset` without moving the handle's own position: the
// number read, 0 at the end, -1 for a read that failed.
inline long long readAt(HANDLE file, std::uint64_t offset, char* bytes, DWORD count)
{
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFU);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32U);
    DWORD got = 0;
    if (ReadFile(file, bytes, count, &got, &at) == 0) {
        return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
    }
    return got;
}

// Whether one of the first `length` bytes of the file is a Ctrl-Z (0x1A), which ends a text
// read in text mode.
inline bool holdsCtrlZ(HANDLE file, std::uint64_t length)
{
    char chunk[4096];
    for (std::uint64_t at = 0; at < length;) {
        const std::uint64_t left = length - at;
        const long long got =
            readAt(file, at, chunk, left < sizeof chunk ? static_cast<DWORD>(left) : DWORD{sizeof chunk});
        if (got <= 0) {
            return false;
        }
        if (std::memchr(chunk, 0x1A, static_cast<std::size_t>(got)) != nullptr) {
            return true;
        }
        at += static_cast<std::uint64_t>(got);
    }
    return false;
}

// The byte at `offset` of the file at `path`, read again through a handle of its own, once
// that handle is found to be the file `expected` (the same IDs) and a file on a disk
// (GetFileType), so no device or pipe is read. In text mode a Ctrl-Z ends the text, and the
// file buffer may have taken bytes past it in the same refill: with a Ctrl-Z before the
// offset, the end is where the reads met it.
inline ByteFound readByteAgain(const std::filesystem::path& path, const FileStatus& expected,
                               std::uintmax_t offset, bool textMode)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, shareAll, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return ByteFound::notOpened;
    }
    const FileStatus opened = statusOfHandle(file);
    ByteFound found = ByteFound::otherFile;
    if (opened.kind == FileStatus::Kind::regular && opened.isSameFileAs(expected)) {
        char byte = 0;
        const long long got = readAt(file, offset, &byte, 1);
        found = got == 0 ? ByteFound::end : got > 0 ? ByteFound::byte : ByteFound::failed;
        if (found == ByteFound::byte && textMode && holdsCtrlZ(file, offset)) {
            found = ByteFound::end;
        }
    }
    CloseHandle(file);
    return found;
}

}  // namespace os

#endif
