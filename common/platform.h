// platform: what the programs need from the system beyond the standard library: typed file
// names as paths, whatever their language. On systems other than Windows it adds nothing.
#ifndef PLATFORM_H
#define PLATFORM_H

#include <filesystem>
#include <string>
#include <system_error>

// A name the user typed, which is UTF-8, as a path that names the same file. On Windows a
// path made from a narrow string is not read as UTF-8 by every library (mingw-w64's
// libstdc++ takes each byte for the character of the same number), so the name is
// converted; bytes that are not UTF-8 name no file there, so they give the empty path,
// which opens nothing. Elsewhere a name is its bytes.
inline std::filesystem::path utf8Path(const std::string& name)
{
#ifdef _WIN32
    try {
        return std::filesystem::u8path(name);
    } catch (const std::system_error&) {
        return {};
    }
#else
    return name;
#endif
}

// The file at `path` opened with C's stdio for reading in binary mode and moved to
// `position`, or nullptr when the open or the seek fails; the caller closes it with
// std::fclose. C's stdio is the one part of the standard library left that tells a failed
// read from the end of a file (ferror), which some file buffers do not. Windows needs the
// wide name, to reach every file name, and a 64-bit seek, to reach past 2 GiB; _wfsopen with
// _SH_DENYNO, unlike _wfopen_s, opens a file that another stream holds open. fseeko's off_t
// is 64 bits on 64-bit POSIX systems.
#include <cstdio>
#include <ios>
#ifdef _WIN32
#include <share.h>
#else
#include <sys/types.h>
#endif

inline std::FILE* openForReadingAt(const std::filesystem::path& path, std::streamoff position)
{
#ifdef _WIN32
    std::FILE* file = _wfsopen(path.c_str(), L"rb", _SH_DENYNO);
    const bool moved = file != nullptr && _fseeki64(file, position, SEEK_SET) == 0;
#else
    std::FILE* file = std::fopen(path.c_str(), "rb");
    const bool moved = file != nullptr && fseeko(file, static_cast<off_t>(position), SEEK_SET) == 0;
#endif
    if (file != nullptr && !moved) {
        static_cast<void>(std::fclose(file));  // only read, so nothing is lost at the close
        return nullptr;
    }
    return file;
}

#endif
