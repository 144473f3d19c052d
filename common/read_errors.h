// read_errors: telling a read that failed from the end of the file, on every standard library.
#ifndef READ_ERRORS_H
#define READ_ERRORS_H

#include <cstdint>
#include <ios>

#include "file_names.h"
#include "file_status.h"
#include "system.h"

// True when the reads of the file `file` through `stream` (opened with `mode`), made until
// they met an end, met the file's real end. A read that fails is marked bad by libstdc++, but
// libc++ and MSVC's library answer it as they answer the end, so a learner's loop on any of
// them needs this check to tell the two apart. The file is the one the stream opened, with
// its size then, not whatever its name leads to now:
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
//   end the reads met.
inline bool readReachedEnd(std::ios& stream, const FileAtOpen& file, std::ios::openmode mode)
{
    using os::ByteFound;
    if (file.status.kind != os::FileStatus::Kind::regular) {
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
    const bool textMode = (mode & std::ios::binary) == 0;
    switch (os::readByteAgain(file.path, file.status, stop, textMode)) {
    case ByteFound::end:
    case ByteFound::otherFile: return true;
    case ByteFound::byte:
    case ByteFound::notOpened: return stop >= file.status.size;
    case ByteFound::failed: break;
    }
    return false;
}

#endif
