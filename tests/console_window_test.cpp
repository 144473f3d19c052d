// A program started with a console window of its own, as Explorer starts one on a double
// click, asks for Enter before it ends, so that the window does not close on what it printed;
// started in a console that cmd shares, it never waits (pipes are what every other test
// gives). The test starts the program with a new console, attaches itself to that console to
// type into it and read its screen. Windows only: a Linux terminal stays open anyway.
#include "harness.h"

#if defined(_WIN32)
#include <windows.h>

#include <string>
#include <vector>

namespace suite {
namespace {

const std::string question = "Press Enter to close this window.";

std::string narrow(const std::wstring& wide)
{
    std::string bytes;
    for (const wchar_t unit : wide) {
        bytes.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    }
    return bytes;
}

HANDLE openConsole(const wchar_t* name)
{
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

// The console's lines up to its cursor, blanks at their ends taken off.
std::string screen()
{
    const HANDLE output = openConsole(L"CONOUT$");
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(output, &info);
    std::string text;
    std::vector<wchar_t> row(static_cast<std::size_t>(info.dwSize.X));
    for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
        DWORD got = 0;
        ReadConsoleOutputCharacterW(output, row.data(), static_cast<DWORD>(row.size()), COORD{0, y}, &got);
        std::string line = narrow(std::wstring(row.data(), got));
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    CloseHandle(output);
    return text;
}

// Each character as a key pressed and let go; "\r" is Enter.
void type(const std::string& keys)
{
    const HANDLE input = openConsole(L"CONIN$");
    for (const char key : keys) {
        INPUT_RECORD records[2]{};
        for (int i = 0; i < 2; ++i) {
            records[i].EventType = KEY_EVENT;
            records[i].Event.KeyEvent.bKeyDown = i == 0 ? TRUE : FALSE;
            records[i].Event.KeyEvent.wRepeatCount = 1;
            records[i].Event.KeyEvent.wVirtualKeyCode = key == '\r' ? VK_RETURN : 0;
            records[i].Event.KeyEvent.uChar.UnicodeChar = static_cast<wchar_t>(key);
        }
        DWORD written = 0;
        WriteConsoleInputW(input, records, 2, &written);
    }
    CloseHandle(input);
}

struct WindowRun {
    bool running = false;  // after what it was typed, and time to end
    std::string screen;
    bool endedAfterwards = false;  // after the last keys
};

// Starts `commandLine` in `folder` with a console of its own and attaches to that console once
// the program has looked at it (attached sooner, the test would share the console, and no
// program waits then); types `typed`, gives the program time to end, reads the screen, and
// types `last`.
WindowRun runInOwnWindow(std::wstring commandLine, const std::filesystem::path& folder,
                         const std::string& typed, const std::string& last)
{
    WindowRun run;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                       folder.c_str(), &startup, &process) == 0) {
        ADD_FAILURE() << "cannot start " << narrow(commandLine);
        return run;
    }
    WaitForSingleObject(process.hProcess, 2000);
    FreeConsole();
    if (AttachConsole(process.dwProcessId) != 0) {
        type(typed);
        WaitForSingleObject(process.hProcess, 2000);
        run.screen = screen();
        run.running = WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT;
        type(last);
        run.endedAfterwards = WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0;
        FreeConsole();
    } else {
        ADD_FAILURE() << "cannot attach to the console of " << narrow(commandLine) << ", which ended";
    }
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

std::wstring quoted(const std::filesystem::path& path)
{
    return L"\"" + path.wstring() + L"\"";
}

// The screen's last lines, the empty ones under them aside.
std::string lastLines(std::string screen, std::size_t length)
{
    screen.erase(screen.find_last_not_of('\n') + 1);
    return screen.substr(screen.size() > length ? screen.size() - length : 0);
}

// A program, what is typed into its console, and what it shows there before its end.
struct Row {
    const char* program;
    std::string typed;
    std::string shown;
};

// The program of `row` started by `command` (its quoted path after it) in a scratch folder
// that holds f.txt, as runInOwnWindow runs it, with `last` typed at the end.
WindowRun runRow(const std::wstring& command, const Row& row, const std::string& last)
{
    Scratch scratch;
    scratch.plant({{"f.txt", file("abc")}});
    return runInOwnWindow(command + quoted(programPath(row.program)), scratch.work(), row.typed, last);
}

const std::string zeros = "The coordinates: (x = 0 , y = 0 )\n";
const std::string missingPoints = zeros + zeros + zeros;

// Started alone in a console of its own, as Explorer starts it: the question follows the
// output, and the program ends at Enter.
TEST(ConsoleWindow, OwnWindowWaitsForEnter)
{
    const Row rows[] = {
        // A program that sets up no console (the point programs), and a missing points.txt shows zeros.
        {"loadpoints", "", missingPoints},
        // The second Enter, typed ahead, is dropped: the question waits for one of its own.
        {"filesize", "f.txt\r\r", "Enter the file name => f.txt\n3 Bytes\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.program);
        const WindowRun run = runRow(L"", row, "\r");
        const std::string expected = row.shown + "\n" + question;
        EXPECT_EQ(lastLines(run.screen, expected.size()), expected) << "the screen:\n" << run.screen;
        EXPECT_TRUE(run.running) << "the screen:\n" << run.screen;
        EXPECT_TRUE(run.endedAfterwards);
    }
}

// Started by cmd in its console, which the two then share: the program ends as it would
// anywhere, and cmd's prompt follows its output.
TEST(ConsoleWindow, ConsoleOfCmdNeverWaits)
{
    const Row rows[] = {
        {"loadpoints", "", missingPoints},
        {"filesize", "f.txt\r", "Enter the file name => f.txt\n3 Bytes\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.program);
        const WindowRun run = runRow(L"cmd /k ", row, "exit\r");
        EXPECT_NE(run.screen.find(row.shown), std::string::npos) << "the screen:\n" << run.screen;
        EXPECT_EQ(run.screen.find(question), std::string::npos) << "the screen:\n" << run.screen;
        const std::string prompt = lastLines(run.screen, 1);
        EXPECT_EQ(prompt, ">") << "no prompt of cmd's last; the screen:\n" << run.screen;
        EXPECT_TRUE(run.endedAfterwards);
    }
}

}  // namespace
}  // namespace suite
#endif
