// Black-box harness: the runner's runs as GoogleTest cases, a table of them to a test file.
#ifndef SUITE_HARNESS_H
#define SUITE_HARNESS_H

#include "runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

namespace suite {

// A row of a table of runs: the folder before, standard input, the expected standard output
// (with plain newlines) and the folder's changes. Unset fields expect nothing.
struct Case {
    std::string name{};
    std::string program{};
    Tree before{};
    std::string input{};
    std::string output{};
    Tree changes{};
    Platform only = Platform::any;
    bool inputThroughPipe = false;  // see RunOptions
    Environment environment{};  // see RunOptions
    // When set, the program must still be running this long after its start, as one that
    // waits for ever would be; it is then stopped, and what it printed until then and the
    // folder are checked as usual.
    std::chrono::milliseconds stillRunningAfter{0};
    // With stillRunningAfter: the output is `output` over and over, as often as a program that
    // prints it in an endless loop got to print it before it was stopped (under a slow
    // launcher, perhaps not once).
    bool outputRepeats = false;
};
void checkCase(const Case& row);
std::string caseName(const Case& row);

std::ostream& operator<<(std::ostream& out, const Case& row);

// Each test file instantiates this with its own table, named by caseName.
class TableTest : public ::testing::TestWithParam<Case> {};
inline std::string tableCaseName(const ::testing::TestParamInfo<Case>& info)
{
    return caseName(info.param);
}

}  // namespace suite

#endif
