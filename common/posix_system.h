// posix_system: the POSIX bodies of what the headers of common/ and filetools/ declare, and
// the system's side of files that they ask of namespace os. Chosen by system.h; not about
// file streams, so a learner may skip it.
#ifndef POSIX_SYSTEM_H
#define POSIX_SYSTEM_H

#include "file_status.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

// A terminal takes UTF-8 as it is: nothing to change.
inline void useUtf8Console() {}

// A name is its bytes. A NUL byte would end it early, so a name that holds one names no file.
inline std::filesystem::path utf8Path(const std::string& name)
{
    if (name.find('\0') != std::string::npos) {
        return {};
    }
    return name;
}

namespace os {

// A terminal stays open when a program ends: nothing to keep open.
inline void keepOwnConsoleWindowOpen() {}

static_assert(sizeof(off_t) >= sizeof(std::uint64_t), "pread must reach every position of a file");

inline FileStatus statusFrom(const struct stat& status)
{
    FileStatus file;
    file.kind = S_ISREG(status.st_mode)   ? FileStatus::Kind::regular
                : S_ISDIR(status.st_mode) ? FileStatus::Kind::folder
                                          : FileStatus::Kind::other;
    file.device = static_cast<std::uint64_t>(status.st_dev);
    file.index = static_cast<std::uint64_t>(status.st_ino);
    file.size = status.st_size > 0 ? static_cast<std::uintmax_t>(status.st_size) : 0;
    file.permissions = static_cast<unsigned>(status.st_mode) & 0777U;
    return file;
}

// The file the name leads to, through any links.
inline FileStatus statusOf(const std::filesystem::path& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? statusFrom(status) : FileStatus{};
}

// The file that standard output or standard error (`descriptor`) writes to. A descriptor open
// for reading alone writes nowhere: with standard output closed, the program's first open
// takes descriptor 1, and the file it opened to read is no output.
inline FileStatus statusOfOutput(int descriptor)
{
    struct stat status {};
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY || ::fstat(descriptor, &status) != 0) {
        return {};
    }
    return statusFrom(status);
}

inline FileStatus statusOfStandardOutput()
{
    return statusOfOutput(STDOUT_FILENO);
}

inline FileStatus statusOfStandardError()
{
    return statusOfOutput(STDERR_FILENO);
}

// The byte at `offset` of the file at `path`, read again through a descriptor of its own, once
// that descriptor is found to be the file `expected` and a regular file: the open asks not to
// wait (O_NONBLOCK) and to take no terminal (O_NOCTTY), so a FIFO or a device put under the
// name opens at once, and is then no regular file and not read. pread reads at the offset
// without moving anything; an interrupted read (EINTR) is no answer, so it is made again.
// Text mode reads what binary mode reads here, so `textMode` makes no difference.
inline ByteFound readByteAgain(const std::filesystem::path& path, const FileStatus& expected,
                               std::uintmax_t offset, bool textMode)
{
    static_cast<void>(textMode);
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return ByteFound::notOpened;
    }
    struct stat status {};
    ByteFound found = ByteFound::notOpened;
    if (::fstat(descriptor, &status) == 0) {
        const FileStatus opened = statusFrom(status);
        found = ByteFound::otherFile;
        if (opened.kind == FileStatus::Kind::regular && opened.isSameFileAs(expected)) {
            char byte = 0;
            ssize_t got = 0;
            do {
                got = ::pread(descriptor, &byte, 1, static_cast<off_t>(offset));
            } while (got < 0 && errno == EINTR);
            found = got == 0 ? ByteFound::end : got > 0 ? ByteFound::byte : ByteFound::failed;
        }
    }
    static_cast<void>(::close(descriptor));  // only read, so nothing is lost at the close
    return found;
}

}  // namespace os

#endif
