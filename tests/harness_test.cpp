// The harness's own process calls, on this system: the test program runs itself as the
// program, and, started so, acts as a program that prints a variable or waits for ever, or
// leaves a process of its own running.
#include "harness.h"
#include "harness_process.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>

namespace suite {
namespace {

const char* const helperRole = "SUITE_HELPER_ROLE";
const char* const helperValue = "SUITE_HELPER_VALUE";

unsigned long currentProcess();

// The helper's process left running: it writes its number into child.pid, says so by
// `written`, then writes on to the file "late" until it is ended.
[[noreturn]] void writeOn(const std::function<void()>& written)
{
    std::ofstream("child.pid") << currentProcess() << std::flush;
    written();
    std::ofstream late("late", std::ios::binary);
    for (;;) {
        late << "late\n" << std::flush;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

#if defined(_WIN32)
unsigned long currentProcess()
{
    return GetCurrentProcessId();
}

// Starts a copy of the helper as the process left running, and returns once it has written
// child.pid: the copy sets the event whose handle it is given.
void leaveProcess(bool /*ownSession*/)
{
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE written = CreateEventW(&inherited, TRUE, FALSE, nullptr);
    SetEnvironmentVariableW(L"SUITE_HELPER_ROLE", L"write-on");
    SetEnvironmentVariableW(L"SUITE_HELPER_VALUE",
                            std::to_wstring(reinterpret_cast<std::uintptr_t>(written)).c_str());
    std::wstring line = L"\"" + harnessFile().wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started)) {
        std::exit(3);
    }
    WaitForSingleObject(written, INFINITE);
}

bool isRunning(unsigned long process)
{
    HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, process);
    const bool running = handle != nullptr && WaitForSingleObject(handle, 0) == WAIT_TIMEOUT;
    if (handle != nullptr) {
        CloseHandle(handle);
    }
    return running;
}
#else
unsigned long currentProcess()
{
    return static_cast<unsigned long>(getpid());
}

// Forks the process left running, in a session of its own where asked, and returns once it
// has written child.pid: it closes its end of a pipe then.
void leaveProcess(bool ownSession)
{
    int ends[2] = {-1, -1};
    if (pipe(ends) != 0) {
        std::exit(3);
    }
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        if (ownSession && setsid() < 0) {
            _exit(3);
        }
        writeOn([&ends] { close(ends[1]); });
    }
    close(ends[1]);
    char byte = 0;
    while (read(ends[0], &byte, 1) > 0) {
    }
}

// Whether the process runs, or has ended and not been reaped.
bool isRunning(unsigned long process)
{
    return kill(static_cast<pid_t>(process), 0) == 0;
}
#endif

// Set up before main, so that the helper runs before GoogleTest does.
const bool isHelper = [] {
    const char* role = std::getenv(helperRole);
    if (role == nullptr) {
        return false;
    }
    const char* value = std::getenv(helperValue);
    std::cout << "<" << (value != nullptr ? value : "unset") << ">" << std::endl;
    while (std::string(role) == "wait") {
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    while (std::string(role) == "flood") {
        std::cout << std::string(4096, 'x') << std::endl;
    }
    if (std::string(role) == "fill") {
        std::ofstream big("big", std::ios::binary);
        while (big << std::string(4096, 'x')) {
        }
    }
    if (std::string(role) == "leave-process" || std::string(role) == "leave-session") {
        leaveProcess(std::string(role) == "leave-session");
    }
#if defined(_WIN32)
    if (std::string(role) == "write-on" && value != nullptr) {
        const auto written = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(std::stoull(value)));
        writeOn([written] { SetEvent(written); });
    }
#endif
    if (std::string(role) == "many-files") {  // 64 MiB in files of 1 MiB, then a wait for ever
        for (int part = 0; part < 64; ++part) {
            std::ofstream(std::to_string(part), std::ios::binary) << std::string(std::size_t{1} << 20U, 'x');
        }
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }
    std::exit(0);
}();

Outcome runHelper(const std::string& role, Environment environment, std::chrono::milliseconds timeout,
                  std::uintmax_t outputLimit = RunOptions{}.outputLimit)
{
    environment.push_back({helperRole, role});
    Scratch scratch;
    RunOptions options{"", false, environment, timeout};
    options.outputLimit = outputLimit;
    return runCommand({harnessFile()}, scratch.work(), options);
}

// Names and values beyond ASCII, with blanks and an "=", reach the program as they were set.
TEST(Harness, SetsTheEnvironmentForTheProgramAlone)
{
    const std::string value = "café = ☕, Привет 😀";
    const Outcome run = runHelper("print", {{helperValue, value}}, std::chrono::milliseconds(0));
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_NE(run.out.find("<" + value + ">"), std::string::npos) << run.out;
    EXPECT_EQ(std::getenv(helperValue), nullptr) << "set in the harness too";
}

// A program still running at its time limit is stopped, and what it printed until then kept.
TEST(Harness, StopsAProgramAtItsTimeLimit)
{
    const Outcome run = runHelper("wait", {{helperValue, "waiting"}}, std::chrono::milliseconds(1500));
    EXPECT_TRUE(run.timedOut);
    EXPECT_NE(run.out.find("<waiting>"), std::string::npos) << run.out;
}

// A program that prints without end is stopped once its output passes the limit, well
// before its time limit, and no more than the limit of it is kept.
TEST(Harness, StopsAProgramWhoseOutputPassesItsLimit)
{
    const std::uintmax_t limit = 1 << 20;
    const Outcome run = runHelper("flood", {}, std::chrono::seconds(60), limit);
    EXPECT_TRUE(run.runaway);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.out.size(), limit);
}

// A program that writes a file without end is stopped where the file reaches its limit.
TEST(Harness, StopsAProgramWhoseFilePassesItsLimit)
{
    if (targetIs(Platform::windows)) {
        GTEST_SKIP() << "the limit of a file's size is POSIX's";
    }
    Scratch scratch;
    RunOptions options{"", false, {{helperRole, "fill"}}, std::chrono::seconds(60)};
    options.fileSizeLimit = 1 << 20;
    const Outcome run = runCommand({harnessFile()}, scratch.work(), options);
    EXPECT_FALSE(run.timedOut);
    EXPECT_NE(run.exitStatus, 0);
    EXPECT_EQ(std::filesystem::file_size(scratch.work() / "big"), options.fileSizeLimit);
}

#if defined(SUITE_FAULT_LIBRARY)
// The fault library loads from a folder whose path holds blanks and letters beyond ASCII,
// which LD_PRELOAD alone cannot name; a run that asks for it and whose program does not load
// it fails, so that a fault not made never passes as one withstood.
TEST(Harness, LoadsTheFaultLibraryFromAnyFolderOrFails)
{
    Scratch scratch;
    const std::filesystem::path folder = scratch.work().parent_path() / pathFromUtf8("fault library Übung");
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(SUITE_FAULT_LIBRARY, folder / "libfaults.so");
    const std::string copy = (folder / "libfaults.so").string();
    const Outcome run = runHelper("print", withFaultLibrary({{helperValue, "loaded"}}, copy), {});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_NE(run.out.find("<loaded>"), std::string::npos) << run.out;
    // A launcher that loads it and starts the program without it does not speak for the program.
    Environment helper = withFaultLibrary({{helperRole, "print"}}, copy);
    EXPECT_THROW(runCommand({"/usr/bin/env", "-u", "LD_PRELOAD", harnessFile()}, scratch.work(),
                            RunOptions{"", false, helper}),
                 FaultLibraryNotLoaded);
    std::filesystem::remove(folder / "libfaults.so");
    EXPECT_THROW(runHelper("print", withFaultLibrary({}, copy), {}), FaultLibraryNotLoaded);
}
#endif

// A program that starts another and returns leaves nothing running: the other, which writes
// on, has ended by the time the run returns, in a session of its own too.
TEST(Harness, EndsWhatTheProgramStarted)
{
    std::vector<std::string> roles = {"leave-process"};
#if !defined(_WIN32)
    roles.emplace_back("leave-session");
#endif
    for (const std::string& role : roles) {
        Scratch scratch;
        const Outcome run = runCommand({harnessFile()}, scratch.work(),
                                       RunOptions{"", false, {{helperRole, role}}, std::chrono::seconds(60)});
        EXPECT_EQ(run.exitStatus, 0) << role;
        EXPECT_FALSE(run.timedOut) << role;
        const std::string process = readAll(scratch.work() / "child.pid");
        ASSERT_FALSE(process.empty()) << role;
        EXPECT_FALSE(isRunning(std::stoul(process))) << role << ": process " << process << " runs on";
    }
}

// A program that writes file after file, each far below a file's limit, is stopped once they
// pass the folder's limit in all, well before it has written them all.
TEST(Harness, StopsAProgramWhoseFilesPassTheFolderLimit)
{
    Scratch scratch;
    RunOptions options{"", false, {{helperRole, "many-files"}}, std::chrono::seconds(60)};
    options.fileSizeLimit = std::uintmax_t{2} << 20U;
    options.folderLimit = std::uintmax_t{8} << 20U;
    const Outcome run = runCommand({harnessFile()}, scratch.work(), options);
    EXPECT_TRUE(run.filledFolder);
    EXPECT_FALSE(run.timedOut);
    EXPECT_FALSE(run.runaway);
    EXPECT_GT(diskUse(scratch.work()), options.folderLimit);
}

// A folder whose entries cannot be removed is named where removing fails, at once. Only a
// user without root meets one (POSIX: a folder without permissions); as root the harness
// tries it as the user nobody, in a child process.
TEST(Harness, NamesTheFolderItCannotRemove)
{
#if defined(_WIN32)
    GTEST_SKIP() << "a folder's permissions are POSIX's";
#else
    Scratch scratch;
    const std::filesystem::path locked = scratch.work() / "kept" / "locked";
    const auto tryIt = [&] {
        std::filesystem::create_directories(locked);
        std::ofstream(locked / "file") << "x";
        std::filesystem::permissions(locked, std::filesystem::perms::none);
        std::string said;
        try {
            removeTree(scratch.work() / "kept");
        } catch (const std::exception& error) {
            said = error.what();
        }
        std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
        return said;
    };
    const std::string expected = "cannot look into " + locked.string() + " (";
    if (geteuid() != 0) {
        EXPECT_EQ(tryIt().rfind(expected, 0), 0U) << tryIt();
        return;
    }
    constexpr uid_t nobody = 65534;
    ASSERT_EQ(chown(scratch.work().c_str(), nobody, nobody), 0);
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(nobody) != 0 || setuid(nobody) != 0) {
            _exit(3);
        }
        try {
            _exit(tryIt().rfind(expected, 0) == 0 ? 0 : 1);
        } catch (const std::exception&) {
            _exit(4);  // nobody may not enter the scratch folder, under a parent of root's alone
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 4) {
        GTEST_SKIP() << "the user nobody cannot enter " << scratch.work();
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
#endif
}

}  // namespace
}  // namespace suite
