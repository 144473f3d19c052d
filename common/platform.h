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

#endif
