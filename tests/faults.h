// The fault library of tests/faults.c, preloaded into a program under test (Linux): the
// environment that preloads it with the given settings, FAULT_FILE, FAULT_KIND and the rest;
// see there for what they do.
#ifndef SUITE_FAULTS_H
#define SUITE_FAULTS_H

#include "harness.h"

#include <cstddef>
#include <string>
#include <utility>

namespace suite {

// What the kinds grow-at-end, append-at-end and replace-at-end add to the file.
inline const std::string grownText = "written meanwhile\n";

#if defined(SUITE_FAULT_LIBRARY)
inline Environment withFaultLibrary(Environment settings)
{
    return withFaultLibrary(std::move(settings), SUITE_FAULT_LIBRARY);
}

// The environment that makes the reads of the file `name` fail as FAULT_KIND `kind` says, from
// `offset` on.
inline Environment readFault(const std::string& name, const std::string& kind, std::size_t offset)
{
    return withFaultLibrary(
        {{"FAULT_FILE", name}, {"FAULT_KIND", kind}, {"FAULT_OFFSET", std::to_string(offset)}});
}
#endif

}  // namespace suite

#endif
