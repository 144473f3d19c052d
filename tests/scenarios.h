// The scenarios: each program's tour step, and each pitfall's input on which its naive program
// and its real one run side by side. One table, which the tour runs and shows, and the tests
// of the pitfalls run and hold to what each program must do on each build.
#ifndef SUITE_SCENARIOS_H
#define SUITE_SCENARIOS_H

#include "runner.h"

#include <chrono>
#include <string>
#include <vector>

namespace suite {

// One input of a pitfall: the files before, what is typed, and how the tour words what the
// two programs did. The table sets its fields by the setters below, each named for its field.
struct PitfallInput {
    std::string label{};  // empty for the pitfall's first input; else its second, as "on /dev/zero"
    std::string folder{};  // the tour's folder for it, where a pitfall has two; else empty
    std::vector<std::string> about{};  // the lines the tour prints before its run
    Tree before{};
    std::vector<std::string> typed{};  // each line an answer to a prompt
    std::string said{};  // "said": what the programs printed tells them apart; else the file they left
    std::chrono::milliseconds stopAfter{60000};  // a run still going then is stopped
    Environment fault{};  // the fault library's settings (tests/faults.c), which only Linux runs
    std::string readBack{};  // a point file each left, which loadpoints then reads, as points.txt
    std::string readBackAbout{};  // the line the tour prints before those reads
    bool inputKeptOpen = false;  // standard input stays open after the typed lines, as a terminal's does
    std::vector<std::string> linuxFiles{};  // files of Linux's own that it types or links to

    PitfallInput& labelled(std::string text);
    PitfallInput& inFolder(std::string folderName);
    PitfallInput& introducedBy(std::vector<std::string> lines);
    PitfallInput& startingWith(Tree files);
    PitfallInput& typing(std::vector<std::string> lines);
    PitfallInput& toldApartBy(std::string what);
    PitfallInput& stoppedAfter(std::chrono::milliseconds limit);
    PitfallInput& failedBy(Environment faultSettings);
    PitfallInput& loadpointsReads(std::string name, std::string line);
    PitfallInput& needsLinuxFiles(std::vector<std::string> names);
};

// Why the input cannot run on this system: a file of Linux's own that it needs and that is not
// there, as on Windows; else empty.
std::string missingLinuxFile(const PitfallInput& input);

// A pitfall and its inputs, and where the two programs do the same: the system whose builds
// show the fault, and why.
struct PitfallScenario {
    std::string pitfall{};  // pitfalls/PITFALL.patch
    std::string title{};  // what the naive program does, with its naive line
    std::vector<std::string> about{};  // the lines the tour prints before the inputs
    std::string showsOn{};  // "Windows", or empty where every build shows it
    std::string why{};  // why it shows only there
    std::vector<PitfallInput> inputs{};

    PitfallScenario& introducedBy(std::vector<std::string> lines);
    PitfallScenario& showsOnlyOn(std::string system, std::string reason);
    PitfallScenario& withInputs(std::vector<PitfallInput> all);
};

// One run of a program's tour step: what is typed, and what is looked at afterwards.
struct ProgramRun {
    std::vector<std::string> typed{};  // each line an answer to a prompt
    std::vector<std::string> sameFiles{};  // two files that should now hold the same bytes
    std::string notMade{};  // a file that should not have been made

    ProgramRun& typing(std::vector<std::string> lines);
    ProgramRun& comparing(std::string first, std::string second);
    ProgramRun& notMaking(std::string name);
};

// One program's step of the tour: the files it starts with, its runs, and what it left.
struct ProgramStep {
    std::string program{};
    std::vector<std::string> samples{};  // files of samples/ copied in first
    std::string fromStep{};  // the step whose points.txt it reads, or empty
    std::vector<ProgramRun> runs{};
    std::vector<std::string> shownFiles{};  // files whose bytes are shown afterwards
    bool recordsShown = false;  // points.txt shown as its records, too
    std::vector<std::string> notes{};  // lines said after it

    ProgramStep& withSamples(std::vector<std::string> names);
    ProgramStep& pointsFrom(std::string stepName);
    ProgramStep& withRuns(std::vector<ProgramRun> all);
    ProgramStep& showing(std::vector<std::string> names);
    ProgramStep& showingRecords();
    ProgramStep& notedBy(std::vector<std::string> lines);
};

// An exercise written from a start file of exercises/start: its rows, each an input on which
// the learner's program must do what the solution in exercises/solutions does.
struct WriteExercise {
    std::string name{};
    std::vector<PitfallInput> rows{};  // of each, its label, the files before and what is typed
    std::string showsOn{};  // where one of its faults shows only on one system: that system
    std::string why{};  // why it shows only there
};

const std::vector<PitfallScenario>& pitfallScenarios();
const std::vector<WriteExercise>& writeExercises();
// The rows that every fix exercise of the program runs besides its tour runs and the inputs
// of its pitfalls: each an input on which a fix that learners write, and that is wrong,
// does other than the program. Each has its label, its files before and what is typed.
const std::vector<PitfallInput>& exerciseRows(const std::string& program);
// The input of the pitfall with that label; throws where there is none.
const PitfallInput& pitfallInput(const std::string& pitfall, const std::string& label = "");
const std::vector<ProgramStep>& programSteps();
// The typed lines as standard input, each ended by a newline, as Enter ends it.
std::string typedLines(const std::vector<std::string>& typed);

}  // namespace suite

#endif
