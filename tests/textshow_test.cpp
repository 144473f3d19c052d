// showlines and showwords, run in a scratch folder on text files of many shapes.
#include "harness.h"
#include "messages.h"

#include <algorithm>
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
        words("missing file", {}, notFound),
        words("folder of that name", {{"demofile.txt", directory()}}, notFound),
        words("file that cannot be read", {{"demofile.txt", symlink("/proc/self/mem")}},
              opened + textNotRead + done, Platform::posix),
    };
}

INSTANTIATE_TEST_SUITE_P(Showlines, TableTest, ::testing::ValuesIn(lineCases()), tableCaseName);
INSTANTIATE_TEST_SUITE_P(Showwords, TableTest, ::testing::ValuesIn(wordCases()), tableCaseName);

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
