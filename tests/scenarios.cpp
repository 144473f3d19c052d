// The table of scenarios: see scenarios.h.
#include "scenarios.h"

#include "copy_files.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace suite {

namespace {

// The first fields of a row; the setters name the rest.
PitfallScenario scenario(std::string pitfall, std::string title)
{
    // Fields not set here keep the defaults of the struct: about, showsOn and why stay empty, and
    // inputs has no elements until withInputs() fills it. A row that never calls showsOnlyOn()
    // therefore counts as one that every build shows.
    PitfallScenario made;
    made.pitfall = std::move(pitfall);
    made.title = std::move(title);
    // A returned local is moved or built in place, so the caller gets a temporary on which the
    // setters can be chained at once.
    return made;
}

// Starts a row of the tour's table. A step begins with no runs, so each row has to call
// withRuns(), even with a single ProgramRun() that types nothing.
ProgramStep step(std::string program)
{
    ProgramStep made;
    made.program = std::move(program);
    return made;
}

}  // namespace

// The table is built on the first call and kept until the process ends. References into it, such
// as the one pitfallInput() returns, therefore stay valid, and callers can hold them without
// copying a row.
const std::vector<PitfallScenario>& pitfallScenarios()
{
    using namespace std::chrono_literals;
    // The lambda is called on the spot, so the long strings that several rows need are locals
    // which go away once the table is made. The size of large is worked from left to right,
    // multiplying before dividing: a buffer of 1024 bytes would give 1024 * 3 / 2 / 16 = 96
    // repeats of 16 bytes, which is 1536 bytes.
    static const std::vector<PitfallScenario> table = [] {
        // Half as long again as filecopy's buffer, which its first read fills.
        const std::string large = repeat("0123456789abcdef", copyBufferSize * 3 / 2 / 16);
        // The pattern is 16 bytes with its newline, so (1048576 + 4096) / 16 = 65792 repeats make
        // 1052672 bytes. The read that FAULT_OFFSET makes fail, at 1048576, thus has 4096 bytes of
        // the file still after it. Change this size and that offset together, as well as the text
        // that tells the reader of 1 MiB and 4 KiB.
        const std::string mebibyteAndMore = repeat("0123456789abcde\n", ((1 << 20) + 4096) / 16);
        // The setters return a reference to the temporary they were called on, and each finished
        // row is copied into the list before that temporary dies. Some values need their exact
        // form: the text with a NUL is given its length of 8, as a string made from the bare
        // literal would end at "ab"; and the shift for 4 GiB starts from std::uintmax_t, as 4 <<
        // 30 does not fit a 32-bit int. That size, 4294967320, keeps just 24 when cut to 32 bits,
        // which is what filesize-int shows.
        return std::vector<PitfallScenario>{
            scenario("showlines-eof-loop", "A loop on while (!file.eof()) { std::getline(file, line); ... }")
                .withInputs(
                    {PitfallInput()
                         .inFolder("newline")
                         .introducedBy({"  A file that ends in a newline:"})
                         .startingWith({{"maxims.txt", file("one\ntwo\n")}})
                         .toldApartBy("said"),
                     // The process's own memory opens but refuses a read at offset 0.
                     PitfallInput()
                         .labelled("on a read that fails")
                         .inFolder("failed-read")
                         .introducedBy({"  A file that opens but cannot be read: maxims.txt is a link to "
                                        "/proc/self/mem, the",
                                        "  process's own memory, which refuses a read at offset 0:"})
                         .startingWith({{"maxims.txt", symlink("/proc/self/mem")}})
                         .needsLinuxFiles({"/proc/self/mem"})
                         .toldApartBy("said")
                         .stoppedAfter(1s)}),
            scenario(
                "savepoints-default-mode",
                "points.txt opened in std::fstream's default mode, in|out: std::fstream file(\"points.txt\")")
                .withInputs({PitfallInput()
                                 .inFolder("no-file")
                                 .introducedBy({"  With no points.txt yet:"})
                                 .toldApartBy("points.txt"),
                             PitfallInput()
                                 .labelled("on an older points.txt")
                                 .inFolder("longer-file")
                                 .introducedBy({"  With an older points.txt of four records, each (9, 9):"})
                                 .startingWith({{"points.txt", file(repeat(hex("09 00 00 00"), 8))}})
                                 .toldApartBy("points.txt")}),
            scenario("savepoints-formatted",
                     "Each point written with <<, as text: file << point.x << point.y;")
                .withInputs(
                    {PitfallInput()
                         .toldApartBy("points.txt")
                         .loadpointsReads("points.txt", "  Each points.txt read back by loadpoints:")}),
            scenario("pointreadback-no-close",
                     "The point read back through a second stream before output.close()")
                .withInputs({PitfallInput().toldApartBy("said")}),
            scenario("pointreadback-text-mode",
                     "The point written and read back in text mode: std::ios::out, std::ios::in")
                .showsOnlyOn("Windows", "text mode there writes each 0A byte as 0D 0A")
                .withInputs({PitfallInput()
                                 .toldApartBy("point.txt")
                                 .loadpointsReads("point.txt", "  Each point.txt read as binary records, by "
                                                               "loadpoints on a copy named points.txt:")}),
            scenario("showwords-c-string", "A word printed as a C string: std::cout << word")
                .introducedBy({"  (a NUL byte is shown as ^@)"})
                .withInputs({PitfallInput()
                                 .startingWith({{"demofile.txt", file(std::string("ab\0cd ef", 8))}})
                                 .toldApartBy("said")}),
            scenario("filecopy-destination-first", "The destination opened before the source is checked")
                .withInputs({PitfallInput()
                                 .startingWith({{"notes.txt", file("my notes\r\n")}})
                                 .typing({"missing.txt", "notes.txt"})
                                 .toldApartBy("notes.txt")}),
            scenario("filecopy-same-file", "A copy with no check that the destination is the source")
                .withInputs({PitfallInput()
                                 .startingWith({{"notes.bin", file(large)}})
                                 .typing({"notes.bin", "./notes.bin"})
                                 .toldApartBy("notes.bin")}),
            scenario("filecopy-text-mode", "A copy with both files in text mode: std::ios::in, std::ios::out")
                .introducedBy({"  data.bin holds a lone LF (0A), a CR LF (0D 0A) and a Ctrl-Z byte (1A) with "
                               "more after it"})
                .showsOnlyOn("Windows", "text mode there changes line ends and stops at a Ctrl-Z byte")
                .withInputs({PitfallInput()
                                 .startingWith({{"data.bin", file(hex("61 0A 62 0D 0A 63 1A 64 0A"))}})
                                 .typing({"data.bin", "copy.bin"})
                                 .toldApartBy("copy.bin")}),
            scenario("filecopy-narrow-names", "The typed names made paths as they are: const "
                                              "std::filesystem::path sourcePath = sourceName;")
                .introducedBy({"  café.txt, which is there, copied to copy.txt"})
                .showsOnlyOn("Windows", "a path made there from a typed name's bytes names another file")
                .withInputs({PitfallInput()
                                 .startingWith({{"café.txt", file("Measure twice, write once.\n")}})
                                 .typing({"café.txt", "copy.txt"})
                                 .toldApartBy("said")}),
            // The fault library fails the read at 1 MiB once, as a bad sector would.
            scenario("filecopy-unchecked-end",
                     "A copy loop of get() and put() that never asks why it ended: no check after the loop")
                .introducedBy(
                    {"  big.bin, of 1 MiB and 4 KiB, whose read fails once at 1 MiB, as a bad sector would "
                     "make it;",
                     "  the fault library (tests/faults.c), loaded into each program, fails that read"})
                .withInputs({PitfallInput()
                                 .startingWith({{"big.bin", file(mebibyteAndMore)}})
                                 .typing({"big.bin", "copy.bin"})
                                 .toldApartBy("said")
                                 .failedBy({{"FAULT_FILE", "big.bin"},
                                            {"FAULT_KIND", "fail-once"},
                                            {"FAULT_OFFSET", std::to_string(1 << 20)}})}),
            scenario("filesize-word-name", "The typed name read with >>: std::cin >> name;")
                .withInputs({PitfallInput()
                                 .startingWith({{"my notes.txt", file("0123456789")}})
                                 .typing({"my notes.txt"})
                                 .toldApartBy("said")}),
            scenario("filesize-int",
                     "A file size kept in an int: const int size = static_cast<int>(file.tellg());")
                .introducedBy({"  big.bin is a sparse file of 4 GiB and 24 bytes"})
                .withInputs({PitfallInput()
                                 .startingWith({{"big.bin", sparse((std::uintmax_t{4} << 30U) + 24)}})
                                 .typing({"big.bin"})
                                 .toldApartBy("said")}),
            // Wine reaches Linux's files through its drive Z:, so the Windows programs open these
            // too where it has one. Windows has neither, nor a file made as it is read or a device
            // that never ends which a program could open by name.
            scenario("filesize-unchecked", "A size printed as tellg() gives it, with no check")
                .withInputs({PitfallInput()
                                 .inFolder("proc")
                                 .introducedBy({"  /proc/cpuinfo, which the system makes as it is read:"})
                                 .typing({"/proc/cpuinfo"})
                                 .needsLinuxFiles({"/proc/cpuinfo"})
                                 .toldApartBy("said"),
                             PitfallInput()
                                 .labelled("on /dev/zero")
                                 .inFolder("device")
                                 .introducedBy({"  /dev/zero, a device that takes any seek and never ends:"})
                                 .typing({"/dev/zero"})
                                 .needsLinuxFiles({"/dev/zero"})
                                 .toldApartBy("said")}),
        };
    }();
    return table;
}

// Searches the table row by row and returns a reference into it, not a copy. With the label left
// out, the empty default finds the pitfall's unlabelled input: "filesize-unchecked" alone gives
// the one on /proc/cpuinfo, and with "on /dev/zero" the other.
const PitfallInput& pitfallInput(const std::string& pitfall, const std::string& label)
{
    // Inside this loop the variable hides the function scenario() that builds the rows.
    for (const PitfallScenario& scenario : pitfallScenarios()) {
        for (const PitfallInput& input : scenario.inputs) {
            // Both names have to match, since the empty label occurs under every pitfall. The
            // first match wins, so two inputs of one pitfall with the same label would leave the
            // later one out of reach.
            if (scenario.pitfall == pitfall && input.label == label) {
                return input;
            }
        }
    }
    // A misspelt pitfall and a misspelt label both end here, and the message quotes the two so
    // that either can be spotted. An empty label shows as a pair of quotes with nothing between
    // them.
    throw std::runtime_error("no scenario of the pitfall " + pitfall + " is labelled \"" + label + "\"");
}

namespace {

// An exercise's row: its label, the files before and what is typed.
PitfallInput row(std::string label, Tree before, std::vector<std::string> typed = {})
{
    // What a row does not set keeps its default: a limit of 60 seconds, standard input not kept
    // open, and no folder, fault or Linux files. A row that needs more chains a setter on the
    // result, as those that link to /proc/self/mem do with needsLinuxFiles().
    PitfallInput input;
    input.label = std::move(label);
    input.before = std::move(before);
    input.typed = std::move(typed);
    return input;
}

// The same row, with standard input left open after the typed lines: a program that reads
// on to the end of its input waits there for ever, as it would at a terminal.
PitfallInput rowAtTerminal(std::string label, Tree before, std::vector<std::string> typed)
{
    // Everything but the open input comes from row(), so a field added there reaches these rows
    // too.
    PitfallInput input = row(std::move(label), std::move(before), std::move(typed));
    // This flag is the whole difference from row(). With it the program sees no end of input after
    // its last typed line, so a program that asks for more than it was given hangs until stopAfter
    // is up, where it would otherwise have met the end and gone on.
    input.inputKeptOpen = true;
    return input;
}

}  // namespace

// Looks the rows up by the program's name. A program with no entry, such as "savepoints", gets an
// empty list and no exception, unlike pitfallInput(), so a misspelt name passes quietly as a
// program without rows.
const std::vector<PitfallInput>& exerciseRows(const std::string& program)
{
    // The long word is 5 + 1 + 94 + 1 + 69 = 170 bytes, with its NUL bytes at offsets 5 and 100.
    // Pieces of 80 start at 0, 80 and 160, so the first two hold one NUL each and the last 10
    // bytes hold none. Changing one of the lengths can move a NUL into another piece. The NUL
    // bytes are added as std::string(1, '\0') because a literal joined to a string ends at its
    // first NUL.
    static const std::map<std::string, std::vector<PitfallInput>> table = [] {
        // A word of 170 bytes, read in pieces of 80, with a NUL byte in each of its first two.
        const std::string longWord =
            "aaaaa" + std::string(1, '\0') + repeat("b", 94) + std::string(1, '\0') + repeat("c", 69);
        // One entry serves all the rows that need a notes.txt, each of which takes its own copy.
        const Entry notes = file("my notes\r\n");
        return std::map<std::string, std::vector<PitfallInput>>{
            {"showlines",
             {row("a last line without a newline", {{"maxims.txt", file("one\ntwo")}}),
              row("an empty line between two", {{"maxims.txt", file("one\n\nthree\n")}}),
              row("an empty maxims.txt", {{"maxims.txt", file("")}}), row("no maxims.txt", {})}},
            {"showwords",
             {row("a word of 170 bytes with a NUL in each of its first two pieces",
                  {{"demofile.txt", file("one " + longWord + " two\n")}}),
              row("a text that ends in a space", {{"demofile.txt", file("one two ")}}),
              row("two spaces between two words", {{"demofile.txt", file("one  two")}}),
              row("no demofile.txt", {})}},
            {"pointreadback",
             {row("an older point.txt of two records", {{"point.txt", file(repeat("\x09", 16))}})}},
            {"filesize",
             {row("an empty file", {{"empty.txt", file("")}}, {"empty.txt"}),
              row("a name with two blanks in a row", {{"my  notes.txt", file("0123456789")}},
                  {"my  notes.txt"}),
              rowAtTerminal("the name typed at a terminal, which stays open after it",
                            {{"my notes.txt", file("0123456789")}}, {"my notes.txt"})}},
            {"filecopy",
             {row("a hard link to the source", {{"notes.txt", notes}, {"link.txt", hardlink("notes.txt")}},
                  {"notes.txt", "link.txt"}),
              // Planted in the order of the names, the link after the file it leads to, as Wine shows
              // a link only where it leads to a file.
              row("a symbolic link to the source",
                  {{"notes.txt", notes}, {"other name.txt", symlink("notes.txt")}},
                  {"notes.txt", "other name.txt"}),
              row("a folder for the source, and a destination that exists",
                  {{"data", directory()}, {"notes.txt", notes}}, {"data", "notes.txt"}),
              // The process's own memory opens but refuses a read at offset 0.
              row("a source that cannot be read, and a destination that exists",
                  {{"memory", symlink("/proc/self/mem")}, {"notes.txt", notes}}, {"memory", "notes.txt"})
                  .needsLinuxFiles({"/proc/self/mem"}),
              row("an empty source", {{"empty.txt", file("")}}, {"empty.txt", "copy.txt"}),
              row("a destination that is there, longer than the source",
                  {{"notes.txt", notes}, {"old.txt", file(repeat("older text\n", 8))}},
                  {"notes.txt", "old.txt"})}},
        };
    }();
    // The function returns a reference, so the empty answer has to outlive the call as well. A
    // plain local here would leave the caller with a dangling reference.
    static const std::vector<PitfallInput> none;
    // find() leaves the map as it is. The table is const, and operator[], which adds a missing
    // key, cannot be used on it.
    const auto found = table.find(program);
    // Both branches are lasting objects of the same type, so the reference is to one of them and
    // no vector is copied.
    return found == table.end() ? none : found->second;
}

// Each row of this table gives a name and its inputs; an exercise that shows a fault on one system
// adds that system and the reason. In those that leave them out, as "read-records" does, showsOn
// and why are empty.
const std::vector<WriteExercise>& writeExercises()
{
    // A record is two 4-byte integers, low byte first, so 8 bytes: 37 00 00 00 58 00 00 00 is (55,
    // 88). The sparse file of 256 GiB is 2^38 bytes, or 2^35 = 34359738368 records; counted from
    // 0, the last is 34359738367, the number typed in its row. A change to that size means a
    // change to that number.
    static const std::vector<WriteExercise> table = [] {
        // (1, 2) and (55, 88) as records; the 0A byte of the next point, (10, 20), is a line end.
        const std::string twoRecords = hex("01 00 00 00 02 00 00 00 37 00 00 00 58 00 00 00");
        // Three records make 24 bytes, and the rows cut them by offset. substr(16) leaves the
        // third alone, (10, 20), while the first 15 bytes of twoRecords are one whole record and 7
        // bytes of the next. Adding "09 09 09" to twoRecords gives 19 bytes, so record 2 begins
        // but is short.
        const std::string threeRecords = twoRecords + hex("0A 00 00 00 14 00 00 00");
        return std::vector<WriteExercise>{
            {"add-point",
             {row("no points.txt yet", {}),
              row("points.txt of two records", {{"points.txt", file(twoRecords)}})},
             "Windows",
             "text mode there writes the 0A byte of 10 as 0D 0A"},
            {"read-records",
             {row("three records", {{"points.txt", file(threeRecords)}}),
              row("two records and 3 bytes", {{"points.txt", file(twoRecords + hex("09 09 09"))}}),
              row("an empty points.txt", {{"points.txt", file("")}}), row("no points.txt", {})}},
            {"last-record",
             {row("three records", {{"points.txt", file(threeRecords)}}),
              row("one record", {{"points.txt", file(threeRecords.substr(16))}}),
              row("5 bytes", {{"points.txt", file(hex("01 02 03 04 05"))}}),
              row("an empty points.txt", {{"points.txt", file("")}}), row("no points.txt", {}),
              // Far too many records to read one by one in the row's time; a seek is at the end at once.
              row("a sparse points.txt of 256 GiB", {{"points.txt", sparse(std::uintmax_t{256} << 30U)}})}},
            {"change-record",
             {row("three records", {{"points.txt", file(threeRecords)}}),
              row("two records and 3 bytes", {{"points.txt", file(twoRecords + hex("09 09 09"))}}),
              row("one record and 7 bytes, no second whole one",
                  {{"points.txt", file(twoRecords.substr(0, 15))}}),
              row("an empty points.txt", {{"points.txt", file("")}}), row("no points.txt", {})}},
            {"record-number",
             {row("three records, the last asked for", {{"points.txt", file(threeRecords)}}, {"2"}),
              row("three records, the first asked for", {{"points.txt", file(threeRecords)}}, {"0"}),
              row("three records, one past the end asked for", {{"points.txt", file(threeRecords)}}, {"3"}),
              row("two records and 3 bytes, the short one asked for",
                  {{"points.txt", file(twoRecords + hex("09 09 09"))}}, {"2"}),
              row("a number below 0", {{"points.txt", file(threeRecords)}}, {"-1"}),
              row("no number typed", {{"points.txt", file(threeRecords)}}, {"two"}),
              row("an empty points.txt", {{"points.txt", file("")}}, {"0"}), row("no points.txt", {}, {"0"}),
              // More records than an int counts: the last one, past 2^31, is found by its seek.
              row("a sparse points.txt of 256 GiB, its last record",
                  {{"points.txt", sparse(std::uintmax_t{256} << 30U)}}, {"34359738367"})}},
            {"append-note",
             {row("no notes.txt yet", {}, {"Buy milk."}),
              row("notes.txt of two lines", {{"notes.txt", file("one\ntwo\n")}}, {"three"}),
              row("nothing typed", {{"notes.txt", file("one\n")}}),
              row("a note with two blanks in a row", {{"notes.txt", file("one\n")}}, {"Buy  milk."}),
              rowAtTerminal("the note typed at a terminal, which stays open after it",
                            {{"notes.txt", file("one\n")}}, {"Buy milk."}),
              // Every write to /dev/full fails: the note's, held in the buffer, at the close.
              row("notes.txt that cannot be written at its close: a link to /dev/full",
                  {{"notes.txt", symlink("/dev/full")}}, {"Buy milk."})
                  .needsLinuxFiles({"/dev/full"})}},
        };
    }();
    return table;
}

// The steps of the tour in their order. A step that reads another's points.txt names it with
// pointsFrom(), and in this table the one named stands earlier: savepoints before loadpoints,
// savepointsblock before loadpointsblock. Keep that order when adding or moving steps.
const std::vector<ProgramStep>& programSteps()
{
    // ProgramRun() with nothing chained is a run with nothing typed, which suits programs that ask
    // for no name. filesize and filecopy have two runs each, one on a file that is there and one
    // on missing.txt; for filecopy the second also names copy.txt as a file that must not appear.
    static const std::vector<ProgramStep> table = {
        step("savepoints").withRuns({ProgramRun()}).showing({"points.txt"}).showingRecords(),
        step("loadpoints").pointsFrom("savepoints").withRuns({ProgramRun()}),
        step("savepointsblock").withRuns({ProgramRun()}).showing({"points.txt"}),
        step("loadpointsblock").pointsFrom("savepointsblock").withRuns({ProgramRun()}),
        step("pointreadback").withRuns({ProgramRun()}).showing({"point.txt"}),
        step("showlines").withSamples({"maxims.txt"}).withRuns({ProgramRun()}),
        step("showwords")
            .withSamples({"demofile.txt"})
            .withRuns({ProgramRun()})
            .notedBy({"  One word a line: only a space ends a word, so \"space,\\nso\" and \"word.\\n\" each "
                      "print "
                      "on two lines."}),
        step("filesize")
            .withSamples({"maxims.txt"})
            .withRuns({ProgramRun().typing({"maxims.txt"}), ProgramRun().typing({"missing.txt"})}),
        step("filecopy")
            .withSamples({"maxims.txt"})
            .withRuns({ProgramRun()
                           .typing({"maxims.txt", "copy of maxims.txt"})
                           .comparing("maxims.txt", "copy of maxims.txt"),
                       ProgramRun().typing({"missing.txt", "copy.txt"}).notMaking("copy.txt")}),
    };
    return table;
}

// Joins the answers in order, so {"missing.txt", "notes.txt"} becomes "missing.txt\nnotes.txt\n".
// With no answers the result is empty, which is not the same as one empty answer: that gives a
// single newline.
std::string typedLines(const std::vector<std::string>& typed)
{
    std::string input;
    for (const std::string& line : typed) {
        // The last line gets its newline too. Blanks inside a line are kept as they are, which the
        // rows with two blanks in a row depend on.
        input += line + "\n";
    }
    return input;
}

// Like the setters after it, this one returns the object itself so that calls can be chained. The
// text is also the key that pitfallInput() compares exactly, so a changed label has to be changed
// wherever it is looked up.
PitfallInput& PitfallInput::labelled(std::string text)
{
    label = std::move(text);
    return *this;
}

// Needed where a pitfall has more than one input, to keep their folders apart: the two of
// savepoints-default-mode use "no-file" and "longer-file".
PitfallInput& PitfallInput::inFolder(std::string folderName)
{
    folder = std::move(folderName);
    return *this;
}

// Replaces the lines and does not add to them, so a second call would drop the first one's text.
// The other setters that take a list work the same way.
PitfallInput& PitfallInput::introducedBy(std::vector<std::string> lines)
{
    about = std::move(lines);
    return *this;
}

PitfallInput& PitfallInput::startingWith(Tree files)
{
    before = std::move(files);
    return *this;
}

// The lines are given without newlines, as typedLines() adds one to each. A newline inside a line
// would make it two answers.
PitfallInput& PitfallInput::typing(std::vector<std::string> lines)
{
    typed = std::move(lines);
    return *this;
}

// Takes either the word "said", for the printed output, or the name of a file the programs leave,
// such as "points.txt". Both go in the same field, which is empty in rows made by row().
PitfallInput& PitfallInput::toldApartBy(std::string what)
{
    said = std::move(what);
    return *this;
}

// A limit given in seconds converts to milliseconds by itself, so 1s is kept as 1000. The eof-loop
// row on a failed read needs a short one: a read error sets badbit and not eofbit, so a loop that
// waits for eof() does not end, and the default would let it run for a full minute.
PitfallInput& PitfallInput::stoppedAfter(std::chrono::milliseconds limit)
{
    stopAfter = limit;
    return *this;
}

// The settings are pairs of a name and a text, which is why a number such as the offset goes
// through std::to_string(): 1 << 20 is passed as "1048576".
PitfallInput& PitfallInput::failedBy(Environment faultSettings)
{
    fault = std::move(faultSettings);
    return *this;
}

// Sets the file and its heading together, so that neither is given without the other. The name is
// that of the file the programs left, which may differ from points.txt, as in
// pointreadback-text-mode.
PitfallInput& PitfallInput::loadpointsReads(std::string name, std::string line)
{
    readBack = std::move(name);
    readBackAbout = std::move(line);
    return *this;
}

// Each Linux file the input depends on is to be listed here, whether it is typed, as /dev/zero is,
// or reached through a link in the files before. missingLinuxFile() looks at this list alone and
// does not search the other fields.
PitfallInput& PitfallInput::needsLinuxFiles(std::vector<std::string> names)
{
    linuxFiles = std::move(names);
    return *this;
}

// Stops at the first listed file that cannot be found and names it in the reason, so one message
// stands for the whole input. An input that lists no files is able to run everywhere as far as
// this check goes.
std::string missingLinuxFile(const PitfallInput& input)
{
    for (const std::string& name : input.linuxFiles) {
        // mingw-w64's exists() says false for a Linux device that Wine opens, as /dev/zero.
        std::error_code unknown;
        // The form of exists() that takes an error code reports a failure as false and does not
        // throw. The open is tried just when exists() says no, so a file it does find is not
        // opened here. A file counts as missing when both tests fail.
        if (!std::filesystem::exists(name, unknown) && !std::ifstream(name, std::ios::binary).is_open()) {
            return name + " is a file of Linux, which this system does not have";
        }
    }
    // An empty reason means that nothing is missing, so callers test for an empty string.
    return {};
}

// These lines go before all the inputs of the pitfall, while the setter of the same name in
// PitfallInput gives the lines for a single input. filecopy-text-mode uses this one,
// showlines-eof-loop the other.
PitfallScenario& PitfallScenario::introducedBy(std::vector<std::string> lines)
{
    about = std::move(lines);
    return *this;
}

// Takes the system and the reason in one call, as an entry with one and not the other would make
// no sense. An empty showsOn has a meaning of its own, so pass a real name here.
PitfallScenario& PitfallScenario::showsOnlyOn(std::string system, std::string reason)
{
    showsOn = std::move(system);
    why = std::move(reason);
    return *this;
}

// Replaces the whole list, so all inputs of a pitfall go in one call. Leave one of them
// unlabelled, or a call of pitfallInput() with the pitfall alone will throw.
PitfallScenario& PitfallScenario::withInputs(std::vector<PitfallInput> all)
{
    inputs = std::move(all);
    return *this;
}

ProgramRun& ProgramRun::typing(std::vector<std::string> lines)
{
    typed = std::move(lines);
    return *this;
}

// Fills the list with exactly two names, so sameFiles has either no elements or two.
ProgramRun& ProgramRun::comparing(std::string first, std::string second)
{
    sameFiles = {std::move(first), std::move(second)};
    return *this;
}

// Holds a single name, so a second call would replace the first. Empty, the default, means that
// the run has no such file to check.
ProgramRun& ProgramRun::notMaking(std::string name)
{
    notMade = std::move(name);
    return *this;
}

ProgramStep& ProgramStep::withSamples(std::vector<std::string> names)
{
    samples = std::move(names);
    return *this;
}

// The step is named by its program, so the text has to equal the one passed to step() in the other
// row, as "savepoints" does for loadpoints.
ProgramStep& ProgramStep::pointsFrom(std::string stepName)
{
    fromStep = std::move(stepName);
    return *this;
}

ProgramStep& ProgramStep::withRuns(std::vector<ProgramRun> all)
{
    runs = std::move(all);
    return *this;
}

// Lists the files by name. Showing points.txt as bytes does not show it as records: savepoints
// asks for both, savepointsblock for the bytes alone.
ProgramStep& ProgramStep::showing(std::vector<std::string> names)
{
    shownFiles = std::move(names);
    return *this;
}

// A switch with no argument, as the flag is false by default and the records are those of
// points.txt.
ProgramStep& ProgramStep::showingRecords()
{
    recordsShown = true;
    return *this;
}

// The lines are kept as given, so each brings its own indent of two spaces, as the introducedBy()
// lines do.
ProgramStep& ProgramStep::notedBy(std::vector<std::string> lines)
{
    notes = std::move(lines);
    return *this;
}

}  // namespace suite
