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

// The destination of a copy, found or made, and held by a descriptor of its own from then
// until the stream has opened it. The stream opens a name, and a name can be changed by
// anyone at any time; the descriptor cannot. So the stream is given a name that leads to the
// held file itself, whatever became of the destination's name: /proc/self/fd/N, which
// Linux opens as the file behind descriptor N, even once it has no name at all (streamName).
// Where there is no /proc, the stream is given the destination's own name (untested).
// - A name where no file is gets the file made by an exclusive create (O_CREAT | O_EXCL),
//   which follows no link, so a link to nowhere makes it fail. Its mode is `permissions`,
//   less what the creation mask withholds, or, in a folder with a default ACL, what that ACL
//   and `permissions` allow together: as cp makes a copy. While the stream opens it, its
//   owner may also write it, since a stream opens a file by name, which the system allows
//   only to who may write it (cp writes through the creating descriptor); the mode it was
//   made with comes back as this goes out of scope. No other user gets any permission that
//   `permissions` lacks, at any moment.
// - A name where a file is gets that file, opened for writing without being created or
//   emptied; a link to nowhere, or a chain of links that ends nowhere, opens nothing.
// Whether the name still leads to the held file is asked once the stream has opened it
// (isStillAt): a name removed or given to another file in between leaves no copy anywhere.
class HeldDestination {
public:
    HeldDestination(const std::filesystem::path& path, unsigned permissions)
    {
        const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC;
        descriptor = ::open(path.c_str(), flags | O_CREAT | O_EXCL, static_cast<mode_t>(permissions & 0777U));
        if (descriptor >= 0) {
            outcome = Creation::made;
            struct stat status {};
            if (::fstat(descriptor, &status) == 0 && (status.st_mode & S_IWUSR) == 0) {
                madeMode = status.st_mode & 07777U;
                static_cast<void>(::fchmod(descriptor, madeMode | S_IWUSR));
            }
            return;
        }
        if (errno == EEXIST) {
            descriptor = ::open(path.c_str(), flags);
            outcome = descriptor >= 0 ? Creation::exists : Creation::failed;
        }
    }
    ~HeldDestination()
    {
        if (descriptor < 0) {
            return;
        }
        if (madeMode != noMode) {
            static_cast<void>(::fchmod(descriptor, madeMode));
        }
        static_cast<void>(::close(descriptor));  // nothing was written through it
    }
    HeldDestination(const HeldDestination&) = delete;
    HeldDestination& operator=(const HeldDestination&) = delete;

    // The name for the stream to open: /proc/self/fd/N where it leads to the held file.
    std::filesystem::path streamName(const std::filesystem::path& path) const
    {
        const std::string own = "/proc/self/fd/" + std::to_string(descriptor);
        return statusOf(own).isSameFileAs(heldStatus()) ? std::filesystem::path(own) : path;
    }

    // Whether `path` still leads to the held file.
    bool isStillAt(const std::filesystem::path& path) const
    {
        return statusOf(path).isSameFileAs(heldStatus());
    }

    // Removes the file made here, so that a copy that cannot begin leaves nothing behind; a
    // file found there, or one that another has put under the name since, stays.
    void removeIfMade(const std::filesystem::path& path)
    {
        if (outcome == Creation::made && isStillAt(path)) {
            static_cast<void>(::unlink(path.c_str()));
        }
    }

    Creation outcome = Creation::failed;

private:
    FileStatus heldStatus() const
    {
        struct stat status {};
        return descriptor >= 0 && ::fstat(descriptor, &status) == 0 ? statusFrom(status) : FileStatus{};
    }

    static constexpr mode_t noMode = static_cast<mode_t>(-1);
    int descriptor = -1;
    mode_t madeMode = noMode;  // the mode the file was made with, when the owner could not write it
};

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
