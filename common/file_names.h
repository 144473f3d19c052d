// file_names: which file a name leads to. A typed name as the path of the file it names, in
// any language (utf8Path); whether a name leads to a folder (isFolder); whether two names lead
// to one file (sameFile); which file a stream opened by a name, and its size then
// (OpenedFile); whether standard output or standard error is that very file
// (isStandardOutput, isStandardError). The system's part is in system_files.h.
#ifndef FILE_NAMES_H
#define FILE_NAMES_H

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "system_files.h"

// A name the user typed, which is UTF-8, as a path that names the same file. The system
// takes a NUL byte for the end of a name, so a name that holds one would name the file of its
// first part: it names no file, and gives the empty path, which opens nothing. On Windows a
// path made from a narrow string is not read as UTF-8 by every library (mingw-w64's
// libstdc++ takes each byte for the character of the same number), so the name is
// converted; bytes that are not UTF-8 name no file there, so they give the empty path too.
// Elsewhere a name is its bytes. (Since C++20 a path takes UTF-8 as a std::u8string, and
// u8path is deprecated.)
inline std::filesystem::path utf8Path(const std::string& name)
{
    if (name.find('\0') != std::string::npos) {
        return {};
    }
#ifdef _WIN32
    try {
#if defined(__cpp_lib_char8_t)
        return std::filesystem::path(std::u8string(name.begin(), name.end()));
#else
        return std::filesystem::u8path(name);
#endif
    } catch (const std::system_error&) {
        return {};
    }
#else
    return name;
#endif
}

// Whether the two names lead to one file: the same name, "./name", a hard link, a symbolic
// link. A destination that does not exist is not the source. The files themselves are
// compared, by their IDs (system_files.h), not the names.
inline bool sameFile(const std::filesystem::path& source, const std::filesystem::path& destination)
{
    return system_files::sameFile(source, destination);
}

// Whether the name leads to a folder, which opens like a file on some systems and holds no bytes.
inline bool isFolder(const std::filesystem::path& path)
{
    std::error_code unknown;  // a name that leads nowhere is no folder
    return std::filesystem::is_directory(path, unknown);
}

// Which file a stream opened by the name `path`, and its size then: made right after the
// open, from the name. A standard file stream shows neither its descriptor nor its handle, so
// the name is the only way back to the file it opened, and right after the open is the
// nearest it gets: only a rename in the instant between the open and this look goes unseen.
// Later, when the name may lead elsewhere, the file is known by its ID (POSIX: device and
// inode numbers; Windows: the volume's serial number and the file index).
class OpenedFile {
public:
    explicit OpenedFile(std::filesystem::path name)
        : path(std::move(name)), status(system_files::statusOf(path))
    {
    }

    // A folder opens like a file on some systems, and holds no bytes to read.
    bool isFolder() const
    {
        return status.kind == system_files::FileStatus::Kind::folder;
    }

    std::filesystem::path path;
    system_files::FileStatus status;
};

// Whether standard output writes to the regular file `file` itself, as in `showlines >>
// maxims.txt` or `showlines 1<> maxims.txt`: a text shown into that file would grow as fast
// as it is read, and its display never end, or be written over as it is read. Where the
// system cannot say which file standard output is (under Wine an inherited one has no file
// ID), false: the program goes on.
inline bool isStandardOutput(const OpenedFile& file)
{
    return file.status.kind == system_files::FileStatus::Kind::regular &&
           system_files::statusOfStandardOutput().isSameFileAs(file.status);
}

// The same for standard error, as in `showlines >> maxims.txt 2>&1`.
inline bool isStandardError(const OpenedFile& file)
{
    return file.status.kind == system_files::FileStatus::Kind::regular &&
           system_files::statusOfStandardError().isSameFileAs(file.status);
}

#endif
