// copycheck: whether reads that stopped at an end without an exception really reached the end
// of their file, on every standard library. filecopy asks it after its copy, showlines and
// showwords after their text.
//
// A file buffer's refill that fails (an I/O error, a flaky device, /proc/self/mem) is answered
// differently by each library: libstdc++'s throws an exception, which the stream-level reads
// turn into the bad state; libc++'s and MSVC's are built on C's stdio and return end-of-file,
// exactly as at the real end. C's stdio itself still tells the two apart (ferror), so the end
// is confirmed there: the same file, opened a second time at the position where the reads
// stopped, must give end-of-file too, neither a byte nor a read error.
#ifndef COPYCHECK_H
#define COPYCHECK_H

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ios>
#include <streambuf>
#include <system_error>

#ifdef _WIN32
#include <share.h>
#else
#include <sys/types.h>
#endif

// The file at `path` opened with C's stdio for reading in binary mode and moved to
// `position`, or nullptr when the open or the seek fails; the caller closes it with
// std::fclose. Windows needs the wide name, to reach every file name, and a 64-bit seek, to
// reach past 2 GiB; _wfsopen with _SH_DENYNO, unlike _wfopen_s, opens a file that another
// stream holds open. Elsewhere fseeko takes an off_t, which must be 64 bits wide for the same
// reach (a 32-bit system needs _FILE_OFFSET_BITS=64).
inline std::FILE* openForReadingAt(const std::filesystem::path& path, std::streamoff position)
{
#ifdef _WIN32
    std::FILE* file = _wfsopen(path.c_str(), L"rb", _SH_DENYNO);
    const bool moved = file != nullptr && _fseeki64(file, position, SEEK_SET) == 0;
#else
    static_assert(sizeof(off_t) >= sizeof(std::streamoff), "fseeko must reach every position of a file");
    std::FILE* file = std::fopen(path.c_str(), "rb");
    const bool moved = file != nullptr && fseeko(file, static_cast<off_t>(position), SEEK_SET) == 0;
#endif
    if (file != nullptr && !moved) {
        static_cast<void>(std::fclose(file));  // only read, so nothing is lost at the close
        return nullptr;
    }
    return file;
}

#ifdef _WIN32
// Whether one of the first `length` bytes of the file at `path` is a Ctrl-Z (0x1A), which
// ends a text read in text mode on Windows.
inline bool holdsCtrlZ(const std::filesystem::path& path, std::streamoff length)
{
    std::FILE* bytes = openForReadingAt(path, 0);
    bool found = false;
    char chunk[4096];
    for (std::streamoff left = length; bytes != nullptr && left > 0 && !found;) {
        const std::size_t wanted =
            left < std::streamoff{sizeof chunk} ? static_cast<std::size_t>(left) : sizeof chunk;
        const std::size_t got = std::fread(chunk, 1, wanted, bytes);
        if (got == 0) {
            break;
        }
        found = std::memchr(chunk, 0x1A, got) != nullptr;
        left -= static_cast<std::streamoff>(got);
    }
    if (bytes != nullptr) {
        static_cast<void>(std::fclose(bytes));  // only read, so nothing is lost at the close
    }
    return found;
}
#endif

// True when the reads of the file at `path`, made through `file` (opened with `mode`) until
// it answered end-of-file, reached the file's end. Only regular files are looked at again,
// because a second open of a pipe or a device may wait or take bytes; their end stands. So
// does the end of a file that says it holds 0 bytes yet gave some, such as those under
// /proc: the system makes its text as it is read, and a second reading may be longer. The
// reads stopped short when a byte is still there at the stop, or when that read fails. An
// interrupted read (EINTR) is no answer, so it is made again. On Windows a Ctrl-Z ends a text
// read in text mode, and the file buffer may have taken bytes past it in the same refill:
// a Ctrl-Z before the stop is the end the reads met. When no second look can be made (the
// second open or its seek fails), the file's size decides: a stop short of it is a short
// read; a file that grew meanwhile counts too. With no position to go on, the end stands.
inline bool readReachedEnd(std::streambuf& file, const std::filesystem::path& path, std::ios::openmode mode)
{
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) {
        return true;
    }
    const std::streamoff stop = file.pubseekoff(0, std::ios::cur, std::ios::in);
    const std::uintmax_t size = std::filesystem::file_size(path, ignored);
    if (stop < 0 || (stop > 0 && size == 0)) {
        return true;
    }
    std::FILE* again = openForReadingAt(path, stop);
    if (again == nullptr) {
        return size == static_cast<std::uintmax_t>(-1) || static_cast<std::uintmax_t>(stop) >= size;
    }
    int next = std::fgetc(again);
    while (next == EOF && std::ferror(again) != 0 && errno == EINTR) {
        std::clearerr(again);
        next = std::fgetc(again);
    }
    const bool atEnd = next == EOF && std::ferror(again) == 0;
    static_cast<void>(std::fclose(again));  // only read, so nothing is lost at the close
#ifdef _WIN32
    if (!atEnd && next != EOF && (mode & std::ios::binary) == 0) {
        return holdsCtrlZ(path, stop);
    }
#else
    static_cast<void>(mode);  // text mode reads what binary mode reads
#endif
    return atEnd;
}

#endif
