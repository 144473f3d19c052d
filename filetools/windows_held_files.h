// windows_held_files: the Windows side of held_files.h, filecopy's source and destination held
// by handles of their own. A handle that does not share deleting keeps every other program
// from deleting or renaming its file until it is closed, so the name a stream opens still
// leads to that file; a link can still be pointed elsewhere, since a handle holds the file a
// link led to and not the link, so the name is asked again once the stream has opened it.
// Built by mingw-w64 and tested under Wine; untested with MSVC. Chosen by held_files.h; not
// about file streams.
#ifndef WINDOWS_HELD_FILES_H
#define WINDOWS_HELD_FILES_H

#include "file_status.h"
#include "system.h"
#include "windows_api.h"

#include <cwchar>
#include <filesystem>
#include <string>

namespace os {

constexpr DWORD shareReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;

// The device that Windows maps the name to in every folder, as it maps NUL, CON, AUX, PRN,
// COM1 to COM9 and LPT1 to LPT9, whose full path is then \\.\NAME; empty for any other name.
// Such a name is no entry of a folder, so no one can point it elsewhere; and a device has no
// file ID to compare.
inline std::wstring deviceOf(const std::filesystem::path& path)
{
    wchar_t full[16] = {};
    const DWORD length = GetFullPathNameW(path.c_str(), 16, full, nullptr);
    const std::wstring name(full, length < 16 ? length : 0);
    return name.size() > 4 && name.compare(0, 4, L"\\\\.\\") == 0 ? name.substr(4) : std::wstring();
}

// Whether a copy may go into the device: NUL, which takes every byte and keeps none, and CON,
// the console, which shows them, as Windows' own copy does. A port (AUX, COM1, PRN, LPT1 and
// the others) is refused: what it sends the bytes to is no file, and a port with nothing
// attached may keep a write waiting for ever.
inline bool takesCopies(const std::wstring& device)
{
    return _wcsicmp(device.c_str(), L"NUL") == 0 || _wcsicmp(device.c_str(), L"CON") == 0;
}

// The source of a copy, held by a handle opened for reading before the stream opens it by its
// name, so that the file keeps that name while it is read and its ID is the file's that the
// stream reads. (A handle opened for its attributes alone would keep nothing: the system
// leaves such handles out when it weighs an open against the sharing of others.) Only a file
// on a disk is held: a device or a pipe is let go at once and opened by the stream alone. A
// name that opens nothing gives the stream no name to open either.
class HeldSource {
public:
    explicit HeldSource(const std::filesystem::path& path)
        : handle(CreateFileW(path.c_str(), GENERIC_READ, shareReadWrite, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS, nullptr))
    {
        status = statusOfHandle(handle);
        if (handle != INVALID_HANDLE_VALUE) {
            opened = path;
        }
        if (status.kind != FileStatus::Kind::regular) {
            close();
        }
    }
    ~HeldSource()
    {
        close();
    }
    HeldSource(const HeldSource&) = delete;
    HeldSource& operator=(const HeldSource&) = delete;

    // The name for the stream to open; the empty path, which opens nothing, if nothing was held.
    const std::filesystem::path& streamName() const
    {
        return opened;
    }

    std::filesystem::path opened;
    FileStatus status;  // the held file's; none for a device

private:
    void close()
    {
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
            handle = INVALID_HANDLE_VALUE;
        }
    }

    HANDLE handle = INVALID_HANDLE_VALUE;
};

// The destination of a copy, held by a handle of its own from the moment it is found or made
// until the stream has it, and only the file that the check before it found under the name.
// The handle shares reading and writing, so the stream's own open by the name gets the file.
// - Where the check found no file, it is made by CreateFileW with CREATE_NEW, which fails on a
//   name that exists, a link to nowhere included, and so on any file that has taken the name
//   since the check: that is a changed name, not an existing destination. A new file takes the
//   permissions of its folder, as every new file there does: `permissions` is not looked at.
// - Where the check found a file, it is opened for writing without being emptied, and must be
//   that same file.
// - A device's name (deviceOf) gets that device, if it takes copies (takesCopies) and is a
//   character device, as NUL and CON are: the copy goes into it as Windows' own copy sends it
//   there. Any other device's name opens nothing.
// It is emptied through the handle (empty), once the caller has made sure it is not the
// source; whether the name still leads to it is asked once the stream has it (isStillAt).
class HeldDestination {
public:
    HeldDestination(const std::filesystem::path& path, unsigned /*permissions*/, const FileStatus& found)
    {
        const std::wstring named = deviceOf(path);
        if (!named.empty()) {
            if (takesCopies(named)) {
                handle = CreateFileW(path.c_str(), GENERIC_WRITE, shareReadWrite, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
            }
            device = handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_CHAR;
            outcome = device ? Creation::exists : Creation::failed;
        } else if (found.kind == FileStatus::Kind::none) {
            handle = CreateFileW(path.c_str(), GENERIC_WRITE, shareReadWrite, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
            outcome = handle != INVALID_HANDLE_VALUE ? Creation::made : Creation::failed;
        } else {
            handle = CreateFileW(path.c_str(), GENERIC_WRITE, shareReadWrite, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
            outcome = statusOfHandle(handle).isSameFileAs(found) ? Creation::exists : Creation::failed;
        }
        if (outcome == Creation::failed) {
            close();
        }
    }
    ~HeldDestination()
    {
        close();
    }
    HeldDestination(const HeldDestination&) = delete;
    HeldDestination& operator=(const HeldDestination&) = delete;

    FileStatus status() const
    {
        return statusOfHandle(handle);
    }

    // Empties a file on a disk; a device has nothing to empty. False if it stays as it was.
    bool empty() const
    {
        const LARGE_INTEGER start{};
        return device ||
               (SetFilePointerEx(handle, start, nullptr, FILE_BEGIN) != 0 && SetEndOfFile(handle) != 0);
    }

    // The name for the stream to open: the destination's own, which the handle keeps.
    std::filesystem::path streamName(const std::filesystem::path& path) const
    {
        return path;
    }

    // Whether `path` still leads to the held file; a device name always leads to its device.
    bool isStillAt(const std::filesystem::path& path) const
    {
        return device || statusOf(path).isSameFileAs(status());
    }

    // Removes the file made here, so that a copy that cannot begin leaves nothing behind; a
    // file found there stays. The handle is closed first, as it shares no deleting.
    void removeIfMade(const std::filesystem::path& path)
    {
        if (outcome == Creation::made && isStillAt(path)) {
            close();
            DeleteFileW(path.c_str());
        }
    }

    Creation outcome = Creation::failed;

private:
    void close()
    {
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
            handle = INVALID_HANDLE_VALUE;
        }
    }

    HANDLE handle = INVALID_HANDLE_VALUE;
    bool device = false;
};

}  // namespace os

#endif
