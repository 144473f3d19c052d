// The table of scenarios: see scenarios.h.
#include "scenarios.h"

#include "copy_files.h"

#include <map>
#include <stdexcept>
#include <utility>

namespace suite {

const std::vector<PitfallScenario>& pitfallScenarios()
{
    using namespace std::chrono_literals;
    static const std::vector<PitfallScenario> table = [] {
        // Half as long again as filecopy's buffer, which its first read fills.
        const std::string large = repeat("0123456789abcdef", copyBufferSize * 3 / 2 / 16);
        const std::string mebibyteAndMore = repeat("0123456789abcde\n", ((1 << 20) + 4096) / 16);
        return std::vector<PitfallScenario>{
            {"showlines-eof-loop",
             "A loop on while (!file.eof()) { std::getline(file, line); ... }",
             {},
             "",
             "",
             {{"",
               "newline",
               {"  A file that ends in a newline:"},
               {{"maxims.txt", file("one\ntwo\n")}},
               {},
               "said"},
              // The process's own memory opens but refuses a read at offset 0.
              {"on a read that fails",
               "failed-read",
               {"  A file that opens but cannot be read: maxims.txt is a link to /proc/self/mem, the",
                "  process's own memory, which refuses a read at offset 0:"},
               {{"maxims.txt", symlink("/proc/self/mem")}},
               {},
               "said",
               1s}}},
            {"savepoints-default-mode",
             "points.txt opened in std::fstream's default mode, in|out: std::fstream file(\"points.txt\")",
             {},
             "",
             "",
             {{"", "no-file", {"  With no points.txt yet:"}, {}, {}, "points.txt"},
              {"on an older points.txt",
               "longer-file",
               {"  With an older points.txt of four records, each (9, 9):"},
               {{"points.txt", file(repeat(hex("09 00 00 00"), 8))}},
               {},
               "points.txt"}}},
            {"savepoints-formatted",
             "Each point written with <<, as text: file << point.x << point.y;",
             {},
             "",
             "",
             {{"",
               "",
               {},
               {},
               {},
               "points.txt",
               60s,
               {},
               "points.txt",
               "  Each points.txt read back by loadpoints:"}}},
            {"pointreadback-no-close",
             "The point read back through a second stream before output.close()",
             {},
             "",
             "",
             {{"", "", {}, {}, {}, "said"}}},
            {"pointreadback-text-mode",
             "The point written and read back in text mode: std::ios::out, std::ios::in",
             {},
             "Windows",
             "text mode there writes each 0A byte as 0D 0A",
             {{"",
               "",
               {},
               {},
               {},
               "point.txt",
               60s,
               {},
               "point.txt",
               "  Each point.txt read as binary records, by loadpoints on a copy named points.txt:"}}},
            {"showwords-c-string",
             "A word printed as a C string: std::cout << word",
             {"  (a NUL byte is shown as ^@)"},
             "",
             "",
             {{"", "", {}, {{"demofile.txt", file(std::string("ab\0cd ef", 8))}}, {}, "said"}}},
            {"filecopy-destination-first",
             "The destination opened before the source is checked",
             {},
             "",
             "",
             {{"",
               "",
               {},
               {{"notes.txt", file("my notes\r\n")}},
               {"missing.txt", "notes.txt"},
               "notes.txt"}}},
            {"filecopy-same-file",
             "A copy with no check that the destination is the source",
             {},
             "",
             "",
             {{"", "", {}, {{"notes.bin", file(large)}}, {"notes.bin", "./notes.bin"}, "notes.bin"}}},
            {"filecopy-text-mode",
             "A copy with both files in text mode: std::ios::in, std::ios::out",
             {"  data.bin holds a lone LF (0A), a CR LF (0D 0A) and a Ctrl-Z byte (1A) with more after it"},
             "Windows",
             "text mode there changes line ends and stops at a Ctrl-Z byte",
             {{"",
               "",
               {},
               {{"data.bin", file(hex("61 0A 62 0D 0A 63 1A 64 0A"))}},
               {"data.bin", "copy.bin"},
               "copy.bin"}}},
            {"filecopy-narrow-names",
             "The typed names made paths as they are: const std::filesystem::path sourcePath = sourceName;",
             {"  café.txt, which is there, copied to copy.txt"},
             "Windows",
             "a path made there from a typed name's bytes names another file",
             {{"",
               "",
               {},
               {{"café.txt", file("Measure twice, write once.\n")}},
               {"café.txt", "copy.txt"},
               "said"}}},
            // The fault library fails the read at 1 MiB once, as a bad sector would.
            {"filecopy-unchecked-end",
             "A copy loop of get() and put() that never asks why it ended: no check after the loop",
             {"  big.bin, of 1 MiB and 4 KiB, whose read fails once at 1 MiB, as a bad sector would make it;",
              "  the fault library (tests/faults.c), loaded into each program, fails that read"},
             "",
             "",
             {{"",
               "",
               {},
               {{"big.bin", file(mebibyteAndMore)}},
               {"big.bin", "copy.bin"},
               "said",
               60s,
               {{"FAULT_FILE", "big.bin"},
                {"FAULT_KIND", "fail-once"},
                {"FAULT_OFFSET", std::to_string(1 << 20)}}}}},
            {"filesize-word-name",
             "The typed name read with >>: std::cin >> name;",
             {},
             "",
             "",
             {{"", "", {}, {{"my notes.txt", file("0123456789")}}, {"my notes.txt"}, "said"}}},
            {"filesize-int",
             "A file size kept in an int: const int size = static_cast<int>(file.tellg());",
             {"  big.bin is a sparse file of 4 GiB and 24 bytes"},
             "",
             "",
             {{"", "", {}, {{"big.bin", sparse((std::uintmax_t{4} << 30U) + 24)}}, {"big.bin"}, "said"}}},
            // Wine reaches Linux's files through its drive Z:, so the Windows programs open these too.
            {"filesize-unchecked",
             "A size printed as tellg() gives it, with no check",
             {},
             "",
             "",
             {{"",
               "proc",
               {"  /proc/cpuinfo, which the system makes as it is read:"},
               {},
               {"/proc/cpuinfo"},
               "said"},
              {"on /dev/zero",
               "device",
               {"  /dev/zero, a device that takes any seek and never ends:"},
               {},
               {"/dev/zero"},
               "said"}}},
        };
    }();
    return table;
}

const PitfallInput& pitfallInput(const std::string& pitfall, const std::string& label)
{
    for (const PitfallScenario& scenario : pitfallScenarios()) {
        for (const PitfallInput& input : scenario.inputs) {
            if (scenario.pitfall == pitfall && input.label == label) {
                return input;
            }
        }
    }
    throw std::runtime_error("no scenario of the pitfall " + pitfall + " is labelled \"" + label + "\"");
}

namespace {

// An exercise's row: its label, the files before and what is typed.
PitfallInput row(std::string label, Tree before, std::vector<std::string> typed = {})
{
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
    PitfallInput input = row(std::move(label), std::move(before), std::move(typed));
    input.inputKeptOpen = true;
    return input;
}

}  // namespace

const std::vector<PitfallInput>& exerciseRows(const std::string& program)
{
    static const std::map<std::string, std::vector<PitfallInput>> table = [] {
        // A word of 170 bytes, read in pieces of 80, with a NUL byte in each of its first two.
        const std::string longWord =
            "aaaaa" + std::string(1, '\0') + repeat("b", 94) + std::string(1, '\0') + repeat("c", 69);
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
                  {{"memory", symlink("/proc/self/mem")}, {"notes.txt", notes}}, {"memory", "notes.txt"}),
              row("an empty source", {{"empty.txt", file("")}}, {"empty.txt", "copy.txt"}),
              row("a destination that is there, longer than the source",
                  {{"notes.txt", notes}, {"old.txt", file(repeat("older text\n", 8))}},
                  {"notes.txt", "old.txt"})}},
        };
    }();
    static const std::vector<PitfallInput> none;
    const auto found = table.find(program);
    return found == table.end() ? none : found->second;
}

const std::vector<WriteExercise>& writeExercises()
{
    static const std::vector<WriteExercise> table = [] {
        // (1, 2) and (55, 88) as records; the 0A byte of the next point, (10, 20), is a line end.
        const std::string twoRecords = hex("01 00 00 00 02 00 00 00 37 00 00 00 58 00 00 00");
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
                  {{"notes.txt", symlink("/dev/full")}}, {"Buy milk."})}},
        };
    }();
    return table;
}

const std::vector<ProgramStep>& programSteps()
{
    static const std::vector<ProgramStep> table = {
        {"savepoints", {}, "", {{}}, {"points.txt"}, true},
        {"loadpoints", {}, "savepoints", {{}}},
        {"savepointsblock", {}, "", {{}}, {"points.txt"}},
        {"loadpointsblock", {}, "savepointsblock", {{}}},
        {"pointreadback", {}, "", {{}}, {"point.txt"}},
        {"showlines", {"maxims.txt"}, "", {{}}},
        {"showwords",
         {"demofile.txt"},
         "",
         {{}},
         {},
         false,
         {"  One word a line: only a space ends a word, so \"space,\\nso\" and \"word.\\n\" each print on "
          "two lines."}},
        {"filesize", {"maxims.txt"}, "", {{{"maxims.txt"}}, {{"missing.txt"}}}},
        {"filecopy",
         {"maxims.txt"},
         "",
         {{{"maxims.txt", "copy of maxims.txt"}, {"maxims.txt", "copy of maxims.txt"}},
          {{"missing.txt", "copy.txt"}, {}, "copy.txt"}}},
    };
    return table;
}

std::string typedLines(const std::vector<std::string>& typed)
{
    std::string input;
    for (const std::string& line : typed) {
        input += line + "\n";
    }
    return input;
}

}  // namespace suite
