// read_errors: telling a read that failed from the end of the file, on every standard library.
// A file buffer's refill that fails (an I/O error, a flaky device, /proc/self/mem) is answered
// differently by each library. libstdc++'s throws an exception, which the stream-level reads
// turn into the bad state, and which readFailsDuring catches for code that calls the buffer
// itself. libc++'s and MSVC's are built on C's stdio and return end-of-file, exactly as at the
// real end: readReachedEnd tells the two apart afterwards, by the file's size at the open and,
// for a stop short of it, a second look at the file itself (system_files.h).
#ifndef READ_ERRORS_H
#define READ_ERRORS_H

#include <cstdint>
#include <exception>
#include <ios>

#include "file_names.h"
#include "system_files.h"

// Kept out of line, so that the loop it runs is compiled in a function of its own, where GCC
// holds the stream buffers' addresses in registers. Inlined into main, it reached their
// pointers by their places in main's stack frame, and filecopy's copy of 256 MiB took 1.2
// times as long as the C byte loop's on the machine of docs/benchmarks.md; out of line, the
// same time (bench/run).
#if defined(_MSC_VER)
#define READ_ERRORS_OUT_OF_LINE __declspec(noinline)
#else
#define READ_ERRORS_OUT_OF_LINE __attribute__((noinline))
#endif

// Runs `reads`, which reads through a stream buffer's own calls (sbumpc and the like); true
// when one of its refills failed there, which libstdc++'s file buffer throws for. The other
// libraries' file buffers throw nothing, and answer end-of-file.
template <typename Reads> READ_ERRORS_OUT_OF_LINE bool readFailsDuring(Reads reads)
{
    try {
        reads();
        return false;
    } catch (const std::exception&) {
        return true;
    }
}

// True when the reads of the file `file` through `stream` (opened with `mode`), made until
// they met an end, met the file's real end. The file is the one the stream opened, with its
// size then, not whatever its name leads to now:
// - Reads that stopped at or past that size reached the end: bytes appended later are no loss.
// - Only a stop short of it is looked at again, at that position, in the file itself: a byte
//   there, or a read there that fails, is a read that stopped short. A name that now leads to
//   another file, or to one that is not a regular file, leaves the end as the reads found it;
//   so does the end met there. The second look never waits: no FIFO or device is opened to
//   read, and an interrupted read is made again.
// - A pipe or a device, or a file not found at the open, is never looked at again: a second
//   open could wait or take bytes. Its end stands.
// - The files under /proc say they hold 0 bytes, yet give text, which the system makes as it
//   is read: a stop past 0 is their end. /proc/self/mem says 0 bytes too, and refuses a read
//   at 0, which libc++ takes for the end: so a stop at 0 of a file of 0 bytes is looked at
//   again too, where only a failed read is a short one (a byte there came after the open).
// - When the second look cannot open the file, a stop short of the size is a short read.
// - On Windows a Ctrl-Z ends a text read in text mode, and a Ctrl-Z before the stop is the
//   end the reads met (windows_files.h).
inline bool readReachedEnd(std::ios& stream, const OpenedFile& file, std::ios::openmode mode)
{
    using system_files::ByteLook;
    if (file.status.kind != system_files::FileStatus::Kind::regular) {
        return true;
    }
    const std::streamoff position = stream.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in);
    if (position < 0) {
        return true;  // no position to go on: the end stands
    }
    const auto stop = static_cast<std::uintmax_t>(position);
    if (stop > 0 && stop >= file.status.size) {
        return true;
    }
    switch (system_files::lookAt(file.path, file.status, stop, mode)) {
    case ByteLook::end:
    case ByteLook::otherFile: return true;
    case ByteLook::byte:
    case ByteLook::notOpened: return stop >= file.status.size;
    case ByteLook::failed: break;
    }
    return false;
}

#endif
