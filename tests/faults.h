// The fault library of tests/faults.c, preloaded into a program under test (Linux): the
// environment that preloads it with the given settings, FAULT_FILE, FAULT_KIND and the rest;
// see there for what they do.
#ifndef SUITE_FAULTS_H
#define SUITE_FAULTS_H

#include "harness.h"

#include <cstddef>
#include <cstdlib>
#include <string>

namespace suite {

// What the kinds grow-at-end, append-at-end and replace-at-end add to the file.
inline const std::string grownText = "written meanwhile\n";

#if defined(SUITE_FAULT_LIBRARY)
inline Environment withFaultLibrary(Environment settings)
{
    // AddressSanitizer wants its runtime first among the libraries, and the fault library
    // would come before it; its wrappers call on to the sanitizer's own, so both work.
    const char* asanOptions = std::getenv("ASAN_OPTIONS");
    settings.emplace_back("LD_PRELOAD", SUITE_FAULT_LIBRARY);
    settings.emplace_back("ASAN_OPTIONS", std::string(asanOptions != nullptr ? asanOptions : "") +
                                              ":verify_asan_link_order=0");
    return settings;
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
