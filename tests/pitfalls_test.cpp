// The naive programs of pitfalls/ beside the real ones: on the same input, each naive program
// shows the fault it is kept for, on the builds that have it, and the real program does not.
#include "faults.h"
#include "harness.h"
#include "messages.h"
#include "scenarios.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace suite {
namespace {

using namespace std::chrono_literals;

const std::vector<Library> everyBuild = {Library::libstdcxx, Library::libcxx, Library::mingw};
const std::vector<Library> linuxBuilds = {Library::libstdcxx, Library::libcxx};

// One pitfall on the builds that have it: the naive program's run, and the real program's on
// the same folder and input.
struct Pitfall {
    std::vector<Library> builds;
    Case naive;
    Case real;
};

// `naive` names the row and holds the input; the real program is the naive one's name up to
// its first '-'.
Pitfall pitfall(std::vector<Library> builds, Case naive, std::string realOutput, Tree realChanges = {})
{
    Case real = naive;
    real.program = naive.program.substr(0, naive.program.find('-'));
    real.output = std::move(realOutput);
    real.changes = std::move(realChanges);
    real.stillRunningAfter = {};
    real.outputRepeats = false;
    naive.program = "pitfalls/" + naive.program;
    return {std::move(builds), std::move(naive), std::move(real)};
}

// The naive program's run on the input of the scenario of its pitfall that `label` names
// (tests/scenarios.cpp, which the tour runs too): what it prints, and how it changes the folder.
Case naiveRun(std::string name, const std::string& pitfall, const std::string& label, std::string output,
              Tree changes = {})
{
    const PitfallInput& input = pitfallInput(pitfall, label);
    return {std::move(name),         pitfall,           input.before,
            typedLines(input.typed), std::move(output), std::move(changes)};
}

Case endless(Case row)
{
    row.stillRunningAfter = 500ms;
    row.outputRepeats = true;
    return row;
}

#if defined(SUITE_FAULT_LIBRARY)
// The fault of the scenario made by the library in tests/faults.c, preloaded into the
// program; the real program meets the same fault.
Case withItsFault(Case row, const std::string& pitfall)
{
    row.environment = withFaultLibrary(pitfallInput(pitfall).fault);
    return row;
}
#endif

std::vector<Pitfall> pitfalls()
{
    const Tree point = {{"point.txt", file(hex("0A 00 00 00 14 00 00 00"))}};
    const std::string threeRecords =
        hex("00 00 00 00 00 00 00 00 01 00 00 00 02 00 00 00 37 00 00 00 58 00 00 00");
    const std::string fourOldRecords =
        pitfallInput("savepoints-default-mode", "on an older points.txt").before.at("points.txt").data;
    const Tree emptied = {{"notes.txt", file("")}};
    const std::string lineEnds = pitfallInput("filecopy-text-mode").before.at("data.bin").data;
    const std::string largeBytes = pitfallInput("filecopy-same-file").before.at("notes.bin").data;
    const std::string accented = pitfallInput("filecopy-narrow-names").before.at("café.txt").data;
    std::vector<Pitfall> rows = {
        pitfall(everyBuild,
                naiveRun("eof loop, newline at the end", "showlines-eof-loop", "", "one\ntwo\n\n"),
                "one\ntwo\n"),
        // libstdc++ marks a failed read with badbit and no end of file, libc++ with the end.
        pitfall({Library::libstdcxx},
                endless(naiveRun("eof loop, read that fails, libstdc++", "showlines-eof-loop",
                                 "on a read that fails", "\n")),
                textNotRead),
        pitfall({Library::libcxx},
                naiveRun("eof loop, read that fails, libc++", "showlines-eof-loop", "on a read that fails",
                         "\n" + textNotRead),
                textNotRead),
        // The default mode, in|out, opens only a file that exists, and keeps all of its bytes.
        pitfall(everyBuild, naiveRun("default mode, no file yet", "savepoints-default-mode", "", ""), "",
                {{"points.txt", file(threeRecords)}}),
        pitfall(everyBuild,
                naiveRun("default mode, longer file", "savepoints-default-mode", "on an older points.txt", "",
                         {{"points.txt", file(threeRecords + fourOldRecords.substr(24))}}),
                "", {{"points.txt", file(threeRecords)}}),
        // << writes each coordinate as its decimal digits, with nothing between them.
        pitfall(
            everyBuild,
            naiveRun("written as text", "savepoints-formatted", "", "", {{"points.txt", file("00125588")}}),
            "", {{"points.txt", file(threeRecords)}}),
        pitfall(everyBuild,
                naiveRun("read back before the close", "pointreadback-no-close", "", pointLine(0, 0), point),
                pointLine(10, 20), point),
        // Windows text mode writes the 0A byte of 10 as 0D 0A and reads the pair back as 0A: the
        // program sees (10, 20), and a reader of the record's 8 bytes does not.
        pitfall({Library::mingw},
                naiveRun("text mode", "pointreadback-text-mode", "", pointLine(10, 20),
                         {{"point.txt", file(hex("0D 0A 00 00 00 14 00 00 00"))}}),
                pointLine(10, 20), point),
        pitfall(everyBuild,
                naiveRun("word printed as a C string", "showwords-c-string", "", opened + "ab\nef\n" + done),
                opened + std::string("ab\0cd\nef\n", 9) + done),
        pitfall(everyBuild,
                naiveRun("destination opened first", "filecopy-destination-first", "", copyPrompts + notFound,
                         emptied),
                copyPrompts + notFound),
        // The destination, once open, is the source emptied: what the first read took into the
        // source's buffer is all the copy gets, and the file keeps only that. libstdc++ fills
        // one byte less of its buffer than libc++.
        pitfall({Library::libstdcxx, Library::mingw},
                naiveRun("copy onto itself, libstdc++", "filecopy-same-file", "", copyPrompts,
                         {{"notes.bin", file(largeBytes.substr(0, copyBuffer - 1))}}),
                copyPrompts + sameFile),
        pitfall({Library::libcxx},
                naiveRun("copy onto itself, libc++", "filecopy-same-file", "", copyPrompts,
                         {{"notes.bin", file(largeBytes.substr(0, copyBuffer))}}),
                copyPrompts + sameFile),
        // Windows text mode reads a CR LF as a newline and writes a newline as CR LF, and
        // takes a Ctrl-Z byte for the end of the text.
        pitfall({Library::mingw},
                naiveRun("text mode", "filecopy-text-mode", "", copyPrompts,
                         {{"copy.bin", file(hex("61 0D 0A 62 0D 0A 63"))}}),
                copyPrompts, {{"copy.bin", file(lineEnds)}}),
        // mingw-w64's paths made from the typed names take each byte for a character, so the
        // path of café.txt names a file that is not there.
        pitfall({Library::mingw},
                naiveRun("typed names", "filecopy-narrow-names", "", copyPrompts + notFound), copyPrompts,
                {{"copy.txt", file(accented)}}),
        // >> reads the typed name up to its first blank.
        pitfall(everyBuild, naiveRun("name read as a word", "filesize-word-name", "", sizePrompt + notFound),
                sizePrompt + "10 Bytes \n"),
        // The files under /proc say they hold 0 bytes: libstdc++'s seek to the end fails there,
        // libc++'s takes the 0 for the end.
        pitfall({Library::libstdcxx},
                naiveRun("unchecked size, proc file, libstdc++", "filesize-unchecked", "",
                         sizePrompt + "-1 Bytes \n"),
                sizePrompt + noSize),
        pitfall({Library::libcxx},
                naiveRun("unchecked size, proc file, libc++", "filesize-unchecked", "",
                         sizePrompt + "0 Bytes \n"),
                sizePrompt + noSize),
        // A device that takes any seek: the end it gives is 0, with bytes still after it.
        pitfall(linuxBuilds,
                naiveRun("unchecked size, endless device", "filesize-unchecked", "on /dev/zero",
                         sizePrompt + "0 Bytes \n"),
                sizePrompt + noSize),
    };
#if defined(SUITE_FAULT_LIBRARY)
    // The first read, at byte 0, works. get() fails on the failed read at 1 MiB as at the end:
    // libstdc++'s stream catches its buffer's exception and sets badbit, libc++'s buffer
    // answers end-of-file. The copy stops there, and nothing is said.
    const std::size_t mebibyte = 1 << 20;
    const std::string bigBytes = pitfallInput("filecopy-unchecked-end").before.at("big.bin").data;
    const Tree copiedUpToTheFault = {{"copy.bin", file(bigBytes.substr(0, mebibyte))}};
    rows.push_back(pitfall(
        linuxBuilds,
        withItsFault(naiveRun("end unchecked", "filecopy-unchecked-end", "", copyPrompts, copiedUpToTheFault),
                     "filecopy-unchecked-end"),
        copyPrompts + notRead, copiedUpToTheFault));
#endif
    return rows;
}

std::ostream& operator<<(std::ostream& out, const Pitfall& row)
{
    return out << row.naive;
}

class PitfallTest : public ::testing::TestWithParam<Pitfall> {};

TEST_P(PitfallTest, Run)
{
    const Pitfall& row = GetParam();
    if (std::find(row.builds.begin(), row.builds.end(), settings().library) == row.builds.end()) {
        GTEST_SKIP() << "a pitfall of other builds";
    }
    {
        SCOPED_TRACE("the naive " + row.naive.program);
        checkCase(row.naive);
    }
    SCOPED_TRACE("the real " + row.real.program);
    checkCase(row.real);
}

std::string pitfallName(const ::testing::TestParamInfo<Pitfall>& row)
{
    return caseName(row.param.real);
}

INSTANTIATE_TEST_SUITE_P(Pitfalls, PitfallTest, ::testing::ValuesIn(pitfalls()), pitfallName);

// A sparse file takes no room on disk, so its size can pass 4 GiB in a test. An int keeps the
// low 32 bits of the size: 4 GiB and 24 bytes print as 24 bytes.
TEST(Pitfalls, SizeKeptInAnInt)
{
    Scratch scratch;
    const std::uintmax_t length = std::stoull(pitfallInput("filesize-int").before.at("big.bin").data);
    if (!plantSparseFile(scratch, "big.bin", length)) {
        GTEST_SKIP() << "this file system has no sparse files";
    }
    const Outcome naive = runProgram("pitfalls/filesize-int", scratch.work(), "big.bin\n");
    EXPECT_EQ(naive.out, consoleText(sizePrompt + "24 Bytes \n"));
    const Outcome real = runProgram("filesize", scratch.work(), "big.bin\n");
    EXPECT_EQ(real.out, consoleText(sizePrompt + "4294967320 Bytes \n"));
}

}  // namespace
}  // namespace suite
