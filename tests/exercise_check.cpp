// exercise-check: runs a learner's program on the rows of an exercise, each beside the
// exercise's solution on the same files and typed lines, and says whether the two did the
// same: what they printed, byte for byte, and the files they left.
//   exercise-check NAME PROGRAM            checks the program file PROGRAM; status 0 when every row
//                                          passes, 1 when one does not, 2 when it cannot check
//   exercise-check --prove NAME [BUILD...] the solution passes, and the start file fails on
//                                          this build where it is one of BUILD (libstdc++,
//                                          libc++, Windows)
//   exercise-check --shows-on NAME         the system where a fault of the exercise shows
//                                          alone, if any: a check elsewhere passes it unseen
// A fix exercise is a pitfall's: its rows are its real program's runs in the tour and the
// pitfall's inputs, and its solution the real program. A write exercise's rows and system are
// in writeExercises(), its solution in bin/exercises/solutions. The table is tests/scenarios.cpp.
#include "folders.h"
#include "harness_process.h"
#include "runner.h"
#include "scenarios.h"

#include "console.h"
#include "tour_build.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <iostream>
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
#if !defined(SUITE_FAULT_LIBRARY)
    if (!row.fault.empty()) {
        return "this build has no fault library";
    }
#endif
    return {};
}

struct RowRun {
    Outcome outcome;
    fs::path folder;
};

// Runs the program on the row in the folder `kept` of the current folder, which is kept for
// the learner to look at. A learner's program may never end, or print or write for ever: it
// is stopped after a few seconds, only the first MiB of what it printed is kept, and on
// POSIX no file it writes may pass 64 MiB (Windows has no such limit to set).
RowRun runRow(const PitfallInput& row, const fs::path& program, const fs::path& kept)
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
#if defined(SUITE_FAULT_LIBRARY)
    if (!row.fault.empty()) {
        options.environment = withFaultLibrary(row.fault, SUITE_FAULT_LIBRARY);
    }
#endif
    return {runCommand(commandForFile(program), scratch.work(), options), scratch.work()};
}

bool stopped(const Outcome& outcome)
{
    return outcome.timedOut || outcome.runaway;
}

std::string outputShown(const Outcome& outcome)
{
    std::string text = printedShown(outcome.out);
    if (!outcome.err.empty()) {
        text += "    and on standard error:\n" + printedShown(outcome.err);
    }
    if (outcome.runaway) {
        text += "    (stopped: it printed more than 1 MiB)\n";
    } else if (outcome.timedOut) {
        text += "    (stopped: still running after its time)\n";
    } else if (outcome.exitStatus != 0) {
        text += "    (exit status " + std::to_string(outcome.exitStatus) + ")\n";
    }
    return text;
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
    std::cout << "  before:\n" << filesShown(before) << "  typed: " << typedShown(row.typed) << "\n";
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
                  << filesShown(expected.folder) << "  your program's files after:\n"
                  << filesShown(yours.folder);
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
    const fs::path runs = fs::current_path() / "exercise-runs" / exercise.name;
    removeTree(runs);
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
            expected = runRow(row, programFile(exercise.solution), folder / "expected");
            yours = runRow(row, program, folder / "yours");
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
        if (words.size() == 2 && words[0].rfind("--", 0) != 0 && findExercise(words[0], exercise)) {
            switch (check(exercise, fs::absolute(pathFromUtf8(words[1])), false)) {
            case Verdict::passed: return 0;
            case Verdict::failed: return 1;
            case Verdict::cannotCheck: return 2;
            }
        }
    } catch (const std::exception& error) {
        std::cout << std::flush;
        std::cerr << "exercise-check: " << error.what() << "\n";
        return 2;
    }
    std::cerr << "usage: exercise-check NAME PROGRAM | --prove NAME [BUILD...] | --shows-on NAME\n"
                 "(NAME an exercise of the table, tests/scenarios.cpp)\n";
    return 2;
}
