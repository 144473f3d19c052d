/*
 * Runs a named program by putting the configured launcher words in front of its path and handing
 * the command to runCommand with a work folder. The configuration comes from settings(), which
 * reads the environment at its first use and then keeps one shared result, so variables changed
 * later have no effect on it. A Scratch supplies the work folder: plant() fills it from a Tree,
 * snapshot() reads it back into a Tree after a run, and expected() builds the Tree to compare that
 * with. The other functions read, measure and delete files, build byte strings for tests, and turn
 * output or differences into readable text.
 */
#include "runner.h"
#include "harness_process.h"
#include "suite_defaults.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace suite {
namespace {

// The fallback stands in only for a variable that is not set. One set to the empty string is
// returned as empty, so it can switch off a compiled-in default.
std::string environmentOr(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : fallback;
}

}  // namespace

std::string printable(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text = "\"";
    for (const char c : bytes) {
        // Plain char may be signed, so without this cast a byte such as 0xE9 could be negative,
        // failing the range test as intended but giving a wrong index into digits.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            text += '\\';
            text += c;
        } else if (byte >= 0x20 && byte < 0x7F) {
            text += c;
        } else {
            // A newline, 0x0A, takes digits[0] and digits[10] and shows as \x0A.
            text += "\\x";
            text += digits[byte >> 4U];
            text += digits[byte & 0xFU];
        }
    }
    return text + "\"";
}

namespace {

std::vector<std::string> splitList(const std::string& list)
{
    std::vector<std::string> items;
    std::istringstream stream(list);
    for (std::string item; std::getline(stream, item, ';');) {
        // Empty items are dropped, so "wine;;-x" gives two words and an empty list gives none,
        // which leaves the program without a launcher.
        if (!item.empty()) {
            items.push_back(item);
        }
    }
    return items;
}

}  // namespace

void writeAll(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Written bytes may still sit in the stream's buffer, so the flush brings a write error out
    // here rather than in the destructor, where it would be lost. A failed open is caught too,
    // since the stream is then already in a failed state.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// A size equal to the limit is not past it, and a file whose size cannot be read counts as within
// it.
bool isPastLimit(const fs::path& path, std::uintmax_t limit)
{
    std::error_code unknown;
    const std::uintmax_t size = fs::file_size(path, unknown);
    return !unknown && size > limit;
}

std::string readUpTo(const fs::path& path, std::uintmax_t limit)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    char chunk[65536];
    // The last chunk is usually short, which marks the stream as failed although gcount() still
    // tells how many bytes came. Testing the count rather than the stream keeps those bytes; the
    // next read then yields 0 and ends the loop.
    while (bytes.size() < limit && in.read(chunk, sizeof chunk).gcount() > 0) {
        // The final chunk is cut to what the limit leaves: with a limit of 100000 and a longer
        // file, 65536 bytes are added first and 34464 of the second chunk.
        const auto room = static_cast<std::streamsize>(limit - bytes.size());
        bytes.append(chunk, static_cast<std::size_t>(std::min(in.gcount(), room)));
    }
    return bytes;
}

std::uintmax_t diskUse(const fs::path& folder)
{
    // The recursive walk below does not list the folder itself, so its own room is counted first.
    std::uintmax_t bytes = allocatedSize(folder);
    // An entry that goes while a program runs, or that cannot be looked into, is passed over.
    std::error_code unknown;
    for (fs::recursive_directory_iterator entries(folder, fs::directory_options::skip_permission_denied,
                                                  unknown);
         !unknown && entries != fs::recursive_directory_iterator(); entries.increment(unknown)) {
        bytes += allocatedSize(entries->path());
    }
    return bytes;
}

// Deletes depth first, since fs::remove takes a folder only once it is empty. A path that does not
// exist is no error.
void removeEach(const fs::path& path)
{
    std::error_code error;
    // The status is that of the link itself, so a symbolic link to a folder is removed as a link
    // and the folder it points to is left alone.
    const fs::file_status status = fs::symlink_status(path, error);
    if (status.type() == fs::file_type::not_found) {
        return;
    }
    const auto cannot = [&path](const std::string& what, const std::error_code& why) {
        return std::runtime_error("cannot " + what + " " + utf8String(path.u8string()) + " (" +
                                  why.message() + ")");
    };
    if (status.type() == fs::file_type::directory) {
        // Listed first, then removed: a folder's listing is not changed while it is read.
        std::vector<fs::path> inside;
        for (fs::directory_iterator entries(path, error); !error && entries != fs::directory_iterator();
             entries.increment(error)) {
            inside.push_back(entries->path());
        }
        if (error) {
            throw cannot("look into", error);
        }
        for (const fs::path& entry : inside) {
            removeEach(entry);
        }
    }
    // remove() returns false without an error when the entry has already gone, so both results are
    // needed to tell that from a real failure.
    if (!fs::remove(path, error) && error) {
        throw cannot("remove", error);
    }
}

fs::path pathFromUtf8(const std::string& text)
{
#if defined(__cpp_lib_char8_t)
    // A path built from char8_t text is read as UTF-8 on every platform, whereas one built from
    // plain char would be read in the native narrow encoding, which on Windows need not be UTF-8.
    return fs::path(std::u8string(text.begin(), text.end()));
#else
    return fs::u8path(text);
#endif
}

// The harness reads its settings from the environment, with the defaults that CMake
// compiled in: SUITE_PROGRAM_DIR (when empty, the harness's own folder), SUITE_PROGRAM_SUFFIX,
// SUITE_LAUNCHER (a ;-separated command), SUITE_TARGET (posix or windows), SUITE_LIBRARY
// (libstdc++, libc++, mingw-w64 or msvc), SUITE_BYTE_ORDER (LITTLE_ENDIAN or BIG_ENDIAN) and
// SUITE_TIMEOUT_SECONDS.
const Settings& settings()
{
    // The initialiser runs once, at the first call, even with several threads calling. If it
    // throws, nothing is stored and the next call reads the environment again.
    static const Settings loaded = [] {
        Settings s;
        s.programDir = pathFromUtf8(environmentOr("SUITE_PROGRAM_DIR", SUITE_DEFAULT_PROGRAM_DIR));
        if (s.programDir.empty()) {
            s.programDir = harnessFile().parent_path();
        }
        s.programSuffix = environmentOr("SUITE_PROGRAM_SUFFIX", SUITE_DEFAULT_PROGRAM_SUFFIX);
        s.launcher = splitList(environmentOr("SUITE_LAUNCHER", SUITE_DEFAULT_LAUNCHER));
        const std::string target = environmentOr("SUITE_TARGET", SUITE_DEFAULT_TARGET);
        s.target = target == "windows" ? Platform::windows : Platform::posix;
        const std::string library = environmentOr("SUITE_LIBRARY", SUITE_DEFAULT_LIBRARY);
        const std::map<std::string, Library> libraries = {{"libstdc++", Library::libstdcxx},
                                                          {"libc++", Library::libcxx},
                                                          {"mingw-w64", Library::mingw},
                                                          {"msvc", Library::msvc}};
        // Checked before at(), so that a wrong name is reported with the variable and its value
        // instead of as a bare out_of_range.
        if (libraries.count(library) == 0) {
            throw std::runtime_error("SUITE_LIBRARY is none of libstdc++, libc++, mingw-w64 and msvc: " +
                                     library);
        }
        s.library = libraries.at(library);
        const std::string byteOrder = environmentOr("SUITE_BYTE_ORDER", SUITE_DEFAULT_BYTE_ORDER);
        if (byteOrder != "LITTLE_ENDIAN" && byteOrder != "BIG_ENDIAN") {
            throw std::runtime_error("SUITE_BYTE_ORDER is neither LITTLE_ENDIAN nor BIG_ENDIAN: " +
                                     byteOrder);
        }
        s.byteOrder = byteOrder == "BIG_ENDIAN" ? ByteOrder::big : ByteOrder::little;
        s.timeout = std::chrono::seconds(std::stoi(environmentOr("SUITE_TIMEOUT_SECONDS", "60")));
        return s;
    }();
    return loaded;
}

bool targetIs(Platform platform)
{
    // Platform::any is answered first, without loading the settings.
    return platform == Platform::any || platform == settings().target;
}

fs::path programPath(const std::string& program)
{
    return settings().programDir / (program + settings().programSuffix);
}

// Gives the sibling folder bin when the harness's own folder lacks the savepoints program and bin
// has it; otherwise the path is empty. For a harness in x/tests, the folder looked at is x/bin.
fs::path zipProgramDir(const std::string& suffix)
{
    const fs::path own = harnessFile().parent_path();
    const fs::path bin = own.parent_path() / "bin";
    const std::string program = "savepoints" + suffix;
    return !fs::exists(own / program) && fs::exists(bin / program) ? bin : fs::path();
}

// Works on its own copy of the list and appends to it, so the caller's environment stays as it
// was.
Environment withFaultLibrary(Environment settings, const std::string& library)
{
    // LD_PRELOAD splits its list at blanks and colons and cannot quote either, so it names the
    // library alone, which the loader finds in its folder on LD_LIBRARY_PATH, a list split at
    // colons and semicolons only: a folder whose path holds a blank or a letter beyond ASCII
    // works. The build keeps the library alone in its folder, so no other library is found there.
    const fs::path preloaded = fs::absolute(pathFromUtf8(library));
    const std::string folder = preloaded.parent_path().string();
    if (folder.find_first_of(":;") != std::string::npos) {
        throw std::runtime_error("the fault library's folder " + folder +
                                 " holds a colon or a semicolon, which LD_LIBRARY_PATH cannot hold");
    }
    std::string searched = folder;
    const char* before = std::getenv("LD_LIBRARY_PATH");
    // The fault library's folder stays in front of the inherited list. An empty value is not
    // appended, because the loader takes an empty item to mean the current folder.
    if (before != nullptr && *before != '\0') {
        searched.append(":").append(before);
    }
    settings.emplace_back("LD_LIBRARY_PATH", searched);
    settings.emplace_back("LD_PRELOAD", preloaded.filename().string());
    settings.emplace_back(faultLibraryLoaded, "");  // the runner gives it a descriptor to announce on
    // AddressSanitizer wants its runtime first among the libraries, and the fault library
    // would come before it; its wrappers call on to the sanitizer's own, so both work.
    const char* asanOptions = std::getenv("ASAN_OPTIONS");
    // Appended after the inherited options, as a later setting of the same option overrides an
    // earlier one.
    settings.emplace_back("ASAN_OPTIONS", std::string(asanOptions != nullptr ? asanOptions : "") +
                                              ":verify_asan_link_order=0");
    return settings;
}

Command commandFor(const std::string& program)
{
    return commandForFile(programPath(program));
}

// Each launcher word becomes an argument of its own and the program's file comes last: with the
// launcher "wine", the command is wine followed by the file.
Command commandForFile(const fs::path& file)
{
    Command command;
    for (const std::string& word : settings().launcher) {
        command.push_back(pathFromUtf8(word));
    }
    command.push_back(file);
    return command;
}

Outcome runProgram(const std::string& program, const fs::path& workDir, const RunOptions& options)
{
    return runCommand(commandFor(program), workDir, options);
}

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // Inserting a buffer that yields no characters sets the output stream's failbit, so an empty
    // file skips the copy. A file that cannot be opened also peeks as the end and gives an empty
    // string.
    if (in.peek() != std::ifstream::traits_type::eof()) {
        bytes << in.rdbuf();
    }
    return bytes.str();
}

Entry file(std::string bytes)
{
    return {Entry::Kind::file, std::move(bytes)};
}
Entry directory()
{
    return {Entry::Kind::directory, {}};
}
Entry symlink(std::string target)
{
    return {Entry::Kind::symlink, std::move(target)};
}
Entry hardlink(std::string existingName)
{
    return {Entry::Kind::hardlink, std::move(existingName)};
}
Entry fifo(std::string bytes)
{
    return {Entry::Kind::fifo, std::move(bytes)};
}
Entry sparse(std::uintmax_t length)
{
    // The length travels as decimal text in Entry::data, and Scratch::plant turns it back with
    // std::stoull.
    return {Entry::Kind::sparse, std::to_string(length)};
}

std::string hex(std::string_view spacedPairs)
{
    std::string bytes;
    std::istringstream pairs{std::string(spacedPairs)};
    for (std::string pair; pairs >> pair;) {
        // Pairs must be separated by blanks, as each word becomes exactly one byte. A word that
        // does not start with a hexadecimal number makes std::stoi throw.
        bytes.push_back(static_cast<char>(std::stoi(pair, nullptr, 16)));
    }
    return bytes;
}

std::string repeat(std::string_view piece, std::size_t times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

std::string consoleText(std::string_view text)
{
    if (settings().target != Platform::windows) {
        return std::string(text);
    }
    std::string translated;
    // Every newline gains a CR, even one that already has it: "a\r\n" becomes "a\r\r\n", as a
    // text-mode stream would write it.
    for (const char c : text) {
        if (c == '\n') {
            translated.push_back('\r');
        }
        translated.push_back(c);
    }
    return translated;
}

Scratch::Scratch()
{
    std::random_device seed;
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0;; ++attempt) {
        root_ = base / ("filestreams-test-" + std::to_string(seed()));
        // create_directory returns false when the folder already exists, so a name in use leads to
        // another random number. Other failures throw from here.
        if (fs::create_directory(root_)) {
            break;
        }
        if (attempt > 100) {
            throw std::runtime_error("cannot make a scratch folder");
        }
    }
    work_ = root_ / "work";
    fs::create_directory(work_);
}

// The root here is the parent of the kept folder, which may hold other things, so kept_ must be
// true to stop the destructor from deleting it.
Scratch::Scratch(const fs::path& kept) : root_(kept.parent_path()), work_(kept), kept_(true)
{
    removeTree(work_);
    fs::create_directories(work_);
}

Scratch::~Scratch()
{
    // Writers are ended before the folder goes, and before fifos_ is destroyed: destroying a
    // std::thread that is still joinable terminates the process.
    for (PlantedFifo& planted : fifos_) {
        endFifo(planted);
    }
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!kept_) {
        fs::remove_all(root_, ignored);
    }
}

void Scratch::plant(const Tree& entries)
{
    for (const auto& [name, entry] : entries) {
        const fs::path path = work_ / pathFromUtf8(name);
        // Parents are made as needed, so a tree may name "a/b" without an entry for "a".
        fs::create_directories(path.parent_path());
        switch (entry.kind) {
        case Entry::Kind::file: writeAll(path, entry.data); break;
        case Entry::Kind::directory: fs::create_directories(path); break;
        case Entry::Kind::symlink: plantSymlink(pathFromUtf8(entry.data), path); break;
        // Left for the second loop, because the name it links to must exist first and the map's
        // order may bring the link before it.
        case Entry::Kind::hardlink: break;
        case Entry::Kind::sparse:
            if (!plantSparseFile(*this, name, std::stoull(entry.data))) {
                throw std::runtime_error("this file system has no sparse files, for " + name);
            }
            break;
        case Entry::Kind::fifo:
            // Stored before it is planted, so the destructor knows of it even if plantFifo throws.
            fifos_.push_back(PlantedFifo{path});
            plantFifo(fifos_.back(), entry.data);
            break;
        }
    }
    for (const auto& [name, entry] : entries) {
        if (entry.kind == Entry::Kind::hardlink) {
            fs::create_hard_link(work_ / pathFromUtf8(entry.data), work_ / pathFromUtf8(name));
        }
    }
}

Tree Scratch::snapshot() const
{
    Tree tree;
    for (const fs::directory_entry& item : fs::recursive_directory_iterator(work_)) {
        const std::string name = utf8String(item.path().lexically_relative(work_).generic_u8string());
        // Links are tested first because is_fifo() and is_directory() follow them, and a link to a
        // folder would otherwise be recorded as a folder.
        if (item.is_symlink()) {
            tree[name] = symlink(utf8String(fs::read_symlink(item.path()).u8string()));
        } else if (item.is_fifo()) {
            // Recorded without being read, since opening a FIFO to read can wait for a writer for
            // ever. Entry's comparison ignores a FIFO's data to match.
            tree[name] = fifo();
        } else if (item.is_directory()) {
            tree[name] = directory();
        } else {
            tree[name] = file(readAll(item.path()));
        }
    }
    return tree;
}

// Changes can add or replace entries but not take one away.
Tree Scratch::expected(const Tree& before, const Tree& changes)
{
    Tree result = before;
    for (const auto& [name, entry] : changes) {
        result[name] = entry;
    }
    // A hard link is a second name for the same bytes.
    for (auto& [name, entry] : result) {
        if (entry.kind == Entry::Kind::hardlink) {
            entry = result.at(entry.data);
        }
    }
    return result;
}

std::string screenText(std::string_view raw)
{
    const std::string_view drawnBlank = "\x1b[K\x1b[1C";
    std::string text;
    for (std::size_t at = 0; at < raw.size();) {
        // Must come before the general case below, which would drop both sequences and lose the
        // blank.
        if (raw.substr(at, drawnBlank.size()) == drawnBlank) {
            text += ' ';
            at += drawnBlank.size();
        } else if (raw.substr(at, 2) == "\x1b[") {  // a control sequence: ends with a byte from @ to ~
            at += 2;
            // For "\x1b[31mred" this passes over "31" and stops at "m", leaving "red" as text.
            while (at < raw.size() && (raw[at] < '@' || raw[at] > '~')) {
                ++at;
            }
            // If the sequence is cut off by the end of the text, this goes one past the size,
            // which the outer loop's condition still ends on.
            ++at;
        } else if (raw.substr(at, 2) == "\x1b]") {  // an operating system command: ends with BEL or ESC
            at = raw.find_first_of("\a\x1b", at + 2);
            // BEL is one byte, while an ending ESC is followed by a backslash, so two bytes are
            // skipped. A command without an end takes the rest of the text with it.
            at = at == std::string_view::npos ? raw.size() : at + (raw[at] == '\x1b' ? 2 : 1);
        } else {
            if (raw[at] != '\r') {
                text += raw[at];
            }
            ++at;
        }
    }
    return text;
}

std::string firstDifference(const std::string& actual, const std::string& expected)
{
    if (actual == expected) {
        return {};
    }
    // When one string is the beginning of the other, this stops at the shorter one's length, which
    // is then reported as the first difference.
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) {
        ++at;
    }
    // Shows up to 32 bytes before the difference: at byte 100 the excerpt covers bytes 68 to 131.
    // The start is never beyond either string's end, so substr() cannot throw.
    const std::size_t from = at < 32 ? 0 : at - 32;
    std::ostringstream text;
    text << "lengths " << actual.size() << " (actual) and " << expected.size()
         << " (expected); first difference at byte " << at
         << "\n  actual:   " << printable(actual.substr(from, 64))
         << "\n  expected: " << printable(expected.substr(from, 64));
    return text.str();
}

}  // namespace suite
