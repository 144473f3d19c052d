// tour: the guided tour, in the parts that the build's targets of the same names run.
//   tour            each program of the suite in a fresh scratch folder of its own, in the
//                   README's reading order: what it prints, each typed answer after its prompt
//                   as a terminal shows it, and the bytes of the point files it leaves; then one
//                   row for each pitfall, what its naive program did beside its real one on the
//                   same input; then the commands that show each pitfall's full run.
//   pitfall-NAME    the full run of the pitfall NAME: the naive program, made by the patch
//                   pitfalls/NAME.patch, and its real one, each in a folder of its own, the
//                   files before and after, and what each printed.
//   big-endian      the point programs built for s390x run beside this build's, each on the
//                   point files of the other (Linux, with qemu).
//   full-tour       every pitfall's full run, then big-endian.
// The programs and their inputs are the table of tests/scenarios.cpp, which the tests run too.
// The programs are beside the tour, or, where it was unpacked from a zip, in ../bin; the naive
// ones in pitfalls/ beside it. The scratch folders are in tour/ of the current folder, one
// that the tour made (it holds the tour's note), or else in the first of tour-2, tour-3, ...
// that is new or the tour's: a folder of the user's is never filled or emptied.
// A row that cannot run on this system says so and why; a row that fails says so, the tour
// goes on, and its status at the end is 1.
// Usage: tour [PART]   (tour by default)
#include "folders.h"
#include "harness_process.h"
#include "runner.h"
#include "scenarios.h"

#include "console.h"
#include "tour_build.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace suite;

namespace {

// What CMake wrote into tour_build.h: the build's label, how its targets are built, the
// lists of programs and pitfalls, the sources' folder and the programs' file-name suffix.
const std::string buildLabel = SUITE_TOUR_BUILD_LABEL;
const std::string buildCommand = SUITE_TOUR_BUILD_COMMAND;
const std::string programSources = SUITE_TOUR_PROGRAM_SOURCES;  // FOLDER/NAME.cpp;...
const std::string pitfallList = SUITE_TOUR_PITFALLS;  // NAME;...
const std::string sourceDir = SUITE_TOUR_SOURCE_DIR;

std::vector<std::string> split(const std::string& list, char separator)
{
    std::vector<std::string> items;
    std::istringstream stream(list);
    for (std::string item; std::getline(stream, item, separator);) {
        if (!item.empty()) {
            items.push_back(item);
        }
    }
    return items;
}

// ---- Where things are

struct Places {
    fs::path tourDir;  // the tour's own folder
    fs::path programDir;  // the real programs'
    fs::path samples;
    fs::path scratch;
    bool packaged = false;  // unpacked from the zip, away from its build
    std::string suffix;
    std::string faultLibrary;  // the fault library for Linux programs, or empty
};

Places places;

// The rows and steps that failed, each said where it failed: the tour's status is 1 then.
int failures = 0;

bool isWindows()
{
    return places.suffix == ".exe";
}

fs::path programFile(const std::string& program)
{
    const fs::path folder = program.rfind("pitfalls/", 0) == 0 ? places.tourDir : places.programDir;
    return folder / pathFromUtf8(program + places.suffix);
}

// The source of a program, FOLDER/NAME.cpp, from the build's list.
std::string sourceOf(const std::string& program)
{
    for (const std::string& source : split(programSources, ';')) {
        if (fs::path(source).stem().string() == program) {
            return source;
        }
    }
    return program + ".cpp";
}

// ---- Running a program, and what it printed

// What the program printed, less the CR that the Windows console's text mode puts before each LF.
std::string consoleLines(const std::string& printed)
{
    if (!isWindows()) {
        return printed;
    }
    std::string text;
    for (std::size_t at = 0; at < printed.size(); ++at) {
        if (!(printed[at] == '\r' && at + 1 < printed.size() && printed[at + 1] == '\n')) {
            text += printed[at];
        }
    }
    return text;
}

// What a program printed, each typed line shown after the prompt it answers (the next "=> "),
// as a terminal echoes it.
std::string answered(std::string text, const std::vector<std::string>& typed)
{
    std::string shown;
    for (const std::string& answer : typed) {
        const std::size_t prompt = text.find("=> ");
        if (prompt == std::string::npos) {
            break;
        }
        shown += text.substr(0, prompt) + "=> " + answer + "\n";
        text = text.substr(prompt + 3);
    }
    return shown + text;
}

struct Run {
    Outcome outcome;
    std::string printed;  // standard output, as a console shows it
    std::string shown;  // the same with the typed lines after their prompts
    bool stopped = false;
};

Run runIn(const fs::path& folder, const std::string& program, const std::vector<std::string>& typed,
          std::chrono::milliseconds limit = std::chrono::seconds(60), const Environment& environment = {},
          const std::vector<std::string>& launcher = {})
{
    Command command;
    for (const std::string& word : launcher) {
        command.push_back(pathFromUtf8(word));
    }
    // A program of another build is named by its absolute path.
    command.push_back(fs::path(program).is_absolute() ? fs::path(program) : programFile(program));
    RunOptions options;
    options.input = typedLines(typed);
    options.environment = environment;
    options.timeout = limit;
    Run run;
    run.outcome = runCommand(command, folder, options);
    run.printed = consoleLines(run.outcome.out);
    run.shown = answered(run.printed, typed);
    run.stopped = run.outcome.timedOut || run.outcome.runaway;
    return run;
}

// "$ PROGRAM", then what it printed with the typed lines; a line still open is ended.
void showRun(const fs::path& folder, const std::string& program, const std::vector<std::string>& typed,
             const std::vector<std::string>& launcher = {}, const std::string& file = {})
{
    std::cout << "$ " << program << "\n";
    const Run run =
        runIn(folder, file.empty() ? program : file, typed, std::chrono::seconds(60), {}, launcher);
    std::cout << run.shown;
    if (!run.shown.empty() && run.shown.back() != '\n') {
        std::cout << "\n";
    }
}

void showBytes(const fs::path& folder, const std::string& name)
{
    std::cout << bytesLine(folder, name);
}

// A point file's bytes four at a time, each labelled by its record, its field and its offset,
// with the number they make, the low byte first.
void showRecords(const fs::path& folder, const std::string& name)
{
    const std::string bytes = readAll(folder / name);
    std::cout << "  " << name
              << " as records of two 32-bit fields, x then y, each with its low byte first:\n";
    for (std::size_t offset = 0; offset + 4 <= bytes.size(); offset += 4) {
        std::uint32_t value = 0;
        for (std::size_t at = 4; at-- > 0;) {
            value = (value << 8U) | static_cast<unsigned char>(bytes[offset + at]);
        }
        const auto number =
            static_cast<std::int64_t>(value) - (value >= (1U << 31U) ? (std::int64_t{1} << 32) : 0);
        const std::string field = (offset / 4) % 2 == 0 ? "x" : "y";
        std::string offsetText = std::to_string(offset);
        offsetText.insert(0, 2 - std::min<std::size_t>(2, offsetText.size()), ' ');
        std::cout << "  record " << offset / 8 << "  " << field << "  offset " << offsetText << ":"
                  << hexOf(bytes.substr(offset, 4)).substr(0, 12) << " = " << number << "\n";
    }
}

// ---- The programs, in the README's reading order

// One program's step: its runs, the files it left, and what is said after it.
void programStep(const ProgramStep& step)
{
    const fs::path folder = places.scratch / step.program;
    fs::create_directories(folder);
    for (const std::string& sample : step.samples) {
        fs::copy_file(places.samples / sample, folder / sample);
    }
    if (!step.fromStep.empty()) {
        fs::copy_file(places.scratch / step.fromStep / "points.txt", folder / "points.txt");
        std::cout << "  (points.txt from " << step.fromStep << ")\n";
    }
    for (const ProgramRun& run : step.runs) {
        showRun(folder, step.program, run.typed);
        if (run.sameFiles.size() == 2 && readAll(folder / pathFromUtf8(run.sameFiles[0])) ==
                                             readAll(folder / pathFromUtf8(run.sameFiles[1]))) {
            std::cout << "  the copy is byte for byte the same as " << run.sameFiles[0] << "\n";
        }
        if (!run.notMade.empty() && fs::exists(folder / run.notMade)) {
            showBytes(folder, run.notMade);
        } else if (!run.notMade.empty()) {
            std::string held;
            for (const std::string& name : namesIn(folder)) {
                held += (held.empty() ? "" : ", ") + name;
            }
            std::cout << "  no " << run.notMade << " was made; the folder holds: " << held << "\n";
        }
    }
    for (const std::string& shown : step.shownFiles) {
        showBytes(folder, shown);
    }
    if (step.recordsShown) {
        showRecords(folder, "points.txt");
    }
    for (const std::string& note : step.notes) {
        std::cout << note << "\n";
    }
}

void programsPart()
{
    for (const ProgramStep& step : programSteps()) {
        std::cout << "\n=== " << step.program << "\n";
        try {
            programStep(step);
        } catch (const std::exception& error) {
            ++failures;
            std::cout << "  This step failed: " << error.what() << "\n";
        }
    }
}

// ---- The point programs on a big-endian machine

// The first folder of PATH that holds the program, or empty.
fs::path onPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    for (const std::string& folder : split(path != nullptr ? path : "", ':')) {
        std::error_code unknown;
        if (fs::is_regular_file(fs::path(folder) / program, unknown)) {
            return fs::path(folder) / program;
        }
    }
    return {};
}

// The same point programs built for s390x, a big-endian machine, by the s390x preset and run
// under qemu: each machine's savepoints writes its own image of the points, and each
// loadpoints is given the file of the other. Built first when the tools are installed.
void bigEndianPart()
{
    std::cout << "\n";
    if (isWindows()) {
        std::cout << "=== points.txt on a big-endian machine: "
                  << (places.packaged
                          ? "docs\\binary-records.html shows the Linux tour's run"
                          : "the Linux tour shows it (cmake --build --preset tour --target big-endian)")
                  << "\n";
        return;
    }
    if (onPath("s390x-linux-gnu-g++").empty() || onPath("qemu-s390x").empty()) {
        std::cout << "=== points.txt on a big-endian machine: needs g++-s390x-linux-gnu and qemu-user"
                  << " (bash scripts/setup full-tour installs them)\n";
        return;
    }
    const fs::path sources = pathFromUtf8(sourceDir);
    const fs::path log = places.scratch / "s390x-build.log";
    const bool configured = fs::exists(sources / "build" / "s390x" / "CMakeCache.txt");
    Command build = {"cmake", configured ? "--build" : "--workflow", "--preset", "s390x"};
    build[0] = onPath("cmake");
    RunOptions quiet;
    quiet.timeout = std::chrono::minutes(10);
    const Outcome built = runCommand(build, sources, quiet);
    writeAll(log, built.out + built.err);
    if (built.exitStatus != 0) {
        std::cout << "=== points.txt on a big-endian machine: the s390x build failed, see " << log.string()
                  << "\n";
        return;
    }
    const Outcome uname = runCommand({onPath("uname"), "-m"}, places.scratch, {});
    const std::string machine = uname.out.substr(0, uname.out.find('\n'));
    std::cout
        << "=== points.txt on a big-endian machine\n"
        << "  The point programs built for s390x (IBM Z), 64-bit Linux that stores each number high\n"
        << "  byte first (build/s390x/bin, from cmake --workflow --preset s390x), run with qemu-s390x;\n"
        << "  this build's programs are for " << machine << ".\n";
    const fs::path here = places.scratch / "s390x" / machine;
    const fs::path there = places.scratch / "s390x" / "s390x";
    removeTree(places.scratch / "s390x");
    fs::create_directories(here);
    fs::create_directories(there);
    const std::vector<std::string> qemu = {onPath("qemu-s390x").string()};
    const auto s390x = [&sources](const std::string& program) {
        return (sources / "build" / "s390x" / "bin" / program).string();
    };
    std::cout << "  savepoints on " << machine << ":\n";
    showRun(here, "savepoints", {});
    showBytes(here, "points.txt");
    std::cout << "  savepoints on s390x:\n";
    showRun(there, "savepoints", {}, qemu, s390x("savepoints"));
    showBytes(there, "points.txt");
    std::cout << "  loadpoints on s390x, with the points.txt from " << machine << ":\n";
    showRun(here, "loadpoints", {}, qemu, s390x("loadpoints"));
    std::cout << "  loadpoints on " << machine << ", with the points.txt from s390x:\n";
    showRun(there, "loadpoints", {});
}

// ---- Each naive program beside its real one

// The command that shows PART in the tour of SYSTEM: Linux, libc++ or Windows.
std::string partOn(const std::string& system, const std::string& part)
{
    const std::map<std::string, std::string> presetOf = {
        {"Linux", "tour"}, {"libc++", "libcxx"}, {"Windows", "mingw"}};
    const std::string& preset = presetOf.at(system);
    if (part == "tour" && system == "Linux") {
        return "cmake --workflow --preset tour";
    }
    if (part == "tour") {
        return "cmake --workflow --preset " + preset + " && cmake --build --preset " + preset +
               " --target tour";
    }
    return "cmake --preset " + preset + " && cmake --build --preset " + preset + " --target " + part;
}

// How this build's part PART is run: by its target, or, from the zip, by the tour itself.
std::string thisPart(const std::string& part)
{
    return places.packaged ? "tour " + part : buildCommand + " --target " + part;
}

std::size_t charactersIn(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
}

// A row of the table: the name in a column of its own, then the text after its label,
// broken at blanks into lines of the rest of 100 columns, each after the label's column.
std::string columns(const std::string& name, const std::string& text, const std::string& label = "")
{
    constexpr std::size_t nameWidth = 28;
    constexpr std::size_t textWidth = 100 - nameWidth;
    const std::size_t nameLength = charactersIn(name);
    std::string rowText;
    std::string line = name + std::string(nameWidth > nameLength ? nameWidth - nameLength : 1, ' ') + label;
    std::size_t used = label.size();
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (used > 0 && used + 1 + charactersIn(word) > textWidth) {
            rowText += line + "\n";
            line = std::string(nameWidth + label.size() + 2, ' ');
            used = label.size() + 2;
        } else if (used > label.size()) {
            line += ' ';
            ++used;
        }
        line += word;
        used += charactersIn(word);
    }
    return rowText + line + "\n";
}

// What a program printed, each line after "| ", NUL bytes as ^@; the first 8 lines of a long one.
void showPrinted(const std::string& shown)
{
    std::cout << printedShown(shown);
}

std::string quoted(const std::vector<std::string>& lines, std::size_t from, std::size_t to)
{
    std::string text;
    for (std::size_t at = from; at < to; ++at) {
        text += (at > from ? ", \"" : "\"") + lines[at] + "\"";
    }
    return text;
}

// What the program printed after its prompts, in a few words: its lines, each quoted, where
// they are few; of a longer output, the lines it does not share at its start and its end
// with the other program's, or how many there are (but not for a program that was stopped,
// where that depends on the machine's speed).
std::string said(const Run& run, const Run& other)
{
    // The first line less the prompts, which end in "=> ".
    const auto afterPrompts = [](const std::string& printed) {
        std::string text = withNulShown(printed);
        const std::size_t firstEnd = text.find('\n');
        const std::size_t prompt = text.substr(0, firstEnd).rfind("=> ");
        if (prompt != std::string::npos) {
            text.erase(0, prompt + 3);
        }
        return linesOf(text);
    };
    const std::vector<std::string> line = afterPrompts(run.printed);
    const std::vector<std::string> others = afterPrompts(other.printed);
    const std::size_t n = line.size();
    const std::size_t m = others.size();
    if (n == 0) {
        return run.printed.find("=> ") != std::string::npos ? "nothing after the prompts" : "nothing printed";
    }
    if (n <= 4) {
        return quoted(line, 0, n);
    }
    std::size_t start = 0;
    while (start < n && start < m && line[start] == others[start]) {
        ++start;
    }
    std::size_t end = 0;
    while (start + end < n && start + end < m && line[n - 1 - end] == others[m - 1 - end]) {
        ++end;
    }
    if (start + end == n) {
        start = 0;
        end = 0;
    }
    if (n - start - end <= 3) {
        return (start > 0 ? "... " : "") + quoted(line, start, n - end) + (end > 0 ? " ..." : "");
    }
    std::size_t firstFull = start;
    while (firstFull < n - end && line[firstFull].empty()) {
        ++firstFull;
    }
    return (run.stopped ? "" : std::to_string(n - start - end) + " ") +
           (firstFull >= n - end ? "empty " : "") + "lines";
}

// The file the program left: its text where it is short and printable, its bytes where
// there are few, else its size.
std::string left(const fs::path& folder, const std::string& name)
{
    const fs::path path = folder / pathFromUtf8(name);
    if (!fs::exists(path)) {
        return "no " + name;
    }
    const std::string bytes = readAll(path);
    const bool printable =
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= ' ' && c <= '~'; });
    if (!bytes.empty() && bytes.size() <= 16 && printable) {
        return name + ", " + std::to_string(bytes.size()) + " bytes: \"" + bytes + "\"";
    }
    if (!bytes.empty() && bytes.size() <= 9) {
        const std::string shown = hexOf(bytes);
        return name + ", " + std::to_string(bytes.size()) + " bytes:" + shown.substr(0, shown.size() - 1);
    }
    return name + ", " + std::to_string(bytes.size()) + " bytes";
}

std::string programOf(bool naive, const std::string& pitfall)
{
    return naive ? "pitfalls/" + pitfall : pitfall.substr(0, pitfall.find('-'));
}

std::string seconds(std::chrono::milliseconds limit)
{
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limit).count());
}

// The summary table of the short tour: a row for each input of each pitfall.
std::string rows;

// The row of the pitfall, or (label not empty) of its input of that label: one text, or what
// the naive program did and then the real one, a line each.
void row(const std::string& pitfall, const std::string& label, const std::vector<std::string>& texts)
{
    const std::string name = label.empty() ? pitfall : "  " + label;
    if (texts.size() == 1) {
        rows += columns(name, texts[0]);
        return;
    }
    rows += columns(name, texts[0], "naive: ");
    rows += columns("", texts[1], "real:  ");
}

// Where the reader sees what this tour cannot show: the tour of SYSTEM, by its command; from
// the zip, the page of the pitfalls, which shows the runs of the Linux tour beside Windows'.
std::string shownBy(const std::string& system, const std::string& part)
{
    if (places.packaged) {
        return "docs\\pitfalls.html shows the runs of the " + system + " tour";
    }
    return "the " + system + " tour shows it: " + partOn(system, part);
}

// The row of an input that this build, or this system, cannot run, and why.
void notRun(const PitfallScenario& scenario, const PitfallInput& input, const std::string& where,
            const std::string& why)
{
    const std::string shown = shownBy("Linux", "pitfall-" + scenario.pitfall);
    // A sentence of its own, but for a file's name, which keeps its case.
    const char first =
        places.packaged ? shown[0] : static_cast<char>(std::toupper(static_cast<unsigned char>(shown[0])));
    std::cout << "  Not run on this " << where << ": " << why << ".\n"
              << "  " << first << shown.substr(1) << "\n";
    row(scenario.pitfall, input.label,
        {"not run on this " + where + ": " + why + "; " + shown.substr(0, shown.find(':'))});
}

// The naive program and its real one, each in a folder of its own, on the same input: what
// each printed and the files each left, then what each did on this build, or that the two
// did the same.
void compare(const PitfallScenario& scenario, const PitfallInput& input, const fs::path& folder)
{
    Environment environment;
    if (!input.fault.empty()) {
        environment = withFaultLibrary(input.fault, places.faultLibrary);
    }
    Scratch naiveFolder(folder / "naive");
    Scratch realFolder(folder / "real");
    naiveFolder.plant(input.before);
    realFolder.plant(input.before);
    if (namesIn(naiveFolder.work()).empty()) {
        std::cout << "  before: each folder empty\n";
    } else {
        std::cout << "  before, in each folder:\n";
        std::cout << filesShown(naiveFolder.work());
    }
    std::map<bool, Run> runs;
    for (const bool naive : {true, false}) {
        const fs::path& work = naive ? naiveFolder.work() : realFolder.work();
        const std::string program = programOf(naive, scenario.pitfall);
        std::cout << "  $ " << program << "\n";
        runs[naive] = runIn(work, program, input.typed, input.stopAfter, environment);
        showPrinted(runs[naive].shown);
        if (runs[naive].stopped) {
            std::cout << "    (still running after " << seconds(input.stopAfter) << " s: stopped)\n";
        }
        std::cout << filesShown(work);
    }
    const Run& naive = runs[true];
    const Run& real = runs[false];
    if (!naive.stopped && !real.stopped && naive.printed == real.printed &&
        sameFiles(naiveFolder.work(), realFolder.work())) {
        std::cout << "  On this build (" << buildLabel << "): the two did the same.\n";
        if (!scenario.showsOn.empty()) {
            std::cout << "  The fault shows on " << scenario.showsOn << ": " << scenario.why << ".\n"
                      << "  The " << scenario.showsOn
                      << " tour shows it: " << partOn(scenario.showsOn, "pitfall-" + scenario.pitfall)
                      << "\n";
            row(scenario.pitfall, input.label,
                {"the same as the real program here; the " + scenario.showsOn + " tour shows the fault"});
        } else {
            row(scenario.pitfall, input.label, {"the same as the real program here"});
        }
        return;
    }
    std::map<bool, std::string> did;
    for (const bool side : {true, false}) {
        did[side] = input.said == "said" ? said(runs[side], runs[!side])
                                         : left(side ? naiveFolder.work() : realFolder.work(), input.said);
        if (runs[side].stopped) {
            did[side] += ", stopped after " + seconds(input.stopAfter) + " s";
        }
    }
    std::cout << "  On this build (" << buildLabel << "):\n"
              << "    the naive program: " << did[true] << "\n"
              << "    the real program:  " << did[false] << "\n";
    row(scenario.pitfall, input.label, {did[true], did[false]});
}

// After compare, loadpoints run on a copy, named points.txt, of the file that each left.
void loadpointsOnEach(const PitfallScenario& scenario, const PitfallInput& input, const fs::path& folder)
{
    std::cout << input.readBackAbout << "\n";
    for (const bool naive : {true, false}) {
        const std::string side = naive ? "naive" : "real";
        const fs::path read = folder / (side + "-read");
        fs::create_directories(read);
        fs::copy_file(folder / side / input.readBack, read / "points.txt");
        std::cout << "  $ loadpoints    (the " << input.readBack << " of "
                  << programOf(naive, scenario.pitfall) << ")\n";
        showPrinted(runIn(read, "loadpoints", {}).shown);
    }
}

// A pitfall's full run: its heading and its naive program's source, then each of its inputs.
void fullRun(const PitfallScenario& scenario)
{
    const fs::path folder = places.scratch / "pitfalls" / scenario.pitfall;
    removeTree(folder);
    fs::create_directories(folder);
    const std::string source = sourceOf(programOf(false, scenario.pitfall));
    std::cout << "\n--- " << scenario.pitfall << ": " << scenario.title << "\n"
              << "    naive program: " << source << " changed by pitfalls/" << scenario.pitfall << ".patch\n";
    for (const std::string& line : scenario.about) {
        std::cout << line << "\n";
    }
    for (const PitfallInput& input : scenario.inputs) {
        for (const std::string& line : input.about) {
            std::cout << line << "\n";
        }
        const fs::path inputFolder = input.folder.empty() ? folder : folder / input.folder;
        if (!input.fault.empty() && isWindows()) {
            notRun(scenario, input, "build", "the fault library works in Linux programs");
            continue;
        }
        if (!input.fault.empty() && places.faultLibrary.empty()) {
            notRun(scenario, input, "build",
                   "it has no fault library (configure it with -DSUITE_TOUR_FAULTS=ON, which needs a C "
                   "compiler)");
            continue;
        }
        const std::string missing = missingLinuxFile(input);
        if (!missing.empty()) {
            notRun(scenario, input, "system", missing);
            continue;
        }
        try {
            compare(scenario, input, inputFolder);
            if (!input.readBack.empty()) {
                loadpointsOnEach(scenario, input, inputFolder);
            }
        } catch (const NotOnThisSystem& refused) {
            notRun(scenario, input, "system", refused.what());
        } catch (const std::exception& error) {
            ++failures;
            std::cout << "  This row failed: " << error.what() << "\n";
            row(scenario.pitfall, input.label, {std::string("failed: ") + error.what()});
        }
    }
}

void pitfallsHeading()
{
    std::cout << "\n\n=== Pitfalls: each naive program beside the real one\n"
              << "    The naive program is the real program's source with the lines of one pitfall\n"
              << "    changed, by its patch in pitfalls/. Both run on the same input, each in a folder of "
                 "its own.\n"
              << "    This build: " << buildLabel << "\n";
}

// Each pitfall of the build's list has its scenario, and each scenario its pitfall; each
// program its step, so that a new one left out of the table stops the tour.
void checkTheTable()
{
    std::vector<std::string> wrong;
    const std::vector<std::string> listed = split(pitfallList, ';');
    for (const std::string& pitfall : listed) {
        if (std::none_of(pitfallScenarios().begin(), pitfallScenarios().end(),
                         [&](const PitfallScenario& s) { return s.pitfall == pitfall; })) {
            wrong.push_back("the pitfall " + pitfall +
                            " of cmake/lists.cmake has no scenario in tests/scenarios.cpp");
        }
    }
    for (const PitfallScenario& scenario : pitfallScenarios()) {
        if (std::find(listed.begin(), listed.end(), scenario.pitfall) == listed.end()) {
            wrong.push_back("the scenario " + scenario.pitfall + " is for no pitfall of cmake/lists.cmake");
        }
    }
    for (const std::string& source : split(programSources, ';')) {
        const std::string program = fs::path(source).stem().string();
        if (std::none_of(programSteps().begin(), programSteps().end(),
                         [&](const ProgramStep& s) { return s.program == program; })) {
            wrong.push_back("the program " + program +
                            " of cmake/lists.cmake has no step in tests/scenarios.cpp");
        }
    }
    if (!wrong.empty()) {
        for (const std::string& problem : wrong) {
            std::cerr << "tour: " << problem << "\n";
        }
        std::exit(1);
    }
}

const PitfallScenario* scenarioOf(const std::string& pitfall)
{
    for (const PitfallScenario& scenario : pitfallScenarios()) {
        if (scenario.pitfall == pitfall) {
            return &scenario;
        }
    }
    return nullptr;
}

// A stream's output sent into another stream while this lasts, and given back at the end,
// whatever ends it.
class Redirected {
public:
    Redirected(std::ostream& streamValue, std::ostream& into)
        : stream(streamValue), original(stream.rdbuf(into.rdbuf()))
    {
    }
    ~Redirected()
    {
        stream.rdbuf(original);
    }
    Redirected(const Redirected&) = delete;
    Redirected& operator=(const Redirected&) = delete;

private:
    std::ostream& stream;
    std::streambuf* original;
};

// The short tour: the programs, then a row for each pitfall from its full run, whose lines go
// to run.txt in its folder, then the commands that show them.
void shortTour()
{
    std::cout << "The programs are in " << places.programDir.string() << "\n"
              << "The naive programs of the pitfalls are in " << (places.tourDir / "pitfalls").string()
              << "\n";
    programsPart();
    rows = columns("pitfall", "what the naive program did, then the real one");
    for (const std::string& pitfall : split(pitfallList, ';')) {
        std::ostringstream run;
        {
            const Redirected intoRun(std::cout, run);
            fullRun(*scenarioOf(pitfall));
        }
        writeAll(places.scratch / "pitfalls" / pitfall / "run.txt", run.str());
    }
    pitfallsHeading();
    std::cout << "\n" << rows << "\n";
    std::cout << "=== Each pitfall's full run, with the files before and after and all that each program "
                 "printed:\n"
              << "    " << thisPart("pitfall-NAME") << "    (NAME from the table above)\n";
    if (places.packaged) {
        // The zip has no sources' build: the pages show what the other builds' tours show.
        std::cout
            << "    Every pitfall's: tour full-tour\n"
            << "    Some faults show only with one library or on one system: docs\\pitfalls.html shows\n"
            << "    each pitfall with the runs of the tour on Linux and on Windows.\n"
            << "    Fix a naive program, or write one: the exercises, in ..\\exercises (README.txt says "
               "how).\n";
        return;
    }
    std::cout << "    Every pitfall's, then the point files on a big-endian machine (s390x, under qemu):\n"
              << "    " << thisPart("full-tour") << "\n"
              << "    The big-endian machine alone: " << thisPart("big-endian") << "\n"
              << "    Some faults show only with one library or on one system. The tour of each build:\n"
              << "      Linux, GCC and libstdc++:\n        " << partOn("Linux", "tour") << "\n"
              << "      Linux, Clang and libc++:\n        " << partOn("libc++", "tour") << "\n"
              << "      Windows, run under Wine:\n        " << partOn("Windows", "tour") << "\n"
              << "    (the libc++ and Windows builds need the packages of bash scripts/setup)\n";
}

// ---- The tour's own scratch folder

// The note that marks a folder as the tour's, which it may empty when it runs there again.
const char* const noteName = "made-by-the-tour.txt";
const std::string noteText =
    "The guided tour made this folder for its runs, and empties it when it runs here again.\n"
    "Keep nothing of your own in it.\n";

}  // namespace

int main(int argc, char** argv)
{
    useUtf8Console();
    const std::string part = argc > 1 ? argv[1] : "tour";
    places.tourDir = harnessFile().parent_path();
    places.suffix = SUITE_TOUR_PROGRAM_SUFFIX;
    places.programDir = zipProgramDir(places.suffix);
    places.packaged = !places.programDir.empty();
    if (!places.packaged) {
        places.programDir = places.tourDir;
    }
    places.samples =
        fs::exists(places.tourDir / "maxims.txt") ? places.tourDir : pathFromUtf8(sourceDir) / "samples";
    const char* faults = std::getenv("FAULT_LIBRARY");
    places.faultLibrary = faults != nullptr ? faults : "";
    checkTheTable();
    const bool known = part == "tour" || part == "full-tour" || part == "big-endian" ||
                       (part.rfind("pitfall-", 0) == 0 && scenarioOf(part.substr(8)) != nullptr);
    if (!known) {
        std::cerr << "tour: no part " << part << " (tour, full-tour, big-endian, pitfall-NAME)\n";
        return 1;
    }
    try {
        places.scratch = ownFolder(fs::current_path(), "tour", noteName, noteText);
        if (places.scratch.filename() != "tour") {
            std::cout << "(tour in this folder is not the tour's own: its runs are in "
                      << utf8String(places.scratch.filename().u8string()) << ")\n";
        }
        if (part == "tour") {
            emptyOwnFolder(places.scratch, noteName);
            shortTour();
        } else if (part == "full-tour") {
            pitfallsHeading();
            for (const std::string& pitfall : split(pitfallList, ';')) {
                fullRun(*scenarioOf(pitfall));
            }
            bigEndianPart();
        } else if (part == "big-endian") {
            bigEndianPart();
        } else {
            pitfallsHeading();
            fullRun(*scenarioOf(part.substr(8)));
        }
    } catch (const std::exception& error) {
        std::cout << std::flush;
        std::cerr << "tour: " << error.what() << "\n";
        return 1;
    }
    std::cout << "\nThe scratch folders are in " << places.scratch.string() << "\n";
    if (failures > 0) {
        std::cout << std::flush;
        std::cerr << "tour: " << failures << (failures == 1 ? " row" : " rows")
                  << " failed, each said above\n";
        return 1;
    }
    return 0;
}
