// windows_files: the Windows file-identity layer, not about file streams; a learner may skip
// it. sameFile() in platform.h calls it, on Windows only. Under Wine, whose files have no
// alternate data streams, only its plain names, hard links among them, are tested.
#ifndef WINDOWS_FILES_H
#define WINDOWS_FILES_H

#include <windows.h>  // after platform.h's WIN32_LEAN_AND_MEAN and NOMINMAX

#include <filesystem>
#include <system_error>

namespace platform_detail {

// What opening a name for its attributes found: a file with its ID (the volume's serial
// number and the file's index on it), no file, or neither (no answer).
struct FileLookup {
    enum class Found { file, nothing, unknown };
    Found found = Found::unknown;
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
};

// Opens the name for its attributes alone, which reads and changes nothing, waits for
// nothing and is refused by no other open's sharing mode; every name that opens a file
// opens it here too, stream names such as "a.txt::$DATA" and links included.
inline FileLookup lookUp(const std::filesystem::path& path)
{
    FileLookup lookup;
    const HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            lookup.found = FileLookup::Found::nothing;
        }
        return lookup;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(file, &information) != 0) {
        lookup.found = FileLookup::Found::file;
        lookup.volume = information.dwVolumeSerialNumber;
        lookup.indexHigh = information.nFileIndexHigh;
        lookup.indexLow = information.nFileIndexLow;
    }
    CloseHandle(file);
    return lookup;
}

// Whether the two names lead to one file, by the files' IDs. A destination that does not
// exist is not the source. Where a name gives no answer (no permission to read its
// attributes, a name the system refuses), std::filesystem::equivalent is asked instead.
inline bool sameFileById(const std::filesystem::path& source, const std::filesystem::path& destination)
{
    const FileLookup to = lookUp(destination);
    if (to.found == FileLookup::Found::nothing) {
        return false;
    }
    const FileLookup from = lookUp(source);
    if (from.found != FileLookup::Found::file || to.found != FileLookup::Found::file) {
        std::error_code ignored;
        return std::filesystem::equivalent(source, destination, ignored);
    }
    return from.volume == to.volume && from.indexHigh == to.indexHigh && from.indexLow == to.indexLow;
}

}  // namespace platform_detail

#endif
