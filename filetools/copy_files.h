// copy_files: filecopy's helpers, kept beside it. How it opens its two files: each stream with
// a larger buffer than the default (openWithLargeBuffer); the source held from before its
// stream's open, to know the very file that is read (CopySource); the destination as cp makes
// it, into the file found or made and no other, and never into the source (openAsCopyOf); and
// whether the two names lead to one file (sameFile).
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
#include "held_files.h"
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

// The source of a copy: the file its name leads to, held open from before the stream's open
// (HeldSource in held_files.h), which the stream then opens by streamName, so that the file
// the stream reads is the held one and the checks below know it by its ID, whatever becomes
// of its name. A FileAtOpen, so that its end is checked as any file's.
class CopySource : public FileAtOpen {
public:
    explicit CopySource(const std::filesystem::path& name) : FileAtOpen(name, {}), held(name)
    {
        status = held.status;
    }

    const std::filesystem::path& streamName() const
    {
        return held.streamName();
    }

private:
    os::HeldSource held;
};

// Whether the source and what the destination's name leads to are one file: the same name,
// "./name", a hard link, a symbolic link. The files are compared by their IDs, not by their
// names; a destination that does not exist is not the source. Where the system gives no answer
// for a name (no permission to read its attributes), the standard library is asked instead.
inline bool sameFile(const FileAtOpen& source, const FileAtOpen& destination)
{
    if (source.status.kind != os::FileStatus::Kind::none &&
        destination.status.kind != os::FileStatus::Kind::none) {
        return source.status.isSameFileAs(destination.status);
    }
    std::error_code unknown;  // a name that leads nowhere is no other file
    return std::filesystem::equivalent(source.path, destination.path, unknown);
}

// What openAsCopyOf found under the destination's name: the file opened, the source itself,
// or no file it may write (the stream stays closed).
enum class Destination { opened, source, failed };

// Opens the stream on the destination for a copy of `source`, as openWithLargeBuffer does with
// `mode`, so that it writes into the file `found` (the check's look at the name) or, where the
// check found none, into a file made here, and into no other. A new file is made by an
// exclusive create with the source's permissions (less what the creation mask or a default ACL
// of the folder withholds, as cp gives them), so it has no permission that the source lacks
// from the moment it exists. A destination that exists, or a link to one, is the file it leads
// to, and keeps its permissions. A name that leads to no file (a link to nowhere, or a chain of
// links that ends nowhere) would have the copy made wherever it points, perhaps in a folder of
// another user's choosing: nothing is made. A name that leads elsewhere than at the check has
// been changed by another program since: nothing is opened.
// The file is held from then on (HeldDestination in held_files.h) and compared by its ID with
// the source's held file: the source itself is refused before anything changes. Only then is
// it emptied, through what holds it, and the stream opens it without emptying it (so `mode`
// gets app in place of its truncation): a stream's own open would empty whatever its name led
// to at that instant. The stream opens the held file itself where the system gives it a name
// (/proc/self/fd/N), else the destination's name, which the handle keeps on Windows; there a
// re-pointed link may still lead the stream elsewhere, so a stream that finds its file not
// empty, or a name that no longer leads to the held file, leaves the stream closed. A file
// made here for a copy that cannot begin is removed again. A source whose permissions are
// unknown lets only its owner read and write the copy.
inline Destination openAsCopyOf(const CopySource& source, const FileAtOpen& found, std::fstream& file,
                                std::ios::openmode mode)
{
    const bool known = source.status.kind != os::FileStatus::Kind::none;
    os::HeldDestination destination(found.path, known ? source.status.permissions : 0600U, found.status);
    if (destination.outcome == os::Creation::failed) {
        return Destination::failed;
    }
    const os::FileStatus held = destination.status();
    if (held.isSameFileAs(source.status)) {
        return Destination::source;
    }
    if (destination.empty()) {
        // Appending, as a stream opened for output alone would empty the file it opens.
        openWithLargeBuffer(file, destination.streamName(found.path),
                            (mode & ~std::ios::trunc) | std::ios::app);
    }
    const bool isFile = held.kind == os::FileStatus::Kind::regular;
    if (file.is_open() &&
        ((isFile && file.seekp(0, std::ios::end).tellp() != 0) || !destination.isStillAt(found.path))) {
        file.close();
    }
    if (!file.is_open()) {
        destination.removeIfMade(found.path);
        return Destination::failed;
    }
    return Destination::opened;
}

#endif
