// file_status: what the system says of a file, in the same terms on every system. The
// bodies that ask it are in posix_system.h and windows_system.h, which system.h chooses
// between; a learner may skip them.
#ifndef FILE_STATUS_H
#define FILE_STATUS_H

#include <cstdint>

namespace os {

// What the system says of a file: its kind, its ID, its size and its permissions.
struct FileStatus {
    enum class Kind { none, regular, folder, other };  // none: no file there, or no answer
    Kind kind = Kind::none;
    std::uint64_t device = 0;  // the device's number; on Windows the volume's serial number
    std::uint64_t index = 0;  // the file's number on it: its inode; on Windows its file index
    std::uintmax_t size = 0;
    unsigned permissions = 0;  // the read, write and execute bits (0777 at most); 0 on Windows

    // Two statuses of one file have the same ID, whatever names led to it.
    bool isSameFileAs(const FileStatus& other) const
    {
        return kind != Kind::none && other.kind != Kind::none && device == other.device &&
               index == other.index;
    }
};

// What reading one byte of a file again found there: the end, a byte, a read that failed,
// another file under the name (or one that is not a regular file), or nothing it could open.
enum class ByteFound { end, byte, failed, otherFile, notOpened };

}  // namespace os

#endif
