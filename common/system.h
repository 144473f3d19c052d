// system: the one place that chooses between the system's two sides, POSIX and Windows. The
// headers of common/ and filetools/ declare what the programs call, and include this one for
// the bodies: posix_system.h or windows_system.h, each in namespace os where the programs do
// not call it directly. No other header asks which system it is built for.
#ifndef SYSTEM_H
#define SYSTEM_H

#ifdef _WIN32
#include "windows_system.h"
#else
#include "posix_system.h"
#endif

#endif
