// filecopy with a destination that is a symbolic link: written through to a file, refused where
// it leads nowhere, and never the source, whenever the link is put there. Its own test program, so that the
// run of the Windows programs under Wine from a POSIX harness, which can plant links, takes it with the
// terminal tests.
#include "faults.h"
#include "harness.h"
#include "harness_process.h"
#include "messages.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#if defined(SUITE_FAULT_LIBRARY)
#include <cerrno>
#include <cstddef>
#include <cstdlib>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace suite {
namespace {

Case copyOnto(std::string name, Tree before, const std::string& output, Tree changes, Platform only)
{
    return {std::move(name),    "filecopy", std::move(before), "src\ndst\n", copyPrompts + output,
            std::move(changes), only};
}

// A destination that is a symbolic link to nowhere would have the copy made wherever it
// points, perhaps in a folder of another user's choosing: refused, and nothing made. A link to
// an existing file is written through, as cp does.
std::vector<Case> linkCases(Platform only)
{
    const std::string data = "data\r\n";
    return {
        copyOnto("link to nowhere as destination",
                 {{"src", file(data)}, {"victim", directory()}, {"dst", symlink("victim/planted")}},
                 notWritten, {}, only),
        copyOnto("link to a link to nowhere as destination",
                 {{"src", file(data)}, {"dst", symlink("hop")}, {"hop", symlink("missing")}}, notWritten, {},
                 only),
        copyOnto("link to a file as destination",
                 {{"src", file(data)}, {"old", file(repeat("old ", 9))}, {"dst", symlink("old")}}, "",
                 {{"old", file(data)}}, only),
    };
}

INSTANTIATE_TEST_SUITE_P(FilecopyLinks, TableTest, ::testing::ValuesIn(linkCases(Platform::posix)),
                         tableCaseName);

// On Windows mingw-w64's is_symlink says false for every link; the exclusive create that makes
// a new destination fails on a link to nowhere all the same, and makes nothing. The links are
// the scratch folder's own, which a POSIX harness plants for the Windows programs under Wine
// (the windows-tests run); a harness built for Windows cannot make one under Wine.
TEST(Filecopy, LinkToNowhereRefusedOnWindows)
{
    if (!targetIs(Platform::windows)) {
        GTEST_SKIP() << "the table above runs the same rows here";
    }
    Scratch probe;
    std::error_code refused;
    std::filesystem::create_symlink("nowhere", probe.work() / "link", refused);
    if (refused) {
        GTEST_SKIP() << "this harness cannot make a symbolic link: " << refused.message();
    }
    for (const Case& row : linkCases(Platform::any)) {
        SCOPED_TRACE(row.name);
        checkCase(row);
    }
}

#if defined(SUITE_FAULT_LIBRARY)
// Ends the Wine server of the prefix `prefix`, and waits until it has ended.
void endWineServer(const std::filesystem::path& prefix)
{
    for (const char* what : {"-k", "-w"}) {
        const pid_t child = fork();
        if (child == 0) {
            setenv("WINEPREFIX", prefix.c_str(), 1);
            execlp("wineserver", "wineserver", what, static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

// A Wine server of a prefix of its own, ended with the test, whatever the test's end.
struct OwnWineServer {
    std::filesystem::path prefix;
    ~OwnWineServer()
    {
        if (!prefix.empty()) {
            endWineServer(prefix);
        }
    }
};

// The settings of a run, as the lines NAME=VALUE of FAULT_SETTINGS's file, put in place in
// one rename, so that the library never reads half of them.
void writeFaultSettings(const std::filesystem::path& file, const Environment& settings)
{
    std::string lines;
    for (const auto& [name, value] : settings) {
        lines.append(name).append("=").append(value).append("\n");
    }
    std::filesystem::path written = file;
    written += ".new";
    writeAll(written, lines);
    std::filesystem::rename(written, file);
}

// The lines of the fault library's report that are about the run `run`, each without its
// "run N: " head.
std::vector<std::string> reportOfRun(const std::filesystem::path& report, int run)
{
    const std::string head = "run " + std::to_string(run) + ": ";
    std::vector<std::string> lines;
    const std::string text = std::filesystem::exists(report) ? readAll(report) : std::string();
    for (std::size_t start = 0, end = 0; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end;
        if (text.compare(start, head.size(), head) == 0) {
            lines.push_back(text.substr(start + head.size(), end - start - head.size()));
        }
    }
    return lines;
}

// The destination's name given to a link to the source, by another program, at each moment of
// the copy's opens in turn (swap-at-open in tests/faults.c): before the same-file check, between
// it and the hold, between the hold and the stream's open, after that open, and past the last.
// At no moment may the source change: the copy is refused, with the same-file message or the
// write message, or made whole into the file the name led to. A destination that is none and
// one that is a file; a source longer than a buffer, whose first refill an emptied source keeps.
// The library's report shows each run's opens counted by the process that makes them and the
// swap made at the run's moment, at every moment up to the last open's, and none after it.
// The Windows programs run under Wine (the windows-tests run), whose server makes every file's
// open: so the fault library steps into the server of a prefix of this test's own, which
// takes each run's settings from a file that the test rewrites, and lasts for all the runs.
TEST(Filecopy, SourceKeptWheneverTheDestinationBecomesALinkToIt)
{
    namespace fs = std::filesystem;
    const bool underWine = targetIs(Platform::windows);
    const std::vector<std::string>& launcher = settings().launcher;
    if (underWine && (launcher.empty() || fs::path(launcher.front()).filename() != "wine-run")) {
        GTEST_SKIP() << "the Windows programs run under no scripts/wine-run here";
    }
    Scratch faultsHome;
    const fs::path settingsFile = faultsHome.work() / "settings";
    const fs::path report = faultsHome.work() / "report";
    Environment faults{{"FAULT_SETTINGS", settingsFile.string()}};
    OwnWineServer server;
    if (underWine) {
        server.prefix = faultsHome.work() / "wine";
        faults.emplace_back("SUITE_WINE_PREFIX", server.prefix.string());
    }
    RunOptions options{"src\ndst\n"};
    options.environment = withFaultLibrary(faults);
    // What the process that makes the opens is: the program itself, or under Wine the server.
    std::string opener = "filecopy";
    if (underWine) {
        opener = "wineserver";
        // The library's word that it is loaded comes from the program's own process, which
        // under Wine makes none of the opens; the report of the server's counts says it there.
        options.environment.erase(
            std::remove_if(options.environment.begin(), options.environment.end(),
                           [](const auto& setting) { return setting.first == faultLibraryLoaded; }),
            options.environment.end());
        // The prefix made, and its server started with the library, before the first run.
        writeFaultSettings(settingsFile, {{"FAULT_RUN", "0"}});
        static_cast<void>(
            runProgram("filecopy", faultsHome.work(), RunOptions{"", false, options.environment}));
    }
    std::string data(copyBuffer + 17, '\0');
    for (std::size_t at = 0; at < data.size(); ++at) {
        data[at] = static_cast<char>(at * 7 % 251);
    }
    int runs = 0;
    for (const bool existing : {false, true}) {
        bool refusedAsSame = false;
        bool refusedAsUnwritable = false;
        bool copiedAtTheEnd = false;
        int copiedUnderNoName = 0;
        int lastSwap = 0;
        for (int moment = 1; moment <= 14; ++moment) {
            SCOPED_TRACE((existing ? "a file as destination, moment " : "no destination, moment ") +
                         std::to_string(moment));
            Scratch scratch;
            scratch.plant({{"src", file(data)}});
            if (existing) {
                scratch.plant({{"dst", file("old text")}});
            }
            const fs::path destination = scratch.work() / "dst";
            ++runs;
            writeFaultSettings(settingsFile, {{"FAULT_RUN", std::to_string(runs)},
                                              {"FAULT_REPORT", report.string()},
                                              {"FAULT_FILE", destination.string()},
                                              {"FAULT_KIND", "swap-at-open"},
                                              {"FAULT_TARGET", "src"},
                                              {"FAULT_AT", std::to_string(moment)}});
            const Outcome run = runProgram("filecopy", scratch.work(), options);
            const std::vector<std::string> said = reportOfRun(report, runs);
            const auto saysThat = [&said](const std::string& what) {
                return std::find(said.begin(), said.end(), what) != said.end();
            };
            // The process that counted the run's first open, by the name of its program.
            const auto first = std::find_if(said.begin(), said.end(), [&opener](const std::string& line) {
                return line.rfind(opener, 0) == 0 && line.find(" counts open 1, ") != std::string::npos;
            });
            ASSERT_TRUE(first != said.end())
                << "no word from the fault library in " << opener << " of this run's opens";
            const std::string counter = first->substr(0, first->find(' '));
            const bool swapMade = saysThat(counter + " swaps at moment " + std::to_string(moment));
            if (swapMade) {
                EXPECT_EQ(lastSwap, moment - 1) << "the swap was made here, but at no moment just before";
                lastSwap = moment;
            }
            EXPECT_TRUE(readAll(scratch.work() / "src") == data) << "the source changed";
            const bool saidSame = run.out == consoleText(copyPrompts + sameFile);
            const bool saidUnwritable = run.out == consoleText(copyPrompts + notWritten);
            refusedAsSame = refusedAsSame || saidSame;
            refusedAsUnwritable = refusedAsUnwritable || saidUnwritable;
            const bool copied = run.out == copyPrompts;
            copiedAtTheEnd = copied && !fs::is_symlink(destination);
            if (copiedAtTheEnd) {
                EXPECT_TRUE(readAll(destination) == data) << "the copy differs from the source";
            } else if (copied) {
                ++copiedUnderNoName;
            } else {
                EXPECT_TRUE(saidSame || saidUnwritable) << printable(run.out);
            }
        }
        // The swap met the checks at some moments and came after every open at the last. A
        // swap within the last look at the name, once that look has found the file, comes too
        // late to be seen: the copy is then made into the file that has lost the name, as cp
        // makes it. Under Wine that look is an open of its own, so one moment may be that one.
        EXPECT_LE(copiedUnderNoName, 1) << "copies reported made, into a file with no name";
        EXPECT_TRUE(refusedAsSame);
        EXPECT_TRUE(refusedAsUnwritable);
        EXPECT_TRUE(copiedAtTheEnd);
        EXPECT_GT(lastSwap, 0);
        EXPECT_LT(lastSwap, 14) << "no moment came past the last open";
    }
}
#endif

}  // namespace
}  // namespace suite
