// What the harness's process part (process_posix.cpp or process_windows.cpp, one per
// system) and its portable rest share.
#ifndef SUITE_HARNESS_PROCESS_H
#define SUITE_HARNESS_PROCESS_H

#include "runner.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace suite {

using Command = std::vector<std::filesystem::path>;  // the file to run, then its arguments

void writeAll(const std::filesystem::path& path, const std::string& bytes);
// Whether the file has grown past `limit` bytes; and its first `limit` bytes.
bool isPastLimit(const std::filesystem::path& path, std::uintmax_t limit);
std::string readUpTo(const std::filesystem::path& path, std::uintmax_t limit);
// UTF-8 text as a path, and a path's UTF-8 text (what u8string() or generic_u8string() gives)
// as a std::string, the same at C++17 and at C++20, where those give a std::u8string and
// u8path is deprecated.
std::filesystem::path pathFromUtf8(const std::string& text);
template <typename Utf8Text> std::string utf8String(const Utf8Text& text)
{
    return std::string(text.begin(), text.end());
}
// The variable by which a run asks the fault library (tests/faults.c) to say that it was
// loaded into the program: the number of a descriptor, which the runner sets, that the library
// writes "loaded" to and closes in the program itself (FAULT_PROGRAM, which the runner sets
// too). A run that has it and gets no such word throws, so that a fault that was not made is
// never taken for one the program withstood.
inline const std::string faultLibraryLoaded = "FAULT_LIBRARY_LOADED_FD";
// What this system cannot make or do that a run needs, such as a symbolic link where Windows
// allows none: the run is not made here, and that is no failure of it.
struct NotOnThisSystem : std::runtime_error {
    using std::runtime_error::runtime_error;
};
Command commandFor(const std::string& program);  // the launcher, then the program
Command commandForFile(const std::filesystem::path& file);  // the launcher, then that file
// Runs the command as runProgram runs a program.
Outcome runCommand(const Command& command, const std::filesystem::path& workDir, const RunOptions& options);
std::filesystem::path harnessFile();  // the running test program
// What of the system a program's run may depend on beyond its files and input: on POSIX
// whether it runs as root, who may open any file; on Windows the version of Wine it runs under,
// if any.
std::string runSetting();
// Where a program unpacked from the Windows zip into a folder of its own (tour, exercises)
// finds the suite's programs: the folder bin beside that folder, when the programs are there
// and not beside the running program, as they are in a build; else empty. `suffix` is the
// programs' file-name suffix.
std::filesystem::path zipProgramDir(const std::string& suffix);
// Makes the FIFO at fifo.path and its writer, as fifo() says; ends that writer. POSIX only:
// Windows has no FIFOs among its files, and there plantFifo throws.
void plantFifo(PlantedFifo& fifo, const std::string& bytes);
// Makes the symbolic link `link` to `target`. Windows makes one only in Developer Mode or for
// an administrator, and throws NotOnThisSystem otherwise; a Windows program under Wine, where
// no call makes one, has Linux's ln make it, where Wine's drive Z: reaches it.
void plantSymlink(const std::filesystem::path& target, const std::filesystem::path& link);
// Removes the folder and all in it, the links to devices and /proc files that Wine cannot
// remove among them. Throws where something in it cannot be removed, naming it.
void removeTree(const std::filesystem::path& folder);
// Removes the entry and all in it, a folder's entries first; throws naming the first that
// cannot be listed or removed, and why. Each system's removeTree ends with it.
void removeEach(const std::filesystem::path& path);
// The room on disk that the entry itself takes (diskUse adds them up).
std::uintmax_t allocatedSize(const std::filesystem::path& path);
void endFifo(PlantedFifo& fifo);

}  // namespace suite

#endif
