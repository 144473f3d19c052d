// What the harness's process part (process_posix.cpp or process_windows.cpp, one per
// system) and its portable rest share.
#ifndef SUITE_HARNESS_PROCESS_H
#define SUITE_HARNESS_PROCESS_H

#include "harness.h"

#include <filesystem>
#include <string>
#include <vector>

namespace suite {

using Command = std::vector<std::filesystem::path>;  // the file to run, then its arguments

void writeAll(const std::filesystem::path& path, const std::string& bytes);
Command commandFor(const std::string& program);  // the launcher, then the program
// Runs the command as runProgram runs a program.
Outcome runCommand(const Command& command, const std::filesystem::path& workDir, const RunOptions& options);
std::filesystem::path harnessFile();  // the running test program
// Makes the FIFO at fifo.path and its writer, as fifo() says; ends that writer. POSIX only:
// Windows has no FIFOs among its files, and there plantFifo throws.
void plantFifo(PlantedFifo& fifo, const std::string& bytes);
void endFifo(PlantedFifo& fifo);

}  // namespace suite

#endif
