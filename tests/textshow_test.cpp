// showlines and showwords, run in a scratch folder on text files of many shapes.
#include "faults.h"
#include "harness.h"
#include "messages.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace suite {
namespace {

// What the programs print for a text, by rules that need no knowledge of the programs:
// - showlines prints the text as it is, with a newline added when the last line has none;
// - showwords prints the text with every space turned into a newline, and a newline added
//   when the text is not empty and does not end in a space.
// Every other byte, NUL included, is printed as it is.
std::string linesRule(const std::string& text)
{
    return !text.empty() && text.back() != '\n' ? text + '\n' : text;
}

std::string wordsRule(const std::string& text)
{
    std::string printed = text;
    std::replace(printed.begin(), printed.end(), ' ', '\n');
    return !text.empty() && text.back() != ' ' ? printed + '\n' : printed;
}

// "Hi wörld, €5\n" in UTF-16LE after its byte-order mark: a NUL byte in every other place,
// and the euro sign (AC 20) has a space byte inside it. It holds no CR LF pair and no Ctrl-Z
// byte, so Windows text mode reads it unchanged.
const std::string utf16Text =
    hex("FF FE 48 00 69 00 20 00 77 00 F6 00 72 00 6C 00 64 00 2C 00 20 00 AC 20 35 00 0A 00");

Case shown(std::string program, std::string name, Tree before, std::string output, Platform only)
{
    return {std::move(name), std::move(program), std::move(before), {}, std::move(output), {}, only};
}

Case lines(std::string name, Tree before, std::string output, Platform only = Platform::any)
{
    return shown("showlines", std::move(name), std::move(before), std::move(output), only);
}

Case maxims(std::string name, std::string text, std::string output, Platform only = Platform::any)
{
    return lines(std::move(name), {{"maxims.txt", file(std::move(text))}}, std::move(output), only);
}

std::vector<Case> lineCases()
{
    const std::string longLine = repeat("a long line ", 300000);  // 3.4 MiB
    return {
        maxims("three lines", "one\ntwo\nthree\n", "one\ntwo\nthree\n"),
        maxims("no newline at the end", "one\ntwo\nthree", "one\ntwo\nthree\n"),
        maxims("empty file", "", ""),
        maxims("only a newline", "\n", "\n"),
        maxims("empty line inside", "one\n\nthree\n", "one\n\nthree\n"),
        maxims("line of megabytes", longLine + "\nshort\n", longLine + "\nshort\n"),
        maxims("blanks and tabs kept", "  two words\t\n", "  two words\t\n"),
        // Text mode on Windows turns CR LF into a newline; elsewhere the CR is part of the line.
        maxims("CR kept in the line", "one\r\ntwo\r\n", "one\r\ntwo\r\n", Platform::posix),
        maxims("CR LF read as a newline", "one\r\ntwo\r\n", "one\ntwo\n", Platform::windows),
        // Windows text mode also takes a Ctrl-Z byte for the end of the text.
        maxims("Ctrl-Z is a character", "one\ntwo\x1Athree\nfour\n", "one\ntwo\x1Athree\nfour\n",
               Platform::posix),
        maxims("Ctrl-Z ends the text", "one\ntwo\x1Athree\nfour\n", "one\ntwo\n", Platform::windows),
        // The file buffer takes bytes past the Ctrl-Z in the same refill: still the end of the text.
        maxims("Ctrl-Z ends a long text", "one\ntwo\x1A" + repeat("tail line\n", 5000), "one\ntwo\n",
               Platform::windows),
        // A FIFO is read to its end once, not looked at again: a second open would wait.
        lines("text through a FIFO", {{"maxims.txt", fifo("one\ntwo\n")}}, "one\ntwo\n", Platform::posix),
        lines("missing file", {{"other.txt", file("text\n")}}, notFound),
        lines("folder of that name", {{"maxims.txt", directory()}}, notFound),
        // The process's own memory opens but refuses a read at offset 0: the loop must end, and
        // say so, though libc++ takes the failed read for the end of the file.
        lines("file that cannot be read", {{"maxims.txt", symlink("/proc/self/mem")}}, textNotRead,
              Platform::posix),
    };
}

Case words(std::string name, Tree before, std::string output, Platform only = Platform::any)
{
    return shown("showwords", std::move(name), std::move(before), std::move(output), only);
}

Case demo(std::string name, std::string text, const std::string& printedWords, Platform only = Platform::any)
{
    return words(std::move(name), {{"demofile.txt", file(std::move(text))}}, opened + printedWords + done,
                 only);
}

std::vector<Case> wordCases()
{
    const std::string w80 = repeat("0123456789", 8);
    const std::string w81 = w80 + "x";
    const std::string w200 = repeat("abcdefghij", 20);
    const std::string w100k = repeat("z", 100000);
    return {
        demo("two words", "Hello world", "Hello\nworld\n"),
        // The newline at the end belongs to the last word.
        demo("two words and a newline", "Hello world\n", "Hello\nworld\n\n"),
        demo("empty file", "", ""),
        demo("space at the end", "Hello world ", "Hello\nworld\n"),
        demo("double and leading spaces", " one  two", "\none\n\ntwo\n"),
        demo("word spanning two lines", "one\ntwo three", "one\ntwo\nthree\n"),
        demo("tab is no separator", "one\ttwo", "one\ttwo\n"),
        demo("word of 80 characters", w80 + " next", w80 + "\nnext\n"),
        demo("word of 80 characters at the end", "first " + w80, "first\n" + w80 + "\n"),
        demo("word of 81 characters", w81 + " next", w81 + "\nnext\n"),
        demo("word of 160 characters at the end", w80 + w80, w80 + w80 + "\n"),
        demo("word of 200 characters", "first " + w200 + " next", "first\n" + w200 + "\nnext\n"),
        demo("word of 100000 characters", w100k + " " + w100k + "  end", w100k + "\n" + w100k + "\n\nend\n"),
        // A NUL byte is a character of its word like any other.
        demo("NUL alone", std::string(1, '\0'), std::string("\0\n", 2)),
        demo("NUL inside a word", std::string("ab\0cd ef", 8), std::string("ab\0cd\nef\n", 9)),
        demo("NUL after 80 characters", w80 + '\0' + "tail next", w80 + '\0' + "tail\nnext\n"),
        demo("UTF-16 text", utf16Text, wordsRule(utf16Text)),
        demo("CR kept in the word", "one\r\ntwo", "one\r\ntwo\n", Platform::posix),
        demo("CR LF read as a newline", "one\r\ntwo", "one\ntwo\n", Platform::windows),
        demo("Ctrl-Z ends a long text", "one two\x1A" + repeat("tail words ", 5000), "one\ntwo\n",
             Platform::windows),
        words("missing file", {}, notFound),
        words("folder of that name", {{"demofile.txt", directory()}}, notFound),
        words("file that cannot be read", {{"demofile.txt", symlink("/proc/self/mem")}},
              opened + textNotRead + done, Platform::posix),
    };
}

#if defined(SUITE_FAULT_LIBRARY)
// A read of the text that fails, or a second look at its end that fails or is interrupted,
// made so by the fault library in tests/faults.c, preloaded into the program; see there
// for the kinds. A read that fails is reported on every library, after what was read before
// it; the faults come where a line or a word ends, where every library has delivered the same.
Case withFault(Case row, const std::string& kind, std::size_t offset,
               const std::optional<Entry>& fileAfterwards = std::nullopt)
{
    const std::string name = row.program == "showlines" ? "maxims.txt" : "demofile.txt";
    row.only = Platform::posix;
    row.environment = readFault(name, kind, offset);
    if (fileAfterwards) {
        row.changes = {{name, *fileAfterwards}};
    }
    return row;
}

std::vector<Case> faultCases()
{
    const std::string text = "one\ntwo\nthree\n";
    const std::string procVersion = readAll("/proc/version");
    const std::string w200 = repeat("abcdefghij", 20);
    return {
        withFault(maxims("read fails after two lines", text, "one\ntwo\n" + textNotRead), "fail-once", 8),
        withFault(maxims("read fails, no second look", text, "one\ntwo\n" + textNotRead), "no-second-open",
                  8),
        withFault(demo("read fails after a word", "Hello world again", "Hello\n" + textNotRead), "fail-once",
                  6),
        // The line of a long word whose first pieces were printed is ended before the message.
        withFault(demo("read fails inside a long word", "first " + w200 + " next",
                       "first\n" + w200.substr(0, 100) + "\n" + textNotRead),
                  "fail-once", 6 + 100),
        // A text read to its end is never reported as failed.
        withFault(maxims("second look interrupted", text, text), "interrupt-confirm", 0),
        withFault(demo("second look interrupted", "Hello world", "Hello\nworld\n"), "interrupt-confirm", 0),
        withFault(maxims("second look at an empty text interrupted", "", ""), "interrupt-confirm", 0),
        // The files under /proc say they hold 0 bytes, and the system makes their text anew at
        // each reading, so a second look may find more: the end the reads met stands.
        withFault(lines("proc file longer at a second look", {{"maxims.txt", symlink("/proc/version")}},
                        linesRule(procVersion)),
                  "longer-second-look", 0),
        withFault(words("proc file longer at a second look", {{"demofile.txt", symlink("/proc/version")}},
                        opened + wordsRule(procVersion) + done),
                  "longer-second-look", 0),
        // A text that changes once its reads have met its end, as a log that another program
        // writes to, or a file an editor saves over: shown as it was read, and nothing is said,
        // as cat says nothing.
        withFault(maxims("text appended to meanwhile", text, text), "append-at-end", 0,
                  file(text + grownText)),
        withFault(maxims("text saved over meanwhile", text, text), "replace-at-end", 0,
                  file(text + grownText)),
        withFault(demo("text appended to meanwhile", "Hello world", "Hello\nworld\n"), "append-at-end", 0,
                  file("Hello world" + grownText)),
        withFault(demo("text saved over meanwhile", "Hello world", "Hello\nworld\n"), "replace-at-end", 0,
                  file("Hello world" + grownText)),
        // Reads that end short, and a FIFO under the name by the second look at that end: it is
        // opened without waiting, is another file, and the end stands as the reads found it.
        withFault(maxims("name taken by a FIFO", text, "one\ntwo\n"), "fifo-at-end", 8, fifo()),
        withFault(demo("name taken by a FIFO", "Hello world again", "Hello\n"), "fifo-at-end", 6, fifo()),
    };
}
#endif

INSTANTIATE_TEST_SUITE_P(Showlines, TableTest, ::testing::ValuesIn(lineCases()), tableCaseName);
INSTANTIATE_TEST_SUITE_P(Showwords, TableTest, ::testing::ValuesIn(wordCases()), tableCaseName);
#if defined(SUITE_FAULT_LIBRARY)
INSTANTIATE_TEST_SUITE_P(TextDisplayFaults, TableTest, ::testing::ValuesIn(faultCases()), tableCaseName);
#endif

#if !defined(_WIN32)
// Once standard output can no longer be written, nothing more is read: with a text that
// never ends (/dev/urandom), a program that read on would never end. The output is a full
// disk (/dev/full), or a pipe whose reader has gone, with SIGPIPE ignored.
TEST(TextDisplay, StopsOnceOutputIsGone)
{
    if (!targetIs(Platform::posix)) {
        GTEST_SKIP() << "no /dev/full and no SIGPIPE on Windows";
    }
    for (const char* program : {"showlines", "showwords"}) {
        for (const StandardOutput output : {StandardOutput::full, StandardOutput::closedPipe}) {
            SCOPED_TRACE(std::string(program) +
                         (output == StandardOutput::full ? " to /dev/full" : " to a closed pipe"));
            Scratch scratch;
            scratch.plant(
                {{"maxims.txt", symlink("/dev/urandom")}, {"demofile.txt", symlink("/dev/urandom")}});
            RunOptions options;
            options.standardOutput = output;
            const Outcome run = runProgram(program, scratch.work(), options);
            EXPECT_FALSE(run.timedOut) << program << " did not end";
            EXPECT_EQ(run.exitStatus, 0);
            EXPECT_EQ(run.err, "");
        }
    }
}

// Standard output that is the very file shown, in any of its forms: the text would grow as
// fast as it is read (`>>`), or be written over as it is read (`1<>`). Not a byte goes into
// it: the refusal goes to standard error, as cat's does, and nowhere when standard error is
// the text too. With `>` the shell has emptied the text before the program starts. A closed
// standard output, whose descriptor the text's own open then takes, is no output into the
// text: the program goes on, and nothing can be written. Output to another file or a pipe is
// every other test. Windows programs cannot tell under Wine, whose inherited standard output
// has no file ID.
TEST(TextDisplay, WritesNothingIntoTheFileShown)
{
    if (!targetIs(Platform::posix)) {
        GTEST_SKIP() << "under Wine the programs cannot tell which file an inherited standard output is";
    }
    const std::string text = "one two\nthree\n";
    struct Form {
        const char* name;
        Tree others;  // planted beside the text, which is TEXT until the program's own name is known
        std::string outputTo;  // TEXT: the text itself
        OutputOpening opening;
        Tree changes;
        std::string err;
        bool errorsToOutput = false;
        StandardOutput output = StandardOutput::captured;
    };
    const std::string theText = "TEXT";
    const Form forms[] = {
        {">> the text", {}, theText, OutputOpening::append, {}, selfOutput},
        {"1<> the text", {}, theText, OutputOpening::readWrite, {}, selfOutput},
        {"> the text", {}, theText, OutputOpening::truncate, {{theText, file("")}}, selfOutput},
        {"1<> a hard link to the text",
         {{"link", hardlink(theText)}},
         "link",
         OutputOpening::readWrite,
         {},
         selfOutput},
        {"1<> a symbolic link to the text",
         {{"link", symlink(theText)}},
         "link",
         OutputOpening::readWrite,
         {},
         selfOutput},
        {"1<> the text, 2>&1", {}, theText, OutputOpening::readWrite, {}, "", true},
        {"standard output closed", {}, "", OutputOpening::append, {}, "", false, StandardOutput::closed},
    };
    for (const char* program : {"showlines", "showwords"}) {
        const std::string name = std::string(program) == "showlines" ? "maxims.txt" : "demofile.txt";
        const auto named = [&name, &theText](const std::string& given) {
            return given == theText ? name : given;
        };
        for (const Form& form : forms) {
            SCOPED_TRACE(std::string(program) + ", " + form.name);
            Tree before{{name, file(text)}};
            for (const auto& [other, entry] : form.others) {
                Entry planted = entry;
                planted.data = named(planted.data);
                before[other] = planted;
            }
            Tree changes;
            for (const auto& [changed, entry] : form.changes) {
                changes[named(changed)] = entry;
            }
            Scratch scratch;
            scratch.plant(before);
            RunOptions options;
            options.outputTo = named(form.outputTo);
            options.outputOpening = form.opening;
            options.errorsToOutput = form.errorsToOutput;
            options.standardOutput = form.output;
            options.timeout = std::chrono::seconds(settings().launcher.empty() ? 10 : 60);
            const Outcome run = runProgram(program, scratch.work(), options);
            EXPECT_FALSE(run.timedOut) << program << " did not end";
            EXPECT_EQ(run.exitStatus, 0);
            EXPECT_EQ(run.err, form.err);
            const Tree after = scratch.snapshot();
            const Tree wanted = Scratch::expected(before, changes);
            EXPECT_TRUE(after == wanted)
                << name << ": " << firstDifference(readAll(scratch.work() / name), text);
        }
    }
}

// The text a link to /proc/self/fd/1, which is the program's own standard output: opened,
// it is the output file itself, which keeps every byte.
TEST(TextDisplay, WritesNothingIntoItsOwnOutputReachedThroughProc)
{
    if (!targetIs(Platform::posix) || !std::filesystem::exists("/proc/self/fd/1")) {
        GTEST_SKIP() << "no /proc/self/fd here";
    }
    const std::string text = "one two\nthree\n";
    for (const char* program : {"showlines", "showwords"}) {
        const std::string name = std::string(program) == "showlines" ? "maxims.txt" : "demofile.txt";
        SCOPED_TRACE(program);
        Scratch scratch;
        const Tree before{{name, symlink("/proc/self/fd/1")}, {"out.txt", file(text)}};
        scratch.plant(before);
        RunOptions options;
        options.outputTo = "out.txt";
        options.outputOpening = OutputOpening::readWrite;
        const Outcome run = runProgram(program, scratch.work(), options);
        EXPECT_FALSE(run.timedOut) << program << " did not end";
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.err, selfOutput);
        EXPECT_TRUE(scratch.snapshot() == before)
            << firstDifference(readAll(scratch.work() / "out.txt"), text);
    }
}

// A line too long for the memory the program may have counts as a read that failed: the
// lines before it are printed, then the message. The long line is a sparse file's hole, 256
// MiB of NUL bytes that take no room on disk. A launcher such as valgrind, or
// AddressSanitizer, needs more address space than the limit leaves.
TEST(Showlines, LineTooLongForMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    const bool addressSanitizer = true;
#elif defined(__has_feature)
    const bool addressSanitizer = __has_feature(address_sanitizer);
#else
    const bool addressSanitizer = false;
#endif
    if (!targetIs(Platform::posix) || !settings().launcher.empty() || addressSanitizer) {
        GTEST_SKIP() << "no memory limit here";
    }
    Scratch scratch;
    if (!plantSparseFile(scratch, "maxims.txt", 256 << 20)) {
        GTEST_SKIP() << "this file system has no sparse files";
    }
    {
        std::fstream start(scratch.work() / "maxims.txt", std::ios::in | std::ios::out | std::ios::binary);
        start << "one\ntwo\n";
    }
    RunOptions options;
    options.memoryLimit = 64 << 20;
    const Outcome run = runProgram("showlines", scratch.work(), options);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "one\ntwo\n" + textNotRead);
    EXPECT_EQ(run.err, "");
}
#endif

// Texts made of short and long words, spaces, newlines and NUL bytes, checked against
// linesRule and wordsRule.
TEST(TextDisplay, GeneratedTextsFollowTheRules)
{
    std::mt19937 generator(4242);
    const std::string pieces[] = {
        "a", "bc", " ", " ", "\n", std::string(1, '\0'), repeat("w", 79), repeat("l", 97)};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    for (int round = 0; round < 40; ++round) {
        std::string text;
        const int count = round % 10 * 3;
        for (int i = 0; i < count; ++i) {
            text += pieces[pick(generator)];
        }

        Scratch scratch;
        scratch.plant({{"maxims.txt", file(text)}, {"demofile.txt", file(text)}});
        const Outcome shownLines = runProgram("showlines", scratch.work());
        const Outcome shownWords = runProgram("showwords", scratch.work());
        const std::string wantedLines = consoleText(linesRule(text));
        const std::string wantedWords = consoleText(opened + wordsRule(text).append(done));
        EXPECT_TRUE(shownLines.out == wantedLines)
            << ::testing::PrintToString(text) << ": " << firstDifference(shownLines.out, wantedLines);
        EXPECT_TRUE(shownWords.out == wantedWords)
            << ::testing::PrintToString(text) << ": " << firstDifference(shownWords.out, wantedWords);
        for (const Outcome* outcome : {&shownLines, &shownWords}) {
            EXPECT_FALSE(outcome->timedOut);
            EXPECT_EQ(outcome->exitStatus, 0);
            EXPECT_EQ(outcome->err, "");
        }
    }
}

}  // namespace
}  // namespace suite
