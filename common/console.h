// console: the console the programs talk to, set up once at the start of main.
#ifndef CONSOLE_H
#define CONSOLE_H

// Lets names be typed, and text be shown, in any language. The programs speak UTF-8. A
// terminal on Linux does too, so nothing changes there; the Windows console speaks UTF-16, so
// std::cin and std::cout get buffers that convert. Defined in posix_system.h and
// windows_system.h, which another header may have included.
inline void useUtf8Console();  // NOLINT(readability-redundant-declaration)

#include "system.h"

#endif
