// file_size: filesize's helper, kept beside it: whether a name is a named pipe, which has no
// size to find.
#ifndef FILE_SIZE_H
#define FILE_SIZE_H

#include <filesystem>
#include <ios>
#include <system_error>

// A position is a std::streamoff, which must hold every size a file may have.
static_assert(sizeof(std::streamoff) >= 8, "file sizes need 64 bits");

// True for a named pipe (a FIFO): it has no size, and opening one would wait until another
// program opens it to write. So it is asked before the open, by the name.
inline bool isNamedPipe(const std::filesystem::path& path)
{
    std::error_code unknown;  // a name that leads nowhere is no pipe
    return std::filesystem::is_fifo(path, unknown);
}

#endif
