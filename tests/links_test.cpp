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
// Ends the Wine server of the prefix `prefix`, and waits until it has ended, so that the next
// run starts a server of its own, with that run's environment.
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

// The destination's name given to a link to the source, by another program, at each moment of
// the copy's opens in turn (swap-at-open in tests/faults.c): before the same-file check, between
// it and the hold, between the hold and the stream's open, after that open, and past the last.
// At no moment may the source change: the copy is refused, with the same-file message or the
// write message, or made whole into the file the name led to. A destination that is none and
// one that is a file; a source longer than a buffer, whose first refill an emptied source keeps.
// The Windows programs run under Wine (the windows-tests run), whose server makes every file's
// open: so the fault library steps into a server of a prefix of this test's own, started anew
// by each run with its settings.
TEST(Filecopy, SourceKeptWheneverTheDestinationBecomesALinkToIt)
{
    namespace fs = std::filesystem;
    const bool underWine = targetIs(Platform::windows);
    const std::vector<std::string>& launcher = settings().launcher;
    if (underWine && (launcher.empty() || fs::path(launcher.front()).filename() != "wine-run")) {
        GTEST_SKIP() << "the Windows programs run under no scripts/wine-run here";
    }
    Scratch wineHome;
    const fs::path prefix = wineHome.work() / "wine";
    Environment ownServer;
    if (underWine) {
        ownServer = {{"SUITE_WINE_PREFIX", prefix.string()}};
        static_cast<void>(runProgram("filecopy", wineHome.work(), RunOptions{"", false, ownServer}));
        endWineServer(prefix);
    }
    std::string data(copyBuffer + 17, '\0');
    for (std::size_t at = 0; at < data.size(); ++at) {
        data[at] = static_cast<char>(at * 7 % 251);
    }
    for (const bool existing : {false, true}) {
        bool refusedAsSame = false;
        bool refusedAsUnwritable = false;
        bool copiedAtTheEnd = false;
        int copiedUnderNoName = 0;
        for (int moment = 1; moment <= 14; ++moment) {
            SCOPED_TRACE((existing ? "a file as destination, moment " : "no destination, moment ") +
                         std::to_string(moment));
            Scratch scratch;
            scratch.plant({{"src", file(data)}});
            if (existing) {
                scratch.plant({{"dst", file("old text")}});
            }
            const fs::path destination = scratch.work() / "dst";
            Environment faults = ownServer;
            faults.insert(faults.end(), {{"FAULT_FILE", destination.string()},
                                         {"FAULT_KIND", "swap-at-open"},
                                         {"FAULT_TARGET", "src"},
                                         {"FAULT_AT", std::to_string(moment)}});
            RunOptions options{"src\ndst\n"};
            options.environment = withFaultLibrary(faults);
            if (underWine) {
                // The library's word that it is loaded comes from the program's own process,
                // which under Wine makes none of the opens; the refusals below show the swaps.
                options.environment.erase(
                    std::remove_if(options.environment.begin(), options.environment.end(),
                                   [](const auto& setting) { return setting.first == faultLibraryLoaded; }),
                    options.environment.end());
            }
            const Outcome run = runProgram("filecopy", scratch.work(), options);
            if (underWine) {
                endWineServer(prefix);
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
    }
}
#endif

}  // namespace
}  // namespace suite
