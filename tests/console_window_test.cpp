// A program started with a console window of its own, as Explorer starts one on a double
// click, asks for Enter before it ends, so that the window does not close on what it printed;
// started in a console that cmd shares, it never waits (pipes are what every other test
// gives). The test starts the program with a new console, attaches itself to that console to
// type into it and read its screen. Windows only: a Linux terminal stays open anyway.
#include "harness.h"

#if defined(_WIN32)
#include <windows.h>

#include <chrono>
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

// Each character as a key pressed and let go; "\r" is Enter. All the keys go into the input
// in one write, so that the program reads none of them before the last is there: one typed
// ahead is then in the input before the program asks its question.
void type(const std::string& keys)
{
    std::vector<INPUT_RECORD> records;
    for (const char key : keys) {
        for (const BOOL down : {TRUE, FALSE}) {
            INPUT_RECORD record{};
            record.EventType = KEY_EVENT;
            record.Event.KeyEvent.bKeyDown = down;
            record.Event.KeyEvent.wRepeatCount = 1;
            record.Event.KeyEvent.wVirtualKeyCode = key == '\r' ? VK_RETURN : 0;
            record.Event.KeyEvent.uChar.UnicodeChar = static_cast<wchar_t>(key);
            records.push_back(record);
        }
    }
    const HANDLE input = openConsole(L"CONIN$");
    DWORD written = 0;
    if (!records.empty() &&
        (WriteConsoleInputW(input, records.data(), static_cast<DWORD>(records.size()), &written) == 0 ||
         written != records.size())) {
        ADD_FAILURE() << "cannot type " << keys.size() << " keys into the console";
    }
    CloseHandle(input);
}

// Whether the screen shows `wanted`, waiting until it does, the process has ended, or the
// settings' time limit has passed; `seen` is the screen then.
bool waitToShow(HANDLE process, const std::string& wanted, std::string& seen)
{
    const auto deadline = std::chrono::steady_clock::now() + settings().timeout;
    // A console tells no one when its screen changes: the screen is read again each 20 ms,
    // and at once when the process ends.
    for (bool ended = false;; ended = WaitForSingleObject(process, 20) == WAIT_OBJECT_0) {
        seen = screen();
        if (seen.find(wanted) != std::string::npos) {
            return true;
        }
        if (ended || std::chrono::steady_clock::now() > deadline) {
            return false;
        }
    }
}

// A program, the prompt it shows before it reads (if it reads), what is typed then, and what
// it shows in its console before its end.
struct Row {
    const char* program;
    std::string prompt;
    std::string typed;
    std::string shown;
};

struct WindowRun {
    bool showedAll = false;  // the screen came to show all it should before the last keys
    bool running = false;  // a moment after that, before the last keys
    std::string screen;
    bool endedAfterwards = false;  // after the last keys
};

// Starts `commandLine` in `folder` with a console of its own and attaches to that console
// after `lookedAt`, by when the program should have looked at it (attached sooner, the test
// shares the console, and no program waits then). Waits for the row's prompt, types its keys,
// waits for the screen to show `awaited` after them, looks whether the program is still
// running a moment later, and types `last`.
WindowRun runInOwnWindow(std::wstring commandLine, const std::filesystem::path& folder, const Row& row,
                         const std::string& awaited, const std::string& last,
                         std::chrono::milliseconds lookedAt)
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
    WaitForSingleObject(process.hProcess, static_cast<DWORD>(lookedAt.count()));
    FreeConsole();
    // The console may not be there yet to attach to, just after the start.
    const auto deadline = std::chrono::steady_clock::now() + settings().timeout;
    bool attached = AttachConsole(process.dwProcessId) != 0;
    while (!attached && WaitForSingleObject(process.hProcess, 20) == WAIT_TIMEOUT &&
           std::chrono::steady_clock::now() < deadline) {
        attached = AttachConsole(process.dwProcessId) != 0;
    }
    if (attached) {
        if (row.prompt.empty() || waitToShow(process.hProcess, row.prompt, run.screen)) {
            type(row.typed);
            run.showedAll = waitToShow(process.hProcess, awaited, run.screen);
        }
        // A program that wrongly ends on its own has ended by then, as nothing is left for
        // it to wait on; one that waits is still there however late this looks.
        run.running = WaitForSingleObject(process.hProcess, 500) == WAIT_TIMEOUT;
        type(last);
        const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(settings().timeout);
        run.endedAfterwards =
            WaitForSingleObject(process.hProcess, static_cast<DWORD>(limit.count())) == WAIT_OBJECT_0;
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

// The program of `row` started by `command` (its quoted path after it) in a scratch folder
// that holds f.txt, as runInOwnWindow runs it, with `last` typed at the end.
WindowRun runRow(const std::wstring& command, const Row& row, const std::string& awaited,
                 const std::string& last, std::chrono::milliseconds lookedAt)
{
    Scratch scratch;
    scratch.plant({{"f.txt", file("abc")}});
    return runInOwnWindow(command + quoted(programPath(row.program)), scratch.work(), row, awaited, last,
                          lookedAt);
}

const std::string zeros = "The coordinates: (x = 0 , y = 0 )\n";
const std::string missingPoints = zeros + zeros + zeros;
const std::string namePrompt = "Enter the file name =>";

// Started alone in a console of its own, as Explorer starts it: the question follows the
// output, and the program ends at Enter. A run whose question never showed is run again,
// attached later: attached before the program looked at its console, it was not alone there.
TEST(ConsoleWindow, OwnWindowWaitsForEnter)
{
    const Row rows[] = {
        // A program that sets up no console (the point programs), and a missing points.txt shows zeros.
        {"loadpoints", "", "", missingPoints},
        // The second Enter, typed ahead, is dropped: the question waits for one of its own.
        {"filesize", namePrompt, "f.txt\r\r", "Enter the file name => f.txt\n3 Bytes\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.program);
        WindowRun run;
        for (auto lookedAt = std::chrono::milliseconds(1000);; lookedAt *= 2) {
            run = runRow(L"", row, question, "\r", lookedAt);
            if (run.showedAll || lookedAt >= settings().timeout / 4) {
                break;
            }
        }
        const std::string expected = row.shown + "\n" + question;
        EXPECT_EQ(lastLines(run.screen, expected.size()), expected) << "the screen:\n" << run.screen;
        EXPECT_TRUE(run.running) << "it ended before the last Enter; the screen:\n" << run.screen;
        EXPECT_TRUE(run.endedAfterwards);
    }
}

// Started by cmd in its console, which the two then share: the program ends as it would
// anywhere, and cmd's prompt follows its output.
TEST(ConsoleWindow, ConsoleOfCmdNeverWaits)
{
    const Row rows[] = {
        {"loadpoints", "", "", missingPoints},
        {"filesize", namePrompt, "f.txt\r", "Enter the file name => f.txt\n3 Bytes\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.program);
        // cmd's prompt, the folder work and ">", once the program has ended.
        const WindowRun run = runRow(L"cmd /k ", row, "work>\n", "exit\r", std::chrono::milliseconds(0));
        EXPECT_TRUE(run.showedAll) << "the screen:\n" << run.screen;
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
