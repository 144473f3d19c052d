// held_files: filecopy's two files held by the system's own descriptors or handles from before
// the streams open them, so that the copy knows which file it reads and which it writes,
// whatever becomes of their names: HeldSource and HeldDestination, with bodies for each system
// in posix_held_files.h and windows_held_files.h, chosen as system.h chooses. Only filecopy
// includes it; not about file streams, so a learner may skip it.
#ifndef HELD_FILES_H
#define HELD_FILES_H

#include "file_status.h"
#include "system.h"

namespace os {

// What HeldDestination found under a name: the file made, the file the check had found there
// (a device among them), or neither: no folder of that name, a link to nowhere, no permission,
// no room, or a name that no longer leads where it led at the check.
enum class Creation { made, exists, failed };

}  // namespace os

#include SYSTEM_SIDE("posix_held_files.h", "windows_held_files.h")

#endif
