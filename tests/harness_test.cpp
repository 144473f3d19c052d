// The harness's own process calls, on this system: the test program runs itself as the
// program, and, started so, acts as a program that prints a variable or waits for ever.
#include "harness.h"
#include "harness_process.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>

namespace suite {
namespace {

const char* const helperRole = "SUITE_HELPER_ROLE";
const char* const helperValue = "SUITE_HELPER_VALUE";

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
// which LD_PRELOAD alone cannot name; a run that asks for it and does not load it fails, so
// that a fault not made never passes as one withstood.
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
    std::filesystem::remove(folder / "libfaults.so");
    EXPECT_THROW(runHelper("print", withFaultLibrary({}, copy), {}), std::runtime_error);
}
#endif

}  // namespace
}  // namespace suite
