// posix_held_files: the POSIX side of held_files.h, filecopy's source and destination held by
// descriptors of their own. A stream opens a name, and a name can be changed by anyone at any
// time; a descriptor cannot. So each stream is given a name that leads to the held file
// itself, whatever became of the name typed: /proc/self/fd/N, which Linux opens as the file
// behind descriptor N, even once it has no name at all. Where there is no /proc, the stream is
// given the typed name (untested). Chosen by held_files.h; not about file streams.
#ifndef POSIX_HELD_FILES_H
#define POSIX_HELD_FILES_H

#include "file_status.h"
#include "system.h"

#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace os {

inline FileStatus statusOfDescriptor(int descriptor)
{
    struct stat status {};
    return descriptor >= 0 && ::fstat(descriptor, &status) == 0 ? statusFrom(status) : FileStatus{};
}

// The name for a stream to open: /proc/self/fd/N where it leads to the file behind `descriptor`.
inline std::filesystem::path nameOfHeld(int descriptor, const std::filesystem::path& path)
{
    const std::string own = "/proc/self/fd/" + std::to_string(descriptor);
    return statusOf(own).isSameFileAs(statusOfDescriptor(descriptor)) ? std::filesystem::path(own) : path;
}

// The source of a copy, held by a descriptor opened for reading before the stream opens it, so
// that the stream reads the held file and its ID is that file's. Only a regular file is held:
// a FIFO or a device is opened by the stream alone, under its name, as a second open of a FIFO
// would wait for a writer that may have come and gone since the first; so the name is looked
// at first, and the open asks not to wait (O_NONBLOCK) and to take no terminal (O_NOCTTY), for
// a FIFO or a device put under the name in between, which is let go. A name that leads to no
// file gives the stream no name to open either.
class HeldSource {
public:
    explicit HeldSource(const std::filesystem::path& path) : status(statusOf(path))
    {
        if (status.kind != FileStatus::Kind::regular) {
            opened = status.kind == FileStatus::Kind::none ? std::filesystem::path() : path;
            return;
        }
        descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        status = statusOfDescriptor(descriptor);
        if (status.kind == FileStatus::Kind::regular) {
            opened = nameOfHeld(descriptor, path);
        } else if (descriptor >= 0) {
            close();
            opened = path;
        }
    }
    ~HeldSource()
    {
        close();
    }
    HeldSource(const HeldSource&) = delete;
    HeldSource& operator=(const HeldSource&) = delete;

    // The name for the stream to open; the empty path, which opens nothing, if nothing was held.
    const std::filesystem::path& streamName() const
    {
        return opened;
    }

    FileStatus status;  // the held file's, or what the name led to
    std::filesystem::path opened;

private:
    void close()
    {
        if (descriptor >= 0) {
            static_cast<void>(::close(descriptor));  // only read, so nothing is lost at the close
            descriptor = -1;
        }
    }

    int descriptor = -1;
};

// The destination of a copy, held by a descriptor of its own from the moment it is found or
// made until the stream has it, and only the file that the check before it found under the name:
// - Where the check found no file, it is made by an exclusive create (O_CREAT | O_EXCL), which
//   follows no link, so a link to nowhere makes it fail, and so does any file that has taken
//   the name since the check: that is a changed name, not an existing destination. Its mode is
//   `permissions`, less what the creation mask withholds, or, in a folder with a default ACL,
//   what that ACL and `permissions` allow together: as cp makes a copy. While the stream opens
//   it, its owner may also write it, since a stream opens a file by name, which the system
//   allows only to who may write it (cp writes through the creating descriptor); the mode it
//   was made with comes back as this goes out of scope. No other user gets any permission that
//   `permissions` lacks, at any moment.
// - Where the check found a file, the name is opened for writing, without being created or
//   emptied, and must lead to that same file; a link to nowhere, or a chain of links that ends
//   nowhere, opens nothing.
// It is emptied through the descriptor (empty), once the caller has made sure it is not the
// source; whether the name still leads to it is asked once the stream has it (isStillAt).
class HeldDestination {
public:
    HeldDestination(const std::filesystem::path& path, unsigned permissions, const FileStatus& found)
    {
        const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC;
        if (found.kind == FileStatus::Kind::none) {
            descriptor =
                ::open(path.c_str(), flags | O_CREAT | O_EXCL, static_cast<mode_t>(permissions & 0777U));
            if (descriptor >= 0) {
                outcome = Creation::made;
                struct stat made {};
                if (::fstat(descriptor, &made) == 0 && (made.st_mode & S_IWUSR) == 0) {
                    madeMode = made.st_mode & 07777U;
                    static_cast<void>(::fchmod(descriptor, madeMode | S_IWUSR));
                }
            }
            return;
        }
        descriptor = ::open(path.c_str(), flags);
        if (descriptor >= 0 && statusOfDescriptor(descriptor).isSameFileAs(found)) {
            outcome = Creation::exists;
        } else {
            close();
        }
    }
    ~HeldDestination()
    {
        close();
    }
    HeldDestination(const HeldDestination&) = delete;
    HeldDestination& operator=(const HeldDestination&) = delete;

    FileStatus status() const
    {
        return statusOfDescriptor(descriptor);
    }

    // Empties a regular file; a FIFO or a device has nothing to empty. False if it stays as it was.
    bool empty() const
    {
        return status().kind != FileStatus::Kind::regular || ::ftruncate(descriptor, 0) == 0;
    }

    // The name for the stream to open: /proc/self/fd/N where it leads to the held file.
    std::filesystem::path streamName(const std::filesystem::path& path) const
    {
        return nameOfHeld(descriptor, path);
    }

    // Whether `path` still leads to the held file.
    bool isStillAt(const std::filesystem::path& path) const
    {
        return statusOf(path).isSameFileAs(status());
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
    void close()
    {
        if (descriptor < 0) {
            return;
        }
        if (madeMode != noMode) {
            static_cast<void>(::fchmod(descriptor, madeMode));
        }
        static_cast<void>(::close(descriptor));  // nothing was written through it
        descriptor = -1;
    }

    static constexpr mode_t noMode = static_cast<mode_t>(-1);
    int descriptor = -1;
    mode_t madeMode = noMode;  // the mode the file was made with, when the owner could not write it
};

}  // namespace os

#endif
