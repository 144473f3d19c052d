// windows_console_window: built into every Windows program of the suite by CMake, so that each,
// the point programs too, which set up no console, keeps a console window of its own open until
// Enter is pressed (os::keepOwnConsoleWindowOpen). A program built by hand from its one source
// has it only where it calls useUtf8Console.
#include "system.h"

namespace {

// Before main, so that the question comes after all that main prints.
const bool keptOpen = (os::keepOwnConsoleWindowOpen(), true);

}  // namespace
