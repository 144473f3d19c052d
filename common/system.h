// system: the one place that chooses between the system's two sides, POSIX and Windows. The
// headers of common/ and filetools/ declare what the programs call, and include this one for
// the bodies: posix_system.h or windows_system.h, each in namespace os where the programs do
// not call it directly. A header with a side of each of its own includes it by the same
// choice, SYSTEM_SIDE("posix_....h", "windows_....h"). No other header asks which system it
// is built for.
#ifndef SYSTEM_H
#define SYSTEM_H

#ifdef _WIN32
#define SYSTEM_SIDE(posix, windows) windows
#else
#define SYSTEM_SIDE(posix, windows) posix
#endif

#include SYSTEM_SIDE("posix_system.h", "windows_system.h")

#endif
