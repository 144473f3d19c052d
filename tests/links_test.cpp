// filecopy with a destination that is a symbolic link: written through to a file, refused where
// it leads nowhere. Its own test program, so that the run of the Windows programs under Wine
// from a POSIX harness, which can plant links, takes it with the terminal tests.
#include "harness.h"
#include "messages.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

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

}  // namespace
}  // namespace suite
