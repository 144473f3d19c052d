// The programs on a terminal, as at a console: prompts shown before the answers, names typed
// in any language, and UTF-8 text shown as its characters. Under Wine this is Windows' console.
#include "harness.h"
#include "suite_programs.h"

#include <string>

namespace suite {
namespace {

// The terminal runs need a POSIX host (see runOnTerminal).
#if !defined(_WIN32)
using namespace std::string_literals;

// Checks what every run on a terminal must do: show each prompt, end, and end with status 0.
void expectRanToTheEnd(const TerminalOutcome& run)
{
    EXPECT_EQ(run.missingPrompt, "") << "the prompt never showed; the screen:\n" << run.screen;
    EXPECT_FALSE(run.timedOut) << "the screen:\n" << run.screen;
    EXPECT_EQ(run.exitStatus, 0) << "the screen:\n" << run.screen;
}

TEST(Filecopy, PromptsShowBeforeTheAnswers)
{
    Scratch scratch;
    scratch.plant({{"src", file("x")}});
    const TerminalOutcome run =
        runOnTerminal("filecopy", scratch.work(),
                      {{"Enter the source file => ", "src\r"}, {"Enter the destination file => ", "dst\r"}});
    expectRanToTheEnd(run);
    EXPECT_EQ(scratch.snapshot(), (Tree{{"src", file("x")}, {"dst", file("x")}}));
}

TEST(Filesize, PromptShowsBeforeTheAnswer)
{
    Scratch scratch;
    scratch.plant({{"src", file("x")}});
    const TerminalOutcome run =
        runOnTerminal("filesize", scratch.work(), {{"Enter the file name => ", "src\r"}});
    expectRanToTheEnd(run);
    EXPECT_NE(run.screen.find("1 Bytes"), std::string::npos) << run.screen;
}

// A console hands a narrow read its text in the console's code page, not in UTF-8.
TEST(Terminal, NamesTypedInAnyLanguage)
{
    Scratch scratch;
    const std::string text = "text\r\nwith\0bytes\x1A"s;
    scratch.plant({{"café.txt", file(text)}, {"Привет мир.txt", file("12345")}, {"😀.txt", file("123")}});
    const TerminalOutcome copied = runOnTerminal("filecopy", scratch.work(),
                                                 {{"Enter the source file => ", "café.txt\r"},
                                                  {"Enter the destination file => ", "日本語 копия.txt\r"}});
    expectRanToTheEnd(copied);
    const TerminalOutcome measured =
        runOnTerminal("filesize", scratch.work(), {{"Enter the file name => ", "Привет мир.txt\r"}});
    expectRanToTheEnd(measured);
    // A character beyond the BMP is typed as a surrogate pair, two UTF-16 units.
    const TerminalOutcome measuredPair =
        runOnTerminal("filesize", scratch.work(), {{"Enter the file name => ", "😀.txt\r"}});
    expectRanToTheEnd(measuredPair);

    EXPECT_NE(measured.screen.find("5 Bytes"), std::string::npos) << measured.screen;
    EXPECT_NE(measuredPair.screen.find("3 Bytes"), std::string::npos) << measuredPair.screen;
    EXPECT_EQ(scratch.snapshot(), (Tree{{"café.txt", file(text)},
                                        {"Привет мир.txt", file("12345")},
                                        {"😀.txt", file("123")},
                                        {"日本語 копия.txt", file(text)}}));
}

// Characters beyond the BMP stay out of what is expected on the screen: Wine draws each half
// of a surrogate pair as U+FFFD on a terminal.
TEST(Terminal, Utf8TextShowsAsItsCharacters)
{
    const std::string replacement = "\xEF\xBF\xBD";  // U+FFFD, shown for bytes that are no character
    // Longer than an output buffer, with a two-byte character across the first boundary.
    const std::string longLine = "a" + repeat("é", 2100);
    Scratch scratch;
    scratch.plant({{"maxims.txt", file("café ☕ Привет 日本語\n" + longLine + "\n")},
                   {"demofile.txt", file("Grüße aus Köln")}});

    const TerminalOutcome lines = runOnTerminal("showlines", scratch.work(), {});
    expectRanToTheEnd(lines);
    EXPECT_NE(lines.screen.find("café ☕ Привет 日本語\n"), std::string::npos) << lines.screen;
    EXPECT_NE(lines.screen.find("aéééé"), std::string::npos) << lines.screen;
    EXPECT_EQ(lines.screen.find(replacement), std::string::npos) << lines.screen;

    const TerminalOutcome words = runOnTerminal("showwords", scratch.work(), {});
    expectRanToTheEnd(words);
    EXPECT_NE(words.screen.find("Grüße\naus\nKöln\n"), std::string::npos) << words.screen;
}

// A text in a one-byte code page (here 0xE9, "é" in code page 1252) is no UTF-8: on the
// console it shows in the console's code page, as its bytes always did, not as U+FFFD.
TEST(Terminal, TextThatIsNotUtf8ShowsInTheConsoleCodePage)
{
    Scratch scratch;
    scratch.plant({{"maxims.txt", file("caf\xE9 au lait\n")}});
    const TerminalOutcome lines = runOnTerminal("showlines", scratch.work(), {});
    expectRanToTheEnd(lines);
    EXPECT_EQ(lines.screen.find("\xEF\xBF\xBD"), std::string::npos) << lines.screen;
    // Wine's console has code page 437 here, where 0xE9 is the letter theta.
    const std::string shown = targetIs(Platform::windows) ? "cafΘ au lait\n" : "caf\xE9 au lait\n";
    EXPECT_NE(lines.screen.find(shown), std::string::npos) << lines.screen;
}
#endif

// The manifest makes the narrow file functions take UTF-8 names (Windows 10 1903 and later).
TEST(WindowsPrograms, CarryTheUtf8Manifest)
{
    if (!targetIs(Platform::windows)) {
        GTEST_SKIP() << "a manifest is a Windows program's";
    }
    for (const std::string& program : programNames) {
        EXPECT_NE(readAll(programPath(program)).find(">UTF-8</activeCodePage>"), std::string::npos)
            << program;
    }
}

// Explorer's Properties, Details show a program's version resource, whose texts are UTF-16.
TEST(WindowsPrograms, CarryTheirVersion)
{
    if (!targetIs(Platform::windows) || settings().library == Library::msvc) {
        GTEST_SKIP() << "the version resource is a Windows program's, built by mingw-w64";
    }
    const auto utf16 = [](const std::string& text) {
        std::string bytes;
        for (const char c : text) {
            bytes += c;
            bytes += '\0';
        }
        return bytes;
    };
    for (const std::string& program : programNames) {
        const std::string bytes = readAll(programPath(program));
        EXPECT_NE(bytes.find(utf16("OriginalFilename")), std::string::npos) << program;
        EXPECT_NE(bytes.find(utf16(program + ".exe")), std::string::npos) << program;
        EXPECT_NE(bytes.find(utf16(suiteVersion)), std::string::npos) << program;
    }
}

}  // namespace
}  // namespace suite
