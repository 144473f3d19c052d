// copy_files: how filecopy opens its two files. Each stream opened with a larger buffer than
// the default (openWithLargeBuffer); the destination, when it does not exist yet, made first
// as cp makes it, with no permission that the source lacks, a name that leads to no file
// refused, and the stream opened on the file found or made, and no other (openAsCopyOf).
#ifndef COPY_FILES_H
#define COPY_FILES_H

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <ios>
#include <memory>
#include <vector>

#include "file_names.h"
#include "system_files.h"

// Opens the stream on `path` (a path, or a name as std::fstream::open takes one) with `mode`,
// over a buffer of 128 KiB instead of its default one (a few KiB), so the file is read or
// written in blocks of that size. Each call gets a buffer of its own, kept until the program
// ends, so that it outlives the stream. It is offered before the open and again after it,
// before a byte moves, as the libraries take it at different times: libstdc++ only before the
// open, MSVC's library only after it (its setbuf hands the buffer to the C stream with
// setvbuf; untested here), libc++ either time. Each takes one of the two offers and leaves
// the other; docs/libraries.md has the table.
template <typename Name>
void openWithLargeBuffer(std::fstream& file, const Name& path, std::ios::openmode mode)
{
    constexpr std::size_t size = 1 << 17;
    static std::vector<std::unique_ptr<char[]>> buffers;
    char* const buffer = buffers.emplace_back(std::make_unique<char[]>(size)).get();
    file.rdbuf()->pubsetbuf(buffer, static_cast<std::streamsize>(size));
    file.open(path, mode);
    file.rdbuf()->pubsetbuf(buffer, static_cast<std::streamsize>(size));
}

// Opens the stream on `path` with `mode`, as openWithLargeBuffer does, for a copy of the file
// `source`, so that it writes into the file found or made here and no other. A destination
// that does not exist is made first by an exclusive create with the source's permissions
// (less what the creation mask or a default ACL of the folder withholds, as cp gives them),
// so it has no permission that the source lacks from the moment it exists. A destination
// that exists, or a link to one, is the file it leads to, and keeps its permissions. A name
// that exists but leads to no file (a link to nowhere, or a chain of links that ends nowhere)
// would have the copy made wherever it points, perhaps in a folder of another user's
// choosing: nothing is made. The file is held from then on (system_files.h's
// HeldDestination), so the stream's open can neither make another file nor open one that
// has since taken the name; a name removed or given to another file before the stream has
// its file leaves the stream closed. A file made here for a copy that cannot begin is
// removed again. A source whose permissions are unknown lets only its owner read and write
// the copy.
inline void openAsCopyOf(const OpenedFile& source, std::fstream& file, const std::filesystem::path& path,
                         std::ios::openmode mode)
{
    using Kind = system_files::FileStatus::Kind;
    const unsigned permissions = source.status.kind == Kind::none ? 0600U : source.status.permissions;
    system_files::HeldDestination destination(path, permissions);
    if (destination.outcome == system_files::Creation::failed) {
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
