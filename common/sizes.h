// sizes: whether a file has a size that moving to its end can find. A FIFO has none, and its
// open would wait (hasNoSize, asked before the open); a position at the end that is no size:
// none at all, or a 0 with bytes still after it (isFileSize, asked after the move).
#ifndef SIZES_H
#define SIZES_H

#include <filesystem>
#include <ios>
#include <istream>
#include <system_error>

// A position is a std::streamoff, which must hold every size a file may have.
static_assert(sizeof(std::streamoff) >= 8, "file sizes need 64 bits");

// True for a FIFO (a named pipe): it has no size, and opening one would wait until another
// program opens it to write. Asked before the open, by the name.
inline bool hasNoSize(const std::filesystem::path& path)
{
    std::error_code ignored;
    return std::filesystem::is_fifo(path, ignored);
}

// Whether `position`, where `file` stands after a move to its end, is the file's size. A file
// that opens but has no end to move to, such as a pipe or a terminal, gives no position (-1).
// Some give 0, which is not their end: the files under /proc, which the system makes as they
// are read, say they hold 0 bytes, and libc++'s file buffer (built on C's stdio) takes that for
// the end where libstdc++'s move fails; a device such as /dev/zero accepts any move. A byte
// still there to read shows it. At a real end that read finds nothing, so no byte of the
// content is read. A size above 0 is the file's own, and stands even if another program
// writes more to the file meanwhile.
inline bool isFileSize(std::istream& file, std::streamoff position)
{
    return position > 0 || (position == 0 && file.peek() == std::istream::traits_type::eof());
}

#endif
