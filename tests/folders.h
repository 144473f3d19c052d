// A scratch folder's files as the tour and the exercises' checks show them, and whether two
// folders hold the same; the folder of their own that each makes for its runs.
#ifndef SUITE_FOLDERS_H
#define SUITE_FOLDERS_H

#include <filesystem>
#include <string>
#include <vector>

namespace suite {

std::string hexOf(const std::string& bytes);  // " 0A 00 14 ": each byte after a blank
// "NAME, N bytes: 0A 00 ...", a line for the file NAME of the folder.
std::string bytesLine(const std::filesystem::path& folder, const std::string& name);
// The names in a folder, in the order of their bytes, less those that begin with a dot.
std::vector<std::string> namesIn(const std::filesystem::path& folder);
// The bytes of each file in the folder (the size alone of a large one), and where each link
// points, a line each; with `textByLines`, a text file's lines (see isText) in place of its bytes.
std::string filesShown(const std::filesystem::path& folder, bool textByLines = false);
// Whether the bytes are text to show as lines: printable characters, tabs and LF line ends,
// bytes beyond ASCII taken as UTF-8; a CR or a NUL is shown as a byte, and so is an empty file.
bool isText(const std::string& bytes);
// Whether the two folders hold the same names, kinds, sizes and links, and the same bytes in
// each file up to 16 MiB; a larger one, like the sparse one of 4 GiB, is compared by its size.
bool sameFiles(const std::filesystem::path& one, const std::filesystem::path& other);

// The lines of a text, split at each newline; a last line without one counts too.
std::vector<std::string> linesOf(const std::string& text);
std::string withNulShown(const std::string& text);  // each NUL byte as ^@
// What a program printed, each line after "    | ", NUL bytes as ^@; the first 8 lines of a
// long one, then how many lines there are in all.
std::string printedShown(const std::string& shown);

// A tool's own folder for its runs, in `where`: NAME, or else the first of NAME-2, NAME-3, ...
// that is not there yet, which it makes with a note (`noteName` holding `note`), or that holds
// that note. A folder, file or link of the user's under one of those names is passed over and
// left as it is, so that a tool that empties its folder never empties one of the user's.
// Throws where NAME to NAME-100 are all the user's.
std::filesystem::path ownFolder(const std::filesystem::path& where, const std::string& name,
                                const std::string& noteName, const std::string& note);
// Removes what a folder of ownFolder's holds, but its note.
void emptyOwnFolder(const std::filesystem::path& folder, const std::string& noteName);

}  // namespace suite

#endif
