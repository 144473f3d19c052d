// system_files: the system's side of files, beyond what the standard library says of them:
// which file a name or standard output leads to (its ID, kind, size and permissions), a file
// made only where no file has its name, and one byte of a file read again without waiting.
// file_names.h, copy_files.h and read_errors.h call it; the POSIX calls are here, the Windows
// ones in windows_files.h. Not about file streams: a learner may skip it.
#ifndef SYSTEM_FILES_H
#define SYSTEM_FILES_H

#include <cstdint>
#include <filesystem>
#include <ios>

namespace system_files {

// What the system says of a file: its kind, its ID, its size and its permissions.
struct FileStatus {
    enum class Kind { none, regular, folder, other };  // none: no file there, or no answer
    Kind kind = Kind::none;
    std::uint64_t device = 0;  // the device's number; on Windows the volume's serial number
    std::uint64_t index = 0;  // the file's number on it: its inode; on Windows its file index
    std::uintmax_t size = 0;
    unsigned permissions = 0;  // the read, write and execute bits (0777 at most); 0 on Windows

    bool isSameFileAs(const FileStatus& other) const
    {
        return kind != Kind::none && other.kind != Kind::none && device == other.device &&
               index == other.index;
    }
};

// What NewFile found: the file made, a file (or a link, perhaps to nowhere) already there, or
// neither: no folder of that name, no permission, no room.
enum class Creation { made, exists, failed };

// What a second look at one byte of a file found there: the end, a byte, a read that failed,
// another file under the name (or one that is not a regular file), or nothing it could open.
enum class ByteLook { end, byte, failed, otherFile, notOpened };

}  // namespace system_files

#ifdef _WIN32
#include "windows_files.h"
#else
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace system_files {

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

inline FileStatus statusOfStandardOutput()
{
    struct stat status {};
    return ::fstat(STDOUT_FILENO, &status) == 0 ? statusFrom(status) : FileStatus{};
}

// std::filesystem::equivalent compares the files' device and inode numbers; a name that
// leads to no file is no other file.
inline bool sameFile(const std::filesystem::path& source, const std::filesystem::path& destination)
{
    std::error_code ignored;
    return std::filesystem::equivalent(source, destination, ignored);
}

// Makes the file at `path` where no file has that name, empty, by an exclusive create
// (O_CREAT | O_EXCL), which follows no link: a name that exists, a link to nowhere included,
// makes it fail. Its mode is `permissions`, less what the creation mask withholds, or, in a
// folder with a default ACL, what that ACL and `permissions` allow together: as cp makes a
// copy. The owner may also write it at first, so that a file stream can open it for writing
// afterwards (cp writes through the creating descriptor, which a stream cannot take); when
// `permissions` lacks that bit, it is taken away again through that descriptor as this goes
// out of scope, once the stream has opened the file. No other user gets any permission that
// `permissions` lacks, at any moment.
class NewFile {
public:
    NewFile(const std::filesystem::path& path, unsigned permissions)
        : ownerMayWrite((permissions & S_IWUSR) != 0)
    {
        const auto mode = static_cast<mode_t>((permissions & 0777U) | S_IWUSR);
        descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode);
        outcome = descriptor >= 0 ? Creation::made : errno == EEXIST ? Creation::exists : Creation::failed;
    }
    ~NewFile()
    {
        if (descriptor < 0) {
            return;
        }
        struct stat status {};
        if (!ownerMayWrite && ::fstat(descriptor, &status) == 0) {
            static_cast<void>(::fchmod(descriptor, status.st_mode & 07777U & ~mode_t{S_IWUSR}));
        }
        static_cast<void>(::close(descriptor));  // nothing was written through it
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    Creation outcome = Creation::failed;

private:
    bool ownerMayWrite;
    int descriptor = -1;
};

// The byte at `offset` of the file at `path`, read again through a descriptor of its own, once
// that descriptor is found to be the file `expected` and a regular file: the open asks not to
// wait (O_NONBLOCK) and to take no terminal (O_NOCTTY), so a FIFO or a device put under the
// name opens at once, and is then no regular file and not read. pread reads at the offset
// without moving anything; an interrupted read (EINTR) is no answer, so it is made again.
// `mode` makes no difference here: text mode reads what binary mode reads.
inline ByteLook lookAt(const std::filesystem::path& path, const FileStatus& expected, std::uintmax_t offset,
                       std::ios::openmode mode)
{
    static_cast<void>(mode);
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return ByteLook::notOpened;
    }
    struct stat status {};
    ByteLook look = ByteLook::notOpened;
    if (::fstat(descriptor, &status) == 0) {
        const FileStatus found = statusFrom(status);
        look = ByteLook::otherFile;
        if (found.kind == FileStatus::Kind::regular && found.isSameFileAs(expected)) {
            char byte = 0;
            ssize_t got = 0;
            do {
                got = ::pread(descriptor, &byte, 1, static_cast<off_t>(offset));
            } while (got < 0 && errno == EINTR);
            look = got == 0 ? ByteLook::end : got > 0 ? ByteLook::byte : ByteLook::failed;
        }
    }
    static_cast<void>(::close(descriptor));  // only read, so nothing is lost at the close
    return look;
}

}  // namespace system_files
#endif

#endif
