// exercise-check: runs a learner's program on the rows of an exercise, each beside the
// exercise's solution on the same files and typed lines, and says whether the two did the
// same: what they printed, byte for byte, and the files they left.
//   exercise-check NAME PROGRAM            checks the program file PROGRAM (PROGRAM.exe on
//                                          Windows); status 0 when every row passes, 1 when
//                                          one does not, with the exercise's hint, 2 when it
//                                          cannot check; without a name, or with a wrong one,
//                                          the list of the exercises
//   exercise-check --no-hint NAME PROGRAM  the same without the hint, which exercise.cmake gives
//   exercise-check --prove NAME [BUILD...] the solution passes, and the start file fails on
//                                          this build where it is one of BUILD (libstdc++,
//                                          libc++, Windows)
//   exercise-check --shows-on NAME         the system where a fault of the exercise shows
//                                          alone, if any: a check elsewhere passes it unseen
//   exercise-check --build                 this build, as docs/exercises.md names builds
// A fix exercise is a pitfall's: its rows are its real program's runs in the tour and the
// pitfall's inputs, and its solution the real program. A write exercise's rows and system are
// in writeExercises(), its solution in bin/exercises/solutions. The table is tests/scenarios.cpp.
// The zip's check, in its folder exercises, offers its first form alone.
#include "folders.h"
#include "harness_process.h"
#include "runner.h"
#include "scenarios.h"

#include "console.h"
#include "exercise_page.h"
#include "tour_build.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace suite;

namespace {

using namespace std::chrono_literals;

struct Exercise {
    std::string name;
    std::string solution;  // a program of the build, as programPath names it
    std::vector<PitfallInput> rows;
    std::string showsOn;
};

// Unpacked from the Windows zip, the check is in its folder exercises, with the solutions in
// solutions beside it, the programs in ../bin and the samples in ../samples; else empty.
const fs::path& zipFolder()
{
    static const fs::path folder =
        zipProgramDir(settings().programSuffix).empty() ? fs::path() : harnessFile().parent_path();
    return folder;
}

// The program of that name: one of the suite's, or exercises/solutions/NAME or exercises/start/NAME.
fs::path programFile(const std::string& program)
{
    const fs::path& zip = zipFolder();
    if (zip.empty()) {
        return programPath(program);
    }
    const std::string file = program + settings().programSuffix;
    if (program.rfind("exercises/", 0) == 0) {
        return zip / pathFromUtf8(file.substr(std::string("exercises/").size()));
    }
    return zip.parent_path() / "bin" / pathFromUtf8(file);
}

// The samples a tour step starts with, from samples/ of the sources (or of the zip).
Tree samplesOf(const ProgramStep& step)
{
    const fs::path& zip = zipFolder();
    const fs::path samples =
        zip.empty() ? pathFromUtf8(SUITE_TOUR_SOURCE_DIR) / "samples" : zip.parent_path() / "samples";
    Tree tree;
    for (const std::string& sample : step.samples) {
        tree[sample] = file(readAll(samples / sample));
    }
    return tree;
}

// The exercise of that name, from the table; false where there is none.
bool findExercise(const std::string& name, Exercise& exercise)
{
    exercise.name = name;
    for (const WriteExercise& write : writeExercises()) {
        if (write.name == name) {
            exercise.solution = "exercises/solutions/" + name;
            exercise.rows = write.rows;
            exercise.showsOn = write.showsOn;
            return true;
        }
    }
    const auto programOf = [](const std::string& pitfall) { return pitfall.substr(0, pitfall.find('-')); };
    const auto scenario =
        std::find_if(pitfallScenarios().begin(), pitfallScenarios().end(),
                     [&](const PitfallScenario& candidate) { return candidate.pitfall == name; });
    if (scenario == pitfallScenarios().end()) {
        return false;
    }
    // Every fix exercise of a program has the one solution, the program, so each runs the rows
    // of them all: a fix of one pitfall must not bring back another.
    exercise.solution = programOf(name);
    for (const ProgramStep& step : programSteps()) {
        for (std::size_t run = 0; step.program == exercise.solution && run < step.runs.size(); ++run) {
            PitfallInput row;
            row.label = "the tour's run " + std::to_string(run + 1) + " of " + step.program;
            row.before = samplesOf(step);
            row.typed = step.runs[run].typed;
            exercise.rows.push_back(row);
        }
    }
    for (const PitfallScenario& other : pitfallScenarios()) {
        for (PitfallInput input : other.inputs) {
            if (programOf(other.pitfall) == exercise.solution) {
                input.label =
                    "the pitfall " + other.pitfall + (input.label.empty() ? "" : ", " + input.label);
                exercise.rows.push_back(input);
            }
        }
    }
    for (const PitfallInput& input : exerciseRows(exercise.solution)) {
        exercise.rows.push_back(input);
    }
    exercise.showsOn = scenario->showsOn;
    return true;
}

std::string thisBuild()
{
    switch (settings().library) {
    case Library::libstdcxx: return "libstdc++";
    case Library::libcxx: return "libc++";
    default: return "Windows";
    }
}

// Why the row cannot run on this build, or empty.
std::string notHere(const PitfallInput& row)
{
    if (!row.fault.empty() && targetIs(Platform::windows)) {
        return "the fault library it needs works in Linux programs";
    }
    // Under Wine a link to a Linux device shows as no file, so it cannot be planted and seen.
    for (const auto& [name, entry] : row.before) {
        if (targetIs(Platform::windows) && entry.kind == Entry::Kind::symlink &&
            entry.data.rfind("/dev/", 0) == 0) {
            return name + " is a link to the Linux device " + entry.data +
                   ", which a Windows build cannot make";
        }
    }
#if !defined(SUITE_FAULT_LIBRARY)
    if (!row.fault.empty()) {
        return "this build has no fault library";
    }
#endif
    return missingLinuxFile(row);
}

struct RowRun {
    Outcome outcome;
    fs::path folder;
};

// Runs the program on the row in the folder `kept` of the current folder, which is kept for
// the learner to look at. A learner's program may never end, or print or write for ever: it
// is stopped after a few seconds, only the first MiB of what it printed is kept, on POSIX no
// file it writes may pass 64 MiB (Windows has no such limit to set), and its folder may take
// `folderLimit` on disk (0: no limit), its planted files among it.
RowRun runRow(const PitfallInput& row, const fs::path& program, const fs::path& kept,
              std::uintmax_t folderLimit = 0)
{
    Scratch scratch(kept);
    scratch.plant(row.before);
    RunOptions options;
    options.input = typedLines(row.typed);
    options.throughPipe = row.inputKeptOpen;
    options.inputKeptOpen = row.inputKeptOpen;
    options.timeout = std::min<std::chrono::milliseconds>(row.stopAfter, 10s);
    options.outputLimit = std::uintmax_t{1} << 20U;
    options.fileSizeLimit = std::uintmax_t{64} << 20U;
    options.folderLimit = folderLimit;
#if defined(SUITE_FAULT_LIBRARY)
    if (!row.fault.empty()) {
        options.environment = withFaultLibrary(row.fault, SUITE_FAULT_LIBRARY);
    }
#endif
    return {runCommand(commandForFile(program), scratch.work(), options), scratch.work()};
}

bool stopped(const Outcome& outcome)
{
    return outcome.timedOut || outcome.runaway || outcome.filledFolder;
}

// The solution's runs are kept from one check to the next: each row's outcome depends only on
// the row, the solution, the check itself and how the system runs them, so a kept run is the
// same as a new one. Each is in a folder of the build's checks folder (of the zip's exercises
// folder), named by a hash of all that; its note holds that whole key, the outcome and what
// the files it left were, and a run whose note differs in any of them is made again.
fs::path keptRunsFolder()
{
    const fs::path& zip = zipFolder();
    return (zip.empty() ? harnessFile().parent_path().parent_path() / "checks" : zip) / "expected-runs";
}

// 64-bit FNV-1a: the hashes name kept runs and stand for files' bytes in their keys.
std::string hashOf(const std::string& bytes)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (int shift = 60; shift >= 0; shift -= 4) {
        text += digits[(hash >> static_cast<unsigned>(shift)) & 0xFU];
    }
    return text;
}

// A field of a note: its length, then its bytes, so that no byte of it can end it early.
std::string field(const std::string& bytes)
{
    return std::to_string(bytes.size()) + "\n" + bytes + "\n";
}

// The files a run left, as the check compares them: each entry by name, of what kind, and a
// file by its length and, up to 16 MiB, its bytes' hash.
std::string filesListed(const fs::path& folder)
{
    std::vector<std::string> lines;
    for (fs::recursive_directory_iterator entries(folder), end; entries != end; ++entries) {
        const fs::path& path = entries->path();
        const fs::file_status status = fs::symlink_status(path);
        std::string line = field(utf8String(fs::relative(path, folder).generic_u8string()));
        if (fs::is_symlink(status)) {
            line += "link " + field(utf8String(fs::read_symlink(path).u8string()));
        } else if (fs::is_directory(status)) {
            line += "folder\n";
        } else if (fs::is_regular_file(status)) {
            const std::uintmax_t size = fs::file_size(path);
            line += "file " + std::to_string(size) + " " +
                    (size < (16U << 20U) ? hashOf(readAll(path)) : "") + "\n";
        } else {
            line += "other\n";
        }
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    std::string listed;
    for (const std::string& line : lines) {
        listed += line;
    }
    return listed;
}

// A row whose outcome hangs on files of the system itself (a device, a file of /proc) is run
// anew at each check: they may change between checks.
bool keepable(const PitfallInput& row)
{
    if (!row.linuxFiles.empty()) {
        return false;
    }
    return std::none_of(row.before.begin(), row.before.end(), [](const auto& named) {
        return named.second.kind == Entry::Kind::symlink && fs::path(named.second.data).is_absolute();
    });
}

// What decides the solution's outcome on the row, beside what names its folder of kept runs
// (keptRunsOf): the row's files, typed lines and time, and its fault with the fault library.
std::string runKey(const PitfallInput& row, std::chrono::milliseconds timeout)
{
    std::string key;
    for (const auto& [name, entry] : row.before) {
        key +=
            "before " + field(name) + std::to_string(static_cast<int>(entry.kind)) + " " + field(entry.data);
    }
    for (const std::string& line : row.typed) {
        key += "typed " + field(line);
    }
    key += "input kept open " + std::to_string(static_cast<int>(row.inputKeptOpen)) + "\n";
    key += "stopped after " + std::to_string(timeout.count()) + " ms\n";
    for (const auto& [name, value] : row.fault) {
        key += "fault " + field(name) + field(value);
    }
#if defined(SUITE_FAULT_LIBRARY)
    if (!row.fault.empty()) {
        key += "fault library " + hashOf(readAll(pathFromUtf8(SUITE_FAULT_LIBRARY))) + "\n";
    }
#endif
    return key;
}

// The field at `at` of a note, or false at its end.
bool nextField(const std::string& note, std::size_t& at, std::string& bytes)
{
    const std::size_t end = note.find('\n', at);
    if (end == std::string::npos || end == at || end - at > 20 ||
        note.find_first_not_of("0123456789", at) != end) {
        return false;
    }
    const std::size_t length = std::stoull(note.substr(at, end - at));
    if (note.size() - (end + 1) < length + 1 || note[end + 1 + length] != '\n') {
        return false;
    }
    bytes = note.substr(end + 1, length);
    at = end + 2 + length;
    return true;
}

// The kept run in `kept`, when its note is whole and holds this key and the files still there.
bool readKept(const fs::path& kept, const std::string& key, RowRun& run)
{
    std::error_code unknown;
    if (!fs::is_regular_file(kept / "note", unknown)) {
        return false;
    }
    try {
        const std::string note = readAll(kept / "note");
        std::size_t at = 0;
        std::string body;
        std::string sum;
        std::string noteKey;
        std::string status;
        std::string listed;
        if (!nextField(note, at, body) || !nextField(note, at, sum) || sum != hashOf(body) ||
            at != note.size()) {
            return false;
        }
        at = 0;
        if (!nextField(body, at, noteKey) || noteKey != key || !nextField(body, at, status) ||
            !nextField(body, at, run.outcome.out) || !nextField(body, at, run.outcome.err) ||
            !nextField(body, at, listed) || at != body.size() || listed != filesListed(kept / "expected")) {
            return false;
        }
        run.outcome.exitStatus = std::stoi(status);
        run.folder = kept / "expected";
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The folder of the solution's kept runs on this build: named by the solution and a hash of
// the check's own program, the solution's and how the system runs them. The folders of the
// solution's earlier builds go.
fs::path keptRunsOf(const Exercise& exercise)
{
    const fs::path solution = programFile(exercise.solution);
    const std::string name = utf8String(pathFromUtf8(exercise.solution).filename().u8string()) + "-";
    const std::string hash = hashOf(readAll(harnessFile()) + "\n" + readAll(solution) + "\n" + runSetting());
    fs::path group = keptRunsFolder() / pathFromUtf8(name + hash);
    std::error_code unknown;
    std::vector<fs::path> older;
    for (fs::directory_iterator entries(keptRunsFolder(), unknown);
         !unknown && entries != fs::directory_iterator(); entries.increment(unknown)) {
        const std::string other = utf8String(entries->path().filename().u8string());
        if (other.size() == name.size() + hash.size() && other.rfind(name, 0) == 0 &&
            other.find_first_not_of("0123456789abcdef", name.size()) == std::string::npos &&
            entries->path() != group) {
            older.push_back(entries->path());
        }
    }
    for (const fs::path& folder : older) {
        removeTree(folder);
    }
    return group;
}

// The solution's run on the row: the kept one if there is one, else run now in a folder of a
// name of its own and then renamed to the kept one's, which a rename makes only where there is
// none, so that no check ever reads half of one or has one taken away while it reads it.
RowRun expectedRun(const Exercise& exercise, const PitfallInput& row, const fs::path& group,
                   const fs::path& unkept)
{
    if (group.empty() || !keepable(row)) {
        return runRow(row, programFile(exercise.solution), unkept);
    }
    const std::string key = utf8String(group.filename().u8string()) + "\n" +
                            runKey(row, std::min<std::chrono::milliseconds>(row.stopAfter, 10s));
    const fs::path kept = group / hashOf(key);
    // Looked for before it is read: a kept run appears whole, by a rename, so one that was there
    // and does not hold has had its files changed since, and goes. One that was not there may
    // be another check's, kept meanwhile, and stays.
    std::error_code unknown;
    const bool there = fs::exists(kept, unknown);
    RowRun run;
    if (readKept(kept, key, run)) {
        return run;
    }
    try {
        if (there) {
            removeTree(kept);
        }
        fs::create_directories(group);
    } catch (const std::exception&) {
        return runRow(row, programFile(exercise.solution), unkept);
    }
    const fs::path made = group / (hashOf(key) + ".new-" + std::to_string(std::random_device()()));
    run = runRow(row, programFile(exercise.solution), made / "expected");
    if (stopped(run.outcome)) {
        // Not kept, as a busy machine may have stopped it; the check ends here.
        std::error_code ignored;
        fs::remove_all(made, ignored);
        return run;
    }
    try {
        const std::string body = field(key) + field(std::to_string(run.outcome.exitStatus)) +
                                 field(run.outcome.out) + field(run.outcome.err) +
                                 field(filesListed(run.folder));
        writeAll(made / "note", field(body) + field(hashOf(body)));
        std::error_code taken;  // another check kept its run first
        fs::rename(made, kept, taken);
        if (!taken) {
            run.folder = kept / "expected";  // where the rename took it
        }
        RowRun found;
        if (readKept(kept, key, found)) {
            removeTree(made);
            return found;
        }
    } catch (const std::exception&) {
        // Kept or not, this run stands.
    }
    return run;
}

// The most room on disk that the folders of one check take in all, which the learner's
// program is held to; the solutions' runs take some MiB. What a program writes past it is
// removed, and the next check removes the folders of the last one.
constexpr std::uintmax_t checkRoom = std::uintmax_t{128} << 20U;

// What a status says of how a program ended, in words, where it is one a learner meets: a
// Windows program that could not start or crashed ends with an NTSTATUS code, and a POSIX one
// ended by a signal with 128 and its number. Empty for a status the program chose.
std::string endingOf(int status)
{
    if (targetIs(Platform::windows)) {
        switch (static_cast<std::uint32_t>(status)) {
        case 0xC0000135U:
            return "it could not start: a DLL it needs is missing (0xC0000135); build it with g++'s -static";
        case 0xC0000139U:
            return "it could not start: a DLL it found lacks a function it needs (0xC0000139), as another "
                   "compiler's DLL on PATH does; build it with g++'s -static";
        case 0xC000007BU:
            return "it could not start: it or a DLL it needs is for another processor (0xC000007B), a 32-bit "
                   "one beside a 64-bit one";
        case 0xC0000142U: return "it could not start: a DLL it needs failed to start (0xC0000142)";
        case 0xC0000005U:
            return "it crashed: it used memory that is not its own (0xC0000005, access violation)";
        case 0xC00000FDU:
            return "it crashed: its stack overflowed (0xC00000FD), as a recursion without end does";
        case 0xC0000094U: return "it crashed: an integer divided by zero (0xC0000094)";
        case 0xC0000374U:
            return "it crashed: its heap is damaged (0xC0000374), as a write past an array's end does";
        case 0xC0000409U:
            return "it was ended by its own runtime (0xC0000409): a buffer overrun was found, or the program "
                   "called std::terminate";
        case 0xC000013AU: return "it was ended by Ctrl-C (0xC000013A)";
        case 3U: return "it ended as std::abort() ends a program: an exception nothing caught, or an assert";
        default: return {};
        }
    }
    if (status <= 128) {
        return {};
    }
    switch (status - 128) {
#if defined(SIGXFSZ)
    case SIGXFSZ:
        return "it was stopped as it wrote a file past 64 MiB, the most the check lets a program write";
#endif
    case SIGSEGV: return "it crashed: it used memory that is not its own (a segmentation fault)";
    case SIGABRT: return "it aborted: an exception nothing caught, an assert, or a damaged heap";
    case SIGFPE: return "it crashed: an integer divided by zero";
#if defined(SIGBUS)
    case SIGBUS: return "it crashed: it used memory that is not its own (a bus error)";
#endif
#if defined(SIGKILL)
    case SIGKILL: return "it was killed (SIGKILL), as a program that takes too much memory may be";
#endif
    default: return {};
    }
}

std::string outputShown(const Outcome& outcome)
{
    std::string text = printedShown(outcome.out);
    if (!outcome.err.empty()) {
        text += "    and on standard error:\n" + printedShown(outcome.err);
    }
    if (outcome.runaway) {
        text += "    (stopped: it printed more than 1 MiB)\n";
    } else if (outcome.filledFolder) {
        text += "    (stopped: its files took more than the check's " + std::to_string(checkRoom >> 20U) +
                " MiB on disk, and are removed)\n";
    } else if (outcome.timedOut) {
        text += "    (stopped: still running after its time)\n";
    } else if (outcome.exitStatus != 0) {
        const std::string ending = endingOf(outcome.exitStatus);
        text += "    (exit status " + std::to_string(outcome.exitStatus) +
                (ending.empty() ? "" : ": " + ending) + ")\n";
    }
    return text;
}

// For each file that differs between the two folders: where it first differs, with both
// bytes and a few around them.
std::string fileDifferences(const fs::path& yours, const fs::path& expected)
{
    std::vector<std::string> names = namesIn(yours);
    for (const std::string& name : namesIn(expected)) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
    }
    std::string shown;
    for (const std::string& name : names) {
        const fs::path mine = yours / pathFromUtf8(name);
        const fs::path theirs = expected / pathFromUtf8(name);
        if (!fs::is_regular_file(fs::symlink_status(mine)) ||
            !fs::is_regular_file(fs::symlink_status(theirs))) {
            if (fs::exists(fs::symlink_status(mine)) != fs::exists(fs::symlink_status(theirs))) {
                shown += "  " + name +
                         (fs::exists(fs::symlink_status(mine)) ? ": yours alone" : ": yours is missing") +
                         "\n";
            }
            continue;
        }
        if (fs::file_size(mine) > (16U << 20U) || fs::file_size(theirs) > (16U << 20U)) {
            if (fs::file_size(mine) != fs::file_size(theirs)) {
                shown += "  " + name + ": " + std::to_string(fs::file_size(mine)) + " bytes in yours, " +
                         std::to_string(fs::file_size(theirs)) + " expected\n";
            }
            continue;
        }
        const std::string a = readAll(mine);
        const std::string b = readAll(theirs);
        if (a == b) {
            continue;
        }
        std::size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at]) {
            ++at;
        }
        const std::size_t from = at < 8 ? 0 : at - 8;
        auto around = [&](const std::string& bytes) {
            const std::string nearby = bytes.substr(std::min(from, bytes.size()), 16);
            return (at < bytes.size() ? hexOf(bytes.substr(at, 1)).substr(1, 2) : std::string("its end")) +
                   " there; " +
                   (nearby.empty() ? std::string("no bytes from ") + std::to_string(from)
                                   : "bytes " + std::to_string(from) + " to " +
                                         std::to_string(from + nearby.size() - 1) + ":" + hexOf(nearby) +
                                         printable(nearby));
        };
        shown += "  " + name + ": " + std::to_string(a.size()) + " bytes in yours, " +
                 std::to_string(b.size()) + " expected; the first difference is at byte " +
                 std::to_string(at) + "\n    yours:    " + around(a) + "\n    expected: " + around(b) + "\n";
    }
    return shown;
}

std::string typedShown(const std::vector<std::string>& typed)
{
    if (typed.empty()) {
        return "nothing";
    }
    std::string text;
    for (const std::string& line : typed) {
        text += (text.empty() ? "\"" : ", \"") + line + "\"";
    }
    return text;
}

// The row's full story, for the first row that differs.
void showDifference(const PitfallInput& row, const RowRun& yours, const RowRun& expected,
                    const fs::path& before)
{
    std::cout << "  before:\n" << filesShown(before, true) << "  typed: " << typedShown(row.typed) << "\n";
    if (yours.outcome.out != expected.outcome.out || yours.outcome.err != expected.outcome.err ||
        yours.outcome.exitStatus != expected.outcome.exitStatus || stopped(yours.outcome)) {
        std::cout << "  expected output:\n"
                  << outputShown(expected.outcome) << "  your program's output:\n"
                  << outputShown(yours.outcome);
        if (yours.outcome.out != expected.outcome.out) {
            std::cout << "  first difference: " << firstDifference(yours.outcome.out, expected.outcome.out)
                      << "\n";
        }
    }
    if (!sameFiles(yours.folder, expected.folder)) {
        std::cout << "  expected files after:\n"
                  << filesShown(expected.folder, true) << "  your program's files after:\n"
                  << filesShown(yours.folder, true) << "  where the files differ:\n"
                  << fileDifferences(yours.folder, expected.folder);
    }
    std::cout << "  (the folders are kept: " << yours.folder.string() << " and " << expected.folder.string()
              << ")\n";
}

enum class Verdict { passed, failed, cannotCheck };

// Runs PROGRAM on each row beside the solution; `quiet` says only the verdict.
Verdict check(const Exercise& exercise, const fs::path& program, bool quiet)
{
    if (!fs::exists(program)) {
        std::cout << exercise.name << ": no program " << program.string() << "\n";
        return Verdict::cannotCheck;
    }
    // The folders of the last check, of whichever exercise, go first; a folder of the
    // learner's named exercise-runs is left alone.
    const char* const noteName = "made-by-exercise-check.txt";
    fs::path allRuns;
    try {
        allRuns =
            ownFolder(fs::current_path(), "exercise-runs", noteName,
                      "The exercises' check made this folder for its runs, and empties it at each check.\n"
                      "Keep nothing of your own in it.\n");
    } catch (const std::exception& error) {
        std::cout << "The check has no folder for its runs: " << error.what() << "\n";
        return Verdict::cannotCheck;
    }
    try {
        emptyOwnFolder(allRuns, noteName);
    } catch (const std::exception& error) {
        std::cout << "The folders of the last check cannot be removed: " << error.what()
                  << ".\nA program run in them made it so. Give yourself the right to remove it, remove "
                  << allRuns.string() << ", and check again.\n";
        return Verdict::cannotCheck;
    }
    const fs::path runs = allRuns / exercise.name;
    // Without a folder for kept runs, each row's solution runs anew.
    fs::path keptRuns;
    try {
        keptRuns = keptRunsOf(exercise);
    } catch (const std::exception&) {
        keptRuns.clear();
    }
    std::uintmax_t expectedUse = 0;  // the solution's folders, which count to the check's room
    std::size_t failed = 0;
    std::size_t ran = 0;
    for (std::size_t at = 0; at < exercise.rows.size(); ++at) {
        const PitfallInput& row = exercise.rows[at];
        const std::string why = notHere(row);
        if (!why.empty()) {
            if (!quiet) {
                std::cout << "  not run  " << row.label << ": " << why << "\n";
            }
            continue;
        }
        const fs::path folder = runs / std::to_string(at + 1);
        RowRun yours;
        RowRun expected;
        try {
            Scratch before(folder / "before");
            before.plant(row.before);
            expected = expectedRun(exercise, row, keptRuns, folder / "expected");
            if (expected.folder != folder / "expected") {
                expectedUse += diskUse(expected.folder);
            }
            const std::uintmax_t used = diskUse(runs) + expectedUse;
            yours = runRow(row, program, folder / "yours", used < checkRoom ? checkRoom - used : 1);
            if (yours.outcome.filledFolder) {
                removeTree(yours.folder);
                fs::create_directory(yours.folder);
            }
        } catch (const FaultLibraryNotLoaded& error) {
            // The row's fault was not made: a program that passed it would pass unchecked.
            std::cout << exercise.name << ": " << row.label << " cannot be checked here: " << error.what()
                      << "\n";
            return Verdict::cannotCheck;
        } catch (const std::exception& error) {
            if (!quiet) {
                std::cout << "  not run  " << row.label << ": its files cannot be made here (" << error.what()
                          << ")\n";
            }
            continue;
        }
        ++ran;
        if (stopped(expected.outcome)) {
            std::cout << exercise.name << ": the solution itself did not end on the row " << row.label
                      << "\n";
            return Verdict::cannotCheck;
        }
        const bool same = yours.outcome.out == expected.outcome.out &&
                          yours.outcome.err == expected.outcome.err &&
                          yours.outcome.exitStatus == expected.outcome.exitStatus &&
                          !stopped(yours.outcome) && sameFiles(yours.folder, expected.folder);
        if (!quiet) {
            std::cout << (same ? "  passed   " : "  FAILED   ") << row.label << "\n";
            if (!same && failed == 0) {
                showDifference(row, yours, expected, folder / "before");
            }
        }
        failed += same ? 0 : 1;
        if (yours.outcome.filledFolder) {
            if (!quiet) {
                std::cout << "  (the rows after it are not run: each would fill the disk as far)\n";
            }
            break;
        }
    }
    if (ran == 0) {
        std::cout << exercise.name << ": no row of it runs on this build\n";
        return Verdict::cannotCheck;
    }
    if (!quiet) {
        std::cout << exercise.name << ", on the " << thisBuild() << " build: "
                  << (failed == 0 ? "every row passed"
                                  : std::to_string(failed) + " of " + std::to_string(ran) + " rows failed")
                  << "\n";
    }
    return failed == 0 ? Verdict::passed : Verdict::failed;
}

// The solution passes; the start file fails, by what it printed or left, where this build
// is one of `builds`.
int prove(const Exercise& exercise, const std::vector<std::string>& builds)
{
    std::cout << "The solution, " << exercise.solution << ":\n";
    if (check(exercise, programFile(exercise.solution), false) != Verdict::passed) {
        std::cout << "exercise-check: the solution of " << exercise.name << " does not pass its check\n";
        return 1;
    }
    const std::string start = "exercises/start/" + exercise.name;
    std::cout << "\nThe start file, " << start << ":\n";
    const Verdict verdict = check(exercise, programFile(start), false);
    if (std::find(builds.begin(), builds.end(), thisBuild()) == builds.end()) {
        std::cout << "(" << thisBuild() << " is not among the builds that decide " << exercise.name << ")\n";
        return verdict == Verdict::cannotCheck ? 1 : 0;
    }
    if (verdict != Verdict::failed) {
        std::cout << "exercise-check: the start file of " << exercise.name << " does not fail its check on "
                  << thisBuild() << "\n";
        return 1;
    }
    return 0;
}

// The exercise's task and hint, from its page.
const ExercisePage* pageOf(const std::string& name)
{
    for (const ExercisePage& page : exercisePages) {
        if (page.name == name) {
            return &page;
        }
    }
    return nullptr;
}

// How to call the check, and the exercises with their tasks; the zip's check names only
// what the zip holds.
void usage(const std::string& name)
{
    if (!name.empty()) {
        std::cout << "exercise-check: there is no exercise " << name << ".\n";
    }
    std::cout
        << "usage: exercise-check NAME PROGRAM\n"
           "  runs your program PROGRAM (.exe may be left out) beside the solution of the exercise NAME;\n"
           "  run it in "
        << (zipFolder().empty() ? "the folder checks of its build" : "the folder exercises")
        << ". The exercises:\n";
    for (const ExercisePage& page : exercisePages) {
        std::cout << "  " << page.name << ": " << page.task << "\n";
    }
    if (zipFolder().empty()) {
        std::cout
            << "Also: exercise-check [--no-hint] NAME PROGRAM | --prove NAME [BUILD...] | --shows-on NAME | "
               "--build\n";
    }
}

// The learner's program as named: mywork\NAME stands for mywork\NAME.exe on Windows.
fs::path programNamed(const std::string& name)
{
    fs::path program = fs::absolute(pathFromUtf8(name));
    const std::string suffix = settings().programSuffix;
    if (!fs::exists(program) && !suffix.empty() && program.extension() != pathFromUtf8(suffix)) {
        fs::path withSuffix = program;
        withSuffix += pathFromUtf8(suffix);
        if (fs::exists(withSuffix)) {
            return withSuffix;
        }
    }
    return program;
}

}  // namespace

int main(int argc, char** argv)
{
    useUtf8Console();
    const std::vector<std::string> words(argv + 1, argv + argc);
    try {
        Exercise exercise;
        if (words.size() >= 2 && words[0] == "--prove" && findExercise(words[1], exercise)) {
            return prove(exercise, std::vector<std::string>(words.begin() + 2, words.end()));
        }
        if (words.size() == 2 && words[0] == "--shows-on" && findExercise(words[1], exercise)) {
            std::cout << exercise.showsOn << "\n";
            return 0;
        }
        if (words.size() == 1 && words[0] == "--build") {
            std::cout << thisBuild() << "\n";
            return 0;
        }
        const bool hint = words.empty() || words[0] != "--no-hint";
        const std::vector<std::string> named(words.begin() + (hint ? 0 : 1), words.end());
        if (!named.empty() && named[0].rfind("--", 0) != 0 && !findExercise(named[0], exercise)) {
            usage(named[0]);
            return 2;
        }
        if (named.size() == 2 && named[0].rfind("--", 0) != 0) {
            switch (check(exercise, programNamed(named[1]), false)) {
            case Verdict::passed: return 0;
            case Verdict::failed:
                if (hint && pageOf(exercise.name) != nullptr) {
                    std::cout << "Hint: " << pageOf(exercise.name)->hint << "\n";
                }
                return 1;
            case Verdict::cannotCheck: return 2;
            }
        }
    } catch (const std::exception& error) {
        std::cout << std::flush;
        std::cerr << "exercise-check: " << error.what() << "\n";
        return 2;
    }
    usage({});
    return 2;
}
