// A scratch folder's files, shown and compared: see folders.h.
#include "folders.h"

#include "harness_process.h"
#include "runner.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace suite {

// Turns a folder's contents into text for a reader, compares two folders, and finds or makes a
// folder that a tool may empty. namesIn gives filesShown and sameFiles the same sorted list
// without dot names, so neither depends on the order in which the system lists entries. filesShown
// picks a form for each entry: text goes through printedShown and linesOf, small binary files
// through bytesLine and hexOf. ownFolder has to come before emptyOwnFolder, since it settles by
// the note whose folder it is, and emptyOwnFolder deletes without asking again.
std::string hexOf(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        // Where char is signed, 0xE9 would be negative and its shift an index before the table;
        // unsigned, it gives 14 and 9, so " E9".
        const auto byte = static_cast<unsigned char>(c);
        text += ' ';
        text += digits[byte >> 4U];
        text += digits[byte & 0xFU];
    }
    return bytes.empty() ? text : text + " ";
}

std::string bytesLine(const fs::path& folder, const std::string& name)
{
    const std::string bytes = readAll(folder / pathFromUtf8(name));
    return "  " + name + ", " + std::to_string(bytes.size()) + " bytes:" + hexOf(bytes) + "\n";
}

std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = utf8String(entry.path().filename().u8string());
        if (name.front() != '.') {
            names.push_back(name);
        }
    }
    // The iterator's order is unspecified, and sameFiles compares two of these lists element by
    // element.
    std::sort(names.begin(), names.end());
    return names;
}

bool isText(const std::string& bytes)
{
    // all_of holds for an empty range, so emptiness is ruled out first; filesShown relies on that
    // when it calls back() on a text.
    return !bytes.empty() && std::all_of(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20U ? byte != 0x7FU : c == '\n' || c == '\t';
    });
}

std::string filesShown(const fs::path& folder, bool textByLines)
{
    const std::vector<std::string> names = namesIn(folder);
    if (names.empty()) {
        return "  (the folder is empty)\n";
    }
    std::string shown;
    for (const std::string& name : names) {
        const fs::path path = folder / pathFromUtf8(name);
        // The link test comes first because the other two follow links. Files of 1 MiB or more are
        // not read into memory.
        const bool small =
            !fs::is_symlink(path) && fs::is_regular_file(path) && fs::file_size(path) < (1U << 20U);
        // Empty also stands for "not read": isText then says false, and the file falls through to
        // its size or its bytes.
        const std::string bytes = textByLines && small ? readAll(path) : std::string();
        if (fs::is_symlink(path)) {
            shown += "  " + name + " -> " + utf8String(fs::read_symlink(path).u8string()) + "\n";
        } else if (isText(bytes)) {
            shown += "  " + name + ", " + std::to_string(bytes.size()) + " bytes of text" +
                     (bytes.back() == '\n' ? "" : ", the last line without a newline") + ":\n" +
                     printedShown(bytes);
        } else if (fs::is_regular_file(path) && fs::file_size(path) > 64) {
            shown += "  " + name + ", " + std::to_string(fs::file_size(path)) + " bytes\n";
        } else if (fs::is_regular_file(path)) {
            // Files of 0 to 64 bytes end here, and one of 65 shows its size alone. A directory
            // matches no branch and adds no line.
            shown += bytesLine(folder, name);
        }
    }
    return shown;
}

bool sameFiles(const fs::path& one, const fs::path& other)
{
    const std::vector<std::string> names = namesIn(one);
    if (names != namesIn(other)) {
        return false;
    }
    for (const std::string& name : names) {
        const fs::path a = one / pathFromUtf8(name);
        const fs::path b = other / pathFromUtf8(name);
        // Links are compared by the target they name and never followed, so this precedes
        // is_directory, which would look through them.
        if (fs::is_symlink(a) || fs::is_symlink(b)) {
            if (!fs::is_symlink(a) || !fs::is_symlink(b) || fs::read_symlink(a) != fs::read_symlink(b)) {
                return false;
            }
        } else if (fs::is_directory(a) || fs::is_directory(b)) {
            if (!fs::is_directory(a) || !fs::is_directory(b) || !sameFiles(a, b)) {
                return false;
            }
        } else if (fs::file_size(a) != fs::file_size(b) ||
                   (fs::file_size(a) < (16U << 20U) && readAll(a) != readAll(b))) {
            // Sizes are compared first, which spares reading files that differ there; from 16 MiB
            // on, equal sizes count as equal files.
            return false;
        }
    }
    return true;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        lines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        // Stepping past the newline makes "a\nb" and "a\nb\n" both give "a" and "b", while "\n\n"
        // gives two empty lines.
        from = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

std::string withNulShown(const std::string& text)
{
    std::string shown;
    for (const char c : text) {
        shown += c == '\0' ? std::string("^@") : std::string(1, c);
    }
    return shown;
}

std::string printedShown(const std::string& shown)
{
    if (shown.empty()) {
        return "    (nothing printed)\n";
    }
    std::string text;
    const std::vector<std::string> lines = linesOf(shown);
    for (std::size_t at = 0; at < lines.size() && at < 8; ++at) {
        text += "    | " + withNulShown(lines[at]) + "\n";
    }
    const auto newlines = static_cast<std::size_t>(std::count(shown.begin(), shown.end(), '\n'));
    if (newlines > 8) {
        text += "    | ... (" + std::to_string(newlines) + " lines in all)\n";
    }
    return text;
}

namespace {

bool holdsNote(const fs::path& folder, const std::string& noteName, const std::string& note)
{
    std::error_code unknown;
    // symlink_status does not follow links, so a link to a noted folder does not count as one. The
    // note is read only once it is known to be a regular file.
    return fs::is_directory(fs::symlink_status(folder, unknown)) &&
           fs::is_regular_file(fs::symlink_status(folder / noteName, unknown)) &&
           readAll(folder / noteName) == note;
}

}  // namespace

fs::path ownFolder(const fs::path& where, const std::string& name, const std::string& noteName,
                   const std::string& note)
{
    for (int number = 1; number <= 100; ++number) {
        fs::path folder = where / (number == 1 ? name : name + "-" + std::to_string(number));
        // Errors are dropped: a name that cannot be looked at or made is tried as a noted folder,
        // then passed over for the next number.
        std::error_code unknown;
        // create_directory makes it or finds it there: only a folder that was not there is new.
        if (!fs::exists(fs::symlink_status(folder, unknown)) && fs::create_directory(folder, unknown)) {
            // Without the note, the next call would take this folder for the user's and move on to
            // another number.
            writeAll(folder / noteName, note);
            return folder;
        }
        // A folder found this way still holds what the last run left; clearing it is up to the
        // caller.
        if (holdsNote(folder, noteName, note)) {
            return folder;
        }
    }
    throw std::runtime_error(name + " and " + name + "-2 to " + name + "-100 in " +
                             utf8String(where.u8string()) +
                             " are none of them this program's: run it in another folder");
}

void emptyOwnFolder(const fs::path& folder, const std::string& noteName)
{
    // The paths are collected before anything is removed, because it is unspecified whether a
    // directory iterator notices entries deleted during its walk.
    std::vector<fs::path> held;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // The note stays so that ownFolder recognises the folder next time; other dot names go,
        // though namesIn hides them.
        if (entry.path().filename() != noteName) {
            held.push_back(entry.path());
        }
    }
    for (const fs::path& path : held) {
        removeTree(path);
    }
}

}  // namespace suite
