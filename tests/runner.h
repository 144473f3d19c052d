// The runner: runs a built program in a scratch folder and captures what it does, for the
// tests, the tour and the exercises' checks alike. No test framework is needed here.
#ifndef SUITE_RUNNER_H
#define SUITE_RUNNER_H

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace suite {

enum class Platform { any, posix, windows };
// The standard library the programs are built with; file buffers differ between them.
enum class Library { libstdcxx, libcxx, mingw, msvc };  // mingw: libstdc++ for Windows (mingw-w64)
// The byte order of the machine the programs are built for: a point file holds its image of the points.
enum class ByteOrder { little, big };

// Where the programs are and how to start them; see settings() for the variables that set them.
struct Settings {
    std::filesystem::path programDir;
    std::string programSuffix;  // ".exe" for a Windows build
    std::vector<std::string> launcher;  // a command put before the program, such as wine
    Platform target = Platform::posix;  // the system the programs were built for
    Library library = Library::libstdcxx;
    ByteOrder byteOrder = ByteOrder::little;
    std::chrono::milliseconds timeout{60000};
};
const Settings& settings();
bool targetIs(Platform platform);
std::filesystem::path programPath(const std::string& program);  // the built program of that name
std::string readAll(const std::filesystem::path& path);  // a file's bytes, all of them

// One entry of a folder: a file with its bytes, a folder, a link, a FIFO, or a sparse file.
struct Entry {
    enum class Kind { file, directory, symlink, hardlink, fifo, sparse };
    Kind kind = Kind::file;
    std::string data;  // a file's bytes, the name a link points to, or a sparse file's length
    bool operator==(const Entry& other) const
    {
        // A FIFO keeps no bytes of its own, whatever went through it.
        return kind == other.kind && (kind == Kind::fifo || data == other.data);
    }
};
using Tree = std::map<std::string, Entry>;  // relative name -> entry

Entry file(std::string bytes);
Entry directory();
Entry symlink(std::string target);
Entry hardlink(std::string existingName);  // planted after the other entries
// A FIFO with a writer in the scratch folder. Without bytes, the folder holds it open for
// writing while it lasts and never writes to it: a reader opens it at once and then waits
// for ever at its first byte. With bytes (at most 4 KiB), the writer waits for a reader,
// writes them and closes its end: the reader gets the bytes, then the end.
Entry fifo(std::string bytes = {});
// A file of `length` zero bytes that takes no room on disk, where the file system has sparse
// files (planting it throws where it has none); read back, it is a file of its length.
Entry sparse(std::uintmax_t length);
std::string hex(std::string_view spacedPairs);  // "0A 00 14" -> those bytes
std::string repeat(std::string_view piece, std::size_t times);

// Console output is in text mode on Windows, where each newline reaches the file as CR LF.
std::string consoleText(std::string_view text);

// A FIFO that a scratch folder planted, and its writer: a descriptor held open for writing
// (a FIFO planted without bytes) or a thread that writes the bytes. POSIX only.
struct PlantedFifo {
    std::filesystem::path path;
    int heldOpen = -1;
    std::thread writer{};
};

class Scratch {
public:
    Scratch();  // a fresh folder of the system's temporary folder, removed at the end
    // The folder `kept`, made anew (an older one there is removed first) and kept at the end,
    // so that what a run left can be looked at afterwards, as the tour's can.
    explicit Scratch(const std::filesystem::path& kept);
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::filesystem::path& work() const
    {
        return work_;
    }
    void plant(const Tree& entries);
    Tree snapshot() const;
    // The folder as it should be after a run: `before` with the entries of `changes` put in.
    static Tree expected(const Tree& before, const Tree& changes);

private:
    std::filesystem::path root_;
    std::filesystem::path work_;
    std::vector<PlantedFifo> fifos_;
    bool kept_ = false;
};

// Plants a file of `length` bytes that takes no room on disk, so that a test can measure a
// size past 4 GiB; false where the file system has no sparse files.
bool plantSparseFile(Scratch& scratch, const std::string& name, std::uintmax_t length);

// What a run did. A run still going at its time limit is stopped (timedOut); so is one whose
// standard output or error grows past its output limit (runaway), whose output is then kept
// up to that limit only, so that no run can fill memory or a disk; and one whose work folder
// grows past its folder limit (filledFolder).
struct Outcome {
    int exitStatus = -1;
    bool timedOut = false;
    bool runaway = false;
    bool filledFolder = false;
    std::string out;
    std::string err;
};
using Environment = std::vector<std::pair<std::string, std::string>>;  // name, value
// The settings, and what preloads the fault library `library` (tests/faults.c, Linux) into a
// program with them, a sanitizer's runtime beside it.
Environment withFaultLibrary(Environment settings, const std::string& library);
// What a run throws when it preloads the fault library and the library did not load: none of
// its faults was made, so nothing the program did there may count.
struct FaultLibraryNotLoaded : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where a program's standard output goes: to a file, whose bytes the run returns, or where
// every write fails: /dev/full, as a full disk, or a pipe whose reader has gone, with SIGPIPE
// ignored, so that the write fails (EPIPE) instead of ending the program; or nowhere, closed
// (`>&-`), so that the program's first open takes its descriptor. POSIX only.
enum class StandardOutput { captured, full, closedPipe, closed };
// How standard output is opened on a file of the work folder, as the shell's redirections
// open it: `>>`, `1<>` (for reading and writing, neither emptied nor appended to), `>`.
enum class OutputOpening { append, readWrite, truncate };

// How a program is run. The input reaches its standard input from a file, or, with
// `throughPipe`, from a pipe, which has no size and cannot seek (at most 4 KiB of input then);
// with `inputKeptOpen` too, the pipe stays open after the input until the program ends, as a
// terminal does, so a program that reads on to the end of its input waits there.
// `environment` is set for the program alone, over the harness's own. A program still running
// after `timeout` (the settings' timeout when it is 0) is stopped, with all it started.
// `memoryLimit`, when not 0, is the most address space in bytes the program may take (POSIX
// only; a launcher such as valgrind, or AddressSanitizer, needs more than a program does), and
// `fileSizeLimit` the largest file it may write (POSIX only; past it a write fails, and the
// signal SIGXFSZ ends the program). `folderLimit`, when not 0, is the most room on disk that
// the work folder may take in all (diskUse), its files before the run among it: it is looked
// at as often as the output, so a run may pass it by what it writes between two looks.
// `outputTo`, when set, names a file of the work folder that standard output goes to,
// opened as `outputOpening` says (only for appending on Windows); the run's `out` is then
// empty. With `errorsToOutput`, standard error goes there too (`2>&1`), and `err` is empty.
// With `withoutRoot` the program runs as a user without root (POSIX only): as the user
// nobody (65534) when the harness runs as root, which first gives it the work folder.
struct RunOptions {
    std::string input{};
    bool throughPipe = false;
    Environment environment{};
    std::chrono::milliseconds timeout{0};
    StandardOutput standardOutput = StandardOutput::captured;
    std::uintmax_t memoryLimit = 0;
    std::uintmax_t fileSizeLimit = 0;
    std::uintmax_t folderLimit = 0;
    std::string outputTo{};
    OutputOpening outputOpening = OutputOpening::append;
    bool errorsToOutput = false;
    bool withoutRoot = false;
    std::uintmax_t outputLimit = std::uintmax_t{64} << 20U;  // see Outcome
    bool inputKeptOpen = false;
};
Outcome runProgram(const std::string& program, const std::filesystem::path& workDir,
                   const RunOptions& options);
inline Outcome runProgram(const std::string& program, const std::filesystem::path& workDir,
                          const std::string& input = {})
{
    return runProgram(program, workDir, RunOptions{input});
}

// A program run on a pseudo-terminal, as at a console: each answer is typed once its prompt
// shows on the screen (so an unflushed prompt is caught), then the program runs to its end.
// POSIX hosts only: Wine does not connect a program to a Windows pseudo console, so a
// Windows harness could not be tested here (a Windows build runs this under Wine on a pty).
#if !defined(_WIN32)
struct TerminalOutcome {
    int exitStatus = -1;
    bool timedOut = false;
    std::string missingPrompt;  // the first prompt that never showed; then nothing more was typed
    std::string screen;  // what the terminal showed, read as text by screenText
};
using Dialogue = std::vector<std::pair<std::string, std::string>>;  // prompt, answer typed after it
TerminalOutcome runOnTerminal(const std::string& program, const std::filesystem::path& workDir,
                              const Dialogue& dialogue);
#endif
// The text a terminal shows for what a program wrote to it: Wine's console draws a blank as
// an erase and a cursor move, and wraps its output in control sequences.
std::string screenText(std::string_view raw);

// Bytes as a C++ string literal would spell them, in quotes, so that a CR or a NUL shows.
std::string printable(const std::string& bytes);

// The room on disk that the folder and all in it take: what their files hold, not their
// lengths, so that a sparse file takes next to none.
std::uintmax_t diskUse(const std::filesystem::path& folder);

// Shows where two byte strings first differ, instead of printing megabytes of both.
std::string firstDifference(const std::string& actual, const std::string& expected);

}  // namespace suite

#endif
