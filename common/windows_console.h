// windows_console: the Windows console layer, not about file streams. Stream buffers that let
// std::cin and std::cout speak UTF-8 with the Windows console, whatever its code page;
// useUtf8Console() in windows_system.h puts them in place.
#ifndef WINDOWS_CONSOLE_H
#define WINDOWS_CONSOLE_H

#include "windows_api.h"

#include <cstddef>
#include <ios>
#include <iostream>
#include <streambuf>
#include <string>

namespace platform_detail {

// Standard input from the console, as UTF-8. The console hands narrow reads their text in
// its own code page (and Windows 10's console host gives wrong bytes for non-ASCII
// characters even with code page 65001), so the console's own UTF-16 is read and converted.
class ConsoleInput : public std::streambuf {
public:
    explicit ConsoleInput(HANDLE consoleHandle) : console(consoleHandle) {}

protected:
    int_type underflow() override
    {
        while (gptr() == egptr()) {
            DWORD got = 0;
            if (atEnd || !ReadConsoleW(console, units + carried, unitRoom - carried, &got, nullptr) ||
                got == 0) {
                return traits_type::eof();
            }
            // Ctrl-Z at the start of an answer ends the input, as it does in text mode.
            if (carried == 0 && units[0] == 0x1A) {
                atEnd = true;
                return traits_type::eof();
            }
            const int count = convert(static_cast<int>(carried + got));
            setg(bytes, bytes, bytes + count);
        }
        return traits_type::to_int_type(*gptr());
    }

private:
    // Turns the units read into UTF-8, each CR LF line end into a newline. A last unit
    // that may pair with the next read (the first half of a surrogate pair, a CR) waits.
    int convert(int unitCount)
    {
        const wchar_t last = units[unitCount - 1];
        carried = (last == L'\r' || (last >= 0xD800 && last <= 0xDBFF)) ? 1 : 0;
        const int ready = unitCount - static_cast<int>(carried);
        int kept = 0;
        for (int i = 0; i < ready; ++i) {
            if (units[i] != L'\r' || i + 1 == ready || units[i + 1] != L'\n') {
                units[kept++] = units[i];
            }
        }
        const int count =
            kept == 0 ? 0
                      : WideCharToMultiByte(CP_UTF8, 0, units, kept, bytes, sizeof bytes, nullptr, nullptr);
        if (carried != 0) {
            units[0] = last;
        }
        return count;
    }

    static constexpr DWORD unitRoom = 4096;
    HANDLE console;
    wchar_t units[unitRoom]{};
    char bytes[unitRoom * 3]{};  // a UTF-16 unit takes at most 3 bytes of UTF-8
    DWORD carried = 0;
    bool atEnd = false;
};

// Standard output to the console, shown as its characters: the UTF-8 bytes the program
// writes are converted and written as the console's UTF-16. A character whose bytes are
// split between two writes waits for the rest; a newline is written as CR LF, as text
// mode does. Text that is not UTF-8 shows in the console's code page, as its bytes did.
class ConsoleOutput : public std::streambuf {
public:
    explicit ConsoleOutput(HANDLE consoleHandle) : console(consoleHandle)
    {
        setp(bytes, bytes + sizeof bytes);
    }
    ~ConsoleOutput() override
    {
        writeOut(true);
    }
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

protected:
    int_type overflow(int_type c) override
    {
        if (!writeOut(false)) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override
    {
        return writeOut(false) ? 0 : -1;
    }

private:
    // The number of bytes at the end of [begin, end) that start a character still unfinished.
    static int unfinished(const char* begin, const char* end)
    {
        for (int back = 1; back <= 3 && end - back >= begin; ++back) {
            const auto byte = static_cast<unsigned char>(end[-back]);
            if ((byte & 0xC0) != 0x80) {  // the lead byte of the last character
                const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
                return length > back ? back : 0;
            }
        }
        return 0;
    }

    bool writeOut(bool all)
    {
        const int pending = static_cast<int>(pptr() - pbase());
        const int waiting = all ? 0 : unfinished(pbase(), pptr());
        const int ready = pending - waiting;
        bool written = true;
        if (ready > 0) {
            int count = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, pbase(), ready, units, unitRoom);
            if (count == 0) {
                count = MultiByteToWideChar(GetConsoleOutputCP(), 0, pbase(), ready, units, unitRoom);
            }
            int shown = 0;
            for (int i = 0; i < count; ++i) {
                if (units[i] == L'\n') {
                    lineUnits[shown++] = L'\r';
                }
                lineUnits[shown++] = units[i];
            }
            DWORD done = 0;
            written = WriteConsoleW(console, lineUnits, static_cast<DWORD>(shown), &done, nullptr) != 0;
        }
        std::char_traits<char>::move(bytes, pbase() + ready, static_cast<std::size_t>(waiting));
        setp(bytes, bytes + sizeof bytes);
        pbump(waiting);
        return written;
    }

    static constexpr int unitRoom = 4096;
    HANDLE console;
    char bytes[unitRoom]{};  // never more UTF-16 units than UTF-8 bytes
    wchar_t units[unitRoom]{};
    wchar_t lineUnits[2 * unitRoom]{};
};

// Puts a console buffer in a stream for the rest of the program and gives the stream its
// own buffer back at the end, before the library flushes the standard streams.
template <typename Buffer> class Attached {
public:
    Attached(std::ios& streamValue, HANDLE console) : stream(streamValue), buffer(console)
    {
        original = stream.rdbuf(&buffer);
    }
    ~Attached()
    {
        buffer.pubsync();
        stream.rdbuf(original);
    }
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;

private:
    std::ios& stream;
    Buffer buffer;
    std::streambuf* original = nullptr;
};

inline bool isConsole(HANDLE handle)
{
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

}  // namespace platform_detail

#endif
