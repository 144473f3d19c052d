// copy_files: filecopy's helpers, kept beside it. How it opens its two files: each stream with
// a larger buffer than the default (openWithLargeBuffer), and the destination as cp makes it,
// into the file found or made and no other (openAsCopyOf); and whether two names lead to one
// file (sameFile).
#ifndef COPY_FILES_H
#define COPY_FILES_H

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <ios>
#include <memory>
#include <system_error>
#include <vector>

#include "file_names.h"
#include "file_status.h"
#include "system.h"

// The size of filecopy's stream buffers: the file is read and written in blocks of
// that size, where the default buffer takes a few KiB at a time.
constexpr std::size_t copyBufferSize = 1 << 17;

// Opens the stream on `path` with `mode`, over a buffer of copyBufferSize bytes. Each call
// gets a buffer of its own, kept until the program ends, so that it outlives the stream. It
// is offered before the open and again after it, before a byte moves, as the libraries take
// it at different times: libstdc++ only before the open, MSVC's library only after it
// (untested here), libc++ either time; docs/libraries.md has the table.
template <typename Name>
void openWithLargeBuffer(std::fstream& file, const Name& path, std::ios::openmode mode)
{
    static std::vector<std::unique_ptr<char[]>> buffers;
    char* const buffer = buffers.emplace_back(std::make_unique<char[]>(copyBufferSize)).get();
    file.rdbuf()->pubsetbuf(buffer, static_cast<std::streamsize>(copyBufferSize));
    file.open(path, mode);
    file.rdbuf()->pubsetbuf(buffer, static_cast<std::streamsize>(copyBufferSize));
}

// Whether the two names lead to one file: the same name, "./name", a hard link, a symbolic
// link. The files are compared by their IDs, not by their names; a destination that does not
// exist is not the source. Where the system gives no answer for a name (no permission to
// read its attributes), the standard library is asked instead.
inline bool sameFile(const std::filesystem::path& source, const std::filesystem::path& destination)
{
    const os::FileStatus from = os::statusOf(source);
    const os::FileStatus to = os::statusOf(destination);
    if (from.kind != os::FileStatus::Kind::none && to.kind != os::FileStatus::Kind::none) {
        return from.isSameFileAs(to);
    }
    std::error_code unknown;  // a name that leads nowhere is no other file
    return std::filesystem::equivalent(source, destination, unknown);
}

// Opens the stream on `path` with `mode`, as openWithLargeBuffer does, for a copy of the file
// `source`, so that it writes into the file found or made here and no other. A destination
// that does not exist is made first by an exclusive create with the source's permissions
// (less what the creation mask or a default ACL of the folder withholds, as cp gives them),
// so it has no permission that the source lacks from the moment it exists. A destination
// that exists, or a link to one, is the file it leads to, and keeps its permissions. A name
// that exists but leads to no file (a link to nowhere, or a chain of links that ends nowhere)
// would have the copy made wherever it points, perhaps in a folder of another user's
// choosing: nothing is made. The file is held from then on (HeldDestination in
// posix_system.h and windows_system.h), so the stream's open can neither make another file
// nor open one that has since taken the name; a name removed or given to another file before
// the stream has its file leaves the stream closed. A file made here for a copy that cannot
// begin is removed again. A source whose permissions are unknown lets only its owner read and
// write the copy.
inline void openAsCopyOf(const FileAtOpen& source, std::fstream& file, const std::filesystem::path& path,
                         std::ios::openmode mode)
{
    const bool known = source.status.kind != os::FileStatus::Kind::none;
    os::HeldDestination destination(path, known ? source.status.permissions : 0600U);
    if (destination.outcome == os::Creation::failed) {
        return;
    }
    openWithLargeBuffer(file, destination.streamName(path), mode);
    if (file.is_open() && !destination.isStillAt(path)) {
        file.close();
    }
    if (!file.is_open()) {
        destination.removeIfMade(path);
    }
}

#endif
