// The tour, run where its user stands: it makes its runs in a folder of its own, and a folder
// or file of the user's that has the name it would take is left as it was.
#include "harness.h"
#include "harness_process.h"

#include <filesystem>
#include <string>

namespace suite {
namespace {

Outcome tourIn(const Scratch& scratch, const std::string& part)
{
    Command tour = commandFor("tour");
    tour.emplace_back(part);
    return runCommand(tour, scratch.work(), {});
}

// A pitfall's run, which plants no link and needs no fault library, then the short tour,
// which empties its folder first: of its own folder, not of the user's.
TEST(Tour, LeavesWhatTheUserHasUnderItsNamesAlone)
{
    Scratch scratch;
    const Tree users = {{"tour/photos/a.jpg", file("the user's photo")},
                        {"tour-2", file("the user's notes")}};
    scratch.plant(users);
    const std::string leftover = "tour-3/pitfalls/an-older-run.txt";
    for (const std::string part : {"pitfall-showwords-c-string", "tour"}) {
        const Outcome outcome = tourIn(scratch, part);
        EXPECT_EQ(outcome.exitStatus, 0) << part << ": " << outcome.out << outcome.err;
        EXPECT_NE(outcome.out.find("its runs are in tour-3"), std::string::npos)
            << part << ": " << outcome.out;
        // Looked at one by one: the folder holds the tour's sparse file of 4 GiB.
        const auto has = [&](const std::string& name) {
            return std::filesystem::exists(scratch.work() / pathFromUtf8(name));
        };
        for (const auto& [name, entry] : users) {
            EXPECT_EQ(readAll(scratch.work() / pathFromUtf8(name)), entry.data) << name << " after " << part;
        }
        EXPECT_TRUE(has("tour-3/pitfalls/showwords-c-string/real/demofile.txt")) << part;
        EXPECT_FALSE(has(leftover)) << part;
        // The second run takes the folder the first made, and makes no other.
        EXPECT_FALSE(has("tour-4")) << part;
        scratch.plant({{leftover, file("")}});
    }
}

}  // namespace
}  // namespace suite
