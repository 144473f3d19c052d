// file_names: which file a name leads to. A typed name as the path of the file it names
// (utf8Path); whether a name leads to a folder (isFolder); which file a stream opened, and its
// size then (FileAtOpen); whether standard output or standard error writes to that very file
// (isStandardOutput), and a message said on standard error unless that too is the file
// (sayOnStandardError).
#ifndef FILE_NAMES_H
#define FILE_NAMES_H

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <utility>

#include "file_status.h"

// A name the user typed, which is UTF-8, as the path of the file it names, in any language.
// A name that holds a NUL byte, which the system would take for its end, names no file and
// gives the empty path, which opens nothing; so do bytes that are not UTF-8, on Windows.
// Defined in posix_system.h and windows_system.h, which another header may have included.
inline std::filesystem::path utf8Path(const std::string& name);  // NOLINT(readability-redundant-declaration)

#include "system.h"

// Whether the name leads to a folder. A folder opens like a file on some systems, and holds
// no bytes to read.
inline bool isFolder(const std::filesystem::path& path)
{
    std::error_code unknown;  // a name that leads nowhere is no folder
    return std::filesystem::is_directory(path, unknown);
}

// Which file a stream opened by the name `path`, and its size then, to know that file again
// later, when the name may lead elsewhere: made right after the open, from the name, since a
// file stream shows neither its descriptor nor its handle. Only a rename in the instant
// between the open and this look goes unseen. Made before an open, it is the file the name
// leads to then, if any. The second constructor takes what the system said of it another way.
class FileAtOpen {
public:
    explicit FileAtOpen(std::filesystem::path name) : path(std::move(name)), status(os::statusOf(path)) {}
    FileAtOpen(std::filesystem::path name, const os::FileStatus& found) : path(std::move(name)), status(found)
    {
    }

    std::filesystem::path path;
    os::FileStatus status;
};

// Whether standard output writes to the regular file `file` itself, as in `showlines >>
// maxims.txt` or `showlines 1<> maxims.txt`: a text shown into that file would grow as fast
// as it is read, and its display never end, or be written over as it is read. Where the
// system cannot say which file standard output is (under Wine an inherited one has no file
// ID), false: the program goes on.
inline bool isStandardOutput(const FileAtOpen& file)
{
    return file.status.kind == os::FileStatus::Kind::regular &&
           os::statusOfStandardOutput().isSameFileAs(file.status);
}

// Says `message` on standard error, and nothing where standard error too writes to the
// regular file `file`, as in `showlines >> maxims.txt 2>&1`: there it would go into the text.
inline void sayOnStandardError(const char* message, const FileAtOpen& file)
{
    if (file.status.kind != os::FileStatus::Kind::regular ||
        !os::statusOfStandardError().isSameFileAs(file.status)) {
        std::cerr << message << std::endl;
    }
}

#endif
