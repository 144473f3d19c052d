// The tour and the exercises' check, run where their user stands: each makes its runs in a
// folder of its own, and a folder or file of the user's that has the name it would take is
// left as it was.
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

// The check empties the folder of its runs at each check: its own, not a folder of the user's
// named as it names its own.
TEST(ExerciseCheck, LeavesAFolderOfTheUsersUnderItsNameAlone)
{
    Scratch scratch;
    scratch.plant({{"exercise-runs/notes.txt", file("the user's notes")}});
    for (int run = 1; run <= 2; ++run) {
        Command check = commandFor("exercise-check");
        check.insert(check.end(), {"--prove", "add-point"});
        const Outcome outcome = runCommand(check, scratch.work(), {});
        EXPECT_EQ(outcome.exitStatus, 0) << "run " << run << ": " << outcome.out << outcome.err;
        EXPECT_EQ(readAll(scratch.work() / "exercise-runs" / "notes.txt"), "the user's notes")
            << "run " << run;
        EXPECT_TRUE(
            std::filesystem::exists(scratch.work() / "exercise-runs-2" / "made-by-exercise-check.txt"))
            << "run " << run;
        EXPECT_FALSE(std::filesystem::exists(scratch.work() / "exercise-runs-3")) << "run " << run;
    }
}

}  // namespace
}  // namespace suite
